// A fresh main window for each test: its settings file in a temporary
// folder, its dialogs scripted.
#pragma once

#include <QApplication>
#include <QDir>
#include <QTest>
#include <memory>

#include "FakeDialogs.h"
#include "TestUtil.h"
#include "UfrmMain.h"
#include "platform/Platform.h"

// A control of `window` by its name; the test stops where there is none.
template <class T>
T* ControlOf(const QWidget& window, const char* name) {
  T* found = window.findChild<T*>(QLatin1String(name));
  if (!found) qFatal("the window has no control named %s", name);
  return found;
}

struct Harness {
  testutil::TempDir dir;
  // Where LoadList writes its files, apart from the boards and results.
  testutil::TempDir lists;
  FakeDialogs dialogs;
  std::unique_ptr<TfrmMain> w;

  explicit Harness(const std::string& exeName = "korvane") { Start(exeName); }

  void Start(const std::string& exeName = "korvane") {
    w = std::make_unique<TfrmMain>(dialogs,
                                   QString::fromStdString(dir / exeName));
    w->show();
    (void)QTest::qWaitForWindowExposed(w.get());
    w->activateWindow();
    QApplication::setActiveWindow(w.get());
  }

  // The window's controls, found by their names as a person finds them by
  // their captions: the tests reach no field of the window.
  template <class T>
  T* Control(const char* name) const {
    return ControlOf<T>(*w, name);
  }
  QLabel* lblSrcFile() const { return Control<QLabel>("lblSrcFile"); }
  QLineEdit* edSrcFile() const { return Control<QLineEdit>("edSrcFile"); }
  QToolButton* btnSrcFile() const { return Control<QToolButton>("btnSrcFile"); }
  QPushButton* btnRun() const { return Control<QPushButton>("btnRun"); }
  QPushButton* btnHelp() const { return Control<QPushButton>("btnHelp"); }
  QLabel* lblDstFile() const { return Control<QLabel>("lblDstFile"); }
  QLineEdit* edDstFile() const { return Control<QLineEdit>("edDstFile"); }
  QToolButton* btnDstFile() const { return Control<QToolButton>("btnDstFile"); }
  QPushButton* btnClose() const { return Control<QPushButton>("btnClose"); }
  QLabel* lblComps() const { return Control<QLabel>("lblComps"); }
  QLabel* lblReplace() const { return Control<QLabel>("lblReplace"); }
  TDrawGrid* dgComps() const { return Control<TDrawGrid>("dgComps"); }
  QToolButton* btnInsert() const { return Control<QToolButton>("btnInsert"); }
  QToolButton* btnInsertAll() const {
    return Control<QToolButton>("btnInsertAll");
  }
  QToolButton* btnDelete() const { return Control<QToolButton>("btnDelete"); }
  QToolButton* btnReplaceListOpen() const {
    return Control<QToolButton>("btnReplaceListOpen");
  }
  QToolButton* btnReplaceListSave() const {
    return Control<QToolButton>("btnReplaceListSave");
  }
  QToolButton* btnRenumber() const {
    return Control<QToolButton>("btnRenumber");
  }
  TDrawGrid* dgRepls() const { return Control<TDrawGrid>("dgRepls"); }
  QGroupBox* grbInsertOpt() const { return Control<QGroupBox>("grbInsertOpt"); }
  QLabel* lblPrefix() const { return Control<QLabel>("lblPrefix"); }
  QLineEdit* edPrefix() const { return Control<QLineEdit>("edPrefix"); }
  QLabel* lblSuffix() const { return Control<QLabel>("lblSuffix"); }
  QLineEdit* edSuffix() const { return Control<QLineEdit>("edSuffix"); }
  QCheckBox* chbDelPath() const { return Control<QCheckBox>("chbDelPath"); }
  QLabel* lblEmail() const { return Control<QLabel>("lblEmail"); }

  // Destroys the window, as the end of the program does.
  void End() { w.reset(); }

  std::string Settings(const std::string& exeName = "korvane") const {
    return testutil::ReadAll(dir / (exeName + ".ini"));
  }

  // Every component into the list as it is, each pair keeping its
  // designator to be edited in its cell: Ctrl+A in the component grid and
  // the insert button.
  void InsertEvery() {
    dgComps()->SelectAllRows();
    btnInsert()->click();
  }
  // The list made `pairs`, as a person makes it from a file: written, then
  // opened with the open button (Yes to replacing a list that isn't empty).
  void LoadList(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string text;
    for (const auto& [old, now] : pairs) text += old + "=" + now + "\r\n";
    const std::string path =
        lists / ("list" + std::to_string(++FLists) + ".txt");
    testutil::WriteAll(path, text);
    if (w->Repls().Count() > 0) dialogs.answers.push_front(TMsgAnswer::Yes);
    dialogs.files.push_back(QString::fromStdString(path));
    btnReplaceListOpen()->click();
  }
  void ChooseSource(const std::string& path) {
    dialogs.files.push_back(QString::fromStdString(path));
    btnSrcFile()->click();
  }

  // A board of `n` components R1..Rn, or of the given designators.
  std::string Board(const std::string& name,
                    const std::vector<std::string>& refdes) {
    std::string text =
        "ACCEL_ASCII \"C:\\Boards\\" + name + "\"\r\n\r\n(netlist \"N\"\r\n";
    for (const auto& r : refdes)
      text += "  (compInst \"" + r + "\"\r\n    (originalName \"T_" + r +
              "\")\r\n  )\r\n";
    text += ")\r\n(net \"N1\"";
    for (const auto& r : refdes) text += " (node \"" + r + "\" \"1\")";
    text += ")\r\n)\r\n";
    const std::string path = dir / name;
    testutil::WriteAll(path, text);
    return path;
  }

  // A path below the folder, its "/" the system's separators: as the
  // window shows paths that come from a file dialog.
  std::string In(std::string rel) const {
    for (char& c : rel)
      if (c == '/') c = korvane::sys::Separator();
    return dir / rel;
  }

  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& m : dialogs.Errors()) out.push_back(m.text.toStdString());
    return out;
  }
  int FLists = 0;
  // The error the window showed last. Where it showed none, this says so,
  // and a comparison with it fails naming that instead of ending every test
  // after it.
  std::string LastError() const {
    const std::vector<std::string> all = Errors();
    return all.empty() ? std::string("(the window showed no error)")
                       : all.back();
  }
};

// Types `text` into `w` a character at a time, the way a keyboard does:
// each key event carries its character, also outside ASCII.
// A path as the window's path boxes show it.
inline QString Shown(const std::string& path) {
  return QDir::toNativeSeparators(QString::fromStdString(path));
}

inline void Type(QWidget* w, const QString& text,
                 Qt::KeyboardModifiers mods = Qt::NoModifier) {
  for (QChar c : text) {
    const Qt::Key key =
        c.isLetter() ? Qt::Key(c.toUpper().unicode()) : Qt::Key(c.unicode());
    QTest::sendKeyEvent(QTest::Click, w, key, QString(c), mods);
  }
}

// Types into whatever has the focus, key by key, as a keyboard does.
inline void TypeFocused(const QString& text) {
  for (QChar c : text) Type(QApplication::focusWidget(), QString(c));
}

inline std::vector<std::pair<std::string, std::string>> PairsOf(TfrmMain& w) {
  std::vector<std::pair<std::string, std::string>> out;
  for (int i = 0; i < w.Repls().Count(); ++i)
    out.emplace_back(w.Repls().Items(i).OldRefdes,
                     w.Repls().Items(i).NewRefdes);
  return out;
}

inline std::vector<std::string> Range(int from, int to,
                                      const std::string& prefix = "R") {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// Runs a test object's tests. A report asked for with "-o FILE,FORMAT" goes
// to FILE with the object's name before its extension, so that the objects
// run one after another don't overwrite each other's (where standard output
// is lost, as under wine, the reports are all there is).
inline int ExecTests(QObject* tests, int argc, char** argv) {
  std::vector<std::string> words(argv, argv + argc);
  for (size_t i = 1; i + 1 < words.size(); ++i) {
    if (words[i] != "-o") continue;
    std::string& report = words[i + 1];
    const size_t comma = report.rfind(',');
    if (comma == std::string::npos || report.compare(0, comma, "-") == 0)
      continue;
    const std::string name = tests->metaObject()->className();
    size_t dot = report.rfind('.', comma);
    if (dot == std::string::npos || report.find_first_of("/\\", dot) < comma)
      dot = comma;
    report.insert(dot, "." + name);
  }
  std::vector<char*> args;
  for (std::string& w : words) args.push_back(w.data());
  return QTest::qExec(tests, static_cast<int>(args.size()), args.data());
}
