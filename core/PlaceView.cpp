// The place the view shows: read from its fields, shown again as it was, and the regions shown
// before it.
#include <tuple>
#include <utility>

#include "core/DrawState.h"
#include "core/Modulator.h"
#include "core/PlaceKeeper.h"
#include "core/PlaceText.h"
#include "core/TovarinView.h"
#include "dialogs/VoiceDlg.h"
#include "midi/MidiOut.h"
#include "midi/ShortMessage.h"
#include "res/ResourceIds.h"
#include "res/Scales.h"

namespace {

// Not a command key: OnKeyCommand only draws the pedal and modulation lines, the keys and the
// graph for the state in force.
constexpr char kRedrawKeyState = '\0';

CSpinButtonCtrl* DataSpin(const CTovarinView& view)
{
    return static_cast<CSpinButtonCtrl*>(view.GetDlgItem(IDC_DATA_SPIN));
}

// Whether every cell note is its base note moved by the same number of semitones, and by how many.
std::optional<int> UniformShift(const int* anCellNote, const int* anBaseCellNote)
{
    const int shift = anCellNote[0] - anBaseCellNote[0];
    for (int i = 1; i < kCellCount; ++i) {
        if (anCellNote[i] - anBaseCellNote[i] != shift) {
            return std::nullopt;
        }
    }
    return shift;
}

}  // namespace

PlaceRegion CTovarinView::CurrentRegion() const
{
    const CSpinButtonCtrl* spin = DataSpin(*this);
    return {m_dCenterX, m_dCenterY, m_dSpan, m_nDataCol, spin ? spin->GetPos() : m_nSpinPos};
}

Place CTovarinView::CurrentPlace() const
{
    Place place;
    const PlaceRegion region = CurrentRegion();
    place.centerX = region.centerX;
    place.centerY = region.centerY;
    place.span = region.span;
    place.dataLine = region.dataLine;
    place.spinPos = region.spinPos;
    for (int i = 0; i < kScaleCount; ++i) {
        if (m_strScale == kScales[i].pszName) {
            place.scale = i;
        }
    }
    // The cells play their sampled notes, modulated or not (a repaint leaves them unmodulated),
    // each moved by U and D alike.
    place.modulation = m_nModulation;
    if (const std::optional<int> shift = UniformShift(m_anCellNote, m_anBaseCellNote)) {
        place.cellShift = *shift;
    } else {
        int modulated[kCellCount];
        int keys[kKeyCount];
        CModulator modulator;
        modulator.ModulateNotes(m_nModulation, modulated, keys, m_anBaseCellNote, m_anBaseKeyNote);
        place.cellsModulated = 1;
        place.cellShift = UniformShift(m_anCellNote, modulated).value_or(0);
    }
    place.transpose = m_nTranspose;
    place.scaleHigh = m_nScaleHigh;
    place.scaleLow = m_nScaleLow;
    place.tempoMs = m_nTempoMs;
    place.cutMs = m_nCutMs;
    place.meter = m_nMeter;
    place.voice = m_bVoiceChosen ? m_nVoiceIndex : Place::kNoVoice;
    place.reverb = m_nReverb;
    place.chorus = m_nChorus;
    place.modDepth = m_nModDepth;
    place.chordInterval = m_nChordInterval;
    place.seed = m_placeSeed ? m_placeSeed : m_lastSeed;
    place.tuning = m_tuning;
    return place;
}

void CTovarinView::ShowPlace(const Place& place)
{
    if (m_nDrawState == kDrawFirstPaint) {
        m_pendingPlace = place;
        // The place the program starts at plays the command line's tuning, as it plays its seed.
        const auto* keeper = dynamic_cast<const PlaceKeeper*>(GetDocument());
        if (keeper && keeper->NewDocumentTuning())
            m_pendingPlace->tuning = keeper->NewDocumentTuning();
        return;
    }
    if (m_bNoteHeld)
        StopHeldNote();
    const bool settling = std::exchange(m_bPlaceSettling, true);

    // What the repaint samples and draws.
    PutRegion({place.centerX, place.centerY, place.span, place.dataLine, place.spinPos});
    PutScale(kScales[place.scale]);
    m_nTempoMs = place.tempoMs;
    m_sliderTempo.SetPos(m_nTempoMs);
    SendMessage(WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(&m_sliderTempo));
    m_nCutMs = place.cutMs;
    m_nMeter = place.meter;
    m_nReverb = place.reverb;
    m_nChorus = place.chorus;
    m_nModDepth = place.modDepth;
    m_nChordInterval = place.chordInterval;
    m_placeSeed = place.seed;
    UseTuning(place.tuning);

    // Erased too: no voice line of an earlier place stays.
    OnEnter();
    Invalidate(TRUE);
    UpdateWindow();

    // The repaint has re-sampled the cells unmodulated and moved the bounds: the key commands'
    // state comes back over it.
    m_nModulation = place.modulation;
    CModulator modulator;
    modulator.ModulateNotes(m_nModulation, m_anCellNote, m_anKeyNote, m_anBaseCellNote, m_anBaseKeyNote);
    for (int i = 0; i < kCellCount; ++i) {
        m_anCellNote[i] = (place.cellsModulated ? m_anCellNote[i] : m_anBaseCellNote[i]) + place.cellShift;
    }
    m_nTranspose = place.transpose;
    m_nScaleHigh = place.scaleHigh;
    m_nScaleLow = place.scaleLow;
    OnKeyCommand(kRedrawKeyState);

    SendEffects();
    m_nVoiceIndex = place.voice == Place::kNoVoice ? 0 : place.voice;
    m_nProgram = 0;
    m_bVoiceChosen = false;
    if (place.voice != Place::kNoVoice)
        PutVoice(CVoiceDlg::VoiceRow(place.voice));
    else
        SendShort(kProgramChange, m_nProgram, 0);
    m_bPlaceSettling = settling;
    if (!settling)
        TellTakeThePlace(PlaceNews::Everything);
}

void CTovarinView::TellTakeThePlace(PlaceNews news)
{
    const Place place = CurrentPlace();
    const auto whereItIs = [](const Place& p) {
        return std::tie(p.centerX, p.centerY, p.span, p.dataLine, p.spinPos, p.scale, p.modulation, p.cellsModulated,
                        p.cellShift, p.transpose, p.scaleHigh, p.scaleLow);
    };
    if (m_takePlace &&
        (news == PlaceNews::Everything ? place == *m_takePlace : whereItIs(place) == whereItIs(*m_takePlace)))
        return;
    m_takePlace = place;
    midiOutText(g_hMidiOut, PlaceLine(place));
}

void CTovarinView::PutRegion(const PlaceRegion& region)
{
    m_dCenterX = region.centerX;
    m_dCenterY = region.centerY;
    m_dSpan = region.span;
    m_nDataCol = region.dataLine;
    m_nSpinPos = region.spinPos;
    DataSpin(*this)->SetPos(region.spinPos);
    m_ptDragStart = CPoint(0, 0);
    m_ptDragEnd = CPoint(0, 0);
}

void CTovarinView::ShowRegion(const PlaceRegion& region)
{
    PutRegion(region);
    OnEnter();
}

void CTovarinView::OnRegionBack()
{
    if (const std::optional<PlaceRegion> region = m_regionHistory.Back())
        ShowRegion(*region);
}

void CTovarinView::OnRegionForward()
{
    if (const std::optional<PlaceRegion> region = m_regionHistory.Forward())
        ShowRegion(*region);
}

void CTovarinView::UseSeedOnce(unsigned seed, bool fromCommandLine)
{
    (fromCommandLine ? m_commandLineSeed : m_placeSeed) = seed;
}

void CTovarinView::UseTuning(const std::optional<ScalaTuning>& tuning)
{
    KeyTuning before;
    KeyTuning after;
    MapKeys(m_tuning, before);
    MapKeys(tuning, after);
    m_tuning = tuning;
    // Until the first paint opens the output, the devices keep the command line's tuning.
    if (after != before && m_nDrawState != kDrawFirstPaint)
        midiOutSetTuning(g_hMidiOut, after);
}

unsigned CTovarinView::TakePerformanceSeed(unsigned timeSeed)
{
    const unsigned seed = m_commandLineSeed.value_or(m_placeSeed.value_or(timeSeed));
    m_commandLineSeed.reset();
    m_placeSeed.reset();
    m_lastSeed = seed;
    return seed;
}
