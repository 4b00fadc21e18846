/*
 * Passes calls on to the wrapped device and copies its messages to a port that lives from Open to
 * Close.
 */
#include "midi/MirroringDevice.h"

#include <iostream>

#include "midi/SystemPort.h"

MirroringDevice::MirroringDevice(std::unique_ptr<MidiDevice> device, const OwnPortKind& port)
    : m_device(std::move(device)), m_kind(port)
{
}

MirroringDevice::~MirroringDevice() = default;

bool MirroringDevice::Open()
{
    // The device first: with --audio-driver jack its client takes the program's name.
    m_deviceOpen = m_device->Open();
    // Opening again without a close keeps the port; one that came back null is tried again.
    if (m_port == nullptr) {
        m_port = m_kind.open(std::cerr);
    }
    return m_deviceOpen;
}

void MirroringDevice::Send(DWORD message)
{
    if (m_port != nullptr) {
        m_port->Send(message);
    }
    // A recording takes messages even though its device failed to open.
    if (m_deviceOpen || m_device->TakesMessagesWhenSilent()) {
        m_device->Send(message);
    }
}

void MirroringDevice::Reset()
{
    m_device->Reset();
    if (m_port != nullptr) {
        // A port has no reset call, so messages do it.
        for (const DWORD message : ResetMessages()) {
            m_port->Send(message);
        }
    }
}

void MirroringDevice::Close()
{
    m_device->Close();
    m_deviceOpen = false;
    m_port.reset();
}
