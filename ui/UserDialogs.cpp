#include "UserDialogs.h"

#include "TextCodec.h"

#include <cmath>

#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QOperatingSystemVersion>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>
#include <QUrl>

#include "texts/Say.h"
#include "texts/Window.h"

using korvane::texts::Format;
using korvane::texts::T;
using korvane::texts::WindowWord;

namespace {

// The window's language as Qt formats numbers and times in it.
QLocale WindowLocale() {
  return korvane::texts::WindowLanguage() == korvane::TLanguage::Russian
             ? QLocale(QLocale::Russian, QLocale::Russia)
             : QLocale(QLocale::English, QLocale::UnitedKingdom);
}

// The columns of Qt's own file dialog in the window's language, whatever
// the system's locale: its file types and sizes come from texts that Qt's
// translations lack ("Folder", "KiB").
class TFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || index.column() == 0)
      return QIdentityProxyModel::data(index, role);
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files) return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    switch (index.column()) {
      case 1:
        return info.isDir() ? QString() : SizeText(info.size());
      case 2:
        if (info.isDir()) return TextCodec::Word(T::WinKindFolder);
        return info.suffix().isEmpty()
                   ? TextCodec::Word(T::WinKindFile)
                   : TextCodec::FromUtf8(
                         Format(WindowWord(T::WinKindFileOf),
                                {info.suffix().toUpper().toStdString()}));
      case 3:
        return WindowLocale().toString(info.lastModified(),
                                       QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    return QIdentityProxyModel::data(index, role);
  }

  static QString SizeText(qint64 bytes) {
    if (bytes < 1024)
      return TextCodec::FromUtf8(
          Format(WindowWord(T::WinSizeBytes), {std::to_string(bytes)}));
    const T units[] = {T::WinSizeKB, T::WinSizeMB, T::WinSizeGB, T::WinSizeTB};
    double v = bytes / 1024.0;
    int u = 0;
    while (v >= 1024 && u < 3) {
      v /= 1024;
      ++u;
    }
    return WindowLocale().toString(v, 'f', v < 10 ? 1 : 0) + " " +
           TextCodec::Word(units[u]);
  }
};

// Every column as wide as its texts, the name column taking the rest.
void FitColumns(QFileDialog& dlg) {
  // The tree is looked up by the object name Qt gives it. A dialog without such a child is left as
  // it is.
  auto* view = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!view) return;
  QHeaderView* header = view->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int c = 1; c < header->count(); ++c)
    header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  // The rows of a folder arrive later, from a thread of the model's own.
  if (auto* files = dlg.findChild<QFileSystemModel*>())
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [view] {
      view->header()->resizeSections(QHeaderView::ResizeToContents);
    });
}

// Where the style gives the standard buttons icons, the answers that are
// theirs in other words get the same ones.
void GiveIcons(QStyle* style, const std::vector<QPushButton*>& buttons) {
  if (!style->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons)) return;
  using korvane::texts::T;
  const std::pair<T, QStyle::StandardPixmap> icons[] = {
      {T::WinYes, QStyle::SP_DialogYesButton},
      {T::WinNo, QStyle::SP_DialogNoButton},
      {T::WinCancel, QStyle::SP_DialogCancelButton},
      {T::WinContinue, QStyle::SP_DialogOkButton}};
  for (QPushButton* b : buttons)
    for (const auto& [word, pixmap] : icons)
      if (b->text() == TextCodec::Word(word))
        b->setIcon(style->standardIcon(pixmap));
}

// A question whose pairs are listed below its text, in a box that scrolls
// once they are more than a dozen lines: a message box's text can't.
int ChooseFromList(QWidget* owner, const QString& text, const QString& caption,
                   const QStringList& buttons, int defaultButton,
                   int escapeButton, const QString& list,
                   const QString& after) {
  QDialog dlg(owner);
  dlg.setWindowTitle(caption);
  auto* grid = new QGridLayout(&dlg);
  auto* icon = new QLabel(&dlg);
  const int side = dlg.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
  icon->setPixmap(dlg.style()
                      ->standardIcon(QStyle::SP_MessageBoxQuestion)
                      .pixmap(side, side));
  grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
  int row = 0;
  for (const QString& words : {text, QString(), after}) {
    if (row == 1) {
      auto* lines = new QTextEdit(&dlg);
      lines->setObjectName(QStringLiteral("questionList"));
      lines->setPlainText(list.trimmed());
      lines->setReadOnly(true);
      lines->setLineWrapMode(QTextEdit::NoWrap);
      // A dozen lines shown, more scroll; each line whole, as wide as the
      // longest, up to the screen, and a scroll bar never over a line.
      QTextDocument* doc = lines->document();
      doc->setTextWidth(-1);
      const double margin = doc->documentMargin();
      const int blocks = std::max(1, doc->blockCount());
      const double line = (doc->size().height() - 2 * margin) / blocks;
      const int bar = dlg.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
      // The frame as the style draws it, known once the box is polished.
      lines->ensurePolished();
      const QMargins around = lines->contentsMargins();
      const int frame =
          2 * lines->frameWidth() + around.left() + around.right() + 2;
      const QScreen* screen =
          owner && owner->screen() ? owner->screen() : dlg.screen();
      const int room = screen->availableGeometry().width() - 160;
      const int wanted =
          int(std::ceil(doc->size().width())) + frame + (blocks > 12 ? bar : 0);
      const bool cut = wanted > room;
      lines->setFixedWidth(std::min(wanted, room));
      lines->setFixedHeight(
          int(std::ceil(std::min(blocks, 12) * line + 2 * margin)) + frame +
          (cut ? bar : 0) + 2);
      // Where every line fits, no bar is there to cover one.
      if (blocks <= 12)
        lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      if (!cut) lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      grid->addWidget(lines, row++, 1);
      continue;
    }
    auto* label = new QLabel(words, &dlg);
    label->setWordWrap(true);
    label->setMinimumWidth(480);
    grid->addWidget(label, row++, 1);
  }
  auto* box = new QDialogButtonBox(&dlg);
  int chosen = escapeButton;
  std::vector<QPushButton*> added;
  for (int i = 0; i < buttons.size(); ++i) {
    QPushButton* b = box->addButton(
        buttons[i], i == escapeButton ? QDialogButtonBox::RejectRole
                                      : QDialogButtonBox::AcceptRole);
    QObject::connect(b, &QPushButton::clicked, &dlg, [&chosen, &dlg, i] {
      chosen = i;
      dlg.accept();
    });
    added.push_back(b);
  }
  GiveIcons(dlg.style(), added);
  grid->addWidget(box, row, 0, 1, 2);
  if (defaultButton >= 0 && defaultButton < int(added.size())) {
    added[size_t(defaultButton)]->setDefault(true);
    added[size_t(defaultButton)]->setFocus();
  }
  dlg.exec();
  return chosen;
}

}  // namespace

QString BreakingAtSeparators(const QString& text) {
  QString out;
  out.reserve(text.size() + text.size() / 8);
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    out += c;
    if (i + 1 == text.size() || text[i + 1].isSpace()) continue;
    if (c == '-')
      out += QChar(0x2060);  // word joiner: no break after the hyphen
    else if (c == '/' || c == '\\')
      out += QChar(0x200B);  // zero-width space: a break may come here
  }
  return out;
}

TMsgAnswer TQtUserDialogs::MessageBox(QWidget* owner, const QString& text,
                                      const QString& caption, TMsgKind kind) {
  QMessageBox box(owner);
  box.setWindowTitle(caption);
  box.setText(BreakingAtSeparators(text));
  switch (kind) {
    case TMsgKind::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case TMsgKind::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case TMsgKind::Notice:
      box.setIcon(QMessageBox::Question);
      break;
    case TMsgKind::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case TMsgKind::Info:
      box.setIcon(QMessageBox::Information);
      break;
  }
  if (kind == TMsgKind::Question) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? TMsgAnswer::Yes : TMsgAnswer::No;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return TMsgAnswer::Ok;
}

int TQtUserDialogs::Choose(QWidget* owner, const QString& text,
                           const QString& caption, const QStringList& buttons,
                           int defaultButton, int escapeButton,
                           const QString& list, const QString& after) {
  if (!list.isEmpty())
    return ChooseFromList(owner, text, caption, buttons, defaultButton,
                          escapeButton, list, after);
  QMessageBox box(owner);
  box.setWindowTitle(caption);
  box.setText(BreakingAtSeparators(text));
  box.setIcon(QMessageBox::Question);
  box.setInformativeText(BreakingAtSeparators(after));
  std::vector<QPushButton*> added;
  for (int i = 0; i < buttons.size(); ++i)
    added.push_back(box.addButton(buttons[i], i == escapeButton
                                                  ? QMessageBox::RejectRole
                                                  : QMessageBox::AcceptRole));
  GiveIcons(box.style(), added);
  if (defaultButton >= 0 && defaultButton < int(added.size()))
    box.setDefaultButton(added[size_t(defaultButton)]);
  if (escapeButton >= 0 && escapeButton < int(added.size()))
    box.setEscapeButton(added[size_t(escapeButton)]);
  box.exec();
  for (size_t i = 0; i < added.size(); ++i)
    if (box.clickedButton() == added[i]) return int(i);
  return escapeButton;
}

bool TQtUserDialogs::Execute(QWidget* owner, TFileDialogKind kind,
                             TFileDialogState& state) {
  QFileDialog dlg(owner);
#ifndef Q_OS_WIN
  // Elsewhere Qt's own dialog, with its columns in the window's language;
  // on Windows the system's own, which users know and which speaks their
  // language.
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setProxyModel(new TFileColumns(&dlg));
#endif
  dlg.resize(640, 400);
  dlg.setAcceptMode(kind == TFileDialogKind::Open ? QFileDialog::AcceptOpen
                                                  : QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  if (kind == TFileDialogKind::Save)
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  const QStringList parts = state.Filter.split('|');
  for (int i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i] + " (" + parts[i + 1] + ")";
  // A description that already names its pattern is shown as it is.
  for (int i = 0; i + 1 < parts.size(); i += 2)
    if (parts[i].contains(parts[i + 1])) filters[i / 2] = parts[i];
  dlg.setNameFilters(filters);
  if (state.FilterIndex >= 1 && state.FilterIndex <= filters.size())
    dlg.selectNameFilter(filters[state.FilterIndex - 1]);
  dlg.setDefaultSuffix(state.DefaultExt);
  if (!state.FileName.isEmpty()) {
    QFileInfo fi(state.FileName);
    dlg.setDirectory(fi.absolutePath());
    dlg.selectFile(fi.fileName());
  } else if (!state.InitialDir.isEmpty()) {
    dlg.setDirectory(state.InitialDir);
  }
  FitColumns(dlg);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
    return false;
  state.FileName = QFileInfo(dlg.selectedFiles().first()).absoluteFilePath();
  state.FilterIndex = std::max(
      1, static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1);
  return true;
}

bool TQtUserDialogs::OpenFile(const QString& path) {
  // Outside Windows a compiled help file often has no viewer, and the
  // desktop would only say so in a window of its own.
  if (QOperatingSystemVersion::currentType() !=
          QOperatingSystemVersion::Windows &&
      path.endsWith(QStringLiteral(".chm"), Qt::CaseInsensitive)) {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"),
                 QStringLiteral("application/vnd.ms-htmlhelp")});
    // Blocks for up to three seconds. A tool that can't start, a timeout and an empty reply all
    // count as having no viewer.
    if (!query.waitForFinished(3000) ||
        query.readAllStandardOutput().trimmed().isEmpty())
      return false;
  }
  // A missing path or a folder gives false without asking the desktop. True means the request was
  // handed over, not that the program managed to show the file.
  return QFileInfo(path).isFile() &&
         QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

int TQtUserDialogs::ExecDialog(QDialog& dialog) { return dialog.exec(); }
