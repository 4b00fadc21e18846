#include "platform/framework/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <cstdlib>

#include "platform/backend/Translation.h"
#include "platform/framework/CursorImage.h"
#include "platform/framework/DC.h"

namespace {

QString ToQString(const CString& text) { return QString::fromUtf8(text.c_str(), text.GetLength()); }
CString FromQString(const QString& text) { return CString(text.toUtf8().toStdString()); }
// A template's text in the interface language.
QString ItemText(const DialogItem& item) { return TranslatedText(kDialogsContext, item.text.c_str()); }
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// '&' marks the next character as the mnemonic and is not shown; "&&" shows one '&'.
QString WithoutMnemonics(const QString& text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// A control whose parent may choose its colours through WM_CTLCOLOR, asked when the control is
// made and each time it is shown. The answer CLR_INVALID keeps the default colours.
template <class QtControl>
class ParentColored : public QtControl {
public:
    ParentColored(CWnd* parent, UINT ctlColor) : QtControl(parent->GetWidget()), m_parent(parent), m_ctlColor(ctlColor)
    {
    }

    void AskColors()
    {
        CDC dc(nullptr);
        CtlColorArgs args{&dc, CWnd::FromWidget(this)};
        const auto background =
            static_cast<COLORREF>(m_parent->SendMessage(WM_CTLCOLOR, m_ctlColor, reinterpret_cast<LPARAM>(&args)));
        if (background == CLR_INVALID)
            return;
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ToQColor(background));
        palette.setColor(QPalette::Base, ToQColor(background));
        palette.setColor(QPalette::WindowText, ToQColor(dc.GetTextColor()));
        palette.setColor(QPalette::Text, ToQColor(dc.GetTextColor()));
        this->setPalette(palette);
        this->setAutoFillBackground(true);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        AskColors();
        QtControl::showEvent(event);
    }

private:
    CWnd* m_parent;
    UINT m_ctlColor;
};

// A label that keeps its text as given and shows it without mnemonic marks, unless told not to.
// Our face sets some texts a little wider than the one the templates were laid out for, so a
// left-aligned label that its text overflows takes the free room to its right: as much as the
// text needs, up to the parent's edge or the next control on its row; and any label is at least
// as tall as a line of its text.
class StaticLabel : public ParentColored<QLabel> {
public:
    StaticLabel(CWnd* parent, bool noPrefix, int layoutWidth)
        : ParentColored(parent, CTLCOLOR_STATIC), m_noPrefix(noPrefix), m_layoutWidth(layoutWidth)
    {
        setTextFormat(Qt::PlainText);
    }
    void SetText(const QString& text)
    {
        m_text = text;
        setText(m_noPrefix ? text : WithoutMnemonics(text));
        if (isVisible())
            FitText();
    }
    const QString& Text() const { return m_text; }

protected:
    // Every control of the template exists by the time the label shows.
    void showEvent(QShowEvent* event) override
    {
        FitText();
        ParentColored::showEvent(event);
    }

private:
    void FitText()
    {
        if (!pixmap().isNull())
            return;
        // Our face's line can be a pixel taller than the template's: the descenders show whole.
        if (!text().isEmpty() && height() < fontMetrics().height())
            resize(width(), fontMetrics().height());
        if ((alignment() & Qt::AlignHCenter) || !parentWidget())
            return;
        int right = parentWidget()->width();
        const QRect own(x(), y(), m_layoutWidth, height());
        for (const QObject* child : parentWidget()->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(child);
            if (sibling && sibling != this && !sibling->isWindow() && sibling->x() >= own.right() &&
                sibling->y() < own.bottom() + 1 && own.top() < sibling->y() + sibling->height())
                right = std::min(right, sibling->x());
        }
        resize(std::max(m_layoutWidth, std::min(sizeHint().width(), right - x())), height());
    }

    bool m_noPrefix;
    int m_layoutWidth;
    QString m_text;
};

using EditBox = ParentColored<QLineEdit>;

}  // namespace

bool SetControlText(QWidget* widget, const CString& text)
{
    if (auto* label = dynamic_cast<StaticLabel*>(widget))
        label->SetText(ToQString(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(ToQString(text));
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        button->setText(ToQString(text));
    else
        return false;
    return true;
}

bool GetControlText(const QWidget* widget, CString& text)
{
    if (const auto* label = dynamic_cast<const StaticLabel*>(widget))
        text = FromQString(label->Text());
    else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        text = FromQString(edit->text());
    else if (const auto* button = qobject_cast<const QPushButton*>(widget))
        text = FromQString(button->text());
    else
        return false;
    return true;
}

BOOL CButton::Create(const DialogItem& item, const RECT& rect, CWnd* pParentWnd)
{
    auto* button = new QPushButton(ItemText(item), pParentWnd->GetWidget());
    button->setGeometry(ToQRect(rect));
    button->setFocusPolicy((item.style & CS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    button->setDefault(item.kind == ControlKind::DefPushButton);
    button->setAutoDefault(false);
    const UINT id = static_cast<UINT>(item.id);
    QObject::connect(button, &QPushButton::clicked, button, [pParentWnd, button, id] {
        pParentWnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                reinterpret_cast<LPARAM>(CWnd::FromWidget(button)));
    });
    CreateWidget(button, pParentWnd, id);
    return TRUE;
}

BOOL CEdit::Create(const DialogItem& item, const RECT& rect, CWnd* pParentWnd)
{
    const bool readOnly = (item.style & CS_READONLY) != 0;
    auto* edit = new EditBox(pParentWnd, readOnly ? CTLCOLOR_STATIC : CTLCOLOR_EDIT);
    edit->setGeometry(ToQRect(rect));
    edit->setText(ItemText(item));
    edit->setReadOnly(readOnly);
    edit->setFrame((item.style & CS_BORDER) != 0);
    edit->setAlignment(((item.style & CS_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    edit->setFocusPolicy((item.style & CS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    if (readOnly) {
        // A box that cannot be typed into sits on the window's own colour, as a label does.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, ToQColor(pParentWnd->GetBackgroundColor()));
        edit->setPalette(palette);
    }
    CreateWidget(edit, pParentWnd, static_cast<UINT>(item.id));
    edit->AskColors();
    return TRUE;
}

BOOL CStatic::Create(const DialogItem& item, const RECT& rect, CWnd* pParentWnd)
{
    auto* label = new StaticLabel(pParentWnd, (item.style & CS_NOPREFIX) != 0, rect.right - rect.left);
    label->setGeometry(ToQRect(rect));
    if (item.kind == ControlKind::Icon) {
        // An icon keeps its own size, whatever the template says.
        const auto& icons = AfxGetResources().icons;
        const auto icon = icons.find(static_cast<UINT>(std::atoi(item.text.c_str())));
        if (icon != icons.end()) {
            label->setPixmap(QPixmap::fromImage(PixelArtImage(icon->second)));
            label->resize(icon->second.width, icon->second.height);
        }
    } else {
        label->setAlignment(((item.style & CS_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        label->SetText(ItemText(item));
    }
    CreateWidget(label, pParentWnd, static_cast<UINT>(item.id));
    label->AskColors();
    return TRUE;
}
