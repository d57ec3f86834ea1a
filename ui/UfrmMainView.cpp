// What the main window draws and what it takes from the keyboard, the mouse
// and a file manager: the grids' cells and tooltips, the keys, dropped
// files.
#include "UfrmMain.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

#include "Error.h"
#include "GradFill.h"
#include "Pictures.h"
#include "TextCodec.h"
#include "Version.h"
#include "board/BoardReader.h"
#include "files/Paths.h"

using namespace korvane;
using namespace korvane::texts;

namespace {

const char* const CompsColTitles[2] = {"Refdes", "Type"};
const int CellTextFormat = Qt::TextSingleLine | Qt::AlignVCenter;

const QRgb kTitleGradientEnd = qRgb(220, 217, 200);
// Marked components: the usual grey of disabled text on Windows, readable
// on white (about 4:1) and clearly apart from the silver grid lines.
const QColor kGrayText(128, 128, 128);

}  // namespace

// ---------------------------------------------------------------- drawing

// Where a cell's text goes: inside its edges, and left of the warning sign.
QRect CellTextRect(const QRect& cell, bool warn) {
  // Both the drawing and CutCellText take the room from here, so a tooltip appears for just the
  // texts that were cut. Without the sign a cell 100 pixels wide leaves 96 for the text.
  return cell.adjusted(
      2, 1, warn ? -(kWarningSignWidth + kWarningSignGap + 1) : -2, 0);
}

// One cell of either grid: a title on the gradient, or an item's text in
// the colours its state gives; the data row of an empty list stays white.
void TfrmMain::DrawListCell(QPainter& canvas, int ACol, int ARow,
                            const QRect& Rect, TGridDrawState State,
                            const char* const titles[2], bool listHasItems,
                            const std::string* text, bool highlighted,
                            bool grey, bool warn) {
  const QPalette& pal = palette();
  canvas.setPen(pal.color(QPalette::Text));
  canvas.fillRect(Rect, Qt::white);
  // The gradient stays visible only in the title row and in an empty list: a row with items is
  // filled again below with the colour of its state.
  if (State & gdFixed)
    FillGradient(canvas, Rect, qRgb(255, 255, 255), kTitleGradientEnd, 0);
  canvas.setBackgroundMode(Qt::TransparentMode);
  QFont f = canvas.font();
  if (ARow == 0) {
    f.setBold(true);
    canvas.setFont(f);
    canvas.drawText(Rect, CellTextFormat | Qt::AlignHCenter,
                    QString::fromUtf8(titles[ACol == 0 ? 0 : 1]));
    return;
  }
  if (!listHasItems) return;
  f.setBold(false);
  canvas.setFont(f);
  // Highlight wins over grey: a marked component that is also selected is drawn in the selection's
  // colours, since grey text would be hard to read on them.
  canvas.fillRect(Rect, highlighted ? pal.color(QPalette::Highlight)
                                    : pal.color(QPalette::Base));
  canvas.setPen(highlighted ? pal.color(QPalette::HighlightedText)
                : grey      ? kGrayText
                            : pal.color(QPalette::Text));
  if (warn) DrawWarningSign(canvas, Rect, FWarningColour);
  if (!text) return;
  const QRect textRect = CellTextRect(Rect, warn);
  // Measured after the plain font is set. The bold of the title row is wider and would cut the
  // text too early.
  const QString elided = canvas.fontMetrics().elidedText(
      TextCodec::FromCp1251(*text), Qt::ElideRight, textRect.width());
  canvas.drawText(textRect, CellTextFormat | Qt::AlignLeft, elided);
}

void TfrmMain::dgCompsDrawCell(QPainter& canvas, int ACol, int ARow,
                               const QRect& Rect, TGridDrawState State) {
  const int count = FModel.Comps().Count();
  const TComp* c =
      ARow >= 1 && ARow - 1 < count ? &FModel.Comps().Items(ARow - 1) : nullptr;
  DrawListCell(canvas, ACol, ARow, Rect, State, CompsColTitles, count > 0,
               c ? (ACol == 0 ? &c->Refdes : &c->TypeName) : nullptr,
               State & gdSelected, c && c->InRepl);
}

void TfrmMain::dgReplsDrawCell(QPainter& canvas, int ACol, int ARow,
                               const QRect& Rect, TGridDrawState State) {
  const int count = FModel.Repls().Count();
  const TRepl* r =
      ARow >= 1 && ARow - 1 < count ? &FModel.Repls().Items(ARow - 1) : nullptr;
  const bool warn = ACol == 1 && r &&
                    size_t(ARow - 1) < FModel.Checks().size() &&
                    FModel.Checks()[size_t(ARow - 1)].Flags != 0;
  // One pair is the current cell; rows selected together (Ctrl+A) show
  // as a selection.
  const TGridRect sel = dgRepls->Selection();
  const bool rows = sel.Top < sel.Bottom && (State & gdSelected);
  // In the window's language as it is now.
  const char* const titles[2] = {WindowWord(T::WinColOld),
                                 WindowWord(T::WinColNew)};
  DrawListCell(canvas, ACol, ARow, Rect, State, titles, count > 0,
               r ? (ACol == 0 ? &r->OldRefdes : &r->NewRefdes) : nullptr,
               (State & gdFocused) || rows, false, warn);
}

// --------------------------------------------------------------- keyboard

void TfrmMain::keyPressEvent(QKeyEvent* e) {
  // The mask drops the keypad modifier, so Enter on the numeric pad counts as a key pressed alone.
  const auto mods = e->modifiers() &
                    (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int key = e->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !mods) {
    // click() does nothing on a disabled button, so Enter and Escape obey the same state as the
    // mouse.
    btnRun->click();
    return;
  }
  if (key == Qt::Key_Escape && !mods) {
    btnClose->click();
    return;
  }
  if (TryAccelerator(e)) return;
  QWidget::keyPressEvent(e);
}

bool TfrmMain::TryAccelerator(QKeyEvent* e) {
  // An accelerator works with Alt anywhere, and alone where the focus is on
  // a control that takes no typed characters.
  const auto mods = e->modifiers() &
                    (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const QString text = e->text();
  if (text.size() != 1 || (mods & Qt::ControlModifier)) return false;
  const QWidget* f = focusWidget();
  const bool takesNoText = qobject_cast<const QAbstractButton*>(f) ||
                           f == dgComps ||
                           (f == dgRepls && !dgRepls->HasOption(goEditing));
  if (!(mods & Qt::AltModifier) && !takesNoText) return false;
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           btnRun, btnHelp, btnClose, btnDesign}) {
    const QString caption = b->text();
    const int amp = caption.indexOf('&');
    if (amp >= 0 && amp + 1 < caption.size() &&
        caption.at(amp + 1).toLower() == text.at(0).toLower()) {
      b->click();
      return true;
    }
  }
  return false;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress &&
      BoxKey(watched, static_cast<QKeyEvent*>(e)))
    return true;
  // The tip goes with a click, a key or the mouse leaving the grid.
  if (FTip->isVisible() &&
      (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress ||
       (e->type() == QEvent::Leave &&
        (watched == dgComps->viewport() || watched == dgRepls->viewport()))))
    FTip->hide();
  for (TDrawGrid* grid : {dgComps, dgRepls})
    if (GridEvent(grid, watched, e)) return true;
  if (watched == lblEmail && e->type() == QEvent::MouseButtonRelease) {
    Guarded([this] { lblEmailClick(); });
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

bool TfrmMain::BoxKey(QObject* watched, QKeyEvent* key) {
  // Edit boxes keep Alt with a letter; the window's accelerators come first.
  if ((key->modifiers() & Qt::AltModifier) && TryAccelerator(key)) return true;
  if (watched == edDstFile && key->text().size() == 1 &&
      IsFileNameBadChar(key->text().at(0).unicode()))
    return true;
  // The source is chosen, not typed: a character or a paste says how.
  if (watched == edSrcFile &&
      ((!key->text().isEmpty() && key->text().at(0).isPrint() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) ||
       key->matches(QKeySequence::Paste))) {
    ShowTip(edSrcFile, QPoint(0, edSrcFile->height() - 16),
            QString::fromUtf8(WindowWord(T::WinSourceIsChosen)));
    return true;
  }
  return false;
}

bool TfrmMain::GridEvent(TDrawGrid* grid, QObject* watched, QEvent* e) {
  if (watched == grid->viewport() && e->type() == QEvent::ContextMenu) {
    ShowGridMenu(grid, static_cast<QContextMenuEvent*>(e)->pos());
    return true;
  }
  if (watched == grid && e->type() == QEvent::KeyPress &&
      GridKey(grid, static_cast<QKeyEvent*>(e)))
    return true;
  if (watched == grid->viewport() && e->type() == QEvent::ToolTip) {
    // The whole text of a cut cell, then what the check says of the pair.
    const auto* help = static_cast<QHelpEvent*>(e);
    const QPoint cell = grid->CellAt(help->pos());
    QString hint = CutCellText(grid, cell.x(), cell.y());
    if (grid == dgRepls) {
      const QString why = ReplRowHint(cell.y());
      if (!why.isEmpty()) hint += (hint.isEmpty() ? "" : "\n\n") + why;
    }
    ShowTip(grid->viewport(), help->pos(), hint);
    return true;
  }
  return false;
}

void TfrmMain::ShowTip(QWidget* widget, QPoint at, const QString& text) {
  if (text.isEmpty()) {
    FTip->hide();
    return;
  }
  FTip->setText(text);
  const QRect inside = rect().adjusted(4, 4, -4, -4);
  // As wide as its lines, wrapped at the window's width.
  FTip->setWordWrap(false);
  QSize size = FTip->sizeHint();
  if (size.width() > inside.width()) {
    FTip->setWordWrap(true);
    size = {inside.width(), FTip->heightForWidth(inside.width())};
  }
  FTip->resize(size);
  // Below the mouse as a tooltip sits, else above it; never past the
  // window's edges, so that it covers only what it speaks of.
  const QPoint p = widget->mapTo(this, at);
  QRect r(QPoint(p.x(), p.y() + 20), FTip->size());
  if (r.bottom() > inside.bottom()) r.moveBottom(p.y() - 4);
  r.moveLeft(std::clamp(r.left(), inside.left(),
                        std::max(inside.left(), inside.right() - r.width())));
  r.moveTop(std::clamp(r.top(), inside.top(),
                       std::max(inside.top(), inside.bottom() - r.height())));
  FTip->move(mapToGlobal(r.topLeft()));
  FTip->show();
  FTipTimer->start();
}

// Moves the default mark with the focus, so that Enter presses the button that has it: focus on
// btnHelp makes btnHelp the default, and focus in a grid or an edit box gives the mark back to
// btnRun. Focus lost or gone to another window changes nothing.
void TfrmMain::KeepDefaultButton(QWidget* focused) {
  if (!focused || focused->window() != this) return;
  auto* pressed = qobject_cast<QPushButton*>(focused);
  for (QPushButton* b : {btnRun, btnHelp, btnClose})
    b->setDefault(pressed ? b == pressed : b == btnRun);
}

TfrmMain::TDropKind TfrmMain::DropKindOf(const QMimeData* data,
                                         const QPoint& pos, QString* path,
                                         QString* second) const {
  if (!data || !data->hasUrls() || data->urls().size() > 2)
    return TDropKind::None;
  QStringList files, suffixes;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return TDropKind::None;
    files << url.toLocalFile();
    suffixes << QFileInfo(files.back()).suffix().toLower();
  }
  const QLatin1String pcb("pcb"), sch("sch");
  TDropKind kind = TDropKind::None;
  if (files.size() == 2) {
    // A board and its schematic, in either order.
    const int board = suffixes[0] == pcb ? 0 : suffixes[1] == pcb ? 1 : -1;
    if (board < 0 || suffixes[1 - board] != sch) return TDropKind::None;
    if (path) *path = files[board];
    if (second) *second = files[1 - board];
    return TDropKind::Design;
  }
  const QString& file = files.front();
  const QString& suffix = suffixes.front();
  // A schematic dropped where a board is shown is the board's; with no
  // board, or a schematic shown as the source, it is the source.
  const bool boardShown =
      !FModel.Source().empty() &&
      QFileInfo(TextCodec::FromPath(FModel.Source())).suffix().toLower() != sch;
  if (suffix == sch && boardShown)
    kind = TDropKind::Schematic;
  else if (suffix == pcb || suffix == sch)
    kind = TDropKind::Board;
  else if (suffix == QLatin1String("txt") && dgRepls->geometry().contains(pos))
    kind = TDropKind::List;
  if (kind != TDropKind::None && path) *path = file;
  return kind;
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* e) {
  // A list file is taken over the replacement grid only: the drag is
  // accepted as long as it carries one file of a kind the window takes.
  const QMimeData* data = e->mimeData();
  if (data && data->hasUrls() &&
      (DropKindOf(data, e->position().toPoint()) != TDropKind::None ||
       (data->urls().size() == 1 &&
        QFileInfo(data->urls().front().toLocalFile()).suffix().toLower() ==
            QLatin1String("txt"))))
    e->acceptProposedAction();
  else
    e->ignore();
}

void TfrmMain::dragMoveEvent(QDragMoveEvent* e) {
  if (DropKindOf(e->mimeData(), e->position().toPoint()) != TDropKind::None)
    e->acceptProposedAction();
  else
    e->ignore();
}

void TfrmMain::dropEvent(QDropEvent* e) {
  QString path, second;
  switch (DropKindOf(e->mimeData(), e->position().toPoint(), &path, &second)) {
    case TDropKind::Design:
      e->acceptProposedAction();
      OpenDesign(path, second);
      return;
    case TDropKind::Schematic:
      e->acceptProposedAction();
      // This board's schematic joins it; any other file named so is opened
      // as the source, as the source button would open it.
      if (const auto joined = FModel.JoinSchematic(
              TextCodec::ToPath(QFileInfo(path).absoluteFilePath())))
        Show(*joined);
      else
        OpenBoard(path);
      return;
    case TDropKind::Board:
      e->acceptProposedAction();
      OpenBoard(path);
      return;
    case TDropKind::List:
      e->acceptProposedAction();
      Guarded([&] { LoadListFile(QFileInfo(path).absoluteFilePath()); });
      return;
    case TDropKind::None:
      break;
  }
  e->ignore();
}

bool TfrmMain::GridKey(TDrawGrid* grid, QKeyEvent* e) {
  const auto mods = e->modifiers() &
                    (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (e->key() == Qt::Key_A && mods == Qt::ControlModifier) {
    grid->HideEditor();
    grid->SelectAllRows();
    return true;
  }
  if (grid == dgRepls && mods == Qt::ShiftModifier &&
      (e->key() == Qt::Key_Home || e->key() == Qt::Key_End)) {
    grid->HideEditor();
    grid->MoveCurrent(std::max(grid->Col(), 0),
                      e->key() == Qt::Key_Home ? 1 : grid->RowCount() - 1,
                      false);
    return true;
  }
  if (grid == dgRepls && e->key() == Qt::Key_Delete && !mods) {
    Guarded([this] { btnDeleteClick(); });
    return true;
  }
  if (grid == dgComps && e->key() == Qt::Key_Delete && !mods) {
    Guarded([this] { DeleteComponentPairs(); });
    return true;
  }
  return false;
}

QString TfrmMain::CutCellText(const TDrawGrid* grid, int ACol, int ARow) const {
  const std::string* text = nullptr;
  bool warn = false;
  if (grid == dgComps && ARow >= 1 && ARow - 1 < FModel.Comps().Count()) {
    const TComp& c = FModel.Comps().Items(ARow - 1);
    text = ACol == 0 ? &c.Refdes : &c.TypeName;
  } else if (grid == dgRepls && ARow >= 1 &&
             ARow - 1 < FModel.Repls().Count()) {
    const TRepl& r = FModel.Repls().Items(ARow - 1);
    text = ACol == 0 ? &r.OldRefdes : &r.NewRefdes;
    warn = ACol == 1 && size_t(ARow - 1) < FModel.Checks().size() &&
           FModel.Checks()[size_t(ARow - 1)].Flags != 0;
  }
  if (!text || ACol < 0) return {};
  const QString shown = TextCodec::FromCp1251(*text);
  const int room = CellTextRect(grid->CellRect(ACol, ARow), warn).width();
  return QFontMetrics(grid->font()).horizontalAdvance(shown) > room ? shown
                                                                    : QString();
}
