/*
 * Checks the program's arguments and builds the MIDI device list that the run plays on. Parse
 * fills one Options from argv, then ApplyCommandLine takes it through checks in a fixed order,
 * from the text of the options to the preparation of the device. The helpers that can refuse
 * return an empty string when all is well and the complaint otherwise, which Failure prints and
 * turns into an outcome that ends the run. Once the output files are held, the device in use goes
 * to the end of the list, is wrapped for recording and mirroring, and the list is handed to
 * MidiSetDevices.
 */
#include "app/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/TuningOption.h"
#include "files/OutputFile.h"
#include "midi/AudioOutputOrder.h"
#include "midi/BuiltInSynth.h"
#include "midi/DeviceList.h"
#include "midi/MidiFileRecorder.h"
#include "midi/MirroringDevice.h"
#include "midi/NoDevice.h"
#include "midi/OwnMidiPort.h"
#include "midi/SilentDevice.h"
#include "midi/SoundFontFile.h"

namespace {

// Also the status of refusals that are not mistakes of syntax, such as a SoundFont that cannot be
// read or an output file that cannot be held.
constexpr int kBadArguments = 2;
// Nine digits reach 999999999, which fits even a 32-bit unsigned long, so std::stoul cannot throw
// on an index.
constexpr size_t kMaxIndexDigits = 9;
// The largest 32-bit number, 4294967295, has ten digits. A longer text is refused before
// conversion, leading zeros included: 00000000007 has eleven digits and is no seed.
constexpr size_t kMaxSeedDigits = 10;
// Compared exactly, so "None" is not this word and is looked up as part of a device name.
const char* const kNoDeviceName = "none";

// What the arguments said, before any check of their sense. For the options that take a value, an
// empty string means not given; Parse refuses an empty value, so the two cannot be confused.
struct Options {
    bool help = false;
    bool version = false;
    bool listDevices = false;
    bool perform = false;
    std::string device;  // empty: the default one; kNoDeviceName: none
    std::string port;    // empty: no port of its own
    std::string soundFont;
    std::string record;
    std::string audioFile;
    std::string audioDriver;  // empty: the default
    std::string tuning;
    std::string keyboardMap;
    std::string document;
    std::string place;
    std::string seed;
};

// An option without a value, tied to the field it sets by a pointer to member. A new one needs a
// field in Options and a row in the table below; Parse itself stays as it is.
struct Flag {
    const char* name;
    bool Options::*member;
};
constexpr Flag kFlags[] = {
    {"--help", &Options::help},
    {"--version", &Options::version},
    {"--list-midi-devices", &Options::listDevices},
    {"--perform", &Options::perform},
};

// The same scheme for options that need a value. The text is stored as given, and its meaning is
// checked later in ApplyCommandLine.
struct ValueOption {
    const char* name;
    std::string Options::*member;
};
constexpr ValueOption kValueOptions[] = {
    {"--midi-device", &Options::device},
    {"--soundfont", &Options::soundFont},
    {"--record", &Options::record},
    {"--audio-file", &Options::audioFile},
    {"--audio-driver", &Options::audioDriver},
    {"--place", &Options::place},
    {"--seed", &Options::seed},
    {"--tuning", &Options::tuning},
    {"--keyboard-map", &Options::keyboardMap},
    {"--midi-port", &Options::port},
};

// A printf format with two %s, both filled with the program's name. A literal percent sign added
// here must be written twice, and another %s needs another argument at the call.
const char* const kHelp =
    "Usage: %s [OPTION]... [FILE]\n"
    "Makes music out of the Mandelbrot set: move the mouse over the strip to play.\n"
    "\n"
    "  --list-midi-devices        list the MIDI output devices with their kind (* marks the one used) and exit\n"
    "  --midi-device INDEX|NAME   play on this device instead of the default one; none: on no device\n"
    "  --midi-port alsa|jack      also send everything played to an output port of its own, Tovarin, on\n"
    "                             the ALSA sequencer or a running JACK server, for other programs to\n"
    "                             connect to (--list-midi-devices shows them)\n"
    "  --soundfont FILE           SoundFont of the built-in synthesiser\n"
    "  --record FILE.mid          also write every MIDI message sent into a Standard MIDI File, as it goes,\n"
    "                             with the place line at each change of place and the tuning's MIDI\n"
    "                             Tuning Standard messages at the start and at each change of tuning\n"
    "  --audio-file FILE.wav      the built-in synthesiser plays into this WAV file, not the sound card\n"
    "  --audio-driver NAME        how the built-in synthesiser reaches the sound card: pulseaudio (also\n"
    "                             PipeWire's PulseAudio service), jack, alsa (the default device), or\n"
    "                             auto, the default: PulseAudio, then ALSA\n"
    "  --place LINE               show the place of a line that Ctrl+C copied (instead of a FILE)\n"
    "  --seed N                   the first automatic performance draws its numbers from seed N\n"
    "                             (0 to 4294967295), so the same place plays the same piece\n"
    "  --tuning FILE.scl|NAME     play every key at the pitch of this Scala scale, or of a shipped one:\n"
    "                             just, pythagorean, meantone, 19-tone, pentatonic-just; the place\n"
    "                             of a FILE or --place plays it instead of its own, a place saved\n"
    "                             keeps it, and Ctrl+N comes back to it\n"
    "  --keyboard-map FILE.kbm    which keys play which degrees of the scale, from which reference\n"
    "                             key and frequency (by default degree 0 on key 60 at 261.6256 Hz)\n"
    "  --perform                  play the automatic performance of the place without a window, as\n"
    "                             fast as it renders, into --audio-file, --record or both, and exit\n"
    "  --help                     show this help and exit\n"
    "  --version                  show the version and exit\n"
    "A FILE (a place saved with Ctrl+S, *.tovarin, or a take of --record, which holds its places)\n"
    "is opened as the document.\n"
    "\n"
    "Example: %s --perform garden.tovarin --seed 7 --audio-file garden.wav --record garden.mid\n";

// Prints a complaint on stderr under the program's name and returns the outcome for it. It does
// not end the process: the caller must return that outcome itself.
class Failure {
public:
    explicit Failure(std::string program) : m_program(std::move(program)) {}
    CommandLineOutcome operator()(const std::string& message) const
    {
        std::cerr << m_program << ": " << message << "\n";
        return {true, kBadArguments, {}};
    }
    // A mistake in the use of the options, which the help explains.
    CommandLineOutcome Usage(const std::string& message) const
    {
        std::cerr << m_program << ": " << message << "\nTry '" << m_program << " --help' for more information.\n";
        return {true, kBadArguments, {}};
    }
    const std::string& Program() const { return m_program; }

private:
    std::string m_program;
};

// Empty when parsed; otherwise the complaint.
std::string Parse(int argc, char** argv, Options& options)
{
    bool optionsEnded = false;
    // argv[0] is the program's name, so the arguments start at 1. takeValue below also advances i
    // when it uses up the next argument.
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // rfind with position 0 tests the beginning only, so a hyphen inside a file name does not
        // make it an option. A lone "-" does count as one and ends as unknown.
        if (optionsEnded || argument.rfind("-", 0) != 0) {
            if (!options.document.empty()) {
                return "unexpected argument '" + argument + "'";
            }
            options.document = argument;
            continue;
        }
        // After this marker a file name may begin with a hyphen: "-- -take.mid" opens -take.mid.
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::optional<std::string> value;
        const size_t equals = argument.find('=');
        // Only the first equals sign splits, so --tuning=a=b.scl gives the value a=b.scl. An
        // argument with a single hyphen is left whole.
        if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument.resize(equals);
        }
        // Gives the value after the equals sign or else the next argument, whatever that begins
        // with. It must be called only once the option is known to take a value, since it may move
        // i past that argument.
        const auto takeValue = [&]() -> std::optional<std::string> {
            if (value) {
                return value;
            }
            if (i + 1 < argc) {
                return std::string(argv[++i]);
            }
            return std::nullopt;
        };

        const auto flag =
            std::find_if(std::begin(kFlags), std::end(kFlags), [&](const Flag& f) { return argument == f.name; });
        if (flag != std::end(kFlags)) {
            // --perform=yes is refused here rather than read as --perform.
            if (value) {
                return "option '" + argument + "' takes no value";
            }
            options.*(flag->member) = true;
            continue;
        }
        const auto valueOption = std::find_if(std::begin(kValueOptions), std::end(kValueOptions),
                                              [&](const ValueOption& o) { return argument == o.name; });
        if (valueOption == std::end(kValueOptions)) {
            return "unknown option '" + argument + "'";
        }
        const std::optional<std::string> given = takeValue();
        // Catches both an option at the end of the line and an empty value such as --record=,
        // which would otherwise look as if the option had not been given.
        if (!given || given->empty()) {
            return "option '" + argument + "' needs a value";
        }
        // An option given twice keeps its last value.
        options.*(valueOption->member) = *given;
    }
    return {};
}

// Works byte by byte in the current C locale. The lambda takes unsigned char because std::tolower
// is undefined for negative values, which a plain char can hold.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The index of the device asked for: by index, by exact name, or by a part of its name that
// only one device has. Empty with the complaint in why otherwise.
std::optional<size_t> FindDevice(const MidiDeviceList& devices, const std::string& wanted, std::string& why)
{
    // A wanted text of digits alone is an index and is never tried as a name. It must not be
    // empty: all_of would accept it and substr would then throw. The caller asks only when a
    // device was given.
    if (std::all_of(wanted.begin(), wanted.end(), [](unsigned char c) { return std::isdigit(c); })) {
        // Leading zeros say nothing, however many there are.
        const std::string digits = wanted.substr(std::min(wanted.find_first_not_of('0'), wanted.size() - 1));
        // A number too long to convert becomes devices.size(), the first index out of range, and
        // so takes the same refusal as any index too high.
        const size_t index = digits.size() <= kMaxIndexDigits ? std::stoul(digits) : devices.size();
        if (index < devices.size()) {
            return index;
        }
        why = "no MIDI output device with index " + wanted + " (see --list-midi-devices)";
        return std::nullopt;
    }
    std::optional<size_t> found;
    // Exact names go first, so that a device whose name is part of another's can still be chosen.
    // With "Synth" and "Synth 2", the wanted text "Synth" returns the first, while "synth" matches
    // both below and is refused.
    for (size_t i = 0; i < devices.size(); ++i) {
        if (devices[i]->Name() == wanted) {
            return i;
        }
    }
    for (size_t i = 0; i < devices.size(); ++i) {
        if (Lower(devices[i]->Name()).find(Lower(wanted)) != std::string::npos) {
            // A second match ends the search: guessing between the two could play on the wrong
            // device.
            if (found) {
                why = "more than one MIDI output device matches '" + wanted + "' (see --list-midi-devices)";
                return std::nullopt;
            }
            found = i;
        }
    }
    if (!found) {
        why = "no MIDI output device matches '" + wanted + "' (see --list-midi-devices)";
    }
    return found;
}

// The star marks the device and the port this run would use with the other options given. An empty
// used equals no index, so no device then gets a star. An empty device list still goes on to the
// ports.
void ListDevices(const MidiDeviceList& devices, std::optional<size_t> used, const OwnPortKind* port)
{
    if (devices.empty()) {
        std::cout << "No MIDI output devices.\n";
    }
    const std::optional<size_t> byDefault = DefaultDevice(devices);
    for (size_t i = 0; i < devices.size(); ++i) {
        std::cout << (used == i ? "* " : "  ") << i << "  " << devices[i]->Name() << "  ["
                  << KindName(devices[i]->Kind()) << (byDefault == i ? ", default" : "") << "]\n";
    }
    std::cout << "Ports of its own (--midi-port), which other programs connect to:\n";
    // The loop must take references: the star compares addresses, so port has to point into this
    // same collection, and a copy would never match.
    for (const OwnPortKind& kind : OwnPortKinds()) {
        const std::string why = kind.whyNotHere();
        std::cout << (port == &kind ? "* " : "  ") << kind.name << "  " << kind.what
                  << (why.empty() ? "" : "  [" + why + "]") << "\n";
    }
}

// Empty when the start-up check finds a whole SoundFont there; never blocks (a FIFO).
std::string WhyNotASoundFont(const std::string& path)
{
    // Asked first because it sets errno, which gives the message its reason, such as a file that
    // does not exist or a lack of permission.
    if (access(path.c_str(), R_OK) != 0) {
        return "cannot read SoundFont '" + path + "': " + std::strerror(errno);
    }
    switch (CheckSoundFont(path)) {
    case SoundFontCheck::Complete:
        break;
    case SoundFontCheck::NotAFile:
        return "cannot read SoundFont '" + path + "': not a regular file";
    case SoundFontCheck::NotASoundFont:
        return "'" + path + "' is not a SoundFont";
    case SoundFontCheck::Incomplete:
        return "'" + path + "' is not a complete SoundFont";
    }
    return {};
}

// Writing the recording or the audio file must not destroy another file the program uses.
std::string WhyFilesClash(const Options& options)
{
    // The files read come first; each written one is compared with all before it.
    constexpr size_t kFirstWritten = 2;
    // The order matters: entries from kFirstWritten on are written, those before it are only read.
    // The recording is compared with the SoundFont and the document, the audio file with all
    // three. An entry with an empty path is skipped.
    const struct {
        const char* what;
        std::string path;
    } files[] = {
        {"the SoundFont", FindSoundFont(options.soundFont)},
        {"the document", options.document},
        {"the recording", options.record},
        {"the audio file", options.audioFile},
    };
    // Symbolic links are resolved before comparing, so a link to the document counts as the
    // document. The weak form also accepts a path whose last part does not exist yet, as is usual
    // for a file about to be written.
    const auto same = [](const std::string& a, const std::string& b) {
        std::error_code error;
        return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
    };
    for (size_t later = kFirstWritten; later < std::size(files); ++later) {
        for (size_t earlier = 0; earlier < later; ++earlier) {
            if (!files[later].path.empty() && !files[earlier].path.empty() &&
                same(files[later].path, files[earlier].path)) {
                // With --record a.mid --audio-file a.mid, later is 3 and earlier is 2, and the
                // message says that 'a.mid' is the recording.
                return "cannot write '" + files[later].path + "': it is " + files[earlier].what;
            }
        }
    }
    return {};
}

// Each file the run writes is held until it is written: one that another program holds is refused.
std::string WhyFilesNotHeld(const Options& options)
{
    // The paths held so far. If the second file is refused, the first is let go, so a refusal
    // leaves nothing held by this function.
    std::vector<std::string> held;
    for (const std::string* path : {&options.record, &options.audioFile}) {
        if (path->empty()) {
            continue;
        }
        if (const std::string why = HoldOutputFile(*path); !why.empty()) {
            for (const std::string& done : held) {
                LetGoOfOutputFile(done);
            }
            return "cannot write '" + *path + "': " + why;
        }
        held.push_back(*path);
    }
    return {};
}

// A performance without a window writes into files: the options of the sound card and of the
// devices mean nothing to it.
std::string WhyNotForPerformance(const Options& options)
{
    if (options.record.empty() && options.audioFile.empty()) {
        return "--perform needs --audio-file, --record or both";
    }
    // Relies on empty meaning not given, so this must run before ApplyCommandLine fills in the
    // default audio driver; otherwise --audio-driver would be refused in every performance.
    const struct {
        const char* name;
        bool given;
    } refused[] = {
        {"--midi-device", !options.device.empty()},
        {"--midi-port", !options.port.empty()},
        {"--audio-driver", !options.audioDriver.empty()},
        {"--list-midi-devices", options.listDevices},
    };
    for (const auto& option : refused) {
        if (option.given) {
            return std::string(option.name) + " has no meaning with --perform";
        }
    }
    return {};
}

// The one device of a performance without a window: the built-in synthesiser writing the audio
// file in step with the clock, its SoundFont loaded now, or, for a take alone, a silent one.
std::string PerformanceDevice(const Options& options, MidiDeviceList& devices)
{
    // WhyNotForPerformance has already made sure that one of the two files was given, so without
    // an audio file there is a recording.
    if (options.audioFile.empty()) {
        devices.push_back(std::make_unique<SilentDevice>());
        return {};
    }
    const std::string soundFont = FindSoundFont(options.soundFont);
    if (soundFont.empty()) {
        return "--audio-file needs the built-in synthesiser, but no SoundFont was found (try --soundfont)";
    }
    // A SoundFont named by --soundfont was checked earlier in ApplyCommandLine; only one found by
    // default still needs it.
    if (options.soundFont.empty()) {
        if (std::string why = WhyNotASoundFont(soundFont); !why.empty()) {
            return why;
        }
    }
    devices.push_back(std::make_unique<BuiltInSynth>(soundFont, InStepAudioFile(options.audioFile)));
    // The complaint of the preparation, empty on success, becomes this function's own result. The
    // device is in the list either way, but the caller gives the list up on a refusal.
    return devices.back()->PrepareToOpen();
}

// The part after the last slash: /usr/bin/tovarin gives tovarin. A process may be started with no
// arguments at all, hence the fixed name.
std::string ProgramName(int argc, char** argv)
{
    if (argc < 1 || argv[0] == nullptr) {
        return "tovarin";
    }
    const char* slash = std::strrchr(argv[0], '/');
    return slash != nullptr ? slash + 1 : argv[0];
}

}  // namespace

// The first complaint wins, so the order of the checks decides what the user reads. Help and
// version come after the parsing and the seed: --help with a bad --seed prints the complaint.
// MidiSetDevices is reached only when nothing was refused and the run goes on.
CommandLineOutcome ApplyCommandLine(int argc, char** argv)
{
    const Failure fail(ProgramName(argc, argv));
    Options options;
    if (const std::string why = Parse(argc, argv, options); !why.empty()) {
        return fail.Usage(why);
    }
    if (!options.place.empty() && !options.document.empty()) {
        return fail.Usage("a FILE and --place cannot be given together");
    }
    std::optional<unsigned> seed;
    if (!options.seed.empty()) {
        const bool digits =
            std::all_of(options.seed.begin(), options.seed.end(), [](unsigned char c) { return std::isdigit(c); });
        // Converts only when the text is digits and short enough, so std::stoull cannot throw; the
        // 0 otherwise is just a filler, since the next test refuses those cases. The wider type
        // lets 4294967296 be seen as too large instead of wrapping to 0.
        const unsigned long long value =
            digits && options.seed.size() <= kMaxSeedDigits ? std::stoull(options.seed) : 0;
        if (!digits || options.seed.size() > kMaxSeedDigits || value > std::numeric_limits<unsigned>::max()) {
            return fail.Usage("--seed takes a whole number from 0 to " +
                              std::to_string(std::numeric_limits<unsigned>::max()));
        }
        seed = static_cast<unsigned>(value);
    }
    if (options.help) {
        std::printf(kHelp, fail.Program().c_str(), fail.Program().c_str());
        return {true, 0, {}};
    }
    if (options.version) {
        std::cout << fail.Program() << " " << TOVARIN_VERSION << "\n";
        return {true, 0, {}};
    }
    if (!options.soundFont.empty()) {
        if (const std::string why = WhyNotASoundFont(options.soundFont); !why.empty()) {
            return fail(why);
        }
    }
    // Two forms of one tuning, filled together: the first goes to the devices, the second into the
    // outcome. Either option alone is enough to set both.
    std::optional<KeyTuning> tuning;
    std::optional<ScalaTuning> tuningSource;
    if (!options.tuning.empty() || !options.keyboardMap.empty()) {
        tuning.emplace();
        tuningSource.emplace();
        if (const std::string why = LoadTuningOption(options.tuning, options.keyboardMap, *tuning, *tuningSource);
            !why.empty()) {
            return fail(why);
        }
    }
    // Has to come before the default driver is filled in below, because the check takes a
    // non-empty audioDriver as one the user gave.
    if (options.perform) {
        if (const std::string why = WhyNotForPerformance(options); !why.empty()) {
            return fail.Usage(why);
        }
    }
    if (options.audioDriver.empty()) {
        options.audioDriver = kDefaultAudioDriver;
    }
    const std::vector<std::string>& drivers = AudioDriverNames();
    if (std::find(drivers.begin(), drivers.end(), options.audioDriver) == drivers.end()) {
        std::string names;
        for (const std::string& name : drivers) {
            // Joins the names as a sentence would: the first gets nothing before it, the last " or
            // ", the others a comma, so a, b, c reads "a, b or c".
            names += (name == drivers.front() ? "" : name == drivers.back() ? " or " : ", ") + name;
        }
        return fail.Usage("unknown audio driver '" + options.audioDriver + "' (choose " + names + ")");
    }
    const OwnPortKind* port = nullptr;
    // The lookup runs only when a port was asked for, so past this block a null port means that
    // none was wanted.
    if (!options.port.empty() && (port = FindOwnPortKind(options.port)) == nullptr) {
        std::string names;
        for (const OwnPortKind& kind : OwnPortKinds()) {
            names += std::string(names.empty() ? "" : " or ") + kind.name;
        }
        return fail.Usage("unknown MIDI port kind '" + options.port + "' (choose " + names + ")");
    }
    if (const std::string why = WhyFilesClash(options); !why.empty()) {
        return fail(why);
    }
    // An early test, before devices are made. The files are held only further down, so a run that
    // just lists the devices holds none.
    for (const std::string* path : {&options.record, &options.audioFile}) {
        if (!path->empty()) {
            if (const std::string why = WhyNotWritable(*path); !why.empty()) {
                return fail("cannot write '" + *path + "': " + why);
            }
        }
    }

    MidiDeviceList devices;
    std::optional<size_t> used;
    // Cannot be true together with --perform, which refuses --midi-device.
    const bool noDevice = options.device == kNoDeviceName;
    if (options.perform) {
        if (const std::string why = PerformanceDevice(options, devices); !why.empty()) {
            return fail(why);
        }
        used = 0;
    } else {
        devices = SystemDevices({options.soundFont, options.audioFile, options.audioDriver});
        // When a SoundFont is found, the built-in synthesiser is at index 0 of the list. The tests
        // of --audio-file below depend on that order.
        const bool hasBuiltIn = !FindSoundFont(options.soundFont).empty();
        if (!options.audioFile.empty() && !hasBuiltIn) {
            return fail("--audio-file needs the built-in synthesiser, but no SoundFont was found (try --soundfont)");
        }
        if (noDevice) {
            if (!options.audioFile.empty()) {
                return fail("--audio-file is for the built-in synthesiser, not --midi-device none");
            }
        } else if (!options.device.empty()) {
            std::string why;
            used = FindDevice(devices, options.device, why);
            if (!used) {
                return fail(why);
            }
            // hasBuiltIn is known to be true here, so any index but 0 is another device, which
            // could not write the audio file.
            if (!options.audioFile.empty() && *used != 0) {
                return fail("--audio-file is for the built-in synthesiser, not '" + devices[*used]->Name() + "'");
            }
        } else if (!options.audioFile.empty()) {
            used = 0;  // the built-in synthesiser comes first
        } else {
            // May stay empty when there is no default; then no device is prepared, moved or
            // wrapped below.
            used = DefaultDevice(devices);
        }
        if (options.listDevices) {
            ListDevices(devices, used, port);
            return {true, 0, {}};
        }
        // The device about to play does the slow part of its open now: a SoundFont that FluidSynth
        // refuses, the default one too, ends the start before any window.
        if (used) {
            std::string why;
            // A SoundFont given by name was checked near the start. The default one is checked
            // only if the built-in synthesiser is really to play, so a bad one does not stop a run
            // on another device.
            if (options.soundFont.empty() && devices[*used]->Kind() == DeviceKind::BuiltInSynthesiser) {
                why = WhyNotASoundFont(FindSoundFont({}));
            }
            if (why.empty()) {
                why = devices[*used]->PrepareToOpen();
            }
            if (!why.empty()) {
                return fail(why);
            }
        }
    }
    // The last step that can refuse. Held any earlier, the files would have to be let go on each
    // refusal in between.
    if (const std::string why = WhyFilesNotHeld(options); !why.empty()) {
        return fail(why);
    }

    // The program opens the last device listed: put the one to use there.
    if (noDevice) {
        devices.push_back(std::make_unique<NoDevice>());
    } else if (used) {
        // Moves one device to the end and keeps the order of the rest: with A, B, C, D and used 1
        // the list becomes A, C, D, B. From here on used no longer gives its place; devices.back()
        // does.
        std::rotate(devices.begin() + static_cast<long>(*used), devices.begin() + static_cast<long>(*used) + 1,
                    devices.end());
    }
    // Each wrapper takes over the device it encloses and replaces it at the end of the list, so
    // the recorder encloses the device and the mirror encloses both.
    if (noDevice || used) {
        if (!options.record.empty()) {
            devices.back() = std::make_unique<MidiFileRecorder>(std::move(devices.back()), options.record);
        }
        if (port != nullptr) {
            devices.back() = std::make_unique<MirroringDevice>(std::move(devices.back()), *port);
        }
    }
    // Through the recorder, whose take carries it.
    if (tuning) {
        // Must follow the wrapping, so that the last device gets the tuning through its wrappers.
        // The other devices in the list get it too.
        for (const auto& device : devices) {
            device->SetTuning(*tuning);
        }
    }
    // Hands the list over; devices must not be used after this line.
    MidiSetDevices(std::move(devices));
    std::vector<std::string> files;
    for (const std::string* path : {&options.audioFile, &options.record}) {
        if (!path->empty()) {
            files.push_back(*path);
        }
    }
    // The values go by position, so they must keep the order in which CommandLineOutcome declares
    // its fields.
    return {false, 0, options.document, options.place, seed, options.perform, files, tuningSource};
}
