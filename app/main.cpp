// The window program: the application titled "Korvane" and its one window.
#include <QApplication>

#include "AppSetup.h"
#include "TextCodec.h"
#include "UfrmMain.h"
#include "files/Paths.h"
#include "files/Settings.h"
#include "platform/Platform.h"
#include "texts/Window.h"

int main(int argc, char** argv) {
  korvane::sys::PrepareHeap();
  QApplication app(argc, argv);
  // The language is the settings file's, so it is read before anything is
  // shown.
  korvane::texts::SetWindowLanguage(
      korvane::WindowLanguageOf(korvane::WindowSettingsFile(
          TextCodec::ToPath(QApplication::applicationFilePath()))));
  PrepareApplication();
  TQtUserDialogs dialogs;
  auto* frmMain = new TfrmMain(dialogs, QApplication::applicationFilePath());
  frmMain->show();
  // A board given on the command line, as a file manager gives it.
  const QStringList args = QApplication::arguments();
  // "Open with" where a board and its schematic are both selected gives
  // both, in either order.
  if (args.size() > 2) {
    const bool schFirst =
        korvane::IsSchematicName(TextCodec::ToPath(args.at(1)));
    frmMain->OpenDesign(args.at(schFirst ? 2 : 1), args.at(schFirst ? 1 : 2));
  } else if (args.size() > 1) {
    frmMain->OpenBoard(args.at(1));
  }
  const int rc = QApplication::exec();
  delete frmMain;  // writes the settings on the way out
  return rc;
}
