// The pair analysis and the designators-only run.
#include <gtest/gtest.h>

#include <random>

#include "BoardGen.h"
#include "CoreTestUtil.h"
#include "Reference.h"
#include "TestUtil.h"
#include "TinyBoards.h"
#include "board/BoardReader.h"
#include "board/Places.h"
#include "run/Check.h"
#include "run/CheckIndex.h"
#include "run/Rename.h"

using namespace korvane;
using testutil::TempDir;

namespace {

std::string FlagsOf(const TPairCheck& c) {
  std::string out;
  for (unsigned f : kCheckFlags)
    if (c.Flags & f)
      out += (out.empty() ? "" : ",") + std::string(FlagName(TCheckFlag(f)));
  return out.empty() ? "-" : out;
}

}  // namespace

TEST(Check, EachFlagOnATinyBoard) {
  const struct {
    std::vector<TReplPair> pairs;
    std::vector<std::string> flags;
  } cases[] = {
      {{{"R1", "R2"}, {"R2", "R1"}}, {"-", "-"}},  // a swap is clean
      {{{"R1", ""}}, {"empty"}},
      {{{"", "R1"}}, {"empty,missing"}},
      {{{"R9", "R8"}}, {"missing"}},
      {{{"R1", "R5"}, {"R1", "R6"}}, {"-", "repeated"}},
      {{{"R1", "R2"}}, {"duplicate"}},        // R2 keeps its name
      {{{"D1", "D9"}}, {"collides"}},         // the net "D1"
      {{{"R2", "R::"}}, {"marker,badchar"}},  // the colon, too
      {{{"R2", "A\"B"}}, {"marker,unsafe"}},
      {{{"R1", "R6   "}}, {"badchar,unsafe"}},  // as a list file can give it
      {{{"R1", "R-6"}, {"R2", "R,7"}}, {"badchar", "badchar"}},
      {{{"R1", "R\t6"}, {"R\t2", "R7"}},
       {"badchar,unsafe", "missing,badchar,unsafe"}},
      {{{"R9", "R1"}, {"R1", "R1"}}, {"missing", "-"}},
      // A pair that keeps its designator changes nothing: nothing to flag,
      // though the net "D1" shares it and R1 ends up named twice.
      {{{"D1", "D1"}}, {"-"}},
      {{{"R2", "R1"}, {"R1", "R1"}}, {"duplicate", "-"}},
      {{{"X1", "X1"}, {"D1", "D1"}, {"D1", "D1"}}, {"-", "-", "repeated"}},
      {{{"R1", "R=6"}}, {"unsafe"}},  // a list file can't hold it
      {{{" ", "C5"}}, {"missing,collides,badchar,unsafe"}},  // "1" "2"
      {{{"R1", "R\x01"}}, {"unsafe"}},
      {{{"R1",
         "\xD1"
         "1"}},
       {"script"}},  // Cyrillic С for a Latin R
      {{{"R1",
         "R\xD1"
         "1"}},
       {"script"}},  // Latin and Cyrillic mixed
      {{{"D1",
         "\xC4\xC4"
         "1"}},
       {"collides,script"}},
      {{{"R1", "12"},
        {"R2",
         "\xD0"
         "12"}},
       {"-", "script"}},
  };
  for (const auto& c : cases) {
    const TFileCheck file = CheckText(kBoard, c.pairs);
    ASSERT_EQ(file.Pairs.size(), c.flags.size());
    for (size_t i = 0; i < c.flags.size(); ++i)
      EXPECT_EQ(FlagsOf(file.Pairs[i]), c.flags[i])
          << c.pairs[i].Old << "=" << c.pairs[i].New;
  }
  EXPECT_EQ(CheckText(kBoard, {}).Comps,
            (std::vector<std::string>{"R1", "R2", "D1"}));
}

TEST(Check, CountsOccurrencesAsTheMarkingStepFindsThem) {
  const TFileCheck file = CheckText(kBoard, {{"D1", "X"}, {"R2", "Y"}});
  EXPECT_EQ(file.Pairs[0].InDesignators(), 2u);  // compInst, node
  EXPECT_EQ(file.Pairs[0].ByPlace[size_t(TPlace::Net)], 1u);
  EXPECT_EQ(file.Pairs[0].InOthers(), 1u);
  EXPECT_EQ(file.Pairs[1].InDesignators(), 3u);  // compInst, refDesRef, attr
  EXPECT_EQ(file.Pairs[1].InOthers(), 0u);
  // Neighbouring texts share a quote: a match takes it, so of three only
  // the first and the third match, as the run finds them. Each pair is
  // counted alone, on the source as read, over all its lines.
  const std::string shared = "\"R1\"R1\"R1\"\r\n\"R1\" \"R1::\"\r\n";
  for (const auto& pairs : std::vector<std::vector<TReplPair>>{
           {{"R1", "X"}}, {{"R1", "X"}, {"R1::", "Y"}}}) {
    const TFileCheck c = CheckText(shared, pairs);
    EXPECT_EQ(c.Pairs[0].InOthers(), 3u);
  }
  // An old designator holding a quote is searched for as the run does.
  EXPECT_EQ(CheckText("(net \"a\"b\" \"a\"b\"\r\n", {{"a\"b", "Q"}})
                .Pairs[0]
                .ByPlace[size_t(TPlace::Net)],
            1u);
}

// The window's index answers as the one-pass check does: on small texts
// that take the odd paths (shared quotes, old designators holding a quote
// or too long for the index, empty sides), and on every corpus file with
// a pair for each component and its neighbours' names.
// Where the check counts lettering: a free text of the design spelling the
// designator is a text, one of the library's a library place; lettering
// with escaped line breaks after the designator counts as a text only for
// the run that renames it (chosen places with texts), in the text, the
// file and the window's index alike.
TEST(Check, LetteringOfTheDesignCountsAsTexts) {
  const std::vector<TReplPair> pairs{{"C20", "C99"}, {"1", "100"}};
  const size_t D = size_t(TPlace::Designator), T = size_t(TPlace::Text),
               L = size_t(TPlace::Library);
  const struct {
    TPlaceSet taken;
    size_t c20Text, oneText;
  } cases[] = {
      {kAllPlaces, 1, 0},
      {PlaceBit(TPlace::Designator), 1, 0},
      {PlaceBit(TPlace::Text), 3, 1},
      {kAllPlaces & ~PlaceBit(TPlace::Net), 3, 1},
  };
  TempDir dir;
  testutil::WriteAll(dir / "l.pcb", kLettered);
  const TCheckIndex index(TBytes(kLettered.data(), kLettered.size()),
                          {"C20", "1"});
  for (const auto& c : cases) {
    for (const TFileCheck& f : {CheckText(kLettered, pairs, c.taken),
                                CheckFile(dir / "l.pcb", pairs, c.taken),
                                index.Check(pairs, c.taken)}) {
      ASSERT_EQ(f.Pairs.size(), 2u);
      const TPairCheck &c20 = f.Pairs[0], &one = f.Pairs[1];
      EXPECT_EQ(c20.ByPlace[D], 3u);
      EXPECT_EQ(c20.ByPlace[T], c.c20Text) << c.taken;
      EXPECT_EQ(c20.ByPlace[L], 1u);
      EXPECT_EQ(one.ByPlace[D], 1u);
      EXPECT_EQ(one.ByPlace[T], c.oneText) << c.taken;
      EXPECT_EQ(one.ByPlace[L], 1u);
      // Lettering collides only with a run that renames it.
      EXPECT_EQ((one.Flags & cfCollides) != 0,
                c.oneText > 0 || c.taken == kAllPlaces)
          << c.taken;
    }
  }
}

// Typing in one cell updates the findings as a full check would give them,
// through random edits of a list with repeated, missing and shared names,
// and of one whose names make the run's marker.
// A file checked in blocks gives what its whole text gives: on the corpus,
// and on a board of several blocks whose lines end in CR LF, LF and lone
// CR, so that breaks fall on the blocks' edges.
TEST(Check, AFileReadInBlocksAsItsWholeText) {
  auto same = [](const TFileCheck& a, const TFileCheck& b) {
    if (a.Comps != b.Comps || a.Pairs.size() != b.Pairs.size() ||
        a.CutShortAt != b.CutShortAt)
      return false;
    for (size_t k = 0; k < a.Pairs.size(); ++k)
      if (a.Pairs[k].ByPlace != b.Pairs[k].ByPlace ||
          a.Pairs[k].Flags != b.Pairs[k].Flags ||
          a.Pairs[k].MarkedInFile != b.Pairs[k].MarkedInFile ||
          a.Pairs[k].MergesWith != b.Pairs[k].MergesWith)
        return false;
    return true;
  };
  TempDir dir;
  std::vector<std::string> files = testutil::CorpusFiles(true);
  const boardgen::Board generated = boardgen::Make(4000, 2500, 7);
  std::string big;
  size_t k = 0;
  ForEachLine(generated.text, [&](std::string_view line) {
    big.append(line).append(++k % 3 == 0 ? "\n" : k % 3 == 1 ? "\r" : "\r\n");
  });
  testutil::WriteAll(dir / "big.pcb", big);
  files.push_back(dir / "big.pcb");
  // A netlist longer than a block, kept across blocks.
  const boardgen::Board longNetlist = boardgen::Make(14000, 300, 5);
  ASSERT_GT(ExtractBlock("(netlist", longNetlist.text).size(), kSourceBlock);
  testutil::WriteAll(dir / "long-netlist.pcb", longNetlist.text);
  files.push_back(dir / "long-netlist.pcb");
  // The same cut short, its last line far into a block's second half.
  std::string cut = big.substr(0, big.size() * 5 / 8);
  cut.resize(cut.find_last_of("\r\n") + 1);
  testutil::WriteAll(dir / "cut.pcb", cut);
  files.push_back(dir / "cut.pcb");
  EXPECT_GT(CutShortLine(cut), 100000u);
  for (const std::string& path : files) {
    const std::string text = testutil::ReadAll(path);
    std::vector<TReplPair> pairs;
    const TFileCheck whole = CheckText(text, {});
    for (size_t i = 0; i < whole.Comps.size(); i += 3)
      pairs.push_back(
          {whole.Comps[i], whole.Comps[(i * 7) % whole.Comps.size()]});
    pairs.push_back({"GND", "X"});
    EXPECT_TRUE(same(CheckFile(path, pairs), CheckText(text, pairs))) << path;
    // The run checks in its own pass, each line's quotes found once for
    // both: the same findings, for each run.
    TReplList repls;
    for (const TReplPair& p : pairs)
      repls.Add(std::make_unique<TRepl>(p.Old, p.New));
    for (const TRenameMode mode :
         {TRenameMode::AllQuotedTexts(), TRenameMode::DesignatorsOnly(),
          TRenameMode(PlaceBit(TPlace::Text))}) {
      std::optional<TFileCheck> seen;
      TRenameHooks hooks;
      hooks.AskOverwrite = [](const TOverwrite&) { return true; };
      hooks.Consent = [](const TConsentQuestion&) { return true; };
      hooks.Checked = [&](const TSourceChecks& c) { seen = *c[0].Check; };
      RunRenameFiles({{path, dir / "out.pcb"}}, repls, true, mode, hooks);
      ASSERT_TRUE(seen.has_value()) << path;
      EXPECT_TRUE(same(*seen, CheckText(text, pairs, mode.Places())))
          << path << " " << mode.Places();
    }
  }
  EXPECT_GT(big.size(), 2 * kSourceBlock);
}

TEST(Check, UnmatchedDesignatorsBetweenFiles) {
  TFileCheck a, b, c;
  a.Comps = {"R1", "R2", "X6*"};
  b.Comps = {"R1", "X6", "R3", "X6"};
  c.Comps = {"R1", "R2"};
  const auto u = Unmatched({a, b, c});
  EXPECT_EQ(u[0], (std::vector<std::string>{"X6", "R3"}));
  EXPECT_EQ(u[1], (std::vector<std::string>{"R2", "X6*"}));
  EXPECT_EQ(u[2], (std::vector<std::string>{"X6*", "X6", "R3"}));
}

TEST(Check, MergesAndMarkedTextsUnderTheRunToBeMade) {
  const TPlaceSet all = kAllPlaces, only = PlaceBit(TPlace::Designator),
                  nets = only | PlaceBit(TPlace::Net),
                  pins = only | PlaceBit(TPlace::Pin);
  const struct {
    std::vector<TReplPair> pairs;
    TPlaceSet taken;
    std::vector<std::string> flags;
  } cases[] = {
      {{{"D1", "D6"}}, all, {"collides,merges"}},  // the net D6 exists
      {{{"D1", "D6"}}, nets, {"collides,merges"}},
      {{{"D1", "D6"}}, only, {"-"}},  // nets are left alone
      {{{"D1", "D6"}}, pins, {"-"}},
      {{{"D1", "D2"}, {"D2", "D1"}}, all, {"collides", "collides"}},  // a swap
      {{{"D1", "D9"}, {"D2", "D9"}},
       all,
       {"duplicate,collides,merges", "duplicate,collides,merges"}},
      {{{"D1", "D9"}, {"D2", "D9"}}, only, {"duplicate", "duplicate"}},
      {{{"DD1", "X1"}}, all, {"duplicate,marker"}},  // "DD1::" goes too
      {{{"D6", "D7"}}, all, {"missing,collides"}},
  };
  for (const auto& c : cases) {
    const TFileCheck file = CheckText(kNets, c.pairs, c.taken);
    std::string list;
    for (const auto& p : c.pairs) list += p.Old + "=" + p.New + " ";
    ASSERT_EQ(file.Pairs.size(), c.flags.size());
    for (size_t i = 0; i < c.flags.size(); ++i)
      EXPECT_EQ(FlagsOf(file.Pairs[i]), c.flags[i]) << list << c.taken;
    // The window's index finds the same.
    const TCheckIndex index(TBytes(kNets.begin(), kNets.end()),
                            CheckText(kNets, {}).Comps);
    const TFileCheck indexed = index.Check(c.pairs, c.taken);
    for (size_t i = 0; i < c.flags.size(); ++i)
      EXPECT_EQ(FlagsOf(indexed.Pairs[i]), c.flags[i]) << list << c.taken;
  }
  const TPairCheck merge = CheckText(kNets, {{"D1", "D6"}}).Pairs[0];
  EXPECT_EQ(merge.MergesIn, TPlace::Net);
  EXPECT_EQ(merge.MergesWith, "D6");
  const TPairCheck both =
      CheckText(kNets, {{"D1", "D9"}, {"D2", "D9"}}).Pairs[1];
  EXPECT_EQ(both.MergesWith, "D1");
  EXPECT_EQ(CheckText(kNets, {{"DD1", "X1"}}).Pairs[0].MarkedInFile, 1u);
}

TEST(Check, AFileCutShort) {
  const struct {
    std::string text;
    size_t line;
  } cases[] = {
      {kNets, 0},
      {kNets + "\r\n  \r\n", 0},                // blank lines after it
      {kNets + " )\t", 0},                      // blanks around it
      {kNets.substr(0, kNets.size() - 3), 13},  // the last ")" lost
      {"ACCEL_ASCII \"x\"\r\n(a\r\n  (b)\r\n", 3},
      {"", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CutShortLine(c.text), c.line) << testing::PrintToString(c.text);
    EXPECT_EQ(CheckText(c.text, {}).CutShortAt, c.line);
  }
  // Every real file ends as P-CAD writes it.
  for (const std::string& path : testutil::CorpusFiles(true))
    EXPECT_EQ(CheckFile(path, {}).CutShortAt, 0u) << path;
  // Cut at about 7/4 of a block, at a line's end, so that its last block
  // is split between the cores: the line counted across the halves is the
  // one the whole text gives, and blank lines after the cut change nothing.
  const std::string board = boardgen::Make(4000, 2500, 3).text;
  ASSERT_GT(board.size(), 2 * kSourceBlock);
  const size_t cut = board.find("\r\n", kSourceBlock * 7 / 4) + 2;
  TempDir dir;
  for (const std::string& tail : {std::string(), std::string("\r\n  \r\n")}) {
    const std::string text = board.substr(0, cut) + tail;
    testutil::WriteAll(dir / "cut.pcb", text);
    const size_t want = reference::LinesWithBreaks(board.substr(0, cut)).size();
    EXPECT_EQ(CutShortLine(text), want);
    EXPECT_EQ(CheckFile(dir / "cut.pcb", {}).CutShortAt, want);
  }
}
