#pragma once
// The program's own options, read before any window opens: --help, --version,
// --list-midi-devices, --midi-device INDEX|NAME|none, --midi-port alsa|jack, --soundfont FILE,
// --record FILE.mid, --audio-file FILE.wav, --audio-driver NAME, --place LINE, --seed N,
// --tuning FILE.scl|NAME, --keyboard-map FILE.kbm, --perform, and one file, opened as the
// document. They set up the MIDI device list: with --perform, the outputs of a performance
// without a window (the audio file in step with the clock, the take) and nothing else.
#include <optional>
#include <string>
#include <vector>

#include "midi/ScalaTuning.h"

struct CommandLineOutcome {
    bool exitNow = false;    // help, version, device list, or an error
    int exitCode = 0;        // 2 for bad arguments
    std::string document;    // the file named, if any
    std::string place = {};  // the place line of --place, read once the window exists
    std::optional<unsigned> seed = std::nullopt;
    bool perform = false;                 // the automatic performance without a window, then the end
    std::vector<std::string> files = {};  // the take and the audio file, those given
    std::optional<ScalaTuning> tuning = std::nullopt;  // what --tuning and --keyboard-map give
};

// Prints help, version, the device list or a clear error (stderr) as asked.
CommandLineOutcome ApplyCommandLine(int argc, char** argv);
