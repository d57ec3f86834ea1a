// Colours chosen for contrast: text and marks that stay readable on the
// backgrounds they are drawn on, whatever the platform's palette.
#pragma once

#include <QColor>
#include <initializer_list>

// The contrast ratio of two colours (WCAG 2): from 1 (the same) to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// `colour`, darkened in steps as little as it takes to reach `ratio`
// against every one of `backgrounds` (black when nothing lighter does).
QColor ReadableOn(const QColor& colour,
                  std::initializer_list<QColor> backgrounds,
                  double ratio = 4.5);
