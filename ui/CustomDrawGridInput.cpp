// The grid's keys and mouse: moving the current cell, selecting, the cell
// editor's keys, dragging a column's edge.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "CustomDrawGrid.h"
#include "TextCodec.h"

namespace {

// Turns keys and mouse actions into moves of the current cell, row picks, openings of the cell
// editor and column widths. keyPressEvent tries navigation first, then the keys that open the
// editor, then typed characters, and ignores what is left so the event can go on to the parent. A
// mouse press decides what the following moves do: FSizingCol at 0 or more means a column edge is
// being dragged, FDragging means the selection is being extended. The release clears both.
bool IsNavigationKey(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Returns whether the key may go on. OnKeyPress gets the code by reference and can replace it or
// set it to 0 to refuse it. Keys that type nothing return true without the handler being asked.
bool TCustomDrawGrid::PassChar(QKeyEvent* e, QString& text) {
  // Typed characters only: printable ones and Backspace, as 8-bit codes.
  if (e->key() == Qt::Key_Backspace) {
    // For Backspace only zero or not zero counts afterwards; `text` stays as it was.
    char key = 8;
    if (OnKeyPress) OnKeyPress(key);
    return key != 0;
  }
  if (text.isEmpty() || !text.at(0).isPrint() ||
      (e->modifiers() &
       (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return true;
  auto bytes = TextCodec::ToCp1251(text);
  if (!bytes || bytes->size() != 1)
    return false;  // the code page can't hold it
  char key = (*bytes)[0];
  if (OnKeyPress) OnKeyPress(key);
  if (key == 0) return false;
  // Written back so that a character the handler has swapped reaches the caller.
  text = TextCodec::FromCp1251(std::string(1, key));
  return true;
}

// True means the key is dealt with here. Left, Right, Home and End return false, so they stay with
// the editor for its caret.
bool TCustomDrawGrid::EditorKey(QKeyEvent* e) {
  const int key = e->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    HideEditor();
    return true;
  }
  if (key == Qt::Key_Escape) {
    // The cell gets back the text it had when editing began; a second Esc
    // reaches the window.
    FEditor->setText(FEditOriginal);
    HideEditor();
    return true;
  }
  if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
      key == Qt::Key_PageDown) {
    // The editor closes before the grid moves, while FCurrent is still the cell that was edited.
    HideEditor();
    keyPressEvent(e);
    return true;
  }
  return false;
}

void TCustomDrawGrid::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  if (IsNavigationKey(key)) {
    int col = std::max(FCurrent.x(), 0),
        row = std::max(FCurrent.y(), FixedRows);
    // At least one row, so the page keys still move in a grid too low to show a row.
    const int page = std::max(1, VisibleRowCount());
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (key) {
      case Qt::Key_Up:
        --row;
        break;
      case Qt::Key_Down:
        ++row;
        break;
      case Qt::Key_PageUp:
        row -= page;
        break;
      case Qt::Key_PageDown:
        row += page;
        break;
      case Qt::Key_Home:
        if (ctrl || HasOption(goRowSelect))
          row = FixedRows;
        else
          col = 0;
        break;
      case Qt::Key_End:
        if (ctrl || HasOption(goRowSelect))
          row = FRowCount - 1;
        else
          col = ColCount() - 1;
        break;
      case Qt::Key_Left:
        if (!HasOption(goRowSelect)) --col;
        break;
      case Qt::Key_Right:
        if (!HasOption(goRowSelect)) ++col;
        break;
    }
    // The target isn't limited here: Up on the first row below the fixed ones passes FixedRows -
    // 1, so MoveCurrent must cope with cells out of range.
    MoveCurrent(col, row, !(shift && HasOption(goRangeSelect)));
    e->accept();
    return;
  }
  if (HasOption(goEditing) &&
      (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) &&
      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    ShowEditor(key != Qt::Key_F2);
    e->accept();
    return;
  }
  const QString text = e->text();
  const bool typed = key == Qt::Key_Backspace ||
                     (!text.isEmpty() && text.at(0).isPrint() &&
                      !(e->modifiers() & (Qt::ControlModifier |
                                          Qt::AltModifier | Qt::MetaModifier)));
  if (typed && HasOption(goEditing) && FCurrent.y() >= FixedRows) {
    // The character opens the editor and then goes to it, through the key
    // filter, replacing the selected text.
    ShowEditor(true);
    // When the editor didn't open, the character falls through to PassChar below.
    if (EditorMode()) {
      QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text());
      QCoreApplication::sendEvent(FEditor, &copy);
      e->accept();
      return;
    }
  }
  if (typed) {
    QString t = text;
    PassChar(e, t);
  }
  e->ignore();
}

// Walks the right edges of the columns but the last, within the top row's height, and takes one up
// to 3 pixels away. With widths 50, 70 and 40 and a line of 1 the edges are at 50 and 121, so x
// from 47 to 53 gives column 0.
int TCustomDrawGrid::SizingEdgeAt(QPoint p) const {
  if (!HasOption(goColSizing) || p.y() < 0 || p.y() >= FRowHeight) return -1;
  int x = 0;
  for (int c = 0; c + 1 < ColCount(); ++c) {
    x += FColWidths[static_cast<size_t>(c)];
    if (std::abs(p.x() - x) <= 3) return c;
    x += GridLineWidth;
  }
  return -1;
}

void TCustomDrawGrid::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  if (e->button() != Qt::LeftButton) return;
  FSizingCol = SizingEdgeAt(e->position().toPoint());
  if (FSizingCol >= 0) return;
  const QPoint cell = CellAt(e->position().toPoint());
  if (cell.y() < FixedRows) return;
  // Read before HideEditor, or a click that closes the editor on the current cell would open it
  // again at once.
  const bool wasEditing = EditorMode();
  HideEditor();
  if (HasOption(goEditing) && cell == FCurrent && !wasEditing) {
    ShowEditor(true);
    return;
  }
  // Ctrl+click adds a row to the selection or takes it out, Shift+click
  // extends it from where it began.
  const bool rows = HasOption(goRangeSelect) && HasOption(goRowSelect);
  if ((e->modifiers() & Qt::ControlModifier) && rows) {
    PickRow(cell.y());
    return;
  }
  if ((e->modifiers() & Qt::ShiftModifier) && HasOption(goRangeSelect)) {
    // Rows picked one by one are dropped, and FCurrent is set directly rather than through
    // MoveCurrent, which a plain click uses to start afresh.
    FPicking = false;
    FPicked.clear();
    FCurrent = cell;
    Invalidate();
    return;
  }
  MoveCurrent(cell.x(), cell.y(), true);
  FDragging = HasOption(goRangeSelect);
}

void TCustomDrawGrid::mouseMoveEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  if (FSizingCol >= 0 && (e->buttons() & Qt::LeftButton)) {
    // The column ends where the mouse is, leaving every column room.
    int left = 0;
    for (int c = 0; c < FSizingCol; ++c)
      left += FColWidths[static_cast<size_t>(c)] + GridLineWidth;
    // In a view 400 wide with `left` 100, a least width of 20 and a line of 1, the limit is 279.
    // The outer max keeps it from falling below kMinColWidth, since std::clamp needs its bounds in
    // order.
    const int most = std::max(kMinColWidth, viewport()->width() - left -
                                                kMinColWidth - GridLineWidth);
    SetColWidths(FSizingCol, std::clamp(at.x() - left, kMinColWidth, most));
    return;
  }
  viewport()->setCursor(SizingEdgeAt(at) >= 0 ? Qt::SplitHCursor
                                              : Qt::ArrowCursor);
  if (!FDragging || !(e->buttons() & Qt::LeftButton)) return;
  QPoint p = e->position().toPoint();
  p.setX(std::clamp(p.x(), 0, std::max(0, viewport()->width() - 1)));
  const int pitch = FRowHeight + GridLineWidth;
  // Past the top or bottom the grid scrolls by a row for each mouse move, and the point is pulled
  // back inside so that CellAt finds a row there.
  if (p.y() >= viewport()->height()) {
    ScrollIntoView(std::min(FRowCount - 1, FTopRow + VisibleRowCount()));
    p.setY(viewport()->height() - 1);
  } else if (p.y() < FixedRows * pitch) {
    ScrollIntoView(std::max(FixedRows, FTopRow - 1));
    p.setY(FixedRows * pitch);
  }
  QPoint cell = CellAt(p);
  if (cell.y() < FixedRows) return;
  if (cell != FCurrent) {
    FCurrent = cell;
    Invalidate();
  }
}

void TCustomDrawGrid::mouseReleaseEvent(QMouseEvent*) {
  FDragging = false;
  FSizingCol = -1;
}
