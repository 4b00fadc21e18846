#include "midi/PeakLimiter.h"

#include <algorithm>
#include <cmath>

#include "midi/Synthesiser.h"

namespace {

constexpr float kCeiling = 0.891f;  // -1 dBFS
constexpr double kReleaseSeconds = 0.2;
// The share of the way back to full gain made in one frame.
const float kRecovery = static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * Synthesiser::kSampleRate)));

float Recovered(float gain) { return gain + (1.0f - gain) * kRecovery; }

// A NaN counts for nothing, as in the comparison with the ceiling.
float PeakOfFrames(const float* left, const float* right, int frames, int stride)
{
    float peak = 0.0f;
    for (int i = 0; i < frames; ++i, left += stride, right += stride) {
        peak = std::max(peak, std::max(std::fabs(*left), std::fabs(*right)));
    }
    return peak;
}

}  // namespace

void PeakLimiter::Apply(float* left, float* right, int frames, int stride)
{
    // Back at full gain, or as near it as a float's steps let the recovery come, the gain stays
    // put through a block whose peaks all pass under the ceiling: the block is only scaled.
    if (Recovered(m_gain) == m_gain && PeakOfFrames(left, right, frames, stride) * m_gain <= kCeiling) {
        for (int i = 0; i < frames; ++i, left += stride, right += stride) {
            *left *= m_gain;
            *right *= m_gain;
        }
        return;
    }
    for (int i = 0; i < frames; ++i, left += stride, right += stride) {
        const float peak = std::max(std::fabs(*left), std::fabs(*right));
        m_gain = Recovered(m_gain);
        if (peak * m_gain > kCeiling) {
            m_gain = kCeiling / peak;
        }
        *left *= m_gain;
        *right *= m_gain;
    }
}
