/*
 * Checks how components are read out of a board's netlist, both from text in memory and from
 * files. Most texts take one path: line breaks made CR LF, LoadCompsFromText, then Listed, which
 * turns the components into values that can be compared. The result is held against a list written
 * by hand, against reference::LiteralComps reading the same text, or both. The random tests use
 * fixed seeds and print the text that failed, so a failure can be repeated. Reads that fail must
 * leave the caller's components untouched.
 */
#include <gtest/gtest.h>

#include <random>

#include "CoreTestUtil.h"
#include "Error.h"
#include "Reference.h"
#include "TestUtil.h"
#include "board/BoardReader.h"
#include "files/LineList.h"
#include "text/Text.h"

using namespace korvane;
using testutil::TempDir;

namespace {

using reference::Found;
using reference::Listed;

// Expects CR LF line breaks already, as a designator is looked for in the text before the first
// CR. Texts with other breaks go through JoinedText first.
std::vector<Found> FromText(const std::string& joined,
                            const TReplList& repls = TReplList()) {
  TCompList comps;
  LoadCompsFromText(joined, repls, comps);
  return Listed(comps);
}

std::vector<Found> Literal(const std::string& joined, const TReplList& repls) {
  return reference::LiteralComps(joined, repls);
}

std::string Lines(std::initializer_list<const char*> lines,
                  const char* br = "\r\n") {
  std::string s;
  for (const char* l : lines) s += std::string(l) + br;
  return s;
}

// CAP(0603) holds parentheses inside quotes, which balance and so do no harm. DD1 has no
// originalName and gets an empty one, and the C7 under "link" is no component because only
// "(compInst" opens one.
const std::initializer_list<const char*> kWorkedExample = {
    "ACCEL_ASCII \"C:\\Boards\\demo.pcb\"",
    "",
    "(netlist \"Netlist_1\"",
    "  (compInst \"R1\"",
    "    (originalName \"RES_0805\")",
    "  )",
    "  (compInst \"C7\"",
    "    (originalName \"CAP(0603)\")",
    "    (value \"10n\")",
    "  )",
    "  (compInst \"DD1\"",
    "    (kind \"LOGIC\")",
    "  )",
    "  (link \"GND\"",
    "    (pin \"C7\" \"2\")",
    "  )",
    ")",
};

}  // namespace

TEST(IsAsciiPcb, LooksAtTheFirstElevenBytesOnly) {
  TempDir dir;
  struct Case {
    std::string bytes;
    bool pass;
  };
  // The byte-order mark and the signature are two literals because a hex escape takes in every hex
  // digit after it, and A and C are such digits. The text with a NUL is given its length, 11, so
  // that the NUL is kept as the eleventh byte.
  const Case cases[] = {
      {"ACCEL_ASCII \"C:\\x.pcb\"\r\n", true},
      {"accel_ascii", true},
      {"Accel_Ascii", true},
      {"ACCEL_ASCIIX", true},
      {"ACCEL_ASCI", false},
      {"ACCEL", false},
      {"", false},
      {" ACCEL_ASCII", false},
      {"\xEF\xBB\xBF"
       "ACCEL_ASCII",
       false},
      {"ACCEL-ASCII", false},
      {std::string("ACCEL_ASCI\0", 11), false},
      {"PCAD_BINARY\0\x01\x02", false},
  };
  int i = 0;
  for (const auto& c : cases) {
    std::string f = dir / ("f" + std::to_string(i++));
    testutil::WriteAll(f, c.bytes);
    EXPECT_EQ(IsAsciiPcb(f), c.pass) << testing::PrintToString(c.bytes);
  }
  // A path that can't be read as a file, missing or a folder, gives false and raises nothing.
  EXPECT_FALSE(IsAsciiPcb(dir / "missing"));
  EXPECT_FALSE(IsAsciiPcb(dir.Path()));
}

TEST(Extract, BlocksDesignatorsAndNames) {
  // Parentheses are counted from the key on: "(a (b) c)" goes 1, 2, 1, 0 and the block ends at 0,
  // leaving " d" out.
  EXPECT_EQ(ExtractBlock("(a", "x(a (b) c) d"), "(a (b) c)");
  EXPECT_EQ(ExtractBlock("(a", "x(a (b c"), "(a (b c");  // runs to the end
  EXPECT_EQ(ExtractBlock("(a", "no key"), "");
  EXPECT_EQ(ExtractBlock("", "text"), "");

  struct Case {
    const char *block, *refdes;
  };
  // Only the text before the first CR is searched for quotes. In the third case that is (compInst
  // "R1, so the quote on the next line is not seen and R1 is what follows the lone one.
  const Case refdes[] = {
      {"(compInst \"R1\"\r\n)", "R1"},
      {"(compInst R1\r\n)", "(compInst R1"},  // no quote: the whole first line
      {"(compInst \"R1\r\n\")", "R1"},        // a lone quote: what follows it
      {"(compInst \"\"\r\n)", ""},
      {"(compInst \" R 1 \" \"x\"\r\n)", " R 1 "},
      {"(compInst \"R1\")", ""},  // no CR: empty
  };
  for (const auto& c : refdes)
    EXPECT_EQ(ExtractRefdes(c.block), c.refdes) << c.block;

  EXPECT_EQ(ExtractOriginalName(
                "(compInst \"R1\"\r\n(originalName \"CAP(0603)\")\r\n)"),
            "CAP(0603)");
  EXPECT_EQ(ExtractOriginalName("(compInst \"R1\"\r\n(originalName X)\r\n)"),
            "(originalName X)");
  // Unlike a designator, a name may start on a later line and run over a line break, as the whole
  // originalName block is searched for its quotes.
  EXPECT_EQ(
      ExtractOriginalName("(compInst \"R1\"\r\n(originalName\r\n\"A\r\nB\"))"),
      "A\r\nB");
  EXPECT_EQ(ExtractOriginalName("(compInst \"R1\"\r\n)"), "");
}

TEST(LoadComps, WorkedExample) {
  TReplList repls;
  repls.Add(std::make_unique<TRepl>("R1", "R101"));
  // The flag comes from the old designator of a pair. R1 is marked but still listed as R1, not
  // R101: reading doesn't rename.
  std::vector<Found> want = {
      {"R1", "RES_0805", true}, {"C7", "CAP(0603)", false}, {"DD1", "", false}};
  EXPECT_EQ(FromText(Lines(kWorkedExample), repls), want);
  // The line breaks the file uses don't matter: the reader sees CR LF.
  for (const char* br : {"\n", "\r"})
    EXPECT_EQ(FromText(JoinedText(Lines(kWorkedExample, br)), repls), want);
}

// Parentheses inside quotes count too. With "X(" the depth in A's block goes 1, 2, 3, 2, 1, then B
// takes it to 2 and 1, and only the netlist's own ")" brings it to 0. B is lost inside A, and the
// netlist, now without its end, runs on to take in C. With "X)" the netlist reaches 0 at the ")"
// meant for A, so B falls outside.
TEST(LoadComps, MalformedBoards) {
  TReplList r1;
  // Lower case on purpose: designators are compared exactly, so this pair marks none of the R1
  // components below.
  r1.Add(std::make_unique<TRepl>("r1", "X"));
  struct Case {
    const char* what;
    std::string text;
    std::vector<Found> want;
  };
  // Odd values follow from the extraction rules. A block on one line has no CR, hence no
  // designator, though its name is found. The key inside a quoted value leaves one quote with
  // nothing behind it, so the designator is empty. The cut-off name has no closing quote and keeps
  // the CR LF that Lines added.
  const Case cases[] = {
      {"single-line block",
       Lines({"(netlist", "(compInst \"R1\" (originalName \"N\"))", ")"}),
       {{"", "N", false}}},
      {"no netlist", Lines({"(compInst \"R1\"", ")"}), {}},
      {"nothing but spaces kept",
       Lines({"(netlist", "(compInst \" R1 \"", ")", ")"}),
       {{" R1 ", "", false}}},
      {"unbalanced ( swallows the blocks behind it",
       Lines({"(netlist", "(compInst \"A\"", "(originalName \"X(\")", ")",
              "(compInst \"B\"", ")", ")", "(compInst \"C\"", ")"}),
       {{"A", "X(", false}, {"C", "", false}}},
      {"unbalanced ) ends the netlist early",
       Lines({"(netlist", "(compInst \"A\"", "(originalName \"X)\")", ")",
              "(compInst \"B\"", ")", ")"}),
       {{"A", "X)", false}}},
      {"key inside a quoted value",
       Lines({"(netlist", "(net \"(compInst\"", ")", ")"}),
       {{"", "", false}}},
      {"cut off inside the netlist",
       Lines({"(netlist", "(compInst \"A\"", ")", "(compInst \"B\"",
              "(originalName \"N"}),
       {{"A", "", false}, {"B", "N\r\n", false}}},
      {"duplicates",
       Lines(
           {"(netlist", "(compInst \"R1\"", ")", "(compInst \"R1\"", ")", ")"}),
       {{"R1", "", false}, {"R1", "", false}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FromText(c.text, r1), c.want) << c.what;
    EXPECT_EQ(FromText(c.text, r1), Literal(c.text, r1)) << c.what;
  }
}

TEST(LoadComps, AKeyFormingAcrossARemovedBlockIsFound) {
  // The key cut at every point, a block between its two pieces: the pieces
  // join into "(compInst" once the block is gone.
  const std::string key = "(compInst";
  // The key has nine characters, so the cuts 1 to 8 leave both pieces non-empty. A cut of 3 gives
  // "(co", A's block, then "mpInst".
  for (size_t cut = 1; cut < key.size(); ++cut) {
    SCOPED_TRACE(cut);
    const std::string text = "(netlist " + key.substr(0, cut) +
                             "(compInst \"A\"\r\n)" + key.substr(cut) +
                             " \"B\"\r\n) )\r\n";
    // A comes first because B's key exists only once A's block has been taken out.
    const std::vector<Found> want = {{"A", "", false}, {"B", "", false}};
    EXPECT_EQ(Literal(text, TReplList()), want);
    EXPECT_EQ(FromText(text), want);
  }
  // Seams inside seams.
  const std::string nested =
      "(netlist (c(comp(compInst \"A\"\r\n)Inst \"B\"\r\n)ompInst \"C\"\r\n) "
      ")\r\n";
  // Taking out A completes B's key, and taking out B completes C's, so one pass over the original
  // text would find A alone.
  EXPECT_EQ(FromText(nested), Literal(nested, TReplList()));
  EXPECT_EQ(FromText(nested).size(), 3u);
}

TEST(LoadComps, MatchesTheLiteralStepsOnRandomTexts) {
  // Neighbouring pieces can join into a key, as "(c" and "ompInst" do, and loose quotes and
  // parentheses make most texts malformed.
  const char* tokens[] = {
      "(compInst", "(comp",    "Inst", "(c", "ompInst", "(",
      ")",         "\"",       "R1",   "r1", "\r\n",    "(originalName",
      "(orig",     "inalName", " ",    "x",  "(netlist"};
  std::mt19937 rng(12345);
  TReplList repls;
  repls.Add(std::make_unique<TRepl>("R1", "R2"));
  for (int round = 0; round < 5000; ++round) {
    std::string text = "(netlist ";
    int n = static_cast<int>(rng() % 40);
    for (int i = 0; i < n; ++i)
      text += tokens[rng() % (sizeof tokens / sizeof *tokens)];
    if (rng() % 2) text += ")";
    text = JoinedText(text);
    ASSERT_EQ(FromText(text, repls), Literal(text, repls))
        << testing::PrintToString(text);
    std::vector<std::string> designators;
    for (const Found& f : Literal(text, repls)) designators.push_back(f.refdes);
    // The designators alone must come out the same and in the same order, blanks and duplicates
    // included.
    ASSERT_EQ(NetlistDesignators(text), designators)
        << testing::PrintToString(text);
  }
}

// A netlist kept from runs of whole lines, whether copied or read where it
// stands (whole in one run and followed by CR LF), gives the components of
// the whole text: random netlists with every kind of line break, cut into
// runs at random line ends.
TEST(NetlistKeeper, GivesTheComponentsOfTheWholeText) {
  const char* tokens[] = {"(compInst \"R1\"",
                          "(compInst \"C2\"",
                          "(comp",
                          "Inst \"X\"",
                          "(pt 1 2)",
                          "(",
                          ")",
                          "  ",
                          "x"};
  const char* breaks[] = {"\r\n", "\n", "\r"};
  std::mt19937 rng(2024);
  // Counts how often each way was taken, so that the test can't pass with one of them never tried.
  int inPlace = 0, copied = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = rng() % 2 ? "ACCEL_ASCII \"x\"\r\n" : "";
    text += "(netlist \"N\"";
    const int lines = static_cast<int>(rng() % 12);
    for (int l = 0; l < lines; ++l) {
      text += breaks[rng() % 3];
      for (int n = static_cast<int>(rng() % 4); n > 0; --n)
        text += tokens[rng() % (sizeof tokens / sizeof *tokens)];
    }
    // One netlist in four gets no closing line, and the one after it is followed by another
    // section only some of the time, so its end may lie in any run or be missing.
    if (rng() % 4) text += std::string(breaks[rng() % 3]) + ")";
    if (rng() % 4) text += std::string(breaks[rng() % 3]) + "(pcbDesign";
    if (rng() % 2) text += breaks[rng() % 3];
    // Runs end after a line's break (never inside a CR LF), or at the end.
    std::vector<size_t> ends;
    for (size_t i = 0; i < text.size(); ++i)
      if ((text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() ||
                                                   text[i + 1] != '\n'))) &&
          rng() % 3 == 0)
        ends.push_back(i + 1);
    // If the last break was chosen too, this end is there twice and the last run is empty; the
    // keeper has to bear that.
    ends.push_back(text.size());
    TNetlistKeeper keeper;
    // A null data pointer means that no run held the netlist whole. Emptiness isn't tested, as it
    // would not tell a null view from an empty one.
    std::string_view inRun;
    size_t from = 0;
    for (size_t end : ends) {
      const std::string_view view =
          keeper.Add(std::string_view(text).substr(from, end - from));
      if (view.data()) inRun = view;
      from = end;
    }
    const std::vector<std::string> want = NetlistDesignators(text);
    if (inRun.data()) {
      ++inPlace;
      // A netlist read where it stands must not have been copied as well.
      EXPECT_TRUE(keeper.Text().empty());
      ASSERT_EQ(NetlistDesignators(inRun), want)
          << testing::PrintToString(text);
    } else {
      ++copied;
      ASSERT_EQ(NetlistDesignators(keeper.Text()), want)
          << testing::PrintToString(text);
    }
  }
  // Both ways were taken often.
  EXPECT_GT(inPlace, 50);
  EXPECT_GT(copied, 300);
}

// The reading rules end a text at a NUL; a file holding one is refused
// instead, as the run refuses it, and the components stay as they were.
TEST(LoadComps, ANulEndsTheTextAndRefusesTheFile) {
  TempDir dir;
  std::string board = "ACCEL_ASCII\r\n(netlist\r\n(compInst \"A\"\r\n)\r\n";
  // The NUL is added as a string of its own, since a literal would end there. Before it stand 13 +
  // 10 + 15 + 3 = 41 bytes, the offset in the error below.
  board += std::string(1, '\0') + "(compInst \"B\"\r\n)\r\n)\r\n";
  TCompList comps;
  LoadCompsFromText(JoinedText(board), TReplList(), comps);
  EXPECT_EQ(Listed(comps), (std::vector<Found>{{"A", "", false}}));

  testutil::WriteAll(dir / "b.pcb", board);
  EXPECT_EQ(
      coretest::ErrorOf([&] { ReadBoard(dir / "b.pcb", TReplList(), comps); }),
      coretest::Msg(MsgId::SrcHasNul, {dir / "b.pcb", "41"}));
  EXPECT_EQ(Listed(comps), (std::vector<Found>{{"A", "", false}}));
}

TEST(LoadComps, AnUnreadableFileKeepsThePreviousComponents) {
  TempDir dir;
  TCompList comps;
  // Its flag is set so that a change to any of the three values would show.
  comps.Add(std::make_unique<TComp>("OLD", "T", true));
  try {
    ReadBoard(dir / "gone.pcb", TReplList(), comps);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(coretest::Msg(e.Message()),
              coretest::Msg(MsgId::FileNotExists, {dir / "gone.pcb"}));
  }
  EXPECT_EQ(Listed(comps), (std::vector<Found>{{"OLD", "T", true}}));
}

TEST(LoadComps, EveryCorpusFileListsItsNetlistsComponents) {
  auto files = testutil::CorpusFiles(true);
  // Without this an empty or missing corpus would pass, the loop having nothing to check.
  ASSERT_GE(files.size(), 20u)
      << "corpus not found at " << testutil::CorpusDir();
  for (const auto& f : files) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(IsAsciiPcb(f));
    TCompList comps;
    ReadBoard(f, TReplList(), comps);
    const std::string text = JoinedText(testutil::ReadAll(f));
    std::string_view netlist = ExtractBlock("(netlist", text);
    size_t keys = 0;
    // Counting keys is enough for these boards, where each key is expected to open one component;
    // the malformed texts above show that this need not hold.
    for (size_t p = Pos("(compInst", netlist); p != npos;
         p = Pos("(compInst", netlist, p + 1))
      ++keys;
    EXPECT_EQ(static_cast<size_t>(comps.Count()), keys);
    EXPECT_EQ(Listed(comps), Literal(text, TReplList()));
    // An empty designator would mean a block without a CR or without a quoted name.
    for (int i = 0; i < comps.Count(); ++i)
      EXPECT_FALSE(comps.Items(i).Refdes.empty());
  }
}
