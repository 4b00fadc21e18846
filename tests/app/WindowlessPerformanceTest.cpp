// The performance without a window is the window's, event for event and millisecond for
// millisecond, for a place given as a line or as a file, with the seed of the command line or of
// the place, and the tuning of the place or of the command line, which goes before the place's.
#include <gmock/gmock.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <tuple>

#include "ShellFixture.h"
#include "app/WindowlessPerformance.h"
#include "core/PlaceText.h"
#include "midi/MidiFileRecorder.h"
#include "midi/TuningMessages.h"
#include "res/ResourceIds.h"
#include "res/Scales.h"
#include "tests/support/Tunings.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Take = std::vector<std::tuple<std::int64_t, int, int, int>>;

Take TakeOf(const RecordingDevice& device)
{
    Take take;
    for (const auto& e : device.events)
        take.emplace_back(e.timeMs, e.status, e.data1, e.data2);
    return take;
}

KeyTuning Keys(const std::optional<ScalaTuning>& tuning)
{
    KeyTuning keys;
    EXPECT_FALSE(MapKeys(tuning, keys));
    return keys;
}

std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Source {
    const char* name;
    bool asFile;
    std::optional<unsigned> commandLineSeed;
    std::optional<ScalaTuning> placeTuning = std::nullopt;
    std::optional<ScalaTuning> commandLineTuning = std::nullopt;
};
void PrintTo(const Source& source, std::ostream* os) { *os << source.name; }

class WindowlessPerformance : public ShellTest, public ::testing::WithParamInterface<Source> {
protected:
    // Not the start place: another scale, tempo, meter, voice, transposition, and a seed.
    Place ThePlace()
    {
        Start();
        Place place = View()->CurrentPlace();
        app.reset();
        place.scale = kScaleOki;
        place.tempoMs = 90;
        place.meter = 2;  // "3/1"
        place.voice = 7;
        place.transpose = 3;
        place.modulation = 1;
        place.seed = 4242;
        place.tuning = GetParam().placeTuning;
        return place;
    }

    // The take of --record, on a device tuned as the command line tunes it.
    RecordingDevice* RecordInto(const char* name)
    {
        auto device = std::make_unique<RecordingDevice>();
        RecordingDevice* recording = device.get();
        auto recorder = std::make_unique<MidiFileRecorder>(std::move(device), m_dir.filePath(name).toStdString());
        if (GetParam().commandLineTuning)
            recorder->SetTuning(Keys(GetParam().commandLineTuning));
        std::vector<std::unique_ptr<MidiDevice>> devices;
        devices.push_back(std::move(recorder));
        MidiSetDevices(std::move(devices));
        return recording;
    }

    // The application given the place as the command line gives it.
    std::unique_ptr<TestApp> AppFor(const Place& place)
    {
        auto started = std::make_unique<TestApp>();
        std::string line;
        if (GetParam().asFile) {
            const std::string path = m_dir.filePath("place.tovarin").toStdString();
            std::ofstream(path) << PlaceFileText(place);
            started->SetCommandLineFile(path);
        } else {
            line = PlaceLine(place);
        }
        started->SetCommandLinePlace(line, GetParam().commandLineSeed);
        started->SetCommandLineTuning(GetParam().commandLineTuning);
        return started;
    }

    QTemporaryDir m_dir;
};

TEST_P(WindowlessPerformance, PlaysTheWindowsTakeOnTheSameClock)
{
    const Place place = ThePlace();

    midi = RecordInto("window.mid");
    services.timeSeconds = 99;  // a seed the place must go before
    app = AppFor(place);
    ASSERT_TRUE(app->InitInstance());
    services.ProcessEvents();
    qobject_cast<QPushButton*>(View()->GetDlgItem(IDC_AUTO)->GetWidget())->click();
    services.ProcessEvents();
    const std::optional<ScalaTuning> played = View()->CurrentPlace().tuning;
    app->CloseAllDocuments();
    const Take window = TakeOf(*midi);
    app.reset();
    ASSERT_GT(window.size(), 400u);

    RecordingDevice* performed = RecordInto("windowless.mid");
    std::unique_ptr<TestApp> windowless = AppFor(place);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(PerformWithoutWindow(*windowless, {{}, GetParam().commandLineSeed, {}, false}));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(TakeOf(*performed), window);
    const std::string take = FileBytes(m_dir.filePath("windowless.mid").toStdString());
    EXPECT_EQ(take, FileBytes(m_dir.filePath("window.mid").toStdString()));
    const char* const seedLine = "tovarin: seed 4242 (--seed 4242 plays this piece again)\n";
    if (GetParam().commandLineSeed)
        EXPECT_THAT(said, Not(HasSubstr("seed")));
    else
        EXPECT_THAT(said, HasSubstr(seedLine));
    EXPECT_TRUE(performed->closes > 0 && !performed->isOpen) << "closed, which completes the files";

    // Played in the command line's tuning, else the place's, and kept for the place; the take
    // carries it, the tuning messages of every key after their length.
    const std::optional<ScalaTuning>& tuning =
        GetParam().commandLineTuning ? GetParam().commandLineTuning : GetParam().placeTuning;
    EXPECT_EQ(Keys(played), Keys(tuning));
    EXPECT_EQ(performed->tunings.empty() ? KeyTuning::EqualTemperament() : performed->tunings.back(), Keys(tuning));
    for (const SystemExclusive& message : TuningMessages(Keys(tuning))) {
        const std::string afterItsLength(message.begin() + 1, message.end());
        EXPECT_EQ(take.find(afterItsLength) != std::string::npos, tuning.has_value());
    }
    AfxSetServices(&services);
}

INSTANTIATE_TEST_SUITE_P(
    Places, WindowlessPerformance,
    ::testing::Values(Source{"LineAndSeed", false, 17u}, Source{"FileWithItsSeed", true, {}},
                      Source{"LineWithItsTuning", false, 17u, JustTuning()},
                      Source{"FileTunedAndTheCommandLinesTuning", true, {}, JustTuning(), MappedTuning()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
