// Everything in the window that waits for a person: message boxes, the two
// file dialogs, and opening a file or a mail link through the desktop. The
// program uses Qt's; tests answer through a scripted stand-in.
#pragma once

#include <QString>

class QWidget;

enum class TMsgKind {
  Error,     // stop icon, OK
  Warning,   // warning icon, OK
  Notice,    // question-mark icon, OK
  Question,  // question-mark icon, Yes (default) and No
};

enum class TMsgAnswer { Ok, Yes, No };

// What a file dialog keeps from one use to the next: each command sets only
// what it names, the rest stays.
struct TFileDialogState {
  QString Filter;      // "description|pattern", possibly several pairs
  QString DefaultExt;  // added to a name typed without an extension
  QString FileName;    // the full path last returned
  int FilterIndex = 1;
};

enum class TFileDialogKind { Open, Save };

class TUserDialogs {
 public:
  virtual ~TUserDialogs() = default;
  virtual TMsgAnswer MessageBox(QWidget* owner, const QString& text,
                                const QString& caption, TMsgKind kind) = 0;
  // True with `state.FileName` set to the chosen full path; false on cancel.
  // An open dialog accepts a name that doesn't exist; a save dialog accepts
  // an existing file without asking.
  virtual bool Execute(QWidget* owner, TFileDialogKind kind,
                       TFileDialogState& state) = 0;
  // Opens a local file with the program the desktop assigns to its type.
  virtual void OpenFile(const QString& path) = 0;
  // Opens a "mailto:" address.
  virtual void OpenMail(const QString& address) = 0;
};

// The real dialogs.
class TQtUserDialogs : public TUserDialogs {
 public:
  TMsgAnswer MessageBox(QWidget* owner, const QString& text,
                        const QString& caption, TMsgKind kind) override;
  bool Execute(QWidget* owner, TFileDialogKind kind,
               TFileDialogState& state) override;
  void OpenFile(const QString& path) override;
  void OpenMail(const QString& address) override;
};
