#pragma once
// Files dropped on the main window open as Ctrl+O opens them.
#include <QObject>

class PlaceDrop : public QObject {
public:
    // The window takes drops from now on.
    explicit PlaceDrop(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
