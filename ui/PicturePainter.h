// The renumbering picture drawn with QPainter, from the same model as the
// SVG file: the panels of the board's sides, their outlines, the dots, the
// paths with their arrowheads and the labels where the model placed them.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "renumber/PictureModel.h"

class QPainter;

// Draws the panels of `picture` (not its legend) in picture coordinates,
// panel i moved by offsets[i] when given; what lies wholly outside
// `visible` is left out.
void PaintRenumberPicture(QPainter& p, const korvane::TRenumberPicture& picture,
                          const QRectF& visible,
                          const std::vector<QPointF>& offsets = {});

// A panel's title in the window's words.
QString PanelTitle(korvane::TPanelView view);

// The lines a title is drawn in within `width`: one where it fits, else
// broken after the comma or the last blank that lets its first line fit
// (a line that still doesn't is cut short with an ellipsis).
QStringList TitleLines(const QString& title, const QFontMetricsF& metrics,
                       double width);
// The title's font, in the picture's units.
QFont PanelTitleFont(const QFont& base);

QColor StyleColour(const korvane::TRenumberPicture& picture, size_t style);
