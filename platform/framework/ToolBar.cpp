/*
 * Wraps a fixed QToolBar as a child window whose buttons, glyphs and tooltips come from a toolbar
 * resource. Create must run before LoadToolBar, which fills the bar and tags each button with its
 * command id. ApplyToolTips reads those ids back, so the style can change before or after loading.
 * A click goes to the parent as WM_COMMAND.
 */
#include "platform/framework/ToolBar.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QToolBar>

#include "platform/framework/CursorImage.h"
#include "platform/framework/Resources.h"

namespace {
// The tooltip is the second field of the command's string ("prompt\ntip").
QString ToolTipFor(UINT id)
{
    const std::string s = AfxLoadString(id);
    const size_t start = s.find('\n');
    if (start == std::string::npos) {
        return QString();
    }
    // For "Open a file\nOpen\nx" start is 11 and end is 16, so 4 characters are taken. Without a
    // second newline the rest of the string is the tip.
    const size_t end = s.find('\n', start + 1);
    return QString::fromStdString(s.substr(start + 1, end == std::string::npos ? end : end - start - 1));
}
}  // namespace

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd || !pParentWnd->GetWidget()) {
        return FALSE;
    }
    auto* bar = new QToolBar(pParentWnd->GetWidget());
    bar->setMovable(false);
    bar->setFloatable(false);
    CreateWidget(bar, pParentWnd, nID);
    m_dwBarStyle = dwStyle;
    if (dwStyle & WS_VISIBLE) {
        bar->show();
    }
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    auto* bar = qobject_cast<QToolBar*>(m_pWidget);
    const auto& toolbars = AfxGetResources().toolbars;
    auto found = toolbars.find(nIDResource);
    if (!bar || found == toolbars.end()) {
        return FALSE;
    }
    const Toolbar& resource = found->second;
    const QImage strip = PixelArtImage(resource.strip);
    bar->clear();
    bar->setIconSize(QSize(resource.glyphWidth, resource.glyphHeight));
    int glyph = 0;
    for (UINT id : resource.buttons) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        // Separators take no place in the strip: for buttons 5, 0, 6 with 16-pixel glyphs, 5 is
        // cut at x = 0 and 6 at x = 16.
        const QImage image = strip.copy(glyph * resource.glyphWidth, 0, resource.glyphWidth, resource.glyphHeight);
        ++glyph;
        QAction* action = bar->addAction(QIcon(QPixmap::fromImage(image)), QString());
        action->setData(id);
        // Like a menu item, a button never takes the keyboard from the view.
        bar->widgetForAction(action)->setFocusPolicy(Qt::NoFocus);
        QObject::connect(action, &QAction::triggered, bar, [this, id] {
            if (m_pParent) {
                // The zero high word equals BN_CLICKED, which CWnd::OnCommand routes through
                // OnCmdMsg.
                m_pParent->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0));
            }
        });
    }
    ApplyToolTips();
    return TRUE;
}

void CToolBar::SetBarStyle(DWORD dwStyle)
{
    m_dwBarStyle = dwStyle;
    ApplyToolTips();
}

// The buttons carry no text, so an action without a tooltip shows none.
void CToolBar::ApplyToolTips()
{
    auto* bar = qobject_cast<QToolBar*>(m_pWidget);
    if (!bar) {
        return;
    }
    const bool show = m_dwBarStyle & CBRS_TOOLTIPS;
    for (QAction* action : bar->actions()) {
        if (!action->isSeparator()) {
            action->setToolTip(show ? ToolTipFor(action->data().toUInt()) : QString());
        }
    }
}
