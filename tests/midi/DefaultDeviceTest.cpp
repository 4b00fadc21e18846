/*
 * Checks how a device is picked when the user names none. KindOfAlsaPort first turns the type bits
 * of an ALSA port into a device kind, and DefaultDevice then picks an index from the kinds in the
 * list. The second test builds its ports through KindOfAlsaPort, so it covers both steps together.
 * No real port is looked up: names and type bits come from the tables.
 */
#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <optional>

#include "midi/DeviceList.h"
#include "midi/SystemPort.h"
#include "tests/support/RecordingDevice.h"

namespace {

struct PortDescription {
    const char* name;
    unsigned alsaType;
};

// The generic MIDI bit is set in all three of these types, so it cannot tell a synthesiser from a
// keyboard; the GM and synthesiser bits of the second one do.
constexpr unsigned kControllerKeyboard =
    SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_HARDWARE | SND_SEQ_PORT_TYPE_PORT;
constexpr unsigned kSoftwareSynthesiser = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_MIDI_GM |
                                          SND_SEQ_PORT_TYPE_SYNTHESIZER | SND_SEQ_PORT_TYPE_APPLICATION;
constexpr unsigned kSequencerApplication =
    SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_SOFTWARE | SND_SEQ_PORT_TYPE_APPLICATION;

TEST(DefaultDevice, APortIsASynthesiserWhenItsTypeSaysItSoundsNotes)
{
    // One synthesiser bit is enough, whatever other bits are set. The sample bits in the last but
    // one row do not count as such, and a type of 0 is a plain port.
    const struct {
        unsigned alsaType;
        DeviceKind kind;
    } cases[] = {
        {SND_SEQ_PORT_TYPE_SYNTH, DeviceKind::Synthesiser},
        {SND_SEQ_PORT_TYPE_SYNTHESIZER, DeviceKind::Synthesiser},
        {SND_SEQ_PORT_TYPE_MIDI_GM, DeviceKind::Synthesiser},
        {SND_SEQ_PORT_TYPE_MIDI_GS, DeviceKind::Synthesiser},
        {SND_SEQ_PORT_TYPE_MIDI_XG, DeviceKind::Synthesiser},
        {SND_SEQ_PORT_TYPE_MIDI_MT32, DeviceKind::Synthesiser},
        {SND_SEQ_PORT_TYPE_MIDI_GM2, DeviceKind::Synthesiser},
        {kSoftwareSynthesiser, DeviceKind::Synthesiser},
        {SND_SEQ_PORT_TYPE_MIDI_GENERIC, DeviceKind::Port},
        {kControllerKeyboard, DeviceKind::Port},
        {kSequencerApplication, DeviceKind::Port},
        {SND_SEQ_PORT_TYPE_SPECIFIC | SND_SEQ_PORT_TYPE_SAMPLE | SND_SEQ_PORT_TYPE_DIRECT_SAMPLE, DeviceKind::Port},
        {0, DeviceKind::Port},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KindOfAlsaPort(c.alsaType), c.kind) << std::hex << c.alsaType;
    }
}

// The list as the machine would give it: the built-in synthesiser (when a SoundFont is found),
// then the ports.
TEST(DefaultDevice, IsTheLastSynthesiserPortElseTheBuiltInOneElseTheLastListed)
{
    const struct {
        const char* machine;
        bool builtIn;
        std::vector<PortDescription> ports;
        // An index into the whole list, where the built-in synthesiser, if present, takes 0 and
        // moves the ports up by one. With two synthesisers the list is built-in 0, Wavetable 1,
        // Sequencer 2, Emulator 3, so the last synthesiser port gives 3. A keyboard at 1 does not
        // displace the built-in one at 0.
        std::optional<size_t> expected;
    } cases[] = {
        {"nothing but the built-in one", true, {}, 0},
        {"a controller keyboard plugged in", true, {{"USB Keyboard:USB Keyboard MIDI 1 20:0", kControllerKeyboard}}, 0},
        {"a software synthesiser and a keyboard",
         true,
         {{"Synth:Synth input port 128:0", kSoftwareSynthesiser},
          {"USB Keyboard:USB Keyboard MIDI 1 20:0", kControllerKeyboard}},
         1},
        {"two synthesisers",
         true,
         {{"Wavetable:GM 24:0", SND_SEQ_PORT_TYPE_SYNTH | SND_SEQ_PORT_TYPE_HARDWARE},
          {"Sequencer:out 129:0", kSequencerApplication},
          {"Emulator:MT-32 130:0", SND_SEQ_PORT_TYPE_MIDI_MT32}},
         3},
        {"no SoundFont, a synthesiser", false, {{"Synth:Synth input port 128:0", kSoftwareSynthesiser}}, 0},
        {"no SoundFont, only plain ports",
         false,
         {{"Interface:MIDI 1 20:0", SND_SEQ_PORT_TYPE_MIDI_GENERIC}, {"Interface:MIDI 2 20:1", kControllerKeyboard}},
         1},
        {"no device at all", false, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        MidiDeviceList devices;
        // Added before the ports, as the expected indexes count on it being first.
        if (c.builtIn) {
            devices.push_back(std::make_unique<RecordingDevice>("Built-in", DeviceKind::BuiltInSynthesiser));
        }
        for (const PortDescription& port : c.ports) {
            devices.push_back(std::make_unique<SystemPort>(port.name, KindOfAlsaPort(port.alsaType)));
        }
        EXPECT_EQ(DefaultDevice(devices), c.expected) << c.machine;
    }
}

}  // namespace
