// The window as people used to Windows programs expect it: a changed list
// is never lost on closing, files dropped from a file manager, grids that
// grow with the window, the usual keys, and cut texts readable in full.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "Harness.h"

using testutil::ReadAll;
using testutil::WriteAll;

namespace {

// Drags `urls` (or `text`) over the window to `at` (window coordinates) and
// drops them there, as a file manager would; whether the window took them.
bool Drop(TfrmMain& w, const QList<QUrl>& urls, QPoint at,
          const QString& text = {}) {
  // The events keep only a pointer to this object, so it has to outlive all three. A format is set
  // only when its argument has content, so a text-only drop carries no URL list.
  QMimeData data;
  if (!urls.isEmpty()) data.setUrls(urls);
  if (!text.isEmpty()) data.setText(text);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(&w, &enter);
  // A window that refuses the enter gets neither move nor drop, as in a real drag, so false means
  // a refusal at any of the three stages.
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&w, &move);
  if (!move.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &drop);
  return drop.isAccepted();
}

QUrl File(const std::string& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path));
}

// geometry() is in the parent's coordinates, so the result suits Drop only for direct children of
// the window. For the replacement grid at (222, 128), 179 by 281, it gives (311, 268).
QPoint Middle(const QWidget* w) { return w->geometry().center(); }

}  // namespace

class HabitsTest : public QObject {
  Q_OBJECT
 private slots:
  // Each way to close, with each answer to the question.
  void aChangedListIsNeverLostOnClosing() {
    enum { kYes, kNo, kCancel };
    const struct {
      const char* how;
      int answer;
      bool saveDialogCancelled;
      bool closes;
    } cases[] = {
        {"button", kNo, false, true},      {"button", kCancel, false, false},
        {"button", kYes, false, true},     {"button", kYes, true, false},
        {"escape", kNo, false, true},      {"escape", kCancel, false, false},
        {"system menu", kNo, false, true}, {"system menu", kYes, false, true},
    };
    for (const auto& c : cases) {
      Harness h;
      h.ChooseSource(h.Board("b.pcb", {"R1", "R2"}));
      h.InsertEvery();
      QVERIFY(h.w->ReplsModified());
      h.dialogs.choiceAnswers.push_back(c.answer);
      h.dialogs.files.push_back(
          c.saveDialogCancelled ? std::nullopt
                                : std::optional<QString>(
                                      QString::fromStdString(h.dir / "l.txt")));
      const std::string how = c.how;
      if (how == "button")
        h.btnClose()->click();
      else if (how == "escape")
        QTest::keyClick(h.w.get(), Qt::Key_Escape);
      else
        h.w->close();  // the system menu's and Alt+F4's way
      QCOMPARE(h.dialogs.choices.size(), size_t(1));
      const auto& q = h.dialogs.choices[0];
      QCOMPARE(q.text,
               QString("Список замен изменён и не сохранён. Сохранить его?"));
      QCOMPARE(q.buttons, QStringList({"Да", "Нет", "Отмена"}));
      QCOMPARE(q.defaultButton, int(kYes));
      QCOMPARE(q.escapeButton, int(kCancel));
      QVERIFY2(h.w->isVisible() != c.closes, c.how);
      const bool saved = c.answer == kYes && !c.saveDialogCancelled;
      QCOMPARE(testutil::Exists(h.dir / "l.txt"), saved);
      if (saved)
        QCOMPARE(ReadAll(h.dir / "l.txt"), std::string("R1=R1\r\nR2=R2\r\n"));
    }
  }

  void anUnchangedListClosesWithoutAQuestion() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", {"R1", "R2"}));
    h.w->close();  // empty
    QVERIFY(!h.w->isVisible());

    h.Start();
    h.ChooseSource(h.Board("b.pcb", {"R1", "R2"}));
    WriteAll(h.dir / "l.txt", "R1=R5\r\n");
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "l.txt"));
    h.btnReplaceListOpen()->click();
    QVERIFY(!h.w->ReplsModified());  // loaded
    h.w->close();
    QVERIFY(!h.w->isVisible());
    QVERIFY(h.dialogs.choices.empty());

    // Changed after loading, then saved: no question either.
    h.Start();
    h.ChooseSource(h.Board("b.pcb", {"R1", "R2"}));
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "l.txt"));
    h.btnReplaceListOpen()->click();
    h.dgRepls()->setFocus();
    h.dgRepls()->MoveCurrent(1, 1, true);
    QTest::keyClick(h.dgRepls(), Qt::Key_F2);
    TypeFocused("0");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string("R50"));
    QVERIFY(h.w->ReplsModified());
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "l.txt"));
    h.dialogs.answers.push_back(TMsgAnswer::Yes);  // replace the list's file
    h.btnReplaceListSave()->click();
    QVERIFY(!h.w->ReplsModified());
    h.w->close();
    QVERIFY(!h.w->isVisible());
    QVERIFY(h.dialogs.choices.empty());
  }

  // A board saved anew on disk after it was chosen: the run reads it again,
  // shows it and says so instead of renaming what the grids don't show;
  // pressed again, it runs on what is shown.
  void aBoardChangedOnDiskIsReadAgainBeforeTheRun() {
    Harness h;
    const std::string board = h.Board("b.pcb", {"R1", "R2"});
    h.ChooseSource(board);
    h.LoadList({{"R1", "R9"}});
    h.Board("b.pcb", {"R1", "R2", "C7"});
    h.btnRun()->click();
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Warning);
    QVERIFY(h.dialogs.messages.back().text.contains(
        QString::fromUtf8("изменился на диске")));
    QVERIFY(!testutil::Exists(h.dir / "b_1.pcb"));
    QCOMPARE(h.w->Comps().Count(), 3);
    QCOMPARE(h.dgComps()->RowCount(), 4);
    h.btnRun()->click();
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Notice);
    QVERIFY(ReadAll(h.dir / "b_1.pcb").find("\"C7\"") != std::string::npos);
  }

  // Pasted into the result box, a character its keys refuse is refused all
  // the same: the window says why, the box names the result again, and a
  // run started from it writes nothing.
  void aPastedResultNameIsJudgedAsATypedOne() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", {"R1", "R2"}));
    h.edDstFile()->setText("r?.pcb");  // as a paste leaves it
    h.btnRun()->click();
    QVERIFY2(h.LastError().find("\"?\"") != std::string::npos,
             h.LastError().c_str());
    QCOMPARE(h.edDstFile()->text(), Shown(h.dir / "b_1.pcb"));
    QCOMPARE(testutil::ListFolder(h.dir.Path()).size(), size_t(1));
  }

  void filesDroppedOnTheWindow() {
    Harness h;
    const std::string board = h.Board("b.pcb", {"R1", "R2"});
    // A board anywhere: as the source button's choice.
    QVERIFY(Drop(*h.w, {File(board)}, Middle(h.edDstFile())));
    QCOMPARE(h.w->SrcFileName(), board);
    QCOMPARE(h.edDstFile()->text(), Shown(h.dir / "b_1.pcb"));
    QCOMPARE(h.w->Comps().Count(), 2);
    // A schematic too, in any case.
    const std::string sch = h.Board("s.SCH", {"R7"});
    QVERIFY(Drop(*h.w, {File(sch)}, Middle(h.dgComps())));
    QCOMPARE(h.w->Comps().Items(0).Refdes, std::string("R7"));
    QVERIFY(Drop(*h.w, {File(board)}, QPoint(5, 5)));

    // A list file on the replacement grid loads as the load command does,
    // the question first when the list isn't empty.
    WriteAll(h.dir / "l.txt", "R1=R9\r\n");
    QVERIFY(!Drop(*h.w, {File(h.dir / "l.txt")}, Middle(h.dgComps())));
    QVERIFY(Drop(*h.w, {File(h.dir / "l.txt")}, Middle(h.dgRepls())));
    QCOMPARE(PairsOf(*h.w),
             (std::vector<std::pair<std::string, std::string>>{{"R1", "R9"}}));
    QVERIFY(h.w->Comps().Items(0).InRepl);
    WriteAll(h.dir / "m.txt", "R2=R8\r\n");
    h.dialogs.answers.push_back(TMsgAnswer::No);
    QVERIFY(Drop(*h.w, {File(h.dir / "m.txt")}, Middle(h.dgRepls())));
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Question);
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string("R9"));

    // Two boards, another type, text: refused, nothing changes.
    QVERIFY(!Drop(*h.w, {File(board), File(board)}, Middle(h.dgComps())));
    WriteAll(h.dir / "x.doc", "x");
    QVERIFY(!Drop(*h.w, {File(h.dir / "x.doc")}, Middle(h.dgRepls())));
    QVERIFY(!Drop(*h.w, {}, Middle(h.edDstFile()), "file:///tmp/x.pcb"));
    QCOMPARE(h.w->SrcFileName(), board);
    QCOMPARE(h.edDstFile()->text(), Shown(h.dir / "b_1.pcb"));
    // No edit box takes a drop of its own: it goes to the window.
    for (QLineEdit* e :
         {h.edSrcFile(), h.edDstFile(), h.edPrefix(), h.edSuffix(),
          static_cast<QLineEdit*>(h.dgRepls()->InplaceEditor())})
      QVERIFY(!e->acceptDrops());
    QVERIFY(h.Errors().empty());
  }

  void theGridsGrowWithTheWindow() {
    Harness h;
    // At the first size every control is where it always was.
    QCOMPARE(h.dgComps()->geometry(), QRect(8, 128, 179, 281));
    QCOMPARE(h.dgRepls()->geometry(), QRect(222, 128, 179, 281));
    QCOMPARE(h.btnInsert()->geometry(), QRect(192, 128, 23, 22));
    QCOMPARE(h.grbInsertOpt()->geometry(), QRect(8, 416, 393, 45));
    QCOMPARE(h.chbDelPath()->geometry(), QRect(8, 470, 241, 17));
    QCOMPARE(h.btnClose()->geometry(), QRect(312, 78, 91, 25));
    QCOMPARE(h.w->minimumSize(), QSize(409, 493));

    h.w->resize(409 + 200, 493 + 100);
    QCOMPARE(h.dgComps()->geometry(), QRect(8, 128, 279, 381));
    QCOMPARE(h.dgRepls()->geometry(), QRect(322, 128, 279, 381));
    for (QToolButton* b : {h.btnInsert(), h.btnInsertAll(), h.btnDelete(),
                           h.btnReplaceListOpen(), h.btnReplaceListSave()})
      QCOMPARE(b->x(), 292);  // between the grids
    QCOMPARE(h.lblReplace()->x(), 324);
    // The group stretches; its suffix half moves with the list's grid.
    QCOMPARE(h.grbInsertOpt()->geometry(), QRect(8, 516, 593, 45));
    QCOMPARE(h.lblSuffix()->x(), 324);
    QCOMPARE(h.edSuffix()->x(), 404);
    QCOMPARE(h.edPrefix()->x(), 96);
    QCOMPARE(h.chbDelPath()->geometry(), QRect(8, 570, 241, 17));
    QCOMPARE(h.lblEmail()->y(), 572);
    QCOMPARE(h.btnRun()->geometry(), QRect(512, 22, 91, 25));
    QCOMPARE(h.btnHelp()->geometry(), QRect(512, 50, 91, 25));
    QCOMPARE(h.btnClose()->geometry(), QRect(512, 78, 91, 25));
    // The path boxes take the width gained; their buttons follow.
    QCOMPARE(h.edSrcFile()->geometry(), QRect(8, 24, 379, 21));
    QCOMPARE(h.edDstFile()->geometry(), QRect(8, 68, 379, 21));
    QCOMPARE(h.btnSrcFile()->x(), 392);
    QCOMPARE(h.btnDstFile()->x(), 392);
    // The grids' second columns fill them.
    QCOMPARE(h.dgRepls()->ColWidths(0) + h.dgRepls()->ColWidths(1),
             h.dgRepls()->ClientWidth() - 2);

    // Never smaller than the first size.
    h.w->resize(200, 200);
    QCOMPARE(h.w->size(), QSize(409, 493));
  }

  void theWindowsPlaceIsRemembered() {
    Harness h;
    const QRect screen = h.w->screen()->availableGeometry();
    const QRect place(screen.left() + 20, screen.top() + 30, 520, 560);
    h.w->setGeometry(place);
    h.End();
    const std::string ini = h.Settings();
    QVERIFY2(ini.rfind("[Main]\r\nDstPCBSuff=_1\r\nPrefix=\r\nSuffix=\r\n"
                       "DelPath=1\r\n[Window]\r\n",
                       0) == 0,
             ini.c_str());
    h.Start();
    QCOMPARE(h.w->geometry(), place);
    QCOMPARE(h.dgComps()->height(), 281 + 560 - 493);

    // A place on no screen now falls back to the centre.
    h.End();
    WriteAll(h.dir / "korvane.ini",
             "[Window]\r\nLeft=-30000\r\nTop=-30000\r\nWidth=600\r\n"
             "Height=600\r\n");
    h.Start();
    // (Centred as the first start centres it: the client area, give or
    // take the frame.)
    const QPoint centre = h.w->frameGeometry().center();
    const int frame = std::max(h.w->frameGeometry().width() - h.w->width(),
                               h.w->frameGeometry().height() - h.w->height()) +
                      2;
    QVERIFY(std::abs(centre.x() - screen.center().x()) <= frame);
    QVERIFY(std::abs(centre.y() - screen.center().y()) <= frame);
  }

  void theUsualKeys() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", {"R1", "R2", "R3"}));
    h.dialogs.fileCalls.clear();
    h.dgComps()->setFocus();

    QTest::keyClick(h.dgComps(), Qt::Key_F1);
    QCOMPARE(h.dialogs.openedFiles.size(), size_t(1));
    QVERIFY(h.dialogs.openedFiles[0].endsWith("help.chm"));

    QTest::keyClick(h.dgComps(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(h.dialogs.fileCalls.size(), size_t(1));
    QCOMPARE(h.dialogs.fileCalls[0].kind, TFileDialogKind::Open);
    QCOMPARE(h.dialogs.fileCalls[0].before.Filter,
             QString("P-CAD PCB ASCII файлы (*.pcb)|*.pcb|Схемы P-CAD ASCII "
                     "(*.sch)|*.sch|Все файлы (*.*)|*.*"));

    // Shift+Down extends the selection, Ctrl+A takes every row.
    h.dgComps()->MoveCurrent(0, 1, true);
    QTest::keyClick(h.dgComps(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(h.dgComps()->Selection().Top, 1);
    QCOMPARE(h.dgComps()->Selection().Bottom, 2);
    QTest::mouseClick(h.dgComps()->viewport(), Qt::LeftButton,
                      Qt::ShiftModifier, h.dgComps()->CellRect(0, 3).center());
    QCOMPARE(h.dgComps()->Selection().Bottom, 3);
    // Ins inserts the selected components, Ctrl+Ins all of them.
    h.dgComps()->MoveCurrent(0, 2, true);
    QTest::keyClick(h.dgComps(), Qt::Key_Insert);
    QCOMPARE(PairsOf(*h.w),
             (std::vector<std::pair<std::string, std::string>>{{"R2", "R2"}}));
    h.edSuffix()->setText("_n");
    QTest::keyClick(h.dgComps(), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(h.w->Repls().Count(), 3);
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string("R1_n"));
    h.edSuffix()->clear();
    h.dgRepls()->setFocus();
    QTest::keyClick(h.dgRepls(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(h.dgRepls(), Qt::Key_Delete);
    QCOMPARE(h.w->Repls().Count(), 0);
    h.dgComps()->setFocus();
    h.dgComps()->MoveCurrent(0, 2, true);
    QTest::keyClick(h.dgComps(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(h.dgComps()->Selection().Top, 1);
    QCOMPARE(h.dgComps()->Selection().Bottom, 3);
    h.btnInsert()->click();
    QCOMPARE(h.w->Repls().Count(), 3);

    // Del deletes the current pair; after Ctrl+A, every pair.
    h.dgRepls()->setFocus();
    h.dgRepls()->MoveCurrent(1, 2, true);
    QTest::keyClick(h.dgRepls(), Qt::Key_Delete);
    QCOMPARE(PairsOf(*h.w), (std::vector<std::pair<std::string, std::string>>{
                                {"R1", "R1"}, {"R3", "R3"}}));
    QVERIFY(!h.w->Comps().Items(1).InRepl);

    QTest::keyClick(h.dgRepls(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h.dialogs.fileCalls.back().kind, TFileDialogKind::Save);
    QCOMPARE(h.dialogs.fileCalls.back().before.Filter,
             QString("Текстовые файлы (*.txt)|*.txt"));
    QTest::keyClick(h.dgRepls(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(h.dialogs.messages.back().text,
             QString::fromUtf8(korvane::texts::WindowWord(
                 korvane::texts::T::WinReplListNotEmpty)));

    QTest::keyClick(h.dgRepls(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(h.dgRepls(), Qt::Key_Delete);
    QCOMPARE(h.w->Repls().Count(), 0);
    QVERIFY(!h.w->Comps().Items(0).InRepl && !h.w->Comps().Items(2).InRepl);
    // Ctrl+S with nothing in the list says so, and opens no dialog.
    const size_t files = h.dialogs.fileCalls.size();
    QTest::keyClick(h.dgRepls(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h.dialogs.fileCalls.size(), files);
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Info);
    QVERIFY(h.dialogs.messages.back().text.contains(
        QString::fromUtf8("сохранять нечего")));

    // In the cell editor Del and Ctrl+A stay the editor's.
    h.InsertEvery();
    h.dgRepls()->setFocus();
    h.dgRepls()->MoveCurrent(1, 1, true);
    QTest::keyClick(h.dgRepls(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A,
                    Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(h.w->Repls().Count(), 3);
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string());

    // Enter and Esc are the run's and the close button's as ever.
    QVERIFY(h.Errors().empty());
  }

  void aCutTextReadsInFullInItsTooltip() {
    Harness h;
    const std::string path = h.dir / "b.pcb";
    WriteAll(
        path,
        "ACCEL_ASCII \"b.pcb\"\r\n(netlist \"n\"\r\n"
        "  (compInst \"R1\"\r\n    (originalName "
        "\"GREBENKA_2MM_2X20_ANGLED_SMD\")\r\n  )\r\n"
        "  (compInst \"R2\"\r\n    (originalName \"RES\")\r\n  )\r\n)\r\n");
    h.ChooseSource(path);
    QCOMPARE(h.w->CutCellText(h.dgComps(), 1, 1),
             QString("GREBENKA_2MM_2X20_ANGLED_SMD"));
    QVERIFY(h.w->CutCellText(h.dgComps(), 1, 2).isEmpty());
    QVERIFY(h.w->CutCellText(h.dgComps(), 0, 1).isEmpty());
    QWidget* viewport = h.dgComps()->viewport();
    const QPoint at = h.dgComps()->CellRect(1, 1).center();
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    QCOMPARE(h.w->Tip()->text(), QString("GREBENKA_2MM_2X20_ANGLED_SMD"));
  }
};

int RunHabitsTests(int argc, char** argv) {
  HabitsTest t;
  return ExecTests(&t, argc, argv);
}

#include "HabitsTest.moc"
#include "texts/Window.h"
