// A scripted stand-in for every dialog: it answers from queues and records
// what the window showed and asked.
#pragma once

#include <QDialog>
#include <QFileInfo>
#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "UserDialogs.h"

class FakeDialogs : public TUserDialogs {
 public:
  struct Message {
    TMsgKind kind;
    QString text, caption;
  };
  struct Choice {
    QString text, caption;
    QStringList buttons;
    int defaultButton, escapeButton;
    QString list, after;  // the pairs a question names, and what follows
    // The whole question, as a person reads it.
    QString whole() const { return text + "\n" + list + after; }
  };
  struct FileCall {
    TFileDialogKind kind;
    TFileDialogState before;
  };

  std::vector<Message> messages;
  std::deque<TMsgAnswer> answers;  // for questions; none left means No
  std::vector<Choice> choices;
  std::deque<int> choiceAnswers;  // button indexes; none left means Esc
  std::deque<std::optional<QString>> files;  // a path, or nothing for Cancel
  std::vector<FileCall> fileCalls;
  std::vector<QString> openedFiles;
  // Called while a message box is "open", as a person would look at it.
  std::function<void(const Message&)> onMessage;

  TMsgAnswer MessageBox(QWidget*, const QString& text, const QString& caption,
                        TMsgKind kind) override {
    messages.push_back({kind, text, caption});
    if (onMessage) onMessage(messages.back());
    if (kind != TMsgKind::Question) return TMsgAnswer::Ok;
    if (answers.empty()) return TMsgAnswer::No;
    TMsgAnswer a = answers.front();
    answers.pop_front();
    return a;
  }

  int Choose(QWidget*, const QString& text, const QString& caption,
             const QStringList& buttons, int defaultButton, int escapeButton,
             const QString& list = {}, const QString& after = {}) override {
    choices.push_back(
        {text, caption, buttons, defaultButton, escapeButton, list, after});
    if (choiceAnswers.empty()) return escapeButton;
    const int a = choiceAnswers.front();
    choiceAnswers.pop_front();
    return a;
  }

  bool Execute(QWidget*, TFileDialogKind kind,
               TFileDialogState& state) override {
    fileCalls.push_back({kind, state});
    if (files.empty() || !files.front()) {
      if (!files.empty()) files.pop_front();
      return false;
    }
    QString path = *files.front();
    files.pop_front();
    // A name typed without an extension gets the default one.
    if (!QFileInfo(path).fileName().contains('.') &&
        !state.DefaultExt.isEmpty())
      path += "." + state.DefaultExt;
    state.FileName = QFileInfo(path).absoluteFilePath();
    return true;
  }

  // Paths the desktop has no program for.
  std::vector<QString> unopenable;
  bool OpenFile(const QString& path) override {
    openedFiles.push_back(path);
    return std::find(unopenable.begin(), unopenable.end(), path) ==
           unopenable.end();
  }

  // Plays the person at one of the program's own dialogs: called while it
  // is "open", with it shown; its answer is the dialog's result. None left
  // means the dialog is closed by Esc.
  std::deque<std::function<int(QDialog&)>> dialogScripts;
  int dialogsShown = 0;
  int ExecDialog(QDialog& dialog) override {
    ++dialogsShown;
    dialog.show();
    if (dialogScripts.empty()) {
      dialog.reject();
      return QDialog::Rejected;
    }
    auto script = std::move(dialogScripts.front());
    dialogScripts.pop_front();
    const int result = script(dialog);
    dialog.hide();
    return result;
  }

  std::vector<Message> Errors() const {
    std::vector<Message> out;
    for (const auto& m : messages)
      if (m.kind == TMsgKind::Error) out.push_back(m);
    return out;
  }
};
