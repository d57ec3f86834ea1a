/*
 * Lays out the synchronisation dialog once, from a model it only reads, and passes the button
 * presses to callbacks. The constructor builds the widgets and then fills the table, and nothing
 * here refreshes them later, so the model has to be complete before the dialog is made. Captions
 * and sentences come from the window's word tables as UTF-8, while the designators in the table
 * rows are decoded from CP1251. The rename and save commands run inside the error handler, and
 * only a rename that reports success accepts the dialog.
 */
#include "UfrmSync.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>
#include <vector>

#include "TextCodec.h"
#include "files/Paths.h"
#include "text/Text.h"
#include "texts/Findings.h"
#include "texts/Say.h"
#include "texts/Window.h"

using namespace korvane;
using namespace korvane::texts;

namespace {

std::string Word(T id, const std::vector<std::string>& args = {}) {
  return Format(WindowWord(id), args);
}

}  // namespace

// The model is held by reference and must outlive the dialog. Build comes first because FillPairs
// writes into the table it creates.
TfrmSync::TfrmSync(const TSyncModel& model, const std::string& board,
                   const std::string& schematic, QWidget* parent)
    : QDialog(parent), FModel(model) {
  setWindowTitle(TextCodec::Word(T::WinSyncTitle));
  Build(board, schematic);
  FillPairs();
  resize(520, 440);
}

void TfrmSync::Build(const std::string& board, const std::string& schematic) {
  lblHead = new QLabel(this);
  lblHead->setWordWrap(true);
  lblHead->setText(HeadText());
  twPairs = new QTableWidget(this);
  twPairs->setColumnCount(3);
  twPairs->setHorizontalHeaderLabels({TextCodec::Word(T::WinSyncColSchematic),
                                      TextCodec::Word(T::WinSyncColBoard),
                                      TextCodec::Word(T::WinSyncColGroup)});
  twPairs->horizontalHeader()->setStretchLastSection(true);
  twPairs->verticalHeader()->hide();
  twPairs->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  twPairs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  twPairs->setSelectionBehavior(QAbstractItemView::SelectRows);
  lblLeft = new QLabel(this);
  lblLeft->setWordWrap(true);
  lblLeft->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The reasons name the other file by its name alone.
  const std::string boardName(NamePart(board)), schName(NamePart(schematic));
  // Keyed by side, then reason, so the map's order puts parts left on the board (0) before those
  // left in the schematic (1), with one line of text for each side and reason.
  std::map<std::pair<int, int>, std::vector<std::string>> byWhy;
  for (const TSyncLeftPart& l : FModel.Left())
    byWhy[{l.OnBoard ? 0 : 1, int(l.Why)}].push_back(ShownDesignator(l.Refdes));
  QString left;
  for (auto& [key, parts] : byWhy) {
    std::sort(parts.begin(), parts.end(), NaturalLess);
    std::string joined;
    for (const std::string& p : parts)
      joined += (joined.empty() ? "" : ", ") + p;
    // A part left on one side lacks its partner on the other, so a board part's reason names the
    // schematic file, and the reverse.
    const std::string& other = key.first == 0 ? schName : boardName;
    const std::string why =
        Format(WindowWord(texts::SyncWhyWords(TSyncWhy(key.second))), {other});
    left += (left.isEmpty() ? "" : "\n") +
            TextCodec::FromUtf8(Word(
                key.first == 0 ? T::WinSyncLeftBoard : T::WinSyncLeftSchematic,
                {joined, why}));
  }
  lblLeft->setText(left);
  lblLeft->setVisible(!left.isEmpty());
  lblAfter = new QLabel(this);
  lblAfter->setWordWrap(true);
  if (FModel.MayRename())
    lblAfter->setText(TextCodec::Word(
        FModel.AgreesAfter() ? T::WinSyncAgreesAfter : T::WinSyncStillDiffers));
  btnRename = new QPushButton(TextCodec::Word(T::WinSyncRename), this);
  btnSave = new QPushButton(TextCodec::Word(T::WinSyncSave), this);
  btnClose = new QPushButton(TextCodec::Word(T::WinSyncClose), this);
  // Enter goes to renaming where that is allowed and to closing otherwise. Saving depends only on
  // the list having entries, so it can be offered when renaming isn't.
  btnRename->setEnabled(FModel.MayRename());
  btnSave->setEnabled(!FModel.List().empty());
  btnRename->setDefault(FModel.MayRename());
  btnClose->setDefault(!FModel.MayRename());
  const std::pair<QWidget*, const char*> names[] = {
      {lblHead, "lblHead"},   {twPairs, "twPairs"},     {lblLeft, "lblLeft"},
      {lblAfter, "lblAfter"}, {btnRename, "btnRename"}, {btnSave, "btnSave"},
      {btnClose, "btnClose"}};
  for (const auto& [w, name] : names) w->setObjectName(QLatin1String(name));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnRename);
  buttons->addWidget(btnSave);
  buttons->addStretch(1);
  buttons->addWidget(btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblHead);
  layout->addWidget(twPairs, 1);
  layout->addWidget(lblLeft);
  layout->addWidget(lblAfter);
  layout->addLayout(buttons);

  // Takes the callback's address, not its value: the owner assigns OnRename and OnSave after the
  // constructor has already made these connections.
  auto guarded = [this](const std::function<bool()>* command) {
    return [this, command] {
      // Stays false if either callback is unset or the command throws before returning, so a
      // failed rename leaves the dialog open.
      bool done = false;
      if (*command && OnError) OnError([&] { done = (*command)(); });
      return done;
    };
  };
  connect(btnRename, &QPushButton::clicked, this,
          [this, run = guarded(&OnRename)] {
            if (run()) accept();
          });
  connect(btnSave, &QPushButton::clicked, this,
          [run = guarded(&OnSave)] { run(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSync::FillPairs() {
  const auto& rows = FModel.Rows();
  twPairs->setRowCount(int(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const TSyncRow& r = rows[i];
    // Being moved aside wins over the group: a row with both shows only the first note, and group
    // 0 means no note.
    const std::string note =
        r.MovedAside ? Word(T::WinSyncMovedAside)
        : r.Group    ? Word(T::WinSyncGroup, {std::to_string(r.Group)})
                     : std::string();
    const QString cells[] = {TextCodec::FromCp1251(r.Schematic),
                             TextCodec::FromCp1251(r.Board),
                             TextCodec::FromUtf8(note)};
    for (int c = 0; c < 3; ++c)
      twPairs->setItem(int(i), c, new QTableWidgetItem(cells[c]));
  }
  twPairs->resizeColumnsToContents();
}

QString TfrmSync::HeadText() const {
  if (FModel.List().empty() && FModel.OneDesign())
    return TextCodec::Word(T::WinSyncInLine);
  // With 40 paired and 35 kept, 5 are renamed. The subtraction is unsigned, so it relies on Kept
  // not exceeding Paired.
  const size_t renamed = FModel.Paired() - FModel.Kept();
  return TextCodec::FromUtf8(Word(
      T::WinSyncHead,
      {std::to_string(FModel.Paired()), std::to_string(FModel.SchematicParts()),
       std::to_string(FModel.Kept()), std::to_string(renamed)}));
}

// Read back from the label, so it is empty exactly when Build found no parts left and hid that
// label.
QString TfrmSync::LeftText() const { return lblLeft->text(); }
