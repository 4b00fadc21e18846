"""The pitch of a note in a WAV file, measured on the sound: an autocorrelation of its left
channel across many periods, for a fraction of a sample."""
import math
import wave


def left_channel(wav, start_s, length_s):
    with wave.open(wav) as audio:
        rate = audio.getframerate()
        audio.setpos(int(start_s * rate))
        frames = audio.readframes(int(length_s * rate))
        channels = audio.getnchannels()
    samples = memoryview(frames).cast("h")
    return [samples[i] for i in range(0, len(samples), channels)], rate


def peak_lag(x, low, high):
    """The lag of the highest autocorrelation between low and high, to a fraction of a sample;
    over the same stretch at every lag."""
    window = len(x) // 2
    def correlation(lag):
        return sum(x[i] * x[i + lag] for i in range(window))
    values = {lag: correlation(lag) for lag in range(low - 1, high + 2)}
    best = max(range(low, high + 1), key=values.get)
    before, at, after = values[best - 1], values[best], values[best + 1]
    return best + 0.5 * (before - after) / (before - 2 * at + after)


def measured_cents(x, rate, expected_cents, periods_spanned=12):
    """The sound's pitch in cents above key 0, found near the one expected."""
    period = rate / (440.0 * 2 ** ((expected_cents - 6900) / 1200))
    coarse = peak_lag(x, int(period / 1.3), int(period * 1.3))
    span = round(coarse * periods_spanned)
    fine = peak_lag(x, span - int(coarse / 4), span + int(coarse / 4))
    return 6900 + 1200 * math.log2(rate * periods_spanned / fine / 440.0)
