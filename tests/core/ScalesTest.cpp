// The seven scales and the note names.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ViewHost.h"
#include "WindowlessView.h"
#include "platform/framework/Resources.h"
#include "res/ResourceIds.h"
#include "res/Scales.h"

namespace {

std::vector<std::string> Labels(const CTovarinView& v)
{
    std::vector<std::string> labels;
    for (const CString& label : v.m_astrKeyLabel) {
        labels.push_back(label.str());
    }
    return labels;
}

// Pitch classes as bits, C = bit 0.
constexpr unsigned PitchClasses(std::initializer_list<int> classes)
{
    unsigned bits = 0;
    for (int pc : classes) {
        bits |= 1u << pc;
    }
    return bits;
}
constexpr unsigned kWhiteKeys = PitchClasses({0, 2, 4, 5, 7, 9, 11});
constexpr unsigned kPentatonic = PitchClasses({0, 2, 4, 7, 9});  // C D E G A

// The toolbar's scale buttons, in the order of the scale table; transcribed independently of the
// code's table.
struct ScaleButton {
    UINT nCommandId;
    const char* pszTooltip;
};
constexpr ScaleButton kScaleButtons[kScaleCount] = {
    {ID_SCALE_C, "は調"},       {ID_SCALE_JPN, "和風"}, {ID_SCALE_JPN2, "陰音階"},  {ID_SCALE_JPN3, "陽音階"},
    {ID_SCALE_DOR, "ドリアン"}, {ID_SCALE_OKI, "沖縄"}, {ID_SCALE_GYP, "ジプシー"},
};

// A view with its window, not yet painted; the note names are filled as the first paint does.
class Scales : public testing::Test {
protected:
    Scales() { v.FillNoteNames(); }
    ViewHost host{false};
    CTovarinView& v = *host.view;
};

TEST(NoteNames, NamesRepeatEveryOctave)
{
    WindowlessView host;
    CTovarinView* view = host.view.get();
    view->FillNoteNames();
    EXPECT_EQ(view->m_astrNoteName[0], " ﾄﾞ");
    EXPECT_EQ(view->m_astrNoteName[61], "#ﾄﾞ");
    EXPECT_EQ(view->m_astrNoteName[70], "#ﾗ");
    EXPECT_EQ(view->m_astrNoteName[127], " ｿ");
    for (int n = 0; n + 12 < 128; ++n) {
        ASSERT_EQ(view->m_astrNoteName[n], view->m_astrNoteName[n + 12]) << n;
    }
}

// The names, colours, tonics, pitch classes, checksums and keys below are transcribed
// independently of the code's scale table.
TEST_F(Scales, EachScaleWritesItsDefinition)
{
    // clang-format off
    const struct {
        void (CTovarinView::*handler)();
        const char* name;
        int entry49;
        COLORREF marker;
        int finalNote;
        unsigned classes;         // pitch classes of entries 0..49
        unsigned upperClasses;    // pitch classes of entries 50..79
        long tableChecksum;       // sum over the entries of (entry + 1) x note, so swaps show too
        std::vector<int> keys;
    } cases[] = {
        {&CTovarinView::OnScaleC, "cscale", 81, RGB(100, 100, 112), 60, kWhiteKeys, kWhiteKeys, 231085,
         {57, 59, 60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79, 81, 83}},
        {&CTovarinView::OnScaleJpn, "jpn", 72, RGB(0, 0, 112), 60, kPentatonic, kPentatonic, 236606,
         {55, 57, 60, 62, 64, 67, 69, 72, 74, 76, 79, 81, 84, 86, 88, 91}},
        {&CTovarinView::OnScaleJpn2, "jpn2", 95, RGB(255, 255, 0), 69, PitchClasses({0, 4, 5, 9, 11}),
         PitchClasses({0, 2, 4, 5, 7, 9, 11}), 254421,
         {40, 41, 45, 47, 48, 52, 53, 57, 59, 60, 64, 69, 71, 72, 76, 77}},
        {&CTovarinView::OnScaleJpn3, "jpn3", 52, RGB(255, 0, 0), 69, kPentatonic, kPentatonic, 228785,
         {50, 52, 55, 57, 60, 62, 64, 67, 69, 72, 74, 76, 79, 81, 84, 86}},
        {&CTovarinView::OnScaleDor, "dor", 69, RGB(128, 72, 0), 62, kWhiteKeys, kWhiteKeys, 226044,
         {57, 59, 60, 62, 64, 65, 67, 69, 71, 72, 74, 77, 79, 81, 83, 84}},
        {&CTovarinView::OnScaleOki, "oki", 88, RGB(0, 128, 96), 60, PitchClasses({0, 4, 5, 7, 11}),
         PitchClasses({0, 4, 5, 7, 11}), 249280,
         {48, 52, 53, 55, 59, 60, 64, 65, 67, 71, 72, 76, 77, 79, 83, 84}},
        {&CTovarinView::OnScaleGyp, "gyp", 81, RGB(112, 112, 64), 64, PitchClasses({0, 3, 4, 5, 8, 9, 11}),
         PitchClasses({0, 3, 4, 5, 8, 9, 11}), 233641,
         {57, 59, 60, 63, 64, 65, 68, 69, 71, 72, 75, 76, 77, 80, 81, 83}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (v.*c.handler)();
        EXPECT_EQ(v.m_strScale, c.name);
        EXPECT_EQ(v.m_anScale[49], c.entry49);
        EXPECT_EQ(v.m_crMarker, c.marker);
        EXPECT_EQ(v.m_nFinalNote, c.finalNote);
        long checksum = 0;
        for (int e = 0; e < 80; ++e) {
            const unsigned allowed = e < 50 ? c.classes : c.upperClasses;
            EXPECT_TRUE(allowed & (1u << (v.m_anScale[e] % 12))) << "entry " << e << " = " << v.m_anScale[e];
            checksum += (e + 1L) * v.m_anScale[e];
        }
        EXPECT_EQ(checksum, c.tableChecksum);
        EXPECT_EQ(std::vector<int>(v.m_anKeyNote, v.m_anKeyNote + 16), c.keys);
        EXPECT_EQ(std::vector<int>(v.m_anBaseKeyNote, v.m_anBaseKeyNote + 16), c.keys);
        for (int j = 0; j < 16; ++j) {
            EXPECT_EQ(v.m_astrKeyLabel[j], v.m_astrNoteName[c.keys[j]]) << "key " << j;
        }
    }
}

TEST_F(Scales, KeyLabelsOfCMajorAndGypsy)
{
    v.OnScaleC();
    EXPECT_EQ(Labels(v), (std::vector<std::string>{" ﾗ", " ｼ", " ﾄﾞ", " ﾚ", " ﾐ", " ﾌｧ", " ｿ", " ﾗ", " ｼ", " ﾄﾞ", " ﾚ",
                                                   " ﾐ", " ﾌｧ", " ｿ", " ﾗ", " ｼ"}));
    v.OnScaleGyp();
    EXPECT_EQ(Labels(v), (std::vector<std::string>{" ﾗ", " ｼ", " ﾄﾞ", "#ﾚ", " ﾐ", " ﾌｧ", "#ｿ", " ﾗ", " ｼ", " ﾄﾞ", "#ﾚ",
                                                   " ﾐ", " ﾌｧ", "#ｿ", " ﾗ", " ｼ"}));
}

// The toolbar shows the scales in the table's order, each with its tooltip.
TEST(ScaleTable, MatchesTheToolbar)
{
    std::vector<UINT> scaleButtons;
    for (UINT id : AfxGetResources().toolbars.at(IDR_MAINFRAME).buttons) {
        for (const ScaleButton& button : kScaleButtons) {
            if (button.nCommandId == id) {
                scaleButtons.push_back(id);
            }
        }
    }
    ASSERT_EQ(scaleButtons.size(), static_cast<size_t>(kScaleCount));
    for (int s = 0; s < kScaleCount; ++s) {
        EXPECT_EQ(scaleButtons[s], kScaleButtons[s].nCommandId) << s;
        EXPECT_EQ(AfxLoadString(kScaleButtons[s].nCommandId), std::string("\n") + kScaleButtons[s].pszTooltip) << s;
    }
}

TEST_F(Scales, EachCommandSelectsItsScale)
{
    for (int s = 0; s < kScaleCount; ++s) {
        EXPECT_TRUE(v.OnCmdMsg(kScaleButtons[s].nCommandId, nullptr));
        EXPECT_EQ(v.m_strScale, kScales[s].pszName) << s;
        EXPECT_EQ(v.m_nFinalNote, kScales[s].nFinalNote) << s;
    }
}

// The command changes no note itself and drops the modulation; the repaint it asks for samples
// the cells through the new table.
TEST_F(Scales, SelectingResetsModulationAndAsksForFullRepaint)
{
    v.m_nModulation = 2;
    v.m_nDrawState = 2;
    v.GetDlgItem(IDC_AUTO)->EnableWindow(FALSE);
    for (int i = 0; i < 80; ++i) {
        v.m_anCellNote[i] = 1;
    }
    v.OnScaleOki();
    EXPECT_EQ(v.m_nModulation, 0);
    EXPECT_EQ(v.m_nDrawState, 1);
    EXPECT_TRUE(v.GetDlgItem(IDC_AUTO)->IsWindowEnabled());
    EXPECT_EQ(v.m_anCellNote[0], 1);

    host.Paint();
    for (int i = 0; i < 80; ++i) {
        ASSERT_EQ(v.m_anBaseCellNote[i], kScales[kScaleOki].anNote[v.m_anIndex[39][i]]) << i;
    }
}

// Choosing the scale in force is not ignored: it drops modulation and transposition as any other.
TEST(ScalesAfterStartUp, ScaleCommandShowsTheUnmodulatedModeAfterRepaint)
{
    const struct {
        const char* what;
        void (CTovarinView::*handler)();
    } cases[] = {{"another scale", &CTovarinView::OnScaleGyp}, {"the scale in force", &CTovarinView::OnScaleC}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ViewHost host;
        CTovarinView& v = *host.view;
        v.OnKeyCommand('M');
        v.OnKeyCommand('M');
        v.OnKeyCommand('U');
        ASSERT_EQ(v.m_strStatus.Left(14), "Modulation  bb");
        (v.*c.handler)();
        EXPECT_EQ(v.m_nModulation, 0);
        EXPECT_EQ(std::vector<int>(v.m_anKeyNote, v.m_anKeyNote + 16),
                  std::vector<int>(v.m_anBaseKeyNote, v.m_anBaseKeyNote + 16));
        host.Paint();
        EXPECT_EQ(v.m_strStatus.Left(14), "Modulation -  ");
        EXPECT_EQ(v.m_nTranspose, -1);
        EXPECT_EQ(std::vector<int>(v.m_anCellNote, v.m_anCellNote + 80),
                  std::vector<int>(v.m_anBaseCellNote, v.m_anBaseCellNote + 80));
    }
}

}  // namespace
