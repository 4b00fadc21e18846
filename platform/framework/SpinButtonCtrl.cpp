/*
 * Builds an up-down control from two arrow buttons and keeps its range, position, acceleration
 * table and buddy in UpDownWidget; CSpinButtonCtrl forwards to that widget. Arrow presses,
 * auto-repeats, arrow keys typed in the buddy and CSpinButtonCtrl::Step all meet in
 * UpDownWidget::Step. It first asks the parent with UDN_DELTAPOS, then moves, updates the buddy's
 * text and sends a scroll message. SetPos moves and updates the text without either of these
 * messages.
 */
#include "platform/framework/SpinButtonCtrl.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/framework/Controls.h"
#include "platform/framework/Services.h"

namespace {

// The range in force until SetRange is called, and the one GetRange reports when there is no
// widget.
constexpr int kDefaultLower = 0;
constexpr int kDefaultUpper = 100;
constexpr int kMsPerSecond = 1000;

// Keys that step the control while its buddy has the focus (the arrows themselves take none).
struct KeyStep {
    int key;
    int direction;
};
constexpr KeyStep kKeySteps[] = {{Qt::Key_Up, +1}, {Qt::Key_Right, +1}, {Qt::Key_Down, -1}, {Qt::Key_Left, -1}};

// Returns 0 for a key that does not step, which eventFilter takes as leave to pass the event on.
int KeyDirection(const QKeyEvent* event)
{
    for (const KeyStep& k : kKeySteps) {
        if (k.key == event->key())
            return k.direction;
    }
    return 0;
}

// An arrow that steps once when pressed and again at every auto-repeat while held.
class ArrowButton : public QToolButton {
public:
    ArrowButton(Qt::ArrowType arrow, QWidget* parent) : QToolButton(parent)
    {
        setArrowType(arrow);
        setAutoRepeat(true);
        setFocusPolicy(Qt::NoFocus);
        // Ignored makes the layout disregard the buttons' size hints, so the arrows fill whatever
        // rectangle the control gets, however small.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    // Virtual milliseconds since the press, for the acceleration table.
    std::int64_t HeldMs() const { return isDown() ? AfxServices().NowMs() - m_pressedAt : 0; }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Stored before the base handler, which emits pressed and so runs Step, and Step reads
        // HeldMs at once. Auto-repeat emits pressed again without a new mouse event, so the time
        // keeps counting from the first press.
        m_pressedAt = AfxServices().NowMs();
        QToolButton::mousePressEvent(event);
    }

private:
    std::int64_t m_pressedAt = 0;
};

}  // namespace

// The two arrows and the state of the control: range, position, acceleration and buddy.
class UpDownWidget : public QWidget {
public:
    UpDownWidget(CWnd* parent, UINT id, DWORD style)
        : QWidget(parent->GetWidget()), m_parent(parent), m_id(id), m_style(style)
    {
        const bool horizontal = (style & CS_HORZ) != 0;
        // Decreasing arrow first in the horizontal form (left), increasing first in the vertical one (top).
        auto* decrease = new ArrowButton(horizontal ? Qt::LeftArrow : Qt::DownArrow, this);
        auto* increase = new ArrowButton(horizontal ? Qt::RightArrow : Qt::UpArrow, this);
        m_arrows = {decrease, increase};
        QBoxLayout* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(horizontal ? decrease : increase);
        layout->addWidget(horizontal ? increase : decrease);
        // Connected to pressed and not clicked, so the first step comes on the way down;
        // auto-repeat emits pressed for each further step.
        connect(decrease, &QAbstractButton::pressed, this, [this] { Step(-1); });
        connect(increase, &QAbstractButton::pressed, this, [this] { Step(+1); });
        setFocusPolicy(Qt::NoFocus);
    }

    void SetBuddy(QWidget* buddy)
    {
        m_buddy = buddy;
        // The filter sees the buddy's key presses before the buddy does; without CS_ARROWKEYS the
        // arrow keys stay with the buddy.
        if (buddy && (m_style & CS_ARROWKEYS))
            buddy->installEventFilter(this);
    }
    QWidget* Buddy() const { return m_buddy; }

    void SetRange(int lower, int upper)
    {
        // Lower may be greater than upper; the order is kept because Step takes its sign from it.
        // The position is not adjusted here but at the next SetPos or Step.
        m_lower = lower;
        m_upper = upper;
    }
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }

    int SetPos(int pos)
    {
        const int previous = m_pos;
        m_pos = Clamp(pos);
        WriteBuddy();
        return previous;
    }
    int Pos() const { return m_pos; }

    void SetAccel(std::vector<UDACCEL> accel) { m_accel = std::move(accel); }

    void Step(int direction)
    {
        // A reversed range runs the other way.
        const int sign = m_upper < m_lower ? -1 : 1;
        // With a range of 10 to 0, position 5 and an increment of 1, the increasing arrow proposes
        // an iDelta of -1, which leads to 4.
        NMUPDOWN notify;
        notify.hdr = {Self(), m_id, UDN_DELTAPOS};
        notify.iPos = m_pos;
        notify.iDelta = direction * sign * Increment();
        // The parent gets a pointer to notify, so its handler can change iDelta, and the changed
        // value is what gets applied below. A non-zero result cancels the step: position, buddy
        // and scroll message are all left out.
        if (m_parent->SendMessage(WM_NOTIFY, m_id, reinterpret_cast<LPARAM>(&notify)) != 0)
            return;
        // At 98 in a range of 0 to 100, a delta of 5 stops at 100. The scroll message is sent even
        // when clamping leaves the position unchanged.
        m_pos = Clamp(m_pos + notify.iDelta);
        // Written before the scroll message, so a handler that reads the buddy finds the new
        // number.
        WriteBuddy();
        m_parent->SendMessage((m_style & CS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                              MAKEWPARAM(SB_THUMBPOSITION, static_cast<unsigned>(m_pos)),
                              reinterpret_cast<LPARAM>(Self()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_buddy && event->type() == QEvent::KeyPress) {
            const int direction = KeyDirection(static_cast<QKeyEvent*>(event));
            if (direction != 0) {
                // Returning true afterwards consumes the key, so the buddy does not act on it as
                // well, for instance by moving its caret.
                Step(direction);
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // The object that stands for this control now (the member bound by DDX_Control, if any).
    CWnd* Self() const { return CWnd::FromWidget(this); }

    // std::clamp requires its low bound not to exceed the high one, so a reversed range is put in
    // order first: with 100 to 0, 120 becomes 100.
    int Clamp(int pos) const { return std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper)); }

    // The entry in force after the arrow has been held so long; keys and tests step with the first.
    int Increment() const
    {
        // An arrow that is not down reports 0, so the maximum is the time of the one being held,
        // or 0 for a step by key.
        std::int64_t heldMs = 0;
        for (const ArrowButton* arrow : m_arrows)
            heldMs = std::max(heldMs, arrow->HeldMs());
        // The last entry whose time has been reached wins, so the table must be in ascending order
        // of nSec. With {0, 1}, {2, 5}, {5, 20} and an arrow held for 3000 ms, the result is 5.
        // When no entry applies, the step is 1.
        int increment = 1;
        for (const UDACCEL& entry : m_accel) {
            if (static_cast<std::int64_t>(entry.nSec) * kMsPerSecond <= heldMs)
                increment = static_cast<int>(entry.nInc);
        }
        return increment;
    }

    void WriteBuddy()
    {
        if (m_buddy && (m_style & CS_SETBUDDYINT))
            SetControlText(m_buddy, CString(std::to_string(m_pos)));
    }

    CWnd* m_parent;
    UINT m_id;
    DWORD m_style;
    std::vector<ArrowButton*> m_arrows;
    // A QPointer becomes null when the buddy is destroyed, so the null test in WriteBuddy also
    // covers a buddy that has gone.
    QPointer<QWidget> m_buddy;
    int m_lower = kDefaultLower;
    int m_upper = kDefaultUpper;
    int m_pos = kDefaultLower;
    std::vector<UDACCEL> m_accel{{0, 1}};
};

BOOL CSpinButtonCtrl::Create(const DialogItem& item, const RECT& rect, CWnd* pParentWnd)
{
    QWidget* parentWidget = pParentWnd->GetWidget();
    // The buddy is the control made just before: the parent's last child window so far.
    QWidget* buddy = nullptr;
    if (item.style & CS_AUTOBUDDY) {
        // Searched from the newest child backwards, skipping widgets that no CWnd stands for.
        // Dialog items must therefore be created in template order for the right buddy to be
        // found.
        const QList<QWidget*> siblings = parentWidget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        const auto last = std::find_if(siblings.rbegin(), siblings.rend(),
                                       [](const QWidget* w) { return CWnd::FromWidget(w) != nullptr; });
        if (last != siblings.rend())
            buddy = *last;
    }
    auto* upDown = new UpDownWidget(pParentWnd, static_cast<UINT>(item.id), item.style);
    QRect geometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (buddy && (item.style & CS_ALIGNRIGHT)) {
        // The arrows take the right end of the buddy, which gives up that width.
        QRect buddyGeometry = buddy->geometry();
        buddyGeometry.setWidth(std::max(0, buddyGeometry.width() - geometry.width()));
        buddy->setGeometry(buddyGeometry);
        // QRect::right() is x + width - 1, hence the + 1. A buddy at x 10 and 60 wide with arrows
        // 12 wide shrinks to 48, its right() is 57, and the arrows start at 58. Top and height
        // come from the buddy, not from the template.
        geometry = QRect(buddyGeometry.right() + 1, buddyGeometry.top(), geometry.width(), buddyGeometry.height());
    }
    upDown->setGeometry(geometry);
    upDown->SetBuddy(buddy);
    CreateWidget(upDown, pParentWnd, static_cast<UINT>(item.id));
    return TRUE;
}

// UpDownWidget does not declare Q_OBJECT, which qobject_cast would need, so the cast relies on C++
// type information. The result is null when there is no widget.
UpDownWidget* CSpinButtonCtrl::UpDown() const { return dynamic_cast<UpDownWidget*>(GetWidget()); }

void CSpinButtonCtrl::SetRange(short nLower, short nUpper)
{
    if (UpDownWidget* upDown = UpDown())
        upDown->SetRange(nLower, nUpper);
}

void CSpinButtonCtrl::GetRange(int& nLower, int& nUpper) const
{
    const UpDownWidget* upDown = UpDown();
    nLower = upDown ? upDown->Lower() : kDefaultLower;
    nUpper = upDown ? upDown->Upper() : kDefaultUpper;
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    UpDownWidget* upDown = UpDown();
    return upDown ? upDown->SetPos(nPos) : 0;
}

int CSpinButtonCtrl::GetPos() const { return UpDown() ? UpDown()->Pos() : 0; }

BOOL CSpinButtonCtrl::SetAccel(int nAccel, const UDACCEL* pAccel)
{
    UpDownWidget* upDown = UpDown();
    // A refused call leaves the current table in force.
    if (!upDown || nAccel <= 0 || !pAccel)
        return FALSE;
    // The entries are copied, so the caller's array need not outlive the call.
    upDown->SetAccel(std::vector<UDACCEL>(pAccel, pAccel + nAccel));
    return TRUE;
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    const UpDownWidget* upDown = UpDown();
    return upDown ? CWnd::FromWidget(upDown->Buddy()) : nullptr;
}

void CSpinButtonCtrl::Step(int direction)
{
    // Takes the same path as an arrow press, so the parent is notified and can cancel this step
    // too.
    if (UpDownWidget* upDown = UpDown())
        upDown->Step(direction);
}
