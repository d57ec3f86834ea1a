// The index of a board's texts answers as the one-pass check, also as a
// name is typed.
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

// Runs the same pairs through CheckText and through an index of the same text, then compares the
// results pair by pair. Hand-written texts cover odd quoting, a long name and an embedded NUL; the
// corpus files add whole boards.
TEST(CheckIndex, AnswersAsTheOnePassCheck) {
  const std::string longName(40, 'L');
  std::vector<std::pair<std::string, std::vector<TReplPair>>> cases = {
      {kBoard, {{"D1", "D9"}, {"R1", "R2"}, {"R2", "R1"}, {"Q", ""}}},
      {"\"R1\"R1\"R1\"\r\n\"R1\" \"R1::\"\r\n",
       {{"R1", "X"}, {"R1::", "Y"}, {"", "Z"}}},
      {"(net \"a\"b\" \"a\"b\"\r\n(node \"" + longName + "\" \"1\")\r\n",
       {{"a\"b", "Q"}, {longName, "L"}, {"b", "c"}}},
      {"x\0(net \"R1\")\r\n", {{"R1", "R2"}}},  // the text ends at NUL
  };
  for (const std::string& path : testutil::CorpusFiles(true)) {
    const std::string text = testutil::ReadAll(path);
    std::vector<TReplPair> pairs;
    // A check with no pairs serves only to list the part names, from which the pairs are then
    // made.
    const TFileCheck plain = CheckText(text, {});
    // Every part is renamed to a name already in the list. With 10 parts, part 0 takes the name of
    // part 3 and part 2 that of part 7 (17 % 10); with 7 parts all take that of part 3, so new
    // names repeat. With no parts the loop doesn't run, so the modulo never sees zero.
    for (size_t i = 0; i < plain.Comps.size(); ++i)
      pairs.push_back(
          {plain.Comps[i], plain.Comps[(i * 7 + 3) % plain.Comps.size()]});
    // These two go in whatever the file holds, so a text without parts still has pairs to compare.
    pairs.push_back({"GND", "X"});
    pairs.push_back({"1", "2"});
    cases.emplace_back(text, pairs);
  }
  // Four cases are written above, so at least seven corpus files must have been found; an empty
  // corpus fails here instead of passing unnoticed.
  ASSERT_GT(cases.size(), 10u);
  for (const auto& [text, pairs] : cases) {
    const TFileCheck want = CheckText(text, pairs);
    // The index gets the text and the part names but no pairs; those come with each Check call.
    // The text stays in cases for as long as the index lives.
    const TCheckIndex index(TBytes(text.data(), text.size()), want.Comps);
    const TFileCheck got = index.Check(pairs);
    // Stops the test on a mismatch, as the loop below indexes both vectors by the size of want.
    ASSERT_EQ(got.Pairs.size(), want.Pairs.size());
    for (size_t i = 0; i < want.Pairs.size(); ++i) {
      EXPECT_EQ(got.Pairs[i].ByPlace, want.Pairs[i].ByPlace) << pairs[i].Old;
      EXPECT_EQ(got.Pairs[i].Flags, want.Pairs[i].Flags) << pairs[i].Old;
      EXPECT_EQ(got.Pairs[i].NamedNewAfter, want.Pairs[i].NamedNewAfter);
    }
  }
  EXPECT_FALSE(TCheckIndex().HasBoard());
}

// Keeps one vector of checks up to date through UpdateNew while new names change at random, and
// after each edit compares it with two results worked out afresh.
TEST(CheckIndex, OneEditedNameUpdatesAsAFullCheck) {
  const std::string board =
      "ACCEL_ASCII \"x\"\r\n(netlist \"n\"\r\n"
      "(compInst \"R1\"\r\n)\r\n(compInst \"R2\"\r\n)\r\n"
      "(compInst \"R2\"\r\n)\r\n(compInst \"R3\"\r\n)\r\n"
      "(compInst \"C1\"\r\n)\r\n(compInst \"DD1\"\r\n)\r\n)\r\n"
      "(net \"R1\" (node \"R1\" \"1\"))\r\n(net \"R4\" (node \"R2\" \"1\"))\r\n"
      "(pinDef (pinName \"R1\") (pinName \"R4\") (pinName \"X\"))\r\n"
      "(attr \"Value\" \"DD1::\")\r\n";
  // A mix of part names, a net name, a pin name, an empty name, one with a space, and names the
  // board doesn't hold.
  const std::vector<std::string> names = {"R1", "R2",  "R3",  "C1", "R4", "X",
                                          "",   "R 5", "DD1", "X1", "X2"};
  // The fixed seed gives the same rounds on every run, so the round number in a failure message
  // can be reproduced.
  std::mt19937 rng(7);
  auto pick = [&](const std::vector<std::string>& from) {
    return from[rng() % from.size()];
  };
  const TFileCheck plain = CheckText(board, {});
  const TCheckIndex index(TBytes(board.data(), board.size()), plain.Comps);
  for (int round = 0; round < 300; ++round) {
    std::vector<TReplPair> pairs;
    // One to six pairs, drawn with replacement: an old name may come up twice, and a pair may
    // rename a name to itself.
    for (size_t n = 1 + rng() % 6; n > 0; --n)
      pairs.push_back({pick(names), pick(names)});
    if (round % 10 == 0) pairs.push_back({"R1", "R::"});
    std::vector<TPairCheck> checks = index.Check(pairs).Pairs;
    // The checks carry over from edit to edit, so anything one update leaves stale can still show
    // after a later one.
    for (int edit = 0; edit < 5; ++edit) {
      const size_t k = rng() % pairs.size();
      // A copy, taken before the overwrite: UpdateNew is given the pairs with the new name already
      // in place, and the earlier name separately.
      const std::string was = pairs[k].New;
      pairs[k].New = pick(names);
      index.UpdateNew(checks, pairs, k, was);
      const std::vector<TPairCheck> want = index.Check(pairs).Pairs;
      const std::vector<TPairCheck> full = CheckText(board, pairs).Pairs;
      ASSERT_EQ(checks.size(), want.size());
      // Every pair is compared, not only pair k, because flags depend on the other pairs: R2 to R1
      // is a duplicate alone, but not when R1 also becomes R2.
      for (size_t i = 0; i < want.size(); ++i) {
        for (const std::vector<TPairCheck>* w : {&want, &full}) {
          const TPairCheck& c = (*w)[i];
          EXPECT_EQ(checks[i].New, c.New);
          EXPECT_EQ(checks[i].Flags, c.Flags) << round << " " << i;
          EXPECT_EQ(checks[i].NamedNewAfter, c.NamedNewAfter);
          EXPECT_EQ(checks[i].ByPlace, c.ByPlace);
          EXPECT_EQ(checks[i].MarkedInFile, c.MarkedInFile);
          EXPECT_TRUE(checks[i].Merges == c.Merges) << round << " " << i;
          EXPECT_EQ(checks[i].MergesIn, c.MergesIn);
          EXPECT_EQ(checks[i].MergesWith, c.MergesWith);
        }
      }
    }
  }
  // The file holds "DD1::": the pair keeps its marker flag through an edit.
  std::vector<TReplPair> pairs{{"DD1", "X1"}};
  std::vector<TPairCheck> checks = index.Check(pairs).Pairs;
  // Neither DD1 nor X1 has a marker in it, so the flag comes from the board text and must not be
  // dropped when only the new name changes.
  ASSERT_TRUE(checks[0].Flags & cfMarker);
  pairs[0].New = "X2";
  index.UpdateNew(checks, pairs, 0, "X1");
  EXPECT_TRUE(checks[0].Flags & cfMarker);
  EXPECT_EQ(checks[0].Flags, CheckText(board, pairs).Pairs[0].Flags);
}

// The flags a person writes down reading a small board: parts R1, R2, C1
// and VD1; a net named R1; nets N5 and N6; C1 lettered on the silkscreen.
// The one-pass check, the index, and the index updated as the last pair's
// new designator is typed (from a placeholder) all give them.
TEST(CheckIndex, TheFlagsAPersonWritesDown) {
  const std::string board =
      "ACCEL_ASCII \"b.pcb\"\r\n(netlist \"n\"\r\n"
      "  (compInst \"R1\"\r\n  )\r\n  (compInst \"R2\"\r\n  )\r\n"
      "  (compInst \"C1\"\r\n  )\r\n  (compInst \"VD1\"\r\n  )\r\n"
      "  (net \"R1\" (node \"R2\" \"1\"))\r\n"
      "  (net \"N5\" (node \"C1\" \"2\") (node \"VD1\" \"1\"))\r\n"
      "  (net \"N6\" (node \"C1\" \"1\"))\r\n)\r\n"
      "(pcbDesign \"p\"\r\n"
      "  (pattern (refDesRef \"C1\") (attr \"RefDes\" \"C1\"))\r\n"
      "  (text (pt 1 2) \"C1\")\r\n)\r\n";
  // Flags are compared as whole masks, so an extra flag fails as surely as an absent one. In the
  // repeated case only the second R2 pair is flagged. The "\xD0" literal is split from "9" because
  // a hex escape would otherwise take in the digit.
  const struct {
    std::vector<TReplPair> pairs;
    std::vector<unsigned> flags;  // of each pair
  } cases[] = {
      {{{"R2", "R9"}}, {0}},            // a part, nowhere else
      {{{"R1", "R9"}}, {cfCollides}},   // also a net's name
      {{{"R2", "R1"}}, {cfDuplicate}},  // R1 is a part already
      {{{"C1", "C7"}}, {cfCollides}},   // lettered too
      {{{"N5", "N6"}}, {cfMissing | cfCollides | cfMerges}},  // nets made one
      {{{"X1", "X2"}}, {cfMissing}},
      {{{"R2", "R9"}, {"R2", "R8"}}, {0, cfRepeated}},
      {{{"R2", ""}}, {cfEmpty}},
      {{{"R2", "R 9"}}, {cfBadChar}},
      {{{"R2",
         "\xD0"
         "9"}},
       {cfScript}},  // a Cyrillic Р
      {{{"R2", "R\"9"}}, {cfMarker | cfUnsafe}},
      {{{"R2", "R1::"}}, {cfMarker | cfBadChar}},
      {{{"R1", "R2"}, {"R2", "R1"}}, {cfCollides, 0}},  // a swap shares none
      {{{"VD1", "VD1"}}, {0}},                          // changes nothing
      {{{"R2", "R9=1"}}, {cfUnsafe}},
  };
  const TFileCheck plain = CheckText(board, {});
  const TCheckIndex index(TBytes(board.data(), board.size()), plain.Comps);
  for (const auto& c : cases) {
    // Names the case in any failure below by its last pair, such as R2=R9.
    SCOPED_TRACE(c.pairs.back().Old + "=" + c.pairs.back().New);
    std::vector<unsigned> once, indexed, typed;
    for (const TPairCheck& p : CheckText(board, c.pairs).Pairs)
      once.push_back(p.Flags);
    for (const TPairCheck& p : index.Check(c.pairs).Pairs)
      indexed.push_back(p.Flags);
    // Only the last pair starts from the placeholder; UpdateNew then gets the case's own pairs,
    // with the final name, and "Q999" as the name before. This needs at least one pair in each
    // case.
    std::vector<TReplPair> before = c.pairs;
    before.back().New = "Q999";
    std::vector<TPairCheck> checks = index.Check(before).Pairs;
    index.UpdateNew(checks, c.pairs, c.pairs.size() - 1, "Q999");
    for (const TPairCheck& p : checks) typed.push_back(p.Flags);
    EXPECT_EQ(once, c.flags);
    EXPECT_EQ(indexed, c.flags);
    EXPECT_EQ(typed, c.flags);
  }
}
