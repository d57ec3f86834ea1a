// The buttons' pictures, painted in code on transparent pixmaps.
#pragma once

#include <QPixmap>

namespace Pictures {
QPixmap OpenFolder();       // a yellow open folder
QPixmap OpenList();         // a yellow open folder with a page of list lines
QPixmap InsertOne();        // one blue triangle pointing right
QPixmap InsertAll();        // two blue triangles pointing right
QPixmap DeletePair();       // list lines with a red cross
QPixmap Diskette();         // a diskette
QPixmap Run(bool enabled);  // two green arrows bent into a circle, 18 x 18
}  // namespace Pictures
