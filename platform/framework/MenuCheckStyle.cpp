/*
 * Paints a menu item's check mark as a two-segment stroked line and passes other primitives, and
 * check boxes outside a QMenu, to the underlying style. The mark's points are fractions mapped
 * into the option's rectangle at each paint, so the mark scales with the box.
 */
#include "platform/framework/MenuCheckStyle.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The mark's stroke and its three points, in fractions of the box the style gives it.
constexpr qreal kStrokeWidth = 0.14;
constexpr QPointF kMarkStart(0.2, 0.5);
constexpr QPointF kMarkBottom(0.42, 0.74);
constexpr QPointF kMarkEnd(0.8, 0.26);

QPointF InBox(const QRectF& box, QPointF at)
{
    // In a 20 by 20 box at the origin, (0.42, 0.74) becomes (8.4, 14.8).
    return box.topLeft() + QPointF(at.x() * box.width(), at.y() * box.height());
}

}  // namespace

// QProxyStyle takes ownership of the style it is given, so a separate instance is created by name
// and the application's own style object stays with QApplication.
MenuCheckStyle::MenuCheckStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void MenuCheckStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (element != PE_IndicatorCheckBox || !qobject_cast<const QMenu*>(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (!(option->state & State_On))
        return;
    // Disabled wins over selected, so a highlighted item that is disabled still takes the Text
    // role.
    const QPalette::ColorRole role = !(option->state & State_Enabled)   ? QPalette::Text
                                     : (option->state & State_Selected) ? QPalette::HighlightedText
                                                                        : QPalette::ButtonText;
    const QRectF box = QRectF(option->rect);
    QPainterPath mark(InBox(box, kMarkStart));
    mark.lineTo(InBox(box, kMarkBottom));
    mark.lineTo(InBox(box, kMarkEnd));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(
        QPen(option->palette.brush(role), kStrokeWidth * box.height(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(mark);
    painter->restore();
}
