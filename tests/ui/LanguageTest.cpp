// The window in either language: English texts from the English
// catalogue, Qt's own texts along with them, and every caption whole at the
// window's sizes, in both languages.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "AppSetup.h"
#include "Harness.h"
#include "UfrmRenumber.h"
#include "texts/Window.h"

using korvane::TLanguage;

namespace {

// The language of one test, Russian again after it.
struct TLanguageFor {
  explicit TLanguageFor(TLanguage language) { UseLanguage(language); }
  ~TLanguageFor() { UseLanguage(TLanguage::Russian); }
};

// Whether the words of `label` run under a control beside it: a label
// grows with its words, over what stands next to it.
bool RunsUnder(QLabel* label, QWidget& top) {
  QString text = label->text();
  text.remove('&');
  const QRect words(label->geometry().topLeft(),
                    QSize(label->contentsMargins().left() +
                              label->fontMetrics().horizontalAdvance(text),
                          label->height()));
  for (QObject* o : label->parentWidget()->children()) {
    auto* other = qobject_cast<QWidget*>(o);
    if (other && other != label && other->isVisibleTo(&top) &&
        !other->isWindow() && other->geometry().intersects(words))
      return true;
  }
  return false;
}

// The captions of `top`'s visible labels, buttons and group boxes whose
// words don't fit in the room they have, or run under a control beside
// them.
QStringList Clipped(QWidget& top) {
  QStringList out;
  for (QWidget* w : top.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&top)) continue;
    QString text;
    int room = 0;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->wordWrap() || label->textFormat() == Qt::RichText) continue;
      if (!label->text().isEmpty() && RunsUnder(label, top)) {
        out << label->objectName() + ": " + label->text() + " (runs under)";
        continue;
      }
      text = label->text();
      room =
          label->contentsRect().width() - label->margin() * 2 - label->indent();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      text = button->text();
      // A button needs the room its size hint asks for its caption.
      if (!text.isEmpty() && button->sizeHint().width() > button->width())
        out << button->objectName() + ": " + text;
      continue;
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
      text = box->title();
      room = box->width() - 16;
    } else {
      continue;
    }
    text.remove('&');
    if (text.trimmed().isEmpty()) continue;
    if (w->fontMetrics().horizontalAdvance(text) > room)
      out << w->objectName() + ": " + text;
  }
  return out;
}

// Every text `top` shows or holds for a person: captions, titles, hints,
// placeholders, list items, the summary.
QStringList TextsOf(QWidget& top) {
  QStringList out{top.windowTitle()};
  for (QWidget* w : top.findChildren<QWidget*>()) {
    out << w->toolTip() << w->windowTitle();
    if (auto* label = qobject_cast<QLabel*>(w)) out << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) out << button->text();
    if (auto* box = qobject_cast<QGroupBox*>(w)) out << box->title();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
      out << edit->placeholderText();
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    if (auto* browser = qobject_cast<QTextBrowser*>(w))
      out << browser->toPlainText();
  }
  out.removeAll(QString());
  return out;
}

QStringList WithCyrillic(const QStringList& texts) {
  QStringList out;
  for (const QString& t : texts)
    for (QChar c : t)
      if (c.unicode() >= 0x400 && c.unicode() <= 0x4FF) {
        out << t;
        break;
      }
  return out;
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT
 private slots:
  // English from the English catalogue; the Russian window is as it was.
  void theWindowSpeaksTheLanguageChosen() {
    // The list's column titles are painted: the title row as the eye sees it.
    const auto titles = [](Harness& h) {
      QWidget* grid = h.dgRepls()->viewport();
      return grid->grab(QRect(0, 0, grid->width(), 17)).toImage();
    };
    QImage english;
    {
      TLanguageFor chosen(TLanguage::English);
      Harness h;
      english = titles(h);
      QCOMPARE(h.btnRun()->text(), QString("&Rename"));
      QCOMPARE(h.btnClose()->text(), QString("&Close"));
      QCOMPARE(h.lblSrcFile()->text(), QString("Source file:"));
      // The help in English beside the program, the About box in English.
      h.btnHelp()->click();
      QCOMPARE(h.dialogs.openedFiles,
               std::vector<QString>{Shown(h.dir / "help-en.chm")});
      QTest::mouseClick(h.lblEmail(), Qt::LeftButton);
      QVERIFY(!h.dialogs.messages.empty());
      QCOMPARE(h.dialogs.messages.back().caption, QString("About"));
      QVERIFY(h.dialogs.messages.back().text.contains("MIT licence"));
      h.btnRun()->click();
      QCOMPARE(h.Errors(),
               std::vector<std::string>{
                   "No source file is chosen. Choose a board or a schematic."});
    }
    Harness h;
    QCOMPARE(h.btnRun()->text(), QString::fromUtf8("З&аменить"));
    QCOMPARE(h.lblSrcFile()->text(), QString::fromUtf8("Исходный файл:"));
    QVERIFY(titles(h) != english);
  }

  // In English no Russian word is left in the main window or in the
  // renumbering dialog (with its summary and a fault's words).
  void noRussianInTheEnglishWindow() {
    TLanguageFor chosen(TLanguage::English);
    Harness h;
    h.ChooseSource(testutil::CorpusDir() + "/turbofmpro__TurboFMpro.pcb");
    QVERIFY2(WithCyrillic(TextsOf(*h.w)).isEmpty(),
             qPrintable(WithCyrillic(TextsOf(*h.w)).join(" | ")));
    QStringList dialog;
    h.dialogs.dialogScripts.push_back([&](QDialog& d) {
      dialog = TextsOf(d);
      d.findChild<QLineEdit*>("edGrid")->setText("2.5x");
      dialog << TextsOf(d);
      d.done(QDialog::Rejected);
      return int(QDialog::Rejected);
    });
    h.btnRenumber()->click();
    QVERIFY(dialog.size() > 20);
    QVERIFY2(WithCyrillic(dialog).isEmpty(),
             qPrintable(WithCyrillic(dialog).join(" | ")));
  }

  // Qt's own buttons speak the window's language too.
  void qtsOwnTextsFollow() {
    for (const auto& [language, yes] :
         {std::pair{TLanguage::English, QString("Yes")},
          std::pair{TLanguage::Russian, QString::fromUtf8("Да")}}) {
      TLanguageFor chosen(language);
      TQtUserDialogs real;
      QString shown;
      QTimer::singleShot(50, [&] {
        if (auto* box =
                qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          shown = box->button(QMessageBox::Yes)->text().remove('&');
          box->button(QMessageBox::No)->click();
        }
      });
      QCOMPARE(real.MessageBox(nullptr, "?", "Korvane", TMsgKind::Question),
               TMsgAnswer::No);
      QCOMPARE(shown, yes);
    }
  }

  // Every caption whole, in both languages, at the window's first size, at
  // its smallest, and in the renumbering dialog.
  void everyCaptionWholeInBothLanguages() {
    for (TLanguage language : {TLanguage::English, TLanguage::Russian}) {
      TLanguageFor chosen(language);
      Harness h;
      const char* name = language == TLanguage::English ? "English" : "Russian";
      QVERIFY2(Clipped(*h.w).isEmpty(),
               qPrintable(QString(name) + ": " + Clipped(*h.w).join("; ")));
      h.w->resize(h.w->minimumSize());
      QApplication::processEvents();
      QVERIFY2(Clipped(*h.w).isEmpty(),
               qPrintable(QString(name) +
                          ", smallest: " + Clipped(*h.w).join("; ")));
      h.ChooseSource(testutil::CorpusDir() + "/turbofmpro__TurboFMpro.pcb");
      QStringList dialog;
      h.dialogs.dialogScripts.push_back([&](QDialog& d) {
        d.resize(d.minimumSizeHint());
        QApplication::processEvents();
        dialog = Clipped(d);
        d.done(QDialog::Rejected);
        return int(QDialog::Rejected);
      });
      h.btnRenumber()->click();
      QVERIFY2(
          dialog.isEmpty(),
          qPrintable(QString(name) + ", renumbering: " + dialog.join("; ")));
    }
  }
};

int RunLanguageTests(int argc, char** argv) {
  LanguageTest t;
  return ExecTests(&t, argc, argv);
}

#include "LanguageTest.moc"
