// An owner-drawn grid: a fixed title row that stays while the rows scroll,
// rows of one height with 1-pixel grid lines, a current cell and a selection
// (single cells, or ranges of whole rows), and an in-place cell editor. The
// grid paints nothing inside a cell itself: OnDrawCell does.
#pragma once

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <functional>
#include <set>
#include <vector>

enum TGridDrawStateFlag { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = int;

enum TGridOption {
  goEditing = 1,
  goRowSelect = 2,
  goRangeSelect = 4,
  goColSizing = 8,  // a column's right edge in the title row can be dragged
};

struct TGridRect {
  int Left, Top, Right, Bottom;
};

class TCustomDrawGrid;

// The in-place editor: hands typed characters to the grid first and keeps
// the keys that belong to the grid.
class TInplaceEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TInplaceEdit(TCustomDrawGrid* grid);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  // Tab closes the editor and moves on from the grid, as Tab on the grid
  // does.
  bool focusNextPrevChild(bool next) override;

 private:
  TCustomDrawGrid* FGrid;
};

class TCustomDrawGrid : public QAbstractScrollArea {
  Q_OBJECT
 public:
  using TDrawCellEvent = std::function<void(QPainter&, int ACol, int ARow,
                                            const QRect&, TGridDrawState)>;
  using TSelectCellEvent =
      std::function<void(int ACol, int ARow, bool& CanSelect)>;
  using TGetEditEvent = std::function<void(int ACol, int ARow, QString& Value)>;
  using TSetEditEvent =
      std::function<void(int ACol, int ARow, const QString& Value)>;
  // The key is a Windows-1251 byte; setting it to 0 drops the character.
  using TKeyPressEvent = std::function<void(char& Key)>;

  TDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;
  TGetEditEvent OnGetEditText;
  TSetEditEvent OnSetEditText;
  // The cell editor closed, its last text handed to OnSetEditText.
  std::function<void()> OnEndEdit;
  TKeyPressEvent OnKeyPress;

  explicit TCustomDrawGrid(QWidget* parent = nullptr);

  static constexpr int FixedRows = 1;
  // The narrowest a column is dragged to.
  static constexpr int kMinColWidth = 16;
  static constexpr int GridLineWidth = 1;

  int ColCount() const { return static_cast<int>(FColWidths.size()); }
  int RowCount() const { return FRowCount; }
  // When the current row falls outside, the last row becomes current.
  void SetRowCount(int count);
  int ColWidths(int col) const {
    return FColWidths.at(static_cast<size_t>(col));
  }
  void SetColWidths(int col, int width);

  int Col() const { return FCurrent.x(); }
  int Row() const { return FCurrent.y(); }
  // The rectangle spanned by the anchor and the current cell; whole rows in
  // a grid with row selection.
  TGridRect Selection() const;
  // The rows selected, in order: those of Selection, or, once Ctrl+click
  // picked rows one by one in a grid with row selection, those picked.
  std::vector<int> SelectedRows() const;
  bool IsRowSelected(int row) const;
  int VisibleRowCount() const;

  bool HasOption(TGridOption o) const { return (FOptions & o) != 0; }
  void SetOption(TGridOption o, bool on);

  bool EditorMode() const { return FEditor->isVisible(); }
  TInplaceEdit* InplaceEditor() const { return FEditor; }
  void ShowEditor(bool selectAll = true);
  void HideEditor();

  QRect CellRect(int col, int row) const;
  // The cell at a point of the viewport; (-1, -1) off the cells.
  QPoint CellAt(const QPoint& p) const;
  int ClientWidth() const { return viewport()->width(); }

  void Invalidate() { viewport()->update(); }
  void Repaint() { viewport()->repaint(); }
  // Runs the window-creation step again and repaints.
  void RecreateWnd();

  // The grid is the window's active control: it has, or last had, the focus
  // (its editor counts as the grid).
  bool IsActiveControl() const;

  // Moves the current cell there, asking SelectCell first.
  void MoveCurrent(int col, int row, bool moveAnchor);
  // Every row becomes the selection, the last row's last cell the current
  // one.
  void SelectAllRows();

 protected:
  // Asked before a cell becomes current; raises OnSelectCell.
  virtual bool SelectCell(int ACol, int ARow);
  // When the grid is first shown and when it is recreated: a new grid has
  // no vertical scroll bar until its rows overflow.
  virtual void CreateWnd();
  virtual void ColWidthsChanged();
  virtual void Resize() {}
  virtual void ShowingChanged() {}
  void SetSelectionCells(QPoint anchor, QPoint current);
  void UpdateScrollRange();

  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  friend class TInplaceEdit;
  bool EditorKey(QKeyEvent* e);  // keys typed in the editor that the grid takes
  bool PassChar(QKeyEvent* e, QString& text);
  void ScrollIntoView(int row);
  void PlaceEditor();
  void EditorChanged(const QString& text);

  std::vector<int> FColWidths{64, 64};
  int FRowCount = 2;
  int FRowHeight = 18;
  int FTopRow = FixedRows;
  int FOptions = 0;
  QPoint FAnchor{0, FixedRows}, FCurrent{0, FixedRows};
  // Rows picked by Ctrl+click; Selection holds while there are none.
  std::set<int> FPicked;
  bool FPicking = false;
  void PickRow(int row);
  QPoint FEditCell{-1, -1};
  QString FEditOriginal;  // the cell's text when editing began
  bool FDragging = false;
  // The column whose right edge is being dragged, or -1.
  int FSizingCol = -1;
  // The column whose right edge lies under `x` in the title row (within a
  // few pixels), the last column's aside; -1 elsewhere.
  int SizingEdgeAt(QPoint p) const;
  bool FCreated = false;
  TInplaceEdit* FEditor;
};
