#include "midi/SynthDriverOutput.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "midi/SilenceWatch.h"
#include "midi/SynthEngine.h"

namespace {

struct AudioBuffering {
    int periodSize;  // frames
    int periods;
};
// A small buffer, for notes that follow the pointer at once (5.3 ms at 48 kHz); a safer one
// (16 ms) where the driver refuses it. JACK takes its server's period whatever is asked.
constexpr AudioBuffering kBufferings[] = {{128, 2}, {256, 3}};

constexpr const char* kClientName = "Tovarin";
constexpr const char* kJackAutoconnect = "audio.jack.autoconnect";

class SynthDriverOutput final : public AudioOutput {
public:
    SynthDriverOutput(Synthesiser& synth, bool waitsAtRest)
        : m_synth(synth), m_waitsAtRest(waitsAtRest), m_silence(synth)
    {
    }
    ~SynthDriverOutput() override;
    bool Start(const SynthDriverTraits& traits);
    void Wake() override;
    std::string Stop() override;

private:
    static int OnPeriod(void* self, int frames, int effects, float* effectBuffers[], int outputs, float* out[]);
    int Period(int frames, float* left, float* right);

    Synthesiser& m_synth;
    const bool m_waitsAtRest;
    fluid_audio_driver_t* m_driver = nullptr;
    std::mutex m_lock;
    std::condition_variable m_woken;
    // Under m_lock.
    SilenceWatch m_silence;
    bool m_stopping = false;
};

SynthDriverOutput::~SynthDriverOutput() { Stop(); }

std::string SynthDriverOutput::Stop()
{
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
    }
    m_woken.notify_all();  // a driver thread that waits for a message must see the end
    if (m_driver != nullptr) {
        delete_fluid_audio_driver(m_driver);
        m_driver = nullptr;
    }
    return {};
}

// On the synthesiser's own settings: FluidSynth's JACK driver gives the synthesiser the server's
// rate where it differs.
bool SynthDriverOutput::Start(const SynthDriverTraits& traits)
{
    fluid_settings_t* settings = m_synth.FluidEngine().settings;
    fluid_settings_setstr(settings, "audio.driver", traits.fluidName);
    if (traits.clientNameSetting != nullptr) {
        fluid_settings_setstr(settings, traits.clientNameSetting, kClientName);
    }
    fluid_settings_setint(settings, kJackAutoconnect, 1);
    if (traits.noServerStartVariable != nullptr) {
        setenv(traits.noServerStartVariable, "1", 0);
    }
    for (const AudioBuffering& buffering : kBufferings) {
        fluid_settings_setint(settings, "audio.period-size", buffering.periodSize);
        fluid_settings_setint(settings, "audio.periods", buffering.periods);
        m_driver = new_fluid_audio_driver2(settings, OnPeriod, this);
        if (m_driver != nullptr) {
            return true;
        }
    }
    return false;
}

// Under the lock: a period that found silence just before cannot start a rest between this and
// the message it goes before.
void SynthDriverOutput::Wake()
{
    bool wasResting = false;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        wasResting = m_silence.Wake();
    }
    if (wasResting) {
        m_woken.notify_all();
    }
}

int SynthDriverOutput::OnPeriod(void* self, int frames, int, float*[], int outputs, float* out[])
{
    if (outputs < Synthesiser::kAudioChannels) {
        return FLUID_FAILED;
    }
    return static_cast<SynthDriverOutput*>(self)->Period(frames, out[0], out[1]);
}

// The driver hands over buffers of silence: at rest they go out as they are.
int SynthDriverOutput::Period(int frames, float* left, float* right)
{
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (m_waitsAtRest) {
            m_woken.wait(lock, [this] { return !m_silence.Resting() || m_stopping; });
        }
        if (m_silence.Resting() || m_stopping) {
            return FLUID_OK;
        }
    }
    m_synth.Render(frames, left, right);
    const float peak = std::max(PeakOf(left, frames), PeakOf(right, frames));
    const std::lock_guard<std::mutex> lock(m_lock);
    m_silence.Rendered(peak, frames);
    return FLUID_OK;
}

}  // namespace

std::unique_ptr<AudioOutput> StartSynthDriver(Synthesiser& synth, const SynthDriverTraits& traits, std::string& why)
{
    auto output = std::make_unique<SynthDriverOutput>(synth, traits.waitsAtRest);
    if (!output->Start(traits)) {
        why = traits.whyNot;
        return nullptr;
    }
    return output;
}
