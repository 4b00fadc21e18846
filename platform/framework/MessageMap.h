#pragma once
// Message maps: a static table per class that maps a message or command id to a member handler.
// Dispatch walks the class's table, then its base class's, up to CCmdTarget.
#include "platform/framework/Geometry.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CDC;
struct NMHDR;
struct CREATESTRUCT;
using CScrollBar = CWnd;

// What a handler receives; the thunk of each entry unpacks it into the handler's arguments.
struct Message {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT* pResult = nullptr;  // WM_NOTIFY
    CCmdUI* pCmdUI = nullptr;    // command update
};

// WM_CTLCOLOR's lParam: the context whose text colour the handler may set, and the control asking.
struct CtlColorArgs {
    CDC* pDC;
    CWnd* pControl;
};

enum class EntryKind { Window, Command, CommandUpdate, Notify };

struct MessageEntry {
    EntryKind kind;
    UINT message;  // window message, or WM_COMMAND / WM_NOTIFY
    UINT code;     // notification code (BN_CLICKED for commands)
    UINT id;       // command or control id; 0 for window messages
    LRESULT (*thunk)(CCmdTarget* target, const Message& msg);
};

struct MessageMap {
    const MessageMap* (*base)();  // null for the root
    const MessageEntry* entries;  // ends with an entry whose thunk is null
};

namespace msgmap {
template <class>
struct ClassOf;
template <class C, class R, class... A>
struct ClassOf<R (C::*)(A...)> {
    using type = C;
};
template <auto Pmf>
using ClassOfT = typename ClassOf<decltype(Pmf)>::type;

template <auto Pmf>
MessageEntry Command(UINT id)
{
    return {EntryKind::Command, WM_COMMAND, BN_CLICKED, id, [](CCmdTarget* t, const Message&) -> LRESULT {
                (static_cast<ClassOfT<Pmf>*>(t)->*Pmf)();
                return 0;
            }};
}
template <auto Pmf>
MessageEntry CommandUpdate(UINT id)
{
    return {EntryKind::CommandUpdate, WM_COMMAND, 0, id, [](CCmdTarget* t, const Message& m) -> LRESULT {
                (static_cast<ClassOfT<Pmf>*>(t)->*Pmf)(m.pCmdUI);
                return 0;
            }};
}
template <auto Pmf>
MessageEntry Notify(UINT code, UINT id)
{
    return {EntryKind::Notify, WM_NOTIFY, code, id, [](CCmdTarget* t, const Message& m) -> LRESULT {
                (static_cast<ClassOfT<Pmf>*>(t)->*Pmf)(reinterpret_cast<NMHDR*>(m.lParam), m.pResult);
                return 0;
            }};
}
// Mouse messages: handler(UINT nFlags, CPoint point).
template <auto Pmf>
MessageEntry Mouse(UINT message)
{
    return {EntryKind::Window, message, 0, 0, [](CCmdTarget* t, const Message& m) -> LRESULT {
                (static_cast<ClassOfT<Pmf>*>(t)->*Pmf)(static_cast<UINT>(m.wParam),
                                                       CPoint(GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)));
                return 0;
            }};
}
// handler()
template <auto Pmf>
MessageEntry Plain(UINT message)
{
    return {EntryKind::Window, message, 0, 0, [](CCmdTarget* t, const Message&) -> LRESULT {
                (static_cast<ClassOfT<Pmf>*>(t)->*Pmf)();
                return 0;
            }};
}
// handler(UINT_PTR nIDEvent)
template <auto Pmf>
MessageEntry Timer()
{
    return {EntryKind::Window, WM_TIMER, 0, 0, [](CCmdTarget* t, const Message& m) -> LRESULT {
                (static_cast<ClassOfT<Pmf>*>(t)->*Pmf)(static_cast<UINT_PTR>(m.wParam));
                return 0;
            }};
}
// handler(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
template <auto Pmf>
MessageEntry Scroll(UINT message)
{
    return {EntryKind::Window, message, 0, 0, [](CCmdTarget* t, const Message& m) -> LRESULT {
                (static_cast<ClassOfT<Pmf>*>(t)->*Pmf)(LOWORD(m.wParam), HIWORD(m.wParam),
                                                       reinterpret_cast<CScrollBar*>(m.lParam));
                return 0;
            }};
}
// int handler(CREATESTRUCT*)
template <auto Pmf>
MessageEntry Create()
{
    return {EntryKind::Window, WM_CREATE, 0, 0, [](CCmdTarget* t, const Message& m) -> LRESULT {
                return (static_cast<ClassOfT<Pmf>*>(t)->*Pmf)(reinterpret_cast<CREATESTRUCT*>(m.lParam));
            }};
}
// COLORREF handler(CDC* pDC, CWnd* pWnd, UINT nCtlColor): the background colour of a control.
template <auto Pmf>
MessageEntry CtlColor()
{
    return {EntryKind::Window, WM_CTLCOLOR, 0, 0, [](CCmdTarget* t, const Message& m) -> LRESULT {
                const auto* args = reinterpret_cast<const CtlColorArgs*>(m.lParam);
                return static_cast<LRESULT>(
                    (static_cast<ClassOfT<Pmf>*>(t)->*Pmf)(args->pDC, args->pControl, static_cast<UINT>(m.wParam)));
            }};
}
}  // namespace msgmap

#define DECLARE_MESSAGE_MAP()                     \
public:                                           \
    static const MessageMap* GetThisMessageMap(); \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* theClass::GetThisMessageMap()                                   \
    {                                                                                 \
        using ThisClass [[maybe_unused]] = theClass;                                  \
        using TheBaseClass = baseClass;                                               \
        static const MessageEntry entries[] = {
// clang-format off
#define END_MESSAGE_MAP()                                                   \
        {EntryKind::Window, 0, 0, 0, nullptr}};                             \
    static const MessageMap map{&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                            \
    }
// clang-format on

#define ON_COMMAND(id, fn) msgmap::Command<&ThisClass::fn>(id),
#define ON_BN_CLICKED(id, fn) msgmap::Command<&ThisClass::fn>(id),
#define ON_UPDATE_COMMAND_UI(id, fn) msgmap::CommandUpdate<&ThisClass::fn>(id),
#define ON_NOTIFY(code, id, fn) msgmap::Notify<&ThisClass::fn>(code, id),
#define ON_WM_MOUSEMOVE() msgmap::Mouse<&ThisClass::OnMouseMove>(WM_MOUSEMOVE),
#define ON_WM_LBUTTONDOWN() msgmap::Mouse<&ThisClass::OnLButtonDown>(WM_LBUTTONDOWN),
#define ON_WM_LBUTTONUP() msgmap::Mouse<&ThisClass::OnLButtonUp>(WM_LBUTTONUP),
#define ON_WM_RBUTTONDOWN() msgmap::Mouse<&ThisClass::OnRButtonDown>(WM_RBUTTONDOWN),
#define ON_WM_PAINT() msgmap::Plain<&ThisClass::OnPaint>(WM_PAINT),
#define ON_WM_TIMER() msgmap::Timer<&ThisClass::OnTimer>(),
#define ON_WM_HSCROLL() msgmap::Scroll<&ThisClass::OnHScroll>(WM_HSCROLL),
#define ON_WM_VSCROLL() msgmap::Scroll<&ThisClass::OnVScroll>(WM_VSCROLL),
#define ON_WM_CLOSE() msgmap::Plain<&ThisClass::OnClose>(WM_CLOSE),
#define ON_WM_CREATE() msgmap::Create<&ThisClass::OnCreate>(),
#define ON_WM_CTLCOLOR() msgmap::CtlColor<&ThisClass::OnCtlColor>(),
// A timer handler under a name of its own.
#define ON_WM_TIMER_FN(fn) msgmap::Timer<&ThisClass::fn>(),
