// The interface in each language: every text has its English, the English screens hold no
// Japanese character, every text fits its place in both languages, and the status lines keep
// their colours.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QXmlStreamReader>
#include <set>

#include "LabelInk.h"
#include "ShellFixture.h"
#include "core/TextFont.h"
#include "core/ViewLayout.h"
#include "dialogs/GuideDlg.h"
#include "dialogs/GuidePages.h"
#include "dialogs/VoiceDlg.h"
#include "dialogs/VoiceTable.h"
#include "dialogs/ZoomLimitDlg.h"
#include "platform/backend/Surface.h"
#include "platform/backend/Translation.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/Font.h"
#include "res/ResourceIds.h"
#include "tests/dialogs/DialogDriver.h"

// Test names and failures name the language.
void PrintTo(Language language, std::ostream* os) { *os << (language == Language::English ? "English" : "Japanese"); }

namespace {

// Kana, kanji, Japanese punctuation and the full-width and half-width forms; the ideographic
// space shows nothing and counts as a blank.
bool IsJapanese(QChar c)
{
    const char16_t u = c.unicode();
    return (u > 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

bool HasJapanese(const QString& text) { return std::any_of(text.begin(), text.end(), IsJapanese); }

QString Q(const CString& text) { return QString::fromStdString(text.str()); }

struct Message {
    QString context, source, translation, type;
};

std::vector<Message> CatalogueMessages()
{
    QFile file(QStringLiteral(TOVARIN_ENGLISH_TS));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << TOVARIN_ENGLISH_TS;
    std::vector<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.push_back({context, {}, {}, {}});
        } else if (xml.name() == u"source") {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            messages.back().type = xml.attributes().value(QLatin1String("type")).toString();
            messages.back().translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

class InLanguage {
public:
    explicit InLanguage(Language language) { UseLanguage(language); }
    ~InLanguage() { UseLanguage(Language::Japanese); }
};

// Every text id of the catalogue: a Japanese source, which the Japanese interface shows as it
// is, and a finished English translation, which the built-in catalogue gives.
TEST(Catalogue, EveryTextHasItsJapaneseAndItsEnglish)
{
    const std::vector<Message> messages = CatalogueMessages();
    ASSERT_FALSE(messages.empty());
    for (const Message& m : messages) {
        const QByteArray context = m.context.toUtf8(), source = m.source.toUtf8();
        SCOPED_TRACE(m.context.toStdString() + ": " + m.source.toStdString());
        EXPECT_FALSE(m.source.isEmpty());
        EXPECT_TRUE(m.type.isEmpty()) << m.type.toStdString();
        EXPECT_FALSE(m.translation.isEmpty());
        EXPECT_FALSE(HasJapanese(m.translation)) << m.translation.toStdString();
        EXPECT_EQ(QCoreApplication::translate(context, source), m.source);
        InLanguage english(Language::English);
        EXPECT_EQ(QCoreApplication::translate(context, source), m.translation);
    }
}

// The program's own tables, as the layer and the view look them up: nothing Japanese is left in
// English.
TEST(Catalogue, TheProgramsTablesReachEnglish)
{
    InLanguage english(Language::English);
    QStringList japanese;
    const auto check = [&](const CString& text) {
        if (HasJapanese(Q(text)))
            japanese << Q(text);
    };
    const Resources& resources = AfxGetResources();
    for (const auto& entry : resources.strings)
        check(AfxLoadString(entry.first));
    std::function<void(const std::vector<MenuItem>&)> menus = [&](const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
            check(Translated(kMenuContext, item.text.c_str()));
            menus(item.items);
        }
    };
    for (const auto& menu : resources.menus)
        menus(menu.second);
    for (const auto& dialog : resources.dialogs) {
        check(Translated(kDialogsContext, dialog.second.caption.c_str()));
        for (const DialogItem& item : dialog.second.items)
            check(Translated(kDialogsContext, item.text.c_str()));
    }
    check(Translated(kGuideContext, kTitleBody));
    for (int page = 1; page <= kGuidePages; ++page) {
        check(Translated(kGuideContext, GuidePageText(page).heading));
        for (const GuideLine& line : GuidePageText(page).lines)
            check(Translated(kGuideContext, line.text));
    }
    EXPECT_TRUE(japanese.isEmpty()) << japanese.join(" / ").toStdString();
}

class LanguageTest : public ShellTest, public testing::WithParamInterface<Language> {
protected:
    void SetUp() override
    {
        UseLanguage(GetParam());
        UseInterfaceFace(GetParam());
        ShellTest::SetUp();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        UseLanguage(Language::Japanese);
        UseInterfaceFace(Language::Japanese);
    }
    bool English() const { return GetParam() == Language::English; }

    // Texts of the widgets in the window that are Japanese in the English interface, or that do
    // not fit their button.
    QStringList WidgetFaults(const QWidget* window) const
    {
        QStringList faults;
        if (English() && HasJapanese(window->windowTitle()))
            faults << window->windowTitle();
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (English() && HasJapanese(button->text()))
                faults << button->text();
            if (button->fontMetrics().horizontalAdvance(button->text()) > button->width())
                faults << button->text() + " (wider than its button)";
        }
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (English() && HasJapanese(label->text()))
                faults << label->text();
        return faults;
    }
};

// Text ink of a surface in the columns at its edges: a line too long for its page is cut there.
QStringList InkAtTheEdges(const Surface& surface, COLORREF ground, bool leftToo, const QString& what)
{
    constexpr int kEdge = 3;  // wider than the gap between two letters
    const int width = surface.Image().width();
    for (int y = 0; y < surface.Image().height(); ++y)
        for (int i = 0; i < kEdge; ++i)
            for (int x : {width - 1 - i, leftToo ? i : width - 1})
                if (surface.Pixel(x, y) != ground)
                    return {QString("%1 at (%2, %3)").arg(what).arg(x).arg(y)};
    return {};
}

// The voices whose name runs to their cell's right edge: a pixel of the cell stays after it.
QStringList NamesOutOfTheirCells(const CVoiceDlg& dialog)
{
    constexpr int kTextInset = 2;  // from the cell's left edge
    CFont font;
    CreateTextFont(font, 12);
    QStringList out;
    for (int i = 0; i < kVoiceCount; ++i) {
        const QString name = Q(dialog.m_astrVoiceName[i]).trimmed();
        if (kTextInset + font.TextWidth(name) >= dialog.m_nCellWidth)
            out << name + " (wider than its cell)";
    }
    return out;
}

TEST_P(LanguageTest, MenusAndToolbarInTheLanguage)
{
    Start();
    QStringList japanese;
    const QMenuBar* bar = Window()->findChild<QMenuBar*>();
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (const QAction* action : actions) {
            if (HasJapanese(action->text()))
                japanese << action->text();
            if (action->menu())
                walk(action->menu()->actions());
        }
    };
    walk(bar->actions());
    for (const QAction* action : Window()->findChild<QToolBar*>()->actions())
        if (HasJapanese(action->toolTip()))
            japanese << action->toolTip();
    if (English())
        EXPECT_TRUE(japanese.isEmpty()) << japanese.join(" / ").toStdString();
    else
        EXPECT_FALSE(japanese.isEmpty());
    EXPECT_TRUE(WidgetFaults(View()->GetWidget()).isEmpty())
        << WidgetFaults(View()->GetWidget()).join(" / ").toStdString();
}

// Each dialog's texts are whole, and in English hold nothing Japanese; the guide's pages and the
// zoom-limit notice put no text ink on their edges.
TEST_P(LanguageTest, DialogsAndPagesWholeInTheLanguage)
{
    constexpr COLORREF kTitlePageColor = RGB(0, 200, 200);
    QStringList faults;
    const auto inspect = [&](CDialog* dialog) {
        faults << ClippedLabels(dialog->GetWidget()) << WidgetFaults(dialog->GetWidget());
    };
    services.onModal = [&](CDialog* dialog) {
        inspect(dialog);
        faults << InkAtTheEdges(*dialog->GetSurface(), kTitlePageColor, true, "title page");
        dialog->EndDialog(IDOK);
    };
    Start();
    View()->m_nReverb = View()->m_nModDepth = View()->m_nChorus = 127;
    services.onModal = [&](CDialog* dialog) {
        inspect(dialog);
        if (auto* voices = dynamic_cast<CVoiceDlg*>(dialog))
            faults << NamesOutOfTheirCells(*voices);
        dialog->EndDialog(IDCANCEL);
    };
    for (UINT command : {ID_EFFECT, ID_VOICE, ID_APP_ABOUT})
        View()->SendMessage(WM_COMMAND, MAKEWPARAM(command, BN_CLICKED));

    constexpr COLORREF kHelpPageColor = RGB(240, 255, 160);
    services.onModal = [&](CDialog* dialog) {
        inspect(dialog);
        for (int page = 1; page <= kGuidePages; ++page) {
            faults << InkAtTheEdges(*dialog->GetSurface(), kHelpPageColor, false, QString("page %1").arg(page));
            ClickButton(dialog, IDC_NEXT);
            services.ProcessEvents();
        }
        dialog->EndDialog(IDOK);
    };
    View()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_GUIDE_1, BN_CLICKED));

    constexpr COLORREF kNoticeColor = RGB(224, 224, 0);
    services.onModal = [&](CDialog* dialog) {
        inspect(dialog);
        faults << InkAtTheEdges(*dialog->GetSurface(), kNoticeColor, true, "zoom-limit notice");
        dialog->EndDialog(IDCANCEL);
    };
    CZoomLimitDlg notice(View());
    notice.DoModal();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(" / ").toStdString();
}

// The view's words: in English nothing Japanese on the keys or in the note status; the pedal
// status ends before the modulation status on its line, and no line runs into the view's edge.
TEST_P(LanguageTest, ViewTextsFitTheirLines)
{
    Start();
    if (English()) {
        for (int note = 0; note < kNoteCount; ++note)
            EXPECT_FALSE(HasJapanese(Q(View()->NoteName(note)))) << note;
    }
    CFont font;
    CreateTextFont(font, kStatusTextSize);
    for (const char* pedal : {"Pedal On", "Pedal Off"})
        EXPECT_LT(kPedalStatusPos.x + font.TextWidth(Q(Translated("View", pedal))), kModulationStatusPos.x) << pedal;
    EXPECT_LT(kStopHintPos.x + font.TextWidth(Q(Translated("View", "Stop [Ctrl] key"))), kHomepagePos.x);
    for (char key : {'P', 'M', 'U'})
        View()->OnKeyCommand(key);
    const QStringList cut = InkAtTheEdges(*View()->GetSurface(), View()->m_crBack, false, "view");
    EXPECT_TRUE(cut.isEmpty()) << cut.join(" / ").toStdString();
}

// Qt's own windows take the interface face: English in a proportional one. Qt's file dialog shows
// the titles of its columns and what stands under them whole.
TEST_P(LanguageTest, QtsFileDialogInTheInterfaceFaceWhole)
{
    const QFontMetrics interface(QApplication::font());
    EXPECT_EQ(interface.horizontalAdvance('i') < interface.horizontalAdvance('W'), English());
    QTemporaryDir folder;
    QFile file(folder.filePath("a take of the evening, planted.mid"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFileDialog dialog(nullptr, QString(), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    SetUpFileDialog(dialog, true);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    const QTreeView* details = dialog.findChild<QTreeView*>();
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return details->model()->rowCount(details->rootIndex()) == 1; }));
    QCoreApplication::processEvents();
    const QHeaderView* header = details->header();
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        SCOPED_TRACE(header->model()->headerData(column, Qt::Horizontal).toString().toStdString());
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
        EXPECT_GE(header->sectionSize(column),
                  static_cast<const QAbstractItemView*>(details)->sizeHintForColumn(column));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest, testing::Values(Language::Japanese, Language::English),
                         [](const testing::TestParamInfo<Language>& info) {
                             return testing::PrintToString(info.param);
                         });

// The status lines' colours, line by line, after the same moves: the same in both languages.
TEST(StatusColours, TheSameInBothLanguages)
{
    struct Shell : ShellTest {
        void TestBody() override {}
        std::vector<std::set<COLORREF>> Colours()
        {
            SetUp();
            Start();
            View()->OnKeyCommand('P');
            const Surface& surface = *View()->GetSurface();
            std::vector<std::set<COLORREF>> lines;
            for (int top : {kNoteStatusPos.y, kPedalStatusPos.y, kKeyHelpPos.y, kHomepagePos.y}) {
                std::set<COLORREF> colours;
                for (int y = top; y < top + kStatusTextSize; ++y)
                    for (int x = 0; x < kViewExtentWidth; ++x)
                        colours.insert(surface.Pixel(x, y));
                lines.push_back(colours);
            }
            TearDown();
            return lines;
        }
    };
    const auto japanese = Shell().Colours();
    InLanguage english(Language::English);
    EXPECT_EQ(Shell().Colours(), japanese);
}

}  // namespace
