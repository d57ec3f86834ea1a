// What the window program sets up once its application object exists; the
// window's tests set up the same way.
#pragma once

// Titles the application "Korvane", makes Qt's own texts (dialog buttons,
// file dialogs) Russian like the rest of the window, and lets a write past
// the file-size limit fail as an error instead of ending the program.
void PrepareApplication();
