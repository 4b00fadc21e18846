/*
 * An event filter on the window sees drag and drop events before the window's own handlers do. It
 * accepts those that carry a local file and hands the path of the first one to the application
 * object, at once or after a blocking handler has ended. Everything else goes on to QObject's
 * filter.
 */
#include "app/PlaceDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "app/TovarinApp.h"
#include "platform/backend/BlockingWait.h"

namespace {

// The first local file the drop carries; empty when none.
QString DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls()) {
        return {};
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

}  // namespace

PlaceDrop::PlaceDrop(QWidget* window) : QObject(window)
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool PlaceDrop::eventFilter(QObject* watched, QEvent* event)
{
    // Both event classes derive from QDropEvent, so one cast serves the two.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        if (!DroppedFile(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = DroppedFile(drop->mimeData());
        if (!file.isEmpty()) {
            drop->acceptProposedAction();
            // The lambda keeps its own copy of the path, since it may run after the event and its
            // data are gone.
            const auto open = [path = QFile::encodeName(file).toStdString()] {
                if (auto* app = static_cast<CTovarinApp*>(AfxGetApp())) {
                    app->OpenDroppedFile(path);
                }
            };
            // A drop while a handler blocks (the automatic performance) opens once it has ended.
            if (BlockingWait::Active()) {
                BlockingWait::RunAfter(this, open);
            } else {
                open();
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
