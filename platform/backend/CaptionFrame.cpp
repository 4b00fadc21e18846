#include "platform/backend/CaptionFrame.h"

#include <QCloseEvent>

#include "platform/backend/Caption.h"

CaptionFrame::CaptionFrame(QWidget* content, bool closeBox)
    : m_caption(new Caption(this, closeBox, false)), m_content(content)
{
    // A title bar hint would bring Qt's own title bar back.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(content->windowTitle());
    setFont(content->font());
    const int top = m_caption->sizeHint().height();
    content->setParent(this);
    content->move(0, top);
    m_caption->setGeometry(0, 0, content->width(), top);
    setFixedSize(content->width(), top + content->height());
}

void CaptionFrame::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowTitleChange)
        m_caption->update();
}

// The content decides, and goes itself when it agrees.
void CaptionFrame::closeEvent(QCloseEvent* event)
{
    event->ignore();
    m_content->close();
}
