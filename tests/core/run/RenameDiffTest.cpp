// The fast run against the plain passes, byte for byte, on generated boards
// and lists built to hit the cases where pair order and quotes matter.
#include <gtest/gtest.h>

#include <algorithm>

#include <random>

#include "BoardGen.h"
#include "Reference.h"
#include "TestUtil.h"
#include "run/Rename.h"

using namespace korvane;

namespace {

using reference::PlainRun;

// Designators drawn from a small alphabet so that collisions are common.
const char* const kNames[] = {
    "R1", "R2", "R3", "R1::", "R2::", "R1::::", "::", "", " ", "A=B", "C5",
    "r1", "R10", "X\"Y", "\"", "R1 ", "Ж1",
    // A new designator whose quote leaves a later pair's marked form behind.
    "R2::\"x", "x\"R1::"};

std::string Name(std::mt19937& rng, bool allowQuote) {
  for (;;) {
    std::string n = kNames[rng() % (sizeof kNames / sizeof *kNames)];
    if (allowQuote || n.find('"') == std::string::npos) return n;
  }
}

std::string Board(std::mt19937& rng) {
  static const char* const bits[] = {
      "\"",           " ",       "(", ")", "x", "\r\n", "\n", "\r",
      "ACCEL_ASCII ", "C:\\b\\", "::"};
  std::string text;
  if (rng() % 2)
    text = "ACCEL_ASCII \"C:\\d\\" + Name(rng, false) + ".pcb\"\r\n";
  int n = static_cast<int>(rng() % 60);
  for (int i = 0; i < n; ++i) {
    if (rng() % 3 == 0)
      text += bits[rng() % (sizeof bits / sizeof *bits)];
    else
      text += "\"" + Name(rng, true) + "\"";
  }
  return text;
}

std::vector<TReplPair> List(std::mt19937& rng, bool allowQuote) {
  std::vector<TReplPair> pairs;
  int n = static_cast<int>(rng() % 7);
  for (int i = 0; i < n; ++i)
    pairs.push_back({Name(rng, allowQuote), Name(rng, allowQuote)});
  return pairs;
}

}  // namespace

TEST(RenameDiff, FastRunEqualsPlainPassesOnGeneratedBoards) {
  std::mt19937 rng(20261217);
  for (int round = 0; round < 20000; ++round) {
    const std::string board = Board(rng);
    const auto pairs = List(rng, round % 10 == 0);
    const bool delPath = rng() % 2;
    const std::string plain = PlainRun(board, pairs, delPath);
    ASSERT_EQ(RenameTextFast(board, pairs, delPath), plain)
        << "round " << round << " board " << testing::PrintToString(board);
    // Written as it is made, in blocks of any size: the same bytes.
    std::string streamed;
    const size_t block = 1 + rng() % 40;
    RenameTextTo(
        board, pairs, delPath, TRenameMode::AllQuotedTexts(),
        [&](std::string_view part) { streamed.append(part); }, block);
    ASSERT_EQ(streamed, plain) << "round " << round << " block " << block;
    streamed.clear();
    RenameTextTo(
        board, pairs, delPath, TRenameMode::DesignatorsOnly(),
        [&](std::string_view part) { streamed.append(part); }, block);
    ASSERT_EQ(streamed, RenamePlacesText(board, pairs, delPath))
        << "round " << round << " block " << block;
    // And the rule as worded, for lists whose designators hold no quote.
    const bool quoted =
        std::any_of(pairs.begin(), pairs.end(), [](const TReplPair& p) {
          return p.Old.find('"') != std::string::npos ||
                 p.New.find('"') != std::string::npos;
        });
    if (!quoted) {
      ASSERT_EQ(streamed, reference::PlainDesignatorsRun(board, pairs, delPath))
          << "round " << round;
    }
  }
}

// The designators-only run against its rule written plainly, on generated
// boards with lists that chain, swap and cycle their designators and name
// nets, pins and marked forms too, each line's break its own.
TEST(RenameDiff, DesignatorsOnlyRunAsItsRuleOnGeneratedBoards) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    boardgen::Board b = boardgen::Make(40, 400, seed);
    if (seed % 3 == 0) b.text = reference::WithLf(b.text);
    std::vector<std::string> names(b.refdes.begin(), b.refdes.begin() + 12);
    for (const char* other : {"N1", "N2", "2", "7", "R1::", "Primary"})
      names.push_back(other);
    std::vector<TReplPair> pairs;
    for (size_t n = 1 + rng() % 12; n > 0; --n)
      pairs.push_back(
          {names[rng() % names.size()], names[rng() % names.size()]});
    const bool delPath = seed % 2;
    const std::string want =
        reference::PlainDesignatorsRun(b.text, pairs, delPath);
    ASSERT_EQ(testutil::FirstDifference(
                  RenamePlacesText(b.text, pairs, delPath), want),
              "")
        << "seed " << seed;
    // Somewhere the run of every place differs: the test tells them apart.
    if (seed != 1) continue;
    EXPECT_NE(PlainRun(b.text, {{"2", "X"}}, false),
              reference::PlainDesignatorsRun(b.text, {{"2", "X"}}, false));
  }
}

// A board of a few read blocks (4 MiB), written from its file as the run
// writes it: lines cut between blocks (a CR LF among them), each block's
// halves renamed at once, pairs whose designators stand on both sides of
// every cut; both runs give the bytes of the whole text.
TEST(RenameDiff, LargeBoardsReadInBlocksGiveTheSameBytes) {
  std::mt19937 rng(7);
  std::string board = "ACCEL_ASCII \"C:\\big\\board.pcb\"\r\n";
  // Mostly long lines without quotes, as copper is, so that the plain
  // passes, which the test compares with, stay cheap.
  const std::string copper = [] {
    std::string line = "  (line";
    while (line.size() < 200) line += " (pt 1234.5 678.9)";
    return line;
  }();
  const size_t block = size_t(4) << 20;
  while (board.size() < 2 * block + 4096) {
    if (board.size() < block - 1 && board.size() + 300 > block - 1) {
      // A CR LF whose halves fall in two blocks.
      board.append(block - 1 - board.size(), 'x');
      board += "\r\n";
      continue;
    }
    if (rng() % 8) {
      board += copper;
    } else {
      for (int i = 0; i < 4; ++i)
        board += "  (node \"R" + std::to_string(rng() % 210) + "\" \"" +
                 std::to_string(rng() % 9) + "\")";
    }
    const unsigned br = rng() % 9;
    board += br < 6 ? "\r\n" : br < 8 ? "\n" : "\r";
  }
  ASSERT_EQ(board.substr(block - 1, 2), "\r\n");
  std::vector<TReplPair> pairs;
  for (int i = 0; i < 210; i += 3) {  // 3-cycles
    pairs.push_back({"R" + std::to_string(i), "R" + std::to_string(i + 1)});
    pairs.push_back({"R" + std::to_string(i + 1), "R" + std::to_string(i + 2)});
    pairs.push_back({"R" + std::to_string(i + 2), "R" + std::to_string(i)});
  }
  pairs.push_back({"2", "7"});  // pins collide with numeric designators
  const std::string plain = PlainRun(board, pairs, true);
  EXPECT_EQ(
      testutil::FirstDifference(RenameTextFast(board, pairs, true), plain), "");
  testutil::TempDir dir;
  testutil::WriteAll(dir / "big.pcb", board);
  TReplList repls;
  for (const auto& p : pairs) repls.Add(std::make_unique<TRepl>(p.Old, p.New));
  DoRename(dir / "big.pcb", dir / "all.pcb", repls, true);
  EXPECT_EQ(
      testutil::FirstDifference(testutil::ReadAll(dir / "all.pcb"), plain), "");
  DoRename(dir / "big.pcb", dir / "desig.pcb", repls, true, nullptr,
           TRenameMode::DesignatorsOnly());
  EXPECT_EQ(testutil::FirstDifference(testutil::ReadAll(dir / "desig.pcb"),
                                      RenamePlacesText(board, pairs, true)),
            "");
}
