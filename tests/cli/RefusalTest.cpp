// What korvane-cli refuses, asks for and warns of before it writes a board
// it can't stand behind, on real boards.
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "TestUtil.h"

using namespace clitest;

namespace {

// A corpus file copied where its results can be written beside it.
std::string Copy(const TempDir& dir, const std::string& corpusName,
                 const std::string& as) {
  // The corpus folder is only read: the runs write beside the copy, in the test's temporary
  // folder.
  testutil::WriteAll(
      dir / as, testutil::ReadAll(testutil::CorpusDir() + "/" + corpusName));
  return as;
}

// A plain substring search: no character is special, as it would be in a pattern. An empty part is
// found in any text, so an expectation has to hold words to check something.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

// One rename a row, on the same board with another list. A row fixes three things that must agree:
// the exit status, a piece of what stderr says, and whether the result file appeared.
TEST(CliRefusal, ListsThatWouldBreakOrChangeTheBoard) {
  const struct {
    const char* what;
    const char* list;
    // Added after the fixed words "rename c.pcb --repl l.txt". On this board C1 also names pins,
    // so a row that renames C1 has to choose the run (--designators-only or --places), unless the
    // question about those places is itself what it tests; otherwise that question could hide the
    // finding meant.
    std::vector<std::string> options;
    // 0 when the result was written, 1 when the list is refused outright, 3 when the run needs a
    // choice or a consent, or finds nothing to rename.
    int rc;
    // Sought anywhere in stderr, so a row may quote a whole message, its beginning or a part from
    // the middle.
    const char* says;  // on stderr
    // Whether c_1.pcb, the result's name when no option gives another, exists after the run.
    bool written;
  } cases[] = {
      {"a blank as the old designator",
       " =C5\r\n",
       {},
       1,
       "korvane-cli: l.txt:1: the pair \" =C5\" would break the file: a "
       "designator may not hold a double quote or a control character, nor "
       "begin or end with a blank\n"
       "korvane-cli: l.txt: nothing written: the list holds pairs the run "
       "can't write (above); change them\n",
       false},
      {"a quote in the new one",
       "C1=C\"1\r\n",
       {"--designators-only"},
       1,
       "korvane-cli: l.txt:1: the pair \"C1=C\"1\" would break the file",
       false},
      {"a control character",
       "C1=C\x01\r\n",
       {"--designators-only"},
       1,
       "korvane-cli: l.txt:1: the pair \"C1=C\x01\" would break the file",
       false},
      {"two components named C2",
       "C1=C2\r\n",
       {"--designators-only"},
       3,
       "korvane-cli: nothing written: the run needs your consent to what "
       "follows:\n"
       "  c.pcb: C1=C2\n"
       "    - After the run, 2 components would be named \"C2\".\n"
       "Change those pairs, or add --allow duplicates to write it so.\n",
       false},
      {"two components, allowed",
       "C1=C2\r\n",
       {"--designators-only", "--allow-duplicates"},
       0,
       "c.pcb: 1 designator renamed (5 places); no other places changed\n",
       true},
      {"C1 also names pins, no run chosen",
       "C1=C91\r\n",
       {},
       3,
       "korvane-cli: nothing written: old designators also stand in places "
       "that aren't designators:\n  c.pcb: C1=C91\n",
       false},
      {"the same with every place",
       "C1=C91\r\n",
       {"--places", "all"},
       0,
       "c.pcb: 1 designator renamed (5 places); other places changed: 3 pins, "
       "1 free text\n",
       true},
      {"a clean list runs as it always did",
       "C30=C930\r\nAU1=AU9\r\n",
       {},
       0,
       "c.pcb: 2 designators renamed (16 places); no other places changed\n",
       true},
      {"lettering ending in a line break: the lettering run comes first",
       "C10=C910\r\n",
       {},
       3,
       ": 1 free text ending in a line break.",
       false},
      {"lettering ending in a line break, the lettering run",
       "C10=C910\r\n",
       {"--with-lettering"},
       0,
       "c.pcb: 1 designator renamed (5 places); other places changed: 1 free "
       "text\n",
       true},
      {"a list without pairs writes nothing",
       "C1\r\n\r\n=C2\r\n",
       {},
       3,
       "korvane-cli: l.txt: warning: lines 1, 3 hold no pair OLD=NEW and are "
       "skipped\n"
       "korvane-cli: l.txt: the list holds no pairs: nothing written\n",
       false},
      {"no pair names a component: nothing written",
       "NOPE1=NOPE2\r\nC1=C1\r\n",
       {},
       3,
       "c.pcb: no pair of the list names a component of this file: nothing "
       "written; check the old designators of the list\n",
       false},
      {"a side holding = is refused",
       "R2=R2=R3\r\n",
       {},
       1,
       "korvane-cli: l.txt:1: the pair \"R2=R2=R3\" holds \"=\" in a "
       "designator: no list file could name it again\n",
       false},
      {"a refused pair is named by its own line",
       "; a comment\r\nC30=C9\"30\r\n",
       {},
       1,
       "korvane-cli: l.txt:2: the pair \"C30=C9\"30\" would break the file",
       false},
      {"a comment after a pair: a blank is no character of a designator",
       "C30=C930 # swap\r\n",
       {},
       3,
       "  c.pcb: C30=C930 # swap\n"
       "    - \"C930 # swap\" holds a blank, which a designator may not "
       "hold.\n"
       "Change those pairs, or add --allow badchar to write it so.\n",
       false},
      {"...written with consent",
       "C30=C930 # swap\r\n",
       {"--allow", "badchar"},
       0,
       "c.pcb: 1 designator renamed",
       true},
      {"a hyphen and a blank inside",
       "C30=C-30\r\nAU1=AU 9\r\n",
       {},
       3,
       "add --allow badchar to write it so.\n",
       false},
      {"two consents at once, one given",
       "C30=C1\r\nAU1=AU-9\r\n",
       {"--allow", "badchar"},
       3,
       "Change those pairs, or add --allow duplicates to write it so.\n",
       false},
      {"two consents at once, both given, in the old spelling too",
       "C30=C1\r\nAU1=AU-9\r\n",
       {"--allow", "badchar", "--allow-duplicates"},
       0,
       "c.pcb: 2 designators renamed",
       true},
      {"a pair that names no component beside good ones is said",
       "C30=C930\r\nZZ9=ZZ10\r\n",
       {},
       0,
       "korvane-cli: l.txt:2: warning: no component is named \"ZZ9\"; the "
       "pair changes nothing\n",
       true},
      {"a repeated old designator: the first pair is used, and said so",
       "C30=C910\r\nC30=C911\r\n",
       {},
       0,
       "korvane-cli: l.txt: warning: \"C30\" has several pairs in the list; "
       "the first one is used\n",
       true},
  };
  for (const auto& c : cases) {
    // A new folder for each row: a c_1.pcb left by a row that writes would otherwise be found by
    // the next row that must not write.
    TempDir dir;
    Copy(dir, "Carnivore2__carnivore2.pcb", "c.pcb");
    // The list is a C string, so the control character \x01 gets through to the file, but a row
    // can't hold a zero byte: the text would end there.
    testutil::WriteAll(dir / "l.txt", c.list);
    std::vector<std::string> args = {"rename", "c.pcb", "--repl", "l.txt"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Result r = Cli(args, dir.Path());
    // These checks don't stop the test, so one failing row still lets the others run; c.what tells
    // which row it was.
    EXPECT_EQ(r.rc, c.rc) << c.what << "\n" << r.err;
    EXPECT_TRUE(Has(r.err, c.says)) << c.what << "\n" << r.err;
    EXPECT_EQ(testutil::Exists(dir / "c_1.pcb"), c.written) << c.what;
    // A run that writes nothing must explain itself on stderr alone and leave stdout empty. What a
    // writing run prints there isn't checked here.
    if (!c.written) {
      EXPECT_EQ(r.out, "") << c.what;
    }
  }
}

// D1 is a part and a data net on TurboFMpro; so is D6.
TEST(CliRefusal, TwoNetsMadeOne) {
  TempDir dir;
  Copy(dir, "turbofmpro__TurboFMpro.pcb", "t.pcb");
  testutil::WriteAll(dir / "l.txt", "D1=D6\r\n");
  // Without --places or --designators-only, check judges the pair against every place where the
  // old name stands.
  Result r = Cli({"check", "t.pcb", "--repl", "l.txt", "--tsv"}, dir.Path());
  EXPECT_EQ(r.rc, 3);
  // The fields are the file, the old and new names, the designator places (42), the other places
  // (19) and the findings, parted by commas. The 19 are 1 pin and the 18 connections of the net
  // D1, as the sentence checked further down says.
  EXPECT_EQ(r.out, "t.pcb\tD1\tD6\t42\t19\tcollides,merges\n");
  r = Cli({"check", "t.pcb", "--repl", "l.txt"}, dir.Path());
  EXPECT_TRUE(
      Has(r.out, "- The net \"D1\" would become \"D6\", which is a net"))
      << r.out;
  // Checking the run that will be made: designator places change nothing
  // else; nets alone merge.
  r = Cli({"check", "t.pcb", "--repl", "l.txt", "--tsv", "--designators-only"},
          dir.Path());
  EXPECT_EQ(r.rc, 0);
  // The counts stay at 42 and 19 though this run leaves the 19 alone: they describe the board,
  // while the findings describe the run, and "-" stands for none.
  EXPECT_EQ(r.out, "t.pcb\tD1\tD6\t42\t19\t-\n");
  r = Cli({"check", "t.pcb", "--repl", "l.txt", "--tsv", "--places", "nets"},
          dir.Path());
  // The nets alone are enough for both findings: the net D1 would take the name of the net D6.
  EXPECT_EQ(r.out, "t.pcb\tD1\tD6\t42\t19\tcollides,merges\n");
  r = Cli({"check", "t.pcb", "--repl", "l.txt", "--tsv", "--places", "styles"},
          dir.Path());
  // A run over styles touches neither the net nor the pin, so there is nothing to collide, though
  // the 19 places are still counted.
  EXPECT_EQ(r.out, "t.pcb\tD1\tD6\t42\t19\t-\n");

  r = Cli({"rename", "t.pcb", "--repl", "l.txt"}, dir.Path());
  // The same status that check gave for this list: check foretells what rename will do.
  EXPECT_EQ(r.rc, 3);
  EXPECT_TRUE(Has(r.err, "The net \"D1\" would become \"D6\"")) << r.err;
  EXPECT_TRUE(Has(r.err,
                  "Add --designators-only to rename designator places "
                  "only, or --places all"))
      << r.err;
  EXPECT_FALSE(testutil::Exists(dir / "t_1.pcb"));
  // Asked for, the merging run still needs consent: a short in the
  // netlist is never written without it. Given, it writes, and says what
  // it made one.
  for (const char* command : {"check", "rename"}) {
    r = Cli({command, "t.pcb", "--repl", "l.txt", "--places", "all", "-o",
             "all.pcb"},
            dir.Path());
    // For check, the run just made is replaced by one without -o, and only that one is judged;
    // rename keeps its first result.
    if (std::string(command) == "check")
      r = Cli({command, "t.pcb", "--repl", "l.txt", "--places", "all"},
              dir.Path());
    EXPECT_EQ(r.rc, 3) << command;
    // check reports on stdout and rename on stderr, so the two are joined and one expectation
    // serves both.
    EXPECT_TRUE(Has(r.err + r.out, "--allow merges")) << command << r.err;
  }
  // Looked for before the consented run below, which creates all.pcb; after it this would prove
  // nothing.
  EXPECT_FALSE(testutil::Exists(dir / "all.pcb"));
  r = Cli({"check", "t.pcb", "--repl", "l.txt", "--places", "all", "--allow",
           "merges"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.out;
  r = Cli({"rename", "t.pcb", "--repl", "l.txt", "--places", "all", "-o",
           "all.pcb", "--allow", "merges"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  // With --places all the run joins pins as well as nets, so both have to be named in the message.
  EXPECT_TRUE(Has(r.err,
                  "korvane-cli: t.pcb: nets \"D1\" and \"D6\" are now one "
                  "net \"D6\"; pins \"D1\" and \"D6\" are now one pin "
                  "\"D6\"\n"))
      << r.err;
  // The renamed copy went to all.pcb, so t.pcb still holds D1 and D6 apart and can be checked
  // again.
  r = Cli({"check", "t.pcb", "--repl", "l.txt"}, dir.Path());
  EXPECT_TRUE(Has(r.out, "The pin \"D1\" would become \"D6\", which is a pin"))
      << r.out;
  // The sentences of a chosen run speak of that run.
  r = Cli({"check", "t.pcb", "--repl", "l.txt", "--places", "nets"},
          dir.Path());
  std::string said = r.out;
  // The report breaks long sentences and indents the next line by six blanks. The newline and
  // those blanks are 7 characters, put back as one blank so that the sentence can be sought whole.
  // Each turn takes out one such break, so the loop ends.
  for (size_t at; (at = said.find("\n      ")) != std::string::npos;)
    said.replace(at, 7, " ");
  // The 19 other places are split by what this run does: 18 connections renamed, 1 pin left.
  EXPECT_TRUE(Has(said,
                  "\"D1\" also stands in 19 other places: 1 pin, net \"D1\" "
                  "(18 connections); this run renames net \"D1\" (18 "
                  "connections) and leaves 1 pin as it is."))
      << r.out;
  // The pins D1 and D6 would meet only in a run that renames pins, so a run over nets must not
  // mention it.
  EXPECT_FALSE(Has(said, "The pin")) << r.out;
  r = Cli({"rename", "t.pcb", "--repl", "l.txt", "--designators-only"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  // The pair renamed the part D1, but the net of the same name has to keep it in a
  // designators-only run.
  EXPECT_TRUE(Has(testutil::ReadAll(dir / "t_1.pcb"), "(net \"D1\""));
}

// A list saved by a modern editor: "С101" with a Cyrillic С, in UTF-8.
TEST(CliRefusal, AListInUtf8AndLettersOfAnotherScript) {
  TempDir dir;
  Copy(dir, "Carnivore2__carnivore2.pcb", "c.pcb");
  // The literal is split after \xA1 because a hex escape takes in all the hex digits that follow:
  // unsplit, "101" would become part of it.
  testutil::WriteAll(dir / "l.txt",
                     "C1=\xD0\xA1"
                     "101\r\n");
  // C1 also names pins here; --designators-only keeps them out, so that the status comes from the
  // exchanged letter alone.
  Result r =
      Cli({"check", "c.pcb", "--repl", "l.txt", "--tsv", "--designators-only"},
          dir.Path());
  EXPECT_EQ(r.rc, 3);
  // The 5 and 4 are the counts the first test sees for C1: 5 designator places, and 3 pins with 1
  // free text. The new name is printed in UTF-8, whatever the board is written in.
  EXPECT_EQ(r.out, "c.pcb\tC1\tС101\t5\t4\tscript\n");
  r = Cli({"rename", "c.pcb", "--repl", "l.txt", "--designators-only"},
          dir.Path());
  EXPECT_EQ(r.rc, 3) << r.err;
  // The two letters look the same on screen, so the message has to give their scripts and code
  // points.
  EXPECT_TRUE(Has(r.err,
                  "\"C1\" is written in Latin letters (C U+0043) and \"С101\" "
                  "in Cyrillic letters (С U+0421): the letters were exchanged"))
      << r.err;
  EXPECT_FALSE(testutil::Exists(dir / "c_1.pcb"));
  r = Cli({"rename", "c.pcb", "--repl", "l.txt", "--designators-only",
           "--allow", "script"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  const std::string got = testutil::ReadAll(dir / "c_1.pcb");
  // The list's two bytes D0 A1 must reach the board as the single byte D1. The literal is split
  // here too, to end the hex escape before "101".
  EXPECT_TRUE(Has(got,
                  "(compInst \"\xD1"
                  "101\""));  // Windows-1251 С
  // Read as Windows-1251, D0 A1 would be two other letters, so the pair of bytes must not have
  // been copied through as it was.
  EXPECT_FALSE(Has(got, "\xD0\xA1"));
  // A letter Windows-1251 lacks refuses the list, naming its line.
  testutil::WriteAll(dir / "bad.txt", "R1=R2\r\nR3=\xCE\xA9\r\n");
  r = Cli({"check", "c.pcb", "--repl", "bad.txt"}, dir.Path());
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(
      r.err,
      "korvane-cli: bad.txt:2: the character U+03A9 is not in the Windows-1251 "
      "code page; replace it\n");
}

// Two kinds of damaged input with different outcomes: a binary file stops each command with status
// 1, while a file cut short is warned of and still processed.
TEST(CliRefusal, BoardsThatCantBeTrusted) {
  TempDir dir;
  // Named where it stands, without a copy: each command has to refuse it before there is a result
  // to write beside it.
  const std::string binary =
      testutil::CorpusDir() + "/../unreadable/binary/zxevo__rev_c_zxevo.pcb";
  for (const char* command : {"list", "check", "rename", "renumber"}) {
    std::vector<std::string> args = {command, binary};
    // Without --repl these two would end with status 2 for a wrong command line and never show
    // what they make of the file. "-" takes the list from standard input.
    if (std::string(command) == "check" || std::string(command) == "rename")
      args.insert(args.end(), {"--repl", "-"});
    const Result r = Cli(args, dir.Path());
    EXPECT_EQ(r.rc, 1) << command;
    EXPECT_TRUE(Has(r.err,
                    "zxevo__rev_c_zxevo.pcb: a binary P-CAD file, not "
                    "a P-CAD ASCII file: open it in P-CAD, save it as "
                    "ASCII"))
        << command << ": " << r.err;
  }

  // A copy that stopped half way: told, and still renamed as it is.
  const std::string whole = testutil::ReadAll(testutil::CorpusDir() +
                                              "/MultiController__fdd_ide.pcb");
  std::string cut = whole.substr(0, whole.size() / 2);
  // Cut back to the end of the last whole line: "a\nbc" would become "a\n". The text then ends
  // with a newline, which the line count below relies on.
  cut = cut.substr(0, cut.rfind('\n') + 1);
  testutil::WriteAll(dir / "cut.pcb", cut);
  size_t lines = 0;
  // As the last line ends with a newline too, the number of newlines is the number of the line the
  // warning must name.
  for (char ch : cut) lines += ch == '\n';
  const std::string warning =
      "korvane-cli: cut.pcb: warning: the file ends on line " +
      std::to_string(lines) + " inside an open block: it may be cut short";
  testutil::WriteAll(dir / "l.txt", "R1=R901\r\n");
  // Said, and written anyway: the check's status is the run's.
  Result r = Cli({"check", "cut.pcb", "--repl", "l.txt"}, dir.Path());
  // The warning alone doesn't change the status: 0 here, as for the rename that follows.
  EXPECT_EQ(r.rc, 0);
  EXPECT_TRUE(Has(r.err, warning)) << r.err;
  r = Cli({"rename", "cut.pcb", "--repl", "l.txt", "--designators-only"},
          dir.Path());
  EXPECT_EQ(r.rc, 0);
  // rename adds to the warning what it did with the file. The part in common is kept in one
  // string, so both commands are held to the same line number.
  EXPECT_TRUE(Has(r.err, warning + " (a P-CAD file ends with a line holding "
                                   "only \")\"); read as it is\n"))
      << r.err;
  EXPECT_TRUE(Has(r.err, "korvane-cli: cut.pcb: 1 designator renamed"))
      << r.err;
  EXPECT_TRUE(testutil::Exists(dir / "cut_1.pcb"));
  // With nothing to rename, the warning doesn't say it was renamed.
  testutil::WriteAll(dir / "none.txt", "Q77=Q78\r\n");
  r = Cli({"rename", "cut.pcb", "--repl", "none.txt", "--designators-only",
           "--yes"},
          dir.Path());
  // --yes doesn't turn a run with nothing to rename into a success.
  EXPECT_EQ(r.rc, 3);
  EXPECT_TRUE(Has(r.err, "read as it is\n")) << r.err;
  // Sought in all of stderr, so neither a count of renamed designators nor the warning itself may
  // use the word.
  EXPECT_FALSE(Has(r.err, "renamed")) << r.err;
  testutil::WriteAll(dir / "whole.pcb", whole);
  r = Cli({"check", "whole.pcb", "--repl", "l.txt"}, dir.Path());
  // The counterpart of the cut file: the same board whole, with the same list, draws no word on
  // stderr, so the warning above came from the cut.
  EXPECT_EQ(r.err, "");
}

TEST(CliRefusal, TheSourceAsTheResult) {
  TempDir dir;
  Copy(dir, "Carnivore2__carnivore2.pcb", "c.pcb");
  testutil::WriteAll(dir / "l.txt", "C1=C901\r\n");
  const std::string before = testutil::ReadAll(dir / "c.pcb");
  // Two spellings of one path. Both must be seen as the source, and the message names it "c.pcb"
  // either way.
  for (const auto& result : std::vector<std::vector<std::string>>{
           {"-o", "c.pcb"}, {"-o", "./c.pcb"}}) {
    std::vector<std::string> args = {"rename", "c.pcb", "--repl", "l.txt",
                                     "--designators-only"};
    args.insert(args.end(), result.begin(), result.end());
    const Result r = Cli(args, dir.Path());
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err,
              "korvane-cli: c.pcb: this result is the source itself: nothing "
              "written; add --yes to replace the source with its "
              "renamed copy, or name another result (-o, "
              "--suffix)\n");
  }
  // Compared inside EXPECT_TRUE, not EXPECT_EQ, so that a failure doesn't print two whole boards.
  EXPECT_TRUE(testutil::ReadAll(dir / "c.pcb") == before);
}

// The same file under another name is never a result, with or without
// --yes; nor is another source of the same run (revision names are
// common: board.pcb and board_1.pcb).
TEST(CliRefusal, ResultsJudgedByWhatTheyAre) {
  TempDir dir;
  Copy(dir, "Carnivore2__carnivore2.pcb", "c.pcb");
  Copy(dir, "Carnivore2__carnivore2.pcb", "c_1.pcb");
  testutil::WriteAll(dir / "l.txt", "R1=R901\r\n");
  const std::string before = testutil::ReadAll(dir / "c.pcb");
  // --yes stands in each case: it lets a run replace its source when that is named as the result,
  // but must not excuse these. In the first, the result of c.pcb would by default be c_1.pcb,
  // which is the second source.
  std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"rename", "c.pcb", "c_1.pcb", "--repl", "l.txt", "--designators-only",
        "--yes"},
       "korvane-cli: c_1.pcb: this result is \"c_1.pcb\", a source of this "
       "run;"},
  };
#ifndef _WIN32
  // The link's target is relative and is resolved from the folder the link stands in. ASSERT,
  // because the cases below mean nothing without the links.
  ASSERT_EQ(::symlink("c.pcb", (dir / "current.pcb").c_str()), 0);
  // A hard link has no target to follow: its path gives no sign of c.pcb, and only the identity of
  // the file shows they are one.
  ASSERT_EQ(::link((dir / "c.pcb").c_str(), (dir / "hard.pcb").c_str()), 0);
  for (const char* other : {"current.pcb", "hard.pcb"})
    cases.push_back({{"rename", other, "--repl", "l.txt", "-o", "c.pcb",
                      "--designators-only", "--yes"},
                     "korvane-cli: c.pcb: this result is the source \"" +
                         std::string(other) + "\" under another name;"});
#else
  // Here the other name is the same one in capitals, as file names on Windows don't usually differ
  // by case.
  cases.push_back({{"rename", "c.pcb", "--repl", "l.txt", "-o", "C.PCB",
                    "--designators-only", "--yes"},
                   "korvane-cli: C.PCB: this result is the source \"c.pcb\" "
                   "under another name;"});
#endif
  for (const auto& [args, says] : cases) {
    const Result r = Cli(args, dir.Path());
    EXPECT_EQ(r.rc, 1) << testing::PrintToString(args);
    EXPECT_TRUE(Has(r.err, says)) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_TRUE(testutil::ReadAll(dir / "c.pcb") == before);
  // Both sources are copies of one corpus file, so the same text serves for the two.
  EXPECT_TRUE(testutil::ReadAll(dir / "c_1.pcb") == before);
  // c.pcb, c_1.pcb and l.txt make 3, and the two links make 5 on POSIX. A refused run must not
  // leave a partial or temporary file either.
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(),
            testutil::kPosix ? 5u : 3u);
}

TEST(CliRefusal, UsageInPlainWords) {
  TempDir dir;
  Copy(dir, "turbofmpro__TurboFMpro.pcb", "t.pcb");
  Copy(dir, "sch/turbofmpro__TurboFMpro.sch", "t.sch");
  testutil::WriteAll(dir / "l.txt", "R1=R901\r\n");
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"rename", "t.pcb", "--repl", "l.txt", "--places", ""},
       "--places takes items"},
      {{"check", "t.pcb", "--repl", "l.txt", "--places", ""},
       "--places takes items"},
      {{"renumber", "t.pcb", "--only", ""}, "--only takes items"},
      {{"renumber", "t.pcb", "--skip", ""}, "--skip takes items"},
      {{"check", "t.pcb", "--repl", "l.txt", "--repl", "l.txt"},
       "--repl is given more than once"},
      // No such file either: the hint to put it after "--" would not help.
      {{"rename", "-x.pcb", "--repl", "l.txt"},
       "korvane-cli rename: there is no option -x.pcb\n"},
      {{"renumber", "t.pcb", "--plot", "p.png"},
       "--plot writes an SVG picture: name it FILE.svg, not \"p.png\""},
      {{"rename", "t.pcb", "--repl", "l.txt", "--suffix", "/sub"},
       "--suffix is put before the extension of each FILE's name and can't "
       "hold a folder separator"},
      {{"list", "-y.pcb"}, "korvane-cli list: there is no option -y.pcb\n"},
      {{"renumber", "t.sch"}, "t.sch is a schematic: give the board first"},
      {{"renumber", "t.sch", "t.pcb"},
       "t.sch is a schematic: give the board first"},
      {{"rename", "t.pcb"}, "--repl LIST is needed"},
      {{"check", "t.pcb"}, "--repl LIST is needed"},
      {{"rename", "t.pcb", "--repl", "l.txt", "-o", ""},
       "-o takes a file name, not an empty one"},
      {{"rename", "t.pcb", "--repl", "l.txt", "--suffix", ""},
       "--suffix takes a text, not an empty one"},
      {{"rename", "t.pcb", "--repl", "l.txt", "-o", "x.pcb", "--suffix", "_2"},
       "with -o there is none to make"},
  };
  for (const auto& c : cases) {
    const Result r = Cli(c.args, dir.Path());
    // Status 2 sets a wrong command line apart from a refusal (1) and from a run that needs a
    // choice (3).
    EXPECT_EQ(r.rc, 2) << testing::PrintToString(c.args);
    EXPECT_TRUE(Has(r.err, c.says)) << r.err;
    EXPECT_FALSE(Has(r.err, "At Most")) << r.err;
  }
  // One file given twice is named as that, whatever the names.
  Result same = Cli(
      {"rename", "t.pcb", "./t.pcb", "--repl", "l.txt", "--designators-only"},
      dir.Path());
  // Not 2: the command line is well formed, and the fault is that both names lead to one file.
  EXPECT_EQ(same.rc, 1);
  EXPECT_TRUE(Has(same.err,
                  "t.pcb: given twice (by this name or another); "
                  "give each FILE once\n"))
      << same.err;
  EXPECT_FALSE(testutil::Exists(dir / "p.png"));

  // A flag given twice means what it means once (an alias that holds
  // --yes, and --yes again); --version anywhere says the version.
  testutil::WriteAll(dir / "t_1.pcb", "old");
  // t_1.pcb already stands where the result goes, so this run replaces a file as well as taking
  // --yes twice.
  Result twice = Cli({"rename", "t.pcb", "--repl", "l.txt", "--yes",
                      "--designators-only", "--yes"},
                     dir.Path());
  EXPECT_EQ(twice.rc, 0) << twice.err;
  twice = Cli({"check", "t.pcb", "--repl", "l.txt", "--tsv", "--tsv",
               "--designators-only", "--yes"},
              dir.Path());
  EXPECT_EQ(twice.rc, 0) << twice.err;
  // The version is given before missing arguments are looked at: rename without --repl ends with
  // status 2 in the rows above, and here with 0.
  for (const char* command : {"rename", "list", "renumber"}) {
    twice = Cli({command, "--version"}, dir.Path());
    EXPECT_EQ(twice.rc, 0) << command;
    EXPECT_TRUE(Has(twice.out, "korvane-cli ")) << command;
  }
  // A file whose name begins with "-", after "--", and the hint that
  // names it runs as printed.
  Copy(dir, "turbofmpro__TurboFMpro.pcb", "-x.pcb");
  twice = Cli({"renumber", "-o", "d.txt", "--", "-x.pcb"}, dir.Path());
  EXPECT_EQ(twice.rc, 0) << twice.err;
  // The hint puts its options first and the file last, since what follows "--" is taken as a file
  // name.
  EXPECT_TRUE(Has(twice.err,
                  "next: korvane-cli rename --repl d.txt --with-lettering -- "
                  "-x.pcb\n"))
      << twice.err;
  // The words of the hint itself, to prove that it works as printed.
  twice = Cli({"rename", "--repl", "d.txt", "--with-lettering", "--", "-x.pcb"},
              dir.Path());
  EXPECT_EQ(twice.rc, 0) << twice.err;
  EXPECT_TRUE(testutil::Exists(dir / "-x_1.pcb"));

  // The list renumber writes is renamed with the designators' lettering.
  Result r = Cli({"renumber", "t.pcb", "t.sch", "-o", "n.txt"}, dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(Has(r.err,
                  "next: korvane-cli rename t.pcb t.sch --repl n.txt "
                  "--with-lettering\n"))
      << r.err;
  // Names the shell would split or expand are quoted in the hint.
  testutil::MakeDir(dir / "My Boards");
  Copy(dir, "turbofmpro__TurboFMpro.pcb", "My Boards/Плата (1).pcb");
  r = Cli({"renumber", "My Boards/Плата (1).pcb", "-o", "it's.txt"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  // In a POSIX shell a single quote can't stand inside single quotes, so it's.txt is written by
  // closing them, adding an escaped quote and opening them again: 'it'\''s.txt'. On Windows double
  // quotes are used, and the apostrophe needs nothing.
  EXPECT_TRUE(
      Has(r.err, testutil::kPosix
                     ? "next: korvane-cli rename 'My Boards/Плата (1).pcb' "
                       "--repl 'it'\\''s.txt' --with-lettering\n"
                     : "next: korvane-cli rename \"My Boards/Плата (1).pcb\" "
                       "--repl \"it's.txt\" --with-lettering\n"))
      << r.err;
  r = Cli({"renumber", "--help"}, dir.Path());
  EXPECT_TRUE(Has(r.out, "--repl LIST --with-lettering")) << r.out;
}
