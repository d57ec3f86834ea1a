#include "UfrmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>

#include "AppSetup.h"
#include "Colours.h"
#include "Error.h"
#include "GradFill.h"
#include "Messages.h"
#include "Pictures.h"
#include "TextCodec.h"
#include "UfrmRenumber.h"
#include "Version.h"
#include "board/BoardReader.h"
#include "board/Designator.h"
#include "board/Placements.h"
#include "board/ReplFile.h"
#include "files/Paths.h"
#include "files/Settings.h"
#include "platform/Platform.h"
#include "run/Rename.h"
#include "text/Cp1251.h"
#include "text/Text.h"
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
  const QFileInfo exe(FExePath);
  const QDir bin = exe.absoluteDir();
  const QString share = QDir::cleanPath(bin.absoluteFilePath(
      QStringLiteral("../") + QLatin1String(kInstalledDataDir)));
  return bin.dirName() == QStringLiteral("bin") && QFileInfo(share).isDir()
             ? share
             : QString();
}

bool TfrmMain::InstalledForEveryone() const {
#ifdef Q_OS_WIN
  // The installer records its folder; a copy unpacked from the zip, even
  // into the same folder by hand, has no such record.
  const QSettings record(
      QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Korvane"),
      QSettings::NativeFormat);
  const QString folder = record.value(QStringLiteral("InstallDir")).toString();
  return !folder.isEmpty() &&
         QDir::cleanPath(QDir::fromNativeSeparators(folder))
                 .compare(QFileInfo(FExePath).absolutePath(),
                          Qt::CaseInsensitive) == 0;
#else
  return !InstalledDataDir().isEmpty();
#endif
}

QString TfrmMain::SettingsFileName() const {
  // Installed for everyone, the program's folder isn't the user's to write:
  // the settings go to the user's own folder of settings instead.
  if (InstalledForEveryone()) {
#ifdef Q_OS_WIN
    const QString roaming = qEnvironmentVariable("APPDATA");
    if (!roaming.isEmpty())
      return QDir::fromNativeSeparators(roaming) +
             QStringLiteral("/Korvane/korvane.ini");
#endif
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/korvane.ini");
  }
  return TextCodec::FromPath(
      korvane::SettingsFileName(TextCodec::ToPath(FExePath)));
}

void TfrmMain::ShowError(const std::string& message) {
  FDialogs.MessageBox(this, TextCodec::FromUtf8(DisplayText(message)),
                      AppTitle(), TMsgKind::Error);
}

// ------------------------------------------------------- creation and end

void TfrmMain::FormCreate() {
  setWindowTitle(AppTitle() + " " + QString::fromLatin1(kVersion));
  FComps = std::make_unique<TCompList>();
  FRepls = std::make_unique<TReplList>();
  FEditor = std::make_unique<TReplEditor>(*FComps, *FRepls);
  LoadSettings();
  dgComps->SetColWidths(0, kDesignatorColumn);
}

void TfrmMain::FormDestroy() {
  struct Free {
    TfrmMain* form;
    ~Free() {
      form->FEditor.reset();
      form->FRepls.reset();
      form->FComps.reset();
    }
  } free{this};
  SaveSettings();
  korvane::SaveWindowPlace(TextCodec::ToPath(SettingsFileName()),
                           {geometry().x(), geometry().y(), geometry().width(),
                            geometry().height()});
}

void TfrmMain::LoadSettings() {
  const TSettings s =
      korvane::LoadSettings(TextCodec::ToPath(SettingsFileName()));
  FDstSuffix = s.DstPCBSuff;
  edPrefix->setText(TextCodec::FromCp1251(s.Prefix));
  edSuffix->setText(TextCodec::FromCp1251(s.Suffix));
  chbDelPath->setChecked(s.DelPath);
}

void TfrmMain::SaveSettings() {
  if (InstalledForEveryone())
    QDir().mkpath(QFileInfo(SettingsFileName()).absolutePath());
  TSettings s;
  s.DstPCBSuff = FDstSuffix;
  s.Prefix = ReplAffix(edPrefix);
  s.Suffix = ReplAffix(edSuffix);
  s.DelPath = chbDelPath->isChecked();
  korvane::SaveSettings(TextCodec::ToPath(SettingsFileName()), s);
}

std::string TfrmMain::ReplAffix(const QLineEdit* box) const {
  return TextCodec::ToCp1251OrEmpty(box->text());
}

// ------------------------------------------------------------ board files

void TfrmMain::MakeDstFileName() {
  // The suffix is settings text; the path takes it in the file system's
  // encoding.
  const std::string suffix =
      TextCodec::ToPath(TextCodec::FromCp1251(FDstSuffix));
  FDstFileName = korvane::MakeDstFileName(FSrcFileName, suffix);
}

size_t TfrmMain::LoadComps() {
  // Read before anything changes: a board that can't be read (or holds a
  // NUL) leaves the components, the flags and the grid as they were.
  TCompList read;
  TBytes text = ReadBoard(FSrcFileName, *FRepls, read);
  const std::string_view view(text.data(), text.size());
  const size_t cutShortAt = CutShortLine(view);
  // Renumbering wants placed patterns, which a schematic has none of; they
  // are read when the dialog opens, keeping the choice of a board fast.
  const bool mayBePlaced =
      !IsSchematicText(view) && view.find("(pattern ") != view.npos;
  dgComps->SetRowCount(2);
  AttachDrawCell(dgComps, false);
  {
    struct Reattach {
      TfrmMain* form;
      ~Reattach() { form->AttachDrawCell(form->dgComps, true); }
    } reattach{this};
    // Flags of another board don't stay on the list while this one loads.
    FCheckIndex = TCheckIndex();
    FReplChecks.clear();
    *FComps = std::move(read);
    dgComps->SetRowCount(FComps->Count() > 0 ? FComps->Count() + 1 : 2);
  }
  FitDesignatorColumn();
  // A text without placed patterns has its (no) placements known already.
  FPlacements = {};
  FPlacementsRead = !mayBePlaced;
  btnRenumber->setEnabled(mayBePlaced);
  std::vector<std::string> refdes;
  refdes.reserve(static_cast<size_t>(FComps->Count()));
  for (int i = 0; i < FComps->Count(); ++i)
    refdes.push_back(FComps->Items(i).Refdes);
  FCheckIndex = TCheckIndex(std::move(text), std::move(refdes));
  RecheckRepls();
  return cutShortAt;
}

void TfrmMain::RecheckRepls() {
  FReplChecks.clear();
  if (FCheckIndex.HasBoard() && FRepls && FRepls->Count() > 0)
    FReplChecks = FCheckIndex.Check(PairsOf(*FRepls)).Pairs;
  dgRepls->Invalidate();
}

QString TfrmMain::ReplRowHint(int ARow) const {
  if (ARow < 1 || size_t(ARow) > FReplChecks.size()) return {};
  QString hint;
  for (const std::string& s : PairAdviceRu(FReplChecks[size_t(ARow - 1)]))
    hint += (hint.isEmpty() ? "" : "\n") + TextCodec::FromUtf8(s);
  return hint;
}

void TfrmMain::btnSrcFileClick() {
  OpenDlg.Filter = QString::fromUtf8(WindowWord(W::SourceFilter));
  OpenDlg.DefaultExt = QString::fromUtf8(msg::PcbExt);
  if (!FDialogs.Execute(this, TFileDialogKind::Open, OpenDlg)) return;
  ChooseSource(OpenDlg.FileName);
}

void TfrmMain::OpenBoard(const QString& path) {
  Guarded([&] {
    // As if chosen in the open dialog, which then starts there.
    OpenDlg.FileName = QFileInfo(path).absoluteFilePath();
    ChooseSource(OpenDlg.FileName);
  });
}

QString TfrmMain::ShownPath(const std::string& path) {
  return QDir::toNativeSeparators(TextCodec::FromPath(path));
}

void TfrmMain::ChooseSource(const QString& fullPath) {
  const std::string path = TextCodec::ToPath(fullPath);
  // A board that can't be read keeps the one shown, its names included;
  // the core's reader judges it.
  const std::string src = FSrcFileName, dst = FDstFileName;
  const QString srcShown = edSrcFile->text(), dstShown = edDstFile->text();
  FSrcFileName = path;
  edSrcFile->setText(ShownPath(FSrcFileName));
  MakeDstFileName();
  edDstFile->setText(ShownPath(FDstFileName));
  size_t line = 0;
  try {
    line = LoadComps();
  } catch (...) {
    FSrcFileName = src;
    FDstFileName = dst;
    edSrcFile->setText(srcShown);
    edDstFile->setText(dstShown);
    throw;
  }
  // A board that ends inside an open block is shown and can be renamed;
  // the user hears of it once, here.
  if (line)
    FDialogs.MessageBox(this,
                        TextCodec::FromUtf8(CutShortWarningRu(path, line)),
                        AppTitle(), TMsgKind::Warning);
}

void TfrmMain::btnDstFileClick() {
  SaveDlg.Filter = QString::fromUtf8(WindowWord(W::PcbFilter));
  SaveDlg.DefaultExt = QString::fromUtf8(msg::PcbExt);
  if (!FDialogs.Execute(this, TFileDialogKind::Save, SaveDlg)) return;
  FDstFileName = TextCodec::ToPath(SaveDlg.FileName);
  edDstFile->setText(ShownPath(FDstFileName));
}

void TfrmMain::btnHelpClick() {
  // Where the desktop has no viewer for compiled help, the same pages as
  // HTML; when neither opens, the person is told where the help is.
  const QString installed = InstalledDataDir();
  const std::string folder =
      installed.isEmpty()
          ? std::string(FolderPart(TextCodec::ToPath(FExePath)))
          : TextCodec::ToPath(installed) + korvane::sys::Separator();
  const QString chm = ShownPath(folder + "help.chm"),
                html = ShownPath(folder + "help/index.html");
  if (FDialogs.OpenFile(chm) || FDialogs.OpenFile(html)) return;
  FDialogs.MessageBox(
      this,
      QStringLiteral("Справку не удалось открыть: в системе нет программы, "
                     "которая её покажет. Откройте в браузере файл\r\n") +
          html,
      AppTitle(), TMsgKind::Warning);
}

void TfrmMain::lblEmailClick() {
  // Where the licences are: beside the program as it is shipped for
  // Windows, in the package's copyright file on Linux.
  const QString licences =
      InstalledDataDir().isEmpty()
          ? QStringLiteral("в файлах LICENSE и LGPL-Qt.txt рядом с программой")
          : QStringLiteral("в файле /usr/share/doc/korvane/copyright");
  FDialogs.MessageBox(
      this,
      AppTitle() + " " + QString::fromLatin1(kVersion) +
          QStringLiteral(
              "\r\nПереименование позиционных обозначений в файлах P-CAD "
              "PCB ASCII.\r\n\r\nКак работать с программой — в справке "
              "(F1).\r\n\r\nЛицензия MIT. Окно построено на Qt ") +
          QString::fromLatin1(qVersion()) +
          QStringLiteral(
              " (GNU LGPL v3); korvane-cli разбирает параметры библиотекой "
              "CLI11 (лицензия BSD). Тексты лицензий — ") +
          licences + QStringLiteral("."),
      QStringLiteral("О программе"), TMsgKind::Info);
}

void TfrmMain::btnCloseClick() { close(); }

// ------------------------------------------------------- replacement list

void TfrmMain::ShowRepls(bool selectFirst) {
  const int count = FRepls->Count();
  dgRepls->SetRowCount(count > 0 ? count + 1 : 2);
  dgRepls->SetOption(goEditing, count > 0);
  if (count > 0 && selectFirst) dgRepls->SelectCell(1, 1);
  RecheckRepls();
  dgComps->Invalidate();
}

void TfrmMain::FitDesignatorColumn() {
  // Wide enough for the longest designator, as the first size allows: the
  // type's column keeps half the grid at least.
  const QFontMetrics metrics(dgComps->font());
  int widest = 0;
  for (int i = 0; i < FComps->Count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(TextCodec::FromCp1251(
                                  FComps->Items(i).Refdes)));
  const int room = (dgComps->ClientWidth() - 2) / 2;
  dgComps->SetColWidths(0, std::clamp(widest + 8, kDesignatorColumn,
                                      std::max(kDesignatorColumn, room)));
}

void TfrmMain::btnInsertClick() {
  std::vector<int> rows = dgComps->SelectedRows();
  if (rows.empty() || FComps->Count() == 0) return;
  for (int& r : rows) r -= TDrawGrid::FixedRows;
  const std::vector<std::string> named = FEditor->Insert(
      std::move(rows), ReplAffix(edPrefix), ReplAffix(edSuffix));
  ShowRepls(true);
  // Those the list named already: one message for them all.
  if (named.size() == 1) {
    FDialogs.MessageBox(this,
                        TextCodec::FromUtf8(Format(WindowWord(W::CompInRepl),
                                                   {Cp1251ToUtf8(named[0])})),
                        AppTitle(), TMsgKind::Warning);
  } else if (!named.empty()) {
    std::string all;
    for (const std::string& d : named)
      all += (all.empty() ? "\"" : ", \"") + Cp1251ToUtf8(d) + "\"";
    FDialogs.MessageBox(
        this,
        TextCodec::FromUtf8(Format(WindowWord(W::CompsInRepl),
                                   {std::to_string(named.size()), all})),
        AppTitle(), TMsgKind::Warning);
  }
}

void TfrmMain::btnInsertAllClick() {
  // An open editor keeps its text in its own pair before the list goes.
  dgRepls->HideEditor();
  const std::string prefix = ReplAffix(edPrefix), suffix = ReplAffix(edSuffix);
  AttachDrawCell(dgRepls, false);
  {
    struct Reattach {
      TfrmMain* form;
      ~Reattach() {
        form->AttachDrawCell(form->dgRepls, true);
        form->dgRepls->Invalidate();
      }
    } reattach{this};
    if (!FEditor->InsertAll(prefix, suffix)) {
      ShowHint(btnInsertAll,
               QStringLiteral("Префикс и суффикс пусты: каждая пара оставила "
                              "бы обозначение как есть. Задайте префикс или "
                              "суффикс в группе «Вставлять с»."));
      return;
    }
    dgRepls->SetRowCount(2);
  }
  ShowRepls(false);
}

void TfrmMain::ShowHint(QWidget* at, const QString& text) {
  FLastHint = text;
  ShowTip(at, QPoint(at->width() / 2, at->height() - 16), text);
}

void TfrmMain::UndoListChange(bool redo) {
  dgRepls->HideEditor();
  if (!(redo ? FEditor->Redo() : FEditor->Undo())) return;
  ShowRepls(false);
}

void TfrmMain::btnDeleteClick() {
  dgRepls->HideEditor();
  // The selected rows (all of them after Ctrl+A), else the current one.
  const TGridRect sel = dgRepls->Selection();
  const int r = dgRepls->Row();
  const int first = sel.Top < sel.Bottom ? std::max(sel.Top, 1) : r,
            last = sel.Top < sel.Bottom ? sel.Bottom : r;
  if (first > 0) FEditor->Delete(first - 1, last - 1);
  ShowRepls(false);
  if (FRepls->Count() == 0)
    dgRepls->SelectCell(-1, -1);
  else if (first != last)
    // After several rows, one pair is selected again: the one that
    // followed them.
    dgRepls->MoveCurrent(1, std::min(first, FRepls->Count()), true);
  dgRepls->RecreateWnd();
}

void TfrmMain::dgReplsSelectCell(int ACol, int ARow, bool&) {
  dgRepls->SetOption(goEditing,
                     ARow != 0 && ACol != 0 && FRepls && FRepls->Count() > 0);
}

void TfrmMain::dgReplsGetEditText(int, int ARow, QString& Value) {
  if (FRepls && ARow > 0 && ARow - 1 < FRepls->Count())
    Value = TextCodec::FromCp1251(FRepls->Items(ARow - 1).NewRefdes);
}

void TfrmMain::dgReplsSetEditText(int, int ARow, const QString& Value) {
  if (!FEditor) return;
  const auto was = FEditor->SetNew(ARow - 1, TextCodec::ToCp1251OrEmpty(Value));
  if (!was) return;
  // Each key typed changes one pair: its flags and those of the pairs that
  // share its old or new name are updated without a recount.
  if (FReplChecks.size() == size_t(FRepls->Count()) && !FReplChecks.empty())
    FCheckIndex.UpdateNew(FReplChecks, PairsOf(*FRepls), size_t(ARow - 1),
                          *was);
  else
    RecheckRepls();
  dgRepls->Invalidate();
}

void TfrmMain::dgReplsKeyPress(char& Key) {
  if (IsRefusedKey(Key)) Key = 0;
}

bool TfrmMain::MayReplaceList(TListFrom from) {
  const W words = from == TListFrom::File ? W::ReplListNotEmpty
                                          : W::ReplListNotEmptyRenumber;
  return FRepls->Count() == 0 ||
         FDialogs.MessageBox(this, TextCodec::Word(words), AppTitle(),
                             TMsgKind::Question) == TMsgAnswer::Yes;
}

void TfrmMain::btnReplaceListOpenClick() {
  if (!MayReplaceList(TListFrom::File)) return;
  ListOpenDlg.Filter = QString::fromUtf8(WindowWord(W::TxtFilter));
  ListOpenDlg.DefaultExt = QString::fromUtf8(msg::TxtExt);
  if (ListOpenDlg.FileName.isEmpty() && ListOpenDlg.InitialDir.isEmpty())
    ListOpenDlg.InitialDir = ShownPath(std::string(FolderPart(FSrcFileName)));
  if (!FDialogs.Execute(this, TFileDialogKind::Open, ListOpenDlg)) return;
  LoadListFile(ListOpenDlg.FileName);
}

void TfrmMain::LoadListFile(const QString& path) {
  const std::string fileName = TextCodec::ToPath(path);
  dgRepls->HideEditor();
  // A file that can't be read changes nothing: not the pairs, not the
  // marks, not the list file's name.
  FEditor->Load(fileName);
  FReplFileName = fileName;
  ShowRepls(true);
}

void TfrmMain::btnReplaceListSaveClick() {
  if (FRepls->Count() == 0) {
    FDialogs.MessageBox(this, QString::fromUtf8(WindowWord(W::NothingToSave)),
                        AppTitle(), TMsgKind::Info);
    return;
  }
  SaveListFile();
}

const TBoardPlacements& TfrmMain::Placements() {
  if (!FPlacementsRead && FCheckIndex.HasBoard()) {
    FPlacements = ReadPlacements(FCheckIndex.Text());
    FPlacementsRead = true;
  }
  return FPlacements;
}

void TfrmMain::btnRenumberClick() {
  if (Placements().Items.empty()) {
    btnRenumber->setEnabled(false);
    FDialogs.MessageBox(
        this,
        QStringLiteral("На плате нет размещённых компонентов: перенумеровать "
                       "по положению нечего."),
        AppTitle(), TMsgKind::Warning);
    return;
  }
  dgRepls->HideEditor();
  const std::string ini = TextCodec::ToPath(SettingsFileName());
  std::vector<std::string> comps;
  comps.reserve(static_cast<size_t>(FComps->Count()));
  for (int i = 0; i < FComps->Count(); ++i)
    comps.push_back(FComps->Items(i).Refdes);
  TfrmRenumber dlg(FDialogs, std::move(comps), FPlacements,
                   LoadRenumberSettings(ini), FSrcFileName, this);
  dlg.OnToList = [this](const std::vector<TReplPair>& pairs) {
    return PutRenumberPairs(pairs);
  };
  FDialogs.ExecDialog(dlg);
  // The options are remembered however the dialog was closed, after the
  // window's own four values, which a new settings file begins with.
  if (!HasSettings(ini)) SaveSettings();
  SaveRenumberSettings(ini, dlg.Settings());
}

bool TfrmMain::PutRenumberPairs(const std::vector<TReplPair>& pairs) {
  if (!MayReplaceList(TListFrom::Renumbering)) return false;
  dgRepls->HideEditor();
  FEditor->SetPairs(pairs);
  ShowRepls(true);
  return true;
}

bool TfrmMain::SaveListFile() {
  if (FRepls->Count() == 0) return true;
  ListSaveDlg.Filter = QString::fromUtf8(WindowWord(W::TxtFilter));
  ListSaveDlg.DefaultExt = QString::fromUtf8(msg::TxtExt);
  ListSaveDlg.FileName = TextCodec::FromPath(FReplFileName);
  ListSaveDlg.InitialDir =
      TextCodec::FromPath(std::string(FolderPart(FSrcFileName)));
  if (!FDialogs.Execute(this, TFileDialogKind::Save, ListSaveDlg)) return false;
  const std::string path = TextCodec::ToPath(ListSaveDlg.FileName);
  RefuseWritingOver(path, {{FSrcFileName, TReadRole::Board}});
  // The dialog replaces a file without a word: the window asks, and a file
  // other than the list's own is never replaced by Enter.
  if (FileExists(path)) {
    const QString ask = TextCodec::FromUtf8(
        Format(WindowWord(W::FileExistsAsk), {ExpandFileName(path)}));
    const bool own =
        sys::IdentifyFile(path) == sys::IdentifyFile(FReplFileName);
    if (own ? FDialogs.MessageBox(this, ask, AppTitle(), TMsgKind::Question) !=
                  TMsgAnswer::Yes
            : !AskReplace(ask))
      return false;
  }
  FReplFileName = path;
  FEditor->Save(FReplFileName);
  return true;
}

void TfrmMain::FormCloseQuery(bool& CanClose) {
  CanClose = true;
  if (!ReplsModified()) return;
  enum { kYes, kNo, kCancel };
  const QStringList buttons = TextCodec::Words({W::Yes, W::No, W::Cancel});
  switch (FDialogs.Choose(
      this,
      QStringLiteral("Список замен изменён и не сохранён. Сохранить его?"),
      AppTitle(), buttons, kYes, kCancel)) {
    case kYes:
      // A save that fails or is cancelled keeps the window open.
      CanClose = false;
      Guarded([&] { CanClose = SaveListFile(); });
      return;
    case kNo:
      return;
  }
  CanClose = false;
}

void TfrmMain::closeEvent(QCloseEvent* e) {
  bool canClose = true;
  FormCloseQuery(canClose);
  if (canClose)
    e->accept();
  else
    e->ignore();
}
