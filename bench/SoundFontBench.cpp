// Loading each of Debian's General MIDI SoundFonts as the built-in synthesiser does, and the
// memory it takes: after the load, and after the 40 programs of the voice dialog have
// each been selected once (a program's samples are read when it is first selected).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <malloc.h>
#include <string>

#include "midi/Synthesiser.h"

namespace {

const char* const kSoundFonts[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

// The voice dialog's programs, 1-based as the dialog shows them.
constexpr int kVoicePrograms[] = {1,  7,  11, 13, 17, 18, 19, 20, 22, 23, 24, 25, 27, 41, 42, 43, 46,  47,  48,  49,
                                  56, 57, 58, 59, 60, 61, 63, 69, 71, 72, 67, 73, 74, 78, 87, 99, 105, 106, 107, 116};

constexpr double kBytesPerMiB = 1024.0 * 1024.0;

// The heap in use, large blocks included: unlike the resident size it does not hide memory
// that an earlier round freed and this one takes again.
double HeapMiB()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / kBytesPerMiB;
}

void BM_LoadSoundFont(benchmark::State& state)
{
    const char* soundFont = kSoundFonts[state.range(0)];
    if (access(soundFont, R_OK) != 0) {
        state.SkipWithError("SoundFont not installed");
        return;
    }
    double loaded = 0.0;
    double allVoices = 0.0;
    double before = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        before = HeapMiB();
        state.ResumeTiming();
        std::unique_ptr<Synthesiser> synth = Synthesiser::Create(soundFont);
        if (synth == nullptr) {
            state.SkipWithError("SoundFont did not load");
            return;
        }
        synth->ChooseDefaultPreset(0);  // the channel the program plays, read ahead of its first note
        state.PauseTiming();
        loaded = HeapMiB() - before;
        for (const int program : kVoicePrograms)
            synth->Play(kProgramChange | static_cast<DWORD>(program - 1) << 8);
        allVoices = HeapMiB() - before;
        synth.reset();
        state.ResumeTiming();
    }
    state.SetLabel(soundFont);
    state.counters["MiB_loaded"] = loaded;
    state.counters["MiB_40_voices"] = allVoices;
}

// Argument: the index in kSoundFonts.
BENCHMARK(BM_LoadSoundFont)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
