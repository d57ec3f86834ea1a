/*
 * Converts 8-bit colour channels to linear light, weighs them into a luminance, compares two
 * luminances as a ratio, and darkens a colour until that ratio holds on each background.
 */
#include "Colours.h"

#include <algorithm>
#include <cmath>

namespace {

double Channel(int c) {
  const double s = c / 255.0;
  return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
  return 0.2126 * Channel(c.red()) + 0.7152 * Channel(c.green()) +
         0.0722 * Channel(c.blue());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& colour,
                  std::initializer_list<QColor> backgrounds, double ratio) {
  QColor c = colour;
  for (int step = 0; step <= 100; ++step) {
    // Scaled from the original colour, not the previous step: step 0 tries it unchanged, step 50
    // halves it. With no backgrounds step 0 passes.
    c = QColor::fromRgbF(colour.redF() * (100 - step) / 100,
                         colour.greenF() * (100 - step) / 100,
                         colour.blueF() * (100 - step) / 100);
    if (std::all_of(
            backgrounds.begin(), backgrounds.end(),
            [&](const QColor& b) { return ContrastRatio(c, b) >= ratio; }))
      return c;
  }
  return Qt::black;
}
