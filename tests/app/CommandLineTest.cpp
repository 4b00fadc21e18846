/*
 * Runs the command-line parser in-process and checks what a user would see: the exit decision, the
 * status and the text on both output streams. Each test passes its arguments through one helper,
 * which builds argv, captures the streams and returns everything together. The tests work on real
 * files, pipes and folders under the temporary directory, named with the process id so that
 * parallel runs do not collide. Runs that are accepted, and so do not exit, can leave MIDI devices
 * set for the whole process, which is why the tests containing them end by setting an empty device
 * list.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "files/OutputFile.h"
#include "midi/DeviceList.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kTruncatedSoundFontBytes = 4096;

// Keeps the parser's own result beside the text it wrote, so one run can be checked on all three.
struct Outcome {
    CommandLineOutcome outcome;
    std::string out;
    std::string err;
};

// Takes the arguments by value because argv needs writable characters, and the strings have to
// stay alive for the whole call.
Outcome Apply(std::vector<std::string> arguments)
{
    // The program name goes in before the pointers are collected: inserting moves the strings, and
    // pointers taken earlier would no longer be valid.
    arguments.insert(arguments.begin(), "/usr/bin/tovarin");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Outcome run;
    // argv has no terminating null pointer here, so the count is the only bound the parser gets.
    run.outcome = ApplyCommandLine(static_cast<int>(argv.size()), argv.data());
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

TEST(CommandLine, BadArgumentsExitWithStatusTwoAndSayWhy)
{
    const fs::path notASoundFont = fs::temp_directory_path() / ("tovarin-not-sf2-" + std::to_string(getpid()));
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read. The file serves two cases: it is no SoundFont, and as a tuning its second line has
    // "plain" where a count of pitches belongs, hence the ":2:" in that message.
    std::ofstream(notASoundFont) << "a description\nplain text\n";
    const std::string folder = fs::temp_directory_path().string();
    const fs::path pipe = fs::temp_directory_path() / ("tovarin-pipe-" + std::to_string(getpid()));
    // Nothing holds the other end of this pipe. An ordinary open would wait for one, so a check
    // that opened the pipe before looking at its type would hang the test.
    mkfifo(pipe.c_str(), 0600);
    // The folder exists and only the last part of the path is over the limit, so the error has to
    // be about the name and not about a missing folder.
    const std::string tooLong = folder + "/" + std::string(NAME_MAX + 1, 'n') + ".mid";
    // A folder of our own that is not there: a fixed name such as /nonexistent may exist (some
    // packages make it the home of their system users).
    const std::string missing = (fs::temp_directory_path() / ("tovarin-missing-" + std::to_string(getpid()))).string();
    // The help is offered only where it helps: a mistake in the use of the options.
    constexpr bool kUsage = true;
    // The message is the expected start of the error text, without the "tovarin: " prefix. The
    // usage flag says whether the pointer to --help must follow, and it is false unless given.
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
        bool usage = false;
    };
    // As only the start is compared, a case may leave off the end: the 24-digit device index is
    // checked by its first ten digits, and some paths without the system's reason. The "/./" paths
    // show that two spellings of one file are recognised as the same, while the message quotes the
    // path as it was typed.
    std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'", kUsage},
        {{"song.tvr", "stray"}, "unexpected argument 'stray'", kUsage},
        {{"--", "song.tvr", "--help"}, "unexpected argument '--help'", kUsage},
        {{"--help=yes"}, "option '--help' takes no value", kUsage},
        {{"--midi-device"}, "option '--midi-device' needs a value", kUsage},
        {{"--audio-driver", "oss"}, "unknown audio driver 'oss' (choose pulseaudio, jack, alsa or auto)", kUsage},
        {{"--audio-driver="}, "option '--audio-driver' needs a value", kUsage},
        {{"--midi-device", "99"}, "no MIDI output device with index 99"},
        {{"--midi-device", "123456789012345678901234"}, "no MIDI output device with index 1234567890"},
        {{"--midi-device", "0000000099"}, "no MIDI output device with index 0000000099"},
        {{"--midi-device", "no such synthesiser"}, "no MIDI output device matches 'no such synthesiser'"},
        {{"--soundfont", missing + "/gm.sf2"},
         "cannot read SoundFont '" + missing + "/gm.sf2': No such file or directory"},
        {{"--soundfont", notASoundFont.string()}, "'" + notASoundFont.string() + "' is not a SoundFont"},
        {{"--record", missing + "/take.mid"}, "cannot write '" + missing + "/take.mid': No such file or directory"},
        {{"song.tvr", "--record", missing + "/take.mid"}, "cannot write '" + missing + "/take.mid'"},
        {{"--record=" + folder}, "cannot write '" + folder + "': is a folder"},
        {{"--audio-file", missing + "/take.wav"}, "cannot write '" + missing + "/take.wav'"},
        {{"--record", "/dev/null"}, "cannot write '/dev/null': is not a regular file"},
        {{"--audio-file", "/dev/full"}, "cannot write '/dev/full': is not a regular file"},
        {{"--audio-file", pipe.string()}, "cannot write '" + pipe.string() + "': is not a regular file"},
        {{"--record", tooLong}, "cannot write '" + tooLong + "': File name too long"},
        {{"--record", folder + "/take.mid", "--audio-file", folder + "/./take.mid"},
         "cannot write '" + folder + "/./take.mid': it is the recording"},
        {{"--record", folder + "/./song.tovarin", folder + "/song.tovarin"},
         "cannot write '" + folder + "/./song.tovarin': it is the document"},
        {{"--audio-file", folder + "/song.tovarin", folder + "/song.tovarin"},
         "cannot write '" + folder + "/song.tovarin': it is the document"},
        {{"--tuning", "no-such-tuning"}, "no tuning file or shipped tuning named 'no-such-tuning'"},
        {{"--tuning", missing + "/just.scl"},
         "cannot read tuning '" + missing + "/just.scl': No such file or directory"},
        {{"--tuning", notASoundFont.string()}, notASoundFont.string() + ":2: 'plain' is not a count of pitches"},
        {{"--keyboard-map", pipe.string()}, "cannot read keyboard map '" + pipe.string() + "': not a regular file"},
        {{"--tuning="}, "option '--tuning' needs a value", kUsage},
        {{"--midi-port", "midi"}, "unknown MIDI port kind 'midi' (choose alsa or jack)", kUsage},
        {{"--midi-device", "none", "--audio-file", folder + "/take.wav"},
         "--audio-file is for the built-in synthesiser, not --midi-device none"},
    };
    const fs::path truncated = fs::temp_directory_path() / ("tovarin-truncated-" + std::to_string(getpid()) + ".sf2");
    // These two cases need a real SoundFont and are added only where one is found; the other cases
    // run on every machine.
    if (const std::string soundFont = FindSoundFont(""); !soundFont.empty()) {
        cases.push_back({{"--audio-file", soundFont}, "cannot write '" + soundFont + "': it is the SoundFont"});
        // Its header is whole, its samples are missing.
        fs::copy_file(soundFont, truncated);
        fs::resize_file(truncated, kTruncatedSoundFontBytes);
        cases.push_back(
            {{"--soundfont", truncated.string()}, "'" + truncated.string() + "' is not a complete SoundFont"});
    }
    for (const auto& c : cases) {
        const Outcome run = Apply(c.arguments);
        // The first argument labels a failure, since many cases share this one loop.
        EXPECT_TRUE(run.outcome.exitNow) << c.arguments[0];
        EXPECT_EQ(run.outcome.exitCode, 2) << c.arguments[0];
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test. A warning printed ahead of the message would fail it.
        EXPECT_EQ(run.err.rfind("tovarin: " + c.message, 0), 0u) << run.err;  // and nothing before it
        // Checks both directions: the hint must appear for a mistake in usage and must be absent
        // for a file or device that cannot be used.
        EXPECT_EQ(run.err.find("Try 'tovarin --help'") != std::string::npos, c.usage) << run.err;
        EXPECT_EQ(run.out, "");
    }
    fs::remove(notASoundFont);
    fs::remove(pipe);
    // Removing a path that does not exist returns false without throwing, so this also holds when
    // no SoundFont was found and the truncated copy was never made.
    fs::remove(truncated);
}

// As when another program records into the file: the second one to hold it is refused.
TEST(CommandLine, AFileThatAnotherProgramWritesIsRefused)
{
    const std::string folder = fs::temp_directory_path().string();
    const std::string held = folder + "/tovarin-held-" + std::to_string(getpid());
    const std::string free = folder + "/tovarin-free-" + std::to_string(getpid()) + ".mid";
    // An empty string means the hold succeeded; otherwise it is the reason. The hold is taken in
    // this same process, so the refusal must also work between two holds of one process. Without
    // it the runs below would prove nothing, hence the assertion.
    ASSERT_EQ(HoldOutputFile(held), "");
    // The third run gets the free file first and then fails on the held one, which sets up the
    // check after the loop that a refused command line keeps nothing.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--record", held}, {"--audio-file", held}, {"--record", free, "--audio-file", held}}) {
        const Outcome run = Apply(arguments);
        EXPECT_EQ(run.outcome.exitCode, 2);
        // The whole text is compared here, so no --help hint may follow: the command itself was
        // correct.
        EXPECT_EQ(run.err, "tovarin: cannot write '" + held + "': another Tovarin is recording into it\n");
    }
    LetGoOfOutputFile(held);
    EXPECT_EQ(HoldOutputFile(free), "");  // the one held before the refusal was let go of
    LetGoOfOutputFile(free);
}

TEST(CommandLine, HelpAndVersionExitAtOnce)
{
    const Outcome help = Apply({"--help"});
    EXPECT_TRUE(help.outcome.exitNow);
    EXPECT_EQ(help.outcome.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: tovarin [OPTION]...", 0), 0u) << help.out;
    // Looks only for the option names, so the wording and layout of the help can change without
    // touching this test.
    for (const char* option : {"--list-midi-devices", "--midi-device", "--midi-port", "--soundfont", "--record",
                               "--audio-file", "--audio-driver", "--tuning", "--keyboard-map"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const Outcome version = Apply({"--version"});
    EXPECT_TRUE(version.outcome.exitNow);
    // An exact match, so a change of the program's version has to be made here as well.
    EXPECT_EQ(version.out, "tovarin 1.0.0.1\n");  // the version resource's
}

TEST(CommandLine, ListsTheDevicesAndMarksTheOneToBeUsed)
{
    const std::string soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    // The expected lines quote this SoundFont's file name, so another one cannot stand in for it;
    // without it the test is skipped and not failed.
    if (access(soundFont.c_str(), R_OK) != 0) {
        GTEST_SKIP() << soundFont << " not installed";
    }
    const Outcome last = Apply({"--soundfont", soundFont, "--list-midi-devices"});
    EXPECT_TRUE(last.outcome.exitNow);
    EXPECT_EQ(last.outcome.exitCode, 0);
    // The devices, then the ports of the program's own.
    const std::string portsHeading = "Ports of its own (--midi-port), which other programs connect to:\n";
    // The heading divides the listing, because the two halves are checked by different rules:
    // device lines end in a bracket, port lines do not.
    const size_t ports = last.out.find(portsHeading);
    ASSERT_NE(ports, std::string::npos) << last.out;
    const std::string devices = last.out.substr(0, ports);
    std::vector<std::string> lines;
    std::istringstream listing(devices);
    for (std::string line; std::getline(listing, line);) {
        lines.push_back(line);
    }
    ASSERT_FALSE(lines.empty());
    // The match must be at column 2, after the two characters kept for the mark, and it ends
    // before the closing bracket because ", default]" may follow.
    EXPECT_EQ(lines.front().rfind("0  Built-in synthesiser (TimGM6mb.sf2)  [built-in synthesiser", 2), 2u) << last.out;
    // The default is the one used, and only it is marked.
    EXPECT_EQ(std::count(last.out.begin(), last.out.end(), '*'), 1);
    // Equal counts of line ends and of lines closing with ']' mean that no device line is broken
    // in two or lacks its bracket.
    EXPECT_EQ(std::count(devices.begin(), devices.end(), '\n'),
              std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.back() == ']'; }));
    // The star and the word "default" must agree on each line, whichever device is the default on
    // this machine.
    for (const std::string& line : lines) {
        EXPECT_EQ(line[0] == '*', line.find(", default]") != std::string::npos) << line;
    }
    // The two leading spaces show that the ALSA port is listed without a mark when no port was
    // asked for.
    EXPECT_EQ(last.out.substr(ports + portsHeading.size()).rfind("  alsa  an ALSA sequencer client Tovarin", 0), 0u)
        << last.out;
    // The port asked for is marked among them; with none, no device is.
    const Outcome port = Apply({"--soundfont", soundFont, "--list-midi-devices", "--midi-port", "jack"});
    EXPECT_NE(port.out.find("\n* jack  a JACK client Tovarin with one MIDI output port, midi_out\n"), std::string::npos)
        << port.out;
    // The whole output is counted, ports included, so "none" must leave the list without a single
    // star.
    const Outcome none = Apply({"--soundfont", soundFont, "--list-midi-devices", "--midi-device", "none"});
    EXPECT_EQ(std::count(none.out.begin(), none.out.end(), '*'), 0) << none.out;

    // Any number of leading zeros picks the same device.
    for (const char* index : {"0", "000000000", "0000000000", "00000000000000000000"}) {
        // The listing option stands first here, so the list can be printed only after the options
        // behind it have been read. The longest index has twenty digits, so neither the length nor
        // the zeros may turn it into a device name.
        const Outcome chosen = Apply({"--list-midi-devices", "--soundfont=" + soundFont, "--midi-device", index});
        EXPECT_EQ(chosen.out.rfind("* 0  Built-in synthesiser (TimGM6mb.sf2)  [built-in synthesiser", 0), 0u)
            << index << "\n"
            << chosen.out;
    }
}

TEST(CommandLine, AFileNamedIsTheDocument)
{
    const Outcome plain = Apply({"--list-midi-devices", "song.tvr"});
    EXPECT_EQ(plain.outcome.exitCode, 0) << plain.err;
    // After "--" a leading dash no longer makes an option, so "-song.tvr" is taken as the
    // document.
    const Outcome run = Apply({"--", "-song.tvr"});
    EXPECT_FALSE(run.outcome.exitNow) << run.err;
    EXPECT_EQ(run.outcome.document, "-song.tvr");
    MidiSetDevices({});
}

// The line is read once the window exists; the seed at once. Either with a FILE is a mistake.
TEST(CommandLine, APlaceLineAndASeedAreTakenAsGiven)
{
    // The conflict is tried in both orders and with both ways of giving a value. For the seed,
    // 4294967296 is one past the 32-bit range, the twenty nines exceed even 64 bits, -1 would wrap
    // round to the largest seed in an unsigned conversion, and "12a" has a valid start only.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } mistakes[] = {
        {{"--place", "tovarin-place 1", "song.tovarin"}, "a FILE and --place cannot be given together"},
        {{"song.tovarin", "--place=tovarin-place 1"}, "a FILE and --place cannot be given together"},
        {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295"},
        {{"--seed", "99999999999999999999"}, "--seed takes a whole number from 0 to 4294967295"},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295"},
        {{"--seed=12a"}, "--seed takes a whole number from 0 to 4294967295"},
        {{"--seed="}, "option '--seed' needs a value"},
    };
    for (const auto& mistake : mistakes) {
        const Outcome run = Apply(mistake.arguments);
        EXPECT_TRUE(run.outcome.exitNow) << mistake.message;
        EXPECT_EQ(run.outcome.exitCode, 2) << mistake.message;
        EXPECT_EQ(run.err, "tovarin: " + mistake.message + "\nTry 'tovarin --help' for more information.\n");
    }
    // The largest seed has to come through unchanged, and the place line is handed on as text, not
    // interpreted here.
    const Outcome run = Apply({"--seed", "4294967295", "--place", "tovarin-place 1 x=0"});
    EXPECT_FALSE(run.outcome.exitNow) << run.err;
    EXPECT_EQ(run.outcome.seed, 4294967295u);
    EXPECT_EQ(run.outcome.place, "tovarin-place 1 x=0");
    EXPECT_EQ(Apply({"--seed", "0"}).outcome.seed, 0u);
    MidiSetDevices({});
}

// The tuning of the options goes on to the places, as the files give it; without them, none.
TEST(CommandLine, TheTuningIsHandedOnAsItsFilesGiveIt)
{
    const fs::path scale = fs::temp_directory_path() / ("tovarin-fifth-" + std::to_string(getpid()) + ".scl");
    const fs::path map = fs::temp_directory_path() / ("tovarin-a440-" + std::to_string(getpid()) + ".kbm");
    std::ofstream(scale) << "fifth and octave\n2\n3/2\n2/1\n";
    // Maps keys 64 to 72 with 60 as the middle key and key 69 at 440 Hz. The pattern is one key
    // long and its only degree is 0, which is what the checks on the map below expect.
    std::ofstream(map) << "1\n64\n72\n60\n69\n440.0\n0\n0\n";  // an octave a key, on nine keys
    const Outcome run = Apply({"--tuning", scale.string(), "--keyboard-map", map.string()});
    // Both files go before the first assertion, because a failed ASSERT leaves the test at once.
    // The checks that follow also show that the outcome holds the tuning itself and does not need
    // the files again.
    fs::remove(scale);
    fs::remove(map);
    ASSERT_FALSE(run.outcome.exitNow) << run.err;
    ASSERT_TRUE(run.outcome.tuning);
    const std::vector<double>& cents = run.outcome.tuning->scale.cents;
    ASSERT_EQ(cents.size(), 2u);
    // The ratio 3/2 is about 701.955 cents and passes through a logarithm, so it gets a tolerance;
    // 2/1 is exactly one octave and must give exactly 1200.
    EXPECT_NEAR(cents[0], 1200.0 * std::log2(1.5), 1e-9);
    EXPECT_EQ(cents[1], 1200.0);
    ASSERT_TRUE(run.outcome.tuning->map);
    EXPECT_EQ(run.outcome.tuning->map->referenceKey, 69);
    EXPECT_EQ(run.outcome.tuning->map->degrees, std::vector<int>{0});
    // Run after a command line that had a tuning, this also shows that nothing of it carries over
    // to the next one.
    EXPECT_FALSE(Apply({}).outcome.tuning);
    MidiSetDevices({});
}

}  // namespace
