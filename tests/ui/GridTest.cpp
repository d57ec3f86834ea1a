// The two grids: fitting columns, what they draw, and building and editing
// the replacement list in them, list files included.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include "Harness.h"
#include "board/ReplFile.h"
#include "run/Rename.h"

using testutil::ReadAll;
using testutil::WriteAll;
using Pairs = std::vector<std::pair<std::string, std::string>>;

namespace {

// The picture is in viewport coordinates, the same ones CellRect answers in, so a cell's rectangle
// can index its pixels directly. It is a snapshot: after a click, a focus change or an edit, a
// test has to take a new one to see the effect.
QImage Shot(TDrawGrid* g) { return g->viewport()->grab().toImage(); }

// Presses and releases at the centre of the cell, on the viewport, since CellRect is relative to
// that and not to the grid's outer edge. With Qt::ShiftModifier in `mods` the click extends the
// selection from where it started instead of beginning a new one.
void Click(TDrawGrid* g, int col, int row,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::mouseClick(g->viewport(), Qt::LeftButton, mods,
                    g->CellRect(col, row).center());
}

// The darkest pixel of a cell's text area, where text is drawn at full
// strength in its pen colour.
QColor Darkest(const QImage& img, const QRect& cell) {
  QColor best(255, 255, 255);
  // Two pixels are left out on every side, so that lines or frames at the cell's edge don't count
  // as text: a cell from 0 to 18 is read from 2 to 16. A cell with nothing darker than white gives
  // white back.
  for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
    for (int x = cell.left() + 2; x < cell.right() - 1; ++x) {
      QColor c = img.pixelColor(x, y);
      if (c.lightness() < best.lightness()) best = c;
    }
  return best;
}

// Each channel is compared on its own, with the tolerance included, to allow for text smoothing. A
// tolerance of 24 around grey 128 accepts 104 to 152, so a paler grey of 190 fails.
bool Near(const QColor& a, const QColor& b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance &&
         std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

class GridTest : public QObject {
  Q_OBJECT
 private slots:
  void theSecondColumnFillsTheClientWidth() {
    Harness h;
    TDrawGrid* g = h.dgComps();
    QCOMPARE(g->ClientWidth(), 175);
    QCOMPARE(g->ColWidths(1), 125);
    h.ChooseSource(h.Board("many.pcb", Range(1, 40)));
    QTRY_COMPARE(g->ClientWidth(), 159);  // a 16-pixel scroll bar
    QCOMPARE(g->ColWidths(1), 109);
    h.ChooseSource(h.Board("few.pcb", Range(1, 3)));
    QTRY_COMPARE(g->ColWidths(1), 125);
    g->SetColWidths(0, 60);
    QCOMPARE(g->ColWidths(1), 113);
    g->hide();
    g->SetColWidths(0, 48);
    QCOMPARE(g->ColWidths(1), 113);  // hidden: left alone until shown
    g->show();
    QCOMPARE(g->ColWidths(1), 125);
    QCOMPARE(h.dgRepls()->ColWidths(0) + h.dgRepls()->ColWidths(1),
             h.dgRepls()->ClientWidth() - 2);
  }

  // At 125 % and 150 % every grid line is as thick as the others, across
  // the rows and down the columns.
  void gridLinesAreEvenAtEveryScale() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", Range(1, 12)));
    TDrawGrid* g = h.dgComps();
    for (const qreal scale : {1.0, 1.25, 1.5, 2.0}) {
      const QSize logical = g->viewport()->size();
      QImage img(logical * scale, QImage::Format_RGB32);
      img.setDevicePixelRatio(scale);
      img.fill(Qt::white);
      g->viewport()->render(&img);
      // Runs of the data lines' grey, down a column's middle and across a
      // row's middle.
      const QColor grey(192, 192, 192);
      const auto runs = [&](bool down) {
        std::vector<int> out;
        const QRect cell = g->CellRect(1, 2);
        const int fixed = int(down ? cell.center().x() : cell.center().y());
        const int n = down ? img.height() : img.width();
        int run = 0;
        for (int i = 0; i < n; ++i) {
          const int at = int(fixed * scale);
          const QColor c = down ? img.pixelColor(at, i) : img.pixelColor(i, at);
          if (c == grey) {
            ++run;
          } else if (run) {
            out.push_back(run);
            run = 0;
          }
        }
        return out;
      };
      for (const bool down : {true, false}) {
        const std::vector<int> r = runs(down);
        QVERIFY2(!r.empty(), qPrintable(QString::number(scale)));
        for (int len : r)
          QVERIFY2(len == r.front(),
                   qPrintable(QString("scale %1: runs %2 and %3")
                                  .arg(scale)
                                  .arg(r.front())
                                  .arg(len)));
      }
    }
  }

  void titleCellsShadeFromWhiteDownwards() {
    Harness h;
    for (TDrawGrid* g : {h.dgComps(), h.dgRepls()}) {
      const QImage img = Shot(g);
      const QRect cell = g->CellRect(0, 0);
      const int x = cell.left() + 1;  // left of the centred title
      QCOMPARE(img.pixelColor(x, cell.top()), QColor(255, 255, 255));
      const QColor bottom = img.pixelColor(x, cell.bottom());
      QVERIFY2(Near(bottom, QColor(220, 217, 200), 4),
               qPrintable(bottom.name()));
      for (int y = cell.top() + 1; y <= cell.bottom(); ++y) {
        QColor up = img.pixelColor(x, y - 1), here = img.pixelColor(x, y);
        QVERIFY(here.red() <= up.red() && here.green() <= up.green() &&
                here.blue() <= up.blue());
      }
      // Black line below the title row, silver between data cells.
      QCOMPARE(img.pixelColor(x, cell.bottom() + 1), QColor(Qt::black));
      const QRect data = g->CellRect(0, 1);
      QCOMPARE(img.pixelColor(data.right() + 1, data.center().y()),
               QColor(192, 192, 192));
    }
  }

  void markedComponentsAreGreyUnlessSelected() {
    Harness h;
    h.LoadList({{"R2", "X"}});
    h.ChooseSource(h.Board("b.pcb", {"R1", "R2", "R3"}));
    TDrawGrid* g = h.dgComps();
    const QPalette& pal = h.w->palette();
    QImage img = Shot(g);
    const QColor grey(128, 128, 128);  // not the pale #BEBEBE of Qt's theme
    QVERIFY2(Near(Darkest(img, g->CellRect(0, 2)), grey, 24),
             qPrintable(Darkest(img, g->CellRect(0, 2)).name()));
    QVERIFY(
        Near(Darkest(img, g->CellRect(0, 3)), pal.color(QPalette::Text), 24));
    QCOMPARE(img.pixelColor(g->CellRect(1, 2).right() - 1,
                            g->CellRect(1, 2).center().y()),
             pal.color(QPalette::Base));
    Click(g, 0, 2);
    img = Shot(g);
    for (int col : {0, 1})
      QCOMPARE(img.pixelColor(g->CellRect(col, 2).right() - 1,
                              g->CellRect(col, 2).center().y()),
               pal.color(QPalette::Highlight));
    QVERIFY(
        Near(Darkest(img, g->CellRect(0, 1)), pal.color(QPalette::Text), 24));
  }

  void emptyListsShowAWhiteRowAndTheReplacementGridHighlightsOnlyWithFocus() {
    Harness h;
    TDrawGrid* g = h.dgComps();
    QCOMPARE(g->Selection().Top, 1);  // selected, yet not highlighted
    QImage img = Shot(g);
    const QRect row = g->CellRect(1, 1);
    for (int x = row.left(); x <= row.right(); x += 7)
      QCOMPARE(img.pixelColor(x, row.center().y()), QColor(255, 255, 255));

    h.ChooseSource(h.Board("b.pcb", {"R1", "R2"}));
    h.InsertEvery();
    TDrawGrid* r = h.dgRepls();
    Click(r, 0, 2);
    const QColor highlight = h.w->palette().color(QPalette::Highlight);
    auto background = [&](int col, int rowNo) {
      QRect c = r->CellRect(col, rowNo);
      return Shot(r).pixelColor(c.right() - 1, c.top() + 2);
    };
    QCOMPARE(background(0, 2), highlight);
    QCOMPARE(background(1, 2), h.w->palette().color(QPalette::Base));
    h.edPrefix()->setFocus();
    QCOMPARE(background(0, 2), h.w->palette().color(QPalette::Base));
  }

  void textsThatDontFitEndInAnEllipsis() {
    Harness h;
    std::string board =
        "ACCEL_ASCII \"x\"\r\n(netlist \"N\"\r\n  (compInst \"R1\"\r\n"
        "    (originalName \"" +
        std::string(60, 'W') + "\")\r\n  )\r\n)\r\n";
    WriteAll(h.dir / "long.pcb", board);
    h.ChooseSource(h.dir / "long.pcb");
    TDrawGrid* g = h.dgComps();
    Click(g, 0, 1);
    h.edPrefix()->setFocus();
    // The last pixels of the cell stay free: the text was cut, not clipped.
    g->SelectCell(0, 1);
    const QImage img = Shot(g);
    const QRect cell = g->CellRect(1, 1);
    const QColor bg = img.pixelColor(cell.right(), cell.center().y());
    for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
      QCOMPARE(img.pixelColor(cell.right() - 1, y), bg);
  }

  void insertSkipsMarkedComponentsWithAWarning() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", Range(1, 5)));
    TDrawGrid* g = h.dgComps();
    Click(g, 0, 3);
    h.btnInsert()->click();
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R3", "R3"}}));
    Click(g, 0, 2);
    Click(g, 0, 4, Qt::ShiftModifier);
    QCOMPARE(g->Selection().Top, 2);
    QCOMPARE(g->Selection().Bottom, 4);
    h.btnInsert()->click();
    QCOMPARE(h.dialogs.messages.size(), size_t(1));
    QCOMPARE(h.dialogs.messages[0].kind, TMsgKind::Warning);
    QCOMPARE(h.dialogs.messages[0].text,
             QString("Компонент \"R3\" уже есть в списке замен."));
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R3", "R3"}, {"R2", "R2"}, {"R4", "R4"}}));
    QCOMPARE(h.dgRepls()->Row(), 1);
    QCOMPARE(h.dgRepls()->Col(), 1);
    QCOMPARE(h.dgRepls()->RowCount(), 4);
    QVERIFY(h.dgRepls()->HasOption(goEditing));

    // Several already in the list: one message names them all.
    Click(g, 0, 1);
    Click(g, 0, 5, Qt::ShiftModifier);
    h.btnInsert()->click();
    QCOMPARE(h.dialogs.messages.size(), size_t(2));
    QCOMPARE(h.dialogs.messages[1].text,
             QString("Эти компоненты уже есть в списке замен (3), они не "
                     "вставлены снова: \"R2\", \"R3\", \"R4\"."));
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R3", "R3"},
                                   {"R2", "R2"},
                                   {"R4", "R4"},
                                   {"R1", "R1"},
                                   {"R5", "R5"}}));
    // Many: the first dozen, and how many more, in a box that fits.
    h.ChooseSource(h.Board("many.pcb", Range(1, 30)));
    h.InsertEvery();  // the rest of them
    h.InsertEvery();  // all thirty listed now
    QCOMPARE(h.dialogs.messages.back().text,
             QString("Эти компоненты уже есть в списке замен (30), они не "
                     "вставлены снова: \"R1\", \"R2\", \"R3\", \"R4\", "
                     "\"R5\", \"R6\", \"R7\", \"R8\", \"R9\", \"R10\", "
                     "\"R11\", \"R12\" и ещё 18."));

    // Dragging selects a range too.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {},
                      g->CellRect(0, 1).center());
    QMouseEvent move(QEvent::MouseMove, QPointF(g->CellRect(0, 5).center()),
                     QPointF(g->CellRect(0, 5).center()), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &move);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {},
                        g->CellRect(0, 5).center());
    QCOMPARE(g->Selection().Top, 1);
    QCOMPARE(g->Selection().Bottom, 5);
    // Shift with an arrow key extends it, as the drag does; an arrow key
    // alone starts a new one.
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(g->Selection().Top, 1);
    QCOMPARE(g->Selection().Bottom, 4);
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(g->Selection().Top, 3);
    QCOMPARE(g->Selection().Bottom, 3);
  }

  // Ctrl+click adds a row to the selection or takes it out; Shift+click
  // then extends from the row clicked last; Ins takes the rows selected.
  void ctrlClickPicksRowsAndShiftClickExtends() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", Range(1, 6)));
    TDrawGrid* g = h.dgComps();
    Click(g, 0, 2);
    Click(g, 0, 5, Qt::ControlModifier);
    Click(g, 0, 4, Qt::ControlModifier);
    Click(g, 0, 2, Qt::ControlModifier);  // out again
    QCOMPARE(g->SelectedRows(), (std::vector<int>{4, 5}));
    // What is selected is what is painted so.
    const QImage shot = Shot(g);
    const auto back = [&](int row) {
      const QRect r = g->CellRect(1, row);
      return shot.pixelColor(r.right() - 2, r.center().y());
    };
    QCOMPARE(back(4), back(5));
    QVERIFY(back(4) != back(2));
    QCOMPARE(back(2), back(6));
    h.btnInsert()->click();
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R4", "R4"}, {"R5", "R5"}}));
    Click(g, 0, 6, Qt::ShiftModifier);
    QCOMPARE(g->SelectedRows(), (std::vector<int>{2, 3, 4, 5, 6}));
    // A click alone starts a new selection.
    Click(g, 0, 1);
    QCOMPARE(g->SelectedRows(), (std::vector<int>{1}));
    // A board chosen anew starts at its first component.
    Click(g, 0, 5);
    h.ChooseSource(h.Board("c.pcb", Range(1, 6)));
    QCOMPARE(g->Row(), 1);
  }

  // A right click opens a menu of the list's commands with their keys; a
  // row outside the selection becomes the selection first.
  void eachGridHasARightClickMenu() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", Range(1, 4)));
    const auto menuAt = [&](TDrawGrid* g, int row) {
      const QPoint at = g->CellRect(0, row).center();
      QContextMenuEvent click(QContextMenuEvent::Mouse, at,
                              g->viewport()->mapToGlobal(at));
      QApplication::sendEvent(g->viewport(), &click);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      return menu;
    };
    const auto items = [](QMenu* menu) {
      QStringList out;
      for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-")
                                 : a->text() + " " + a->shortcut().toString() +
                                       (a->isEnabled() ? "" : " (off)"));
      return out;
    };
    const auto run = [](QMenu* menu, const QString& text) {
      for (QAction* a : menu->actions())
        if (a->text() == text) a->trigger();
      menu->close();
    };
    QMenu* menu = menuAt(h.dgComps(), 3);
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QString("compsMenu"));
    QCOMPARE(h.dgComps()->SelectedRows(), (std::vector<int>{3}));
    QCOMPARE(
        items(menu),
        (QStringList{"Вставить в список замен Ins", "Вставить все Ctrl+Ins",
                     "Удалить из списка замен Del (off)", "-",
                     "Отменить Ctrl+Z (off)", "Повторить Ctrl+Y (off)", "-",
                     "Открыть список замен… Ctrl+L",
                     "Сохранить список замен… Ctrl+S"}));
    run(menu, "Вставить в список замен");
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R3", "R3"}}));

    menu = menuAt(h.dgRepls(), 1);
    QVERIFY(menu);
    QCOMPARE(
        items(menu),
        (QStringList{"Изменить F2", "Удалить из списка замен Del", "-",
                     "Вставить в список замен Ins", "Вставить все Ctrl+Ins",
                     "-", "Отменить Ctrl+Z", "Повторить Ctrl+Y (off)", "-",
                     "Открыть список замен… Ctrl+L",
                     "Сохранить список замен… Ctrl+S"}));
    run(menu, "Изменить");
    QVERIFY(h.dgRepls()->EditorMode());
    h.dgRepls()->HideEditor();
    run(menuAt(h.dgRepls(), 1), "Отменить");
    QCOMPARE(PairsOf(*h.w), Pairs{});

    // The component grid's delete acts on the component it was opened on,
    // whatever row of the list is current; so does its Del key.
    h.LoadList({{"R1", "R100"}, {"R2", "R200"}, {"R3", "R300"}});
    h.dgRepls()->MoveCurrent(1, 2, true);  // R2's pair
    menu = menuAt(h.dgComps(), 1);         // R1
    QVERIFY(menu);
    QVERIFY(items(menu).contains("Удалить из списка замен Del"));
    run(menu, "Удалить из списка замен");
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R2", "R200"}, {"R3", "R300"}}));
    QVERIFY(!h.w->Comps().Items(0).InRepl);
    menu = menuAt(h.dgComps(), 1);  // R1 is in the list no more
    QVERIFY(items(menu).contains("Удалить из списка замен Del (off)"));
    menu->close();
    h.dgComps()->MoveCurrent(0, 3, true);  // R3
    h.dgComps()->setFocus();
    QTest::keyClick(h.dgComps(), Qt::Key_Delete);
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R2", "R200"}}));
    // One step of undo each.
    run(menuAt(h.dgRepls(), 1), "Отменить");
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R2", "R200"}, {"R3", "R300"}}));
  }

  void insertTakesThePrefixAndSuffixAsTheyStand() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", {"R12", "R13", "R14"}));
    struct Case {
      const char *prefix, *suffix, *want;
    };
    const Case cases[] = {
        {"X", "_A", "XR12_A"}, {" ", "", " R12"}, {"", "", " R12"}};
    for (const auto& c : cases) {
      h.edPrefix()->setText(c.prefix);
      h.edSuffix()->setText(c.suffix);
      h.btnInsertAll()->click();
      QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string(c.want));
    }
    // Both empty, every pair would keep its designator: the list stays,
    // and a word beside the button says why.
    QCOMPARE(h.w->Repls().Count(), 3);
    QVERIFY(h.w->LastHint().startsWith("Префикс и суффикс пусты"));
    QVERIFY(h.w->Tip()->isVisible());
    QVERIFY(h.w->frameGeometry().contains(h.w->Tip()->geometry()));
    QVERIFY(h.dialogs.messages.empty());
  }

  void insertAllReplacesTheListWithoutAsking() {
    Harness h;
    h.btnInsert()->click();  // no board: nothing at all
    h.edPrefix()->setText("N");
    h.btnInsertAll()->click();  // no board: an empty list
    h.edPrefix()->clear();
    QCOMPARE(h.w->Repls().Count(), 0);
    QCOMPARE(h.dgRepls()->RowCount(), 2);
    QVERIFY(h.dialogs.messages.empty());

    h.ChooseSource(h.Board("b.pcb", {"R1", "R2", "R3"}));
    WriteAll(h.dir / "l.txt", "R2=EDITED\r\nZ9=Q\r\n");
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "l.txt"));
    h.btnReplaceListOpen()->click();
    QCOMPARE(h.w->Repls().Count(), 2);
    h.dgRepls()->MoveCurrent(1, 2, true);
    h.edSuffix()->setText("_n");
    h.btnInsertAll()->click();
    // The list is rebuilt from two rows: the current pair is the first.
    QCOMPARE(h.dgRepls()->Row(), 1);
    QCOMPARE(PairsOf(*h.w),
             (Pairs{{"R1", "R1_n"}, {"R2", "R2_n"}, {"R3", "R3_n"}}));
    for (int i = 0; i < 3; ++i) QVERIFY(h.w->Comps().Items(i).InRepl);
    QCOMPARE(h.dgRepls()->RowCount(), 4);
    QVERIFY(h.dgRepls()->HasOption(goEditing));
    QCOMPARE(h.dialogs.messages.size(), size_t(0));
    QVERIFY(h.dgRepls()->OnDrawCell != nullptr);
  }

  void sameDesignatorTwice() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", {"R1", "R1", "R2"}));
    Click(h.dgComps(), 0, 1);
    Click(h.dgComps(), 0, 2, Qt::ShiftModifier);
    h.btnInsert()->click();
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R1", "R1"}, {"R1", "R1"}}));
    Click(h.dgRepls(), 1, 2);
    h.btnDelete()->click();
    QVERIFY(!h.w->Comps().Items(0).InRepl);
    QVERIFY(h.w->Comps().Items(1).InRepl);
    h.btnDelete()->click();  // the last pair: the first R1 again
    QCOMPARE(h.w->Repls().Count(), 0);
    QVERIFY(h.w->Comps().Items(1).InRepl);
    Click(h.dgComps(), 0, 2);
    h.btnInsert()->click();
    QCOMPARE(h.dialogs.messages.back().text,
             QString("Компонент \"R1\" уже есть в списке замен."));
  }

  void deleteRemovesThePairOnTheCurrentRow() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", Range(1, 5)));
    h.InsertEvery();
    TDrawGrid* r = h.dgRepls();
    Click(r, 1, 3);
    h.btnDelete()->click();
    QCOMPARE(PairsOf(*h.w),
             (Pairs{{"R1", "R1"}, {"R2", "R2"}, {"R4", "R4"}, {"R5", "R5"}}));
    QCOMPARE(r->RowCount(), 5);
    QVERIFY(!h.w->Comps().Items(2).InRepl);
    Click(r, 1, 4);
    h.btnDelete()->click();
    QCOMPARE(r->RowCount(), 4);
    QCOMPARE(r->Row(), 3);  // moved to the new last row
    while (h.w->Repls().Count() > 1) h.btnDelete()->click();
    QVERIFY(r->HasOption(goEditing));
    h.btnDelete()->click();
    QCOMPARE(h.w->Repls().Count(), 0);
    QCOMPARE(r->RowCount(), 2);
    QVERIFY(!r->HasOption(goEditing));
    QCOMPARE(r->Row(), -1);
    h.btnDelete()->click();
    QCOMPARE(r->RowCount(), 2);
    QCOMPARE(r->Row(), -1);
    r->setFocus();
    const QImage img = Shot(r);
    QCOMPARE(img.pixelColor(r->CellRect(0, 1).center()), QColor(255, 255, 255));
  }

  // Rows of the replacement grid are selected as in the component grid:
  // Shift with the arrows, Home and End, or a click; Del and the delete
  // button take every selected pair.
  void shiftSelectsPairsToDelete() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", Range(1, 8)));
    h.InsertEvery();
    TDrawGrid* r = h.dgRepls();
    r->setFocus();
    r->MoveCurrent(1, 2, true);
    QTest::keyClick(r, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(r, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(r->Selection().Top, 2);
    QCOMPARE(r->Selection().Bottom, 4);
    QTest::keyClick(r, Qt::Key_Delete);
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R1", "R1"},
                                   {"R5", "R5"},
                                   {"R6", "R6"},
                                   {"R7", "R7"},
                                   {"R8", "R8"}}));
    QVERIFY(!h.w->Comps().Items(1).InRepl && !h.w->Comps().Items(3).InRepl);

    // Shift+click from the current row, then the delete button.
    r->MoveCurrent(1, 4, true);
    QTest::mouseClick(r->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      r->CellRect(1, 5).center());
    QCOMPARE(r->Selection().Top, 4);
    QCOMPARE(r->Selection().Bottom, 5);
    h.btnDelete()->click();
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R1", "R1"}, {"R5", "R5"}, {"R6", "R6"}}));

    // Shift+End to the last pair, Shift+Home to the first.
    r->setFocus();
    r->MoveCurrent(1, 2, true);
    QTest::keyClick(r, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(r->Selection().Top, 2);
    QCOMPARE(r->Selection().Bottom, 3);
    QTest::keyClick(r, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(r->Selection().Top, 1);
    QCOMPARE(r->Selection().Bottom, 2);
    QTest::keyClick(r, Qt::Key_Delete);
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R6", "R6"}}));
  }

  // Ctrl+Z undoes a change of the list, Ctrl+Y and Ctrl+Shift+Z redo it;
  // the component grid's marks follow; an undo back to the list loaded
  // asks nothing on closing.
  void undoAndRedoFromTheKeyboard() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", Range(1, 4)));
    WriteAll(h.dir / "l.txt", "R1=A\r\nR2=B\r\n");
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "l.txt"));
    h.btnReplaceListOpen()->click();
    TDrawGrid* r = h.dgRepls();
    r->setFocus();
    r->MoveCurrent(1, 1, true);
    QTest::keyClick(r, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(r, Qt::Key_Delete);  // Ctrl+A, Del: the whole list
    QCOMPARE(h.w->Repls().Count(), 0);
    QVERIFY(!h.w->Comps().Items(0).InRepl);
    QTest::keyClick(r, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R1", "A"}, {"R2", "B"}}));
    QVERIFY(h.w->Comps().Items(0).InRepl && h.w->Comps().Items(1).InRepl);
    QCOMPARE(r->RowCount(), 3);
    QVERIFY(!h.w->ReplsModified());
    QTest::keyClick(r, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(h.w->Repls().Count(), 0);
    QTest::keyClick(r, Qt::Key_Z, Qt::ControlModifier);

    // Keys typed in a cell are one change.
    r->MoveCurrent(1, 2, true);
    Type(r, "X");
    Type(QApplication::focusWidget(), "Y");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(h.w->Repls().Items(1).NewRefdes, std::string("XY"));
    QVERIFY(h.w->ReplsModified());
    QTest::keyClick(r, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.w->Repls().Items(1).NewRefdes, std::string("B"));
    QTest::keyClick(r, Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(h.w->Repls().Items(1).NewRefdes, std::string("XY"));
    QTest::keyClick(r, Qt::Key_Z, Qt::ControlModifier);
    h.w->close();  // back to the list loaded: no question
    QVERIFY(h.dialogs.choices.empty());
  }

  // F2, typing, Esc records nothing to undo; two edits of one cell, each
  // committed with Enter, are undone one at a time; a loaded list emptied
  // closes without a question.
  void undoStepsAreWhatChanged() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", Range(1, 4)));
    WriteAll(h.dir / "l.txt", "R1=C4\r\nR2=B\r\n");
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "l.txt"));
    h.btnReplaceListOpen()->click();
    TDrawGrid* r = h.dgRepls();
    r->setFocus();
    r->MoveCurrent(1, 1, true);
    QTest::keyClick(r, Qt::Key_F2);
    Type(QApplication::focusWidget(), "99");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string("C4"));
    // The next Ctrl+Z undoes the last change there was, the loading.
    QTest::keyClick(r, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.w->Repls().Count(), 0);
    QTest::keyClick(r, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R1", "C4"}, {"R2", "B"}}));
    QVERIFY(!h.w->ReplsModified());
    r->MoveCurrent(1, 1, true);

    for (const char* typed : {"0", "1"}) {  // C4 -> C40, Enter; C41, Enter
      QTest::keyClick(r, Qt::Key_F2);
      if (std::string(typed) == "1")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
      Type(QApplication::focusWidget(), typed);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string("C41"));
    QTest::keyClick(r, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string("C40"));
    QTest::keyClick(r, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string("C4"));

    QTest::keyClick(r, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(r, Qt::Key_Delete);
    QCOMPARE(h.w->Repls().Count(), 0);
    h.w->close();
    QVERIFY(h.dialogs.choices.empty());
    QVERIFY(h.dialogs.messages.empty());
  }

  // The designator column fits the longest designator of the board at the
  // first size; dragging a column's edge in the title row widens it, the
  // other column taking the rest.
  void columnsFitAndWiden() {
    Harness h;
    const std::string path = h.dir / "b.pcb";
    WriteAll(
        path,
        "ACCEL_ASCII \"b.pcb\"\r\n(netlist \"n\"\r\n"
        "  (compInst \"SER_TTL\"\r\n    (originalName \"X\")\r\n  )\r\n"
        "  (compInst \"R2\"\r\n    (originalName \"RES\")\r\n  )\r\n)\r\n");
    h.ChooseSource(path);
    TDrawGrid* g = h.dgComps();
    QVERIFY(h.w->CutCellText(g, 0, 1).isEmpty());  // SER_TTL whole
    QVERIFY(g->ColWidths(0) >=
            QFontMetrics(g->font()).horizontalAdvance("SER_TTL"));
    const int before = g->ColWidths(0), total = before + g->ColWidths(1);
    const QPoint edge(before, g->CellRect(0, 0).center().y());
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, edge);
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + QPoint(30, 0)),
                     QPointF(g->viewport()->mapToGlobal(edge + QPoint(30, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &move);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {},
                        edge + QPoint(30, 0));
    QCOMPARE(g->ColWidths(0), before + 30);
    QCOMPARE(g->ColWidths(0) + g->ColWidths(1), total);
    // Pressing there selected no row.
    QCOMPARE(g->Selection().Top, 1);
  }

  // A focused grid shows a frame for the keyboard, also when empty.
  void aFocusedGridShowsAFrame() {
    Harness h;
    for (TDrawGrid* g : {h.dgComps(), h.dgRepls()}) {
      h.edPrefix()->setFocus();
      const QImage without = Shot(g);
      g->setFocus();
      const QImage with = Shot(g);
      // Down the frame's left edge, below the title row.
      int changed = 0;
      for (int y = g->CellRect(0, 1).top(); y < with.height() - 1; ++y)
        changed += with.pixelColor(0, y) != without.pixelColor(0, y);
      QVERIFY2(changed > 10, qPrintable(QString::number(changed)));
    }
  }

  void editingNewDesignatorsWithTheKeyboard() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", {"R1", "R2", "R3"}));
    h.InsertEvery();
    TDrawGrid* r = h.dgRepls();
    Click(r, 1, 2);  // away from the first pair, which inserting selected
    Click(r, 1, 1);
    QVERIFY(r->HasOption(goEditing));
    QVERIFY(!r->EditorMode());
    Type(r, "Z");  // typing on the grid opens the editor, replacing the text
    QVERIFY(r->EditorMode());
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string("Z"));
    Type(QApplication::focusWidget(), " ,-:\tR.\"5=_r");
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string("ZR.5_r"));
    Type(QApplication::focusWidget(), "日");
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string("ZR.5_r"));
    // Esc gives the cell back the text it had and ends editing; the window
    // stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!r->EditorMode());
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string("R1"));
    QVERIFY(h.w->isVisible());
    QCOMPARE(QApplication::focusWidget(), r);
    Type(r, "Z");
    Type(QApplication::focusWidget(), "R.5_r");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!r->EditorMode());
    QCOMPARE(QApplication::focusWidget(), r);

    QTest::keyClick(r, Qt::Key_F2);  // the text stays, the caret at its end
    QVERIFY(r->EditorMode());
    Type(QApplication::focusWidget(), "x");
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string("ZR.5_rx"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(!r->EditorMode());
    QCOMPARE(r->Row(), 2);

    QTest::keyClick(r, Qt::Key_Backspace);  // opens and empties
    QVERIFY(r->EditorMode());
    QCOMPARE(h.w->Repls().Items(1).NewRefdes, std::string());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Tab leaves the editor for the next control, keeping what was typed.
    QTest::keyClick(r, Qt::Key_F2);
    TypeFocused("t");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!r->EditorMode());
    QCOMPARE(QApplication::focusWidget(), h.edPrefix());
    QCOMPARE(h.w->Repls().Items(1).NewRefdes, std::string("t"));
    r->setFocus();
    QTest::keyClick(r, Qt::Key_Return);  // Enter opens the editor too
    QVERIFY(r->EditorMode());
    QApplication::clipboard()->setText("A B");
    r->InplaceEditor()->paste();  // pasted text skips the key filter
    QCOMPARE(h.w->Repls().Items(1).NewRefdes, std::string("A B"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // A refused character typed on the grid opens the editor, text unchanged.
    QTest::keyClick(r, Qt::Key_Minus, Qt::NoModifier);
    QVERIFY(r->EditorMode());
    QCOMPARE(r->InplaceEditor()->text(), QString("A B"));
    QCOMPARE(r->InplaceEditor()->selectedText(), QString("A B"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // Column 0 is not editable...
    Click(r, 0, 3);
    QVERIFY(!r->HasOption(goEditing));
    Type(r, "Q");
    QVERIFY(!r->EditorMode());
    // ...until Delete switches editing on whatever the column: then the
    // editor changes that pair's new designator.
    Click(r, 0, 3);
    h.btnDelete()->click();
    Click(r, 0, 1);
    QVERIFY(!r->HasOption(goEditing));
    h.btnDelete()->click();
    QVERIFY(r->HasOption(goEditing));
    QCOMPARE(r->Col(), 0);
    r->setFocus();
    Type(r, "N");
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R2", "N"}}));
  }

  void aRunWithTheEditorOpenUsesTheTextTypedSoFar() {
    Harness h;
    const std::string board = h.Board("b.pcb", {"R1", "R2"});
    h.ChooseSource(board);
    h.InsertEvery();
    Click(h.dgRepls(), 1, 1);
    h.dgRepls()->setFocus();
    TypeFocused("NEW");
    QVERIFY(h.dgRepls()->EditorMode());
    h.btnRun()->click();
    QVERIFY(h.dialogs.Errors().empty());
    QVERIFY(ReadAll(h.dir / "b_1.pcb").find("(compInst \"NEW\"") !=
            std::string::npos);
  }

  void loadingAListFile() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", {"R1", "R2", "R3"}));
    WriteAll(h.dir / "l.txt", "R1=A\r\nR3=C\r\n");
    // An empty list loads without a question.
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "l.txt"));
    h.btnReplaceListOpen()->click();
    QCOMPARE(h.dialogs.fileCalls.back().before.Filter,
             QString("Текстовые файлы (*.txt)|*.txt"));
    // The list's own dialog: nothing of the board's is offered.
    QCOMPARE(h.dialogs.fileCalls.back().before.DefaultExt, QString("txt"));
    QCOMPARE(h.dialogs.fileCalls.back().before.FileName, QString());
    QCOMPARE(QDir::fromNativeSeparators(
                 h.dialogs.fileCalls.back().before.InitialDir),
             QDir::fromNativeSeparators(QString::fromStdString(h.dir / "")));
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R1", "A"}, {"R3", "C"}}));
    QCOMPARE(h.w->ReplFileName(), h.dir / "l.txt");
    // The source's dialog keeps the board, never the list just loaded.
    h.dialogs.files.push_back(std::nullopt);
    h.btnSrcFile()->click();
    QCOMPARE(
        QDir::fromNativeSeparators(h.dialogs.fileCalls.back().before.FileName),
        QDir::fromNativeSeparators(QString::fromStdString(h.dir / "b.pcb")));
    QVERIFY(h.w->Comps().Items(0).InRepl && !h.w->Comps().Items(1).InRepl &&
            h.w->Comps().Items(2).InRepl);
    QCOMPARE(h.dgRepls()->Row(), 1);
    QCOMPARE(h.dgRepls()->Col(), 1);
    QVERIFY(h.dgRepls()->HasOption(goEditing));
    QVERIFY(h.dialogs.messages.empty());

    WriteAll(h.dir / "m.txt", "R2=B\r\n");
    h.dialogs.answers.push_back(TMsgAnswer::No);
    h.btnReplaceListOpen()->click();
    QCOMPARE(h.dialogs.messages.back().text,
             QString("Текущий список замен не пуст.\r\nЗагрузка из файла "
                     "уничтожит текущий список.\r\nПродолжить?"));
    QCOMPARE(h.dialogs.fileCalls.size(), size_t(3));  // no dialog after No
    h.dialogs.answers.push_back(TMsgAnswer::Yes);
    h.dialogs.files.push_back(std::nullopt);
    h.btnReplaceListOpen()->click();
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R1", "A"}, {"R3", "C"}}));
    h.dialogs.answers.push_back(TMsgAnswer::Yes);
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "m.txt"));
    h.btnReplaceListOpen()->click();
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R2", "B"}}));
    QVERIFY(!h.w->Comps().Items(0).InRepl && h.w->Comps().Items(1).InRepl);
  }

  void aListWithoutPairsAndAnUnreadableList() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", {"R1", "R2"}));
    h.InsertEvery();
    Click(h.dgRepls(), 1, 2);
    WriteAll(h.dir / "none.txt", "no pairs\r\n=R5\r\n");
    h.dialogs.answers.push_back(TMsgAnswer::Yes);
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "none.txt"));
    h.btnReplaceListOpen()->click();
    // A file without pairs (a board chosen by mistake too) is no list: the
    // list stays and the reason is told.
    QCOMPARE(h.w->Repls().Count(), 2);
    QCOMPARE(h.LastError(),
             "В файле \"" + h.dir / "none.txt" +
                 "\" нет ни одной пары СТАРОЕ=НОВОЕ: это не список замен. "
                 "Список замен оставлен как был.");
    const std::string board = h.dir / "b.pcb";
    h.dialogs.answers.push_back(TMsgAnswer::Yes);
    h.dialogs.files.push_back(QString::fromStdString(board));
    h.btnReplaceListOpen()->click();
    QCOMPARE(h.w->Repls().Count(), 2);
    QVERIFY(h.w->ReplFileName().empty());

    // A load that fails keeps the list, the marks and the list file's name,
    // whatever the reason.
    h.InsertEvery();
    const auto before = PairsOf(*h.w);
    const std::string listName = h.w->ReplFileName();
    testutil::MakeDir(h.dir / "folder.txt");
    struct Failing {
      std::string chosen, shown, reason;
    } failing[] = {
        {h.dir / "typed", h.dir / "typed.txt",
         testutil::SystemSays(ENOENT, 2)},  // gets ".txt"
        {h.dir / "folder.txt", h.dir / "folder.txt",
         korvane::OsDescription(korvane::sys::IsAFolderError())},
    };
    for (const auto& f : failing) {
      h.dialogs.answers.push_back(TMsgAnswer::Yes);
      h.dialogs.files.push_back(QString::fromStdString(f.chosen));
      h.btnReplaceListOpen()->click();
      QCOMPARE(h.LastError(),
               "Cannot open file \"" + f.shown + "\". " + f.reason + ".");
      QVERIFY(PairsOf(*h.w) == before);
      QVERIFY(h.w->Comps().Items(0).InRepl && h.w->Comps().Items(1).InRepl);
      QCOMPARE(h.dgRepls()->RowCount(), 3);
      QCOMPARE(h.w->ReplFileName(), listName);
    }
  }

  void savingAListAndReadingItBack() {
    Harness h;
    h.btnReplaceListSave()->click();
    QVERIFY(h.dialogs.fileCalls.empty());  // an empty list: not even the dialog
    h.ChooseSource(h.Board("b.pcb", {"R1", "R2"}));
    h.edSuffix()->setText("_x");
    h.InsertEvery();
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "saved"));
    h.btnReplaceListSave()->click();
    const auto& call = h.dialogs.fileCalls.back();
    QCOMPARE(int(call.kind), int(TFileDialogKind::Save));
    QCOMPARE(call.before.DefaultExt, QString("txt"));
    QCOMPARE(call.before.FileName, QString());
    QCOMPARE(ReadAll(h.dir / "saved.txt"),
             std::string("R1=R1_x\r\nR2=R2_x\r\n"));
    h.dialogs.files.push_back(std::nullopt);
    h.btnReplaceListSave()->click();
    QCOMPARE(h.dialogs.fileCalls.back().before.FileName,
             QString::fromStdString(h.dir / "saved.txt"));
    h.dialogs.answers.push_back(TMsgAnswer::Yes);
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "saved.txt"));
    h.btnReplaceListOpen()->click();
    QCOMPARE(PairsOf(*h.w), (Pairs{{"R1", "R1_x"}, {"R2", "R2_x"}}));
  }

  void theWholeTaskInTheWindow() {
    Harness h;
    const std::string board = h.dir / "board.pcb";
    WriteAll(board,
             ReadAll(testutil::CorpusDir() + "/i8048_board__8048_board.PCB"));
    h.ChooseSource(board);
    QVERIFY(h.w->Comps().Count() > 10);
    h.edPrefix()->setText("N");
    h.InsertEvery();
    Click(h.dgRepls(), 1, 1);
    h.dgRepls()->setFocus();
    TypeFocused("Q1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "list.txt"));
    h.btnReplaceListSave()->click();
    h.dialogs.choiceAnswers.push_back(2);  // every occurrence, as the core
    h.btnRun()->click();
    QVERIFY(h.dialogs.Errors().empty());
    QCOMPARE(h.dialogs.choices.size(), size_t(1));

    korvane::TReplList pairs;
    korvane::TCompList none;
    korvane::LoadReplList(h.dir / "list.txt", pairs, none);
    QCOMPARE(pairs.Items(0).NewRefdes, std::string("Q1"));
    QCOMPARE(pairs.Items(1).NewRefdes, "N" + pairs.Items(1).OldRefdes);
    korvane::DoRename(board, h.dir / "core.pcb", pairs, true);
    QVERIFY(ReadAll(h.dir / "board_1.pcb") == ReadAll(h.dir / "core.pcb"));
  }
};

int RunGridTests(int argc, char** argv) {
  GridTest t;
  return ExecTests(&t, argc, argv);
}

#include "GridTest.moc"
