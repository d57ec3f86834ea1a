// The grids' right-click menus: the list's commands with their keys, as
// the buttons between the grids and the keyboard give them.
#include <QMenu>

#include "TextCodec.h"
#include "UfrmMain.h"

using namespace korvane::texts;

namespace {

struct TMenuItem {
  T Word;
  QKeySequence Key;  // shown beside the command; the window's own keys run it
  bool Enabled;
  std::function<void()> Run;
};

}  // namespace

QMenu* TfrmMain::GridMenu(TDrawGrid* grid) {
  const bool comps = FModel.Comps().Count() > 0;
  const bool repls = FModel.Repls().Count() > 0;
  const auto click = [](QAbstractButton* b) { return [b] { b->click(); }; };
  const auto undo = [this](bool redo) {
    return [this, redo] { Guarded([&] { UndoListChange(redo); }); };
  };
  const TMenuItem edit{T::WinMenuEdit, QKeySequence(Qt::Key_F2),
                       repls && dgRepls->HasOption(goEditing),
                       [this] { dgRepls->ShowEditor(false); }};
  const TMenuItem insert[] = {
      {T::WinMenuInsert, QKeySequence(Qt::Key_Insert), comps, click(btnInsert)},
      {T::WinMenuInsertAll, QKeySequence(Qt::CTRL | Qt::Key_Insert), comps,
       click(btnInsertAll)}};
  const TMenuItem del{T::WinMenuDelete, QKeySequence(Qt::Key_Delete), repls,
                      click(btnDelete)};
  // In the component grid it deletes the pairs of the components it was
  // opened on, not the pair the other grid's current row shows.
  const TMenuItem delComps{T::WinMenuDelete, QKeySequence(Qt::Key_Delete),
                           FModel.AnyListed(SelectedComponents()), [this] {
                             Guarded([this] { DeleteComponentPairs(); });
                           }};
  const TMenuItem rest[] = {{T::WinMenuUndo, QKeySequence(Qt::CTRL | Qt::Key_Z),
                             FModel.CanUndo(), undo(false)},
                            {T::WinMenuRedo, QKeySequence(Qt::CTRL | Qt::Key_Y),
                             FModel.CanRedo(), undo(true)},
                            {T::Count, {}, false, {}},
                            {T::WinMenuLoad, QKeySequence(Qt::CTRL | Qt::Key_L),
                             true, click(btnReplaceListOpen)},
                            {T::WinMenuSave, QKeySequence(Qt::CTRL | Qt::Key_S),
                             true, click(btnReplaceListSave)}};

  std::vector<TMenuItem> items;
  if (grid == dgRepls) items = {edit, del, {T::Count, {}, false, {}}};
  items.insert(items.end(), std::begin(insert), std::end(insert));
  if (grid == dgComps) items.push_back(delComps);
  items.push_back({T::Count, {}, false, {}});
  items.insert(items.end(), std::begin(rest), std::end(rest));

  auto* menu = new QMenu(this);
  menu->setObjectName(grid == dgComps ? QStringLiteral("compsMenu")
                                      : QStringLiteral("replsMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const TMenuItem& item : items) {
    if (item.Word == T::Count) {
      menu->addSeparator();
      continue;
    }
    QAction* a = menu->addAction(TextCodec::Word(item.Word));
    a->setShortcut(item.Key);
    a->setShortcutVisibleInContextMenu(true);
    a->setEnabled(item.Enabled);
    connect(a, &QAction::triggered, this, item.Run);
  }
  return menu;
}

void TfrmMain::ShowGridMenu(TDrawGrid* grid, const QPoint& at) {
  // A row clicked outside the selection becomes the selection, as in
  // Explorer; one inside keeps it, so that the menu works on all of it.
  const QPoint cell = grid->CellAt(at);
  if (cell.y() >= TDrawGrid::FixedRows && !grid->IsRowSelected(cell.y()))
    grid->MoveCurrent(grid == dgRepls ? cell.x() : 0, cell.y(), true);
  grid->HideEditor();
  GridMenu(grid)->popup(grid->viewport()->mapToGlobal(at));
}
