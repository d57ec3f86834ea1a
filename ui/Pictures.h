// The buttons' pictures, painted in code on transparent pixmaps.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>

class QPainter;

namespace Pictures {
QPixmap OpenFolder();       // a yellow open folder
QPixmap OpenList();         // a yellow open folder with a page of list lines
QPixmap InsertOne();        // one blue triangle pointing right
QPixmap InsertAll();        // two blue triangles pointing right
QPixmap DeletePair();       // list lines with a red cross
QPixmap Diskette();         // a diskette
QPixmap Renumber();         // dots in two rows on a green board, a path
                            // through them in reading order
QPixmap Run(bool enabled);  // two green arrows bent into a circle, 18 x 18
QPixmap Help();             // a white question mark on a blue disc
}  // namespace Pictures

// The warning sign of a flagged pair: a triangle in `colour` with a white
// exclamation mark, `kWarningSignWidth` pixels wide, its right edge
// `kWarningSignGap` pixels inside `cell`'s, centred in its height.
inline constexpr int kWarningSignWidth = 11;
inline constexpr int kWarningSignGap = 3;
void DrawWarningSign(QPainter& p, const QRect& cell, const QColor& colour);
