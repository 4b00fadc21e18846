#pragma once
// The form view that holds the whole performance: the picture region, the colour-index grid, the
// notes of cells and keys, the play settings and the draw state. Its members are defined by
// subject across core/, view/ and dialogs/, each group below in the file it names; the message
// map is core/ViewMessageMap.cpp.
#include <optional>

#include "base/Counts.h"
#include "core/Place.h"
#include "core/PlaceHistory.h"
#include "platform/framework/Controls.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/Document.h"
#include "platform/framework/SliderCtrl.h"
#include "platform/framework/SpinButtonCtrl.h"
#include "platform/framework/View.h"

struct ScaleDefinition;

class CTovarinView : public CFormView {
    DECLARE_DYNCREATE(CTovarinView)

public:
    // Construction and state (core/ViewState.cpp).
    CTovarinView();
    ~CTovarinView() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    void OnResetView();
    void OnEnter();

    // Picture region.
    int m_nHalf;
    int m_nImageLeft;
    int m_nImageTop;
    int m_nMaxIter;
    int m_nColors;
    double m_dSpan;
    double m_dCenterX;
    double m_dCenterY;

    // Layout rectangles.
    CRect m_rcImage;
    CRect m_rcZoomArea;
    CRect m_arcCell[100];
    CRect m_arcKey[kKeyCount];
    CRect m_rcPlay;
    CRect m_rcGraph;

    // Palette and colours.
    int m_anRed[kColorCount];
    int m_anGreen[kColorCount];
    int m_anBlue[kColorCount];
    COLORREF m_crBack;
    COLORREF m_crMarker;

    // Colour index of each picture pixel, [column][row].
    int m_anIndex[100][600];

    // Data line and notes.
    int m_nDataCol;
    int m_anScale[100];
    int m_anCellNote[100];
    int m_anBaseCellNote[100];
    int m_anKeyNote[kKeyCount];
    int m_anBaseKeyNote[kKeyCount];
    CString m_astrNoteName[kNoteCount];
    CString m_astrKeyLabel[kKeyCount];
    CString m_strScale;
    int m_nScaleHigh;
    int m_nScaleLow;
    int m_nTranspose;
    int m_nModulation;
    int m_nFinalNote;

    // Play settings.
    int m_nTempoMs;
    int m_nCutMs;
    int m_nMeter;
    int m_nInterludeLen;
    int m_anInterlude[100];
    BOOL m_bNoteHeld;
    int m_nHeldNote;
    int m_nHeldChordNote;
    CPoint m_ptCursor;

    // Effect and voice settings.
    int m_nProgram;
    int m_nVoiceIndex;
    // Cell 0 plays program 0 as the synthesiser's default does before any choice; only a
    // choice draws the voice line, and the place keeps it.
    bool m_bVoiceChosen = false;
    int m_nReverb;
    int m_nChorus;
    int m_nModDepth;
    int m_nChordInterval;

    // Draw and input state.
    int m_nDrawState;
    CPoint m_ptDragStart;
    CPoint m_ptDragEnd;
    CString m_strStatus;
    int m_nSpinPos;
    CEdit m_editSpin;
    CSliderCtrl m_sliderTempo;

    // Sampling (core/Mandelbrot.cpp).
    void ComputeMandelbrot();

    // Scales (core/ScaleCommands.cpp; the table is res/Scales.cpp).
    void SelectScale(const ScaleDefinition& scale);
    // The scale's notes, keys and marker, without the repaint that shows them.
    void PutScale(const ScaleDefinition& scale);
    void OnScaleC();
    void OnScaleJpn();
    void OnScaleJpn2();
    void OnScaleJpn3();
    void OnScaleDor();
    void OnScaleOki();
    void OnScaleGyp();

    // Note names (core/NoteNames.cpp).
    void FillNoteNames();
    // A note's name; empty outside 0..127.
    const CString& NoteName(int note) const;
    // Each key's label becomes the name of its note; a note outside 0..127 keeps the old label.
    void RelabelKeys();

    // Key commands (core/KeyCommands.cpp).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnKeyCommand(char chKey);

    // MIDI (view/MidiNotes.cpp).
    BOOL OpenMidiOut();
    void CloseMidiOut();
    // Every message goes through here; one with a data byte outside 0..127 is dropped.
    void SendShort(BYTE status, int data1, int data2);
    void NoteOn(int velocity, int note);
    void ChordNoteOn(int note);
    void NoteOff(int note);
    void ShortNote(int note);

    // Palette and rendering (view/Rendering.cpp).
    void InitPaletteAndNames();
    void FillImageFrame(CDC* pDC);
    void RenderImage(CDC* pDC);

    // Painting (view/Painting.cpp).
    void OnDraw(CDC* pDC) override;
    // What a status text is decides its colours, whatever its words in the current language.
    enum class TextRole { Status, GraphLabel, Link, StopHint };
    void DrawStatusText(int nSize, int x, int y, CString text, TextRole role = TextRole::Status);
    // The text with blanks added until, in the status lines' font, it covers the other text.
    CString PaddedToCover(CString text, const CString& covered);
    void DrawScaleGraph();

    // Zoom (view/Zoom.cpp).
    void DrawZoomBand();
    void ApplyZoom();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

    // Mouse-over playing (view/Playing.cpp).
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnHoldTimer(UINT_PTR nIDEvent);
    // The sustained note and its chord note stop, and no note is held any more.
    void StopHeldNote();

    // Automatic performance (view/AutoPerformance.cpp).
    void OnAuto();
    void PlayAutoNote(int nIndex, int nVelocity, int nNote, int nLength, CPoint point);
    void OnAuto11();
    void OnAuto31();
    void OnAuto41();
    void OnUpdateAuto11(CCmdUI* pCmdUI);
    void OnUpdateAuto31(CCmdUI* pCmdUI);
    void OnUpdateAuto41(CCmdUI* pCmdUI);

    // Form controls (view/FormControls.cpp).
    void OnDeltaposSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnRButtonDown(UINT nFlags, CPoint point);

    // Places (core/PlaceView.cpp).
    Place CurrentPlace() const;
    // The view as the place was when it was read: the picture re-sampled, then the cells, keys
    // and status lines as they played, the voice and effects sent. Before the first paint the
    // place waits for it.
    void ShowPlace(const Place& place);
    PlaceRegion CurrentRegion() const;
    // Shows the region and data line again, as after a zoom; scale and sound stay as they are.
    void ShowRegion(const PlaceRegion& region);
    // The region and data line the next repaint samples, with no zoom band left.
    void PutRegion(const PlaceRegion& region);
    // Ctrl+Z and Ctrl+Shift+Z: the region and data line shown before, or again.
    void OnRegionBack();
    void OnRegionForward();
    // The next automatic performance starts the random numbers at the seed instead of the time;
    // a seed given on the command line goes before a place's.
    void UseSeedOnce(unsigned seed, bool fromCommandLine);
    // The seed of the performance starting now; it is kept for the place.
    unsigned TakePerformanceSeed(unsigned timeSeed);
    // Tells the take the place line at the start, and after a repaint (a zoom, Init, Enter, a
    // scale), M, B, U and D when the place has moved from the one told last: its region, data
    // line, scale or key commands' state; after an open or a paste when any of it differs. The
    // play and sound settings and the seed alone move nothing: the next line carries them.
    enum class PlaceNews { WhereItIs, Everything };
    void TellTakeThePlace(PlaceNews news = PlaceNews::WhereItIs);
    std::optional<Place> m_takePlace;
    // While the first paint or ShowPlace puts a place together, its repaints tell the take
    // nothing: it hears the place they end with.
    bool m_bPlaceSettling = false;
    // Puts the tuning in force on the output, when it changes the pitch of a key.
    void UseTuning(const std::optional<ScalaTuning>& tuning);
    std::optional<Place> m_pendingPlace;
    std::optional<unsigned> m_commandLineSeed;
    std::optional<unsigned> m_placeSeed;
    std::optional<unsigned> m_lastSeed;
    std::optional<ScalaTuning> m_tuning;
    PlaceHistory m_regionHistory;

    // Dialogs (dialogs/DialogCommands.cpp).
    void OnEffect();
    void OnVoice();
    // Puts the effect values in force on the device, as the effect dialog's OK does.
    void SendEffects();
    // Puts a row of the voice table in force, as the voice dialog's OK does: the status line and
    // the program change.
    void PutVoice(const CString& row);
    // The guide on a page: 0 the title page, 1 to 8 the help pages.
    void ShowGuide(int nPage);
    void OnGuide1();
    void OnGuide2();
    void OnGuide3();
    void OnGuide4();
    void OnGuide5();
    void OnGuide6();
    void OnGuide7();
    void OnGuide8();

    DECLARE_MESSAGE_MAP()
};
