/*
 * Turns a driver name or an audio file path into an ordered list of start functions, then runs
 * them until one yields an output. Building the list opens nothing: each choice carries a function
 * that does the opening when StartFirstAudioOutput calls it. One table supplies both the accepted
 * names and their orders, so a driver added there is listed and selectable at once.
 */
#include "midi/AudioOutputOrder.h"

#include <algorithm>
#include <ostream>

#include "midi/AudioFileWriter.h"
#include "midi/PulseAudioStream.h"
#include "midi/SynthDriverOutput.h"

namespace {

const char* const kNoSoundHint =
    "play into a file with --audio-file FILE.wav, or choose a MIDI device with --midi-device";

AudioOutputChoice PulseAudio()
{
    return {"pulseaudio", [](Synthesiser& synth, std::string& why) { return PulseAudioStream::Start(synth, why); }};
}

AudioOutputChoice Driver(const char* name, SynthDriver driver)
{
    return {name, [driver](Synthesiser& synth, std::string& why) { return StartSynthDriver(synth, driver, why); }};
}

AudioOutputChoice Alsa() { return Driver("alsa", SynthDriver::Alsa); }

struct DriverEntry {
    const char* name;
    AudioOutputOrder (*order)();
};
// AudioDriverNames lists the rows in this order, so the default has to stay last.
const DriverEntry kDrivers[] = {
    {"pulseaudio", [] { return AudioOutputOrder{PulseAudio()}; }},
    {"jack", [] { return AudioOutputOrder{Driver("jack", SynthDriver::Jack)}; }},
    {"alsa", [] { return AudioOutputOrder{Alsa()}; }},
    {"auto",
     [] {
         return AudioOutputOrder{PulseAudio(), Alsa()};
     }},
};

}  // namespace

const char* const kDefaultAudioDriver = "auto";

const std::vector<std::string>& AudioDriverNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const DriverEntry& entry : kDrivers) {
            list.emplace_back(entry.name);
        }
        return list;
    }();
    return names;
}

AudioOutputOrder AudioOutputsFor(const std::string& driver, const std::string& audioFile)
{
    if (!audioFile.empty()) {
        // The path is captured by copy because the choice can outlive the argument it came from.
        return {{"file",
                 [audioFile](Synthesiser& synth, std::string& why) -> std::unique_ptr<AudioOutput> {
                     std::string reason;
                     auto writer = AudioFileWriter::Start(audioFile, synth, reason);
                     if (writer == nullptr) {
                         why = "cannot write the audio file '" + audioFile + "': " + reason;
                     }
                     return writer;
                 },
                 false}};
    }
    const auto entry =
        std::find_if(std::begin(kDrivers), std::end(kDrivers), [&](const DriverEntry& e) { return driver == e.name; });
    // An unknown name gives an empty order, which StartFirstAudioOutput reports as no output
    // opening.
    return entry != std::end(kDrivers) ? entry->order() : AudioOutputOrder{};
}

std::unique_ptr<AudioOutput> StartFirstAudioOutput(const AudioOutputOrder& order, Synthesiser& synth,
                                                   std::ostream& said)
{
    std::string why;
    for (const AudioOutputChoice& choice : order) {
        if (auto output = choice.start(synth, why)) {
            return output;
        }
    }
    // All attempts share one why, so it can speak only for an order of one; when both outputs of
    // auto fail, the general line is printed instead. The size test also keeps front() from being
    // called on an empty order.
    if (order.size() == 1 && !order.front().soundCard) {
        said << "tovarin: " << why << "\n";
    } else {
        said << "tovarin: " << (order.size() == 1 ? why : "no sound output opens") << "; " << kNoSoundHint << "\n";
    }
    return nullptr;
}
