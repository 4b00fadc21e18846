// Dispatch through the message maps of a class and its bases, and command routing.
#include <string>

#include "WindowingFixture.h"
#include "platform/framework/Document.h"

namespace {

// Sends commands, notifications and window messages to small classes that log which handler ran,
// and compares the log with the expected order. A lookup starts in the map of the object's own
// class and goes on to the base named in BEGIN_MESSAGE_MAP until an entry matches. Window messages
// that match nowhere end in DefWindowProc, while an unmatched command makes OnCmdMsg return false.
// The last test goes one step further, from a view to its document.
class Base : public CWnd {
public:
    std::string log;
    void OnFirst() { log += "base first;"; }
    void OnSecond() { log += "base second;"; }
    void OnUpdateFirst(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    void OnTimer(UINT_PTR id) { log += "timer " + std::to_string(id) + ";"; }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        log += "default " + std::to_string(message) + ";";
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Base, CWnd)
    ON_COMMAND(1, OnFirst)
    ON_COMMAND(2, OnSecond)
    ON_UPDATE_COMMAND_UI(1, OnUpdateFirst)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class Derived : public Base {
public:
    void OnFirstHere() { log += "derived first;"; }
    void OnDelta(NMHDR* hdr, LRESULT* pResult)
    {
        log += "delta " + std::to_string(reinterpret_cast<NMUPDOWN*>(hdr)->iDelta) + ";";
        *pResult = 1;
    }
    DECLARE_MESSAGE_MAP()
};

// Command 1 hides the entry in Base. Command 2 and the timer have none here, so they are found in
// Base's map.
BEGIN_MESSAGE_MAP(Derived, Base)
    ON_COMMAND(1, OnFirstHere)
    ON_NOTIFY(UDN_DELTAPOS, 7, OnDelta)
END_MESSAGE_MAP()

TEST(MessageMapTest, DerivedEntryWinsBaseEntriesAreReachedUnknownGoesToDefault)
{
    Derived wnd;
    EXPECT_TRUE(wnd.OnCmdMsg(1, nullptr));
    EXPECT_TRUE(wnd.OnCmdMsg(2, nullptr));
    EXPECT_FALSE(wnd.OnCmdMsg(3, nullptr));
    wnd.SendMessage(WM_TIMER, 4);
    wnd.SendMessage(WM_LBUTTONDOWN);
    EXPECT_EQ(wnd.log, "derived first;base second;timer 4;default " + std::to_string(WM_LBUTTONDOWN) + ";");

    CCmdUI ui;
    EXPECT_TRUE(wnd.OnCmdMsg(1, &ui));
    EXPECT_EQ(ui.m_nCheck, 1);
    CCmdUI other;
    // Command 2 has a handler but no update entry, and passing a CCmdUI asks only for the latter.
    EXPECT_FALSE(wnd.OnCmdMsg(2, &other));
}

TEST(MessageMapTest, ChildCommandsAndNotificationsReachTheParent)
{
    Derived wnd;
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(2, BN_CLICKED));
    NMUPDOWN step{{nullptr, 7, UDN_DELTAPOS}, 40, -1};
    // The 1 is what OnDelta wrote to *pResult.
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&step)), 1);
    // Same code but control 8, which no entry names, so it goes to the default and gives 0.
    NMUPDOWN elsewhere{{nullptr, 8, UDN_DELTAPOS}, 40, 1};
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 8, reinterpret_cast<LPARAM>(&elsewhere)), 0);
    EXPECT_EQ(wnd.log, "base second;delta -1;default " + std::to_string(WM_NOTIFY) + ";");
}

class RoutingDocument : public CDocument {
public:
    std::string log;
    void OnShared() { log += "document shared;"; }
    void OnOwn() { log += "document own;"; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RoutingDocument, CDocument)
    ON_COMMAND(10, OnShared)
    ON_COMMAND(11, OnOwn)
END_MESSAGE_MAP()

class RoutingView : public RecordingView {
public:
    std::string log;
    void OnShared() { log += "view shared;"; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RoutingView, RecordingView)
    ON_COMMAND(10, OnShared)
END_MESSAGE_MAP()

TEST_F(WindowingTest, CommandsRouteFromTheViewToItsDocument)
{
    RoutingDocument doc;
    RoutingView view;
    doc.AddView(&view);
    // Both classes handle 10. The view is asked first and its match ends the search, so the
    // document's log stays without it.
    EXPECT_TRUE(view.OnCmdMsg(10, nullptr));
    EXPECT_TRUE(view.OnCmdMsg(11, nullptr));
    EXPECT_FALSE(view.OnCmdMsg(12, nullptr));
    EXPECT_EQ(view.log, "view shared;");
    EXPECT_EQ(doc.log, "document own;");
}

}  // namespace
