// The place kept, shared and found again: saved and opened in a new program, copied and pasted,
// given as a line, told to a take and opened from it; bad files and takes refused; a failed save
// keeping the old file; Ctrl+Z over zooms; a dropped file.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

#include "ShellFixture.h"
#include "core/PlaceText.h"
#include "dialogs/VoiceTable.h"
#include "files/MidiFile.h"
#include "midi/MidiFileRecorder.h"
#include "platform/backend/BlockingWait.h"
#include "platform/backend/Surface.h"
#include "platform/backend/Translation.h"
#include "res/ResourceIds.h"
#include "tests/support/Tunings.h"

namespace {

QAction* FindToolbarAction(QWidget* window, UINT id)
{
    for (QAction* a : window->findChild<QToolBar*>()->actions()) {
        if (!a->isSeparator() && a->data().toUInt() == id) {
            return a;
        }
    }
    return nullptr;
}

// What a user sees and hears of a place: its fields, the notes of cells and keys, the view's pixels.
struct Shown {
    Place place;
    std::vector<int> cells;
    std::vector<int> keys;
    QImage pixels;
};

// Public, for the scenarios' steps.
class PlaceTest : public ShellTest {
public:
    using ShellTest::app;
    using ShellTest::services;
    using ShellTest::View;
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(View()->GetWidget(), key, mods);
        services.ProcessEvents();
    }
    void Drag(CPoint start, CPoint end)
    {
        View()->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(start.x, start.y));
        View()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(end.x, end.y));
        View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(end.x, end.y));
        services.ProcessEvents();
    }
    void Toolbar(UINT id)
    {
        FindToolbarAction(Window(), id)->trigger();
        services.ProcessEvents();
    }
    Shown Now() const
    {
        const CTovarinView& view = *View();
        return {view.CurrentPlace(), std::vector<int>(view.m_anCellNote, view.m_anCellNote + kCellCount),
                std::vector<int>(view.m_anKeyNote, view.m_anKeyNote + kKeyCount), view.GetSurface()->Image().copy()};
    }
    void ExpectSame(const Shown& before, const char* route)
    {
        const Shown after = Now();
        EXPECT_EQ(PlaceLine(after.place), PlaceLine(before.place)) << route;
        EXPECT_EQ(TuningGiven(), Keys(before.place.tuning)) << route;
        EXPECT_EQ(after.cells, before.cells) << route;
        EXPECT_EQ(after.keys, before.keys) << route;
        EXPECT_TRUE(after.pixels == before.pixels) << route;
    }
    // The pitch of every key the device was last given; equal temperament when none.
    KeyTuning TuningGiven() const
    {
        return midi->tunings.empty() ? KeyTuning::EqualTemperament() : midi->tunings.back();
    }
    static KeyTuning Keys(const std::optional<ScalaTuning>& tuning)
    {
        KeyTuning keys;
        EXPECT_FALSE(MapKeys(tuning, keys));
        return keys;
    }
    // The last value sent for a controller, or for the program (controller -1); -1 when none.
    int LastSent(int controller) const
    {
        int value = -1;
        for (const auto& e : midi->events) {
            if (controller < 0 ? e.status == 0xC0 : e.status == 0xB0 && e.data1 == controller) {
                value = controller < 0 ? e.data1 : e.data2;
            }
        }
        return value;
    }
    // The program's take goes into the file, through the recorder of --record.
    void RecordInto(const std::string& path)
    {
        auto device = std::make_unique<RecordingDevice>();
        midi = device.get();
        std::vector<std::unique_ptr<MidiDevice>> devices;
        devices.push_back(std::make_unique<MidiFileRecorder>(std::move(device), path));
        MidiSetDevices(std::move(devices));
    }
    void Restart()
    {
        app.reset();
        midi = UseRecordingDevice();
        app = std::make_unique<TestApp>();
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    QTemporaryDir dir;
};

struct Scenario {
    const char* name;
    std::function<void(PlaceTest&)> act;
    std::optional<ScalaTuning> commandLineTuning = std::nullopt;
};

void PrintTo(const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

class PlaceRoundTrip : public PlaceTest, public ::testing::WithParamInterface<Scenario> {};

// Six squares, each into the edge of the last picture.
void SixZooms(PlaceTest& t)
{
    const CPoint squares[][2] = {{{52, 48}, {62, 58}}, {{70, 30}, {80, 40}}, {{40, 66}, {52, 78}},
                                 {{58, 58}, {64, 64}}, {{30, 50}, {44, 64}}, {{61, 44}, {70, 53}}};
    for (const auto& square : squares) {
        t.Drag(square[0], square[1]);
    }
}

const Scenario kScenarios[] = {
    {"Start", [](PlaceTest&) {}},
    {"SixZoomsDeep", SixZooms},
    {"ZoomedOutFar",
     [](PlaceTest& t) {
         // Each square nearly twice the picture, from its top left corner: far off the set.
         for (int i = 0; i < 3; ++i) {
             t.Drag({21, 21}, {99, 99});
         }
         EXPECT_GT(t.View()->m_dSpan, 8);
     }},
    {"Jpn", [](PlaceTest& t) { t.Toolbar(ID_SCALE_JPN); }},
    {"Jpn2", [](PlaceTest& t) { t.Toolbar(ID_SCALE_JPN2); }},
    {"Jpn3", [](PlaceTest& t) { t.Toolbar(ID_SCALE_JPN3); }},
    {"Dor", [](PlaceTest& t) { t.Toolbar(ID_SCALE_DOR); }},
    {"Gyp", [](PlaceTest& t) { t.Toolbar(ID_SCALE_GYP); }},
    {"OkiZoomedModulatedAndTransposed",
     [](PlaceTest& t) {
         t.Toolbar(ID_SCALE_OKI);
         SixZooms(t);
         t.Key(Qt::Key_M);
         t.Key(Qt::Key_U);
         t.Key(Qt::Key_U);
     }},
    {"ModulatedThenRepainted",
     [](PlaceTest& t) {
         t.Key(Qt::Key_B);
         t.Key(Qt::Key_D);
         t.Toolbar(ID_RESET_VIEW);
     }},
    {"PedalOffAndMeter41",
     [](PlaceTest& t) {
         t.Key(Qt::Key_P);
         t.View()->OnAuto41();
     }},
    {"Meter31", [](PlaceTest& t) { t.View()->OnAuto31(); }},
    {"VoiceEffectsAndTempo",
     [](PlaceTest& t) {
         CTovarinView& view = *t.View();
         view.m_nVoiceIndex = 5;  // " 18 PercOrgn"
         view.PutVoice(" 18 PercOrgn    ");
         view.m_nReverb = 90;
         view.m_nChorus = 30;
         view.m_nModDepth = 10;
         view.m_nChordInterval = 7;
         view.m_nTempoMs = 240;
     }},
    {"GrandPiano",
     [](PlaceTest& t) {
         // The first cell plays program 0, as before any choice, but shows its voice line.
         t.View()->m_nVoiceIndex = 0;
         t.View()->PutVoice(kVoiceTable[0]);
     }},
    {"AfterASeededPerformance",
     [](PlaceTest& t) {
         t.View()->UseSeedOnce(4242, true);
         qobject_cast<QPushButton*>(t.View()->GetDlgItem(IDC_AUTO)->GetWidget())->click();
         // The last note's status line is no part of the place: gone with an erasing repaint.
         t.View()->OnEnter();
         t.View()->Invalidate(TRUE);
         t.services.ProcessEvents();
     }},
    {"JustIntonation", [](PlaceTest&) {}, JustTuning()},
    {"KeyboardMapZoomedAndOki",
     [](PlaceTest& t) {
         t.Toolbar(ID_SCALE_OKI);
         SixZooms(t);
     },
     MappedTuning()},
};

// The same place, notes and pixels after Ctrl+S and a new program on the file, after Ctrl+C and
// Ctrl+V in a new program, and from --place with the copied line; the same tuning given to the
// device, where the first program had it from its command line.
TEST_P(PlaceRoundTrip, ComesBackInANewProgramThroughTheFileTheClipboardAndTheLine)
{
    Start(GetParam().commandLineTuning);
    GetParam().act(*this);
    const Shown before = Now();
    EXPECT_EQ(before.place.seed.has_value(), std::string(GetParam().name) == "AfterASeededPerformance");
    EXPECT_EQ(before.place.tuning.has_value(), GetParam().commandLineTuning.has_value());
    const std::string path = dir.filePath("place.tovarin").toStdString();
    app->promptAnswer = path;
    Key(Qt::Key_S, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    const std::string line = QGuiApplication::clipboard()->text().toStdString();
    ASSERT_TRUE(services.messageBoxes.empty());

    Restart();
    app->SetCommandLineFile(path);
    ASSERT_TRUE(app->InitInstance());
    services.ProcessEvents();
    ExpectSame(before, "file");
    EXPECT_EQ(LastSent(91), before.place.reverb);
    EXPECT_EQ(LastSent(93), before.place.chorus);
    EXPECT_EQ(LastSent(1), before.place.modDepth);
    EXPECT_EQ(LastSent(-1), View()->m_nProgram);

    Restart();
    Start();
    QGuiApplication::clipboard()->setText(QString::fromStdString(line));
    Key(Qt::Key_V, Qt::ControlModifier);
    ExpectSame(before, "clipboard");

    Restart();
    app->SetCommandLinePlace(line, std::nullopt);
    ASSERT_TRUE(app->InitInstance());
    services.ProcessEvents();
    ExpectSame(before, "--place");
    EXPECT_TRUE(services.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceRoundTrip, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadFile {
    const char* name;
    std::function<std::string(PlaceTest&)> make;  // the path
    const char* lineShown;                        // in the box; empty for none
};

void PrintTo(const BadFile& file, std::ostream* os) { *os << file.name; }

class PlaceRefusal : public PlaceTest, public ::testing::WithParamInterface<BadFile> {};

std::string StartText()
{
    Place place;
    place.centerX = 0.25;
    place.span = 1;
    place.dataLine = 40;
    place.spinPos = 40;
    place.transpose = -1;
    place.scaleHigh = 50;
    place.scaleLow = 20;
    place.tempoMs = 160;
    place.meter = 1;
    place.chordInterval = 12;
    return PlaceFileText(place);
}

// The text cut short in the line of the key.
std::string CutIn(const std::string& key)
{
    const std::string text = StartText();
    return text.substr(0, text.find("\n" + key + " = ") + 3);
}

// A take of one track: the events, each after no delta time, and the end of the track.
std::string TakeOf(const std::vector<std::string>& events)
{
    std::string track;
    for (const std::string& event : events) {
        track += '\0' + event;
    }
    track += std::string("\0\xFF\x2F\0", 4);
    const auto size = static_cast<std::uint32_t>(track.size());
    const char sizeBytes[] = {static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                              static_cast<char>(size >> 8), static_cast<char>(size)};
    return std::string("MThd\0\0\0\6\0\0\0\1\x01\xF4MTrk", 18) + std::string(sizeBytes, 4) + track;
}

std::string TextEvent(const std::string& text)
{
    std::vector<unsigned char> length;
    PutVariableLength(length, static_cast<std::uint32_t>(text.size()));
    return "\xFF\x01" + std::string(length.begin(), length.end()) + text;
}

std::string StartLine() { return PlaceLine(*ReadPlaceFile(StartText()).place); }

const BadFile kBadFiles[] = {
    {"NotAPlace", [](PlaceTest& t) { return t.Write("letter.tovarin", "Dear friend,\n"); }, "1"},
    {"OutOfRange",
     [](PlaceTest& t) {
         std::string text = StartText();
         text.replace(text.find("tempo = 160"), 11, "tempo = 999");
         return t.Write("fast.tovarin", text);
     },
     "14"},
    {"Truncated", [](PlaceTest& t) { return t.Write("cut.tovarin", CutIn("voice")); }, "17"},
    {"TuningOutOfRange",
     [](PlaceTest& t) {
         std::string text = StartText();
         text.replace(0, text.find('\n') + 1, "tovarin-place 1.1\ntuning = 100.0,13000.0\n");
         return t.Write("high.tovarin", text);
     },
     "2"},
    {"Huge",
     [](PlaceTest& t) {
         const std::string path = t.Write("huge.tovarin", StartText());
         EXPECT_EQ(truncate(path.c_str(), 2 * kPlaceFileMaxBytes), 0);
         return path;
     },
     ""},
    {"Fifo",
     [](PlaceTest& t) {
         const std::string path = t.dir.filePath("pipe.tovarin").toStdString();
         EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
         return path;
     },
     ""},
    {"TakeCutShort",
     [](PlaceTest& t) {
         const std::string take = TakeOf({TextEvent(StartLine())});
         return t.Write("cut.mid", take.substr(0, take.size() - 20));
     },
     ""},
    {"TakeWithoutAPlace",
     [](PlaceTest& t) {
         return t.Write("song.mid", TakeOf({"\x90\x3C\x7F", TextEvent("Verse 1")}));
     },
     ""},
    {"TakeHuge",
     [](PlaceTest& t) {
         const std::string path = t.Write("huge.mid", TakeOf({TextEvent(StartLine())}));
         EXPECT_EQ(truncate(path.c_str(), 17 * kPlaceFileMaxBytes), 0);
         return path;
     },
     ""},
    {"TakeTextPastItsTrack",
     [](PlaceTest& t) {
         // A length of 384: past the line and the end of the track.
         return t.Write("long.mid", TakeOf({std::string("\xFF\x01\x83\0", 4) + StartLine()}));
     },
     ""},
};

// Ctrl+O of each: a box naming the file and the line, one line on standard error, and the place
// on the screen as it was. Named on the command line, the program does not start.
TEST_P(PlaceRefusal, SaysWhatAndWhereAndChangesNothing)
{
    const std::string path = GetParam().make(*this);
    Start();
    Drag({52, 48}, {62, 58});
    View()->m_nTempoMs = 300;
    const Shown before = Now();
    app->promptAnswer = path;
    testing::internal::CaptureStderr();
    Key(Qt::Key_O, Qt::ControlModifier);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    const std::string& box = services.messageBoxes[0];
    EXPECT_NE(box.find(path), std::string::npos) << box;
    if (*GetParam().lineShown != '\0') {
        EXPECT_NE(box.find(std::string(GetParam().lineShown) + " 行目"), std::string::npos) << box;
        EXPECT_NE(stderrText.find(std::string("line ") + GetParam().lineShown), std::string::npos) << stderrText;
    }
    EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
    EXPECT_EQ(stderrText.find(path) != std::string::npos, true) << stderrText;
    ExpectSame(before, "Ctrl+O");
    EXPECT_EQ(View()->m_nTempoMs, 300);

    Restart();
    app->SetCommandLineFile(path);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app->InitInstance());
    const std::string startError = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(startError.begin(), startError.end(), '\n'), 1) << startError;
    EXPECT_EQ(services.messageBoxes.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Files, PlaceRefusal, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaceTest, APasteOfAnythingElseSaysWhyAndChangesNothing)
{
    Start();
    const Shown before = Now();
    for (const char* text : {"https://example.org/", "tovarin-place 1 x=0x1p-1", ""}) {
        QGuiApplication::clipboard()->setText(text);
        Key(Qt::Key_V, Qt::ControlModifier);
        ExpectSame(before, text);
    }
    ASSERT_EQ(services.messageBoxes.size(), 3u);
    EXPECT_NE(services.messageBoxes[0].find("クリップボード"), std::string::npos);

    Restart();
    app->SetCommandLinePlace("tovarin-place 1 x=0x1p-1", std::nullopt);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app->InitInstance());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--place"), std::string::npos);
    ASSERT_EQ(services.messageBoxes.size(), 4u);
    EXPECT_NE(services.messageBoxes[3].find("--place"), std::string::npos);
}

// A disk that takes no more (a file-size limit stands in for it, above what standard error's
// capture takes and below a place): the box and standard error say so, and the file keeps what
// it held.
TEST_F(PlaceTest, ASaveThatFailsKeepsTheOldFile)
{
    const std::string path = Write("kept.tovarin", StartText());
    Start();
    app->promptAnswer = path;
    Key(Qt::Key_O, Qt::ControlModifier);
    Drag({52, 48}, {62, 58});
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    constexpr rlim_t kLimit = 300;
    ASSERT_GT(StartText().size(), kLimit);
    const rlimit tiny{kLimit, old.rlim_max};
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    testing::internal::CaptureStderr();
    Key(Qt::Key_S, Qt::ControlModifier);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    std::stringstream kept;
    kept << std::ifstream(path).rdbuf();
    EXPECT_EQ(kept.str(), StartText());
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_NE(services.messageBoxes[0].find(path), std::string::npos);
    EXPECT_NE(stderrText.find("cannot save '" + path + "'"), std::string::npos) << stderrText;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary left";
}

// Another user's link in a shared folder is not followed: its target keeps what it held.
TEST_F(PlaceTest, ASaveDoesNotFollowAnotherUsersLinkInASharedFolder)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "making a link of another user's needs root";
    }
    const QString shared = dir.filePath("shared");
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(chmod(shared.toLocal8Bit().constData(), 01777), 0);
    ASSERT_EQ(chown(shared.toLocal8Bit().constData(), 12345, 12345), 0);
    const std::string target = Write("target.txt", "precious\n");
    const std::string link = (shared + "/place.tovarin").toStdString();
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), 23456, 23456), 0);
    Start();
    app->promptAnswer = link;
    testing::internal::CaptureStderr();
    Key(Qt::Key_S, Qt::ControlModifier);
    testing::internal::GetCapturedStderr();
    std::stringstream kept;
    kept << std::ifstream(target).rdbuf();
    EXPECT_EQ(kept.str(), "precious\n");
    EXPECT_EQ(services.messageBoxes.size(), 1u);
}

// Ctrl+Z goes back over each zoom and Init, the picture with it; Ctrl+Shift+Z comes back
// again; at either end nothing happens. Scale and sound stay.
TEST_F(PlaceTest, CtrlZAndCtrlShiftZGoOverARunOfRegionChanges)
{
    Start();
    Toolbar(ID_SCALE_OKI);
    std::vector<PlaceRegion> regions{View()->CurrentRegion()};
    std::vector<QImage> pictures{View()->GetSurface()->Image().copy(0, 0, 120, 120)};
    const auto remember = [&] {
        regions.push_back(View()->CurrentRegion());
        pictures.push_back(View()->GetSurface()->Image().copy(0, 0, 120, 120));
    };
    SixZooms(*this);
    remember();
    Toolbar(ID_RESET_VIEW);
    remember();
    for (int i = 0; i < 60; ++i) {  // more steps than a history of 100 holds
        Drag({50 + i % 7, 50 - i % 5}, {60 + i % 7, 60 - i % 5});
        remember();
        Toolbar(ID_RESET_VIEW);
        remember();
    }
    const CString scale = View()->m_strScale;
    const int lastIndex = static_cast<int>(regions.size()) - 1;
    for (int i = lastIndex - 1; i >= lastIndex - 110; --i) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(View()->CurrentRegion(), regions[i]) << "back to step " << i;
        ASSERT_TRUE(View()->GetSurface()->Image().copy(0, 0, 120, 120) == pictures[i]) << "step " << i;
    }
    EXPECT_EQ(View()->m_strScale, scale);
    for (int i = lastIndex - 109; i <= lastIndex; ++i) {
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(View()->CurrentRegion(), regions[i]) << "forward to step " << i;
    }
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(View()->CurrentRegion(), regions[lastIndex]);
    EXPECT_TRUE(services.messageBoxes.empty());
}

struct TakeStep {
    const char* name;
    std::function<void(PlaceTest&)> act;
    bool tells;  // a change of place: the take is told the new one
};

// The take hears the place line at the start and after each change of place, at its time; a
// sound setting, or a repaint that leaves the place where it was, tells it nothing.
TEST_F(PlaceTest, ATakeIsToldThePlaceAtTheStartAndAtEachChange)
{
    services.RunFor(1000);
    Start();
    ASSERT_EQ(midi->texts.size(), 1u);
    EXPECT_EQ(midi->texts[0].timeMs, 1000);
    EXPECT_EQ(midi->texts[0].line, PlaceLine(View()->CurrentPlace()));

    Place elsewhere = *ReadPlaceFile(StartText()).place;
    elsewhere.scale = 6;
    const std::string opened = Write("elsewhere.tovarin", PlaceFileText(elsewhere));
    const TakeStep steps[] = {
        {"tempo step",
         [](PlaceTest& t) {
             QTest::keyClick(t.View()->m_sliderTempo.GetWidget(), Qt::Key_Right);
             t.services.ProcessEvents();
             EXPECT_NE(t.View()->m_nTempoMs, 160);
         },
         false},
        {"P", [](PlaceTest& t) { t.Key(Qt::Key_P); }, false},
        {"a repaint of the same place (Enter on the same line)",
         [](PlaceTest& t) {
             CWnd* enter = t.View()->GetDlgItem(IDC_ENTER);
             enter->EnableWindow(TRUE);  // as a move of the spin control and back leaves it
             qobject_cast<QPushButton*>(enter->GetWidget())->click();
             t.services.ProcessEvents();
             EXPECT_FALSE(enter->IsWindowEnabled()) << "repainted";
         },
         false},
        {"zoom",
         [](PlaceTest& t) {
             t.Drag({52, 48}, {62, 58});
         },
         true},
        {"scale", [](PlaceTest& t) { t.Toolbar(ID_SCALE_DOR); }, true},
        {"M", [](PlaceTest& t) { t.Key(Qt::Key_M); }, true},
        {"U", [](PlaceTest& t) { t.Key(Qt::Key_U); }, true},
        {"open",
         [&opened](PlaceTest& t) {
             t.app->promptAnswer = opened;
             t.Key(Qt::Key_O, Qt::ControlModifier);
         },
         true},
        {"paste",
         [](PlaceTest& t) {
             QGuiApplication::clipboard()->setText(QString::fromStdString(StartLine()));
             t.Key(Qt::Key_V, Qt::ControlModifier);
         },
         true},
        {"paste of the same place at another tempo",
         [](PlaceTest& t) {
             Place place = t.View()->CurrentPlace();
             place.tempoMs = 300;
             QGuiApplication::clipboard()->setText(QString::fromStdString(PlaceLine(place)));
             t.Key(Qt::Key_V, Qt::ControlModifier);
         },
         true},
    };
    for (const TakeStep& step : steps) {
        const size_t told = midi->texts.size();
        const std::string before = PlaceLine(View()->CurrentPlace());
        services.RunFor(250);
        step.act(*this);
        const std::string now = PlaceLine(View()->CurrentPlace());
        if (!step.tells) {
            EXPECT_EQ(midi->texts.size(), told) << step.name;
            continue;
        }
        EXPECT_NE(now, before) << step.name;
        ASSERT_EQ(midi->texts.size(), told + 1) << step.name;
        EXPECT_EQ(midi->texts.back().line, now) << step.name;
        EXPECT_EQ(midi->texts.back().timeMs, services.NowMs()) << step.name;
    }
    EXPECT_TRUE(services.messageBoxes.empty());

    // Started on a file, the take begins with the place opened, told once.
    Restart();
    app->SetCommandLineFile(opened);
    ASSERT_TRUE(app->InitInstance());
    services.ProcessEvents();
    ASSERT_EQ(midi->texts.size(), 1u);
    EXPECT_EQ(midi->texts[0].line, PlaceLine(View()->CurrentPlace()));
    EXPECT_EQ(ReadPlaceLine(midi->texts[0].line).place->scale, elsewhere.scale);
}

class TakeRoundTrip : public PlaceRoundTrip {};

// A take of --record, opened in a new program, shows the place it was last played in.
TEST_P(TakeRoundTrip, OpensInANewProgramAtItsLastPlace)
{
    const std::string take = dir.filePath("take.mid").toStdString();
    RecordInto(take);
    Start();
    GetParam().act(*this);
    const Shown before = Now();
    Restart();
    app->SetCommandLineFile(take);
    ASSERT_TRUE(app->InitInstance());
    services.ProcessEvents();
    ExpectSame(before, "take");
    EXPECT_TRUE(services.messageBoxes.empty());
}

// A take of hours is larger than a place file may be, and opens all the same.
TEST_F(PlaceTest, ATakeLargerThanAPlaceFileOpens)
{
    const std::string notes = TextEvent(std::string(2 * kPlaceFileMaxBytes, 'x'));
    app = std::make_unique<TestApp>();
    app->SetCommandLineFile(Write("long.mid", TakeOf({notes, TextEvent(StartLine())})));
    ASSERT_TRUE(app->InitInstance());
    services.ProcessEvents();
    EXPECT_EQ(PlaceLine(View()->CurrentPlace()), StartLine());
}

// Ctrl+S after a take was opened asks for a place file: the take stays as it was.
TEST_F(PlaceTest, CtrlSAfterATakeAsksWhereAndKeepsTheTake)
{
    const std::string take = dir.filePath("take.mid").toStdString();
    RecordInto(take);
    Start();
    Drag({52, 48}, {62, 58});
    const Place found = View()->CurrentPlace();
    Restart();
    std::stringstream recorded;
    recorded << std::ifstream(take, std::ios::binary).rdbuf();
    app->SetCommandLineFile(take);
    ASSERT_TRUE(app->InitInstance());
    services.ProcessEvents();
    const std::string saved = dir.filePath("found").toStdString();
    app->promptAnswer = saved;
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(app->prompts, 1);
    std::stringstream kept;
    kept << std::ifstream(take, std::ios::binary).rdbuf();
    EXPECT_EQ(kept.str(), recorded.str());
    std::stringstream place;
    place << std::ifstream(saved + ".tovarin").rdbuf();
    EXPECT_EQ(place.str(), PlaceFileText(found));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(app->prompts, 1) << "the place file is the document's now";
}

// The scenarios whose last step changes the place; a sound setting, or a performance's seed,
// alone tells the take nothing.
std::vector<Scenario> TakeScenarios()
{
    std::vector<Scenario> scenarios;
    for (const Scenario& scenario : kScenarios) {
        const std::string name = scenario.name;
        if (name != "PedalOffAndMeter41" && name != "Meter31" && name != "VoiceEffectsAndTempo" &&
            name != "GrandPiano" && name != "AfterASeededPerformance") {
            scenarios.push_back(scenario);
        }
    }
    return scenarios;
}

INSTANTIATE_TEST_SUITE_P(Takes, TakeRoundTrip, ::testing::ValuesIn(TakeScenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

// A pasted place tunes the device, an opened one in equal temperament untunes it, and Ctrl+N
// brings back the tuning of the command line; each once, as it changes.
TEST_F(PlaceTest, CtrlNReturnsToTheCommandLinesTuning)
{
    Start(MappedTuning());
    const Place started = View()->CurrentPlace();
    EXPECT_EQ(Keys(started.tuning), Keys(MappedTuning()));
    Place just = started;
    just.tuning = JustTuning();
    QGuiApplication::clipboard()->setText(QString::fromStdString(PlaceLine(just)));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TuningGiven(), Keys(just.tuning));
    Place equal = started;
    equal.tuning.reset();
    app->promptAnswer = Write("equal.tovarin", PlaceFileText(equal));
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(TuningGiven(), KeyTuning::EqualTemperament());
    EXPECT_FALSE(View()->CurrentPlace().tuning);

    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(TuningGiven(), Keys(MappedTuning()));
    EXPECT_EQ(Keys(View()->CurrentPlace().tuning), Keys(MappedTuning())) << "kept for the place";
    EXPECT_EQ(midi->tunings.size(), 3u);
    EXPECT_TRUE(services.messageBoxes.empty());
}

// An opened place's voice line is written as the voice dialog writes it, in the interface's
// language: in English "Marimba", where the table has "Marinba".
TEST_F(PlaceTest, AnOpenedVoiceLineIsInTheInterfacesLanguage)
{
    struct InEnglish {
        InEnglish() { UseLanguage(Language::English); }
        ~InEnglish() { UseLanguage(Language::Japanese); }
    } english;
    Place place = *ReadPlaceFile(StartText()).place;
    place.voice = 3;
    app = std::make_unique<TestApp>();
    app->SetCommandLineFile(Write("marimba.tovarin", PlaceFileText(place)));
    ASSERT_TRUE(app->InitInstance());
    services.ProcessEvents();
    EXPECT_EQ(View()->m_strStatus, "  13 Marimba         ");
}

// Ctrl+N forgets a chosen voice with the other settings: its place has none, and shows none.
TEST_F(PlaceTest, CtrlNForgetsTheChosenVoice)
{
    Start();
    View()->PutVoice(kVoiceTable[0]);
    EXPECT_EQ(View()->CurrentPlace().voice, 0);
    Key(Qt::Key_N, Qt::ControlModifier);
    const Shown renewed = Now();
    EXPECT_EQ(renewed.place.voice, Place::kNoVoice);
    const std::string path = Write("renewed.tovarin", PlaceFileText(renewed.place));
    Restart();
    app->SetCommandLineFile(path);
    ASSERT_TRUE(app->InitInstance());
    services.ProcessEvents();
    ExpectSame(renewed, "file");
}

// A file dropped on the window opens as Ctrl+O opens it.
TEST_F(PlaceTest, AFileDroppedOnTheWindowOpens)
{
    Start();
    SixZooms(*this);
    Key(Qt::Key_M);
    const Shown before = Now();
    const std::string path = Write("dropped.tovarin", PlaceFileText(before.place));
    Restart();
    Start();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    auto* drop = new QDropEvent(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::postEvent(Window(), drop);
    services.ProcessEvents();
    ExpectSame(before, "drop");
    EXPECT_EQ(app->RecentFiles().front(), CString(path));
}

// While a handler blocks (the automatic performance waits between its notes), a drop waits too.
TEST_F(PlaceTest, AFileDroppedWhileAHandlerBlocksOpensAfterIt)
{
    Start();
    const Shown start = Now();
    SixZooms(*this);
    const Shown zoomed = Now();
    const std::string path = Write("dropped.tovarin", PlaceFileText(start.place));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window(), &enter);
    {
        BlockingWait wait;
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Window(), &drop);
        ExpectSame(zoomed, "while blocked");
    }
    services.ProcessEvents();
    EXPECT_EQ(PlaceLine(View()->CurrentPlace()), PlaceLine(start.place));
}

}  // namespace
