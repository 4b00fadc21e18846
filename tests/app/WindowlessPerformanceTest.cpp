// The performance without a window is the window's, event for event and millisecond for
// millisecond, for a place given as a line or as a file, with the seed of the command line or of
// the place.
#include <gmock/gmock.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <tuple>

#include "ShellFixture.h"
#include "app/WindowlessPerformance.h"
#include "core/PlaceText.h"
#include "res/ResourceIds.h"
#include "res/Scales.h"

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

struct Source {
    const char* name;
    bool asFile;
    std::optional<unsigned> commandLineSeed;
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
        return place;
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
        return started;
    }

    QTemporaryDir m_dir;
};

TEST_P(WindowlessPerformance, PlaysTheWindowsTakeOnTheSameClock)
{
    const Place place = ThePlace();

    midi = UseRecordingDevice();
    services.timeSeconds = 99;  // a seed the place must go before
    app = AppFor(place);
    ASSERT_TRUE(app->InitInstance());
    services.ProcessEvents();
    qobject_cast<QPushButton*>(View()->GetDlgItem(IDC_AUTO)->GetWidget())->click();
    services.ProcessEvents();
    app->CloseAllDocuments();
    const Take window = TakeOf(*midi);
    app.reset();
    ASSERT_GT(window.size(), 400u);

    RecordingDevice* performed = UseRecordingDevice();
    std::unique_ptr<TestApp> windowless = AppFor(place);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(PerformWithoutWindow(*windowless, {{}, GetParam().commandLineSeed, {}, false}));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(TakeOf(*performed), window);
    const char* const seedLine = "tovarin: seed 4242 (--seed 4242 plays this piece again)\n";
    if (GetParam().commandLineSeed)
        EXPECT_THAT(said, Not(HasSubstr("seed")));
    else
        EXPECT_THAT(said, HasSubstr(seedLine));
    EXPECT_TRUE(performed->closes > 0 && !performed->isOpen) << "closed, which completes the files";
    AfxSetServices(&services);
}

INSTANTIATE_TEST_SUITE_P(Places, WindowlessPerformance,
                         ::testing::Values(Source{"LineAndSeed", false, 17u}, Source{"FileWithItsSeed", true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
