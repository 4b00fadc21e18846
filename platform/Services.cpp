/*
 * Forwards the program's Windows-style calls to whichever Services object is current. AfxServices
 * picks the installed one, or a QtServices built at the first call that finds none installed, so
 * nothing may keep the reference across a change of services. The cursor handle is the one piece
 * of state kept for the calls themselves.
 */
#include "platform/Services.h"

#include <cstring>

#include "platform/QtServices.h"

namespace {

Services* g_services = nullptr;
HCURSOR g_cursor = nullptr;

constexpr unsigned kRandomMultiplier = 214013;
constexpr unsigned kRandomIncrement = 2531011;
constexpr int kRandomShift = 16;
constexpr int kRandomMask = 0x7FFF;

}  // namespace

Services& AfxServices()
{
    if (g_services)
        return *g_services;
    // Never freed: windows of static objects still stop their timers at exit.
    static auto* qtServices = new QtServices;
    return *qtServices;
}

void AfxSetServices(Services* services)
{
    g_services = services;
    AfxSetClock(services);
}

// The caller's seed is advanced in place. From seed 1 the new seed is 2745024, and its bits 16 to
// 30 give 41.
int NextRandom(unsigned& seed)
{
    seed = seed * kRandomMultiplier + kRandomIncrement;
    return static_cast<int>((seed >> kRandomShift) & kRandomMask);
}

void Sleep(unsigned ms) { AfxServices().Sleep(ms); }

short GetAsyncKeyState(int vk) { return AfxServices().GetAsyncKeyState(vk); }

BOOL SetCursorPos(int x, int y)
{
    AfxServices().SetCursorPos(x, y);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = g_cursor;
    // Remembered here because Services::SetCursor returns nothing, while the caller expects the
    // previous handle.
    g_cursor = cursor;
    AfxServices().SetCursor(cursor);
    return previous;
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
        return AfxServices().ScreenWidth();
    case SM_CYSCREEN:
        return AfxServices().ScreenHeight();
    default:
        return 0;
    }
}

// Only "open" is known; anything else fails as an unknown verb would (no association).
int ShellExecuteA(CWnd*, const char* verb, const char* file, const char*, const char*, int)
{
    constexpr int kNoAssociation = 31;
    // A null verb counts as "open".
    if (!file || (verb && std::strcmp(verb, "open") != 0))
        return kNoAssociation;
    return AfxServices().OpenUrl(file);
}
