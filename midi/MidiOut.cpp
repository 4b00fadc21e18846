#include "midi/MidiOut.h"

#include <mutex>

#include "midi/DeviceList.h"
#include "midi/ShortMessage.h"

HMIDIOUT g_hMidiOut = nullptr;

UINT midiOutGetNumDevs()
{
    std::lock_guard<std::mutex> lock(MidiDeviceMutex());
    return static_cast<UINT>(MidiDevices().size());
}

UINT midiOutOpen(HMIDIOUT* phmo, UINT uDeviceID, DWORD_PTR, DWORD_PTR, DWORD)
{
    std::lock_guard<std::mutex> lock(MidiDeviceMutex());
    MidiDeviceList& devices = MidiDevices();
    if (uDeviceID >= devices.size()) {
        return MMSYSERR_BADDEVICEID;
    }
    MidiDevice* device = devices[uDeviceID].get();
    if (!device->Open()) {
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

void MidiOutShutdown()
{
    std::lock_guard<std::mutex> lock(MidiDeviceMutex());
    if (g_hMidiOut != nullptr) {
        g_hMidiOut->Reset();
        g_hMidiOut->Close();
    }
}
