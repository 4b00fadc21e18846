#pragma once
// The built-in synthesiser as an output device. The SoundFont is loaded and the audio driver
// started when the device opens, not when it is listed (the load may start ahead, on a thread);
// with an audio file it plays into that WAV file in real time instead of the sound card.
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "midi/MidiDevice.h"
#include "midi/Synthesiser.h"

class AudioFileWriter;
class PulseAudioStream;

class BuiltInSynth : public MidiDevice {
public:
    using Loader = std::function<std::unique_ptr<Synthesiser>(const std::string& soundFont)>;
    BuiltInSynth(std::string soundFont, std::string audioFile, Loader load = Synthesiser::Create);
    ~BuiltInSynth() override;

    std::string Name() const override;
    // Fails when the SoundFont does not load or no audio driver can be created.
    bool Open() override;
    // Loads the SoundFont on a thread; Open takes the result, waiting for it if need be.
    void PrepareToOpen() override;
    void Send(DWORD message) override;
    void Reset() override;
    void Close() override;
    DeviceKind Kind() const override { return DeviceKind::BuiltInSynthesiser; }
    std::string TakeCloseNotice() override { return std::move(m_notice); }

private:
    bool StartSoundCard();
    bool StartFile();
    void FinishReading();

    std::string m_soundFont;
    std::string m_audioFile;
    Loader m_load;
    std::unique_ptr<Synthesiser> m_synth;
    std::future<std::unique_ptr<Synthesiser>> m_loading;
    // The samples of the channel the program plays, read while the first paint goes on; every
    // use of the synthesiser but its audio waits for them.
    std::future<void> m_channelReading;
    // The sound server's stream, or else a driver of the synthesiser's.
    std::unique_ptr<PulseAudioStream> m_stream;
    std::unique_ptr<AudioFileWriter> m_fileWriter;
    std::string m_notice;  // the audio file's, when it could not be written whole
};
