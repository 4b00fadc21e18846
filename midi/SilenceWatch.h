#pragma once
// Tells an output when everything has gone silent long enough that it may rest: every voice
// has ended and the effects' tails are below anything that can be heard.
class Synthesiser;

// The loudest of so many samples.
float PeakOf(const float* samples, long count);

class SilenceWatch {
public:
    explicit SilenceWatch(const Synthesiser& synth);

    // After each block rendered, with its loudest sample: true once the blocks in a row have
    // been silent long enough.
    bool Rendered(float peak, int frames);
    // A message is coming: the silence so far no longer counts.
    void Reset() { m_silentFrames = 0; }

private:
    const Synthesiser& m_synth;
    long m_silentFrames = 0;
    long m_restAfterFrames;
};
