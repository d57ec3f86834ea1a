/*
 * Paints one-pixel strips, strip i being start + (end - start) * i / steps in integers: 0 to 255
 * over 10 strips ends at 229, a step short of the end colour. An empty rectangle paints nothing.
 */
#include "GradFill.h"

void FillGradient(QPainter& painter, const QRect& rect, QRgb start, QRgb end,
                  std::uint8_t direction) {
  const bool horizontal = direction == 1;
  const int steps = horizontal ? rect.width() : rect.height();
  if (steps <= 0 || rect.isEmpty()) return;
  auto channel = [&](int s, int e, int i) { return s + (e - s) * i / steps; };
  for (int i = 0; i < steps; ++i) {
    const QColor c(channel(qRed(start), qRed(end), i),
                   channel(qGreen(start), qGreen(end), i),
                   channel(qBlue(start), qBlue(end), i));
    if (horizontal)
      painter.fillRect(rect.left() + i, rect.top(), 1, rect.height(), c);
    else
      painter.fillRect(rect.left(), rect.top() + i, rect.width(), 1, c);
  }
}
