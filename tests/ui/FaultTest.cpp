// The window under faults, as an ordinary user would meet them: this part
// runs in a child copy of the test program that gave up root's privileges
// before it started Qt (UiTestMain.cpp), so permissions bind. Every fault
// shows its message through the default error display, leaves the window
// working, and a second command then succeeds.
#include <sys/resource.h>

#include <QTest>
#include <csignal>

#include "Harness.h"

using testutil::ReadAll;
using testutil::WriteAll;

class FaultTest : public QObject {
  Q_OBJECT

  static void AllowAll(const testutil::TempDir& d) {
    ::chmod(d.Path().c_str(), 0777);
  }

 private slots:
  // Qt Test calls this before each test. Root passes permission checks whatever the mode bits say,
  // so under root the chmod calls below would cause no fault.
  void init() { QVERIFY(::geteuid() != 0); }

  void aSourceThatCantBeRead() {
    Harness h;
    const std::string good = h.Board("good.pcb", {"R1", "R2"});
    const std::string locked = h.Board("locked.pcb", {"X1"});
    ::chmod(locked.c_str(), 0);
    h.ChooseSource(good);
    h.ChooseSource(locked);
    QCOMPARE(h.LastError(),
             "Cannot open file \"" + locked + "\". Permission denied.");
    QCOMPARE(h.w->SrcFileName(), good);
    QCOMPARE(h.w->Comps().Count(), 2);
    // Read permission lost after the choice: the run can't open it.
    ::chmod(good.c_str(), 0);
    h.btnRun()->click();
    QCOMPARE(h.LastError(),
             "Cannot open file \"" + good + "\". Permission denied.");
    QVERIFY(!testutil::Exists(h.dir / "good_1.pcb"));
    ::chmod(good.c_str(), 0644);
    h.LoadList({{"R1", "R9"}});
    h.btnRun()->click();
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Notice);
    QVERIFY(testutil::Exists(h.dir / "good_1.pcb"));
  }

  void resultsThatCantBeWritten() {
    Harness h;
    const std::string board = h.Board("b.pcb", {"R1", "R2"});
    const std::string original = ReadAll(board);
    h.ChooseSource(board);
    h.LoadList({{"R1", "R9"}});
    ::mkdir((h.dir / "ro").c_str(), 0555);
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "ro/out.pcb"));
    h.btnDstFile()->click();
    h.btnRun()->click();
    QCOMPARE(h.LastError(), "Cannot create file \"" + h.dir / "ro/out.pcb" +
                                "\". Permission denied.");
    QVERIFY(testutil::ListFolder(h.dir / "ro").empty());

    WriteAll(h.dir / "locked.pcb", "existing");
    ::chmod((h.dir / "locked.pcb").c_str(), 0444);
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "locked.pcb"));
    h.btnDstFile()->click();
    h.dialogs.choiceAnswers.push_back(0);  // Да: replace a file not ours
    h.btnRun()->click();
    QCOMPARE(h.LastError(), "Cannot create file \"" + h.dir / "locked.pcb" +
                                "\". Permission denied.");
    QCOMPARE(ReadAll(h.dir / "locked.pcb"), std::string("existing"));

    // A full disk while the source itself is being replaced. The program
    // itself keeps the file-size signal from ending it.
    h.edDstFile()->setText("b.pcb");
    h.dialogs.choiceAnswers.push_back(0);  // «Да» to replacing the source
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small{64, old.rlim_max};
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    h.btnRun()->click();
    ::setrlimit(RLIMIT_FSIZE, &old);
    QCOMPARE(h.LastError(), std::string("Stream write error. File too large."));
    QVERIFY(ReadAll(board) == original);
    for (const auto& f : testutil::ListFolder(h.dir.Path()))
      QVERIFY2(f.find(".tmp") == std::string::npos, f.c_str());

    h.edDstFile()->setText("fine.pcb");
    h.btnRun()->click();
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Notice);
    QVERIFY(ReadAll(h.dir / "fine.pcb")
                .find("(compInst \"R9\"\r\n    (originalName \"T_R1\")") !=
            std::string::npos);
  }

  void listFilesThatCantBeReadOrWritten() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", {"R1", "R2"}));
    h.InsertEvery();
    WriteAll(h.dir / "locked.txt", "R1=X\r\n");
    ::chmod((h.dir / "locked.txt").c_str(), 0);
    h.dialogs.answers.push_back(TMsgAnswer::Yes);
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "locked.txt"));
    h.btnReplaceListOpen()->click();
    QCOMPARE(h.LastError(), "Cannot open file \"" + h.dir / "locked.txt" +
                                "\". Permission denied.");
    // The pairs the user had are kept.
    QCOMPARE(h.w->Repls().Count(), 2);
    QVERIFY(h.w->Comps().Items(0).InRepl && h.w->Comps().Items(1).InRepl);
    QCOMPARE(h.dgRepls()->RowCount(), 3);
    QCOMPARE(h.w->ReplFileName(), std::string());

    ::mkdir((h.dir / "ro").c_str(), 0555);
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "ro/list.txt"));
    h.btnReplaceListSave()->click();
    QCOMPARE(h.LastError(), "Cannot create file \"" + h.dir / "ro/list.txt" +
                                "\". Permission denied.");
    QCOMPARE(h.w->Repls().Count(), 2);
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "list.txt"));
    h.btnReplaceListSave()->click();
    QCOMPARE(ReadAll(h.dir / "list.txt"), std::string("R1=R1\r\nR2=R2\r\n"));
  }

  void aSettingsFolderThatIsReadOnlyAtClose() {
    Harness h("app/korvane");  // no such folder yet: settings can't be read
    h.End();
    QCOMPARE(h.Errors(),
             std::vector<std::string>{"Unable to write to " +
                                      h.dir / "app/korvane.ini" + "."});
    ::mkdir((h.dir / "app").c_str(), 0755);
    WriteAll(h.dir / "app/korvane.ini", "[Main]\r\nPrefix=Q\r\n");
    ::chmod((h.dir / "app").c_str(), 0555);
    h.dialogs.messages.clear();
    h.Start("app/korvane");
    QCOMPARE(h.edPrefix()->text(), QString("Q"));
    h.End();
    QCOMPARE(h.Errors(),
             std::vector<std::string>{"Unable to write to " +
                                      h.dir / "app/korvane.ini" + "."});
    QCOMPARE(ReadAll(h.dir / "app/korvane.ini"),
             std::string("[Main]\r\nPrefix=Q\r\n"));
  }
};

// Call this only after root's privileges are given up; otherwise init fails and no test body runs.
int RunFaultTests(int argc, char** argv) {
  FaultTest t;
  return ExecTests(&t, argc, argv);
}

#include "FaultTest.moc"
