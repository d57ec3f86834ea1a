// One class, the grid: its painting, scrolling, keys, mouse and in-place
// editor share the current cell and the selection, and are kept together
// rather than split but for its keys and mouse (CustomDrawGridInput.cpp).
#include "CustomDrawGrid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// The vertical bar is 16 pixels wide, whatever the style says, so that the
// column that fits the grid narrows by a known amount.
class TGridScrollBar : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;
  QSize sizeHint() const override {
    QSize s = QScrollBar::sizeHint();
    s.setWidth(16);
    return s;
  }
};

}  // namespace

// As a child of the viewport, the editor takes CellRect's coordinates unchanged. ClickFocus keeps
// it out of the Tab order.
TInplaceEdit::TInplaceEdit(TCustomDrawGrid* grid)
    : QLineEdit(grid->viewport()), FGrid(grid) {
  setFrame(false);
  setFocusPolicy(Qt::ClickFocus);
  hide();
}

void TInplaceEdit::keyPressEvent(QKeyEvent* e) {
  // The grid has first call on the key, then PassChar may drop or change its text. Changed text is
  // inserted by hand, because the event still carries the character as typed.
  if (FGrid->EditorKey(e)) return;
  QString text = e->text();
  if (!FGrid->PassChar(e, text)) {
    e->accept();
    return;
  }
  if (text != e->text()) {
    insert(text);
    return;
  }
  QLineEdit::keyPressEvent(e);
}

bool TInplaceEdit::focusNextPrevChild(bool next) {
  // The focus goes back to the grid first, so that the search for the next widget starts from the
  // grid and not from its editor.
  FGrid->HideEditor();
  FGrid->setFocus(Qt::OtherFocusReason);
  return FGrid->QWidget::focusNextPrevChild(next);
}

void TInplaceEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // A context menu, or a switch to another window, leaves the editor open; a focus loss for
  // another reason ends the edit.
  if (e->reason() != Qt::PopupFocusReason &&
      e->reason() != Qt::ActiveWindowFocusReason)
    FGrid->HideEditor();
}

TCustomDrawGrid::TCustomDrawGrid(QWidget* parent)
    : QAbstractScrollArea(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  setVerticalScrollBar(new TGridScrollBar(Qt::Vertical, this));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(false);
  viewport()->setMouseTracking(true);  // the sizing cursor over an edge
  FEditor = new TInplaceEdit(this);
  connect(FEditor, &QLineEdit::textChanged, this,
          &TCustomDrawGrid::EditorChanged);
}

void TCustomDrawGrid::SetRowCount(int count) {
  // At least one data row is kept: a count of 0 gives 2 rows, title included. MoveCurrent's clamp
  // relies on this, since its lower bound must not pass its upper one.
  count = std::max(count, FixedRows + 1);
  if (count == FRowCount) return;
  FRowCount = count;
  if (FEditCell.y() >= count) HideEditor();
  FPicked.erase(FPicked.lower_bound(count), FPicked.end());
  FAnchor.setY(std::min(FAnchor.y(), count - 1));
  UpdateScrollRange();
  if (FCurrent.y() >= count) MoveCurrent(FCurrent.x(), count - 1, true);
  Invalidate();
}

void TCustomDrawGrid::SetColWidths(int col, int width) {
  // at() throws for a column out of range, which is why the plain index below needs no check.
  if (FColWidths.at(static_cast<size_t>(col)) == width) return;
  FColWidths[static_cast<size_t>(col)] = width;
  ColWidthsChanged();
}

void TCustomDrawGrid::ColWidthsChanged() {
  PlaceEditor();
  Invalidate();
}

TGridRect TCustomDrawGrid::Selection() const {
  TGridRect r{
      std::min(FAnchor.x(), FCurrent.x()), std::min(FAnchor.y(), FCurrent.y()),
      std::max(FAnchor.x(), FCurrent.x()), std::max(FAnchor.y(), FCurrent.y())};
  if (HasOption(goRowSelect) && r.Top >= 0) {
    r.Left = 0;
    r.Right = ColCount() - 1;
  }
  return r;
}

std::vector<int> TCustomDrawGrid::SelectedRows() const {
  if (FPicking) return {FPicked.begin(), FPicked.end()};
  const TGridRect sel = Selection();
  std::vector<int> rows;
  for (int r = std::max(sel.Top, FixedRows); r <= sel.Bottom && r < FRowCount;
       ++r)
    rows.push_back(r);
  return rows;
}

bool TCustomDrawGrid::IsRowSelected(int row) const {
  if (FPicking) return FPicked.count(row) != 0;
  const TGridRect sel = Selection();
  return row >= sel.Top && row <= sel.Bottom;
}

void TCustomDrawGrid::PickRow(int row) {
  // The rows selected so far are the first picked, as in Explorer's lists.
  if (!FPicking) {
    const std::vector<int> rows = SelectedRows();
    FPicked = {rows.begin(), rows.end()};
    FPicking = true;
  }
  // A toggle: with rows 2 to 4 selected, picking 3 leaves 2 and 4, and picking 6 then adds it. The
  // row becomes the current one even when the pick removed it, and FPicking stays on even when no
  // picked row is left.
  if (!FPicked.erase(row)) FPicked.insert(row);
  FAnchor = FCurrent = {FCurrent.x(), row};
  ScrollIntoView(row);
  Invalidate();
}

// Takes both ends as given: unlike MoveCurrent, it neither asks SelectCell, nor clamps, nor
// scrolls.
void TCustomDrawGrid::SetSelectionCells(QPoint anchor, QPoint current) {
  FPicking = false;
  FPicked.clear();
  if (FEditCell != current) HideEditor();
  FAnchor = anchor;
  FCurrent = current;
  Invalidate();
}

int TCustomDrawGrid::VisibleRowCount() const {
  const int pitch = FRowHeight + GridLineWidth;
  // Counts whole rows only. With 18-pixel rows the pitch is 19, so a viewport 200 high has 181
  // left under the title row and holds 9 rows; the tenth, cut off, isn't counted.
  return std::max(0, (viewport()->height() - FixedRows * pitch) / pitch);
}

void TCustomDrawGrid::SetOption(TGridOption o, bool on) {
  if (HasOption(o) == on) return;
  FOptions = on ? (FOptions | o) : (FOptions & ~o);
  if (o == goEditing && !on) HideEditor();
  Invalidate();
}

void TCustomDrawGrid::ShowEditor(bool selectAll) {
  if (!HasOption(goEditing) || FCurrent.y() < FixedRows || FCurrent.x() < 0 ||
      FCurrent.y() >= FRowCount)
    return;
  // An editor already open keeps its text and only gets the focus and the selection again.
  if (!EditorMode()) {
    FEditCell = FCurrent;
    QString value;
    if (OnGetEditText) OnGetEditText(FEditCell.x(), FEditCell.y(), value);
    // Blocked so that filling in the cell's own value isn't reported through EditorChanged as an
    // edit.
    FEditor->blockSignals(true);
    FEditor->setText(value);
    FEditor->blockSignals(false);
    FEditOriginal = value;
    FEditor->setFont(font());
    // Shown before it is placed, because PlaceEditor does nothing for a hidden editor.
    FEditor->show();
    PlaceEditor();
  }
  FEditor->setFocus(Qt::OtherFocusReason);
  if (selectAll)
    FEditor->selectAll();
  else
    FEditor->end(false);
  Invalidate();
}

void TCustomDrawGrid::HideEditor() {
  if (!FEditor->isVisible() || FEditCell.y() < 0) return;
  const QPoint cell = FEditCell;
  const QString text = FEditor->text();
  FEditCell = {-1, -1};  // guards against the focus-out that hiding causes
  const bool hadFocus = FEditor->hasFocus();
  // Hiding a widget that has the focus makes Qt pass the focus on to another one, so the grid
  // takes it beforehand.
  if (hadFocus) setFocus(Qt::OtherFocusReason);
  FEditor->hide();
  // EditorChanged has already reported each change as it was made; this last call comes even when
  // nothing changed, and OnEndEdit follows it.
  if (OnSetEditText) OnSetEditText(cell.x(), cell.y(), text);
  if (OnEndEdit) OnEndEdit();
  Invalidate();
}

void TCustomDrawGrid::EditorChanged(const QString& text) {
  if (FEditCell.y() >= 0 && OnSetEditText)
    OnSetEditText(FEditCell.x(), FEditCell.y(), text);
}

void TCustomDrawGrid::PlaceEditor() {
  if (!FEditor->isVisible() || FEditCell.y() < 0) return;
  QRect r = CellRect(FEditCell.x(), FEditCell.y());
  // Moved out of sight rather than hidden: EditorMode is the editor's visibility, and hiding it
  // would break off the edit on a mere scroll.
  if (r.isEmpty())
    FEditor->setGeometry(-1000, -1000, 1, 1);  // scrolled away
  else
    FEditor->setGeometry(r);
}

QRect TCustomDrawGrid::CellRect(int col, int row) const {
  // Empty for a cell that doesn't exist or a data row scrolled above the top, but not for a row
  // below the viewport. With 64-pixel columns, a pitch of 19 and FTopRow 3, column 1 of row 5
  // starts at x = 65 and y = 19 + 2 * 19 = 57.
  if (col < 0 || col >= ColCount() || row < 0 || row >= FRowCount) return {};
  const int pitch = FRowHeight + GridLineWidth;
  int x = 0;
  for (int c = 0; c < col; ++c)
    x += FColWidths[static_cast<size_t>(c)] + GridLineWidth;
  int y;
  if (row < FixedRows)
    y = row * pitch;
  else if (row < FTopRow)
    return {};
  else
    y = FixedRows * pitch + (row - FTopRow) * pitch;
  return {x, y, FColWidths[static_cast<size_t>(col)], FRowHeight};
}

QPoint TCustomDrawGrid::CellAt(const QPoint& p) const {
  const int pitch = FRowHeight + GridLineWidth;
  int col = -1;
  for (int c = 0, x = 0; c < ColCount(); ++c) {
    // A grid line counts with the cell to its left, and likewise below with the cell above it.
    int w = FColWidths[static_cast<size_t>(c)] + GridLineWidth;
    if (p.x() >= x && p.x() < x + w) col = c;
    x += w;
  }
  int row = -1;
  if (p.y() >= 0) {
    int band = p.y() / pitch;
    // The reverse of CellRect: with a pitch of 19 and FTopRow 3, y = 57 is band 3, so row 3 + 3 -
    // 1 = 5.
    row = band < FixedRows ? band : FTopRow + band - FixedRows;
    if (row >= FRowCount) row = -1;
  }
  if (col < 0 || row < 0) return {-1, -1};
  return {col, row};
}

void TCustomDrawGrid::RecreateWnd() {
  HideEditor();
  CreateWnd();
  Repaint();
}

void TCustomDrawGrid::CreateWnd() { UpdateScrollRange(); }

bool TCustomDrawGrid::IsActiveControl() const {
  const QWidget* f = window()->focusWidget();
  return f == this || f == FEditor;
}

bool TCustomDrawGrid::SelectCell(int ACol, int ARow) {
  bool can = true;
  if (OnSelectCell) OnSelectCell(ACol, ARow, can);
  return can;
}

void TCustomDrawGrid::SelectAllRows() {
  if (FRowCount <= FixedRows) return;
  // The ends are set directly, so OnSelectCell isn't asked and the view stays where it is.
  FPicking = false;
  FPicked.clear();
  FAnchor = {0, FixedRows};
  FCurrent = {ColCount() - 1, FRowCount - 1};
  Invalidate();
}

void TCustomDrawGrid::MoveCurrent(int col, int row, bool moveAnchor) {
  // Clamped before SelectCell is asked, so a caller may overshoot the ends and the handler still
  // sees an existing data cell.
  row = std::clamp(row, FixedRows, FRowCount - 1);
  col = std::clamp(col, 0, ColCount() - 1);
  // Selecting a cell may start a new selection at it; extending one keeps
  // its anchor all the same.
  const QPoint anchor = FAnchor;
  if (!SelectCell(col, row)) return;
  // The editor hands over its text while FCurrent is still the old cell. Moving to the cell being
  // edited leaves it open.
  if (FEditCell != QPoint(col, row)) HideEditor();
  FPicking = false;
  FPicked.clear();
  FCurrent = {col, row};
  FAnchor = moveAnchor ? FCurrent : anchor;
  ScrollIntoView(row);
  Invalidate();
}

void TCustomDrawGrid::ScrollIntoView(int row) {
  if (row < FixedRows) return;
  // At least 1, so that in a viewport too low for a whole row the target row itself becomes the
  // top one.
  const int visible = std::max(1, VisibleRowCount());
  int top = FTopRow;
  if (row < top)
    top = row;
  else if (row >= top + visible)
    top = row - visible + 1;
  // FTopRow isn't set here: the bar's new value reaches it through scrollContentsBy.
  if (top != FTopRow) verticalScrollBar()->setValue(top - FixedRows);
}

void TCustomDrawGrid::UpdateScrollRange() {
  const int dataRows = FRowCount - FixedRows;
  const int visible = VisibleRowCount();
  const int maxTop = std::max(0, dataRows - visible);
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, maxTop);
  bar->setPageStep(std::max(1, visible));
  // The bar counts from 0 and FTopRow from FixedRows. With 30 rows and 9 visible, maxTop is 29 - 9
  // = 20, so FTopRow is at most 21 and the last row ends the view.
  FTopRow = FixedRows + std::min(FTopRow - FixedRows, maxTop);
  bar->setValue(FTopRow - FixedRows);
}

void TCustomDrawGrid::scrollContentsBy(int, int) {
  // The viewport is repainted whole instead of having its pixels shifted, since the title row must
  // stay in place.
  FTopRow = FixedRows + verticalScrollBar()->value();
  PlaceEditor();
  Invalidate();
}

namespace {

// A grid line of `r` (one logical pixel across) filled in whole device
// pixels: at 125 % or 150 % a logical pixel is a pixel and a fraction, and
// the lines that fall across two device pixels would be thicker than the
// rest.
void FillLine(QPainter& p, const QRect& r, const QColor& colour) {
  const QTransform toDevice = p.deviceTransform();
  // A line one pixel wide is taken as vertical and scaled by the horizontal factor, the rest by
  // the vertical one.
  const qreal scale = r.width() == 1 ? toDevice.m11() : toDevice.m22();
  if (toDevice.isScaling() == false || scale == std::floor(scale)) {
    p.fillRect(r, colour);
    return;
  }
  const QRectF d = toDevice.mapRect(QRectF(r));
  // QRect's right and bottom are the last pixels inside, hence the - 1.
  QRect px(QPoint(int(std::lround(d.left())), int(std::lround(d.top()))),
           QPoint(int(std::lround(d.right())) - 1,
                  int(std::lround(d.bottom())) - 1));
  // At 150 % a vertical line at x = 64 spans 96 to 97.5, which rounds to two pixels, while one at
  // x = 65 rounds to one. The floor of 1.5 makes both one pixel wide.
  const int across = std::max(1, int(std::floor(scale)));
  if (r.width() == 1)
    px.setWidth(across);
  else
    px.setHeight(across);
  p.save();
  // Painted in the device's own pixels.
  p.setWorldTransform(toDevice.inverted() * p.worldTransform());
  p.fillRect(px, colour);
  p.restore();
}

}  // namespace

void TCustomDrawGrid::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const QColor window = palette().color(QPalette::Base);
  p.fillRect(viewport()->rect(), window);
  // The usual line colour would vanish on a background of the same grey, so a darker one is used
  // there.
  const QColor dataLine = window == QColor(192, 192, 192)
                              ? QColor(128, 128, 128)
                              : QColor(192, 192, 192);
  const TGridRect sel = Selection();
  const bool active = IsActiveControl();
  const int height = viewport()->height();
  auto drawRow = [&](int row) {
    const bool fixed = row < FixedRows;
    for (int col = 0; col < ColCount(); ++col) {
      QRect r = CellRect(col, row);
      if (r.isEmpty()) continue;
      TGridDrawState state = 0;
      if (fixed)
        state |= gdFixed;
      else {
        // Row selection asks IsRowSelected, which knows of picked rows that needn't be adjacent;
        // cell selection tests the rectangle.
        if (HasOption(goRowSelect) ? IsRowSelected(row)
                                   : row >= sel.Top && row <= sel.Bottom &&
                                         col >= sel.Left && col <= sel.Right)
          state |= gdSelected;
        if (active && QPoint(col, row) == FCurrent) state |= gdFocused;
      }
      const bool covered = EditorMode() && QPoint(col, row) == FEditCell;
      if (OnDrawCell && !covered) {
        p.save();
        // The handler can't paint past its cell, and its changes to the painter end at restore.
        // The lines are drawn afterwards, just outside the cell's rectangle.
        p.setClipRect(r);
        OnDrawCell(p, col, row, r, state);
        p.restore();
      }
      const QColor line = fixed ? QColor(Qt::black) : dataLine;
      FillLine(p,
               QRect(r.right() + 1, r.top(), GridLineWidth,
                     r.height() + GridLineWidth),
               line);
      FillLine(p,
               QRect(r.left(), r.bottom() + 1, r.width() + GridLineWidth,
                     GridLineWidth),
               line);
    }
  };
  for (int row = 0; row < FixedRows && row < FRowCount; ++row) drawRow(row);
  for (int row = FTopRow; row < FRowCount; ++row) {
    // Stops at the first row that starts below the viewport, so the cost depends on the rows in
    // view and not on RowCount.
    if (CellRect(0, row).top() >= height) break;
    drawRow(row);
  }
  // The keyboard's cue: a dotted frame inside the grid while it has the
  // focus, whether or not it has a current cell.
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges just beyond the rectangle, so it is shrunk
    // by 1 to keep them in view.
    p.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
  }
}

void TCustomDrawGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollRange();
  Resize();
}

bool TCustomDrawGrid::viewportEvent(QEvent* e) {
  const bool r = QAbstractScrollArea::viewportEvent(e);
  // The viewport also changes size when the scroll bar comes or goes while the grid itself keeps
  // its size.
  if (e->type() == QEvent::Resize) {
    Resize();
    PlaceEditor();
  }
  return r;
}

void TCustomDrawGrid::showEvent(QShowEvent* e) {
  QAbstractScrollArea::showEvent(e);
  if (!FCreated) {
    FCreated = true;
    // Run at the first show and not in the constructor, where a virtual call wouldn't reach a
    // derived class's CreateWnd.
    CreateWnd();
  }
  ShowingChanged();
}

void TCustomDrawGrid::hideEvent(QHideEvent* e) {
  QAbstractScrollArea::hideEvent(e);
  ShowingChanged();
}

void TCustomDrawGrid::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  // Both the dotted frame and gdFocused depend on the focus, so gaining or losing it needs a
  // repaint.
  Invalidate();
}

void TCustomDrawGrid::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  Invalidate();
}
