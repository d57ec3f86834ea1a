/*
 * Draws small icons with QPainter at fixed pixel coordinates, shape over shape, so the order of
 * the calls decides what covers what. Each function in Pictures paints a freshly cleared pixmap
 * and returns it. The shared shape helpers leave their pen and brush set, so a caller sets its own
 * before drawing further. The warning sign goes onto the caller's painter, whose state is put
 * back.
 */
#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A new pixmap's pixels are undefined until filled, so this must come before any painting.
QPixmap Blank(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  return pm;
}

void Folder(QPainter& p) {
  const QColor edge(128, 96, 0), back(230, 180, 40), front(255, 220, 90);
  p.setPen(edge);
  p.setBrush(back);
  p.drawPolygon(QPolygon({{1, 3}, {6, 3}, {7, 5}, {13, 5}, {13, 13}, {1, 13}}));
  p.setBrush(front);
  p.drawPolygon(QPolygon({{3, 7}, {15, 7}, {13, 13}, {1, 13}}));
}

void ListLines(QPainter& p, int x, int y, int rows) {
  p.setPen(QColor(40, 40, 40));
  for (int i = 0; i < rows; ++i) p.drawLine(x, y + 2 * i, x + 6, y + 2 * i);
}

void Triangle(QPainter& p, int x) {
  p.setPen(QColor(0, 0, 128));
  p.setBrush(QColor(40, 90, 220));
  p.drawPolygon(QPolygon({{x, 3}, {x + 6, 8}, {x, 13}}));
}

}  // namespace

namespace Pictures {

QPixmap OpenFolder() {
  QPixmap pm = Blank(16);
  QPainter p(&pm);
  Folder(p);
  return pm;
}

QPixmap OpenList() {
  QPixmap pm = Blank(16);
  QPainter p(&pm);
  Folder(p);
  p.setPen(QColor(90, 90, 90));
  p.setBrush(Qt::white);
  p.drawRect(7, 0, 8, 10);
  ListLines(p, 8, 2, 4);
  return pm;
}

QPixmap Renumber() {
  QPixmap pm = Blank(16);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(20, 90, 40));
  p.setBrush(QColor(120, 190, 120));
  // Half-pixel corners put the antialiased one-pixel outline on whole pixels, which keeps it
  // sharp.
  p.drawRect(QRectF(0.5, 1.5, 15, 13));
  // The reading order: along the upper row, back, along the lower.
  p.setPen(QPen(QColor(0, 0, 128), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({{3.5, 5}, {12.5, 5}, {3.5, 11}, {12.5, 11}}));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // The dots go on after the path and hide it where they lie.
  for (QPointF c : {QPointF(3.5, 5), QPointF(8, 5), QPointF(12.5, 5),
                    QPointF(3.5, 11), QPointF(8, 11), QPointF(12.5, 11)})
    p.drawEllipse(c, 1.6, 1.6);
  return pm;
}

QPixmap InsertOne() {
  QPixmap pm = Blank(16);
  QPainter p(&pm);
  Triangle(p, 5);
  return pm;
}

QPixmap InsertAll() {
  QPixmap pm = Blank(16);
  QPainter p(&pm);
  Triangle(p, 1);
  Triangle(p, 8);
  return pm;
}

QPixmap DeletePair() {
  QPixmap pm = Blank(16);
  QPainter p(&pm);
  p.setPen(QColor(90, 90, 90));
  p.setBrush(Qt::white);
  p.drawRect(1, 1, 10, 13);
  ListLines(p, 3, 4, 5);
  QPen cross(QColor(220, 0, 0), 2);
  p.setPen(cross);
  p.drawLine(8, 8, 14, 14);
  p.drawLine(14, 8, 8, 14);
  return pm;
}

QPixmap Diskette() {
  QPixmap pm = Blank(16);
  QPainter p(&pm);
  p.setPen(QColor(0, 0, 60));
  p.setBrush(QColor(40, 60, 140));
  p.drawPolygon(QPolygon({{1, 1}, {13, 1}, {15, 3}, {15, 15}, {1, 15}}));
  p.setBrush(Qt::white);
  p.drawRect(4, 2, 8, 5);
  p.setBrush(QColor(190, 190, 190));
  p.drawRect(4, 10, 8, 5);
  return pm;
}

QPixmap Run(bool enabled) {
  QPixmap pm = Blank(18);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor line = enabled ? QColor(0, 140, 0) : QColor(128, 128, 128);
  const QColor light = enabled ? QColor(0, 200, 0) : QColor(255, 255, 255);
  for (int half = 0; half < 2; ++half) {
    QPainterPath arc;
    const QRectF box(3, 3, 12, 12);
    // Qt's angles run counter-clockwise from three o'clock. The halves sweep from 110 to 250 and
    // from 290 to 430, which is 70, leaving 40-degree gaps at the top and bottom.
    arc.arcMoveTo(box, 90 + 180 * half + 20);
    arc.arcTo(box, 90 + 180 * half + 20, 140);
    p.setPen(QPen(light, 3.2, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(arc);
    p.setPen(QPen(line, 1.0));
    // The arrow head at the end of each arc.
    const QPointF tip = arc.currentPosition();
    const double dir = half == 0 ? 1.0 : -1.0;
    QPolygonF head({tip + QPointF(-3 * dir, -3),
                    tip + QPointF(3 * dir, -1 * dir),
                    tip + QPointF(-1 * dir, 3)});
    p.setBrush(light);
    p.drawPolygon(head);
  }
  return pm;
}

QPixmap Help() {
  QPixmap pm = Blank(16);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0, 50, 130));
  p.setBrush(QColor(30, 100, 200));
  p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
  // A size in pixels keeps the glyph within the 16-pixel disc whatever the screen's resolution.
  f.setPixelSize(13);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
  return pm;
}

}  // namespace Pictures

void DrawWarningSign(QPainter& p, const QRect& cell, const QColor& colour) {
  const int w = kWarningSignWidth, h = 10;
  // QRect::right() is the last column inside the cell, hence the + 1. In a cell 100 wide starting
  // at 0, x is 99 - 3 - 11 + 1 = 86: the sign takes columns 86 to 96, and 97 to 99 stay free.
  const int x = cell.right() - kWarningSignGap - w + 1;
  const int y = cell.top() + (cell.height() - h) / 2;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygon({{x + w / 2, y}, {x + w, y + h}, {x, y + h}}));
  // w / 2 is 5, the middle of 11 columns. The stroke fills rows y + 3 to y + 6 and the dot row y +
  // 8, with one row of colour between.
  p.fillRect(x + w / 2, y + 3, 1, 4, Qt::white);
  p.fillRect(x + w / 2, y + 8, 1, 1, Qt::white);
  p.restore();
}
