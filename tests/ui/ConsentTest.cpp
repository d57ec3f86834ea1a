// What the window asks before it writes what the check calls wrong, and
// before it replaces a file: each question through the dialog seam, with
// what was written checked on disk.
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "Harness.h"
#include "TestUtil.h"
#include "UserDialogs.h"

using testutil::ReadAll;
using testutil::WriteAll;

namespace {

// A board R1, R2 and a list loaded from list.txt.
std::string Load(Harness& h, const std::string& list) {
  const std::string board = h.Board("b.pcb", {"R1", "R2", "R3"});
  h.ChooseSource(board);
  WriteAll(h.dir / "list.txt", list);
  h.dialogs.files.push_back(QString::fromStdString(h.dir / "list.txt"));
  h.btnReplaceListOpen()->click();
  return board;
}

}  // namespace

class ConsentTest : public QObject {
  Q_OBJECT

 private slots:
  // A comment after a pair and a Cyrillic letter for a Latin one: one
  // question names both pairs and why, Отмена its default; Esc writes
  // nothing.
  void oneQuestionNamesEveryPairThatNeedsConsent() {
    Harness h;
    Load(h,
         "R1=R9 # swap\r\nR2=\xD0"
         "2\r\nR3=R30\r\n");
    const std::string dst = h.dir / "b_1.pcb";
    h.btnRun()->click();
    QCOMPARE(h.dialogs.choices.size(), size_t(1));
    const auto& q = h.dialogs.choices[0];
    QCOMPARE(q.buttons, QStringList({"Продолжить", "Отмена"}));
    QCOMPARE(q.defaultButton, 1);
    QCOMPARE(q.escapeButton, 1);
    QVERIFY2(q.list.contains(QStringLiteral(
                 "R1 → R9 # swap: \"R9 # swap\" содержит пробел, чего в "
                 "обозначении быть не может.")),
             qPrintable(q.whole()));
    QVERIFY2(q.list.contains(QStringLiteral(
                 "R2 → Р2: \"R2\" написано латинскими буквами (R U+0052), а "
                 "\"Р2\" — кириллическими буквами (Р U+0420)")),
             qPrintable(q.whole()));
    QVERIFY(!q.whole().contains(QStringLiteral("R3 →")));
    QVERIFY(!testutil::Exists(dst));
    QVERIFY(h.dialogs.messages.empty());

    h.dialogs.choiceAnswers = {0};
    h.btnRun()->click();
    QVERIFY(h.Errors().empty());
    QVERIFY(ReadAll(dst).find("(compInst \"R9 # swap\"") != std::string::npos);
  }

  // The list the pairs came from is read by the run: never its result, by
  // whatever name; the list stays as it was.
  // The question's list as the real dialog shows it: every line whole, as
  // wide as the longest, a scroll bar never over a line; more than a dozen
  // lines scroll up and down only.
  void theQuestionsListShowsEveryLineWhole() {
    const QString longLine = QStringLiteral(
        "R4 → R4,5: the side holds a comma, which a designator "
        "may not hold, and more words besides");
    for (const int count : {1, 3, 30}) {
      QStringList lines;
      for (int i = 0; i < count; ++i) lines << longLine;
      QTextEdit* seen = nullptr;
      bool cutRight = true, barOverLine = true;
      QTimer::singleShot(0, [&] {
        QWidget* dlg = QApplication::activeModalWidget();
        QVERIFY(dlg);
        seen = dlg->findChild<QTextEdit*>("questionList");
        QVERIFY(seen);
        cutRight = seen->horizontalScrollBar()->maximum() > 0;
        // The last line's bottom within the viewport where none scroll.
        const int shown = seen->viewport()->height();
        const int needed = int(seen->document()->size().height());
        barOverLine = count <= 12 && needed > shown;
        dlg->close();
      });
      TQtUserDialogs real;
      real.Choose(nullptr, "Question", "Korvane", {"Продолжить", "Отмена"}, 1,
                  1, lines.join('\n'), "After");
      QVERIFY(seen);
      QVERIFY2(!cutRight, qPrintable(QString::number(count)));
      QVERIFY2(!barOverLine, qPrintable(QString::number(count)));
    }
  }

  void theListIsNeverTheResult() {
    Harness h;
    Load(h, "R1=R9\r\n");
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "list.txt"));
    h.btnDstFile()->click();
    h.dialogs.choiceAnswers = {0};  // Да, should it ask
    h.btnRun()->click();
    QCOMPARE(h.Errors().size(), size_t(1));
    QVERIFY2(h.Errors()[0].find("— это список замен") != std::string::npos,
             h.Errors()[0].c_str());
    QCOMPARE(ReadAll(h.dir / "list.txt"), std::string("R1=R9\r\n"));
  }

  // An existing file is replaced only after Да; Нет is the default but for
  // the result this window wrote last, which Enter replaces as a run is
  // repeated.
  void anExistingResultIsReplacedOnlyOnRequest() {
    Harness h;
    Load(h, "R1=R9\r\n");
    const std::string other = h.dir / "other.pcb";
    WriteAll(other, "precious");
    h.dialogs.files.push_back(QString::fromStdString(other));
    h.btnDstFile()->click();
    h.btnRun()->click();  // Esc
    QCOMPARE(h.dialogs.choices.size(), size_t(1));
    QCOMPARE(h.dialogs.choices[0].buttons, QStringList({"Да", "Нет"}));
    QCOMPARE(h.dialogs.choices[0].defaultButton, 1);
    QCOMPARE(ReadAll(other), std::string("precious"));

    h.dialogs.choiceAnswers = {0};
    h.btnRun()->click();
    QVERIFY(ReadAll(other).find("\"R9\"") != std::string::npos);
    // Now it is this window's own result: asked as before, Yes the default.
    h.dialogs.answers = {TMsgAnswer::Yes};
    h.btnRun()->click();
    QCOMPARE(h.dialogs.choices.size(), size_t(2));
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Notice);
  }

  // Saving the list over another file asks, Нет its default; over the
  // list's own file too, Да its default; over the board never.
  void savingTheListNeverReplacesAFileUnasked() {
    Harness h;
    const std::string board = Load(h, "R1=R9\r\n");
    const std::string victim = h.dir / "victim.pcb";
    WriteAll(victim, std::string(108 * 1024, 'x'));
    h.dialogs.files.push_back(QString::fromStdString(victim));
    h.btnReplaceListSave()->click();  // Esc
    QCOMPARE(h.dialogs.choices.size(), size_t(1));
    QCOMPARE(h.dialogs.choices[0].defaultButton, 1);
    QVERIFY2(h.dialogs.choices[0].text.contains(
                 QStringLiteral("\" уже существует. Заменить его?")),
             qPrintable(h.dialogs.choices[0].text));
    QCOMPARE(ReadAll(victim).size(), size_t(108 * 1024));

    h.dialogs.files.push_back(QString::fromStdString(board));
    h.btnReplaceListSave()->click();
    QCOMPARE(h.Errors().size(), size_t(1));
    QVERIFY(ReadAll(board).rfind("ACCEL_ASCII", 0) == 0);

    WriteAll(h.dir / "list.txt", "R1=R8\r\n");
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "list.txt"));
    h.dialogs.answers = {TMsgAnswer::Yes};
    h.btnReplaceListSave()->click();
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Question);
    QCOMPARE(ReadAll(h.dir / "list.txt"), std::string("R1=R9\r\n"));
    QCOMPARE(h.dialogs.choices.size(), size_t(1));
  }

  // A board given as the list is named as a board; the list stays.
  void aBoardIsNoList() {
    Harness h;
    const std::string board = Load(h, "R1=R9\r\n");
    h.dialogs.answers = {TMsgAnswer::Yes};  // replace the list
    h.dialogs.files.push_back(QString::fromStdString(board));
    h.btnReplaceListOpen()->click();
    QCOMPARE(h.Errors().size(), size_t(1));
    QVERIFY2(h.Errors()[0].find("— плата или схема P-CAD, а не список "
                                "замен.") != std::string::npos,
             h.Errors()[0].c_str());
    QCOMPARE(h.w->Repls().Count(), 1);
  }

  // The cell editor refuses the characters the rule names, as typed.
  void theEditorRefusesTheRulesCharacters() {
    Harness h;
    Load(h, "R1=R9\r\n");
    h.dgRepls()->setFocus();
    h.dgRepls()->MoveCurrent(1, 1, true);
    QTest::keyClick(h.dgRepls(), Qt::Key_F2);
    TypeFocused("1 ,-:2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string("R912"));
  }
};

int RunConsentTests(int argc, char** argv) {
  ConsentTest t;
  return ExecTests(&t, argc, argv);
}

#include "ConsentTest.moc"
