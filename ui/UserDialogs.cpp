#include "UserDialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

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

bool TQtUserDialogs::Execute(QWidget* owner, TFileDialogKind kind,
                             TFileDialogState& state) {
  QFileDialog dlg(owner);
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
  }
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
    return false;
  state.FileName = QFileInfo(dlg.selectedFiles().first()).absoluteFilePath();
  state.FilterIndex = std::max(
      1, static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1);
  return true;
}

void TQtUserDialogs::OpenFile(const QString& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TQtUserDialogs::OpenMail(const QString& address) {
  QDesktopServices::openUrl(QUrl(address));
}
