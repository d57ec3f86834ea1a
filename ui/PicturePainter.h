// The renumbering picture drawn with QPainter, from the same model as the
// SVG file: the panels of the board's sides, their outlines, the dots, the
// paths with their arrowheads and the labels where the model placed them.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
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
QString PanelTitleRu(korvane::TPanelView view);

QColor StyleColour(const korvane::TRenumberPicture& picture, size_t style);
