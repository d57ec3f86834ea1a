// A scripted stand-in for every dialog: it answers from queues and records
// what the window showed and asked.
#pragma once

#include <QFileInfo>
#include <deque>
#include <optional>
#include <vector>

#include "UserDialogs.h"

class FakeDialogs : public TUserDialogs {
 public:
  struct Message {
    TMsgKind kind;
    QString text, caption;
  };
  struct FileCall {
    TFileDialogKind kind;
    TFileDialogState before;
  };

  std::vector<Message> messages;
  std::deque<TMsgAnswer> answers;  // for questions; none left means No
  std::deque<std::optional<QString>> files;  // a path, or nothing for Cancel
  std::vector<FileCall> fileCalls;
  std::vector<QString> openedFiles, openedMail;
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

  void OpenFile(const QString& path) override { openedFiles.push_back(path); }
  void OpenMail(const QString& address) override {
    openedMail.push_back(address);
  }

  std::vector<Message> Errors() const {
    std::vector<Message> out;
    for (const auto& m : messages)
      if (m.kind == TMsgKind::Error) out.push_back(m);
    return out;
  }
};
