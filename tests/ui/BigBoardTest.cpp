// The renumbering dialog on a board of thousands of parts: its picture is
// laid out and drawn on a thread of its own, so the dialog answers a key
// while a picture is being made, and the picture shown is always the one
// the options as they stand give.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <condition_variable>
#include <mutex>

#include "BoardGen.h"
#include "Harness.h"
#include "RenumberView.h"
#include "UfrmRenumber.h"

namespace {

template <class W>
W* Field(QObject& dialog, const char* name) {
  W* w = dialog.findChild<W*>(name);
  if (!w) qFatal("the renumbering dialog has no %s", name);
  return w;
}

// Holds layouts back on their thread until opened; counts them.
struct TGate {
  std::mutex Lock;
  std::condition_variable Opened;
  bool Open = true;
  int Entered = 0;
  void Pass() {
    std::unique_lock<std::mutex> lock(Lock);
    ++Entered;
    Opened.wait(lock, [&] { return Open; });
  }
  void Set(bool open) {
    {
      std::lock_guard<std::mutex> lock(Lock);
      Open = open;
    }
    Opened.notify_all();
  }
  int EnteredSoFar() {
    std::lock_guard<std::mutex> lock(Lock);
    return Entered;
  }
};

// Each dot of a picture, as a person reads it off: where it is, and its
// designators before and after.
std::vector<std::string> Dots(const korvane::TRenumberPicture& pic) {
  std::vector<std::string> out;
  for (const auto& panel : pic.Panels)
    for (const auto& d : panel.Dots)
      out.push_back(d.Old + ">" + d.New + "@" + std::to_string(d.At.X) + "," +
                    std::to_string(d.At.Y));
  return out;
}

}  // namespace

class BigBoardTest : public QObject {
  Q_OBJECT
 private slots:
  void theDialogAnswersAKeyWhileAPictureIsMade() {
    Harness h;
    const std::string board = h.dir / "big.pcb";
    testutil::WriteAll(board, boardgen::Make(3000, 300, 4).text);
    h.ChooseSource(board);
    QVERIFY(h.w->Placements().Items.size() >= TRenumberView::kKeptFrom);
    TGate gate;
    TfrmRenumber::BeforeLayout = [&] { gate.Pass(); };
    bool checked = false;
    h.dialogs.dialogScripts.push_back([&](QDialog& d) {
      Look(static_cast<TfrmRenumber&>(d), gate, checked);
      return int(QDialog::Rejected);
    });
    h.btnRenumber()->click();
    TfrmRenumber::BeforeLayout = nullptr;
    QVERIFY(checked);
  }

 private:
  static void Look(TfrmRenumber& dlg, TGate& gate, bool& checked) {
    auto* view = Field<TRenumberView>(dlg, "View");
    dlg.WaitPicture();
    QVERIFY(view->Drawn());
    const auto first = Dots(view->Picture());
    // The picture the options give, laid out here from them.
    const auto laidHere = [&] {
      return Dots(dlg.Model().Picture(dlg.PictureSide(), true));
    };
    QCOMPARE(first, laidHere());

    // A change of order, its layout held back: the dialog still answers
    // keys, the model follows them, and the old picture stays.
    gate.Set(false);
    const int before = gate.EnteredSoFar();
    Field<QComboBox>(dlg, "cbOrder")->setCurrentIndex(1);
    QTRY_VERIFY(gate.EnteredSoFar() > before);
    QLineEdit* start = Field<QLineEdit>(dlg, "edStart");
    start->setFocus();
    start->selectAll();
    QTest::keyClicks(start, "50");
    QCOMPARE(start->text(), QString("50"));
    QCOMPARE(dlg.Model().Settings().Start, std::string("50"));
    QCOMPARE(dlg.Model().Settings().By, std::string("columns"));
    QCOMPARE(Dots(view->Picture()), first);
    // The picture of the options as they stand comes once let through;
    // the one of the order alone, made stale by the typing, never shows.
    gate.Set(true);
    dlg.WaitPicture();
    QVERIFY(view->Drawn());
    QCOMPARE(Dots(view->Picture()), laidHere());
    QVERIFY(Dots(view->Picture()) != first);

    // A pan moves the kept image at once and draws it again once the
    // view settles.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view, QPoint(140, 120));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(140, 120));
    QVERIFY(!view->Drawn());
    // A big picture drawn under wine takes seconds.
    QTRY_VERIFY_WITH_TIMEOUT(view->Drawn(), 120000);
    checked = true;
  }
};

int RunBigBoardTests(int argc, char** argv) {
  BigBoardTest t;
  return ExecTests(&t, argc, argv);
}

#include "BigBoardTest.moc"
