#pragma once
// The root of everything that has a message map; commands are routed through OnCmdMsg.
#include "platform/framework/MessageMap.h"

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

    // Runs this object's handler for the command (or its update handler when pCmdUI is given).
    // Returns TRUE when a handler was found. Derived classes route on to further targets.
    virtual BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI);

protected:
    // Looks the message up in this class's table and its bases'; TRUE when handled.
    BOOL DispatchThroughMap(const Message& msg, LRESULT* result);
    static const MessageEntry* FindEntry(const MessageMap* map, EntryKind kind, UINT message, UINT code, UINT id);
};

// The state of one menu item or toolbar button, as its update handler sets it.
class CCmdUI {
public:
    UINT m_nID = 0;
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE)
    {
        m_bEnabled = bOn;
        m_bEnableChanged = true;
    }
    virtual void SetCheck(int nCheck = 1) { m_nCheck = nCheck; }
    int m_nCheck = -1;  // -1: not set by the handler
    BOOL m_bEnabled = TRUE;
    bool m_bEnableChanged = false;
};
