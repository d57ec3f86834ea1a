#include "AppSetup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QToolTip>
#include <QTranslator>

#include "platform/Platform.h"
#include "texts/Window.h"

QFont WindowFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                    QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  // Pixels, not points, so the height doesn't follow the screen's DPI setting.
  font.setPixelSize(11);
  return font;
}

void PrepareApplication() {
  QApplication::setApplicationName(QStringLiteral("Korvane"));
  korvane::sys::IgnoreFileSizeSignal();
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/korvane-48.png"));
  icon.addFile(QStringLiteral(":/icons/korvane-256.png"));
  QApplication::setWindowIcon(icon);
  QApplication::setFont(WindowFont());
  QToolTip::setFont(WindowFont());
  UseLanguage(korvane::texts::WindowLanguage());
}

void UseLanguage(korvane::TLanguage language) {
  korvane::texts::SetWindowLanguage(language);
  const bool russian = language == korvane::TLanguage::Russian;
  // Qt's own texts are English without a translator. The program carries
  // its own copy of the Russian one; a build without it looks in Qt's
  // folder, and without either the texts stay English.
  static QTranslator* installed = nullptr;
  if (installed) {
    QApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  if (!russian) return;
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral(":/i18n/qtbase_ru.qm")) ||
      translator->load(QStringLiteral("qtbase_ru"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
    installed = translator;
  } else {
    delete translator;
  }
}
