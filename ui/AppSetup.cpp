#include "AppSetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "Platform.h"

void PrepareApplication() {
  QApplication::setApplicationName(QStringLiteral("Korvane"));
  korvane::sys::IgnoreFileSizeSignal();
  // Without Qt's translations installed the texts stay English; the window
  // works all the same.
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_ru"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
  else
    delete translator;
}
