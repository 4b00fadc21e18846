#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "files/MidiFileTexts.h"
#include "files/OutputFile.h"
#include "midi/MidiFileRecorder.h"
#include "midi/ShortMessage.h"
#include "midi/TuningMessages.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/VirtualClock.h"

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kFlushedWithin{5};  // about a second, on a loaded machine

// The file as an independent reader sees it: one line per message, "milliseconds BYTES".
std::vector<std::string> ReadBack(const fs::path& file)
{
    const std::string command = "/usr/bin/python3 " TOVARIN_MIDI_TEST_DIR "/read_midi.py '" + file.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::vector<std::string> lines;
    char line[4096];  // a tuning message of 127 keys is about 1600 characters
    while (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) {
        lines.emplace_back(line, std::strlen(line) - 1);
    }
    EXPECT_EQ(pipe != nullptr ? pclose(pipe) : -1, 0) << command;
    return lines;
}

struct Recorder : testing::Test {
    Recorder()
    {
        folder = fs::temp_directory_path() / ("tovarin-recorder-" + std::to_string(getpid()));
        fs::create_directories(folder);
        auto device = std::make_unique<RecordingDevice>();
        // Owned by the recorder, so it is gone once a test puts another recorder in place.
        inner = device.get();
        recorder = std::make_unique<MidiFileRecorder>(std::move(device), (folder / "take.mid").string());
    }
    ~Recorder() override
    {
        // The recorder goes first because one that is still open writes its take as it goes, and
        // that needs the folder.
        recorder.reset();
        fs::remove_all(folder);
    }
    VirtualClock clock;
    fs::path folder;
    RecordingDevice* inner;
    std::unique_ptr<MidiFileRecorder> recorder;
};

TEST_F(Recorder, WritesEveryMessageWithItsTimeWhenClosed)
{
    clock.Advance(500);  // before the open: not part of the take
    ASSERT_TRUE(recorder->Open());
    clock.Advance(3);
    recorder->Send(0x00230AB0);
    recorder->Send(0x007F3C90);
    clock.Advance(160);
    recorder->Send(0x00003C80);
    recorder->Send(0x000005C0);
    clock.Advance(20000);  // a delta that needs three bytes
    recorder->Send(0x005F48E0);

    recorder->Reset();
    recorder->Close();
    EXPECT_EQ(inner->events.size(), 5u);
    EXPECT_EQ(inner->closes, 1);
    EXPECT_EQ(ReadBack(folder / "take.mid"),
              (std::vector<std::string>{"3 B0 0A 23", "3 90 3C 7F", "163 80 3C 00", "163 C0 05", "20163 E0 48 5F"}));
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// A key's pitch in the tuning standard's bytes: key, semitone, fraction of 1/16384 in two 7-bit
// halves.
std::string KeyBytes(int key, int semitone, int fraction)
{
    char bytes[16];
    std::snprintf(bytes, sizeof bytes, " %02X %02X %02X %02X", key, semitone, fraction >> 7, fraction & 0x7F);
    return bytes;
}

// The take's lines of a tuning at its time, every key as its own semitone but those given
// (key, fraction): two real-time single-note changes of tuning program 0 for all devices, 127
// keys and 1, then the selection of that program on the channels, as a system port is sent it.
std::vector<std::string> TuningLines(int ms, const std::map<int, int>& fractions)
{
    std::vector<std::string> lines;
    for (const auto& [first, count] : {std::pair{0, 127}, std::pair{127, 1}}) {
        char head[40];
        std::snprintf(head, sizeof head, "%d F0 7F 7F 08 02 00 %02X", ms, count);
        std::string line = head;
        for (int key = first; key < first + count; ++key) {
            const auto given = fractions.find(key);
            line += KeyBytes(key, key, given == fractions.end() ? 0 : given->second);
        }
        lines.push_back(line + " F7");
    }
    for (const DWORD message : TuningSelectMessages()) {
        char select[32];
        std::snprintf(select, sizeof select, "%d %02X %02X %02X", ms, StatusByte(message), Data1Byte(message),
                      Data2Byte(message));
        lines.emplace_back(select);
    }
    return lines;
}

// The tuning in force at the open starts the take, and each change after it comes at its time,
// back to equal temperament too; the device is tuned each time, and the take's places are read
// back past the tuning messages.
TEST_F(Recorder, CarriesTheTuningFromItsStartAndAtEachChange)
{
    KeyTuning quarterTone = KeyTuning::EqualTemperament();
    quarterTone.cents[60] += 50;
    quarterTone.cents[127] += 25;
    KeyTuning eighthTone = KeyTuning::EqualTemperament();
    eighthTone.cents[0] += 12.5;
    recorder->SetTuning(quarterTone);
    ASSERT_TRUE(recorder->Open());
    recorder->AddText("a place");
    clock.Advance(10);
    recorder->Send(0x007F3C90);
    recorder->SetTuning(eighthTone);
    recorder->SetTuning(eighthTone);  // no change: nothing more
    clock.Advance(5);
    recorder->SetTuning(KeyTuning::EqualTemperament());
    recorder->Close();

    std::vector<std::string> expected = TuningLines(0, {{60, 0x2000}, {127, 0x1000}});
    expected.emplace_back("0 text a place");
    expected.emplace_back("10 90 3C 7F");
    for (const std::string& line : TuningLines(10, {{0, 0x800}})) {
        expected.push_back(line);
    }
    for (const std::string& line : TuningLines(15, {})) {
        expected.push_back(line);
    }
    expected.emplace_back("15 80 3C 00");
    EXPECT_EQ(ReadBack(folder / "take.mid"), expected);
    EXPECT_EQ(inner->tunings,
              (std::vector<KeyTuning>{quarterTone, eighthTone, eighthTone, KeyTuning::EqualTemperament()}));

    std::ifstream file(folder / "take.mid", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const MidiFileTexts read = ReadMidiFileTexts(bytes);
    EXPECT_EQ(read.fault, MidiFileTexts::Fault::None);
    EXPECT_EQ(read.texts, std::vector<std::string>{"a place"});
}

// Equal temperament, given or not, adds nothing to the take; a tuning set while it is closed
// comes at the next open.
TEST_F(Recorder, CarriesATuningSetWhileClosedAtTheNextOpen)
{
    recorder->SetTuning(KeyTuning::EqualTemperament());
    ASSERT_TRUE(recorder->Open());
    recorder->Close();
    KeyTuning tuning = KeyTuning::EqualTemperament();
    tuning.cents[1] += 50;
    recorder->SetTuning(tuning);
    clock.Advance(30);
    ASSERT_TRUE(recorder->Open());
    recorder->Close();
    EXPECT_EQ(ReadBack(folder / "take.mid"), TuningLines(30, {{1, 0x2000}}));
}

// Whatever ends the program, a SIGKILL too, the file holds the take up to a second before.
TEST_F(Recorder, TheFileHoldsTheTakeAsItGoes)
{
    const fs::path take = folder / "take.mid";
    ASSERT_TRUE(recorder->Open());
    clock.Advance(3);
    recorder->Send(0x007F3C90);
    // The header, the tempo, the note-on after its delta, the end of track.
    constexpr std::uintmax_t kWithTheNote = 22 + 7 + 4 + 4;
    const auto deadline = std::chrono::steady_clock::now() + kFlushedWithin;
    while (fs::file_size(take) < kWithTheNote && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(ReadBack(take), std::vector<std::string>{"3 90 3C 7F"});
    recorder->Close();
    EXPECT_EQ(ReadBack(take), (std::vector<std::string>{"3 90 3C 7F", "3 80 3C 00"}));
}

TEST_F(Recorder, ClosingOrOpeningAgainKeepsTheTake)
{
    ASSERT_TRUE(recorder->Open());
    recorder->Send(0x007F3C90);
    recorder->Close();
    recorder->Send(0x00003C80);  // after the close: not part of the take
    recorder->Close();
    // This note-off comes from the first close, which ends the sounding note. The message sent
    // afterwards and the second close add nothing.
    EXPECT_EQ(ReadBack(folder / "take.mid"), (std::vector<std::string>{"0 90 3C 7F", "0 80 3C 00"}));

    clock.Advance(40);
    ASSERT_TRUE(recorder->Open());
    recorder->Send(0x00003C80);
    ASSERT_TRUE(recorder->Open());  // opened twice
    clock.Advance(10);
    recorder->Send(0x007F4090);
    recorder->Close();
    // The clock of the take runs on from the first open, through the time it was closed: 40, then
    // 40 + 10 = 50. Neither later open starts the take afresh, and the file is written again with
    // the old messages in front.
    EXPECT_EQ(ReadBack(folder / "take.mid"),
              (std::vector<std::string>{"0 90 3C 7F", "0 80 3C 00", "40 80 3C 00", "50 90 40 7F", "50 80 40 00"}));
}

// A line of text goes into the take at its time, one longer than a length byte holds too; the
// device never sees it.
TEST_F(Recorder, KeepsALineOfTextAtItsTime)
{
    recorder->AddText("before the take");
    ASSERT_TRUE(recorder->Open());
    const std::string line(200, 'p');
    clock.Advance(7);
    recorder->AddText(line);
    recorder->Send(0x007F3C90);
    recorder->Close();
    recorder->AddText("after the take");
    EXPECT_EQ(ReadBack(folder / "take.mid"), (std::vector<std::string>{"7 text " + line, "7 90 3C 7F", "7 80 3C 00"}));
    EXPECT_TRUE(inner->texts.empty());
}

// Tells what was asked of it after it has gone with the recorder.
struct LoggingDevice : RecordingDevice {
    explicit LoggingDevice(std::vector<std::string>& calls) : calls(calls) {}
    void Reset() override { calls.push_back("reset"); }
    void Close() override { calls.push_back("close"); }
    // Belongs to the test, so the recorder holding this device must go before the list does.
    std::vector<std::string>& calls;
};

TEST_F(Recorder, GoingWhileOpenStopsTheNotesAndKeepsTheTake)
{
    std::vector<std::string> calls;
    const std::string take = (folder / "take.mid").string();
    recorder = std::make_unique<MidiFileRecorder>(std::make_unique<LoggingDevice>(calls), take);
    ASSERT_TRUE(recorder->Open());
    recorder->Send(0x007F3C90);
    recorder.reset();
    // The reset has to come before the close, while the device can still be told to stop its
    // notes.
    EXPECT_EQ(calls, (std::vector<std::string>{"reset", "close"}));
    EXPECT_EQ(ReadBack(folder / "take.mid"), (std::vector<std::string>{"0 90 3C 7F", "0 80 3C 00"}));
}

TEST_F(Recorder, TheTakeGoesOnWhenTheDeviceDoesNotOpen)
{
    inner->failOpen = true;
    // The result speaks for the device only; the take has begun all the same.
    EXPECT_FALSE(recorder->Open());
    recorder->Send(0x00230AB0);
    recorder->Close();
    EXPECT_TRUE(inner->events.empty());
    EXPECT_EQ(ReadBack(folder / "take.mid"), (std::vector<std::string>{"0 B0 0A 23"}));
}

// A reset or a close stops every note on the device: the take must say so, so that it ends
// silent in any player.
TEST_F(Recorder, EndsWithANoteOffForEveryNoteStillOn)
{
    struct Case {
        const char* ending;
        bool reset;
    };
    for (const Case& c : {Case{"reset, then close", true}, Case{"close alone", false}}) {
        // Both rounds write to the same name, and the second reads back its own messages alone, so
        // a new recorder replaces the file of an earlier one.
        auto device = std::make_unique<RecordingDevice>();
        recorder = std::make_unique<MidiFileRecorder>(std::move(device), (folder / "take.mid").string());
        ASSERT_TRUE(recorder->Open());
        const std::int64_t start = clock.NowMs();
        recorder->Send(0x007F3C90);  // on
        recorder->Send(0x005F4890);  // its chord note
        recorder->Send(0x007F3E91);  // on another channel
        // This note and the next are ended before the take is, one by velocity 0 and one by a real
        // note-off, so neither may get another at the end.
        recorder->Send(0x007F4090);
        recorder->Send(0x00004090);  // velocity 0: off
        recorder->Send(0x007F4190);
        recorder->Send(0x00004180);  // off
        clock.Advance(700);
        if (c.reset) {
            recorder->Reset();
            // Sets the reset and the close 5 ms apart, to show that the note-offs carry the time
            // of the reset and that the close does not add them again.
            clock.Advance(5);
        }
        recorder->Close();
        // With a reset the clock stands at 705 and 5 is taken off; with the close alone it stands
        // at 700 already.
        const std::string end = std::to_string(clock.NowMs() - start - (c.reset ? 5 : 0));  // at 700 ms
        EXPECT_EQ(ReadBack(folder / "take.mid"),
                  (std::vector<std::string>{"0 90 3C 7F", "0 90 48 5F", "0 91 3E 7F", "0 90 40 7F", "0 90 40 00",
                                            "0 90 41 7F", "0 80 41 00", end + " 80 3C 00", end + " 80 48 00",
                                            end + " 81 3E 00"}))
            << c.ending;
    }
}

// The take's file deleted while it goes on (its folder removed; root writes even read-only
// ones): the take goes on in a fallback file only the user may read, said at once and again at
// the close, and the run fails.
TEST_F(Recorder, ATakeThatCannotBeWrittenIsKeptElsewhereAndSaysWhere)
{
    const fs::path home = folder / "home";
    fs::create_directories(home);
    const char* previousHome = std::getenv("HOME");
    const std::string savedHome = previousHome != nullptr ? previousHome : "";
    setenv("HOME", home.c_str(), 1);
    const fs::path gone = folder / "gone";
    fs::create_directories(gone);
    recorder = std::make_unique<MidiFileRecorder>(std::make_unique<RecordingDevice>(), (gone / "take.mid").string());
    ASSERT_TRUE(recorder->Open());
    recorder->Send(0x00230AB0);
    testing::internal::CaptureStderr();
    fs::remove_all(gone);
    const auto deadline = std::chrono::steady_clock::now() + kFlushedWithin;
    while (fs::is_empty(home) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(fs::is_empty(home)) << "not kept while the take goes on";
    clock.Advance(10);
    recorder->Send(0x007F3C90);
    recorder->Close();
    const std::string complaint = testing::internal::GetCapturedStderr();
    previousHome != nullptr ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");

    ASSERT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 1);
    const fs::path kept = fs::directory_iterator(home)->path();
    EXPECT_EQ(kept.extension(), ".mid");
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBack(kept), (std::vector<std::string>{"0 B0 0A 23", "10 90 3C 7F", "10 80 3C 00"}));
    const std::string notice = recorder->TakeCloseNotice();
    EXPECT_NE(notice.find((gone / "take.mid").string() + "': No such file or directory"), std::string::npos) << notice;
    EXPECT_NE(notice.find(kept.string()), std::string::npos) << notice;
    EXPECT_EQ(complaint, "tovarin: " + notice + "\n");  // said once, as it happened
    EXPECT_EQ(recorder->TakeCloseNotice(), "");         // told once
    EXPECT_TRUE(AnOutputFileFailed());
}

}  // namespace
