#include "midi/AudioOutputOrder.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <utility>

#include "midi/AlsaDefaultDevice.h"
#include "midi/AudioFileWriter.h"
#include "midi/PulseAudioStream.h"
#include "midi/SynthDriverOutput.h"

namespace {

const char* const kNoSoundHint =
    "play into a file with --audio-file FILE.wav, or choose a MIDI device with --midi-device";

// Whether the sound server answered its stream, for the ALSA device tried next, which may lead
// to it: taken by that device, so each start asks the server anew.
struct ServerAnswer {
    std::optional<bool> answered;  // none until the stream has asked
};
using SharedAnswer = std::shared_ptr<ServerAnswer>;

AudioOutputChoice PulseAudio(SharedAnswer answer)
{
    return {"pulseaudio", [answer](Synthesiser& synth, std::string& why) {
                bool answered = false;
                auto stream = PulseAudioStream::Start(synth, why, answered);
                answer->answered = answered;
                return stream;
            }};
}

AudioOutputChoice Driver(const char* name, SynthDriver driver)
{
    return {name, [driver](Synthesiser& synth, std::string& why) { return StartSynthDriver(synth, driver, why); }};
}

// ALSA's plugin for the sound server waits for a server that does not answer longer than anyone
// would, where no deadline can cut it: the device is opened only once the server has answered.
// After a stream the server did not answer it is not tried at all, and the line says the
// stream's reason.
AudioOutputChoice Alsa(SharedAnswer answer)
{
    return {"alsa", [answer](Synthesiser& synth, std::string& why) -> std::unique_ptr<AudioOutput> {
                const std::optional<bool> answered = std::exchange(answer->answered, std::nullopt);
                if (AlsaDefaultIsSoundServer()) {
                    if (answered.has_value() && !*answered) {
                        return nullptr;
                    }
                    std::string silence;
                    if (!answered.has_value() && !PulseAudioStream::ServerAnswers(synth, silence)) {
                        why = "the default ALSA device leads to the sound server, and " + silence;
                        return nullptr;
                    }
                }
                return StartSynthDriver(synth, SynthDriver::Alsa, why);
            }};
}

struct DriverEntry {
    const char* name;
    AudioOutputOrder (*order)();
};
const DriverEntry kDrivers[] = {
    {"pulseaudio", [] { return AudioOutputOrder{PulseAudio(std::make_shared<ServerAnswer>())}; }},
    {"jack", [] { return AudioOutputOrder{Driver("jack", SynthDriver::Jack)}; }},
    {"alsa", [] { return AudioOutputOrder{Alsa(std::make_shared<ServerAnswer>())}; }},
    {"auto",
     [] {
         const auto answer = std::make_shared<ServerAnswer>();
         return AudioOutputOrder{PulseAudio(answer), Alsa(answer)};
     }},
};

AudioOutputChoice AudioFileChoice(const std::string& audioFile, AudioFilePace pace)
{
    return {"file",
            [audioFile, pace](Synthesiser& synth, std::string& why) -> std::unique_ptr<AudioOutput> {
                std::string reason;
                auto writer = AudioFileWriter::Start(audioFile, synth, reason, pace);
                if (writer == nullptr) {
                    why = "cannot write the audio file '" + audioFile + "': " + reason;
                }
                return writer;
            },
            false};
}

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

AudioOutputOrder InStepAudioFile(const std::string& audioFile)
{
    return {AudioFileChoice(audioFile, AudioFilePace::InStep)};
}

AudioOutputOrder AudioOutputsFor(const std::string& driver, const std::string& audioFile)
{
    if (!audioFile.empty()) {
        return {AudioFileChoice(audioFile, AudioFilePace::RealTime)};
    }
    const auto entry =
        std::find_if(std::begin(kDrivers), std::end(kDrivers), [&](const DriverEntry& e) { return driver == e.name; });
    return entry != std::end(kDrivers) ? entry->order() : AudioOutputOrder{};
}

std::unique_ptr<AudioOutput> StartFirstAudioOutput(const AudioOutputOrder& order, Synthesiser& synth,
                                                   std::ostream& said)
{
    std::vector<std::string> reasons;  // of the outputs tried
    for (const AudioOutputChoice& choice : order) {
        std::string why;
        if (auto output = choice.start(synth, why)) {
            return output;
        }
        if (!why.empty()) {
            reasons.push_back(why);
        }
    }
    const std::string why = reasons.size() == 1 ? reasons.front() : "no sound output opens";
    if (order.size() == 1 && !order.front().soundCard) {
        said << "tovarin: " << why << "\n";
    } else {
        said << "tovarin: " << why << "; " << kNoSoundHint << "\n";
    }
    return nullptr;
}
