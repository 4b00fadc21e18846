/*
 * Wraps a horizontal QSlider so that user input reaches the parent window as WM_HSCROLL messages.
 * Keys, the wheel and the mouse all end in Qt's actionTriggered signal, where OnAction applies the
 * new value and then sends the matching code; TB_ENDTRACK follows once the gesture is over. The
 * CSliderCtrl setters go straight to the QSlider and trigger no action. Before the widget exists
 * they do nothing, and the getters return 0.
 */
#include "platform/framework/SliderCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <QWheelEvent>
#include <algorithm>

namespace {

using Action = QAbstractSlider::SliderAction;

// The notification each slider action sends; a move of the thumb sends TB_THUMBTRACK.
struct ActionCode {
    Action action;
    UINT code;
};
constexpr ActionCode kActionCodes[] = {
    {QAbstractSlider::SliderSingleStepSub, TB_LINEUP}, {QAbstractSlider::SliderSingleStepAdd, TB_LINEDOWN},
    {QAbstractSlider::SliderPageStepSub, TB_PAGEUP},   {QAbstractSlider::SliderPageStepAdd, TB_PAGEDOWN},
    {QAbstractSlider::SliderToMinimum, TB_TOP},        {QAbstractSlider::SliderToMaximum, TB_BOTTOM},
};

// Left and Up move towards the minimum, Right and Down towards the maximum.
struct KeyAction {
    int key;
    Action action;
};
constexpr KeyAction kKeyActions[] = {
    {Qt::Key_Left, QAbstractSlider::SliderSingleStepSub},  {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
    {Qt::Key_Right, QAbstractSlider::SliderSingleStepAdd}, {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
    {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},  {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
    {Qt::Key_Home, QAbstractSlider::SliderToMinimum},      {Qt::Key_End, QAbstractSlider::SliderToMaximum},
};

// A page is a fifth of the range.
constexpr int kPagesPerRange = 5;

}  // namespace

// A QSlider that reports its moves to the parent window as scroll notifications. Moves made by
// the program (SetPos, SetRange) report nothing.
class SliderWidget : public QSlider {
public:
    explicit SliderWidget(CWnd* parent) : QSlider(Qt::Horizontal, parent->GetWidget()), m_parent(parent)
    {
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { OnAction(action); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Keys are looked up here first because a QSlider by itself takes Key_Up as a step towards
        // the maximum, the opposite of the table.
        const auto* found = std::find_if(std::begin(kKeyActions), std::end(kKeyActions),
                                         [event](const KeyAction& k) { return k.key == event->key(); });
        if (found == std::end(kKeyActions)) {
            QSlider::keyPressEvent(event);
            return;
        }
        // Runs OnAction synchronously, so the parent gets the step's own code, such as TB_LINEUP,
        // before TB_ENDTRACK.
        triggerAction(found->action);
        Notify(TB_ENDTRACK);
    }

    void wheelEvent(QWheelEvent* event) override
    {
        const QPoint delta = event->angleDelta();
        // The vertical delta wins and the horizontal one counts only when it is zero. Just the
        // sign is used: 120 and 240 both make one line step towards the maximum.
        const int amount = delta.y() != 0 ? delta.y() : delta.x();
        if (amount == 0)
            return;
        triggerAction(amount > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        Notify(TB_ENDTRACK);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // Set before the base handler, which can already trigger a page step for a press beside
        // the thumb.
        m_mouseGesture = true;
        QSlider::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Read before the base handler runs, because that clears the pressed state when the drag
        // ends.
        const bool dragging = isSliderDown();
        QSlider::mouseReleaseEvent(event);
        if (dragging)
            Notify(TB_THUMBPOSITION, value());
        // The gesture lasts until the last button is up. With two buttons held, releasing the
        // first leaves the flag set, and TB_ENDTRACK goes out at the second release.
        if (m_mouseGesture && event->buttons() == Qt::NoButton) {
            m_mouseGesture = false;
            Notify(TB_ENDTRACK);
        }
    }

private:
    void OnAction(int action)
    {
        // Qt applies the new value only after this signal; the parent reads it at once.
        setValue(sliderPosition());
        // The wheel is taken as line steps, so a move is always the thumb following the mouse.
        if (action == QAbstractSlider::SliderMove) {
            Notify(TB_THUMBTRACK, value());
            return;
        }
        // Codes from the table carry position 0, so the parent has to ask the control for its
        // value. An action without an entry sends nothing.
        for (const ActionCode& entry : kActionCodes) {
            if (entry.action == action)
                Notify(entry.code);
        }
    }

    void Notify(UINT code, int pos = 0)
    {
        // The code travels in the low word and the position in the high word, where msgmap::Scroll
        // unpacks them as nSBCode and nPos. The position therefore has 16 bits to fit in.
        m_parent->SendMessage(WM_HSCROLL, MAKEWPARAM(code, static_cast<unsigned>(pos)),
                              reinterpret_cast<LPARAM>(CWnd::FromWidget(this)));
    }

    CWnd* m_parent;
    bool m_mouseGesture = false;
};

BOOL CSliderCtrl::Create(const DialogItem& item, const RECT& rect, CWnd* pParentWnd)
{
    auto* slider = new SliderWidget(pParentWnd);
    slider->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // Without CS_TABSTOP the slider can still be focused by a click, but the Tab key passes it by.
    slider->setFocusPolicy((item.style & CS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    slider->setTickInterval(1);
    // The tick interval alone shows nothing: without CS_AUTOTICKS the tick position stays at
    // QSlider's default, no ticks.
    if (item.style & CS_AUTOTICKS)
        slider->setTickPosition((item.style & CS_TICKSTOP) ? QSlider::TicksAbove : QSlider::TicksBelow);
    CreateWidget(slider, pParentWnd, static_cast<UINT>(item.id));
    return TRUE;
}

// Null when there is no widget, which is why each caller tests the result.
QSlider* CSliderCtrl::Slider() const { return qobject_cast<QSlider*>(GetWidget()); }

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL)
{
    if (QSlider* slider = Slider()) {
        slider->setRange(nMin, nMax);
        // A range of 0 to 100 gives a page of 20. For 0 to 3 the integer division gives 0, which
        // is raised to 1 so that a page step still moves the thumb.
        slider->setPageStep(std::max(1, (nMax - nMin) / kPagesPerRange));
    }
}

void CSliderCtrl::SetTicFreq(int nFreq)
{
    if (QSlider* slider = Slider())
        slider->setTickInterval(nFreq);
}

int CSliderCtrl::SetLineSize(int nSize)
{
    QSlider* slider = Slider();
    if (!slider)
        return 0;
    const int previous = slider->singleStep();
    slider->setSingleStep(nSize);
    return previous;
}

int CSliderCtrl::GetLineSize() const { return Slider() ? Slider()->singleStep() : 0; }

void CSliderCtrl::SetPos(int nPos)
{
    if (QSlider* slider = Slider())
        slider->setValue(nPos);
}

int CSliderCtrl::GetPos() const { return Slider() ? Slider()->value() : 0; }

int CSliderCtrl::GetRangeMin() const { return Slider() ? Slider()->minimum() : 0; }

int CSliderCtrl::GetRangeMax() const { return Slider() ? Slider()->maximum() : 0; }

int CSliderCtrl::GetTicFreq() const { return Slider() ? Slider()->tickInterval() : 0; }
