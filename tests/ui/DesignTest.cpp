// The board and its schematic in the window: the schematic chosen, dropped,
// proposed and let go; both checked, renamed together as the command line
// renames them; a drifted schematic brought back in line.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "Harness.h"
#include "TestUtil.h"
#include "UfrmSync.h"
#include "run/Check.h"

using testutil::ReadAll;
using testutil::WriteAll;

namespace {

// Runs the command-line program that sits beside the test program and gives its exit code. A crash
// gives -1, which no test takes for the 0 of success. Standard output is handed over only to a
// caller that passes `out`.
int Cli(const QStringList& args, QString* out = nullptr) {
  QProcess p;
  p.start(QCoreApplication::applicationDirPath() + "/korvane-cli", args);
  p.waitForFinished(120000);
  if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The parts of Harness::Board, written as a schematic.
std::string Schematic(Harness& h, const std::string& name,
                      const std::vector<std::string>& refdes) {
  const std::string path = h.Board(name, refdes);
  // The appended section is what tells a schematic from a board here: c.pcb, made by Board alone,
  // is refused when chosen as one.
  WriteAll(path, ReadAll(path) + "(schematicDesign \"S\"\r\n)\r\n");
  return path;
}

// Plays a drag in the order a real one comes: the drop is sent only if the window accepted the
// enter, and a refusal of either gives false. sendEvent returns after the window has handled the
// event, so a test can check the window's state straight away. The events only point to `data`,
// which must outlive both.
bool Drop(TfrmMain& w, const QList<QUrl>& urls, QPoint at) {
  QMimeData data;
  data.setUrls(urls);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(&w, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &drop);
  return drop.isAccepted();
}

QUrl File(const std::string& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path));
}

// A corpus file seen from the test's folder under another name: read where
// it is, the results written beside the link.
std::string Linked(Harness& h, const std::string& corpusRel,
                   const std::string& name) {
  const std::string link = h.dir / name;
  // This overload throws if the link can't be made, a name already taken included, so each name
  // may be linked once per folder.
  std::filesystem::create_symlink(testutil::CorpusDir() + "/" + corpusRel,
                                  link);
  return link;
}

QString Label(Harness& h, const char* name) {
  return h.Control<QLabel>(name)->text();
}

}  // namespace

// Each slot makes its own Harness, so no schematic, queued answer or setting passes from one test
// to the next. Visibility is checked with isHidden, which speaks of the widget's own state and
// doesn't depend on whether its window is on screen.
class DesignTest : public QObject {
  Q_OBJECT
 private slots:
  void aSchematicChosenShownAndLetGo() {
    Harness h;
    // Taken before any file is chosen, to be compared once the schematic's row has appeared and
    // again once it has gone.
    const QRect run = h.btnRun()->geometry(), comps = h.dgComps()->geometry();
    h.ChooseSource(h.Board("b.pcb", {"R1", "R2"}));
    QVERIFY(h.Control<QWidget>("pnlDesign")->isHidden());
    QCOMPARE(h.w->size(), QSize(409, 493));
    // Written after the board is chosen and under another stem than b.pcb, so the window can't
    // have proposed it: it arrives only through the button.
    const std::string sch = Schematic(h, "s.sch", {"R1", "R2"});
    // The path is queued before the click, because the file dialog is answered during it; an empty
    // queue would count as Cancel.
    h.dialogs.files.push_back(Q(sch));
    h.Control<QToolButton>("btnDesign")->click();
    QCOMPARE(h.w->SchematicFileName(), sch);
    QCOMPARE(h.w->SchematicResultName(), h.dir / "s_1.sch");
    // The row below everything: the Parts' controls keep their places.
    QVERIFY(!h.Control<QWidget>("pnlDesign")->isHidden());
    QCOMPARE(h.w->size(), QSize(409, 493 + TfrmMain::kDesignRow));
    QCOMPARE(h.btnRun()->geometry(), run);
    QCOMPARE(h.dgComps()->geometry(), comps);
    QCOMPARE(h.Control<QLineEdit>("edDesign")->text(), Shown(sch));
    QVERIFY(Label(h, "lblDesignResult").contains("s_1.sch"));
    QVERIFY(Label(h, "lblAgreement").contains(QString::fromUtf8("совпадает")));
    QVERIFY(h.Control<QPushButton>("btnSync")->isHidden());
    // Let go: the window as it was.
    h.Control<QToolButton>("btnDesignDrop")->click();
    QCOMPARE(h.w->SchematicFileName(), std::string());
    QVERIFY(h.Control<QWidget>("pnlDesign")->isHidden());
    QCOMPARE(h.w->size(), QSize(409, 493));
    QCOMPARE(h.btnRun()->geometry(), run);
  }

  void anotherDesignsSchematicIsRefusedNamingWhatWasFound() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", {"R1", "R2"}));
    const std::string mine = Schematic(h, "s.sch", {"R1", "R2"});
    h.dialogs.files.push_back(Q(mine));
    h.Control<QToolButton>("btnDesign")->click();
    // U1, U2 and U3 share no designator with the board's R1 and R2, which makes this another
    // design's schematic.
    const std::string other = Schematic(h, "o.sch", {"U1", "U2", "U3"});
    h.dialogs.files.push_back(Q(other));
    h.Control<QToolButton>("btnDesign")->click();
    QVERIFY2(h.LastError().find("o.sch") != std::string::npos &&
                 h.LastError().find(
                     QString::fromUtf8("другой проект").toStdString()) !=
                     std::string::npos,
             h.LastError().c_str());
    // A refusal must not cost the user the schematic already held.
    QCOMPARE(h.w->SchematicFileName(), mine);
    // A board is no schematic.
    h.dialogs.files.push_back(Q(h.Board("c.pcb", {"R1", "R2"})));
    h.Control<QToolButton>("btnDesign")->click();
    QVERIFY(h.LastError().find("c.pcb") != std::string::npos);
    QCOMPARE(h.w->SchematicFileName(), mine);
  }

  void droppedAndProposedSchematics() {
    Harness h;
    const std::string board = h.Board("b.pcb", {"R1", "R2"});
    // The extensions .SCH here and .Sch below differ in case from the usual .sch, so both dropping
    // and proposing must recognise them whatever the case.
    const std::string sch = Schematic(h, "s.SCH", {"R1", "R2"});
    // Dropped together, in either order.
    QVERIFY(Drop(*h.w, {File(sch), File(board)}, {20, 20}));
    QCOMPARE(h.w->SrcFileName(), board);
    QCOMPARE(h.w->SchematicFileName(), sch);
    // Let go first, so that the next drop shows a lone schematic joining a board already open.
    h.Control<QToolButton>("btnDesignDrop")->click();
    // The board's schematic dropped alone joins it.
    QVERIFY(Drop(*h.w, {File(sch)}, {20, 200}));
    QCOMPARE(h.w->SrcFileName(), board);
    QCOMPARE(h.w->SchematicFileName(), sch);
    // Beside a board, under its name: proposed, and said so.
    const std::string beside = Schematic(h, "b.Sch", {"R1", "R2"});
    h.ChooseSource(board);
    QCOMPARE(h.w->SchematicFileName(), beside);
    QVERIFY(Label(h, "lblDesign").contains(QString::fromUtf8("рядом")));
    // Not proposed once the user says so, which the settings keep.
    auto* propose =
        h.Control<QToolButton>("btnDesign")->menu()->actions().at(1);
    QVERIFY(propose->isChecked());
    // The action is checkable and was on, so triggering it turns proposing off. Choosing the board
    // again then finds b.Sch still beside it and must leave the window with no schematic.
    propose->trigger();
    h.ChooseSource(board);
    QCOMPARE(h.w->SchematicFileName(), std::string());
    // The window has to be closed before the settings are read, as the option is looked for in
    // what was saved.
    h.End();
    QVERIFY(h.Settings().find("ProposeSchematic=0\r\n") != std::string::npos);
  }

  void theCheckCoversBothFiles() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", {"R1", "R2"}));
    // The schematic holds R5 besides, which the board lacks.
    h.dialogs.files.push_back(Q(Schematic(h, "s.sch", {"R1", "R2", "R5"})));
    h.Control<QToolButton>("btnDesign")->click();
    QVERIFY(Label(h, "lblAgreement").contains("1"));
    QVERIFY(!h.Control<QPushButton>("btnSync")->isHidden());
    // On the board alone this pair is harmless: R1, R2 becomes R5, R2. In the schematic R1, R2, R5
    // becomes R5, R2, R5, so the flag can come only from checking the second file.
    h.LoadList({{"R1", "R5"}});
    // Flagged: after the run the schematic would hold two R5.
    const QString hint = h.w->ReplRowHint(1);
    QVERIFY2(hint.contains(QString::fromUtf8("В схеме")), qPrintable(hint));
    // The run asks before it writes two parts of one name.
    h.dialogs.choiceAnswers = {1};  // cancel
    h.btnRun()->click();
    // Shows that a question was asked, so the missing results below come from the cancelled
    // answer; cancelling must hold back both files, not just one.
    QVERIFY(!h.dialogs.choices.empty());
    QVERIFY(!testutil::Exists(h.dir / "b_1.pcb"));
    QVERIFY(!testutil::Exists(h.dir / "s_1.sch"));
  }

  void theRunOfBothWritesWhatTheCommandLineWrites() {
#ifdef _WIN32
    QSKIP("the corpus is linked into the test's folder, which wine can't");
#endif
    // The names within a pair needn't match, as zxnetusb and zxnet_usb show; the links below give
    // both files the stem d.
    const std::pair<const char*, const char*> designs[] = {
        {"turbofmpro__TurboFMpro.pcb", "sch/turbofmpro__TurboFMpro.sch"},
        {"zxnetusb__revC_zxinet.pcb", "sch/zxnet_usb__revC_zxinet.sch"},
        {"i8048_board__8048_board.PCB", "sch/i8048_board__8048_board.SCH"}};
    for (const auto& [boardRel, schRel] : designs) {
      Harness h;
      const std::string board = Linked(h, boardRel, "d.pcb");
      const std::string sch = Linked(h, schRel, "d.sch");
      h.w->OpenDesign(Q(board), Q(sch));
      QCOMPARE(h.w->SchematicFileName(), sch);
      // The first two components, swapped, and a third renamed.
      const auto& comps = h.w->Comps();
      // Copied as strings, since `comps` refers to the window's own list and the names are needed
      // again after the run.
      const std::string a = comps.Items(0).Refdes, b = comps.Items(1).Refdes,
                        c = comps.Items(2).Refdes;
      // A swap comes out right only if all pairs apply at once. With R1 to R2 and R2 to R1 done
      // one after the other, both parts would end up as R1.
      h.LoadList({{a, b}, {b, a}, {c, c + "0"}});
      h.dialogs.choiceAnswers = {0, 0};  // designators only; continue
      h.btnRun()->click();
      QVERIFY2(h.dialogs.messages.back().kind == TMsgKind::Notice,
               qPrintable(h.dialogs.messages.back().text));
      QVERIFY(h.dialogs.messages.back().text.contains("d_1.sch"));
      // The same three pairs as loaded into the window, in the list file's form, one old=new to a
      // line.
      WriteAll(h.dir / "l.txt", a + "=" + b + "\r\n" + b + "=" + a + "\r\n" +
                                    c + "=" + c + "0\r\n");
      // The suffix _c keeps these results apart from the window's _1 files. The allowed kinds
      // stand in for the consent given by the second answer above, so the command doesn't stop
      // where the window would ask.
      QCOMPARE(Cli({"rename", Q(board), Q(sch), "--repl", Q(h.dir / "l.txt"),
                    "--designators-only", "--suffix", "_c", "--allow",
                    "duplicates,merges,badchar,script"}),
               0);
      QVERIFY(ReadAll(h.dir / "d_1.pcb") == ReadAll(h.dir / "d_c.pcb"));
      QVERIFY(ReadAll(h.dir / "d_1.sch") == ReadAll(h.dir / "d_c.sch"));
      // Without this the comparison could pass with both sides having left the schematic
      // unchanged.
      QVERIFY(ReadAll(h.dir / "d_1.sch") != ReadAll(sch));
    }
  }

  void aDriftedSchematicIsBroughtInLine() {
#ifdef _WIN32
    QSKIP("the corpus is linked into the test's folder, which wine can't");
#endif
    Harness h;
    const std::string board =
        Linked(h, "A600_8mb_2008__a600_8mb_2008.pcb", "a.pcb");
    const std::string sch =
        Linked(h, "sch/A600_8mb_2008__a600_8mb_2008.sch", "a.sch");
    h.w->OpenDesign(Q(board), Q(sch));
    QCOMPARE(h.w->SchematicFileName(), sch);
    QVERIFY(Label(h, "lblAgreement").contains(QString::fromUtf8("расходится")));
    auto* sync = h.Control<QPushButton>("btnSync");
    QVERIFY(!sync->isHidden());
    QString cliList;
    // Taken before the dialog renames anything, so both lists are worked out from the same two
    // files.
    QCOMPARE(Cli({"sync", Q(board), Q(sch)}, &cliList), 0);
    QStringList rows;
    // The script is queued before the click that opens the dialog and runs while it is open. It
    // reads the table first, then presses the rename button and passes on the result that press
    // left.
    h.dialogs.dialogScripts.push_back([&](QDialog& d) {
      auto* table = d.findChild<QTableWidget*>("twPairs");
      for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 0)->text() + "=" + table->item(r, 1)->text();
      d.findChild<QPushButton*>("btnRename")->click();
      return d.result();
    });
    sync->click();
    // Compares content and order together: rows R1=R2 and R3=R4 must equal the command's output
    // "R1=R2\nR3=R4\n".
    QCOMPARE(rows.join("\n") + "\n", cliList);
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Notice);
    // The renamed schematic is the window's now, in line with the board,
    // as the command line judges it too.
    QCOMPARE(h.w->SchematicFileName(), h.dir / "a_1.sch");
    QVERIFY(Label(h, "lblAgreement").contains(QString::fromUtf8("совпадает")));
    QVERIFY(sync->isHidden());
    // Compared with the board as it was, since only the schematic was renamed; exit code 0 means
    // the two agree.
    QCOMPARE(Cli({"compare", Q(board), Q(h.dir / "a_1.sch")}), 0);
  }

  void theRenumberingDialogTakesTheWindowsSchematic() {
#ifdef _WIN32
    QSKIP("the corpus is linked into the test's folder, which wine can't");
#endif
    Harness h;
    const std::string board = Linked(h, "turbofmpro__TurboFMpro.pcb", "t.pcb");
    const std::string sch =
        Linked(h, "sch/turbofmpro__TurboFMpro.sch", "t.sch");
    h.w->OpenDesign(Q(board), Q(sch));
    // Stays empty if the dialog never opens, so the check of its text also proves that the script
    // ran.
    QString shown;
    h.dialogs.dialogScripts.push_back([&](QDialog& d) {
      shown = d.findChild<QLineEdit*>("edSchematic")->text();
      // Let go there, it is let go in the window too.
      d.findChild<QToolButton*>("btnNoSchematic")->click();
      // The dialog is rejected on purpose: letting the schematic go must reach the window even
      // when the renumbering itself is cancelled.
      d.done(QDialog::Rejected);
      return d.result();
    });
    h.btnRenumber()->click();
    QCOMPARE(shown, QString("t.sch"));
    QCOMPARE(h.w->SchematicFileName(), std::string());
    QVERIFY(h.Control<QWidget>("pnlDesign")->isHidden());
  }
};

int RunDesignTests(int argc, char** argv) {
  DesignTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "DesignTest.moc"
