// Everything in the window that waits for a person: message boxes, the two
// file dialogs, and opening a file or a mail link through the desktop. The
// program uses Qt's; tests answer through a scripted stand-in.
#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

enum class TMsgKind {
  Error,     // stop icon, OK
  Warning,   // warning icon, OK
  Notice,    // question-mark icon, OK
  Question,  // question-mark icon, Yes (default) and No
  Info,      // information icon, OK: what the program is
};

enum class TMsgAnswer { Ok, Yes, No };

// What a file dialog keeps from one use to the next: each command sets only
// what it names, the rest stays.
struct TFileDialogState {
  QString Filter;      // "description|pattern", possibly several pairs
  QString DefaultExt;  // added to a name typed without an extension
  QString FileName;    // the full path last returned
  int FilterIndex = 1;
  QString InitialDir;  // where the dialog opens while FileName is empty
};

enum class TFileDialogKind { Open, Save };

class TUserDialogs {
 public:
  virtual ~TUserDialogs() = default;
  virtual TMsgAnswer MessageBox(QWidget* owner, const QString& text,
                                const QString& caption, TMsgKind kind) = 0;
  // A question with the question-mark icon and buttons of its own, in
  // order: the index of the button pressed, `escapeButton` for Esc and the
  // close box. The lines of `list`, if any, follow the text in a box that
  // scrolls, and `after` follows them.
  virtual int Choose(QWidget* owner, const QString& text,
                     const QString& caption, const QStringList& buttons,
                     int defaultButton, int escapeButton,
                     const QString& list = {}, const QString& after = {}) = 0;
  // True with `state.FileName` set to the chosen full path; false on cancel.
  // An open dialog accepts a name that doesn't exist; a save dialog accepts
  // an existing file without asking.
  virtual bool Execute(QWidget* owner, TFileDialogKind kind,
                       TFileDialogState& state) = 0;
  // Opens a local file with the program the desktop assigns to its type;
  // false when the desktop has no program for it.
  virtual bool OpenFile(const QString& path) = 0;
  // Shows one of the program's own dialogs modally until it closes: its
  // result (QDialog::Accepted or Rejected).
  virtual int ExecDialog(QDialog& dialog) = 0;
};

// The real dialogs.
// A message box breaks its lines where Unicode allows, after a hyphen too,
// which splits a path at "my-": the text with a word joiner after each
// hyphen inside a word, and a zero-width space after each path separator
// ("/", "\\"), so that a long path breaks at its separators only.
QString BreakingAtSeparators(const QString& text);

class TQtUserDialogs : public TUserDialogs {
 public:
  TMsgAnswer MessageBox(QWidget* owner, const QString& text,
                        const QString& caption, TMsgKind kind) override;
  int Choose(QWidget* owner, const QString& text, const QString& caption,
             const QStringList& buttons, int defaultButton, int escapeButton,
             const QString& list = {}, const QString& after = {}) override;
  bool Execute(QWidget* owner, TFileDialogKind kind,
               TFileDialogState& state) override;
  bool OpenFile(const QString& path) override;
  int ExecDialog(QDialog& dialog) override;
};
