/*
 * Routes the program's sleep, key, cursor, screen and shell calls to whichever services are
 * installed. Two unowned pointers decide: an override set by AfxSetServices wins, and the
 * program's own from AfxSetProgramServices serve otherwise. One of them must be set before a
 * forwarding call, or the process aborts.
 */
#include "platform/framework/Services.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

Services* g_programServices = nullptr;
Services* g_services = nullptr;
HCURSOR g_cursor = nullptr;

constexpr unsigned kRandomMultiplier = 214013;
constexpr unsigned kRandomIncrement = 2531011;
constexpr int kRandomShift = 16;
constexpr int kRandomMask = 0x7FFF;

}  // namespace

Services::~Services()
{
    // Going through AfxSetServices also takes the clock away from the object being destroyed;
    // clearing the pointer alone would leave the clock set to it.
    if (g_services == this)
        AfxSetServices(nullptr);
    if (g_programServices == this)
        g_programServices = nullptr;
}

Services& AfxServices()
{
    if (g_services)
        return *g_services;
    if (!g_programServices) {
        std::fputs("tovarin: no services installed: main installs them before any window, timer or key is used\n",
                   stderr);
        std::abort();
    }
    return *g_programServices;
}

void AfxSetProgramServices(Services* services) { g_programServices = services; }

void AfxSetServices(Services* services)
{
    g_services = services;
    AfxSetClock(services);
}

int NextRandom(unsigned& seed)
{
    // Unsigned arithmetic wraps on overflow, which the generator relies on. From seed 1 the state
    // becomes 2745024, and shifting that right by 16 gives 41.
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
    // Remembered here because Services::SetCursor returns nothing; the first call returns null.
    HCURSOR previous = g_cursor;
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
    if (!file || (verb && std::strcmp(verb, "open") != 0))
        return kNoAssociation;
    return AfxServices().OpenUrl(file);
}
