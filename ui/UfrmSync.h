// Unit UfrmSync: the dialog that brings a drifted schematic back in line
// with its board: the pairs found by connections in a table, the parts
// left with why, and the commands that rename the schematic or save the
// list. What it shows is the model's; what its buttons do, the window's.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "window/SyncModel.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TfrmSync : public QDialog {
  Q_OBJECT
 public:
  // `board` and `schematic` are the files the model's designs were read
  // from, named in what the dialog says.
  TfrmSync(const korvane::TSyncModel& model, const std::string& board,
           const std::string& schematic, QWidget* parent = nullptr);

  // The commands: renaming the schematic (true closes the dialog), saving
  // the list; each runs through OnError, which shows what it raises.
  std::function<bool()> OnRename;
  std::function<bool()> OnSave;
  std::function<void(const std::function<void()>&)> OnError;

  // What the dialog says, as plain text, line by line.
  QString HeadText() const;
  QString LeftText() const;

 private:
  void Build(const std::string& board, const std::string& schematic);
  void FillPairs();

  const korvane::TSyncModel& FModel;
  QLabel* lblHead;
  QTableWidget* twPairs;
  QLabel* lblLeft;
  QLabel* lblAfter;
  QPushButton* btnRename;
  QPushButton* btnSave;
  QPushButton* btnClose;
};
