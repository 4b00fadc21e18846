#include "midi/AudioOutputOrder.h"

#include <optional>
#include <ostream>
#include <utility>

#include "midi/AlsaDefaultDevice.h"
#include "midi/AudioFileWriter.h"
#include "midi/JackClientOpener.h"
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

// One way out: its name for --audio-driver, how it starts, and whether "auto" tries it.
struct AudioOutputRow {
    const char* name;
    std::unique_ptr<AudioOutput> (*start)(const AudioOutputRow& row, Synthesiser& synth, ServerAnswer& answer,
                                          std::string& why);
    SynthDriverTraits driver;  // for an audio driver of FluidSynth's own
    bool triedByAuto;
};

std::unique_ptr<AudioOutput> StartPulseAudio(const AudioOutputRow&, Synthesiser& synth, ServerAnswer& answer,
                                             std::string& why)
{
    bool answered = false;
    auto stream = PulseAudioStream::Start(synth, why, answered);
    answer.answered = answered;
    return stream;
}

// FluidSynth's JACK driver waits without end for a server that takes the connection and does not
// answer (stopped): the server is asked first, with a deadline.
std::unique_ptr<AudioOutput> StartJack(const AudioOutputRow& row, Synthesiser& synth, ServerAnswer&, std::string& why)
{
    if (!JackServerAnswers(kJackStartPatience)) {
        why = row.driver.whyNot;
        return nullptr;
    }
    return StartSynthDriver(synth, row.driver, why);
}

// ALSA's plugin for the sound server waits for a server that does not answer longer than anyone
// would, where no deadline can cut it: the device is opened only once the server has answered.
// After a stream the server did not answer it is not tried at all, and the line says the
// stream's reason.
std::unique_ptr<AudioOutput> StartAlsa(const AudioOutputRow& row, Synthesiser& synth, ServerAnswer& answer,
                                       std::string& why)
{
    const std::optional<bool> answered = std::exchange(answer.answered, std::nullopt);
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
    return StartSynthDriver(synth, row.driver, why);
}

// In the order "auto" tries them. The JACK client is named after the program, and its ports are
// connected to the system's playback ports as it starts. FluidSynth opens it with no option that
// keeps libjack from starting the server the user's JACK settings name: a program that plays
// along joins a running server and starts none.
const AudioOutputRow kAudioOutputs[] = {
    {"pulseaudio", StartPulseAudio, {}, true},
    {"jack", StartJack, {"jack", false, "audio.jack.id", "JACK_NO_START_SERVER", "no JACK server answers"}, false},
    {"alsa", StartAlsa, {"alsa", true, nullptr, nullptr, "the default ALSA device does not open"}, true},
};
const char* const kAutoDriver = "auto";

AudioOutputChoice ChoiceOf(const AudioOutputRow& row, SharedAnswer answer)
{
    return {row.name,
            [&row, answer](Synthesiser& synth, std::string& why) { return row.start(row, synth, *answer, why); }};
}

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

const char* const kDefaultAudioDriver = kAutoDriver;

const std::vector<std::string>& AudioDriverNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const AudioOutputRow& row : kAudioOutputs) {
            list.emplace_back(row.name);
        }
        list.emplace_back(kAutoDriver);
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
    // One answer for the order, as its ALSA device may lead to the server its stream asked.
    const auto answer = std::make_shared<ServerAnswer>();
    const bool automatic = driver == kAutoDriver;
    AudioOutputOrder order;
    for (const AudioOutputRow& row : kAudioOutputs) {
        if (automatic ? row.triedByAuto : driver == row.name) {
            order.push_back(ChoiceOf(row, answer));
        }
    }
    return order;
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
