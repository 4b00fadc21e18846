#pragma once
// Wraps the device in use and sends every message sent to it to the program's own port as well,
// in the same order and at once: the port opens with the device's first open, whether or not the
// device itself opens, and a reset stops on the port every note of every channel, as on a
// system port.
#include <memory>

#include "midi/MidiDevice.h"
#include "midi/OwnMidiPort.h"

class MirroringDevice final : public MidiDevice {
public:
    MirroringDevice(std::unique_ptr<MidiDevice> device, const OwnPortKind& port);
    ~MirroringDevice() override;

    std::string Name() const override { return m_device->Name(); }
    bool Open() override;
    std::string PrepareToOpen() override { return m_device->PrepareToOpen(); }
    void Send(DWORD message) override;
    // For the device, and the take it may be recording.
    void SetTuning(const KeyTuning& tuning) override { m_device->SetTuning(tuning); }
    void Reset() override;
    // For the take the device may be recording: a port has no use for it.
    void AddText(const std::string& line) override { m_device->AddText(line); }
    // The port closes with the device; a later open opens it again.
    void Close() override;
    DeviceKind Kind() const override { return m_device->Kind(); }
    bool TakesMessagesWhenSilent() const override { return true; }
    std::string TakeCloseNotice() override { return m_device->TakeCloseNotice(); }

private:
    std::unique_ptr<MidiDevice> m_device;
    const OwnPortKind& m_kind;
    std::unique_ptr<OwnMidiPort> m_port;
    bool m_deviceOpen = false;
};
