#pragma once
// The built-in synthesiser as an output device. The SoundFont is loaded and the first audio output
// of its order that starts is started when the device opens, not when it is listed (the load may
// come ahead, at the start, where a SoundFont FluidSynth refuses can still end it); with an audio
// file it plays into that WAV file in real time instead of the sound card.
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "midi/AudioOutputOrder.h"
#include "midi/MidiDevice.h"
#include "midi/Synthesiser.h"

class BuiltInSynth : public MidiDevice {
public:
    using Loader = std::function<std::unique_ptr<Synthesiser>(const std::string& soundFont, std::string* whyNot)>;
    BuiltInSynth(std::string soundFont, AudioOutputOrder outputs, Loader load = Synthesiser::Create);
    ~BuiltInSynth() override;

    std::string Name() const override;
    // Fails, saying why, when the SoundFont does not load or no audio output starts.
    bool Open() override;
    // Loads the SoundFont now, for the next open to use; empty, or why FluidSynth refuses it.
    std::string PrepareToOpen() override;
    void Send(DWORD message) override;
    void SendSystemExclusive(const std::vector<BYTE>& message) override;
    void SetTuning(const KeyTuning& tuning) override;
    void Reset() override;
    void Close() override;
    DeviceKind Kind() const override { return DeviceKind::BuiltInSynthesiser; }
    std::string TakeCloseNotice() override { return std::move(m_notice); }

private:
    void FinishReading();

    std::string m_soundFont;
    AudioOutputOrder m_outputs;
    Loader m_load;
    std::unique_ptr<Synthesiser> m_synth;
    std::unique_ptr<Synthesiser> m_prepared;  // loaded, not yet opened
    // The samples of the channel the program plays, read while the first paint goes on; every
    // use of the synthesiser but its audio waits for them.
    std::future<void> m_channelReading;
    std::unique_ptr<AudioOutput> m_output;
    std::string m_notice;               // the audio file's, when it could not be written whole
    std::optional<KeyTuning> m_tuning;  // none: FluidSynth's own equal temperament
};
