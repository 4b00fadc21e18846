/*
 * Answers key and random queries from scripts that a test fills beforehand, and logs the other
 * calls for it to inspect. Hooks run inside the calls, so a test can act while the code under test
 * is blocked.
 */
#include "tests/support/TestServices.h"

#include "platform/framework/Dialog.h"

namespace {

constexpr short kKeyDown = static_cast<short>(0x8000);
constexpr short kPressedSinceQuery = 1;

}  // namespace

void TestServices::Sleep(unsigned ms)
{
    sleeps.push_back(ms);
    if (onSleep)
        onSleep(ms);
    VirtualServices::Sleep(ms);
}

void TestServices::HoldKey(int vk, std::int64_t fromMs, std::int64_t untilMs)
{
    m_keys[vk].holds.emplace_back(fromMs, untilMs);
}

void TestServices::TapKey(int vk) { m_keys[vk].tapped = true; }

short TestServices::GetAsyncKeyState(int vk)
{
    KeyScript& key = m_keys[vk];
    const std::int64_t now = NowMs();
    bool down = false;
    bool pressed = key.tapped;
    for (const auto& [from, until] : key.holds) {
        down = down || (from <= now && now < until);
        // A hold with equal ends, say 500 to 500, is never down, but the first query at or after
        // 500 reports it as pressed.
        pressed = pressed || (from > key.lastQuery && from <= now);
    }
    key.tapped = false;
    // Moving this on keeps a press from being reported twice.
    key.lastQuery = now;
    return static_cast<short>((down ? kKeyDown : 0) | (pressed ? kPressedSinceQuery : 0));
}

void TestServices::SetCursorPos(int x, int y)
{
    pointerMoves.push_back({NowMs(), x, y});
    VirtualServices::SetCursorPos(x, y);
}

void TestServices::SetCursor(HCURSOR cursor) { cursorChanges.push_back({NowMs(), cursor ? *cursor : CursorHandle{}}); }

int TestServices::MessageBox(const std::string& text, const std::string&)
{
    messageBoxes.push_back(text);
    return IDOK;
}

int TestServices::OpenUrl(const std::string& url)
{
    openedUrls.push_back(url);
    return openUrlResult;
}

void TestServices::ModalStarted(CDialog* dialog)
{
    modalTemplates.push_back(dialog->GetTemplateId());
    // Lets pending events run before the dialog is inspected or ended.
    ProcessEvents();
    if (onModal)
        onModal(dialog);
    else
        dialog->EndDialog(modalAnswer);
}

int TestServices::Rand()
{
    // Runs before the queue is checked, so the hook may still add the number drawn.
    if (onRand)
        onRand();
    if (randoms.empty())
        return VirtualServices::Rand();
    const int next = randoms.front();
    randoms.pop_front();
    return next;
}
