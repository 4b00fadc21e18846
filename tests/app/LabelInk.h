#pragma once
// Where a label's text puts ink when nothing clips it.
#include <QLabel>
#include <QPainter>

// In the parent's coordinates: drawn as the label draws it, but with room around it and no
// clipping.
inline QRect TextInk(const QLabel* label)
{
    constexpr int kPad = 8;
    QImage image(label->size() + QSize(2 * kPad, 2 * kPad), QImage::Format_RGB32);
    const QColor background = label->palette().color(label->backgroundRole());
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(label->font());
    painter.setPen(label->palette().color(QPalette::WindowText));
    painter.drawText(QRect(QPoint(kPad, kPad), label->size()), int(label->alignment()) | Qt::TextDontClip,
                     label->text());
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background.rgb())
                ink |= QRect(x, y, 1, 1);
    return ink.translated(label->pos() - QPoint(kPad, kPad));
}

// The labels of the window that lose ink at their own right or bottom edge (descenders), at the
// window's right edge, or under a label stacked above them.
inline QStringList ClippedLabels(const QWidget* window)
{
    QStringList clipped;
    const QObjectList stacking = window->children();  // bottom to top
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        const QRect ink = TextInk(label);
        bool covered = false;
        for (const QLabel* other : labels)
            covered =
                covered || (stacking.indexOf(other) > stacking.indexOf(label) && other->geometry().intersects(ink));
        if (ink.right() > label->geometry().right() || ink.bottom() > label->geometry().bottom() ||
            ink.right() >= window->width() || covered)
            clipped << label->text();
    }
    return clipped;
}
