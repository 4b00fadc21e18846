/*
 * Keeps the table of port kinds, looked up by name; each entry carries the functions that open the
 * port or tell why it cannot open.
 */
#include "midi/OwnMidiPort.h"

#include <algorithm>

#include "midi/AlsaSequencerPort.h"
#include "midi/JackMidiPort.h"

const char* const kOwnPortName = "Tovarin";

namespace {

std::unique_ptr<OwnMidiPort> OpenAlsa(std::ostream& said)
{
    std::string why;
    // A null client is handed on too, together with the reason in why.
    std::unique_ptr<SequencerClient> client = OpenAlsaSequencerClient(why);
    return OpenAlsaSequencerPort(std::move(client), why, said);
}

std::string WhyNoAlsa()
{
    std::string why;
    // The client opened for this test is destroyed as the statement ends.
    return OpenAlsaSequencerClient(why) == nullptr ? why : std::string();
}

// Empty even without a server, since the JACK port keeps trying for one.
std::string Anywhere() { return {}; }

}  // namespace

const std::vector<OwnPortKind>& OwnPortKinds()
{
    // clang-format off
    static const std::vector<OwnPortKind> kinds = {
        {"alsa", "an ALSA sequencer client Tovarin with one output port, Tovarin", OpenAlsa,         WhyNoAlsa},
        {"jack", "a JACK client Tovarin with one MIDI output port, midi_out",      OpenJackMidiPort, Anywhere},
    };
    // clang-format on
    return kinds;
}

const OwnPortKind* FindOwnPortKind(const std::string& name)
{
    const std::vector<OwnPortKind>& kinds = OwnPortKinds();
    const auto found =
        std::find_if(kinds.begin(), kinds.end(), [&](const OwnPortKind& kind) { return name == kind.name; });
    // The table is static and const, so the pointer stays valid after the return.
    return found != kinds.end() ? &*found : nullptr;
}
