#pragma once
// Whether an output plays or rests: it rests once everything has gone silent long enough (every
// voice has ended and the effects' tails are below anything that can be heard), and plays again
// at the next message. The output guards it with the lock its renderer and its messages share.
class Synthesiser;

// The loudest of so many samples.
float PeakOf(const float* samples, long count);

class SilenceWatch {
public:
    explicit SilenceWatch(const Synthesiser& synth);  // playing

    bool Resting() const { return m_resting; }
    // After each block rendered while playing, with its loudest sample: true when the output
    // goes to rest with it, the blocks in a row having been silent long enough.
    bool Rendered(float peak, int frames);
    // Before each message: the silence so far no longer counts; true when the output was
    // resting and must play again.
    bool Wake();
    // At once, for an output that starts quiet.
    void Rest() { m_resting = true; }

private:
    const Synthesiser& m_synth;
    long m_silentFrames = 0;
    long m_restAfterFrames;
    bool m_resting = false;
};
