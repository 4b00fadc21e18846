#pragma once
// The seam between the program and the machine: time, timers, keys, pointer, cursor, message
// boxes, the shell and random numbers. The Qt/X11 implementation serves the real program; the
// test implementation (TestServices) has a virtual clock, scripted keys and records the rest.
#include <cstdint>
#include <string>

#include "base/Clock.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/Geometry.h"

class CWnd;
class CDialog;

// Its clock, NowMs, is the program's clock while the services are installed.
class Services : public Clock {
public:
    // Services that go away are no longer installed.
    ~Services() override;

    // Blocks the thread; no handler runs meanwhile, but what has been drawn reaches the screen.
    virtual void Sleep(unsigned ms) = 0;

    // Timer messages (WM_TIMER with the id) reach the window through the loop.
    virtual void SetTimer(CWnd* wnd, UINT_PTR id, unsigned ms) = 0;
    virtual void KillTimer(CWnd* wnd, UINT_PTR id) = 0;
    // Drops every timer of a window that goes away.
    virtual void KillTimers(CWnd* wnd) = 0;

    // Non-zero when the key is down now or was pressed since the previous query of that key.
    virtual short GetAsyncKeyState(int vk) = 0;

    // Moves the real pointer (screen coordinates), which produces a mouse move.
    virtual void SetCursorPos(int x, int y) = 0;
    // The shape changes at once, also while a handler blocks.
    virtual void SetCursor(HCURSOR cursor) = 0;
    // The wait cursor over every window of the program while on.
    virtual void SetWaitCursor(bool on) = 0;

    virtual int MessageBox(const std::string& text, const std::string& caption) = 0;  // IDOK
    // The shell's "open": greater than 32 on success.
    virtual int OpenUrl(const std::string& url) = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;

    // Told when a modal dialog's loop starts; the test services end it as the test asks.
    virtual void ModalStarted(CDialog* dialog) = 0;

    virtual void Srand(unsigned seed) = 0;
    virtual int Rand() = 0;           // 0..32767
    virtual std::int64_t Time() = 0;  // seconds since the epoch
};

// The installed services; the program stops, saying so, when its main installed none.
Services& AfxServices();
// The program's own services (not owned), installed by its main before anything uses them.
void AfxSetProgramServices(Services* services);
// Installs other services over them (not owned) with their clock; null brings the program's own
// back, and the steady clock.
void AfxSetServices(Services* services);

// The next number of the C library's classic generator (seed * 214013 + 2531011, bits 16..30).
int NextRandom(unsigned& seed);

// The calls under the names the program uses.
void Sleep(unsigned ms);
short GetAsyncKeyState(int vk);
BOOL SetCursorPos(int x, int y);
HCURSOR SetCursor(HCURSOR cursor);
int GetSystemMetrics(int index);
// Returns a value greater than 32 on success.
int ShellExecuteA(CWnd* wnd, const char* verb, const char* file, const char* params, const char* dir, int show);
