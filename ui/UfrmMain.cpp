#include "UfrmMain.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>

#include "Error.h"
#include "Messages.h"
#include "Pictures.h"
#include "TextCodec.h"
#include "UfrmRenumber.h"
#include "Version.h"
#include "board/Designator.h"
#include "board/Placements.h"
#include "files/Paths.h"
#include "files/Settings.h"
#include "platform/Platform.h"
#include "texts/Say.h"
#include "texts/WindowFindings.h"

using namespace korvane;
using namespace korvane::texts;

// ----------------------------------------------------------------- TfrmMain

TfrmMain::TfrmMain(TUserDialogs& dialogs, const QString& exePath,
                   QWidget* parent)
    : QWidget(parent), FDialogs(dialogs), FExePath(exePath) {
  BuildLayout();
  BindEvents();
  Guarded([this] { FormCreate(); });
}

TfrmMain::~TfrmMain() {
  // Focus moves while the controls go; this window is no longer there to
  // follow it.
  disconnect(FFocusWatch);
  // FormDestroy frees the lists, also when saving the settings fails.
  Guarded([this] { FormDestroy(); });
}

QString TfrmMain::AppTitle() { return QCoreApplication::applicationName(); }

QString TfrmMain::InstalledDataDir() const {
  return TextCodec::FromPath(
      korvane::ProgramCopy(TextCodec::ToPath(FExePath)).DataFolder);
}

bool TfrmMain::InstalledForEveryone() const {
  return korvane::ProgramCopy(TextCodec::ToPath(FExePath)).ForEveryone;
}

QString TfrmMain::SettingsFileName() const {
  return TextCodec::FromPath(
      korvane::WindowSettingsFile(TextCodec::ToPath(FExePath)));
}

void TfrmMain::ShowError(const std::string& message) {
  FDialogs.MessageBox(this, TextCodec::FromUtf8(DisplayText(message)),
                      AppTitle(), TMsgKind::Error);
}

// ------------------------------------------------------- creation and end

void TfrmMain::FormCreate() {
  setWindowTitle(AppTitle() + " " + QString::fromLatin1(kVersion));
  LoadSettings();
  dgComps->SetColWidths(0, kDesignatorColumn);
}

void TfrmMain::FormDestroy() {
  SaveSettings();
  korvane::SaveWindowPlace(TextCodec::ToPath(SettingsFileName()),
                           {geometry().x(), geometry().y(), geometry().width(),
                            geometry().height()});
}

void TfrmMain::LoadSettings() {
  FModel.LoadSettings(TextCodec::ToPath(SettingsFileName()),
                      InstalledForEveryone());
  const TSettings& s = FModel.Settings();
  edPrefix->setText(TextCodec::FromCp1251(s.Prefix));
  edSuffix->setText(TextCodec::FromCp1251(s.Suffix));
  chbDelPath->setChecked(s.DelPath);
}

TSettings TfrmMain::WindowSettings() const {
  TSettings s;
  s.Prefix = ReplAffix(edPrefix);
  s.Suffix = ReplAffix(edSuffix);
  s.DelPath = chbDelPath->isChecked();
  return s;
}

void TfrmMain::SaveSettings() {
  FModel.SaveSettings(TextCodec::ToPath(SettingsFileName()), WindowSettings());
}

std::string TfrmMain::ReplAffix(const QLineEdit* box) const {
  return TextCodec::ToCp1251OrEmpty(box->text());
}

// ------------------------------------------------------------ board files

void TfrmMain::Show(const TChange& change) {
  // A path too long for its box shows its start, the drive and the folders
  // that say where it is; the text's own end is a key press away.
  auto showPath = [](QLineEdit* box, const QString& path) {
    box->setText(path);
    box->setCursorPosition(0);
  };
  if (change.What & chSource) showPath(edSrcFile, ShownPath(FModel.Source()));
  if (change.What & (chSource | chResult))
    showPath(edDstFile, ShownPath(FModel.Result()));
  if (change.What & chRenumber) btnRenumber->setEnabled(FModel.MayRenumber());
  if (change.What & chComps) {
    // A board read anew starts its grid from two rows, its current row with
    // it.
    if (change.What & chSource) dgComps->SetRowCount(2);
    const int count = FModel.Comps().Count();
    dgComps->SetRowCount(count > 0 ? count + 1 : 2);
    if (change.What & chSource) FitDesignatorColumn();
    dgComps->Invalidate();
  }
  if (change.What & (chSchematic | chResult)) ShowDesign();
  if (change.What & chList)
    ShowRepls(change.SelectFirst);
  else if (change.What & chFlags)
    dgRepls->Invalidate();
}

QString TfrmMain::ReplRowHint(int ARow) const {
  if (ARow < 1) return {};
  const size_t row = size_t(ARow - 1);
  std::vector<std::string> board, lines;
  if (row < FModel.Checks().size()) board = PairAdvice(FModel.Checks()[row]);
  lines = board;
  // What the schematic finds besides, said as the schematic's.
  if (row < FModel.SchematicChecks().size())
    for (const std::string& s : PairAdvice(FModel.SchematicChecks()[row]))
      if (std::find(board.begin(), board.end(), s) == board.end())
        lines.push_back(Format(WindowWord(T::WinDesignInSchematic), {s}));
  QString hint;
  for (const std::string& s : lines)
    hint += (hint.isEmpty() ? "" : "\n") + TextCodec::FromUtf8(s);
  return hint;
}

void TfrmMain::btnSrcFileClick() {
  if (const auto path = ChooseFile(TFileDialog::Source, TFileDialogKind::Open,
                                   T::WinSourceFilter, msg::PcbExt))
    ChooseSource(TextCodec::FromPath(*path));
}

void TfrmMain::OpenBoard(const QString& path) {
  Guarded([&] {
    // As if chosen in the open dialog, which then starts there.
    const QString whole = QFileInfo(path).absoluteFilePath();
    FModel.DialogPlace(TFileDialog::Source).File = TextCodec::ToPath(whole);
    ChooseSource(whole);
  });
}

QString TfrmMain::ShownPath(const std::string& path) {
  return QDir::toNativeSeparators(TextCodec::FromPath(path));
}

std::optional<std::string> TfrmMain::ChooseFile(TFileDialog dialog,
                                                TFileDialogKind kind, T filter,
                                                const char* extension) {
  TDialogPlace& place = FModel.DialogPlace(dialog);
  TFileDialogState state;
  state.Filter = TextCodec::Word(filter);
  state.DefaultExt = QString::fromUtf8(extension);
  state.FileName = TextCodec::FromPath(place.File);
  state.InitialDir = ShownPath(place.Folder);
  state.FilterIndex = place.FilterIndex;
  if (!FDialogs.Execute(this, kind, state)) return std::nullopt;
  place.File = TextCodec::ToPath(state.FileName);
  place.FilterIndex = state.FilterIndex;
  return place.File;
}

void TfrmMain::ChooseSource(const QString& fullPath) {
  // A board that can't be read raises and keeps the one shown.
  const TChange change = FModel.ChooseSource(TextCodec::ToPath(fullPath));
  Show(change);
  // A board that ends inside an open block is shown and can be renamed;
  // the user hears of it once, here.
  if (change.CutShortAt)
    FDialogs.MessageBox(this,
                        TextCodec::FromUtf8(CutShortWarning(FModel.Source(),
                                                            change.CutShortAt)),
                        AppTitle(), TMsgKind::Warning);
}

void TfrmMain::btnDstFileClick() {
  if (const auto path = ChooseFile(TFileDialog::Result, TFileDialogKind::Save,
                                   T::WinPcbFilter, msg::PcbExt))
    Show(FModel.SetResult(*path));
}

void TfrmMain::btnHelpClick() {
  // Where the desktop has no viewer for compiled help, the same pages as
  // HTML; when neither opens, the person is told where the help is.
  const korvane::THelpFiles help =
      korvane::HelpFiles(TextCodec::ToPath(FExePath), texts::WindowLanguage());
  const QString chm = ShownPath(help.Chm), html = ShownPath(help.Html);
  if (FDialogs.OpenFile(chm) || FDialogs.OpenFile(html)) return;
  // Neither there: the help is missing, not its viewer.
  const std::string says =
      help.Present
          ? Format(WindowWord(T::WinHelpNoViewer), {html.toStdString()})
          : Format(WindowWord(T::WinHelpMissing), {chm.toStdString()});
  FDialogs.MessageBox(this, TextCodec::FromUtf8(says), AppTitle(),
                      TMsgKind::Warning);
}

void TfrmMain::lblEmailClick() {
  // Where the licences are: beside the program as it is shipped for
  // Windows, in the package's copyright file on Linux.
  const QString licences = InstalledDataDir().isEmpty()
                               ? TextCodec::Word(T::WinLicencesBeside)
                               : TextCodec::Word(T::WinLicencesInPackage);
  FDialogs.MessageBox(
      this,
      TextCodec::FromUtf8(Format(WindowWord(T::WinAbout),
                                 {AppTitle().toStdString(), kVersion,
                                  qVersion(), licences.toStdString()})),
      TextCodec::Word(T::WinAboutCaption), TMsgKind::Info);
}

void TfrmMain::btnCloseClick() { close(); }

// ------------------------------------------------------- replacement list

void TfrmMain::ShowRepls(bool selectFirst) {
  const int count = FModel.Repls().Count();
  dgRepls->SetRowCount(count > 0 ? count + 1 : 2);
  dgRepls->SetOption(goEditing, count > 0);
  if (count > 0 && selectFirst) dgRepls->SelectCell(1, 1);
  // The command that changed the list checked it again: drawn as it is.
  dgRepls->Invalidate();
  dgComps->Invalidate();
}

int TfrmMain::WidestDesignator(const QFontMetrics& metrics) const {
  // A designator is as wide as its letters' advances, kerning aside: from
  // a table of the code page's letters, each designator is weighed, and
  // only the widest few are measured whole (a board's thousands of
  // designators each measured would take a tenth of a second).
  int advance[256];
  for (int c = 0; c < 256; ++c)
    advance[c] = metrics.horizontalAdvance(
        TextCodec::FromCp1251(std::string(1, static_cast<char>(c))));
  std::vector<std::pair<int, int>> weighed;  // estimate, component
  const int count = FModel.Comps().Count();
  weighed.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    int w = 0;
    for (unsigned char c : FModel.Comps().Items(i).Refdes) w += advance[c];
    weighed.push_back({w, i});
  }
  const size_t measured = std::min<size_t>(weighed.size(), 64);
  std::partial_sort(weighed.begin(), weighed.begin() + long(measured),
                    weighed.end(), std::greater<>());
  int widest = measured ? weighed[0].first : 0;
  for (size_t k = 0; k < measured; ++k)
    widest =
        std::max(widest, metrics.horizontalAdvance(TextCodec::FromCp1251(
                             FModel.Comps().Items(weighed[k].second).Refdes)));
  return widest;
}

void TfrmMain::FitDesignatorColumn() {
  // Wide enough for the longest designator, as the first size allows: the
  // type's column keeps half the grid at least.
  const int widest = WidestDesignator(QFontMetrics(dgComps->font()));
  const int room = (dgComps->ClientWidth() - 2) / 2;
  dgComps->SetColWidths(0, std::clamp(widest + 8, kDesignatorColumn,
                                      std::max(kDesignatorColumn, room)));
}

std::vector<int> TfrmMain::SelectedComponents() const {
  std::vector<int> rows = dgComps->SelectedRows();
  for (int& r : rows) r -= TDrawGrid::FixedRows;
  return rows;
}

void TfrmMain::DeleteComponentPairs() {
  dgRepls->HideEditor();
  Show(FModel.DeleteComponentPairs(SelectedComponents()));
}

void TfrmMain::btnInsertClick() {
  const TChange change = FModel.Insert(
      SelectedComponents(), ReplAffix(edPrefix), ReplAffix(edSuffix));
  Show(change);
  // Those the list named already: one message for them all.
  const std::vector<std::string>& named = change.AlreadyListed;
  std::vector<std::string> quoted;
  for (const std::string& d : named) quoted.push_back(Quoted(d));
  const std::string all = NamedFirst(quoted, texts::WindowLanguage());
  if (!named.empty())
    FDialogs.MessageBox(
        this,
        TextCodec::FromUtf8(named.size() == 1
                                ? Format(WindowWord(T::WinCompInRepl),
                                         {ShownDesignator(named[0])})
                                : Format(WindowWord(T::WinCompsInRepl),
                                         {std::to_string(named.size()), all})),
        AppTitle(), TMsgKind::Warning);
}

void TfrmMain::btnInsertAllClick() {
  // An open editor keeps its text in its own pair before the list goes.
  dgRepls->HideEditor();
  const TChange change =
      FModel.InsertAll(ReplAffix(edPrefix), ReplAffix(edSuffix));
  if (!change.What) {
    ShowHint(btnInsertAll, TextCodec::Word(T::WinEmptyAffixes));
    return;
  }
  // The list is rebuilt from its two rows, the current cell with it.
  dgRepls->SetRowCount(2);
  Show(change);
}

void TfrmMain::ShowHint(QWidget* at, const QString& text) {
  FLastHint = text;
  ShowTip(at, QPoint(at->width() / 2, at->height() - 16), text);
}

void TfrmMain::UndoListChange(bool redo) {
  dgRepls->HideEditor();
  Show(redo ? FModel.Redo() : FModel.Undo());
}

void TfrmMain::btnDeleteClick() {
  dgRepls->HideEditor();
  // The selected rows (all of them after Ctrl+A), else the current one.
  const TGridRect sel = dgRepls->Selection();
  const int r = dgRepls->Row();
  const int first = sel.Top < sel.Bottom ? std::max(sel.Top, 1) : r,
            last = sel.Top < sel.Bottom ? sel.Bottom : r;
  Show(FModel.Delete(first - 1, last - 1));
  if (FModel.Repls().Count() == 0)
    dgRepls->SelectCell(-1, -1);
  else if (first != last)
    // After several rows, one pair is selected again: the one that
    // followed them.
    dgRepls->MoveCurrent(1, std::min(first, FModel.Repls().Count()), true);
  dgRepls->RecreateWnd();
}

void TfrmMain::dgReplsSelectCell(int ACol, int ARow, bool&) {
  dgRepls->SetOption(goEditing,
                     ARow != 0 && ACol != 0 && FModel.Repls().Count() > 0);
}

void TfrmMain::dgReplsGetEditText(int, int ARow, QString& Value) {
  if (ARow > 0 && ARow - 1 < FModel.Repls().Count())
    Value = TextCodec::FromCp1251(FModel.Repls().Items(ARow - 1).NewRefdes);
}

void TfrmMain::dgReplsSetEditText(int, int ARow, const QString& Value) {
  if (FModel.SetNew(ARow - 1, TextCodec::ToCp1251OrEmpty(Value)).What)
    dgRepls->Invalidate();
}

void TfrmMain::dgReplsKeyPress(char& Key) {
  if (IsRefusedKey(Key)) Key = 0;
}

void TfrmMain::btnReplaceListOpenClick() {
  dgRepls->HideEditor();
  Show(FModel.OpenList(*this));
}

void TfrmMain::LoadListFile(const QString& path) {
  dgRepls->HideEditor();
  Show(FModel.LoadList(TextCodec::ToPath(path), *this));
}

void TfrmMain::btnReplaceListSaveClick() {
  if (FModel.Repls().Count() == 0) {
    FDialogs.MessageBox(this,
                        QString::fromUtf8(WindowWord(T::WinNothingToSave)),
                        AppTitle(), TMsgKind::Info);
    return;
  }
  FModel.SaveList(*this);
}

void TfrmMain::btnRenumberClick() {
  if (FModel.Placements().Items.empty()) {
    btnRenumber->setEnabled(FModel.MayRenumber());
    FDialogs.MessageBox(this, TextCodec::Word(T::WinNothingPlaced), AppTitle(),
                        TMsgKind::Warning);
    return;
  }
  dgRepls->HideEditor();
  TfrmRenumber dlg(FDialogs, FModel.Designators(), FModel.Design(),
                   FModel.Placements(), FModel.RenumberSettings(),
                   FModel.Source(), this);
  // The window's schematic is the dialog's, and one chosen there is the
  // window's: the run that follows renames both.
  if (!FModel.Schematic().empty()) dlg.SetSchematic(FModel.Schematic());
  dlg.OnToList = [this](const std::vector<TReplPair>& pairs) {
    return TakeRenumberPairs(pairs);
  };
  FDialogs.ExecDialog(dlg);
  const std::string& chosen = dlg.Model().SchematicPath();
  if (chosen != FModel.Schematic())
    Show(chosen.empty() ? FModel.DropSchematic()
                        : FModel.ChooseSchematic(chosen));
  // The options are remembered however the dialog was closed.
  FModel.KeepRenumberSettings(dlg.Settings(), WindowSettings());
}

bool TfrmMain::TakeRenumberPairs(const std::vector<TReplPair>& pairs) {
  dgRepls->HideEditor();
  const TChange change = FModel.TakeRenumberPairs(pairs, *this);
  Show(change);
  return change.What != 0;
}

void TfrmMain::FormCloseQuery(bool& CanClose) {
  // A save that fails keeps the window open, as one cancelled does.
  CanClose = false;
  Guarded([&] { CanClose = FModel.MayClose(*this); });
}

bool TfrmMain::ReadBoardAgain() {
  const TChange change = FModel.ReadAgainIfChanged();
  if (!change.ReadAgain) return false;
  Show(change);
  FDialogs.MessageBox(
      this,
      TextCodec::Word((change.What & chSource) ? T::WinBoardReadAgain
                                               : T::WinSchematicReadAgain),
      AppTitle(), TMsgKind::Warning);
  if (change.SchematicLetGo) ShowError(WindowText(*change.SchematicLetGo));
  return true;
}

void TfrmMain::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Back at the front: the board may have been saved anew meanwhile.
  if (e->type() == QEvent::ActivationChange && isActiveWindow())
    Guarded([this] { ReadBoardAgain(); });
}

void TfrmMain::closeEvent(QCloseEvent* e) {
  bool canClose = true;
  FormCloseQuery(canClose);
  if (canClose)
    e->accept();
  else
    e->ignore();
}
