#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "midi/MidiFileRecorder.h"
#include "midi/RecordingDevice.h"
#include "platform/TestServices.h"

namespace {

namespace fs = std::filesystem;

// The file as an independent reader sees it: one line per message, "milliseconds BYTES".
std::vector<std::string> ReadBack(const fs::path& file)
{
    const std::string command = "/usr/bin/python3 " TOVARIN_MIDI_TEST_DIR "/read_midi.py '" + file.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::vector<std::string> lines;
    char line[256];
    while (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) {
        lines.emplace_back(line, std::strlen(line) - 1);
    }
    EXPECT_EQ(pipe != nullptr ? pclose(pipe) : -1, 0) << command;
    return lines;
}

struct Recorder : testing::Test {
    Recorder()
    {
        AfxSetServices(&services);
        folder = fs::temp_directory_path() / ("tovarin-recorder-" + std::to_string(getpid()));
        fs::create_directories(folder);
        auto device = std::make_unique<RecordingDevice>();
        inner = device.get();
        recorder = std::make_unique<MidiFileRecorder>(std::move(device), (folder / "take.mid").string());
    }
    ~Recorder() override
    {
        recorder.reset();
        fs::remove_all(folder);
        AfxSetServices(nullptr);
    }
    TestServices services;
    fs::path folder;
    RecordingDevice* inner;
    std::unique_ptr<MidiFileRecorder> recorder;
};

TEST_F(Recorder, WritesEveryMessageWithItsTimeWhenClosed)
{
    services.Sleep(500);  // before the open: not part of the take
    ASSERT_TRUE(recorder->Open());
    services.Sleep(3);
    recorder->Send(0x00230AB0);
    recorder->Send(0x007F3C90);
    services.Sleep(160);
    recorder->Send(0x00003C80);
    recorder->Send(0x000005C0);
    services.Sleep(20000);  // a delta that needs three bytes
    recorder->Send(0x005F48E0);
    EXPECT_FALSE(fs::exists(folder / "take.mid"));

    recorder->Reset();
    recorder->Close();
    EXPECT_EQ(inner->events.size(), 5u);
    EXPECT_EQ(inner->closes, 1);
    EXPECT_EQ(ReadBack(folder / "take.mid"),
              (std::vector<std::string>{"3 B0 0A 23", "3 90 3C 7F", "163 80 3C 00", "163 C0 05", "20163 E0 48 5F"}));
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(Recorder, ClosingOrOpeningAgainKeepsTheTake)
{
    ASSERT_TRUE(recorder->Open());
    recorder->Send(0x007F3C90);
    recorder->Close();
    recorder->Send(0x00003C80);  // after the close: not part of the take
    recorder->Close();
    EXPECT_EQ(ReadBack(folder / "take.mid"), (std::vector<std::string>{"0 90 3C 7F"}));

    services.Sleep(40);
    ASSERT_TRUE(recorder->Open());
    recorder->Send(0x00003C80);
    ASSERT_TRUE(recorder->Open());  // opened twice
    services.Sleep(10);
    recorder->Send(0x007F4090);
    recorder->Close();
    EXPECT_EQ(ReadBack(folder / "take.mid"), (std::vector<std::string>{"0 90 3C 7F", "40 80 3C 00", "50 90 40 7F"}));
}

// Tells what was asked of it after it has gone with the recorder.
struct LoggingDevice : RecordingDevice {
    explicit LoggingDevice(std::vector<std::string>& calls) : calls(calls) {}
    void Reset() override { calls.push_back("reset"); }
    void Close() override { calls.push_back("close"); }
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
    EXPECT_EQ(calls, (std::vector<std::string>{"reset", "close"}));
    EXPECT_EQ(ReadBack(folder / "take.mid"), (std::vector<std::string>{"0 90 3C 7F"}));
}

TEST_F(Recorder, AFailedOpenWritesNothing)
{
    inner->failOpen = true;
    EXPECT_FALSE(recorder->Open());
    recorder->Close();
    EXPECT_FALSE(fs::exists(folder / "take.mid"));
}

}  // namespace
