// What the window program sets up once its application object exists; the
// window's tests set up the same way.
#pragma once

#include <QFont>

#include "text/Language.h"

// The window's font, which every window of the program shares: message
// boxes, file dialogs and tooltips too. It stands for 8-point MS Sans
// Serif: a sans face with Cyrillic, 11 pixels high, of about the same width.
QFont WindowFont();

// Titles the application "Korvane", gives it its icon and the window's font
// everywhere, makes Qt's own texts (dialog buttons, file dialogs) speak the
// window's language (texts::WindowLanguage), and lets a write past the
// file-size limit fail as an error instead of ending the program.
void PrepareApplication();

// The window and Qt's own texts in `language` from now on.
void UseLanguage(korvane::TLanguage language);
