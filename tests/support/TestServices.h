#pragma once
// Services for tests: the virtual clock of VirtualServices, with scripted keys and random
// numbers, and records of waits, pointer moves, cursor shapes, message boxes, opened URLs and
// modal dialogs.
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/backend/VirtualServices.h"

class TestServices : public VirtualServices {
public:
    // --- clock ---
    void Sleep(unsigned ms) override;  // records the wait and advances the clock
    // Called at each wait before the clock advances, to look at a handler while it blocks.
    std::function<void(unsigned)> onSleep;
    std::vector<unsigned> sleeps;

    // --- keys ---
    // The key is down from fromMs (inclusive) to untilMs (exclusive) of virtual time.
    void HoldKey(int vk, std::int64_t fromMs, std::int64_t untilMs);
    // A press that is over: seen by the next query only.
    void TapKey(int vk);
    short GetAsyncKeyState(int vk) override;

    // --- pointer and cursor ---
    struct PointerMove {
        std::int64_t timeMs;
        int x, y;  // screen coordinates
    };
    std::vector<PointerMove> pointerMoves;
    void SetCursorPos(int x, int y) override;
    struct CursorChange {
        std::int64_t timeMs;
        CursorHandle cursor;
    };
    std::vector<CursorChange> cursorChanges;
    void SetCursor(HCURSOR cursor) override;
    // Each change of the wait cursor, with its time: true when shown.
    std::vector<std::pair<std::int64_t, bool>> waitCursor;
    void SetWaitCursor(bool on) override { waitCursor.emplace_back(NowMs(), on); }

    // --- the rest ---
    std::vector<std::string> messageBoxes;
    int MessageBox(const std::string& text, const std::string& caption) override;
    std::vector<std::string> openedUrls;
    int openUrlResult = 42;
    int OpenUrl(const std::string& url) override;
    int screenWidth = kScreen.cx;
    int screenHeight = kScreen.cy;
    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }

    // Each modal dialog's template id, in order. By default a dialog ends with modalAnswer as soon
    // as its loop runs (after it has been shown and painted); onModal, when set, decides instead
    // (it may inspect the dialog, click, and must end it).
    std::vector<UINT> modalTemplates;
    int modalAnswer = IDOK;
    std::function<void(CDialog*)> onModal;
    void ModalStarted(CDialog* dialog) override;

    // The scripted numbers come first, in order; then the generator goes on from the seed.
    std::deque<int> randoms;
    // Called at each draw before it is made, to change what a handler meets between two checks.
    std::function<void()> onRand;
    int Rand() override;
    std::int64_t Time() override { return timeSeconds; }
    std::int64_t timeSeconds = 1000000;

private:
    struct KeyScript {
        std::vector<std::pair<std::int64_t, std::int64_t>> holds;
        bool tapped = false;
        std::int64_t lastQuery = -1;
    };
    std::map<int, KeyScript> m_keys;
};
