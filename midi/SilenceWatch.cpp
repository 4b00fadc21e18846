/*
 * Adds up the silent frames of consecutive rendered blocks until there are enough for the output
 * to rest; a sounding block or a new message starts the count again.
 */
#include "midi/SilenceWatch.h"

#include <algorithm>
#include <cmath>

#include "midi/Synthesiser.h"

namespace {

// Below 16-bit resolution: nothing anyone can hear is cut.
constexpr float kSilentPeak = 3.0e-5f;
constexpr double kSilenceBeforeRestSeconds = 0.25;

}  // namespace

SilenceWatch::SilenceWatch(const Synthesiser& synth)
    : m_synth(synth), m_restAfterFrames(std::lround(kSilenceBeforeRestSeconds * Synthesiser::kSampleRate))
{
}

bool SilenceWatch::Rendered(float peak, int frames)
{
    if (m_resting) {
        // Already at rest, so true is returned only by the block that begins the rest.
        return false;
    }
    const bool silent = peak < kSilentPeak && m_synth.ActiveVoices() == 0;
    m_silentFrames = silent ? m_silentFrames + frames : 0;
    // At 48000 frames a second the limit is 12000 frames: blocks of 128 reach it with the 94th.
    m_resting = m_silentFrames >= m_restAfterFrames;
    return m_resting;
}

bool SilenceWatch::Wake()
{
    m_silentFrames = 0;
    const bool wasResting = m_resting;
    m_resting = false;
    return wasResting;
}

float PeakOf(const float* samples, long count)
{
    float peak = 0.0f;
    for (long i = 0; i < count; ++i) {
        peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
}
