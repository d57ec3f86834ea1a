// Unit GradFill: a two-colour linear gradient.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <cstdint>

// Fills `rect` from `start` to `end`, each of red, green and blue
// interpolated by itself: left to right for direction 1 (one colour a
// column of pixels), top to bottom for any other direction (one colour a
// row). The colours are plain RGB values.
void FillGradient(QPainter& painter, const QRect& rect, QRgb start, QRgb end,
                  std::uint8_t direction);
