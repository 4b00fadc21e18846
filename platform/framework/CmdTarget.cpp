/*
 * Turns a message or command into a call of the handler listed for it in the object's message
 * maps. OnCmdMsg packs a command into a message, DispatchThroughMap works out which kind of entry
 * to look for and runs its thunk, and FindEntry walks the tables from the object's own class
 * towards the root.
 */
#include "platform/framework/CmdTarget.h"

#include "platform/framework/Wnd.h"

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    // The chain ends here, with no base and just the null thunk that stops the scan of a table.
    static const MessageEntry entries[] = {{EntryKind::Window, 0, 0, 0, nullptr}};
    static const MessageMap map{nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const MessageEntry* CCmdTarget::FindEntry(const MessageMap* map, EntryKind kind, UINT message, UINT code, UINT id)
{
    // A derived class's entry is met first and so overrides its bases' for the same message.
    for (; map; map = map->base ? map->base() : nullptr) {
        for (const MessageEntry* e = map->entries; e->thunk; ++e) {
            if (e->kind != kind || e->message != message)
                continue;
            switch (kind) {
            case EntryKind::Window:
                return e;
            case EntryKind::Command:
            case EntryKind::Notify:
                if (e->code == code && e->id == id)
                    return e;
                break;
            case EntryKind::CommandUpdate:
                if (e->id == id)
                    return e;
                break;
            }
        }
    }
    return nullptr;
}

BOOL CCmdTarget::DispatchThroughMap(const Message& msg, LRESULT* result)
{
    EntryKind kind = EntryKind::Window;
    UINT code = 0;
    UINT id = 0;
    if (msg.message == WM_COMMAND) {
        kind = msg.pCmdUI ? EntryKind::CommandUpdate : EntryKind::Command;
        id = LOWORD(msg.wParam);
        code = HIWORD(msg.wParam);
    } else if (msg.message == WM_NOTIFY) {
        const auto* hdr = reinterpret_cast<const NMHDR*>(msg.lParam);
        if (!hdr)
            return FALSE;
        kind = EntryKind::Notify;
        id = hdr->idFrom;
        code = hdr->code;
    }
    const MessageEntry* entry = FindEntry(GetMessageMap(), kind, msg.message, code, id);
    if (!entry)
        return FALSE;
    const LRESULT r = entry->thunk(this, msg);
    if (result)
        *result = r;
    return TRUE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, CCmdUI* pCmdUI)
{
    Message msg;
    msg.message = WM_COMMAND;
    // DispatchThroughMap splits this again, id from the low word and code from the high, so an id
    // must fit 16 bits.
    msg.wParam = MAKEWPARAM(nID, BN_CLICKED);
    msg.pCmdUI = pCmdUI;
    return DispatchThroughMap(msg, nullptr);
}
