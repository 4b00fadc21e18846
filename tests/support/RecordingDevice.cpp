/*
 * Turns device calls into records a test can read back, with times from the installed clock.
 */
#include "tests/support/RecordingDevice.h"

#include "base/Clock.h"
#include "midi/ShortMessage.h"

bool RecordingDevice::Open()
{
    // A refused open also clears isOpen, even after an earlier successful one.
    isOpen = !failOpen;
    return isOpen;
}

void RecordingDevice::Send(DWORD message)
{
    events.push_back({AfxClock().NowMs(), StatusByte(message), Data1Byte(message), Data2Byte(message)});
}

void RecordingDevice::Reset() { ++resets; }

void RecordingDevice::AddText(const std::string& line) { texts.push_back({AfxClock().NowMs(), line}); }

void RecordingDevice::Close()
{
    isOpen = false;
    ++closes;
}
