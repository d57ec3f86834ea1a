// What the window shows of a list before it runs: the flags of each pair,
// the question before a run that would rename other places, and the look
// of the window around them (colours, the group box, the default button,
// fonts, help, the file dialogs).
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include "AppSetup.h"
#include "Colours.h"
#include "CorpusRun.h"
#include "Harness.h"
#include "Pictures.h"
#include "board/BoardReader.h"
#include "run/Check.h"
#include "run/Rename.h"

using testutil::ReadAll;
using testutil::WriteAll;

namespace {

const char kTurbo[] = "/turbofmpro__TurboFMpro.pcb";

// Whether the warning sign is drawn at the right edge of the "Чем" cell of
// `row`: a pixel of its colour there.
bool HasSign(TfrmMain& w, int row) {
  const QImage img =
      ControlOf<TDrawGrid>(w, "dgRepls")->viewport()->grab().toImage();
  const QRect cell = ControlOf<TDrawGrid>(w, "dgRepls")->CellRect(1, row);
  const QColor sign = w.WarningColour();
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.right() - kWarningSignGap - kWarningSignWidth;
         x <= cell.right(); ++x)
      if (img.pixel(x, y) == sign.rgb()) return true;
  return false;
}

// The corpus board in the harness' folder, chosen, with `list` loaded from
// a list file.
std::string LoadList(Harness& h, const std::string& list) {
  const std::string board = h.dir / "turbo.pcb";
  WriteAll(board, ReadAll(testutil::CorpusDir() + kTurbo));
  h.ChooseSource(board);
  WriteAll(h.dir / "list.txt", list);
  h.dialogs.files.push_back(QString::fromStdString(h.dir / "list.txt"));
  h.btnReplaceListOpen()->click();
  return board;
}

// The same with the list D1=D11, R10=R20, R20=R10.
std::string LoadSwapList(Harness& h) {
  return LoadList(h, "D1=D11\r\nR10=R20\r\nR20=R10\r\n");
}

korvane::TReplList SwapList() {
  korvane::TReplList l;
  for (auto [o, n] : std::vector<std::pair<const char*, const char*>>{
           {"D1", "D11"}, {"R10", "R20"}, {"R20", "R10"}})
    l.Add(std::make_unique<korvane::TRepl>(o, n));
  return l;
}

}  // namespace

class FlagsTest : public QObject {
  Q_OBJECT
 private slots:
  void flaggedPairsShowASignAndSayWhy() {
    Harness h;
    LoadSwapList(h);
    QVERIFY(h.Errors().empty());
    const auto& checks = h.w->ReplChecks();
    QCOMPARE(checks.size(), size_t(3));
    QCOMPARE(checks[0].Flags, unsigned(korvane::cfCollides));
    QCOMPARE(checks[1].Flags, unsigned(korvane::cfCollides));
    QCOMPARE(checks[2].Flags, 0u);
    QVERIFY(HasSign(*h.w, 1));
    QVERIFY(HasSign(*h.w, 2));
    QVERIFY(!HasSign(*h.w, 3));

    const QString d1 =
        "\"D1\" стоит и в других местах (19 мест): 1 вывод, цепь \"D1\" (18 "
        "соединений); переименование всех мест изменило бы и их. «Только "
        "обозначения» оставит их как есть.";
    QCOMPARE(h.w->ReplRowHint(1), d1);
    QCOMPARE(h.w->ReplRowHint(2),
             QString("\"R10\" стоит и в других местах (42 места): стиль "
                     "площадок, переходов или текста \"R10\" (42 применения); "
                     "переименование всех мест изменило бы и их. «Только "
                     "обозначения» оставит их как есть."));
    QCOMPARE(h.w->ReplRowHint(3), QString());
    // Hovering shows the same as a tooltip, and nothing on a clean row.
    QWidget* vp = h.dgRepls()->viewport();
    const QPoint at = h.dgRepls()->CellRect(0, 1).center();
    QHelpEvent hover(QEvent::ToolTip, at, vp->mapToGlobal(at));
    QApplication::sendEvent(vp, &hover);
    const QLabel* tip = h.w->Tip();
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->text(), d1);
    // Inside the window, below the row it speaks of, and every click goes
    // through it to what lies beneath; a click puts it away.
    QVERIFY(h.w->frameGeometry().contains(tip->geometry()));
    QVERIFY(tip->geometry().top() >
            vp->mapToGlobal(h.dgRepls()->CellRect(0, 1).bottomLeft()).y());
    QVERIFY(tip->windowFlags() & Qt::WindowTransparentForInput);
    QVERIFY(tip->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mouseClick(vp, Qt::LeftButton, {}, at);
    QVERIFY(!tip->isVisible());
    QApplication::sendEvent(vp, &hover);
    QVERIFY(tip->isVisible());
    const QPoint clean = h.dgRepls()->CellRect(0, 3).center();
    QHelpEvent hoverClean(QEvent::ToolTip, clean, vp->mapToGlobal(clean));
    QApplication::sendEvent(vp, &hoverClean);
    QVERIFY(!tip->isVisible());

    // The flags follow the list: a new name that two parts would share.
    h.w->dgReplsSetEditText(1, 3, "R1");
    QCOMPARE(h.w->ReplChecks()[2].Flags, unsigned(korvane::cfDuplicate));
    QVERIFY(HasSign(*h.w, 3));
    QVERIFY(h.w->ReplRowHint(3).contains("носили бы 2 компонента"));
    h.dgRepls()->MoveCurrent(1, 1, true);
    h.btnDelete()->click();
    QCOMPARE(h.w->ReplChecks().size(), size_t(2));
    QCOMPARE(h.w->ReplChecks()[0].Old, std::string("R10"));
  }

  void aListFileNameWithBlanksIsFlagged() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", {"R5", "R6"}));
    WriteAll(h.dir / "l.txt", "R5=R7   \r\nR6=R8\r\n");
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "l.txt"));
    h.btnReplaceListOpen()->click();
    QCOMPARE(h.w->ReplChecks()[0].Flags,
             unsigned(korvane::cfBadChar | korvane::cfUnsafe));
    QCOMPARE(h.w->ReplChecks()[1].Flags, 0u);
    QVERIFY(HasSign(*h.w, 1));
    QVERIFY(!HasSign(*h.w, 2));
    // The blanks would go into the board: the run refuses the list.
    h.btnRun()->click();
    QCOMPARE(h.LastError(),
             std::string("Список замен содержит недопустимые обозначения:\r\n"
                         "R5 → \"R7   \"\r\nОбозначение не может содержать "
                         "кавычку или управляющий символ, начинаться или "
                         "кончаться пробелом: файл был бы испорчен; не может "
                         "содержать знак =: список замен не смог бы назвать "
                         "его снова. Исправьте эти пары."));
    QVERIFY(!testutil::Exists(h.dir / "b_1.pcb"));

    // "R2=R2=R3" would name a component no list file can name again.
    WriteAll(h.dir / "eq.txt", "R5=R5=R3\r\n");
    h.dialogs.answers.push_back(TMsgAnswer::Yes);
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "eq.txt"));
    h.btnReplaceListOpen()->click();
    QVERIFY(h.w->ReplChecks()[0].Flags & korvane::cfUnsafe);
    h.btnRun()->click();
    QVERIFY(h.LastError().find("\r\nR5 → R5=R3\r\n") != std::string::npos);
    QVERIFY(!testutil::Exists(h.dir / "b_1.pcb"));
  }

  void noBoardNoFlags() {
    Harness h;
    h.LoadList({{"R1", ""}});
    QVERIFY(h.w->ReplChecks().empty());
    QVERIFY(h.w->ReplRowHint(1).isEmpty());
  }

  // Each answer to the question: the designators-only bytes, the bytes of
  // the run as it always was, or nothing written.
  void aCollidingRunAsksFirst() {
    Harness h;
    const std::string board = LoadSwapList(h);
    const std::string dst = h.dir / "turbo_1.pcb";
    korvane::DoRename(board, h.dir / "only.pcb", SwapList(), true, nullptr,
                      korvane::TRenameMode::DesignatorsOnly());
    korvane::DoRename(board, h.dir / "all.pcb", SwapList(), true);
    QVERIFY(ReadAll(h.dir / "only.pcb") != ReadAll(h.dir / "all.pcb"));

    h.dialogs.choiceAnswers.push_back(3);  // Отмена
    h.btnRun()->click();
    QCOMPARE(h.dialogs.choices.size(), size_t(1));
    const auto& q = h.dialogs.choices[0];
    QCOMPARE(q.caption, QString("Korvane"));
    QCOMPARE(q.buttons,
             QStringList({"Только обозначения", "Обозначения и надписи",
                          "Все вхождения", "Отмена"}));
    QCOMPARE(q.defaultButton, 0);  // nets and pins: keep to the designators
    QCOMPARE(q.escapeButton, 3);
    QVERIFY(
        q.list.contains("D1 → D11: 1 вывод, цепь \"D1\" (18 соединений)\n"));
    QVERIFY(
        q.list.contains("R10 → R20: стиль площадок, переходов или текста "
                        "\"R10\" (42 применения)\n"));
    QVERIFY(!q.whole().contains("R20 → R10"));
    QVERIFY(!testutil::Exists(dst));
    QVERIFY(h.dialogs.messages.empty());  // no notice, no error

    h.dialogs.choiceAnswers.push_back(0);
    h.btnRun()->click();
    QVERIFY(h.Errors().empty());
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Notice);
    QVERIFY(ReadAll(dst) == ReadAll(h.dir / "only.pcb"));

    h.dialogs.answers.push_back(TMsgAnswer::Yes);  // replace the result
    h.dialogs.choiceAnswers.push_back(2);
    h.btnRun()->click();
    QVERIFY(ReadAll(dst) == ReadAll(h.dir / "all.pcb"));
    QCOMPARE(h.dialogs.choices.size(), size_t(3));

    // Refusing the overwrite asks nothing more.
    h.btnRun()->click();
    QCOMPARE(h.dialogs.choices.size(), size_t(3));
  }

  void aCleanListRunsWithoutAsking() {
    Harness h;
    const std::string board = h.dir / "turbo.pcb";
    WriteAll(board, ReadAll(testutil::CorpusDir() + kTurbo));
    h.ChooseSource(board);
    h.LoadList({{"R20", "R99"}});
    h.btnRun()->click();
    QVERIFY(h.dialogs.choices.empty());
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Notice);
  }

  // R10 is a part already: the run asks before two parts share the name.
  void aRunThatWouldShareADesignatorAsksFirst() {
    Harness h;
    const std::string board = LoadList(h, "R20=R10\r\n");
    QCOMPARE(h.w->ReplChecks()[0].Flags, unsigned(korvane::cfDuplicate));
    const std::string dst = h.dir / "turbo_1.pcb";

    h.btnRun()->click();  // Esc
    QCOMPARE(h.dialogs.choices.size(), size_t(1));
    const auto& q = h.dialogs.choices[0];
    QCOMPARE(q.buttons, QStringList({"Продолжить", "Отмена"}));
    QCOMPARE(q.defaultButton, 1);
    QCOMPARE(q.escapeButton, 1);
    QVERIFY2(q.list.contains("R20 → R10: После переименования обозначение "
                             "\"R10\" носили бы 2 компонента."),
             qPrintable(q.whole()));
    QVERIFY(!testutil::Exists(dst));
    QVERIFY(h.dialogs.messages.empty());

    h.dialogs.choiceAnswers.push_back(0);  // Продолжить
    h.btnRun()->click();
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Notice);
    korvane::TReplList list;
    list.Add(std::make_unique<korvane::TRepl>("R20", "R10"));
    korvane::DoRename(board, h.dir / "core.pcb", list, true);
    QVERIFY(ReadAll(dst) == ReadAll(h.dir / "core.pcb"));
  }

  // D1 and D6 are both data nets: renaming every place makes them one, and
  // the question says that first.
  void twoNetsMadeOneComeFirstInTheQuestion() {
    Harness h;
    const std::string board = LoadList(h, "D1=D6\r\n");
    const QString merges = QStringLiteral(
        "Имя \"D1\" (цепь) станет \"D6\", а оно уже занято: цепи \"D1\" и "
        "\"D6\" слились бы в одно.");
    QVERIFY(h.w->ReplRowHint(1).contains(merges));
    h.dialogs.choiceAnswers.push_back(0);  // Только обозначения
    h.btnRun()->click();
    QCOMPARE(h.dialogs.choices.size(), size_t(1));
    QVERIFY2(h.dialogs.choices[0].text.startsWith(merges),
             qPrintable(h.dialogs.choices[0].text));
    korvane::TReplList list;
    list.Add(std::make_unique<korvane::TRepl>("D1", "D6"));
    korvane::DoRename(board, h.dir / "only.pcb", list, true, nullptr,
                      korvane::TRenameMode::DesignatorsOnly());
    QVERIFY(ReadAll(h.dir / "turbo_1.pcb") == ReadAll(h.dir / "only.pcb"));
  }

  // C10's only other place on Carnivore2 is its lettering "C10\r\n": the
  // question names it apart and offers the lettering run first, which
  // writes what the command line's --with-lettering writes; «Все вхождения»
  // on D1=D6 says in its notice which nets and pins it made one.
  void letteringFirstAndMergesInTheNotice() {
    Harness h;
    const std::string board = h.dir / "c.pcb";
    WriteAll(board,
             ReadAll(testutil::CorpusDir() + "/Carnivore2__carnivore2.pcb"));
    h.ChooseSource(board);
    WriteAll(h.dir / "list.txt", "C10=C910\r\n");
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "list.txt"));
    h.btnReplaceListOpen()->click();
    QVERIFY(h.w->ReplRowHint(1).contains(QStringLiteral(
        "Это надпись (свободный текст на плате): «Обозначения и надписи» "
        "переименует её вместе с обозначением")));
    h.dialogs.choiceAnswers.push_back(1);  // Обозначения и надписи
    h.btnRun()->click();
    QCOMPARE(h.dialogs.choices.size(), size_t(1));
    const auto& q = h.dialogs.choices[0];
    QCOMPARE(q.defaultButton, 1);
    QVERIFY2(q.list.contains(QStringLiteral("C10 → C910: 1 свободный текст\n")),
             qPrintable(q.whole()));
    korvane::TReplList list;
    list.Add(std::make_unique<korvane::TRepl>("C10", "C910"));
    korvane::DoRename(
        board, h.dir / "core.pcb", list, true, nullptr,
        korvane::TRenameMode(korvane::PlaceBit(korvane::TPlace::Text)));
    QVERIFY(ReadAll(h.dir / "c_1.pcb") == ReadAll(h.dir / "core.pcb"));
    QVERIFY(ReadAll(h.dir / "c_1.pcb").find("\"C910\\r\\n\"") !=
            std::string::npos);

    Harness t;
    LoadList(t, "D1=D6\r\n");
    t.dialogs.choiceAnswers.push_back(2);  // Все вхождения
    t.btnRun()->click();
    QCOMPARE(t.dialogs.choices[0].defaultButton, 0);
    // Two nets made one is written only with consent, asked once the run
    // is chosen; Esc writes nothing.
    QCOMPARE(t.dialogs.choices.size(), size_t(2));
    QVERIFY(t.dialogs.messages.empty());
    QVERIFY(!testutil::Exists(t.dir / "turbo_1.pcb"));
    t.dialogs.choiceAnswers = {2, 0};  // Все вхождения, Продолжить
    t.btnRun()->click();
    QCOMPARE(t.dialogs.choices.size(), size_t(4));
    const auto& consent = t.dialogs.choices[3];
    QCOMPARE(consent.buttons, QStringList({"Продолжить", "Отмена"}));
    QCOMPARE(consent.defaultButton, 1);
    QVERIFY2(consent.list.contains(
                 QStringLiteral("D1 → D6: Имя \"D1\" (цепь) станет \"D6\"")),
             qPrintable(consent.whole()));
    QVERIFY(t.Errors().empty());
    const QString notice = t.dialogs.messages.back().text;
    QVERIFY2(notice.endsWith(QStringLiteral(
                 "\r\nЦепи \"D1\" и \"D6\" слились в одно: цепь \"D6\"; выводы "
                 "\"D1\" и \"D6\" слились в одно: вывод \"D6\".")),
             qPrintable(notice));
  }

  // A list saved as UTF-8 reads as Windows-1251; a Cyrillic С where the
  // old one has a Latin C is flagged.
  void aUtf8ListAndLettersOfAnotherScript() {
    Harness h;
    h.ChooseSource(h.Board("b.pcb", {"C1", "C2"}));
    WriteAll(h.dir / "l.txt",
             "\xEF\xBB\xBF"
             "C1=\xD0\xA1"
             "101\r\n");
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "l.txt"));
    h.btnReplaceListOpen()->click();
    QVERIFY(h.Errors().empty());
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string("\xD1"
                                                          "101"));
    QCOMPARE(h.w->ReplChecks()[0].Flags, unsigned(korvane::cfScript));
    QVERIFY2(h.w->ReplRowHint(1).contains(QStringLiteral(
                 "\"C1\" написано латинскими буквами (C U+0043), а \"С101\" — "
                 "кириллическими буквами (С U+0421)")),
             qPrintable(h.w->ReplRowHint(1)));
    QVERIFY(HasSign(*h.w, 1));
    // A character the code page lacks keeps the list as it was.
    WriteAll(h.dir / "bad.txt", "C1=\xE2\x84\xA6\r\n");
    h.dialogs.answers.push_back(TMsgAnswer::Yes);  // replace the list
    h.dialogs.files.push_back(QString::fromStdString(h.dir / "bad.txt"));
    h.btnReplaceListOpen()->click();
    QCOMPARE(h.LastError(),
             std::string("Строка 1 списка замен содержит символ U+2126, "
                         "которого нет в кодировке Windows-1251. Замените его "
                         "и загрузите список снова."));
    QCOMPARE(h.w->Repls().Items(0).NewRefdes, std::string("\xD1"
                                                          "101"));
  }

  // A board cut short is shown, and the user hears of it once; a P-CAD
  // binary board says what it is and how to get the ASCII file.
  void boardsThatCantBeTrusted() {
    Harness h;
    const std::string whole = ReadAll(h.Board("b.pcb", {"R1", "R2"}));
    const std::string cut = h.dir / "cut.pcb";
    WriteAll(cut, whole.substr(0, whole.size() - 3));
    h.ChooseSource(cut);
    QCOMPARE(h.dialogs.messages.size(), size_t(1));
    QCOMPARE(h.dialogs.messages[0].kind, TMsgKind::Warning);
    QCOMPARE(h.dialogs.messages[0].text.toStdString(),
             "Файл \"" + cut +
                 "\" заканчивается на строке 11 внутри незакрытого блока: "
                 "возможно, он обрезан (файл P-CAD кончается строкой \")\"). "
                 "Проверьте его, прежде чем заменять.");
    QCOMPARE(h.w->Comps().Count(), 2);
    h.edPrefix()->setText("N");
    h.btnInsertAll()->click();
    h.btnRun()->click();
    QCOMPARE(h.dialogs.messages.size(), size_t(2));  // no second warning
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Notice);

    const std::string binary =
        testutil::CorpusDir() + "/../unreadable/binary/zxevo__rev_c_zxevo.pcb";
    h.ChooseSource(binary);
    const std::string said = h.LastError();
    QVERIFY2(
        said.find("zxevo__rev_c_zxevo.pcb\" не ASCII PCB. Это двоичный файл "
                  "P-CAD. Откройте его в P-CAD и сохраните в формате ASCII "
                  "(File > Save As, тип файла ASCII), затем выберите "
                  "сохранённый файл.") != std::string::npos,
        said.c_str());
    QCOMPARE(h.w->SrcFileName(), cut);  // the board shown stays

    // A board holding a NUL is refused when it is chosen, as the run would
    // refuse it; the board shown stays, its names too.
    // ("nul.pcb" would be Windows' null device.)
    const std::string nul = h.dir / "zero.pcb";
    WriteAll(nul, "ACCEL_ASCII \"x\"\r\n(netlist \"n\"\r\n" +
                      std::string(1, '\0') + ")\r\n");
    h.ChooseSource(nul);
    QVERIFY2(h.LastError().find("содержит байт с кодом 0 (позиция 31)") !=
                 std::string::npos,
             h.LastError().c_str());
    QCOMPARE(h.w->SrcFileName(), cut);
    QCOMPARE(h.edSrcFile()->text(), Shown(cut));
    QCOMPARE(h.edDstFile()->text(), Shown(h.dir / "cut_1.pcb"));
    QCOMPARE(h.w->Comps().Count(), 2);
  }

  // Every corpus file through the window gives the core's bytes, with each
  // of the question's answers.
  void theCorpusThroughTheWindow() {
    testutil::TempDir out;
    std::string error;
    const auto files = RunCorpusThroughTheWindow(out.Path(), error);
    QVERIFY2(!files.empty(), error.c_str());
    for (const std::string& file : files) {
      korvane::TCompList comps;
      korvane::ReadBoard(file, korvane::TReplList(), comps);
      korvane::TReplList pairs;
      for (int i = 0; i < comps.Count(); ++i)
        pairs.Add(std::make_unique<korvane::TRepl>(
            comps.Items(i).Refdes, "N" + comps.Items(i).Refdes));
      const std::string name = file.substr(file.find_last_of("/\\") + 1);
      korvane::DoRename(file, out / "core.all", pairs, true);
      korvane::DoRename(file, out / "core.desig", pairs, true, nullptr,
                        korvane::TRenameMode::DesignatorsOnly());
      korvane::DoRename(
          file, out / "core.lett", pairs, true, nullptr,
          korvane::TRenameMode(korvane::PlaceBit(korvane::TPlace::Text)));
      QVERIFY2(ReadAll(out / (name + ".all")) == ReadAll(out / "core.all"),
               name.c_str());
      QVERIFY2(ReadAll(out / (name + ".desig")) == ReadAll(out / "core.desig"),
               name.c_str());
      QVERIFY2(ReadAll(out / (name + ".lett")) == ReadAll(out / "core.lett"),
               name.c_str());
    }
  }

  void coloursReadWell() {
    Harness h;
    const QPalette& pal = h.w->palette();
    for (const QColor& back : {QColor(Qt::white), pal.color(QPalette::Base),
                               pal.color(QPalette::Highlight)})
      QVERIFY2(ContrastRatio(h.w->WarningColour(), back) >= 4.5,
               qPrintable(back.name()));
    for (QLabel* l : {h.lblComps(), h.lblReplace(), h.lblEmail()}) {
      const QColor text = l->palette().color(QPalette::WindowText);
      QVERIFY2(ContrastRatio(text, pal.color(QPalette::Window)) >= 4.5,
               qPrintable(l->text()));
      QVERIFY(text.blue() > text.red());  // still the accent blue
    }
    // Drawn in that colour: the darkest pixel of the text is it, within
    // what smoothing leaves.
    const QImage img = h.lblComps()->grab().toImage();
    const QColor want = h.lblComps()->palette().color(QPalette::WindowText);
    QColor darkest = Qt::white;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, y).lightness() < darkest.lightness())
          darkest = img.pixelColor(x, y);
    QVERIFY2(std::abs(darkest.red() - want.red()) < 40 &&
                 std::abs(darkest.green() - want.green()) < 40 &&
                 std::abs(darkest.blue() - want.blue()) < 40,
             qPrintable(darkest.name() + " " + want.name()));
  }

  // The caption on the frame's top line, the edit boxes inside the frame.
  void theGroupBoxEnclosesItsBoxes() {
    Harness h;
    QGroupBox* g = h.grbInsertOpt();
    const QImage img = g->grab().toImage();
    const int line = QFontMetrics(g->font()).height() / 2;
    const QRgb frame = g->palette().color(QPalette::Mid).rgb();
    QCOMPARE(img.pixel(0, line + 5), frame);            // the left side
    QCOMPARE(img.pixel(g->width() - 20, line), frame);  // the top line
    QVERIFY(img.pixel(12, line) != frame);              // the caption's gap
    QVERIFY(line < h.edPrefix()->y() && line < h.lblPrefix()->y());
    QCOMPARE(img.pixel(g->width() / 2, g->height() - 2), frame);
    QVERIFY(h.edPrefix()->geometry().bottom() < g->height() - 2);
  }

  void theRunButtonStaysTheDefault() {
    Harness h;
    QVERIFY(h.btnRun()->isDefault());
    QTest::mouseClick(h.btnRun(), Qt::LeftButton);  // takes the focus
    h.btnHelp()->setFocus();
    QVERIFY(h.btnHelp()->isDefault() && !h.btnRun()->isDefault());
    h.edPrefix()->setFocus();
    QVERIFY(h.btnRun()->isDefault());
    QVERIFY(!h.btnHelp()->isDefault() && !h.btnClose()->isDefault());
    QTest::mouseClick(h.btnRun(), Qt::LeftButton);
    h.edDstFile()->setFocus();
    QVERIFY(h.btnRun()->isDefault());
  }

  void oneFontEverywhere() {
    const QFont f = WindowFont();
    QCOMPARE(QApplication::font().pixelSize(), f.pixelSize());
    QCOMPARE(QApplication::font().family(), f.family());
    QCOMPARE(QToolTip::font().pixelSize(), f.pixelSize());
    QCOMPARE(QApplication::font("QMessageBox").pixelSize(), f.pixelSize());
  }

  void helpFallsBackToItsPages() {
    Harness h;
    const QString chm = Shown(h.dir / "help.chm");
    const QString html = Shown(h.dir / "help/index.html");
    h.dialogs.unopenable = {chm};
    h.btnHelp()->click();
    QCOMPARE(h.dialogs.openedFiles, (std::vector<QString>{chm, html}));
    QVERIFY(h.dialogs.messages.empty());
    // Where neither file is there, the help is missing where it should be.
    h.dialogs.unopenable = {chm, html};
    h.btnHelp()->click();
    QCOMPARE(h.dialogs.messages.size(), size_t(1));
    QCOMPARE(h.dialogs.messages.back().kind, TMsgKind::Warning);
    QVERIFY(h.dialogs.messages.back().text.startsWith(
        QString::fromUtf8("Справки нет там, где она должна быть: ") + chm));
    // With the help there and no program for either, the person is told
    // where the pages are.
    WriteAll(h.dir / "help.chm", "ITSF");
    h.btnHelp()->click();
    QCOMPARE(h.dialogs.messages.size(), size_t(2));
    QVERIFY(h.dialogs.messages.back().text.endsWith(html));
  }

  void theListIsSavedBesideTheBoard() {
    Harness h;
    testutil::MakeDir(h.dir / "boards");
    const std::string board = h.dir / "boards/b.pcb";
    WriteAll(board, ReadAll(h.Board("b.pcb", {"R1"})));
    h.ChooseSource(board);
    h.InsertEvery();
    h.dialogs.files.push_back(std::nullopt);
    h.btnReplaceListSave()->click();
    const auto& state = h.dialogs.fileCalls.back().before;
    QCOMPARE(state.FileName, QString());
    QCOMPARE(QDir(state.InitialDir).canonicalPath(),
             QDir(QString::fromStdString(h.dir / "boards")).canonicalPath());
  }

  // Qt's own dialog, in Russian throughout, its columns wide enough.
  void theFileDialogSpeaksRussian() {
    testutil::TempDir dir;
    testutil::MakeDir(dir / "boards");
    WriteAll(dir / "big.pcb", std::string(3000, 'x'));
    TQtUserDialogs real;
    QString type, size, header;
    bool fits = true, native = false;
    // The dialog lists a folder in the background: look until both rows are
    // there, then close it.
    QTimer poll;
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dlg) return;
      native = !dlg->testOption(QFileDialog::DontUseNativeDialog);
      if (native) {  // nothing of Qt's own to look at
        poll.stop();
        dlg->reject();
        return;
      }
      auto* view = dlg->findChild<QTreeView*>("treeView");
      QAbstractItemModel* m = view ? view->model() : nullptr;
      for (int r = 0; m && r < m->rowCount(view->rootIndex()); ++r) {
        const QModelIndex name = m->index(r, 0, view->rootIndex());
        if (name.data().toString() == "boards")
          type = m->index(r, 2, view->rootIndex()).data().toString();
        if (name.data().toString() == "big.pcb")
          size = m->index(r, 1, view->rootIndex()).data().toString();
      }
      if ((type.isEmpty() || size.isEmpty()) && ++tries < 100) return;
      if (view) {
        header = m->headerData(1, Qt::Horizontal).toString();
        const QFontMetrics fm = view->fontMetrics();
        for (int c = 1; c < 4; ++c)
          for (int r = 0; r < m->rowCount(view->rootIndex()); ++r)
            if (view->header()->sectionSize(c) <=
                fm.horizontalAdvance(
                    m->index(r, c, view->rootIndex()).data().toString())) {
              fits = false;
              qWarning() << "column" << c << "of"
                         << view->header()->sectionSize(c) << "cuts"
                         << m->index(r, c, view->rootIndex()).data();
            }
      }
      poll.stop();
      dlg->reject();
    });
    poll.start(50);
    TFileDialogState state;
    state.Filter = "P-CAD PCB ASCII файлы (*.pcb)|*.pcb";
    state.InitialDir = QString::fromStdString(dir.Path());
    QVERIFY(!real.Execute(nullptr, TFileDialogKind::Open, state));
#ifdef _WIN32
    // Windows shows its own dialog, in the user's language; Qt has no
    // columns of its own to look at there.
    QVERIFY(native);
#else
    QVERIFY(!native);
    QCOMPARE(type, QString("Папка"));
    QCOMPARE(size, QString("2,9 КБ"));
    QCOMPARE(header, QString("Размер"));
    QVERIFY(fits);
#endif
  }
};

int RunFlagsTests(int argc, char** argv) {
  FlagsTest t;
  return ExecTests(&t, argc, argv);
}

#include "FlagsTest.moc"
