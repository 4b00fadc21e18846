#include "midi/MidiOut.h"

#include <mutex>
#include <utility>

#include "midi/DeviceList.h"
#include "midi/ShortMessage.h"

HMIDIOUT g_hMidiOut = nullptr;

namespace {

// The device whose open is underway out of the lock, and whether the end came meanwhile; under
// MidiDeviceMutex. Opens come one at a time, from the thread that plays.
struct Opening {
    MidiDevice* device = nullptr;
    bool ended = false;
};
Opening g_opening;

}  // namespace

UINT midiOutGetNumDevs()
{
    std::lock_guard<std::mutex> lock(MidiDeviceMutex());
    return static_cast<UINT>(MidiDevices().size());
}

// The open goes out of the lock, as it may take seconds (a SoundFont to load, a sound server's
// patience), and an interruption that ends the program must not wait for it; the device is
// handed out under the lock once it is open.
UINT midiOutOpen(HMIDIOUT* phmo, UINT uDeviceID, DWORD_PTR, DWORD_PTR, DWORD)
{
    MidiDevice* device = nullptr;
    {
        std::lock_guard<std::mutex> lock(MidiDeviceMutex());
        MidiDeviceList& devices = MidiDevices();
        if (uDeviceID >= devices.size()) {
            return MMSYSERR_BADDEVICEID;
        }
        device = devices[uDeviceID].get();
        g_opening = {device, false};
    }
    const bool opened = device->Open();
    std::lock_guard<std::mutex> lock(MidiDeviceMutex());
    if (std::exchange(g_opening, {}).ended) {
        device->Close();  // nothing sounds after the end
        return MMSYSERR_ERROR;
    }
    if (!opened) {
        // The failure is reported all the same; a recording still keeps what the program sends.
        if (device->TakesMessagesWhenSilent()) {
            *phmo = device;
        }
        return MMSYSERR_ERROR;
    }
    *phmo = device;
    return MMSYSERR_NOERROR;
}

UINT midiOutShortMsg(HMIDIOUT hmo, DWORD dwMsg)
{
    std::lock_guard<std::mutex> lock(MidiDeviceMutex());
    if (hmo == nullptr) {
        return MMSYSERR_INVALHANDLE;
    }
    // Anything but a well-formed channel message would corrupt the stream of a port.
    if (!IsValidShortMessage(dwMsg)) {
        return MMSYSERR_ERROR;
    }
    hmo->Send(dwMsg);
    return MMSYSERR_NOERROR;
}

UINT midiOutReset(HMIDIOUT hmo)
{
    std::lock_guard<std::mutex> lock(MidiDeviceMutex());
    if (hmo == nullptr) {
        return MMSYSERR_INVALHANDLE;
    }
    hmo->Reset();
    return MMSYSERR_NOERROR;
}

UINT midiOutText(HMIDIOUT hmo, const std::string& line)
{
    std::lock_guard<std::mutex> lock(MidiDeviceMutex());
    if (hmo == nullptr) {
        return MMSYSERR_INVALHANDLE;
    }
    hmo->AddText(line);
    return MMSYSERR_NOERROR;
}

UINT midiOutSetTuning(HMIDIOUT hmo, const KeyTuning& tuning)
{
    std::lock_guard<std::mutex> lock(MidiDeviceMutex());
    if (hmo == nullptr) {
        return MMSYSERR_INVALHANDLE;
    }
    hmo->SetTuning(tuning);
    return MMSYSERR_NOERROR;
}

UINT midiOutClose(HMIDIOUT hmo, std::string* closeNotice)
{
    std::lock_guard<std::mutex> lock(MidiDeviceMutex());
    if (hmo == nullptr) {
        return MMSYSERR_INVALHANDLE;
    }
    hmo->Close();
    std::string notice = hmo->TakeCloseNotice();
    if (closeNotice != nullptr) {
        *closeNotice = std::move(notice);
    }
    return MMSYSERR_NOERROR;
}

// A device still opening is left to its open, which closes it as it returns.
void MidiOutShutdown()
{
    std::lock_guard<std::mutex> lock(MidiDeviceMutex());
    g_opening.ended = g_opening.device != nullptr;
    if (g_hMidiOut != nullptr && g_hMidiOut != g_opening.device) {
        g_hMidiOut->Reset();
        g_hMidiOut->Close();
    }
}
