// korvane-cli rename, run as other programs run it.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <regex>
#include <set>

#include "CliBoards.h"
#include "CliRunner.h"
#include "TestUtil.h"
#include "board/BoardReader.h"
#include "platform/Platform.h"
#include "run/Rename.h"
#include "text/Cp1251.h"
#include "text/Text.h"

using testutil::TempDir;
using namespace clitest;

// The list swaps two names, which works only if each place is renamed once from its old name.
// Applied one after the other, R1=R2 and then R2=R1 would turn both parts into R1. The nodes
// checked below must come out as R2 and R1.
TEST(CliRename, WritesTheDerivedResultAndReportsIt) {
  TempDir dir;
  testutil::WriteAll(dir / "amp.pcb", kBoard);
  testutil::WriteAll(dir / "l.txt", "R1=R2\nR2=R1\n");
  // The net "R1" is renamed too: every place, as the core's run does.
  Result r = Cli({"rename", "amp.pcb", "--repl", "l.txt", "--places", "all"},
                 dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  // The result is named as its source was typed.
  EXPECT_EQ(r.out, "korvane-cli: amp_1.pcb: renamed copy written\n");
  const std::string got = testutil::ReadAll(dir / "amp_1.pcb");
  // Without --keep-path the first line names the source by its bare file name. It is the source's
  // name, not the result's, which is also why amp_1.pcb and core.pcb can be equal byte for byte.
  EXPECT_EQ(got.substr(0, got.find("\r\n")), "ACCEL_ASCII \"amp.pcb\"");
  EXPECT_NE(got.find("(node \"R2\" \"1\") (node \"R1\" \"1\")"),
            std::string::npos);

  // The same bytes as the core's run.
  korvane::TReplList repls;
  repls.Add(std::make_unique<korvane::TRepl>("R1", "R2"));
  repls.Add(std::make_unique<korvane::TRepl>("R2", "R1"));
  // The core writes the same pairs straight to another file, with no command line between, so a
  // difference in the bytes below comes from how the program set up its run.
  korvane::DoRename(dir / "amp.pcb", dir / "core.pcb", repls, true);
  EXPECT_EQ(got, testutil::ReadAll(dir / "core.pcb"));
  EXPECT_EQ(testutil::ReadAll(dir / "amp.pcb"), kBoard);
}

// Pairs that name no component are said one a line while they are few,
// and in one line, the first dozen named, when they are many.
TEST(CliRename, ManyPairsThatNameNothingAreSaidInOneLine) {
  // R1=R9 names a real part, so the run has something to write and ends with 0; the pairs that
  // name nothing are warnings and don't stop it.
  TempDir dir;
  testutil::WriteAll(dir / "b.pcb", kBoard);
  std::string list = "R1=R9\r\n";
  for (int i = 1; i <= 10000; ++i)
    list += "X" + std::to_string(i) + "=Y" + std::to_string(i) + "\r\n";
  testutil::WriteAll(dir / "l.txt", list);
  Result r = Cli({"rename", "b.pcb", "--repl", "l.txt", "--designators-only"},
                 dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  // Two lines in all: the summary checked next and one more. A warning for each pair would give
  // ten thousand.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
  // The first twelve are named in the order of the list, and the rest are counted: 10000 - 12 =
  // 9988.
  EXPECT_NE(r.err.find("korvane-cli: l.txt: warning: 10000 pairs name no "
                       "component and change nothing: \"X1\", \"X2\", "
                       "\"X3\", \"X4\", \"X5\", \"X6\", \"X7\", \"X8\", "
                       "\"X9\", \"X10\", \"X11\", \"X12\" and 9988 more\n"),
            std::string::npos)
      << r.err;
  // A dozen are still said each on its line.
  list = "R1=R9\r\n";
  for (int i = 1; i <= 12; ++i) list += "X" + std::to_string(i) + "=Y\r\n";
  testutil::WriteAll(dir / "l.txt", list);
  // The first run left b_1.pcb behind, so this one needs --yes to replace it.
  r = Cli({"rename", "b.pcb", "--repl", "l.txt", "--designators-only", "--yes"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.err.find("l.txt:13: warning: no component is named \"X12\""),
            std::string::npos)
      << r.err;
}

TEST(CliRename, OptionsForResultSuffixAndHeader) {
  TempDir dir;
  testutil::WriteAll(dir / "amp.pcb", kBoard);
  testutil::WriteAll(dir / "l.txt", "C5=C6\r\n");
  // No kinds of places are chosen, and the run still writes: a pair whose name also stood outside
  // the designators would end it with status 3, as ChosenKindsOfPlaces shows.
  Result r = Cli({"rename", dir / "amp.pcb", "--repl", dir / "l.txt",
                  "--suffix", "-new", "--keep-path"});
  EXPECT_EQ(r.rc, 0) << r.err;
  // With --keep-path the first line stays as it was too, so the whole result is the source with
  // one quoted name replaced. Comparing all the bytes also catches a change anywhere else.
  EXPECT_EQ(testutil::ReadAll(dir / "amp-new.pcb"),
            korvane::ReplaceAll(kBoard, "\"C5\"", "\"C6\""));
  // The folder has to be there before the run: the program doesn't create it, and
  // FailedChecksWriteNothing expects an error for a missing one.
  testutil::MakeDir(dir / "out", 0755);
  r = Cli({"rename", "amp.pcb", "--repl", "l.txt", "-o", "out/x.pcb"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(testutil::Exists(dir / "out/x.pcb"));
}

// "link/.." leads out of the link's target, not back to where the link
// stands: the program must read and write the files the system names.
#ifndef _WIN32
TEST(CliRename, PathsThroughLinksNameWhatTheSystemNames) {
  // work/link points to other/sub, so the system takes work/link/../x.pcb to other/x.pcb.
  // Shortening the path as text would give work/x.pcb instead. Both files exist and differ in
  // their parts, R1 against WRONG, so the wrong choice shows in the output and not as a missing
  // file.
  TempDir dir;
  testutil::MakeDir(dir / "work", 0755);
  testutil::MakeDir(dir / "other", 0755);
  testutil::MakeDir(dir / "other/sub", 0755);
  ASSERT_EQ(::symlink((dir / "other/sub").c_str(), (dir / "work/link").c_str()),
            0);
  testutil::WriteAll(dir / "other/x.pcb", kBoard);
  testutil::WriteAll(dir / "work/x.pcb",
                     "ACCEL_ASCII\r\n(netlist\r\n(compInst \"WRONG\"\r\n)\r\n)"
                     "\r\n");
  Result r = Cli({"list", "work/link/../x.pcb"}, dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 3), "R1\t");

  testutil::WriteAll(dir / "l.txt", "R1=R7\r\n");
  r = Cli(
      {"rename", "work/link/../x.pcb", "--repl", "l.txt", "--designators-only"},
      dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  // The derived name must follow the link as its source did: x_1.pcb belongs in other, beside the
  // x.pcb that was read.
  EXPECT_NE(testutil::ReadAll(dir / "other/x_1.pcb").find("\"R7\""),
            std::string::npos);
  // A path given with -o goes through the link as well, and the report repeats it as typed, not as
  // resolved.
  r = Cli({"rename", "work/link/../x.pcb", "--repl", "l.txt", "-o",
           "work/link/../y.pcb", "--designators-only"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(testutil::Exists(dir / "other/y.pcb"));
  EXPECT_EQ(r.out, "korvane-cli: work/link/../y.pcb: renamed copy written\n");
  // A result written by the shortened path would have landed in work and raised this count.
  EXPECT_EQ(testutil::ListFolder(dir / "work").size(), 2u);  // x.pcb, link

  // Messages name the file as it was typed.
  r = Cli({"list", "work/link/../none.pcb"}, dir.Path());
  EXPECT_EQ(r.err, "korvane-cli: work/link/../none.pcb: no such file\n");
}
#else
SKIPPED_ON_WINDOWS(CliRename, PathsThroughLinksNameWhatTheSystemNames,
                   "symbolic links need privileges on Windows")
#endif

TEST(CliRename, ExistingResultNeedsYes) {
  TempDir dir;
  testutil::WriteAll(dir / "amp.pcb", kBoard);
  testutil::WriteAll(dir / "amp_1.pcb", "existing");
  testutil::WriteAll(dir / "l.txt", "C5=C6\r\n");
  // Both runs use the same files and differ only in --yes, so the refusal and the replacement both
  // come from that option.
  Result r = Cli({"rename", dir / "amp.pcb", "--repl", dir / "l.txt"});
  EXPECT_EQ(r.rc, 1);
  // The window would ask; here the message says which file, that it
  // exists, and what --yes does.
  EXPECT_EQ(r.err, "korvane-cli: " + (dir / "amp_1.pcb") +
                       ": exists already: nothing written; add --yes to "
                       "replace it\n");
  EXPECT_EQ(testutil::ReadAll(dir / "amp_1.pcb"), "existing");
  r = Cli({"rename", dir / "amp.pcb", "--repl", dir / "l.txt", "--yes"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_NE(testutil::ReadAll(dir / "amp_1.pcb"), "existing");
}

TEST(CliRename, FailedChecksWriteNothing) {
  TempDir dir;
  testutil::WriteAll(dir / "amp.pcb", kBoard);
  // One bad pair refuses the whole list: R2=R3 is good, yet it isn't applied on its own. The
  // message gives the bad pair's line, 1, and a second one says that nothing was written.
  testutil::WriteAll(dir / "l.txt", "R1=\r\nR2=R3\r\n");
  Result r = Cli({"rename", dir / "amp.pcb", "--repl", dir / "l.txt"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "korvane-cli: " + (dir / "l.txt") +
                       ":1: the pair \"R1=\" has an empty side\n"
                       "korvane-cli: " +
                       (dir / "l.txt") +
                       ": nothing written: the list holds pairs the run "
                       "can't write (above); change them\n");
  // The list still holds its bad pair, but the only message is about the missing board.
  r = Cli({"rename", dir / "nothere.pcb", "--repl", dir / "l.txt"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err,
            "korvane-cli: " + (dir / "nothere.pcb") + ": no such file\n");
  // The list has to be good now, or the run would stop at its pairs and never reach the result's
  // missing folder.
  testutil::WriteAll(dir / "l.txt", "R2=R3\r\n");
  r = Cli({"rename", dir / "amp.pcb", "--repl", dir / "l.txt", "-o",
           dir / "missing/x.pcb"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err,
            "korvane-cli: " + (dir / "missing/x.pcb") + ": can't be written: " +
                testutil::SystemSays(ENOENT, 3 /* ERROR_PATH_NOT_FOUND */) +
                "\n");
  // Just amp.pcb and l.txt: none of the three failed runs left a result, a temporary file or the
  // folder "missing".
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(), 2u);
}

// Renaming chosen kinds of places: designators always, here with the
// silkscreen's free texts but not the nets; check says when that fits.
TEST(CliRename, ChosenKindsOfPlaces) {
  TempDir dir;
  // D1 stands in two kinds of places here, as a designator and as a free text on a layer. n.pcb
  // adds a net of the same name, a third kind, so the two boards tell apart advice for lettering
  // alone from advice for lettering with something else.
  const std::string board =
      "ACCEL_ASCII \"C:\\w\\t.pcb\"\r\n(netlist \"n\"\r\n"
      "  (compInst \"D1\"\r\n  )\r\n)\r\n"
      "(layerContents (layerNumRef 6)\r\n"
      "  (text (pt 1 2) \"D1\" (textStyleRef \"S\"))\r\n)\r\n";
  testutil::WriteAll(dir / "t.pcb", board);
  testutil::WriteAll(dir / "n.pcb", board + "(net \"D1\")\r\n");
  testutil::WriteAll(dir / "l.txt", "D1=D2\r\n");
  // The report's sentences, unfolded.
  auto said = [](const std::string& out) {
    // The report folds long sentences onto lines indented by six spaces. Each break with its
    // indent, 7 characters, becomes one space, so a sentence can be looked for whole wherever it
    // was folded. The replacement holds no line break, so the loop ends.
    std::string s = out;
    for (size_t at; (at = s.find("\n      ")) != std::string::npos;)
      s.replace(at, 7, " ");
    return s;
  };
  Result r = Cli({"check", "t.pcb", "--repl", "l.txt"}, dir.Path());
  // Status 3 says that a name of the list also stands outside the designators. It is neither a
  // failure (1) nor a wrong call (2), and rename gives the same status below when no places are
  // chosen.
  EXPECT_EQ(r.rc, 3);
  EXPECT_NE(
      said(r.out).find(": 1 free text; the run of every place would rename it "
                       "too. As it is lettering (a free text on the board), "
                       "--with-lettering renames it with the designator; "
                       "--designators-only leaves it alone."),
      std::string::npos)
      << r.out;
  // The net changes the advice: --with-lettering no longer covers every place, so the report must
  // say that it leaves the rest alone.
  r = Cli({"check", "n.pcb", "--repl", "l.txt"}, dir.Path());
  EXPECT_NE(said(r.out).find("--with-lettering renames the lettering with the "
                             "designators and leaves the rest alone; "
                             "--designators-only leaves them all alone."),
            std::string::npos)
      << r.out;

  // Blanks around the names and the comma are allowed. The result must have the part and the
  // lettering as D2 and the net still as D1.
  r = Cli({"rename", "n.pcb", "--repl", "l.txt", "-o", "out.pcb", "--places",
           " designators , texts"},
          dir.Path());
  ASSERT_EQ(r.rc, 0) << r.err;
  const std::string out = testutil::ReadAll(dir / "out.pcb");
  EXPECT_NE(out.find("(compInst \"D2\""), std::string::npos);
  EXPECT_NE(out.find("(text (pt 1 2) \"D2\""), std::string::npos);
  EXPECT_NE(out.find("(net \"D1\")"), std::string::npos);
  // "texts" alone still renames the designators; "all" is every place.
  r = Cli({"rename", "n.pcb", "--repl", "l.txt", "-o", "texts.pcb",
           "--places=texts"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  // The same bytes as the run that named both kinds, so leaving "designators" out makes no
  // difference.
  EXPECT_EQ(testutil::ReadAll(dir / "texts.pcb"), out);
  r = Cli({"rename", "n.pcb", "--repl", "l.txt", "-o", "all.pcb", "--places",
           "all"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  // Without a choice, a list whose pairs stand elsewhere writes nothing.
  r = Cli({"rename", "n.pcb", "--repl", "l.txt", "-o", "default.pcb"},
          dir.Path());
  // Status 3, and no file under the name given with -o: the program leaves the choice to the
  // caller and doesn't write a half-renamed board.
  EXPECT_EQ(r.rc, 3);
  EXPECT_FALSE(testutil::Exists(dir / "default.pcb"));
  EXPECT_NE(testutil::ReadAll(dir / "all.pcb").find("(net \"D2\")"),
            std::string::npos);
  // Wrong calls end with 2, so a script can tell them from a file that failed (1) and from a
  // choice still to be made (3).
  for (auto args : std::vector<std::vector<std::string>>{
           {"rename", "n.pcb", "--places", "wires"},
           {"rename", "n.pcb", "--places", "texts,"},
           {"rename", "n.pcb", "--places", "texts", "--designators-only"}}) {
    r = Cli(args, dir.Path());
    EXPECT_EQ(r.rc, 2) << testing::PrintToString(args);
  }
}

// On Carnivore2 (LF breaks, numeric designators, lettering ending in a
// line break): --with-lettering renames the part "1" and its lettering but
// not the pin label "1" of the connector's footprint in the library, and
// each line of the result keeps its LF.
TEST(CliRename, TheLetteringRunOnARealBoard) {
  TempDir dir;
  const std::string board =
      testutil::ReadAll(testutil::CorpusDir() + "/Carnivore2__carnivore2.pcb");
  testutil::WriteAll(dir / "c.pcb", board);
  // The name "1" is the hard case: a pin label can have the same text as the part, so matching the
  // text alone would rename both. C20 is there for its lettering.
  testutil::WriteAll(dir / "l.txt", "1=100\r\nC20=C99\r\n");
  // Two ways to ask for the same places, held to the same checks. The second round finds c_1.pcb
  // from the first, hence --yes.
  for (auto how : std::vector<std::vector<std::string>>{
           {"--with-lettering"}, {"--places", "designators,texts"}}) {
    std::vector<std::string> args = {"rename", "c.pcb", "--repl", "l.txt",
                                     "--yes"};
    args.insert(args.end(), how.begin(), how.end());
    const Result r = Cli(args, dir.Path());
    ASSERT_EQ(r.rc, 0) << r.err;
    const std::string out = testutil::ReadAll(dir / "c_1.pcb");
    // The label is looked for in the source first; if the corpus board didn't hold it in this
    // form, finding it in the result would prove nothing about the renaming.
    const std::string pinLabel =
        "        (text (pt -15.80749 mm 28.59999 mm) \"1\" (textStyleRef";
    EXPECT_NE(board.find(pinLabel), std::string::npos);
    EXPECT_NE(out.find(pinLabel), std::string::npos);
    EXPECT_NE(out.find("(compInst \"100\""), std::string::npos);
    // The break at the end of the lettering is written in the file as the four characters \r\n,
    // not as real control bytes. The name before it changes and this ending stays.
    EXPECT_NE(out.find("(text (pt 23487.5 27712.5) \"C99\\r\\n\""),
              std::string::npos);
    // The escape above is plain text, so it doesn't count here: this looks for a real CR byte,
    // which a result written with CR LF would have on each line.
    EXPECT_EQ(out.find('\r'), std::string::npos);  // LF as the source
    // Equal counts show that no line was added, dropped or joined.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'),
              std::count(board.begin(), board.end(), '\n'));
  }
}

TEST(CliRename, DesignatorsOnlyAndABoardWithItsSchematic) {
  TempDir dir;
  testutil::WriteAll(dir / "p.pcb", kPair);
  testutil::WriteAll(dir / "p.sch", kSchematic);
  testutil::WriteAll(dir / "l.txt", "D1=D2\r\n");
  // Only the second result exists. The first one's name is free, so a program that checked each
  // file just before writing it would already have written p_1.pcb.
  testutil::WriteAll(dir / "p_1.sch", "existing");
  // An existing result of the second file stops the whole call.
  Result r =
      Cli({"rename", "p.pcb", "p.sch", "--repl", "l.txt", "--designators-only"},
          dir.Path());
  EXPECT_EQ(r.rc, 1);
  // All targets are checked before the first is written, so a board never gets its new names while
  // its schematic keeps the old ones.
  EXPECT_FALSE(testutil::Exists(dir / "p_1.pcb"));
  EXPECT_EQ(testutil::ReadAll(dir / "p_1.sch"), "existing");

  r = Cli({"rename", "p.pcb", "p.sch", "--repl", "l.txt", "--designators-only",
           "--yes"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  // One line for each result, in the order the sources were given.
  EXPECT_EQ(r.out,
            "korvane-cli: p_1.pcb: renamed copy written\n"
            "korvane-cli: p_1.sch: renamed copy written\n");
  const std::string board = testutil::ReadAll(dir / "p_1.pcb");
  // The net's own name is also D1 and stays. The node inside it names the part, so it must follow
  // the designator, or the net would point to a part that is no longer there.
  EXPECT_NE(board.find("(net \"D1\" (node \"D2\" \"1\")"), std::string::npos);
  EXPECT_NE(testutil::ReadAll(dir / "p_1.sch").find("(compInst \"D2\""),
            std::string::npos);
  r = Cli({"rename", "p.pcb", "p.sch", "-o", "x.pcb"}, dir.Path());
  EXPECT_EQ(r.rc, 2);
  // The same board and list with every place chosen, to contrast with the run above: here the
  // net's own name changes too.
  r = Cli({"rename", "p.pcb", "--repl", "l.txt", "-o", "all.pcb", "--places",
           "all"},
          dir.Path());
  EXPECT_NE(testutil::ReadAll(dir / "all.pcb").find("(net \"D2\""),
            std::string::npos);  // every place: the net too
}
