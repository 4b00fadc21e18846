#include "midi/PeakLimiter.h"

#include <algorithm>
#include <cmath>

#include "midi/Synthesiser.h"

namespace {

constexpr float kCeiling = 0.891f;  // -1 dBFS
constexpr double kReleaseSeconds = 0.2;
// The share of the way back to full gain made in one frame.
const float kRecovery = static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * Synthesiser::kSampleRate)));

}  // namespace

void PeakLimiter::Apply(float* left, float* right, int frames, int stride)
{
    for (int i = 0; i < frames; ++i, left += stride, right += stride) {
        const float peak = std::max(std::fabs(*left), std::fabs(*right));
        m_gain += (1.0f - m_gain) * kRecovery;
        if (peak * m_gain > kCeiling) {
            m_gain = kCeiling / peak;
        }
        *left *= m_gain;
        *right *= m_gain;
    }
}
