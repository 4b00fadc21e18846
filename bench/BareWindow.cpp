// The yardstick of the program's start: a minimal Qt widget program that opens a window of the
// program's size in the middle of the screen and paints it.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

// The program's whole window.
constexpr int kWidth = 370;
constexpr int kHeight = 325;
const QColor kBackground(192, 192, 192);

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kBackground); }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowTitle("Bare window");
    window.setFixedSize(kWidth, kHeight);
    window.move(window.screen()->geometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
