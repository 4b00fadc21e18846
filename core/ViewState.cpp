// The view's life: construction, the reset command, the initial update of the form and the
// request for a full repaint.
#include "core/DrawState.h"
#include "core/PlaceKeeper.h"
#include "core/StartRegion.h"
#include "core/TovarinView.h"
#include "core/ViewLayout.h"
#include "core/ViewRanges.h"
#include "res/ResourceIds.h"

namespace {

// Where the picture starts in the view.
constexpr int kResetImageLeft = 20;
constexpr int kResetImageTop = 20;

// Tempo slider, in milliseconds between notes.
constexpr int kTempoTicFreq = 20;
constexpr int kTempoLineSize = 5;
constexpr int kTempoDefault = 160;

// Data-column spin control.
constexpr int kDataColDefault = 40;
constexpr UDACCEL kDataColAccel = {0, 1};

// Running bounds of the cell notes before any key command has seen them.
constexpr int kScaleHighStart = 2;
constexpr int kScaleLowStart = 125;

constexpr int kMiddleC = 60;
constexpr int kChordOctave = 12;

}  // namespace

// Every plain member starts at zero, so nothing is read before it is first written.
CTovarinView::CTovarinView()
    : CFormView(IDD_TOVARIN_FORM), m_nHalf(), m_nImageLeft(), m_nImageTop(), m_nMaxIter(), m_nColors(kColorCount),
      m_dSpan(), m_dCenterX(), m_dCenterY(), m_anRed(), m_anGreen(), m_anBlue(), m_crBack(), m_crMarker(), m_anIndex(),
      m_nDataCol(), m_anScale(), m_anCellNote(), m_anBaseCellNote(), m_anKeyNote(), m_anBaseKeyNote(), m_nScaleHigh(),
      m_nScaleLow(), m_nTranspose(), m_nModulation(), m_nFinalNote(), m_nTempoMs(), m_nCutMs(), m_nMeter(),
      m_nInterludeLen(), m_anInterlude(), m_bNoteHeld(), m_nHeldNote(), m_nHeldChordNote(), m_nProgram(),
      m_nVoiceIndex(), m_nReverb(), m_nChorus(), m_nModDepth(), m_nChordInterval(), m_nDrawState(kDrawFirstPaint),
      m_nSpinPos(0)
{
    OnResetView();
}

CTovarinView::~CTovarinView() { CloseMidiOut(); }

BOOL CTovarinView::PreCreateWindow(CREATESTRUCT& cs) { return CFormView::PreCreateWindow(cs); }

void CTovarinView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DATA_EDIT, m_editSpin);
    DDX_Control(pDX, IDC_TEMPO_SLIDER, m_sliderTempo);
    DDX_Text(pDX, IDC_DATA_EDIT, m_nSpinPos);
}

void CTovarinView::OnResetView()
{
    m_dSpan = kResetSpan;
    m_nMaxIter = kResetMaxIter;
    m_nHalf = kResetHalf;
    m_dCenterX = kResetCenterX;
    m_dCenterY = kResetCenterY;
    m_nImageLeft = kResetImageLeft;
    m_nImageTop = kResetImageTop;
    m_rcImage.SetRect(m_nImageLeft, m_nImageTop, m_nImageLeft + 2 * m_nHalf, m_nImageTop + 2 * m_nHalf);
    m_rcZoomArea.SetRect(0, 0, 2 * (m_nImageLeft + m_nHalf), 2 * (m_nImageTop + m_nHalf));
    // A sustained note stops here: the next move in the strip kills the timer that would stop it.
    if (m_bNoteHeld)
        StopHeldNote();
    // Before the first paint there is nothing to redraw.
    if (m_nDrawState != kDrawFirstPaint) {
        OnEnter();
    }
}

void CTovarinView::OnInitialUpdate()
{
    // The base class binds the controls (DoDataExchange) before they are set up here.
    CFormView::OnInitialUpdate();

    m_sliderTempo.SetRange(kTempoMin, kTempoMax, FALSE);
    m_sliderTempo.SetTicFreq(kTempoTicFreq);
    m_sliderTempo.SetLineSize(kTempoLineSize);
    m_nTempoMs = kTempoDefault;
    m_sliderTempo.SetPos(m_nTempoMs);
    // A new or opened document: the slider's text follows it back (the template's text says so
    // at start), as when the user moves it.
    if (m_nDrawState != kDrawFirstPaint)
        SendMessage(WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(&m_sliderTempo));
    // The framework's update erases the view: after a performance, whose paints draw nothing,
    // the picture comes back with a full repaint.
    if (m_nDrawState == kDrawPlayed)
        m_nDrawState = kDrawFull;

    auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_DATA_SPIN));
    pSpin->SetRange(kDataColMin, kDataColMax);
    pSpin->SetPos(kDataColDefault);
    pSpin->SetAccel(1, &kDataColAccel);

    m_nDataCol = kDataColDefault;
    m_nCutMs = 0;
    m_nScaleHigh = kScaleHighStart;
    m_nScaleLow = kScaleLowStart;
    m_nModulation = 0;
    m_nTranspose = 0;
    m_nMeter = 1;
    m_nFinalNote = kMiddleC;
    m_nHeldChordNote = kMiddleC;
    m_nHeldNote = kMiddleC;
    m_nProgram = 0;
    m_nVoiceIndex = 0;
    m_bVoiceChosen = false;
    m_nReverb = 0;
    m_nModDepth = 0;
    m_nChorus = 0;
    m_nChordInterval = kChordOctave;
    m_rcGraph = kGraphBox;

    // A new document's performance takes the time again; an opened place comes over these
    // defaults.
    m_placeSeed.reset();
    if (auto* keeper = dynamic_cast<PlaceKeeper*>(GetDocument())) {
        if (const std::optional<Place> place = keeper->TakeOpenedPlace())
            ShowPlace(*place);
        else
            UseTuning(keeper->NewDocumentTuning());
    }
}

void CTovarinView::OnEnter()
{
    GetDlgItem(IDC_AUTO)->EnableWindow(TRUE);
    m_nDrawState = kDrawFull;
    InvalidateRect(nullptr, FALSE);
}
