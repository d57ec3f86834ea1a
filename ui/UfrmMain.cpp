#include "UfrmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QToolTip>

#include "AppSetup.h"
#include "Colours.h"
#include "Error.h"
#include "GradFill.h"
#include "Messages.h"
#include "Pictures.h"
#include "TextCodec.h"
#include "Version.h"
#include "board/BoardReader.h"
#include "files/Paths.h"
#include "board/ReplFile.h"
#include "files/Settings.h"
#include "platform/Platform.h"
#include "run/CheckWordsRu.h"
#include "run/Rename.h"
#include "text/Cp1251.h"
#include "text/Text.h"

using namespace korvane;

namespace {

const char* const CompsColTitles[2] = {"Refdes", "Type"};
const char* const ReplsColTitles[2] = {"Что", "Чем"};
const int CellTextFormat = Qt::TextSingleLine | Qt::AlignVCenter;

// Characters the result box refuses: they would make a path or a pattern.
const QString FileNameBadChars = QStringLiteral("\"*/:<>?\\|");

const char kCreditLine[] = "© Korvane";
const char kCreditMail[] = "mailto:korvane@example.org";
const QRgb kTitleGradientEnd = qRgb(220, 217, 200);
// Marked components: the usual grey of disabled text on Windows, readable
// on white (about 4:1) and clearly apart from the silver grid lines.
const QColor kGrayText(128, 128, 128);

}  // namespace

// ---------------------------------------------------------------- TDrawGrid

void TDrawGrid::AdjustColWidths() {
  if (FAdjusting || !isVisible()) return;
  FAdjusting = true;
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{FAdjusting};
  if (ColWidths(0) + ColWidths(1) != ClientWidth() - 2)
    SetColWidths(1, ClientWidth() - 2 - ColWidths(0));
}

bool TDrawGrid::SelectCell(int ACol, int ARow) {
  SetSelectionCells({ACol, ARow}, {ACol, ARow});
  Repaint();
  return TCustomDrawGrid::SelectCell(ACol, ARow);
}

void TDrawGrid::ColWidthsChanged() {
  if (!FAdjusting) AdjustColWidths();
  TCustomDrawGrid::ColWidthsChanged();
}

void TDrawGrid::Resize() {
  TCustomDrawGrid::Resize();
  AdjustColWidths();
}

void TDrawGrid::ShowingChanged() {
  TCustomDrawGrid::ShowingChanged();
  if (isVisible()) AdjustColWidths();
}

// ---------------------------------------------------------------- TGroupBox

void TGroupBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics fm(font());
  const int top = fm.height() / 2;
  const QRect frame = rect().adjusted(0, top, -1, -1);
  // An etched frame: a shadow line, and a light one beside it.
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(frame.adjusted(0, 0, -1, -1));
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(frame.adjusted(1, 1, 0, 0));
  const QString caption = title();
  const QRect text(8, 0, fm.horizontalAdvance(caption), fm.height());
  p.fillRect(text, palette().color(QPalette::Window));
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption);
}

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

QString TfrmMain::SettingsFileName() const {
  // Installed for everyone, the program's folder isn't the user's to write:
  // the settings go to the user's own folder of settings instead.
  if (!InstalledDataDir().isEmpty())
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/korvane.ini");
  return TextCodec::FromPath(
      korvane::SettingsFileName(TextCodec::ToPath(FExePath)));
}

void TfrmMain::BuildLayout() {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  const QFont font = WindowFont();
  setFont(font);
  resize(kFirstWidth, kFirstHeight);
  setMinimumSize(kFirstWidth, kFirstHeight);
  // Files dropped anywhere come to the window; no box takes dropped text.
  setAcceptDrops(true);

  // Labels size themselves to their text, keeping their place.
  auto label = [](QWidget* parent, const char* text, QRect geo) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(geo);
    l->resize(std::max(geo.width(), l->sizeHint().width()), geo.height());
    return l;
  };
  auto edit = [](QWidget* parent, QRect geo) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(geo);
    return e;
  };
  auto speed = [this](const QPixmap& picture, const char* hint, QRect geo) {
    auto* b = new QToolButton(this);
    b->setGeometry(geo);
    b->setIcon(QIcon(picture));
    b->setIconSize({16, 16});
    b->setToolTip(QString::fromUtf8(hint));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  auto button = [this](const char* text, const QIcon& icon, QRect geo) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setGeometry(geo);
    b->setIcon(icon);
    b->setAutoDefault(true);  // Enter presses the button that has the focus
    return b;
  };

  lblSrcFile = label(this, "Исходный файл:", {8, 8, 83, 13});
  edSrcFile = edit(this, {8, 24, 179, 21});
  edSrcFile->setReadOnly(true);
  btnSrcFile = speed(Pictures::OpenFolder(), "Открыть исходный PCB ASCII файл",
                     {192, 24, 23, 22});
  QIcon run(Pictures::Run(true));
  run.addPixmap(Pictures::Run(false), QIcon::Disabled);
  btnRun = button("З&аменить", run, {312, 22, 91, 25});
  btnRun->setIconSize({18, 18});
  btnRun->setDefault(true);
  btnHelp = button("&Справка...", QIcon(Pictures::Help()), {312, 50, 91, 25});
  lblDstFile = label(this, "Результирующий файл:", {8, 52, 119, 13});
  edDstFile = edit(this, {8, 68, 179, 21});
  btnDstFile =
      speed(Pictures::OpenFolder(), "Указать результирующий PCB ASCII файл",
            {192, 68, 23, 22});
  btnClose =
      button("&Закрыть", style()->standardIcon(QStyle::SP_DialogCancelButton),
             {312, 78, 91, 25});
  lblComps = label(this, "Компоненты:", {8, 112, 67, 13});
  lblReplace = label(this, "Список замен:", {224, 112, 75, 13});
  // The platform's highlight blue, darkened where it would be hard to read
  // on the window's background.
  const QColor accent = ReadableOn(palette().color(QPalette::Highlight),
                                   {palette().color(QPalette::Window)});
  for (QLabel* l : {lblComps, lblReplace}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, accent);
    l->setPalette(p);
  }
  FWarningColour = ReadableOn(
      QColor(160, 40, 0), {QColor(Qt::white), palette().color(QPalette::Base),
                           palette().color(QPalette::Highlight)});
  dgComps = new TDrawGrid(this);
  dgComps->setGeometry(8, 128, 179, 281);
  dgComps->SetOption(goRowSelect, true);
  dgComps->SetOption(goRangeSelect, true);
  btnInsert = speed(Pictures::InsertOne(),
                    "Вставить выделенные компоненты в список замен",
                    {192, 128, 23, 22});
  btnInsertAll =
      speed(Pictures::InsertAll(), "Вставить все компоненты в список замен",
            {192, 152, 23, 22});
  btnDelete = speed(Pictures::DeletePair(),
                    "Удалить выделенные компоненты из списка замен",
                    {192, 184, 23, 22});
  btnReplaceListOpen =
      speed(Pictures::OpenList(), "Открыть файл со списком замен",
            {192, 216, 23, 22});
  btnReplaceListSave =
      speed(Pictures::Diskette(), "Сохранить файл со списком замен",
            {192, 240, 23, 22});
  dgRepls = new TDrawGrid(this);
  dgRepls->setGeometry(222, 128, 179, 281);
  dgRepls->InplaceEditor()->setValidator(
      new Cp1251Validator(dgRepls->InplaceEditor()));

  grbInsertOpt = new TGroupBox(QStringLiteral(" Вставлять с "), this);
  grbInsertOpt->setGeometry(8, 416, 393, 45);
  lblPrefix = label(grbInsertOpt, "Префиксом", {8, 20, 60, 13});
  edPrefix = edit(grbInsertOpt, {96, 16, 81, 21});
  edPrefix->setText(QStringLiteral("edPrefix"));
  lblSuffix = label(grbInsertOpt, "Суффиксом", {224, 20, 60, 13});
  edSuffix = edit(grbInsertOpt, {304, 16, 81, 21});
  edSuffix->setText(QStringLiteral("edSuffix"));
  for (QLineEdit* e : {edPrefix, edSuffix})
    e->setValidator(new Cp1251Validator(e));

  chbDelPath =
      new QCheckBox(QStringLiteral("Удалить путь к файлу в заголовке"), this);
  chbDelPath->setGeometry(8, 470, 241, 17);

  lblEmail = new QLabel(QString::fromUtf8(kCreditLine), this);
  QFont underlined = font;
  underlined.setUnderline(true);
  lblEmail->setFont(underlined);
  lblEmail->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  {
    QPalette p = lblEmail->palette();
    p.setColor(QPalette::WindowText, accent);
    lblEmail->setPalette(p);
  }
  lblEmail->setCursor(Qt::PointingHandCursor);
  lblEmail->adjustSize();
  lblEmail->setGeometry(401 - lblEmail->width(), 472, lblEmail->width(), 13);
  FEmailRightGap = width() - 401;

  for (QLineEdit* e : {edSrcFile, edDstFile, edPrefix, edSuffix,
                       static_cast<QLineEdit*>(dgRepls->InplaceEditor())})
    e->setAcceptDrops(false);

  setTabOrder(edSrcFile, edDstFile);
  setTabOrder(edDstFile, dgComps);
  setTabOrder(dgComps, dgRepls);
  setTabOrder(dgRepls, edPrefix);
  setTabOrder(edPrefix, edSuffix);
  setTabOrder(edSuffix, chbDelPath);
  setTabOrder(chbDelPath, btnRun);
  setTabOrder(btnRun, btnHelp);
  setTabOrder(btnHelp, btnClose);
  edSrcFile->setFocus();
}

void TfrmMain::BindEvents() {
  auto bind = [this](QAbstractButton* b, void (TfrmMain::*handler)()) {
    connect(b, &QAbstractButton::clicked, this,
            [this, handler] { Guarded([&] { (this->*handler)(); }); });
  };
  bind(btnSrcFile, &TfrmMain::btnSrcFileClick);
  bind(btnDstFile, &TfrmMain::btnDstFileClick);
  bind(btnRun, &TfrmMain::btnRunClick);
  bind(btnHelp, &TfrmMain::btnHelpClick);
  bind(btnClose, &TfrmMain::btnCloseClick);
  bind(btnInsert, &TfrmMain::btnInsertClick);
  bind(btnInsertAll, &TfrmMain::btnInsertAllClick);
  bind(btnDelete, &TfrmMain::btnDeleteClick);
  bind(btnReplaceListOpen, &TfrmMain::btnReplaceListOpenClick);
  bind(btnReplaceListSave, &TfrmMain::btnReplaceListSaveClick);
  for (QWidget* w :
       {static_cast<QWidget*>(edSrcFile), static_cast<QWidget*>(edDstFile),
        static_cast<QWidget*>(edPrefix), static_cast<QWidget*>(edSuffix),
        static_cast<QWidget*>(dgRepls->InplaceEditor())})
    w->installEventFilter(this);
  lblEmail->installEventFilter(this);
  for (TDrawGrid* g : {dgComps, dgRepls}) {
    g->installEventFilter(this);
    g->viewport()->installEventFilter(this);
  }
  // The usual keys of a Windows program; Enter and Esc stay the run's and
  // the close button's.
  const std::pair<QKeySequence, QAbstractButton*> keys[] = {
      {QKeySequence(Qt::Key_F1), btnHelp},
      {QKeySequence(Qt::CTRL | Qt::Key_O), btnSrcFile},
      {QKeySequence(Qt::CTRL | Qt::Key_S), btnReplaceListSave},
      {QKeySequence(Qt::CTRL | Qt::Key_L), btnReplaceListOpen}};
  for (const auto& [key, button] : keys) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
  }
  FFocusWatch =
      connect(qApp, &QApplication::focusChanged, this,
              [this](QWidget*, QWidget* now) { KeepDefaultButton(now); });

  AttachDrawCell(dgComps, true);
  AttachDrawCell(dgRepls, true);
  dgRepls->OnSelectCell = [this](int c, int r, bool& can) {
    dgReplsSelectCell(c, r, can);
  };
  dgRepls->OnGetEditText = [this](int c, int r, QString& v) {
    dgReplsGetEditText(c, r, v);
  };
  dgRepls->OnSetEditText = [this](int c, int r, const QString& v) {
    dgReplsSetEditText(c, r, v);
  };
  dgRepls->OnKeyPress = [this](char& k) { dgReplsKeyPress(k); };
}

void TfrmMain::AttachDrawCell(TDrawGrid* grid, bool attach) {
  if (!attach) {
    grid->OnDrawCell = nullptr;
  } else if (grid == dgComps) {
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rc,
                              TGridDrawState s) {
      dgCompsDrawCell(p, c, r, rc, s);
    };
  } else {
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rc,
                              TGridDrawState s) {
      dgReplsDrawCell(p, c, r, rc, s);
    };
  }
}

template <class F>
void TfrmMain::Guarded(F&& handler) {
  try {
    handler();
  } catch (const Error& e) {
    ShowError(e.what());
  } catch (const std::bad_alloc&) {
    ShowError(msg::OutOfMemory);
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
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
  dgComps->SetColWidths(0, 48);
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
  korvane::SaveWindowPlace(
      TextCodec::ToPath(SettingsFileName()),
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
  if (!InstalledDataDir().isEmpty())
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

bool TfrmMain::IsAsciiPcb(const std::string& path) const {
  return korvane::IsAsciiPcb(path);
}

size_t TfrmMain::LoadComps() {
  TBytes text = ReadBoardText(FSrcFileName);
  const size_t cutShortAt =
      CutShortLine(std::string_view(text.data(), text.size()));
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
    LoadCompsFromText(text, *FRepls, *FComps);
    dgComps->SetRowCount(FComps->Count() > 0 ? FComps->Count() + 1 : 2);
  }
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
  OpenDlg.Filter = QString::fromUtf8(msg::PcbFilter);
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

void TfrmMain::ChooseSource(const QString& fullPath) {
  const std::string path = TextCodec::ToPath(fullPath);
  if (!IsAsciiPcb(path)) throw Error(NotAsciiPcbMessage(path, path));
  FSrcFileName = path;
  edSrcFile->setText(TextCodec::FromPath(std::string(NamePart(FSrcFileName))));
  MakeDstFileName();
  edDstFile->setText(TextCodec::FromPath(std::string(NamePart(FDstFileName))));
  // A board that ends inside an open block is shown and can be renamed;
  // the user hears of it once, here.
  if (const size_t line = LoadComps())
    FDialogs.MessageBox(this,
                        TextCodec::FromUtf8(CutShortWarningRu(path, line)),
                        AppTitle(), TMsgKind::Warning);
}

void TfrmMain::btnDstFileClick() {
  SaveDlg.Filter = QString::fromUtf8(msg::PcbFilter);
  SaveDlg.DefaultExt = QString::fromUtf8(msg::PcbExt);
  if (!FDialogs.Execute(this, TFileDialogKind::Save, SaveDlg)) return;
  FDstFileName = TextCodec::ToPath(SaveDlg.FileName);
  edDstFile->setText(TextCodec::FromPath(std::string(NamePart(FDstFileName))));
}

void TfrmMain::btnRunClick() {
  TRenameHooks hooks;
  hooks.AskOverwrite = [this](const std::string& question) {
    return FDialogs.MessageBox(this, TextCodec::FromUtf8(question), AppTitle(),
                               TMsgKind::Question) == TMsgAnswer::Yes;
  };
  hooks.Completed = [this](const std::string& notice) {
    FDialogs.MessageBox(this, TextCodec::FromUtf8(notice), AppTitle(),
                        TMsgKind::Notice);
  };
  hooks.AllowDuplicates = [this](const TSourceChecks& checks) {
    return AllowDuplicates(checks);
  };
  hooks.ChooseMode = [this](const TSourceChecks& checks) {
    return ChooseRunMode(checks);
  };
  RunRename(FSrcFileName, FDstFileName, TextCodec::ToPath(edDstFile->text()),
            *FRepls, chbDelPath->isChecked(), hooks);
}

namespace {

std::vector<const TPairCheck*> Flagged(const TSourceChecks& checks,
                                       unsigned flag) {
  std::vector<const TPairCheck*> out;
  for (const TSourceCheck& s : checks)
    for (const TPairCheck& c : s.Check->Pairs)
      if (c.Flags & flag) out.push_back(&c);
  return out;
}

}  // namespace

bool TfrmMain::AllowDuplicates(const TSourceChecks& checks) {
  enum { kContinue, kCancel };
  const QStringList buttons = {QStringLiteral("Продолжить"),
                               QStringLiteral("Отмена")};
  return FDialogs.Choose(this,
                         TextCodec::FromUtf8(DuplicatesQuestionRu(
                             Flagged(checks, cfDuplicate))),
                         AppTitle(), buttons, kCancel, kCancel) == kContinue;
}

std::optional<TRenameMode> TfrmMain::ChooseRunMode(
    const TSourceChecks& checks) {
  const std::vector<const TPairCheck*> colliding =
      Flagged(checks, cfCollides);
  enum { kDesignatorsOnly, kAll, kCancel };
  const QStringList buttons = {QStringLiteral("Только обозначения"),
                               QStringLiteral("Все вхождения"),
                               QStringLiteral("Отмена")};
  switch (FDialogs.Choose(this,
                          TextCodec::FromUtf8(CollidesQuestionRu(colliding)),
                          AppTitle(), buttons, kDesignatorsOnly, kCancel)) {
    case kDesignatorsOnly:
      return TRenameMode::DesignatorsOnly();
    case kAll:
      return TRenameMode::AllQuotedTexts();
  }
  return std::nullopt;
}

void TfrmMain::btnHelpClick() {
  // Where the desktop has no viewer for compiled help, the same pages as
  // HTML; when neither opens, nothing is shown.
  const QString installed = InstalledDataDir();
  const std::string folder =
      installed.isEmpty()
          ? std::string(FolderPart(TextCodec::ToPath(FExePath)))
          : TextCodec::ToPath(installed) + korvane::sys::Separator();
  if (!FDialogs.OpenFile(TextCodec::FromPath(folder + "help.chm")))
    FDialogs.OpenFile(TextCodec::FromPath(folder + "help/index.html"));
}

void TfrmMain::lblEmailClick() {
  FDialogs.OpenMail(QString::fromUtf8(kCreditMail));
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

void TfrmMain::btnInsertClick() {
  const TGridRect sel = dgComps->Selection();
  if (sel.Top < 0 || FComps->Count() == 0) return;
  for (const std::string& named :
       FEditor->Insert(std::max(sel.Top, 1) - 1, sel.Bottom - 1,
                       ReplAffix(edPrefix), ReplAffix(edSuffix)))
    FDialogs.MessageBox(
        this,
        TextCodec::FromUtf8(Format(msg::CompInRepl, {Cp1251ToUtf8(named)})),
        AppTitle(), TMsgKind::Warning);
  ShowRepls(true);
}

void TfrmMain::btnInsertAllClick() {
  // An open editor keeps its text in its own pair before the list goes.
  dgRepls->HideEditor();
  AttachDrawCell(dgRepls, false);
  {
    struct Reattach {
      TfrmMain* form;
      ~Reattach() {
        form->AttachDrawCell(form->dgRepls, true);
        form->dgRepls->Invalidate();
      }
    } reattach{this};
    dgRepls->SetRowCount(2);
    FEditor->InsertAll(ReplAffix(edPrefix), ReplAffix(edSuffix));
  }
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
  const auto was =
      FEditor->SetNew(ARow - 1, TextCodec::ToCp1251OrEmpty(Value));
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
  if (IsRefdesBadChar(Key)) Key = 0;
}

void TfrmMain::btnReplaceListOpenClick() {
  if (FRepls->Count() > 0 &&
      FDialogs.MessageBox(this, QString::fromUtf8(msg::ReplListNotEmpty),
                          AppTitle(), TMsgKind::Question) != TMsgAnswer::Yes)
    return;
  OpenDlg.Filter = QString::fromUtf8(msg::TxtFilter);
  if (!FDialogs.Execute(this, TFileDialogKind::Open, OpenDlg)) return;
  LoadListFile(OpenDlg.FileName);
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

void TfrmMain::btnReplaceListSaveClick() { SaveListFile(); }

bool TfrmMain::SaveListFile() {
  if (FRepls->Count() == 0) return true;
  SaveDlg.Filter = QString::fromUtf8(msg::TxtFilter);
  SaveDlg.DefaultExt = QString::fromUtf8(msg::TxtExt);
  SaveDlg.FileName = TextCodec::FromPath(FReplFileName);
  SaveDlg.InitialDir =
      TextCodec::FromPath(std::string(FolderPart(FSrcFileName)));
  if (!FDialogs.Execute(this, TFileDialogKind::Save, SaveDlg)) return false;
  FReplFileName = TextCodec::ToPath(SaveDlg.FileName);
  FEditor->Save(FReplFileName);
  return true;
}

void TfrmMain::FormCloseQuery(bool& CanClose) {
  CanClose = true;
  if (!ReplsModified()) return;
  enum { kYes, kNo, kCancel };
  const QStringList buttons = {QStringLiteral("Да"), QStringLiteral("Нет"),
                               QStringLiteral("Отмена")};
  switch (FDialogs.Choose(
      this, QStringLiteral("Список замен изменён и не сохранён. Сохранить его?"),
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

// ---------------------------------------------------------------- drawing

// Where a cell's text goes: inside its edges, and left of the warning sign.
QRect CellTextRect(const QRect& cell, bool warn) {
  return cell.adjusted(2, 1,
                       warn ? -(kWarningSignWidth + kWarningSignGap + 1) : -2,
                       0);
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
  canvas.fillRect(Rect, highlighted ? pal.color(QPalette::Highlight)
                                    : pal.color(QPalette::Base));
  canvas.setPen(highlighted ? pal.color(QPalette::HighlightedText)
                : grey      ? kGrayText
                            : pal.color(QPalette::Text));
  if (warn) DrawWarningSign(canvas, Rect, FWarningColour);
  if (!text) return;
  const QRect textRect = CellTextRect(Rect, warn);
  const QString elided = canvas.fontMetrics().elidedText(
      TextCodec::FromCp1251(*text), Qt::ElideRight, textRect.width());
  canvas.drawText(textRect, CellTextFormat | Qt::AlignLeft, elided);
}

void TfrmMain::dgCompsDrawCell(QPainter& canvas, int ACol, int ARow,
                               const QRect& Rect, TGridDrawState State) {
  const int count = FComps ? FComps->Count() : 0;
  const TComp* c =
      ARow >= 1 && ARow - 1 < count ? &FComps->Items(ARow - 1) : nullptr;
  DrawListCell(canvas, ACol, ARow, Rect, State, CompsColTitles, count > 0,
               c ? (ACol == 0 ? &c->Refdes : &c->TypeName) : nullptr,
               State & gdSelected, c && c->InRepl);
}

void TfrmMain::dgReplsDrawCell(QPainter& canvas, int ACol, int ARow,
                               const QRect& Rect, TGridDrawState State) {
  const int count = FRepls ? FRepls->Count() : 0;
  const TRepl* r =
      ARow >= 1 && ARow - 1 < count ? &FRepls->Items(ARow - 1) : nullptr;
  const bool warn = ACol == 1 && r && size_t(ARow - 1) < FReplChecks.size() &&
                    FReplChecks[size_t(ARow - 1)].Flags != 0;
  // One pair is the current cell; rows selected together (Ctrl+A) show
  // as a selection.
  const TGridRect sel = dgRepls->Selection();
  const bool rows = sel.Top < sel.Bottom && (State & gdSelected);
  DrawListCell(canvas, ACol, ARow, Rect, State, ReplsColTitles, count > 0,
               r ? (ACol == 0 ? &r->OldRefdes : &r->NewRefdes) : nullptr,
               (State & gdFocused) || rows, false, warn);
}

// --------------------------------------------------------------- keyboard

void TfrmMain::keyPressEvent(QKeyEvent* e) {
  const auto mods = e->modifiers() &
                    (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int key = e->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !mods) {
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
  for (QPushButton* b : {btnRun, btnHelp, btnClose}) {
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
  if (e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    // Edit boxes keep Alt with a letter; the window's accelerators come first.
    if ((key->modifiers() & Qt::AltModifier) && TryAccelerator(key))
      return true;
    if (watched == edDstFile && key->text().size() == 1 &&
        FileNameBadChars.contains(key->text().at(0)))
      return true;
  }
  for (TDrawGrid* grid : {dgComps, dgRepls}) {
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
      if (hint.isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(help->globalPos(), hint, grid->viewport());
      return true;
    }
  }
  if (watched == lblEmail && e->type() == QEvent::MouseButtonRelease) {
    Guarded([this] { lblEmailClick(); });
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

void TfrmMain::KeepDefaultButton(QWidget* focused) {
  if (!focused || focused->window() != this) return;
  auto* pressed = qobject_cast<QPushButton*>(focused);
  for (QPushButton* b : {btnRun, btnHelp, btnClose})
    b->setDefault(pressed ? b == pressed : b == btnRun);
}

void TfrmMain::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  PlaceControls();
}

void TfrmMain::PlaceControls() {
  const int dx = std::max(0, width() - kFirstWidth),
            dy = std::max(0, height() - kFirstHeight);
  const int left = dx / 2;
  dgComps->setGeometry(8, 128, 179 + left, 281 + dy);
  dgRepls->setGeometry(222 + left, 128, 179 + dx - left, 281 + dy);
  lblReplace->move(224 + left, 112);
  for (QToolButton* b : {btnInsert, btnInsertAll, btnDelete,
                         btnReplaceListOpen, btnReplaceListSave})
    b->move(192 + left, b->y());
  btnRun->move(312 + dx, 22);
  btnHelp->move(312 + dx, 50);
  btnClose->move(312 + dx, 78);
  grbInsertOpt->move(8, 416 + dy);
  chbDelPath->move(8, 470 + dy);
  lblEmail->move(width() - FEmailRightGap - lblEmail->width(), 472 + dy);
}

void TfrmMain::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (FShown) return;
  FShown = true;
  // Where it was last, when that is on a screen now; else the centre.
  const auto place =
      korvane::LoadWindowPlace(TextCodec::ToPath(SettingsFileName()));
  bool placed = false;
  if (place) {
    const QRect was(place->Left, place->Top,
                    std::max(place->Width, kFirstWidth),
                    std::max(place->Height, kFirstHeight));
    for (const QScreen* s : QGuiApplication::screens()) {
      // The title's corner must be on a screen to be taken again.
      const QRect area = s->availableGeometry();
      if (area.contains(was.topLeft()) &&
          area.contains(QPoint(was.left() + 64, was.top() + 16))) {
        setGeometry(was);
        placed = true;
        break;
      }
    }
  }
  if (!placed)
    if (QScreen* s = screen())
      move(s->availableGeometry().center() - rect().center());
  edSrcFile->setFocus();
}

TfrmMain::TDropKind TfrmMain::DropKindOf(const QMimeData* data,
                                         const QPoint& pos,
                                         QString* path) const {
  if (!data || !data->hasUrls() || data->urls().size() != 1)
    return TDropKind::None;
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return TDropKind::None;
  const QString file = url.toLocalFile();
  const QString suffix = QFileInfo(file).suffix().toLower();
  TDropKind kind = TDropKind::None;
  if (suffix == QLatin1String("pcb") || suffix == QLatin1String("sch"))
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
  if (data && data->hasUrls() && data->urls().size() == 1 &&
      (DropKindOf(data, e->position().toPoint()) != TDropKind::None ||
       QFileInfo(data->urls().front().toLocalFile()).suffix().toLower() ==
           QLatin1String("txt")))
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
  QString path;
  switch (DropKindOf(e->mimeData(), e->position().toPoint(), &path)) {
    case TDropKind::Board:
      e->acceptProposedAction();
      OpenBoard(path);
      return;
    case TDropKind::List:
      e->acceptProposedAction();
      Guarded([&] {
        if (FRepls->Count() > 0 &&
            FDialogs.MessageBox(this, QString::fromUtf8(msg::ReplListNotEmpty),
                                AppTitle(),
                                TMsgKind::Question) != TMsgAnswer::Yes)
          return;
        OpenDlg.FileName = QFileInfo(path).absoluteFilePath();
        LoadListFile(OpenDlg.FileName);
      });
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
  if (grid == dgRepls && e->key() == Qt::Key_Delete && !mods) {
    Guarded([this] { btnDeleteClick(); });
    return true;
  }
  return false;
}

QString TfrmMain::CutCellText(const TDrawGrid* grid, int ACol, int ARow) const {
  const std::string* text = nullptr;
  bool warn = false;
  if (grid == dgComps && FComps && ARow >= 1 && ARow - 1 < FComps->Count()) {
    const TComp& c = FComps->Items(ARow - 1);
    text = ACol == 0 ? &c.Refdes : &c.TypeName;
  } else if (grid == dgRepls && FRepls && ARow >= 1 &&
             ARow - 1 < FRepls->Count()) {
    const TRepl& r = FRepls->Items(ARow - 1);
    text = ACol == 0 ? &r.OldRefdes : &r.NewRefdes;
    warn = ACol == 1 && size_t(ARow - 1) < FReplChecks.size() &&
           FReplChecks[size_t(ARow - 1)].Flags != 0;
  }
  if (!text || ACol < 0) return {};
  const QString shown = TextCodec::FromCp1251(*text);
  const int room = CellTextRect(grid->CellRect(ACol, ARow), warn).width();
  return QFontMetrics(grid->font()).horizontalAdvance(shown) > room ? shown
                                                                   : QString();
}
