/*
 * Puts up modal Qt message boxes and file dialogs and hands local files to the desktop, turning
 * each outcome into a plain value for the caller. The methods keep nothing between calls: a file
 * dialog's memory travels in the caller's state, read before the dialog is shown and written back
 * after the user accepts. Outside Windows a proxy model sits between Qt's file system model and
 * the dialog's list to reword the detail columns, and the columns are then fitted to those texts.
 */
#include "UserDialogs.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QOperatingSystemVersion>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QUrl>

namespace {

// The columns of Qt's own file dialog in Russian, whatever the system's
// locale: its file types and sizes come from texts that Qt's translations
// lack ("Folder", "KiB").
class TRussianFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  // Replaces just the display text of columns 1 to 3. Names, icons, alignment and other roles pass
  // through from the file system model.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || index.column() == 0)
      return QIdentityProxyModel::data(index, role);
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files) return QIdentityProxyModel::data(index, role);
    // The view's index belongs to this proxy, so it has to be mapped before the file system model
    // can look it up.
    const QFileInfo info = files->fileInfo(mapToSource(index));
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    switch (index.column()) {
      case 1:
        return info.isDir() ? QString() : SizeText(info.size());
      case 2:
        if (info.isDir()) return QStringLiteral("Папка");
        // The suffix is what follows the last dot, so "a.tar.gz" shows as "Файл GZ".
        return info.suffix().isEmpty()
                   ? QStringLiteral("Файл")
                   : QStringLiteral("Файл %1").arg(info.suffix().toUpper());
      case 3:
        return ru.toString(info.lastModified(),
                           QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    return QIdentityProxyModel::data(index, role);
  }

  // Divides by 1024 until the value drops below 1024, with one decimal under 10 and none from
  // there on. 1536 bytes become "1,5 КБ", and 20480 become "20 КБ".
  static QString SizeText(qint64 bytes) {
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    if (bytes < 1024) return QStringLiteral("%1 байт").arg(bytes);
    const char* const units[] = {"КБ", "МБ", "ГБ", "ТБ"};
    double v = bytes / 1024.0;
    int u = 0;
    // The bound on u keeps it inside the four units; larger sizes stay in the last one.
    while (v >= 1024 && u < 3) {
      v /= 1024;
      ++u;
    }
    return ru.toString(v, 'f', v < 10 ? 1 : 0) + " " +
           QString::fromUtf8(units[u]);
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

}  // namespace

TMsgAnswer TQtUserDialogs::MessageBox(QWidget* owner, const QString& text,
                                      const QString& caption, TMsgKind kind) {
  QMessageBox box(owner);
  box.setWindowTitle(caption);
  box.setText(text);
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
  // The other kinds return Ok however the box is closed, so callers need to look at the answer
  // just for a question.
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
                           int defaultButton, int escapeButton) {
  QMessageBox box(owner);
  box.setWindowTitle(caption);
  box.setText(text);
  box.setIcon(QMessageBox::Question);
  std::vector<QPushButton*> added;
  // The style may arrange buttons by role, so the order on screen can differ from the caller's.
  // The vector keeps the caller's order, and the result is an index into it.
  for (int i = 0; i < buttons.size(); ++i)
    added.push_back(box.addButton(buttons[i], i == escapeButton
                                                  ? QMessageBox::RejectRole
                                                  : QMessageBox::AcceptRole));
  // Where the style gives the standard buttons icons, the answers that are
  // theirs in other words get the same ones.
  if (box.style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons)) {
    const std::pair<const char*, QStyle::StandardPixmap> icons[] = {
        {"Да", QStyle::SP_DialogYesButton},
        {"Нет", QStyle::SP_DialogNoButton},
        {"Отмена", QStyle::SP_DialogCancelButton},
        {"Продолжить", QStyle::SP_DialogOkButton}};
    for (QPushButton* b : added)
      for (const auto& [text, pixmap] : icons)
        if (b->text() == QString::fromUtf8(text))
          b->setIcon(box.style()->standardIcon(pixmap));
  }
  // An index outside the list, such as -1, leaves the choice of default button to Qt.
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
  // Elsewhere Qt's own dialog, with its columns in Russian; on Windows the
  // system's own, which users know and which speaks their language.
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  // The option has to be set first, because a proxy model works only with Qt's widget dialog. The
  // dialog is the proxy's parent and deletes it.
  dlg.setProxyModel(new TRussianFileColumns(&dlg));
#endif
  dlg.resize(640, 400);
  dlg.setAcceptMode(kind == TFileDialogKind::Open ? QFileDialog::AcceptOpen
                                                  : QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  // An existing file is accepted silently, so a caller that wants a confirmation must ask after
  // this returns.
  if (kind == TFileDialogKind::Save)
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  const QStringList parts = state.Filter.split('|');
  // "A|*.a|B|*.b" gives "A (*.a)" and "B (*.b)". A last part without a partner is dropped, and an
  // empty Filter yields no pairs.
  for (int i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i] + " (" + parts[i + 1] + ")";
  // A description that already names its pattern is shown as it is.
  for (int i = 0; i + 1 < parts.size(); i += 2)
    if (parts[i].contains(parts[i + 1])) filters[i / 2] = parts[i];
  dlg.setNameFilters(filters);
  // FilterIndex counts from 1; a value out of range leaves the dialog's own selection.
  if (state.FilterIndex >= 1 && state.FilterIndex <= filters.size())
    dlg.selectNameFilter(filters[state.FilterIndex - 1]);
  dlg.setDefaultSuffix(state.DefaultExt);
  // The last file name wins over InitialDir, and preselects the file as well as its folder.
  if (!state.FileName.isEmpty()) {
    QFileInfo fi(state.FileName);
    dlg.setDirectory(fi.absolutePath());
    dlg.selectFile(fi.fileName());
  } else if (!state.InitialDir.isEmpty()) {
    dlg.setDirectory(state.InitialDir);
  }
  FitColumns(dlg);
  // Returning before the writes below keeps the state unchanged on cancel.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
    return false;
  state.FileName = QFileInfo(dlg.selectedFiles().first()).absoluteFilePath();
  // A filter not found gives -1 + 1 = 0, which is raised to 1 so that the stored index stays
  // 1-based.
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
