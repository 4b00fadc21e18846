#pragma once
// Keeps the synthesiser's sound below full scale: the gain is set for the program's loudest
// chord on its default voice, and a voice louder than that is brought down at once and let back
// up slowly instead of clipping.
class PeakLimiter {
public:
    // Frames of a left and a right sample; the next frame's samples lie stride floats further.
    void Apply(float* left, float* right, int frames, int stride);

private:
    float m_gain = 1.0f;
};
