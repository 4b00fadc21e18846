#pragma once
// A frameless dialog window with the program's caption on top and one content widget below it,
// which lays itself out from its own top-left corner (a dialog's template). Closing the frame
// asks the content, as the window system's close box would.
#include <QWidget>

class Caption;

class CaptionFrame : public QWidget {
public:
    // The content becomes the frame's child below the caption; the frame keeps its size.
    CaptionFrame(QWidget* content, bool closeBox);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Caption* m_caption;
    QWidget* m_content;
};
