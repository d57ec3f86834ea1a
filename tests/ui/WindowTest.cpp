// The main window as a whole: start and end, choosing files, the run, the
// keyboard, and the default error display.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include "Harness.h"
#include "TextCodec.h"
#include "UserDialogs.h"
#include "board/BoardReader.h"
#include "run/Rename.h"

using testutil::ReadAll;
using testutil::WriteAll;

class WindowTest : public QObject {
  Q_OBJECT
 private slots:
  void startsWithDefaultsAndWritesThemAtTheEnd() {
    Harness h;
    QCOMPARE(h.w->windowTitle(), QString("Korvane 1.0"));
    QCOMPARE(h.w->size(), QSize(409, 493));
    QCOMPARE(h.w->DstSuffix(), std::string("_1"));
    QCOMPARE(h.edPrefix()->text(), QString());
    QCOMPARE(h.edSuffix()->text(), QString());
    QVERIFY(h.chbDelPath()->isChecked());
    QVERIFY(h.edSrcFile()->isReadOnly());
    QCOMPARE(h.dgComps()->ColWidths(0), 48);
    QCOMPARE(h.dgRepls()->ColWidths(0), 64);
    QVERIFY(h.dialogs.messages.empty());
    h.End();
    // [Main] as it always was; where the window was, in a section of its own.
    const std::string ini = h.Settings();
    const std::string main =
        "[Main]\r\nDstPCBSuff=_1\r\nPrefix=\r\nSuffix=\r\nDelPath=1\r\n";
    QCOMPARE(ini.substr(0, main.size()), main);
    QVERIFY2(ini.find("[Window]\r\nLeft=", main.size()) == main.size(),
             ini.c_str());
    QVERIFY(ini.find("\r\nWidth=409\r\nHeight=493\r\n") != std::string::npos);
  }

  void readsAndWritesStoredSettings() {
    Harness h("prog");
    h.End();
    WriteAll(h.dir / "prog.ini",
             "[Main]\r\nDstPCBSuff=-new\r\nPrefix=X\r\nSuffix=\xC6\r\nDelPath="
             "0\r\n[Mine]\r\nk=v\r\n");
    h.Start("prog");
    QCOMPARE(h.edPrefix()->text(), QString("X"));
    QCOMPARE(h.edSuffix()->text(), QString("Ж"));
    QVERIFY(!h.chbDelPath()->isChecked());
    h.ChooseSource(h.Board("main.pcb", {"R1"}));
    QCOMPARE(h.edDstFile()->text(), Shown(h.dir / "main-new.pcb"));
    h.edPrefix()->setText("Y");
    h.chbDelPath()->setChecked(true);
    h.End();
    const std::string kept =
        "[Main]\r\nDstPCBSuff=-new\r\nPrefix=Y\r\nSuffix=\xC6\r\nDelPath=1\r\n"
        "[Mine]\r\nk=v\r\n[Window]\r\n";
    QCOMPARE(h.Settings("prog").substr(0, kept.size()), kept);
  }

  void choosingACorpusBoardListsItsComponents() {
    Harness h;
    h.LoadList({{"C16", "C1"}});
    const std::string board = testutil::CorpusDir() + "/xmde0__sock_1811.pcb";
    h.ChooseSource(board);
    QVERIFY(h.Errors().empty());
    const auto& call = h.dialogs.fileCalls.back();
    QCOMPARE(int(call.kind), int(TFileDialogKind::Open));
    QCOMPARE(call.before.Filter,
             QString("P-CAD PCB ASCII файлы (*.pcb)|*.pcb|Схемы P-CAD ASCII "
                     "(*.sch)|*.sch|Все файлы (*.*)|*.*"));
    QCOMPARE(call.before.DefaultExt, QString("pcb"));
    QCOMPARE(h.edSrcFile()->text(), Shown(h.w->SrcFileName()));
    QCOMPARE(h.edDstFile()->text(), Shown(h.w->DstFileName()));
    QCOMPARE(QString::fromStdString(h.w->DstFileName()),
             QDir::toNativeSeparators(
                 QFileInfo(QString::fromStdString(board)).absolutePath() +
                 "/xmde0__sock_1811_1.pcb"));
    korvane::TCompList want;
    korvane::ReadBoard(board, korvane::TReplList(), want);
    QCOMPARE(h.w->Comps().Count(), want.Count());
    QCOMPARE(h.dgComps()->RowCount(), want.Count() + 1);
    for (int i = 0; i < want.Count(); ++i) {
      QCOMPARE(h.w->Comps().Items(i).Refdes, want.Items(i).Refdes);
      QCOMPARE(h.w->Comps().Items(i).InRepl, want.Items(i).Refdes == "C16");
    }
    QCOMPARE(h.w->Repls().Count(), 1);  // the list is not touched
  }

  // A board named at the start, as "open with" of a file manager names it.
  void aBoardGivenWhenTheProgramStarts() {
    Harness h;
    const std::string board = h.Board("given.pcb", {"R1", "R2"});
    h.w->OpenBoard(QString::fromStdString(board));
    QVERIFY(h.Errors().empty());
    QCOMPARE(h.w->SrcFileName(), board);
    QCOMPARE(h.edDstFile()->text(), Shown(h.dir / "given_1.pcb"));
    QCOMPARE(h.w->Comps().Count(), 2);
    QCOMPARE(QDir::fromNativeSeparators(TextCodec::FromPath(
                 h.w->DialogFile(korvane::TFileDialog::Source))),
             QDir::fromNativeSeparators(QString::fromStdString(board)));
    h.w->OpenBoard(QString::fromStdString(h.dir / "none.pcb"));
    QCOMPARE(h.Errors(),
             std::vector<std::string>{"Файл \"" + h.dir / "none.pcb" +
                                      "\" не существует."});
    QCOMPARE(h.w->SrcFileName(), board);
  }

  void aFileThatIsNotABoardKeepsThePreviousOne() {
    Harness h;
    const std::string board = h.Board("main.pcb", {"R1", "R2"});
    h.ChooseSource(board);
    WriteAll(h.dir / "notes.txt", "hello");
    for (const std::string& bad :
         {h.dir / "notes.txt", h.dir / "typed-name.pcb"}) {
      h.ChooseSource(bad);
      QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Error);
      QCOMPARE(h.dialogs.messages.back().caption, QString("Korvane"));
      QCOMPARE(h.dialogs.messages.back().text.toStdString(),
               "Файл \"" + bad +
                   (testutil::Exists(bad) ? "\" не ASCII PCB."
                                          : "\" не существует."));
      QCOMPARE(h.w->SrcFileName(), board);
      QCOMPARE(h.edSrcFile()->text(), Shown(board));
      QCOMPARE(h.edDstFile()->text(), Shown(h.dir / "main_1.pcb"));
      QCOMPARE(h.w->Comps().Count(), 2);
    }
  }

  void cancellingOrChoosingTheResult() {
    Harness h;
    const std::string board = h.Board("main.pcb", {"R1"});
    h.ChooseSource(board);
    h.dialogs.files.push_back(std::nullopt);
    h.btnSrcFile()->click();
    h.dialogs.files.push_back(std::nullopt);
    h.btnDstFile()->click();
    QCOMPARE(h.w->SrcFileName(), board);
    QCOMPARE(h.edDstFile()->text(), Shown(h.dir / "main_1.pcb"));
    QCOMPARE(h.w->DstFileName(), h.dir / "main_1.pcb");

    testutil::MakeDir(h.dir / "out");
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "out/board2"));
    h.btnDstFile()->click();
    QCOMPARE(int(h.dialogs.fileCalls.back().kind), int(TFileDialogKind::Save));
    QCOMPARE(h.w->DstFileName(), h.In("out/board2.pcb"));
    QCOMPARE(h.edDstFile()->text(), Shown(h.In("out/board2.pcb")));
    h.LoadList({{"R1", "R9"}});
    h.btnRun()->click();
    QVERIFY(testutil::Exists(h.In("out/board2.pcb")));
    h.ChooseSource(board);
    QCOMPARE(h.edDstFile()->text(), Shown(h.dir / "main_1.pcb"));
    QCOMPARE(h.w->DstFileName(), h.dir / "main_1.pcb");
  }

  void theRunWritesWhatTheCoreWrites() {
    Harness h;
    const std::string board = h.dir / "board.pcb";
    WriteAll(board,
             ReadAll(testutil::CorpusDir() + "/MultiController__fdd_ide.pcb"));
    h.ChooseSource(board);
    const std::vector<std::pair<std::string, std::string>> listed = {
        {"R1", "R2"}, {"R2", "R1"}, {"C1", "C100"}};
    h.LoadList(listed);
    korvane::TReplList pairs;
    for (const auto& [o, n] : listed)
      pairs.Add(std::make_unique<korvane::TRepl>(o, n));
    // R1 and C1 stand in other places too: the run asks, and «Все
    // вхождения» is the core's run.
    h.dialogs.choiceAnswers.assign(3, 2);
    h.btnRun()->click();
    QCOMPARE(h.dialogs.choices.size(), size_t(1));
    QVERIFY(h.Errors().empty());
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Notice);
    // The notice says what was done, as the command line's summary does.
    const std::string notice = h.dialogs.messages.back().text.toStdString();
    const std::string done =
        "Переименование завершено.\r\nРезультирующий "
        "файл \"" +
        h.dir / "board_1.pcb" + "\" записан.\r\nПереименовано: 3 обозначения (";
    QCOMPARE(notice.substr(0, done.size()), done);
    QVERIFY2(notice.find("; изменены и другие места: ") != std::string::npos,
             notice.c_str());
    korvane::DoRename(board, h.dir / "core.pcb", pairs, true);
    QVERIFY(ReadAll(h.dir / "board_1.pcb") == ReadAll(h.dir / "core.pcb"));

    // The existing result: No keeps it, Yes replaces it.
    WriteAll(h.dir / "board_1.pcb", "mine");
    h.dialogs.answers.push_back(TMsgAnswer::No);
    h.btnRun()->click();
    QCOMPARE(h.dialogs.messages.back().text.toStdString(),
             "Результирующий файл \"" + h.dir / "board_1.pcb" +
                 "\" уже существует. Переписать?");
    // «Нет» goes back to the window: no error box follows.
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Question);
    QCOMPARE(ReadAll(h.dir / "board_1.pcb"), std::string("mine"));
    h.dialogs.answers.push_back(TMsgAnswer::Yes);
    h.btnRun()->click();
    QVERIFY(ReadAll(h.dir / "board_1.pcb") == ReadAll(h.dir / "core.pcb"));

    // An empty result name names the folder.
    h.edDstFile()->clear();
    h.btnRun()->click();
    QCOMPARE(h.LastError(),
             "Cannot create file \"" + h.In("") + "\". " +
                 korvane::OsDescription(korvane::sys::IsAFolderError()) + ".");

    // A source that vanished after it was chosen.
    h.edDstFile()->setText("again.pcb");
    ::unlink(board.c_str());
    h.btnRun()->click();
    QCOMPARE(h.LastError(), "Файл \"" + board + "\" не существует.");
    QVERIFY(!testutil::Exists(h.dir / "again.pcb"));
    QVERIFY(h.w->isVisible());  // the window goes on working
  }

  // A result typed as a name alone, without an extension: as the box is
  // left it shows the whole path, with the source's extension, and that is
  // the file written; after the run too.
  void aResultNamedAloneShowsTheWholePath() {
    Harness h;
    const std::string board = h.dir / "board.sch";
    WriteAll(board,
             ReadAll(testutil::CorpusDir() + "/MultiController__fdd_ide.pcb"));
    h.ChooseSource(board);
    h.LoadList({{"R1", "R2"}, {"R2", "R1"}});
    h.edDstFile()->setFocus();
    h.edDstFile()->clear();
    QTest::keyClicks(h.edDstFile(), "noext");
    h.edPrefix()->setFocus();  // the box is left
    QCOMPARE(h.edDstFile()->text(), Shown(h.dir / "noext.sch"));
    // Both boxes show their path's start, where a long one says where it is.
    QCOMPARE(h.edDstFile()->cursorPosition(), 0);
    QCOMPARE(h.edSrcFile()->cursorPosition(), 0);
    h.dialogs.choiceAnswers.assign(3, 2);
    h.btnRun()->click();
    QVERIFY(h.Errors().empty());
    QVERIFY(testutil::Exists(h.dir / "noext.sch"));
    QVERIFY(!testutil::Exists(h.dir / "noext"));
    QCOMPARE(h.edDstFile()->text(), Shown(h.dir / "noext.sch"));
  }

  // The source box looks read-only (the window's face, not a white field)
  // and, typed or pasted into, says how a board is chosen.
  void theSourceBoxSaysHowABoardIsChosen() {
    Harness h;
    h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.w.get()));
    const QImage src = h.edSrcFile()->grab().toImage(),
                 dst = h.edDstFile()->grab().toImage();
    const QPoint inside(src.width() - 6, src.height() / 2);
    QVERIFY(src.pixelColor(inside) != dst.pixelColor(inside));
    QCOMPARE(src.pixelColor(inside), h.w->palette().color(QPalette::Window));
    h.edSrcFile()->setFocus();
    QTest::keyClick(h.edSrcFile(), Qt::Key_A);
    QCOMPARE(h.edSrcFile()->text(), QString());
    QVERIFY(h.w->Tip()->isVisible());
    QVERIFY(h.w->Tip()->text().contains(QString::fromUtf8("кнопкой с папкой")));
    QTest::keyClick(h.edSrcFile(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(h.w->Tip()->text().contains(QString::fromUtf8("перетащите")));
    QVERIFY(h.w->frameGeometry().contains(h.w->Tip()->geometry()));
  }

  void theResultBoxRefusesPathCharacters() {
    Harness h;
    h.edDstFile()->setFocus();
    // The box holds a whole path: separators and a drive's colon pass.
    QTest::keyClicks(h.edDstFile(), "a\"*/:<>?\\|b 1.x");
    QCOMPARE(h.edDstFile()->text(), QString("a/:\\b 1.x"));
    QTest::keyClick(h.edDstFile(), Qt::Key_Backspace);
    QCOMPARE(h.edDstFile()->text(), QString("a/:\\b 1."));
    // A character the code page can't hold can't be typed where it would
    // reach a file.
    h.edPrefix()->setFocus();
    Type(h.edPrefix(), "P日Ж");
    QCOMPARE(h.edPrefix()->text(), QString("PЖ"));
  }

  void enterRunsAndEscapeCloses() {
    Harness h;
    h.edDstFile()->setFocus();
    QTest::keyClick(h.edDstFile(), Qt::Key_Return);
    QCOMPARE(h.Errors(),
             std::vector<std::string>{
                 "Исходный файл не выбран. Выберите плату или схему."});
    h.chbDelPath()->setFocus();
    QTest::keyClick(h.chbDelPath(), Qt::Key_Enter);
    QCOMPARE(h.Errors().size(), size_t(2));
    // Enter on another button presses that button.
    h.btnHelp()->setFocus();
    QTest::keyClick(h.btnHelp(), Qt::Key_Return);
    QCOMPARE(h.dialogs.openedFiles.size(), size_t(1));
    QCOMPARE(h.Errors().size(), size_t(2));

    h.edPrefix()->setFocus();
    QTest::keyClicks(h.edPrefix(), "PX");
    QTest::keyClick(h.edPrefix(), Qt::Key_Escape);
    QVERIFY(!h.w->isVisible());
    h.End();
    QVERIFY(h.Settings().find("Prefix=PX\r\n") != std::string::npos);
  }

  void tabOrderAndAccelerators() {
    Harness h;
    // Every button on the way, the speed buttons too; the renumbering
    // button, disabled without a board, is passed over.
    QWidget* chain[] = {h.edSrcFile(),
                        h.btnSrcFile(),
                        h.edDstFile(),
                        h.btnDstFile(),
                        h.dgComps(),
                        h.btnInsert(),
                        h.btnInsertAll(),
                        h.btnDelete(),
                        h.btnReplaceListOpen(),
                        h.btnReplaceListSave(),
                        h.dgRepls(),
                        h.edPrefix(),
                        h.edSuffix(),
                        h.chbDelPath(),
                        h.btnRun(),
                        h.btnHelp(),
                        h.btnClose(),
                        h.edSrcFile()};
    h.edSrcFile()->setFocus();
    for (size_t i = 0; i + 1 < std::size(chain); ++i) {
      QCOMPARE(QApplication::focusWidget(), chain[i]);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), chain[std::size(chain) - 1]);

    // The letter alone works on a control that takes no typed characters;
    // with Alt it works anywhere.
    h.chbDelPath()->setFocus();
    Type(h.chbDelPath(), "С");
    QCOMPARE(h.dialogs.openedFiles.size(), size_t(1));
    h.edPrefix()->setFocus();
    Type(h.edPrefix(), "с");
    QCOMPARE(h.dialogs.openedFiles.size(), size_t(1));
    QCOMPARE(h.edPrefix()->text(), QString("с"));
    Type(h.edPrefix(), "С", Qt::AltModifier);  // the button's own mnemonic
    QTRY_COMPARE(h.dialogs.openedFiles.size(), size_t(2));
    h.dgComps()->setFocus();
    Type(h.dgComps(), "а");
    QCOMPARE(h.Errors(),
             std::vector<std::string>{
                 "Исходный файл не выбран. Выберите плату или схему."});
    Type(h.dgComps(), "з");
    QVERIFY(!h.w->isVisible());
  }

  // The help goes to the desktop; the credit line says what the program
  // is, its version and the licences of what it is built on.
  void helpAndTheCreditLink() {
    Harness h;
    h.btnHelp()->click();
    QCOMPARE(h.dialogs.openedFiles,
             std::vector<QString>{Shown(h.dir / "help.chm")});
    QVERIFY(h.dialogs.messages.empty());
    QTest::mouseClick(h.lblEmail(), Qt::LeftButton);
    QCOMPARE(h.dialogs.messages.size(), size_t(1));
    const auto& about = h.dialogs.messages.back();
    QCOMPARE(about.kind, TMsgKind::Info);
    QCOMPARE(about.caption, QString("О программе"));
    for (const char* says :
         {"Korvane 1.0", "Лицензия MIT", "GNU LGPL v3", "CLI11",
          "в справке (F1)", "LICENSE и LGPL-Qt.txt рядом с программой"})
      QVERIFY2(about.text.contains(QString::fromUtf8(says)), says);
    QVERIFY(about.text.contains(QString::fromLatin1(qVersion())));
  }

  // Installed for everyone, the settings live with the user (Linux: under
  // a prefix, in the user's configuration folder; Windows: where the
  // installer recorded its folder, in %APPDATA%\Korvane) and the help in
  // the prefix's share folder; beside the program nothing is written.
  void installedForEveryone() {
    testutil::TempDir d;
    for (const char* f : {"bin", "share", "share/korvane", "config"})
      testutil::MakeDir(d / f);
    WriteAll(d / "share/korvane/help.chm", "ITSF");
#ifdef _WIN32
    const char* variable = "APPDATA";
    QSettings record(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Korvane"),
                     QSettings::NativeFormat);
    record.setValue(
        QStringLiteral("InstallDir"),
        QDir::toNativeSeparators(QString::fromStdString(d / "bin")) +
            QStringLiteral("\\"));
    record.sync();
#else
    const char* variable = "XDG_CONFIG_HOME";
#endif
    const QByteArray oldConfig = qgetenv(variable);
    qputenv(variable, QByteArray::fromStdString(d / "config"));
    FakeDialogs dialogs;
    auto w = std::make_unique<TfrmMain>(
        dialogs, QString::fromStdString(d / "bin/korvane"));
#ifdef _WIN32
    const QString ini =
        QString::fromStdString(d / "config") + "/Korvane/korvane.ini";
#else
    const QString ini =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
        "/korvane.ini";
#endif
    QCOMPARE(QDir::fromNativeSeparators(w->SettingsFileName()),
             QDir::fromNativeSeparators(ini));
    ControlOf<QPushButton>(*w, "btnHelp")->click();
    QCOMPARE(QDir::fromNativeSeparators(dialogs.openedFiles.at(0)),
             QDir::fromNativeSeparators(
                 QString::fromStdString(d / "share/korvane/help.chm")));
    // The licences are where the package keeps them.
    QTest::mouseClick(ControlOf<QLabel>(*w, "lblEmail"), Qt::LeftButton);
    QVERIFY(dialogs.messages.back().text.contains(
        "/usr/share/doc/korvane/copyright"));
    w.reset();
    QVERIFY(dialogs.Errors().empty());
    QVERIFY(QFileInfo::exists(ini));
    QCOMPARE(testutil::ListFolder(d / "bin").size(), size_t(0));
    QFile::remove(ini);
#ifdef _WIN32
    record.remove(QString());
    record.sync();
#endif
    if (oldConfig.isNull())
      qunsetenv(variable);
    else
      qputenv(variable, oldConfig);
  }

  void anErrorWhileTheWindowGoesIsShownAndTheProgramStillEnds() {
    Harness h("missing/korvane");  // its folder doesn't exist
    // A settings file that isn't there is no error at the start; the trouble shows only when the
    // window tries to write it.
    QVERIFY(h.dialogs.messages.empty());
    h.End();
    QCOMPARE(h.Errors(),
             std::vector<std::string>{"Unable to write to " +
                                      h.In("missing/korvane.ini") + "."});
  }

  // The source itself as the result gets a question of its own, «Нет»
  // first; a run that would change nothing writes nothing and says so; the
  // list is never saved over the board, under any name.
  void runsThatWouldLoseOrChangeNothing() {
    Harness h;
    const std::string board = h.Board("main.pcb", {"R1", "R2"});
    const std::string original = ReadAll(board);
    h.ChooseSource(board);
    h.edDstFile()->setText(Shown(board));
    h.LoadList({{"R1", "R9"}});
    h.btnRun()->click();  // Esc: «Нет»
    QCOMPARE(h.dialogs.choices.size(), size_t(1));
    const auto& ask = h.dialogs.choices.back();
    QCOMPARE(ask.buttons, (QStringList{"Да", "Нет"}));
    QCOMPARE(ask.defaultButton, 1);
    QCOMPARE(ask.escapeButton, 1);
    QVERIFY(ask.text.contains("это сам исходный файл"));
    QCOMPARE(ReadAll(board), original);

    h.LoadList({{"X7", "X8"}});
    h.edDstFile()->setText(Shown(h.dir / "out.pcb"));
    h.btnRun()->click();
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Warning);
    QVERIFY(h.dialogs.messages.back().text.contains("ничего не записано"));
    QVERIFY(!testutil::Exists(h.dir / "out.pcb"));

#ifndef _WIN32
    ::link(board.c_str(), (h.dir / "other.txt").c_str());
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "other.txt"));
    h.btnReplaceListSave()->click();
    QCOMPARE(h.LastError(), "Файл \"" + h.dir / "other.txt" +
                                "\" — это сама плата \"" + board +
                                "\". Назовите другой файл, чтобы плата "
                                "осталась как есть.");
    QCOMPARE(ReadAll(board), original);
#endif
  }

  void settingsFilesThatAreNotTextOrAreHuge() {
    Harness h;
    h.End();
    std::string binary;
    for (int i = 0; i < 4096; ++i)
      binary += static_cast<char>((i * 131) ^ (i >> 3));
    WriteAll(h.dir / "korvane.ini", binary);
    h.Start();
    QCOMPARE(h.w->DstSuffix(), std::string("_1"));
    QVERIFY(h.chbDelPath()->isChecked());
    h.End();
    QVERIFY(h.Errors().empty());
    const std::string after = h.Settings();
    QVERIFY(after.compare(0, binary.size(), binary) ==
            0);  // its bytes kept, our section added
    QVERIFY(after.find("[Main]\r\nDstPCBSuff=_1\r\n") != std::string::npos);

    std::string huge = "[Main]\r\nSuffix=S\r\n";
    for (int i = 0; i < 100000; ++i) huge += "K" + std::to_string(i) + "=v\r\n";
    WriteAll(h.dir / "korvane.ini", huge);
    h.Start();
    QCOMPARE(h.edSuffix()->text(), QString("S"));
    // A second command after the odd file: the window works.
    h.ChooseSource(h.Board("b.pcb", {"R1"}));
    QCOMPARE(h.edDstFile()->text(), Shown(h.dir / "b_1.pcb"));
    h.End();
    QVERIFY(h.Settings().size() > huge.size());
  }

  // A list cut at its first NUL would drop its later pairs in silence:
  // such a file is refused, and the list stays as it was.
  void aBinaryListFileIsRefused() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", {"R1", "R2"}));
    WriteAll(h.dir / "bin.txt",
             std::string("R1=X\r\n\x01\x02=\x03\0R2=Y\xFF", 16));
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "bin.txt"));
    h.btnReplaceListOpen()->click();
    QCOMPARE(h.Errors().size(), size_t(1));
    QVERIFY2(h.LastError().find("содержит байт с кодом 0 (позиция 10): "
                                "это не список замен") != std::string::npos,
             h.LastError().c_str());
    QCOMPARE(h.w->Repls().Count(), 0);

    // Control characters would break the board: the run refuses them.
    WriteAll(h.dir / "ctl.txt", "R1=X\r\n\x01\x02=\x03\r\n");
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "ctl.txt"));
    h.btnReplaceListOpen()->click();
    QCOMPARE(h.w->Repls().Count(), 2);
    QVERIFY(h.w->Comps().Items(0).InRepl && !h.w->Comps().Items(1).InRepl);
    h.btnRun()->click();
    const std::string refused =
        "Список замен содержит недопустимые обозначения:\r\n"
        "\\x01\\x02 → \\x03\r\n";
    QCOMPARE(h.LastError().substr(0, refused.size()), refused);
    QVERIFY(!testutil::Exists(h.dir / "b_1.pcb"));
  }

  // Qt's own texts speak Russian like the rest of the window: the buttons
  // of a real question and of a real file dialog.
  void standardTextsAreRussian() {
    TQtUserDialogs real;
    QString yes, no;
    // Each box is looked at once it is the modal window, then closed.
    auto whenModal = [](std::function<bool(QWidget*)> look) {
      auto* poll = new QTimer;
      // Must be set going before the box opens, since the call that shows it doesn't return until
      // it is closed; the timer fires inside the box's own event loop. The function is captured by
      // copy because whenModal has returned by then. It gives false to be asked again and true to
      // end the polling.
      QObject::connect(poll, &QTimer::timeout, [poll, look] {
        if (QWidget* w = QApplication::activeModalWidget(); w && look(w))
          poll->deleteLater();
      });
      poll->start(20);
    };
    whenModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) return false;
      // The texts are read before the click, which closes the box, and without the & that marks
      // the mnemonic.
      yes = box->button(QMessageBox::Yes)->text().remove('&');
      no = box->button(QMessageBox::No)->text().remove('&');
      box->button(QMessageBox::No)->click();
      return true;
    });
    QCOMPARE(real.MessageBox(nullptr, "?", "Korvane", TMsgKind::Question),
             TMsgAnswer::No);
    QCOMPARE(yes, QString("Да"));
    QCOMPARE(no, QString("Нет"));

    QString cancel;
    whenModal([&](QWidget* w) {
      auto* dlg = qobject_cast<QFileDialog*>(w);
      if (!dlg) return false;
      // Only Qt's own file dialog has this button box; with the system's dialog the text may stay
      // empty, and the dialog is still closed.
      if (auto* buttons = dlg->findChild<QDialogButtonBox*>())
        cancel = buttons->button(QDialogButtonBox::Cancel)->text().remove('&');
      dlg->reject();
      return true;
    });
    TFileDialogState state;
    state.Filter = "Текстовые файлы (*.txt)|*.txt";
    QVERIFY(!real.Execute(nullptr, TFileDialogKind::Open, state));
#ifndef _WIN32
    // Windows shows its own file dialog, in the user's language.
    QCOMPARE(cancel, QString("Отмена"));
#endif
  }

  void theCreditLabelKeepsItsDistanceFromTheRightEdge() {
    Harness h;
    const int gap = h.w->width() - h.lblEmail()->geometry().right();
    h.w->resize(600, 520);
    QCOMPARE(h.w->width() - h.lblEmail()->geometry().right(), gap);
    QCOMPARE(h.btnRun()->geometry(), QRect(312 + 191, 22, 91, 25));
  }

  // A message naming a path breaks it at its separators only, never after
  // one of its hyphens, at any width (laid out as a message box's label
  // lays out its text); the text without the marks breaks after a hyphen.
  void messagesBreakPathsAtSeparatorsOnly() {
    const QString text = QString::fromUtf8(
        "Исходный файл \"/home/user/my-boards/project-x/zx-evo-rev-c-final-"
        "board.pcb\" не существует.");
    const QFont font = QApplication::font();
    auto breaks = [&](const QString& laid, int width) {
      QTextLayout layout(laid, font);
      QTextOption option;
      option.setWrapMode(QTextOption::WordWrap);  // QLabel::setWordWrap
      layout.setTextOption(option);
      layout.beginLayout();
      std::vector<int> at;  // where each line but the first begins
      for (QTextLine line = layout.createLine(); line.isValid();
           line = layout.createLine()) {
        line.setLineWidth(width);
        if (line.textStart() > 0) at.push_back(line.textStart());
      }
      layout.endLayout();
      return at;
    };
    bool plainBreaksAtAHyphen = false;
    for (const QString& path : {text, QString(text).replace('/', '\\')})
      for (int width = 60; width <= 420; width += 4) {
        const QString laid = BreakingAtSeparators(path);
        for (const int at : breaks(laid, width)) {
          QChar before = laid[at - 1];
          if (before == QChar(0x200B) || before == QChar(0x2060))
            before = laid[at - 2];
          QVERIFY2(
              before == ' ' || before == '/' || before == '\\' || before == '"',
              qPrintable(QString("width %1: breaks after '%2' in %3")
                             .arg(width)
                             .arg(before)
                             .arg(laid.left(at))));
        }
        for (const int at : breaks(path, width))
          plainBreaksAtAHyphen = plainBreaksAtAHyphen || path[at - 1] == '-';
      }
    QVERIFY(plainBreaksAtAHyphen);
    QCOMPARE(
        BreakingAtSeparators("a-b c- d/e f/"),
        QString("a-") + QChar(0x2060) + "b c- d/" + QChar(0x200B) + "e f/");
  }

  // No label's first letter is cut at its left edge: its leftmost column
  // of pixels holds no ink (a glyph that reaches left of where its text
  // starts, as Tahoma's "И" does, was drawn half outside the label).
  void noLabelsFirstLetterIsCut() {
    Harness h;
    h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.w.get()));
    int labels = 0;
    for (QLabel* l : h.w->findChildren<QLabel*>()) {
      // The credit link's underline runs its whole width.
      if (l->text().isEmpty() || !l->isVisible() ||
          l->objectName() == "lblEmail")
        continue;
      ++labels;
      const QImage img = l->grab().toImage();
      const QColor back = l->palette().color(l->backgroundRole());
      int ink = 0;
      for (int y = 0; y < img.height(); ++y) {
        const QColor c = img.pixelColor(0, y);
        ink = std::max({ink, std::abs(c.red() - back.red()),
                        std::abs(c.green() - back.green()),
                        std::abs(c.blue() - back.blue())});
      }
      QVERIFY2(ink < 48, qPrintable(l->objectName() + ": " + l->text()));
    }
    QVERIFY(labels >= 4);
  }
};

// The class is known only inside this source file, so main reaches it through this function and
// adds the result to its count of failures.
int RunWindowTests(int argc, char** argv) {
  WindowTest t;
  return ExecTests(&t, argc, argv);
}

#include "WindowTest.moc"
