// Renumbering in the window: the dialog's pairs are the command line's, they
// go to the replacement list as a loaded list does, the run that follows
// writes what the command line writes, and the options are remembered.
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "Harness.h"
#include "PicturePainter.h"
#include "UfrmRenumber.h"
#include "board/ReplFile.h"
#include "renumber/RenumberPicture.h"
#include "texts/Say.h"
#include "texts/Window.h"

using testutil::ReadAll;
using testutil::WriteAll;

namespace {

// korvane-cli beside this program, run to the end; its exit code.
int Cli(const QStringList& args, QString* err = nullptr) {
  QProcess p;
  p.start(QCoreApplication::applicationDirPath() + "/korvane-cli", args);
  p.waitForFinished(120000);
  if (err) *err = QString::fromUtf8(p.readAllStandardError());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A field of the dialog, found by its name as a person finds it by its
// label; a test that names one the dialog lacks stops at once.
template <class W>
W* Field(QObject& dialog, const char* name) {
  W* w = dialog.findChild<W*>(name);
  if (!w) qFatal("the renumbering dialog has no %s", name);
  return w;
}

// The pixel of a grabbed image at a point of the widget: on a screen of
// more than 96 dpi (wine's 120) the image has more pixels than the widget.
QColor Pixel(const QImage& image, const QPointF& at) {
  return image.pixelColor((at * image.devicePixelRatio()).toPoint());
}

// Opens the dialog from its button, lets `look` work it, and closes it with
// `result` unless `look` did.
void WithDialog(Harness& h, std::function<void(TfrmRenumber&)> look,
                int result = QDialog::Rejected) {
  h.dialogs.dialogScripts.push_back([look, result](QDialog& d) {
    auto& dlg = static_cast<TfrmRenumber&>(d);
    look(dlg);
    if (dlg.isVisible()) dlg.done(result);
    return dlg.result();
  });
  QVERIFY(h.btnRenumber()->isEnabled());
  h.btnRenumber()->click();
}

struct TOptionsCase {
  const char* name;
  int order, corner;  // the combo boxes' rows
  QStringList cli;
};

const TOptionsCase kCases[] = {
    {"default", 0, 0, {}},
    {"columns from top-right",
     1,
     1,
     {"--by", "columns", "--from", "top-right"}},
    {"number", 2, 0, {"--by", "number"}},
};

}  // namespace

class RenumberTest : public QObject {
  Q_OBJECT
 private slots:
  // On every corpus board, the dialog's pairs are the list file
  // korvane-cli renumber writes with the same options.
  void everyCorpusBoardGivesTheCommandLinesPairs() {
    Harness h;
    size_t compared = 0, withPairs = 0;
    for (const std::string& board : testutil::CorpusFiles(false)) {
      h.ChooseSource(board);
      QVERIFY2(h.Errors().empty(), board.c_str());
      if (h.w->Placements().Items.empty()) {
        // The command line has nothing to renumber there either.
        QCOMPARE(Cli({"renumber", Q(board)}), 0);
        continue;
      }
      for (const TOptionsCase& c : kCases) {
        std::vector<korvane::TReplPair> pairs;
        WithDialog(h, [&](TfrmRenumber& d) {
          Field<QComboBox>(d, "cbOrder")->setCurrentIndex(c.order);
          Field<QComboBox>(d, "cbCorner")->setCurrentIndex(c.corner);
          QVERIFY(!d.Model().Problem());
          pairs = d.Model().Pairs();
        });
        const std::string list = h.dir / "cli.txt";
        std::remove(list.c_str());
        QString err;
        QCOMPARE(Cli(QStringList{"renumber", Q(board), "-o", Q(list), "--yes"} +
                         c.cli,
                     &err),
                 0);
        const std::string want = ReadAll(list);  // none: nothing renumbered
        QVERIFY2(korvane::ReplListText(pairs) == want,
                 (board + " " + c.name).c_str());
        ++compared;
        withPairs += !pairs.empty();
      }
    }
    QVERIFY(compared >= 3 * 12);
    QVERIFY(withPairs >= 2 * 12);
  }

  // Ctrl+R opens renumbering as its button does.
  void ctrlROpensTheDialog() {
    Harness h;
    h.ChooseSource(testutil::CorpusDir() + "/A600_8mb_2008__a600_8mb_2008.pcb");
    bool opened = false;
    h.dialogs.dialogScripts.push_back([&](QDialog& d) {
      opened = true;
      d.done(QDialog::Rejected);
      return int(QDialog::Rejected);
    });
    h.dgComps()->setFocus();
    QTest::keyClick(h.dgComps(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(opened);
  }

  // The dialog and the command line read every option text by one set of
  // rules: separators, blanks, empty items, a comma in the grid.
  void optionTextsReadAlikeInBothPrograms() {
    Harness h;
    const std::string board =
        testutil::CorpusDir() + "/Carnivore2__carnivore2.pcb";
    h.ChooseSource(board);
    const struct {
      QString grid, start, only, skip, bottom;
    } cases[] = {
        {"1,27", "5; R=100, C=200,", "R; C, ", " R1 ; C2 ,", " 300 "},
        {" 2.54 ", " R=7 ;", "", "", "1"},
        {"5", "", "C;;", "C1,C3", " 40"},
    };
    for (const auto& c : cases) {
      std::vector<korvane::TReplPair> pairs;
      WithDialog(h, [&](TfrmRenumber& d) {
        Field<QLineEdit>(d, "edGrid")->setText(c.grid);
        Field<QLineEdit>(d, "edStart")->setText(c.start);
        Field<QLineEdit>(d, "edOnly")->setText(c.only);
        Field<QLineEdit>(d, "edSkip")->setText(c.skip);
        Field<QCheckBox>(d, "chbBottomOwn")->setChecked(true);
        Field<QLineEdit>(d, "edBottomStart")->setText(c.bottom);
        QVERIFY2(!d.Model().Problem(), qPrintable(d.SummaryText()));
        pairs = d.Model().Pairs();
      });
      QStringList args = {"renumber", Q(board), "-o",   Q(h.dir / "o.txt"),
                          "--yes",    "--grid", c.grid, "--bottom-start",
                          c.bottom};
      for (const auto& [option, text] :
           {std::pair<const char*, QString>{"--start", c.start},
            {"--only", c.only},
            {"--skip", c.skip}})
        if (!text.isEmpty()) args << option << text;
      std::remove((h.dir / "o.txt").c_str());
      QString err;
      QCOMPARE(Cli(args, &err), 0);
      QVERIFY2(!pairs.empty(), qPrintable(c.start));
      QVERIFY2(korvane::ReplListText(pairs) == ReadAll(h.dir / "o.txt"),
               qPrintable(c.start + " | " + err));
    }
  }

  // «В список замен» asks first when the list isn't empty (as loading a
  // list does), then the pairs are the list, their components marked and
  // the flags shown; the run then writes what korvane-cli rename
  // --designators-only writes with that list.
  void toTheListThenTheRun() {
    Harness h;
    const std::string board =
        testutil::CorpusDir() + "/A600_8mb_2008__a600_8mb_2008.pcb";
    h.ChooseSource(board);
    h.dgComps()->SelectCell(1, 1);
    h.btnInsert()->click();
    QCOMPARE(h.w->Repls().Count(), 1);

    // No: the list stays, and so does the dialog.
    h.dialogs.answers = {TMsgAnswer::No};
    std::vector<korvane::TReplPair> pairs;
    WithDialog(h, [&](TfrmRenumber& d) {
      pairs = d.Model().Pairs();
      Field<QPushButton>(d, "btnToList")->click();
      QVERIFY(d.isVisible());
    });
    QCOMPARE(h.w->Repls().Count(), 1);
    QCOMPARE(h.dialogs.messages.back().text,
             QString::fromUtf8(korvane::texts::WindowWord(
                 korvane::texts::T::WinReplListNotEmptyRenumber)));
    QVERIFY(!h.dialogs.messages.back().text.contains("из файла"));

    h.dialogs.answers = {TMsgAnswer::Yes};
    const size_t asked = h.dialogs.messages.size();
    WithDialog(h, [&](TfrmRenumber& d) {
      Field<QPushButton>(d, "btnToList")->click();
      QVERIFY(!d.isVisible());
      QCOMPARE(d.result(), int(QDialog::Accepted));
    });
    QCOMPARE(h.dialogs.messages.size(), asked + 1);
    QVERIFY(pairs.size() > 20);
    QCOMPARE(size_t(h.w->Repls().Count()), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
      QCOMPARE(h.w->Repls().Items(int(i)).OldRefdes, pairs[i].Old);
      QCOMPARE(h.w->Repls().Items(int(i)).NewRefdes, pairs[i].New);
    }
    size_t marked = 0;
    for (int i = 0; i < h.w->Comps().Count(); ++i)
      marked += h.w->Comps().Items(i).InRepl;
    QCOMPARE(marked, pairs.size());
    QCOMPARE(h.w->ReplChecks().size(), pairs.size());
    QVERIFY(h.w->ReplsModified());

    // The run; the question before a colliding run, if asked, answered by
    // its default.
    const std::string out = h.dir / "window.pcb";
    h.dialogs.files.push_back(Q(out));
    h.btnDstFile()->click();
    h.dialogs.choiceAnswers = {0};
    h.btnRun()->click();
    QVERIFY(h.Errors().empty());
    const std::string list = h.dir / "list.txt";
    WriteAll(list, korvane::ReplListText(pairs));
    const std::string cliOut = h.dir / "cli.pcb";
    QString err;
    QCOMPARE(Cli({"rename", Q(board), "-o", Q(cliOut), "--repl", Q(list),
                  "--designators-only"},
                 &err),
             0);
    const std::string got = ReadAll(out), want = ReadAll(cliOut);
    QVERIFY(!want.empty());
    QVERIFY(got == want);
  }

  // The options are remembered in a section of their own, however the
  // dialog closes; [Main] stays as it was.
  void optionsSurviveARestart() {
    {
      // A settings file the dialog makes begins with [Main] all the same.
      Harness first;
      first.ChooseSource(testutil::CorpusDir() + "/Carnivore2__carnivore2.pcb");
      WithDialog(first, [](TfrmRenumber&) {});
      QCOMPARE(first.Settings().substr(0, 8), std::string("[Main]\r\n"));
      first.End();
      const std::string ini = first.Settings();
      QCOMPARE(ini.substr(0, 8), std::string("[Main]\r\n"));
      QVERIFY(ini.find("[Renumber]") != std::string::npos);
    }
    Harness h;
    h.ChooseSource(testutil::CorpusDir() + "/Carnivore2__carnivore2.pcb");
    h.End();
    const std::string before = h.Settings();
    const std::string main = before.substr(0, before.find("[Window]"));
    h.Start();
    h.ChooseSource(testutil::CorpusDir() + "/Carnivore2__carnivore2.pcb");
    WithDialog(h, [](TfrmRenumber& d) {
      Field<QLineEdit>(d, "edGrid")->setText("1,27");
      Field<QComboBox>(d, "cbOrder")->setCurrentIndex(1);
      Field<QComboBox>(d, "cbCorner")->setCurrentIndex(3);
      Field<QCheckBox>(d, "chbBottomOwn")->setChecked(true);
      Field<QLineEdit>(d, "edBottomStart")->setText("500");
      Field<QCheckBox>(d, "chbMirrorBottom")->setChecked(true);
      Field<QLineEdit>(d, "edStart")->setText("10, C=200");
      Field<QLineEdit>(d, "edOnly")->setText("R, C");
      Field<QLineEdit>(d, "edSkip")->setText("X*, Ж1");
      QVERIFY(!d.Model().Problem());
      QCOMPARE(Field<QLabel>(d, "lblGridMil")->text(), QString("= 50 mil"));
    });
    h.End();
    const std::string after = h.Settings();
    QCOMPARE(after.substr(0, main.size()), main);
    QVERIFY(after.find("[Renumber]\r\nGrid=1,27\r\nBy=columns\r\n"
                       "From=bottom-right\r\nBottomOwn=1\r\n"
                       "BottomStart=500\r\nMirrorBottom=1\r\n"
                       "Start=10, C=200\r\nOnly=R, C\r\nSkip=X*, \xC6"
                       "1\r\n") != std::string::npos);
    h.Start();
    h.ChooseSource(testutil::CorpusDir() + "/Carnivore2__carnivore2.pcb");
    WithDialog(h, [](TfrmRenumber& d) {
      QCOMPARE(Field<QLineEdit>(d, "edGrid")->text(), QString("1,27"));
      QCOMPARE(Field<QComboBox>(d, "cbOrder")->currentIndex(), 1);
      QCOMPARE(Field<QComboBox>(d, "cbCorner")->currentIndex(), 3);
      QVERIFY(Field<QCheckBox>(d, "chbBottomOwn")->isChecked());
      QCOMPARE(Field<QLineEdit>(d, "edBottomStart")->text(), QString("500"));
      QVERIFY(Field<QCheckBox>(d, "chbMirrorBottom")->isChecked());
      QCOMPARE(Field<QLineEdit>(d, "edSkip")->text(),
               QString::fromUtf8("X*, Ж1"));
      // And they are in force: the C parts start at 200.
      for (const auto& p : d.Model().Pairs())
        if (p.New[0] == 'C') QVERIFY(p.New.size() >= 4);
    });
  }

  // The button waits for a board with placed parts; options that can't be
  // read say why and put nothing in the list; a by-number run has no use
  // for the grid and the corner.
  void enabledOptionsAndProblems() {
    Harness h;
    QVERIFY(!h.btnRenumber()->isEnabled());
    h.ChooseSource(h.Board("n.pcb", {"R1", "R2"}));
    QVERIFY(!h.btnRenumber()->isEnabled());
    // A board whose patterns are all unplaced library entries: the button
    // says so when pressed and gives up.
    const std::string unplaced = h.dir / "u.pcb";
    WriteAll(unplaced, ReadAll(h.dir / "n.pcb") +
                           "(library \"L\"\r\n  (patternDef \"P\"\r\n"
                           "    (pattern (patternRef \"P\"))\r\n  )\r\n)\r\n");
    h.ChooseSource(unplaced);
    QVERIFY(h.Errors().empty());
    QVERIFY(h.btnRenumber()->isEnabled());
    h.btnRenumber()->click();
    QVERIFY(!h.btnRenumber()->isEnabled());
    QCOMPARE(h.dialogs.dialogsShown, 0);
    QVERIFY(h.dialogs.messages.back().text.contains(
        QString::fromUtf8("нет размещённых компонентов")));
    h.ChooseSource(testutil::CorpusDir() + "/A600_8mb_2008__a600_8mb_2008.pcb");
    WithDialog(h, [](TfrmRenumber& d) {
      QVERIFY(Field<QPushButton>(d, "btnToList")->isEnabled());
      QVERIFY(d.SummaryText().contains(QString::fromUtf8("R: ")));
      QVERIFY(d.SummaryText().contains(QString::fromUtf8("Не меняются:")));
      for (const char* bad : {"0", "abc", "-1"}) {
        Field<QLineEdit>(d, "edGrid")->setText(bad);
        QVERIFY(!!d.Model().Problem());
        QVERIFY(d.SummaryText().contains(QString::fromUtf8("Шаг сетки")));
        QVERIFY(!Field<QPushButton>(d, "btnToList")->isEnabled());
        QVERIFY(!Field<QPushButton>(d, "btnSavePicture")->isEnabled());
      }
      Field<QLineEdit>(d, "edGrid")->setText("2.54");
      Field<QLineEdit>(d, "edStart")->setText("R1=5");
      QVERIFY(d.SummaryText().contains(QString::fromUtf8("Первый номер")));
      Field<QLineEdit>(d, "edStart")->setText("1");
      QVERIFY(!d.Model().Problem());
      // An unreadable bottom start is named by the label the dialog shows.
      Field<QCheckBox>(d, "chbBottomOwn")->setChecked(true);
      Field<QLineEdit>(d, "edBottomStart")->setText("x");
      QVERIFY(d.SummaryText().contains(
          Field<QCheckBox>(d, "chbBottomOwn")->text()));
      Field<QLineEdit>(d, "edBottomStart")->setText("1");
      Field<QCheckBox>(d, "chbBottomOwn")->setChecked(false);
      QVERIFY(!d.Model().Problem());
      Field<QLineEdit>(d, "edOnly")->setText("R, Q");
      QVERIFY(d.SummaryText().contains(
          QString::fromUtf8("нет обозначений с префиксом «Q»")));
      Field<QLineEdit>(d, "edOnly")->clear();
      Field<QComboBox>(d, "cbOrder")->setCurrentIndex(2);
      QVERIFY(!Field<QLineEdit>(d, "edGrid")->isEnabled());
      QVERIFY(!Field<QComboBox>(d, "cbCorner")->isEnabled());
      QVERIFY(!Field<QCheckBox>(d, "chbBottomOwn")->isEnabled());
      // A bottom start the top side has passed is told.
      Field<QComboBox>(d, "cbOrder")->setCurrentIndex(0);
      Field<QCheckBox>(d, "chbBottomOwn")->setChecked(true);
      Field<QLineEdit>(d, "edBottomStart")->setText("1");
      QVERIFY(d.SummaryText().contains(
          QString::fromUtf8("C: нижняя сторона начинается с C")));
    });
    QCOMPARE(h.w->Repls().Count(), 0);
  }

  // A schematic's own designators keep their numbers, as with
  // korvane-cli renumber BOARD SCH; a file that is no P-CAD ASCII file is
  // refused and the schematic chosen before stays.
  void aSchematicKeepsItsDesignatorsNumbers() {
    Harness h;
    const std::string board =
        testutil::CorpusDir() + "/turbofmpro__TurboFMpro.pcb";
    const std::string sch =
        testutil::CorpusDir() + "/sch/turbofmpro__TurboFMpro.sch";
    const std::string binary =
        testutil::CorpusDir() + "/../unreadable/binary/zxevo__rev_c_zxevo.pcb";
    h.ChooseSource(board);
    std::vector<korvane::TReplPair> pairs;
    WithDialog(h, [&](TfrmRenumber& d) {
      h.dialogs.files.push_back(Q(sch));
      Field<QToolButton>(d, "btnSchematic")->click();
      QCOMPARE(Field<QLineEdit>(d, "edSchematic")->text(),
               QString("turbofmpro__TurboFMpro.sch"));
      QVERIFY(d.SummaryText().contains(
          QString::fromUtf8("X6 — есть только в turbofmpro__TurboFMpro.sch")));
      h.dialogs.files.push_back(Q(binary));
      Field<QToolButton>(d, "btnSchematic")->click();
      QCOMPARE(h.Errors().size(), size_t(1));
      QCOMPARE(Field<QLineEdit>(d, "edSchematic")->text(),
               QString("turbofmpro__TurboFMpro.sch"));
      // A board given as the schematic, and the schematic of another
      // design (most of its designators are the board's too, none of its
      // parts is by its connections): each refused with its reason, the
      // schematic chosen before kept, and nothing of theirs in the summary.
      const std::string other =
          testutil::CorpusDir() + "/sch/A600_8mb_2008__a600_8mb_2008.sch";
      const struct {
        std::string file, says;
      } refused[] = {
          {board, "\" — плата, а не схема."},
          {other,
           "\" описывает другой проект: по соединениям с платой удалось "
           "сопоставить лишь 0 из 67 компонентов меньшего из файлов. "
           "Выберите схему этой платы."},
      };
      for (const auto& r : refused) {
        const size_t errors = h.Errors().size();
        h.dialogs.files.push_back(Q(r.file));
        Field<QToolButton>(d, "btnSchematic")->click();
        QCOMPARE(h.Errors().size(), errors + 1);
        QVERIFY2(h.LastError().find(r.says) != std::string::npos,
                 h.LastError().c_str());
        QCOMPARE(Field<QLineEdit>(d, "edSchematic")->text(),
                 QString("turbofmpro__TurboFMpro.sch"));
        QVERIFY(!d.SummaryText().contains(QString::fromUtf8("A600_")));
        QVERIFY(!d.SummaryText().contains(
            QString::fromUtf8("есть только в turbofmpro__TurboFMpro.pcb")));
      }
      pairs = d.Model().Pairs();
      Field<QToolButton>(d, "btnNoSchematic")->click();
      QVERIFY(Field<QLineEdit>(d, "edSchematic")->text().isEmpty());
      QVERIFY(!d.SummaryText().contains(QString::fromUtf8("есть только в")));
    });
    const std::string list = h.dir / "cli.txt";
    QCOMPARE(Cli({"renumber", Q(board), Q(sch), "-o", Q(list)}), 0);
    QVERIFY(korvane::ReplListText(pairs) == ReadAll(list));
  }

  // At the dialog's first size, on every corpus board it opens, no two
  // labels overlap: a label with no room is left out at that size, and the
  // summary says how many are.
  void noLabelsOverlapAtTheFirstSize() {
    Harness h;
    size_t boards = 0, hiddenSomewhere = 0;
    for (const std::string& board : testutil::CorpusFiles(false)) {
      h.ChooseSource(board);
      if (!h.btnRenumber()->isEnabled() || h.w->Placements().Items.empty())
        continue;
      WithDialog(h, [&](TfrmRenumber& d) {
        d.FitPictureToView();
        const korvane::TRenumberPicture& pic =
            Field<TRenumberView>(d, "View")->Picture();
        for (const auto& panel : pic.Panels) {
          std::vector<QRectF> boxes;
          for (const auto& l : panel.Labels)
            boxes.push_back(QRectF(l.At.X, l.At.Y - korvane::kPicFont + 2,
                                   l.Width, korvane::kPicFont));
          for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
              QVERIFY2(
                  !boxes[i].intersects(boxes[j]),
                  qPrintable(Q(board) + ": " +
                             Q(panel.Dots[panel.Labels[i].Dot].New) + " and " +
                             Q(panel.Dots[panel.Labels[j].Dot].New)));
        }
        const bool said =
            d.SummaryText().contains(QString::fromUtf8("не хватило места"));
        QCOMPARE(said, pic.HiddenLabels > 0);
        hiddenSomewhere += pic.HiddenLabels > 0;
      });
      ++boards;
    }
    QVERIFY(boards >= 12);
    qInfo("%zu boards, %zu with labels left out at the first size", boards,
          hiddenSomewhere);
  }

  // At the dialog's smallest size a board of some fifty parts still shows
  // labels at a size that reads, most of them.
  void theSmallestSizeStillReads() {
    Harness h;
    h.ChooseSource(testutil::CorpusDir() + "/A600_8mb_2008__a600_8mb_2008.pcb");
    WithDialog(h, [&](TfrmRenumber& d) {
      d.resize(d.minimumSizeHint());
      QTest::qWait(10);
      d.FitPictureToView();
      const korvane::TRenumberPicture& pic =
          Field<TRenumberView>(d, "View")->Picture();
      size_t dots = 0, labels = 0;
      for (const auto& panel : pic.Panels) {
        dots += panel.Dots.size();
        labels += panel.Labels.size();
      }
      qInfo("%dx%d: zoom %.2f, %zu of %zu labels", d.width(), d.height(),
            Field<TRenumberView>(d, "View")->Zoom(), labels, dots);
      QVERIFY(Field<TRenumberView>(d, "View")->Zoom() * korvane::kPicFont >= 9);
      QVERIFY(labels * 4 >= dots * 3);
      // Each panel's title whole, on one line or two.
      const QFontMetricsF titleFont(
          PanelTitleFont(Field<TRenumberView>(d, "View")->font()));
      for (const auto& panel : pic.Panels)
        for (const QString& line :
             TitleLines(PanelTitle(panel.View), titleFont,
                        panel.Width - (panel.TitleAt.X - panel.Left)))
          QVERIFY2(!line.contains(QChar(0x2026)), qPrintable(line));
      // Every label, check box and button whole: as wide as its words.
      for (QWidget* w : d.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(w);
        if (!w->isVisible() || (label && label->wordWrap()) ||
            !(label || qobject_cast<QAbstractButton*>(w)))
          continue;
        QVERIFY2(w->width() >= w->sizeHint().width(),
                 qPrintable(
                     QString("%1: %2 of %3")
                         .arg(label ? label->text()
                                    : qobject_cast<QAbstractButton*>(w)->text())
                         .arg(w->width())
                         .arg(w->sizeHint().width())));
      }
    });
  }

  // A title too wide for its panel breaks after its comma, or where its
  // first line fits; only a word wider than the panel is cut short.
  void panelTitlesBreakRatherThanCut() {
    const QFontMetricsF m(PanelTitleFont(QApplication::font()));
    const QString title = QStringLiteral("Нижняя сторона, вид сверху");
    const double comma = m.horizontalAdvance(QStringLiteral("Нижняя сторона,"));
    const double word = m.horizontalAdvance(QStringLiteral("Нижняя"));
    QCOMPARE(TitleLines(title, m, m.horizontalAdvance(title) + 1),
             QStringList{title});
    QCOMPARE(TitleLines(title, m, comma + 1),
             (QStringList{"Нижняя сторона,", "вид сверху"}));
    const QStringList narrow = TitleLines(title, m, word + 1);
    QCOMPARE(narrow.size(), 2);
    QCOMPARE(narrow[0], QString("Нижняя"));
    QVERIFY(narrow[1].endsWith(QChar(0x2026)));
    QVERIFY(m.horizontalAdvance(narrow[1]) <= word + 1);
  }

  // Zoomed in on a dense board, the picture is laid out again at the new
  // size: the dot zoomed at stays where it was on the screen, at the size
  // it had, and the labels get the room.
  void zoomLaysThePictureOutAgain() {
    Harness h;
    h.ChooseSource(testutil::CorpusDir() + "/turbofmpro__TurboFMpro.pcb");
    WithDialog(h, [&](TfrmRenumber& d) {
      d.resize(1000, 700);
      d.FitPictureToView();
      TRenumberView* v = Field<TRenumberView>(d, "View");
      const double scale = v->Picture().Scale;
      // The dot nearest the middle of the view.
      const QPointF middle(v->width() / 2.0, v->height() / 2.0);
      std::string old;
      size_t panel = 0;
      double best = 1e9;
      for (size_t n = 0; n < v->Picture().Panels.size(); ++n)
        for (const auto& dot : v->Picture().Panels[n].Dots) {
          const QPointF at = v->ToView({dot.At.X, dot.At.Y}, n);
          const double distance = QLineF(at, middle).length();
          if (distance < best) best = distance, old = dot.Old, panel = n;
        }
      auto where = [&] {
        for (const auto& dot : v->Picture().Panels[panel].Dots)
          if (dot.Old == old) return v->ToView({dot.At.X, dot.At.Y}, panel);
        return QPointF(-1, -1);
      };
      const QPointF before = where();
      for (int i = 0; i < 4; ++i) {
        QWheelEvent wheel(before, v->mapToGlobal(before), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(v, &wheel);
      }
      const double zoomed = v->Zoom();
      const QPointF zoomedAt = where();
      d.RelayoutForZoom();
      QVERIFY(v->Picture().Scale > scale * 2);
      QVERIFY(std::abs(v->Zoom() * v->Picture().Scale - zoomed * scale) <
              0.01 * zoomed * scale);
      const QPointF after = where();
      QVERIFY2(QLineF(after, zoomedAt).length() < 3,
               qPrintable(QString("%1,%2 -> %3,%4 (before zoom %5,%6)")
                              .arg(zoomedAt.x())
                              .arg(zoomedAt.y())
                              .arg(after.x())
                              .arg(after.y())
                              .arg(before.x())
                              .arg(before.y())));
    });
  }

  // TurboFMpro has 7 of its 115 parts on the bottom: that side is drawn at
  // half the scale, so the top side gets most of the view, beside or above
  // it; in either arrangement each dot is found where it is drawn.
  void nearlyEmptySideGetsLessRoom() {
    Harness h;
    h.ChooseSource(testutil::CorpusDir() + "/turbofmpro__TurboFMpro.pcb");
    WithDialog(h, [&](TfrmRenumber& d) {
      for (const QSize size : {QSize(1200, 640), QSize(560, 900)}) {
        d.resize(size);
        QTest::qWait(10);
        d.FitPictureToView();
        TRenumberView* v = Field<TRenumberView>(d, "View");
        const auto& pic = v->Picture();
        QCOMPARE(pic.Panels.size(), size_t(2));
        QCOMPARE(pic.Panels[1].Scale, pic.Panels[0].Scale / 2);
        // The top side's strip takes two thirds of the room the two take.
        const QPointF a = v->ToView({pic.Panels[0].Left, 0}, 0);
        const QPointF b = v->ToView(
            {pic.Panels[0].Left + pic.Panels[0].Width, pic.Panels[0].Bottom},
            0);
        const QPointF c = v->ToView(
            {pic.Panels[1].Left + pic.Panels[1].Width, pic.Panels[1].Bottom},
            1);
        const bool stacked = c.y() > b.y() + 1;
        QCOMPARE(stacked, size.height() > size.width());
        qInfo("%dx%d: top strip %.0f x %.0f of the view %d x %d", size.width(),
              size.height(), b.x() - a.x(), b.y() - a.y(), v->width(),
              v->height());
        if (stacked)
          QVERIFY(b.y() - a.y() > 0.55 * (c.y() - a.y()));
        else
          QVERIFY(b.x() - a.x() > 0.55 * (c.x() - a.x()));
        for (size_t n = 0; n < 2; ++n)
          for (const auto& dot : pic.Panels[n].Dots) {
            const QPointF at = v->ToView({dot.At.X, dot.At.Y}, n);
            QVERIFY(v->rect().contains(at.toPoint()));
            QVERIFY2(v->DotTip(at).startsWith(Q(dot.Old)),
                     qPrintable(Q(dot.Old) + ": " + v->DotTip(at)));
          }
      }
    });
  }

  // The picture: a dot's tooltip gives its designator before and after;
  // renumbered dots in their prefix's colour and kept ones grey, on the
  // grabbed pixels; «Сохранить картинку...» writes the picture's SVG, asks
  // before replacing a file and never writes over the board.
  void pictureTooltipsAndSaving() {
    Harness h;
    const std::string board =
        testutil::CorpusDir() + "/A600_8mb_2008__a600_8mb_2008.pcb";
    h.ChooseSource(board);
    WithDialog(h, [&](TfrmRenumber& d) {
      d.resize(1100, 720);
      QTest::qWait(20);
      TRenumberView* v = Field<TRenumberView>(d, "View");
      v->FitToWindow();
      const auto& pic = v->Picture();
      const korvane::TPicDot* renumbered = nullptr;
      const korvane::TPicDot* kept = nullptr;
      for (const auto& d2 : pic.Panels[0].Dots) {
        if (!d2.Kept && d2.Old != d2.New && !d2.First && !renumbered)
          renumbered = &d2;
        if (d2.Kept && !kept) kept = &d2;
      }
      QVERIFY(renumbered && kept);
      const QPointF at = v->ToView({renumbered->At.X, renumbered->At.Y});
      QCOMPARE(v->DotTip(at), Q(renumbered->Old) + QString::fromUtf8(" → ") +
                                  Q(renumbered->New));
      QVERIFY(v->DotTip(v->ToView({kept->At.X, kept->At.Y}))
                  .endsWith(QString::fromUtf8("не меняется")));
      // Zoomed in, a dot is big enough to look at.
      for (int i = 0; i < 8; ++i) {
        QWheelEvent wheel(at, v->mapToGlobal(at), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(v, &wheel);
      }
      QVERIFY(v->Zoom() > 2);
      // The wheel keeps the point under the cursor where it was.
      const QPointF again = v->ToView({renumbered->At.X, renumbered->At.Y});
      QVERIFY(std::abs(again.x() - at.x()) < 1 &&
              std::abs(again.y() - at.y()) < 1);
      const QImage shot = v->grab().toImage();
      const QColor dot = Pixel(shot, again);
      const QColor want = StyleColour(pic, renumbered->Style);
      QVERIFY2(std::abs(dot.red() - want.red()) < 40 &&
                   std::abs(dot.green() - want.green()) < 40 &&
                   std::abs(dot.blue() - want.blue()) < 40,
               qPrintable(dot.name() + " " + want.name()));
      // A kept dot is open: white inside, grey on its ring.
      v->FitToWindow();
      const QPointF keptAt = v->ToView({kept->At.X, kept->At.Y});
      for (int i = 0; i < 8; ++i) {
        QWheelEvent wheel(keptAt, v->mapToGlobal(keptAt), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(v, &wheel);
      }
      const QPointF k = v->ToView({kept->At.X, kept->At.Y});
      const QImage closeUp = v->grab().toImage();
      QCOMPARE(Pixel(closeUp, k), QColor(Qt::white));
      // Outwards from the middle, the first pixel clearly not white is the
      // ring's, and grey.
      QColor edge = Qt::white;
      for (int dx = 1; dx < 60 && edge.red() >= 230; ++dx)
        edge = Pixel(closeUp, k + QPointF(dx, 0));
      QVERIFY2(edge.red() < 230 && std::abs(edge.red() - edge.blue()) < 12 &&
                   std::abs(edge.red() - edge.green()) < 12,
               qPrintable(edge.name()));

      // A level step shows in its prefix's colour halfway along it (a box
      // of no height once kept it off the picture).
      const korvane::TPicPanel& top = pic.Panels[0];
      const korvane::TPicTrack* level = nullptr;
      size_t step = 0;
      for (const auto& t : top.Tracks)
        for (size_t i = 1; i < t.Dots.size() && !level; ++i)
          if (top.Dots[t.Dots[i - 1]].At.Y == top.Dots[t.Dots[i]].At.Y &&
              std::abs(top.Dots[t.Dots[i - 1]].At.X -
                       top.Dots[t.Dots[i]].At.X) > 40)
            level = &t, step = i;
      QVERIFY(level);
      const auto& a = top.Dots[level->Dots[step - 1]].At;
      const auto& b = top.Dots[level->Dots[step]].At;
      v->FitToWindow();
      // A quarter of the way: clear of the arrowhead halfway.
      const QPointF mid = v->ToView({a.X + (b.X - a.X) / 4, a.Y});
      for (int i = 0; i < 4; ++i) {
        QWheelEvent wheel(mid, v->mapToGlobal(mid), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(v, &wheel);
      }
      const QImage lineShot = v->grab().toImage();
      const QPointF m = v->ToView({a.X + (b.X - a.X) / 4, a.Y});
      bool coloured = false;
      const QColor lineColour = StyleColour(pic, level->Style);
      for (int dy = -2; dy <= 2 && !coloured; ++dy) {
        const QColor c = Pixel(lineShot, m + QPointF(0, dy));
        coloured =
            c != QColor(Qt::white) &&
            (c.blue() - c.red()) * (lineColour.blue() - lineColour.red()) >= 0;
      }
      QVERIFY(coloured);

      // Saving: over the board refused; over a file only when the
      // question is answered Да, Нет its default.
      h.dialogs.files.push_back(Q(board));
      Field<QPushButton>(d, "btnSavePicture")->click();
      QCOMPARE(h.Errors().size(), size_t(1));
      QCOMPARE(ReadAll(board).substr(0, 11), std::string("ACCEL_ASCII"));
      const std::string svg = h.dir / "p.svg";
      WriteAll(svg, "mine");
      h.dialogs.files.push_back(Q(svg));
      Field<QPushButton>(d, "btnSavePicture")->click();  // Esc
      QCOMPARE(ReadAll(svg), std::string("mine"));
      QCOMPARE(h.dialogs.choices.back().defaultButton, 1);
      QCOMPARE(h.dialogs.choices.back().buttons, QStringList({"Да", "Нет"}));
      h.dialogs.files.push_back(Q(svg));
      h.dialogs.choiceAnswers = {0};
      Field<QPushButton>(d, "btnSavePicture")->click();
      // In the dialog's language, as the picture it shows.
      const std::string saved = ReadAll(svg);
      // At the size shown, with every label, also those the view leaves out.
      const korvane::TRenumberPicture all = d.PictureToSave();
      QVERIFY(saved ==
              korvane::PictureSvg(all, korvane::texts::PictureWords(
                                           korvane::TLanguage::Russian)));
      QCOMPARE(all.HiddenLabels, size_t(0));
      QCOMPARE(all.Scale, pic.Scale);
      QVERIFY(saved.find("Верхняя сторона") != std::string::npos);
      QVERIFY(saved.find("порядок номеров") != std::string::npos);
      QVERIFY(saved.find("Top side") == std::string::npos);
    });
  }
};

int RunRenumberTests(int argc, char** argv) {
  RenumberTest t;
  return ExecTests(&t, argc, argv);
}

#include "RenumberTest.moc"
