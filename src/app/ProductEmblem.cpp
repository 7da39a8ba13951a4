/*
 * Paints the emblem into a transparent square pixmap. Every coordinate is a fraction of the side,
 * so one drawing serves any size. It draws a roof triangle, the building's body, two windows and a
 * door, then a strip with alternating tick marks along its foot.
 */
#include "app/ProductEmblem.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

QPixmap productEmblem(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // a building under a roof, with a measuring rule along its foot
    QPainterPath roof;
    roof.moveTo(s * 0.08, s * 0.42);
    roof.lineTo(s * 0.50, s * 0.08);
    roof.lineTo(s * 0.92, s * 0.42);
    roof.closeSubpath();
    p.fillPath(roof, QColor(176, 58, 46));
    p.fillRect(QRectF(s * 0.18, s * 0.42, s * 0.64, s * 0.40), QColor(46, 64, 87));
    p.fillRect(QRectF(s * 0.28, s * 0.50, s * 0.14, s * 0.12), QColor(236, 241, 247));
    p.fillRect(QRectF(s * 0.58, s * 0.50, s * 0.14, s * 0.12), QColor(236, 241, 247));
    p.fillRect(QRectF(s * 0.43, s * 0.62, s * 0.14, s * 0.20), QColor(236, 241, 247));
    p.fillRect(QRectF(s * 0.06, s * 0.86, s * 0.88, s * 0.07), QColor(214, 170, 60));
    // The pen is never thinner than one pixel, so the ticks still show at small sizes; at size 128
    // it is 2 pixels.
    p.setPen(QPen(QColor(46, 64, 87), qMax(1.0, s / 64)));
    // Nine ticks, i from 0 to 8, placed from 0.08 of the side in steps of 0.105. The last one
    // lands at 0.92, under the roof's right end. Odd ticks reach 0.89 and even ones 0.91, so short
    // and long marks alternate.
    for (int i = 0; i <= 8; ++i) {
        const double x = s * (0.08 + 0.105 * i);
        p.drawLine(QPointF(x, s * 0.86), QPointF(x, s * (i % 2 ? 0.89 : 0.91)));
    }
    return pm;
}
