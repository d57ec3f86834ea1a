// Renumbering by position: placements, the order, the numbers, the picture.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "Error.h"
#include "Reference.h"
#include "TestUtil.h"
#include "board/BoardReader.h"
#include "files/LineList.h"
#include "renumber/PictureModel.h"
#include "renumber/Renumber.h"
#include "renumber/RenumberPicture.h"
#include "renumber/RenumberSettings.h"
#include "run/RenameText.h"

using namespace korvane;

namespace {

std::string Pattern(const std::string& refdes, const std::string& pt,
                    bool flipped = false) {
  return "    (pattern (patternRef \"P\") (refDesRef \"" + refdes + "\") (pt " +
         pt + ")" + (flipped ? " (isFlipped True)" : "") +
         " (patternGraphicsNameRef \"Primary\")\r\n";
}

// Why a designator was left alone, as data: its kind, with its count or
// the file it stands in only.
std::string WhyOf(const TLeftAlone& l) {
  switch (l.Kind) {
    case TAloneWhy::NoNumber:
      return "no number";
    case TAloneWhy::TooLarge:
      return "too large";
    case TAloneWhy::Shared:
      return "shared by " + std::to_string(l.Count);
    case TAloneWhy::NotPlaced:
      return "not placed";
    case TAloneWhy::PlacedMany:
      return "placed " + std::to_string(l.Count);
    case TAloneWhy::OnlyElsewhere:
      return "only in " + l.Where;
  }
  return {};
}

std::string PairsText(const TRenumberResult& r) {
  std::string out;
  for (const auto& p : r.Pairs()) out += p.Old + "=" + p.New + " ";
  return out;
}

// A picture's words, as a front end gives them.
const TPictureWords kWords = {"Top side",
                              "Bottom side, seen from above",
                              "Bottom side, seen from below",
                              "a part on the top side",
                              "a part on the bottom side",
                              "a part that keeps its designator",
                              "where a prefix starts",
                              "the way the numbers go"};

TRenumberResult Order(const std::vector<std::string>& comps,
                      const std::string& body, TRenumberOptions o = {}) {
  return Renumber(comps, ReadPlacements(body), o);
}

}  // namespace

TEST(Renumber, PositionsInFileUnitsOrWrittenUnits) {
  const std::string mil =
      "(fileUnits Mil)\r\n" + Pattern("R1", "1000.0 2000.0") +
      Pattern("R2", "25.4 mm -1.0 mil", true) +
      "(pattern (refDesRef \"R3\") (pt 1 2))\r\n" +
      "(refDesRef \"R4\") (pt 1 2)\r\n" +          // no (pattern
      "(pattern (refDesRef \"R5\")(pt 1 2))\r\n";  // no blank
  const TBoardPlacements p = ReadPlacements(mil);
  ASSERT_EQ(p.Items.size(), 3u);
  EXPECT_DOUBLE_EQ(p.Items[0].At.X, 25.4);
  EXPECT_DOUBLE_EQ(p.Items[0].At.Y, 50.8);
  EXPECT_FALSE(p.Items[0].Bottom);
  EXPECT_DOUBLE_EQ(p.Items[1].At.X, 25.4);
  EXPECT_DOUBLE_EQ(p.Items[1].At.Y, -0.0254);
  EXPECT_TRUE(p.Items[1].Bottom);
  EXPECT_EQ(p.Items[2].Refdes, "R3");
  const TBoardPlacements m =
      ReadPlacements("(fileUnits mm)\r\n" + Pattern("C1", "12.5 3"));
  EXPECT_DOUBLE_EQ(m.Items[0].At.X, 12.5);
  EXPECT_DOUBLE_EQ(m.Items[0].At.Y, 3);
}

TEST(Renumber, PrefixAndNumber) {
  const struct {
    const char* refdes;
    const char* prefix;
    unsigned long long number;
  } cases[] = {{"R12", "R", 12},    {"DD3", "DD", 3},  {"R007", "R", 7},
               {"1", nullptr, 0},   {"X", nullptr, 0}, {"DD1.1", nullptr, 0},
               {"X6*", nullptr, 0}, {"", nullptr, 0}};
  for (const auto& c : cases) {
    const auto parts = SplitRefdes(c.refdes);
    EXPECT_EQ(parts.has_value(), c.prefix != nullptr) << c.refdes;
    if (parts && c.prefix) {
      EXPECT_EQ(parts->Prefix, c.prefix);
      EXPECT_EQ(parts->Number, c.number);
    }
  }
}

// Rows on the grid from the top, left to right; the top side before the
// bottom side.
TEST(Renumber, RowsUnderTheGridTopSideFirst) {
  // Y in mm: 10.0 and 9.0 fall in one row of 2.54 mm (rows 4), 5 in row 2.
  const std::string board = "(fileUnits mm)\r\n" + Pattern("R1", "50 5") +
                            Pattern("R2", "30 10") + Pattern("R3", "10 9") +
                            Pattern("R4", "0 0", true) + Pattern("R5", "90 10");
  const std::vector<std::string> comps = {"R1", "R2", "R3", "R4", "R5"};
  // Only changed designators give pairs (R2 stays R2).
  EXPECT_EQ(PairsText(Order(comps, board)), "R3=R1 R5=R3 R1=R4 R4=R5 ");
  TRenumberOptions o;
  o.BottomStart = 101;
  o.Start = 10;
  EXPECT_EQ(PairsText(Order(comps, board, o)),
            "R3=R10 R2=R11 R5=R12 R1=R13 R4=R101 ");
  o = {};
  o.From = TCorner::BottomRight;
  EXPECT_EQ(PairsText(Order(comps, board, o)), "R5=R2 R2=R3 R3=R4 R4=R5 ");
  o = {};
  o.By = TOrderBy::Columns;  // X 10, 30, 50, 90
  EXPECT_EQ(PairsText(Order(comps, board, o)), "R3=R1 R1=R3 R5=R4 R4=R5 ");
  o.GridPm = 100 * kPmPerMm;  // one row: X order
  o.By = TOrderBy::Rows;
  EXPECT_EQ(PairsText(Order(comps, board, o)), "R3=R1 R1=R3 R5=R4 R4=R5 ");
}

// Parts on half-grid lines go to the upper row, computed exactly: the row
// is floor(Y/G + 1/2). R1 sits on such a line, R2 just below it and left
// of it; by rows from the top R1 comes first only when its row is the one
// above R2's. Blanks and TABs inside (pt ...) are the board's.
TEST(Renumber, HalfGridRowsExactly) {
  const struct {
    const char* units;
    const char* r1;  // on the half-grid line
    const char* r2;  // just below, further left
    const char* grid;
    const char* want;
  } cases[] = {
      // 90.17 mm = 35.5 rows of 2.54 mm; 89.75 mm is in row 35.
      {"mm", "100 90.17", "0 89.75", "2.54", ""},
      // 2950.0 mil = 29.5 rows of 100 mil; 2940 mil is in row 29.
      {"Mil", "1000.0 2950.0", "0.0 2940.0", "2.54", ""},
      {"Mil", "1000.0\t2950.0 ", "0.0  2940.0", "2.54", ""},
      // -1.25 mm = -0.5 rows of 2.5 mm goes up to row 0, where 1.24 mm
      // is: one row, so by X; -1.26 mm is in row -1.
      {"mm", "100 1.24", "0 -1.25", "2.5", "R2=R1 R1=R2 "},
      {"mm", "100 1.24", "0 -1.26", "2.5", ""},
      // A grid written with more digits than binary fractions hold.
      {"mm", "100 0.15", "0 0.1", "0.1", ""},
  };
  for (const auto& c : cases) {
    const std::string board = std::string("(fileUnits ") + c.units + ")\r\n" +
                              Pattern("R1", c.r1) + Pattern("R2", c.r2);
    TRenumberOptions o;
    o.GridPm = *ParseMillimetres(c.grid);
    EXPECT_EQ(PairsText(Order({"R1", "R2"}, board, o)), c.want)
        << c.units << " " << c.r1 << " / " << c.r2;
  }
  const TBoardPlacements tabs = ReadPlacements(
      "(fileUnits mm)\r\n    (pattern (refDesRef \"R1\")\t(pt\t1.5 mm\t2 "
      ")\r\n");
  ASSERT_EQ(tabs.Items.size(), 1u);
  EXPECT_EQ(tabs.Items[0].At.Xpm, 1500000000);
  EXPECT_EQ(tabs.Items[0].At.Ypm, 2 * kPmPerMm);
  // Mil values held exactly: 0.00001 mil is 254 pm.
  EXPECT_EQ(
      ReadPlacements("(fileUnits Mil)\r\n" + Pattern("R1", "0.00001 -2950"))
          .Items[0]
          .At.Ypm,
      -2950 * 25400000LL);
  for (const char* bad : {"0", "-1", "x", "2.54mm", "", "1e3", "10000000"})
    EXPECT_FALSE(ParseMillimetres(bad).has_value()) << bad;
  EXPECT_EQ(*ParseMillimetres("2.54"), 2540000000);
}

// A half-grid row below zero: -2.5 and -3.75 mm on a 2.5 mm grid are both
// row -1 (floor(-0.5) and floor(-1.0)), so the two go by X; were -2.5 mm
// taken up to row 0, R1 (right, higher) would come first.
TEST(Renumber, NegativeHalfGridRow) {
  const std::string board = "(fileUnits mm)\r\n" + Pattern("R1", "10 -2.5") +
                            Pattern("R2", "0 -3.75");
  TRenumberOptions o;
  o.GridPm = *ParseMillimetres("2.5");
  EXPECT_EQ(PairsText(Order({"R1", "R2"}, board, o)), "R2=R1 R1=R2 ");
  // Just below -3.75 mm (row -1's lower edge) is row -2.
  const std::string below = "(fileUnits mm)\r\n" + Pattern("R1", "10 -2.5") +
                            Pattern("R2", "0 -3.7501");
  EXPECT_EQ(PairsText(Order({"R1", "R2"}, below, o)), "");
}

// The bottom side's own start is where the first bottom part starts, and
// the next bottom parts count on from it without a warning.
TEST(Renumber, BottomStartForEveryBottomPart) {
  const std::string board = "(fileUnits mm)\r\n" + Pattern("C1", "0 0", true) +
                            Pattern("C2", "5 0", true);
  TRenumberOptions o;
  o.BottomStart = 100;
  const TRenumberResult r = Order({"C1", "C2"}, board, o);
  EXPECT_EQ(PairsText(r), "C1=C100 C2=C101 ");
  EXPECT_TRUE(r.BottomLate.empty());
  EXPECT_TRUE(r.BottomLate.empty());
}

// By number: each prefix keeps the order of its present numbers, sides and
// places aside, and the gaps close; kept numbers, skips and starts hold as
// for the other orders, a bottom start means nothing.
TEST(Renumber, ByNumberClosesGaps) {
  const std::string board =
      "(fileUnits mm)\r\n" + Pattern("R9", "0 0") + Pattern("R2", "50 50") +
      Pattern("R5", "10 10", true) + Pattern("R1", "90 0") +
      Pattern("C7", "0 0") + Pattern("C3", "5 5") + Pattern("C4", "1 1") +
      Pattern("C4", "2 2") + Pattern("X12", "0 0");
  const std::vector<std::string> comps = {"R9", "R2", "R5", "R1",
                                          "C7", "C3", "C4", "X12"};
  TRenumberOptions o;
  o.By = TOrderBy::Number;
  o.BottomStart = 100;
  o.Skip = {"X*"};
  // C4 is placed twice and keeps 4: C3 takes 1, C7 2.
  EXPECT_EQ(PairsText(Order(comps, board, o)), "R5=R3 R9=R4 C3=C1 C7=C2 ");
  o.StartOf = {{"R", 10}};
  o.Start = 2;
  EXPECT_EQ(PairsText(Order(comps, board, o)),
            "R1=R10 R2=R11 R5=R12 R9=R13 C3=C2 C7=C3 ");
}

TEST(Renumber, MirroredBottomAndOnlySomePrefixes) {
  const std::string board = "(fileUnits mm)\r\n" + Pattern("C1", "0 0", true) +
                            Pattern("C2", "10 0", true) + Pattern("R1", "5 0") +
                            Pattern("R2", "0 0");
  const std::vector<std::string> comps = {"C1", "C2", "R1", "R2"};
  TRenumberOptions o;
  o.MirrorBottom = true;  // seen from below, C2 is on the left
  EXPECT_EQ(PairsText(Order(comps, board, o)), "C2=C1 C1=C2 R2=R1 R1=R2 ");
  o.Only = {"C"};
  EXPECT_EQ(PairsText(Order(comps, board, o)), "C2=C1 C1=C2 ");
}

// A component placed twice or not at all, or whose designator another
// shares, keeps its designator and its number; so do designators without a
// prefix and number.
TEST(Renumber, ComponentsKeptAndLeftAlone) {
  const std::string board =
      "(fileUnits mm)\r\n" + Pattern("R2", "0 50") + Pattern("R2", "0 40") +
      Pattern("R5", "0 30") + Pattern("R7", "0 20") + Pattern("R3", "0 10") +
      Pattern("R8", "0 5") + Pattern("R8", "0 4") + Pattern("1", "0 0");
  const std::vector<std::string> comps = {"R2", "R5", "R5", "R7",
                                          "R3", "R8", "R9", "1"};
  const TRenumberResult r = Order(comps, board);
  // R2 (placed twice), R5 (two components), R8 (placed twice) and R9 (not
  // placed) keep 2, 5, 8 and 9: R7 and R3 become R1 and R3.
  EXPECT_EQ(PairsText(r), "R7=R1 ");
  std::set<std::string> alone;
  for (const auto& l : r.LeftAlone) alone.insert(l.Refdes + ":" + WhyOf(l));
  EXPECT_EQ(alone, (std::set<std::string>{"R2:placed 2", "R5:shared by 2",
                                          "R8:placed 2", "R9:not placed",
                                          "1:no number"}));
}

// Within a column parts go from the chosen corner's side: top to bottom
// from a top corner, bottom to top from a bottom one.
TEST(Renumber, OrderWithinAColumn) {
  const std::string board = "(fileUnits mm)\r\n" + Pattern("R1", "0 0") +
                            Pattern("R2", "0 5") + Pattern("R3", "0.5 10") +
                            Pattern("R4", "20 10");
  const std::vector<std::string> comps = {"R1", "R2", "R3", "R4"};
  TRenumberOptions o;
  o.By = TOrderBy::Columns;
  EXPECT_EQ(PairsText(Order(comps, board, o)), "R3=R1 R1=R3 ");
  o.From = TCorner::BottomLeft;
  EXPECT_EQ(PairsText(Order(comps, board, o)), "");
  o.From = TCorner::TopRight;
  EXPECT_EQ(PairsText(Order(comps, board, o)), "R4=R1 R3=R2 R2=R3 R1=R4 ");
}

// The user's exceptions: skipped designators and those only a schematic
// has keep their numbers; a prefix may start elsewhere; a bottom start
// that the top side has passed is reported with where it really starts.
TEST(Renumber, SkipStartsAndDesignatorsOfOtherFiles) {
  const std::string board = "(fileUnits mm)\r\n" + Pattern("R3", "0 30") +
                            Pattern("R1", "0 20") + Pattern("X2", "0 10") +
                            Pattern("X1", "5 10") + Pattern("C9", "0 0", true) +
                            Pattern("C1", "0 5") + Pattern("TP1", "9 9");
  const std::vector<std::string> comps = {"R3", "R1", "X2", "X1",
                                          "C9", "C1", "TP1"};
  TRenumberOptions o;
  o.Skip = {"X1", "T*"};
  o.Elsewhere = {{"R1", "b.sch"}, {"R2", "b.sch"}, {"Q1", "b.sch"}};
  o.StartOf = {{"C", 10}};
  o.Start = 1;
  o.BottomStart = 5;
  TRenumberResult r = Order(comps, board, o);
  // R3 takes 1, R1 3 (R2 is the schematic's); X2 keeps 2 (X1 is kept); C1
  // takes 10 and the bottom's C9 5.
  EXPECT_EQ(PairsText(r), "R3=R1 R1=R3 C1=C10 C9=C5 ");
  EXPECT_EQ(r.Skipped, (std::vector<std::string>{"X1", "TP1"}));
  std::set<std::string> alone;
  for (const auto& l : r.LeftAlone) alone.insert(l.Refdes + ":" + WhyOf(l));
  EXPECT_EQ(alone,
            (std::set<std::string>{"R2:only in b.sch", "Q1:only in b.sch"}));
  EXPECT_TRUE(r.BottomLate.empty());

  o = {};
  o.BottomStart = 1;  // the top side takes C1 and C2 first
  r = Order({"C1", "C2", "C3"},
            "(fileUnits mm)\r\n" + Pattern("C1", "0 0") + Pattern("C2", "5 0") +
                Pattern("C3", "0 0", true),
            o);
  EXPECT_EQ(PairsText(r), "");
  ASSERT_EQ(r.BottomLate.size(), 1u);
  EXPECT_EQ(r.BottomLate[0].Prefix, "C");
  EXPECT_EQ(r.BottomLate[0].At, 3u);
  EXPECT_EQ(r.BottomLate[0].Wanted, 1u);

  r = Order({"R99999999999999999999", "R1"},
            "(fileUnits mm)\r\n" + Pattern("R1", "0 0"));
  ASSERT_EQ(r.LeftAlone.size(), 1u);
  EXPECT_EQ(WhyOf(r.LeftAlone[0]), "too large");
}

TEST(Renumber, SkipPatterns) {
  const struct {
    const char *refdes, *pattern;
    bool match;
  } cases[] = {
      {"TP1", "TP*", true},  {"TP", "TP*", true},    {"T1", "TP*", false},
      {"X1", "X1", true},    {"X10", "X1", false},   {"X10", "X?0", true},
      {"J12", "*2", true},   {"J12", "*1", false},   {"AB1", "*B*", true},
      {"r1", "R1", false},   {"R1", "", false},      {"", "*", true},
      {"R1A1", "R*1", true}, {"R1A2", "R*1", false}, {"ABAB", "*AB", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesPattern(c.refdes, c.pattern), c.match)
        << c.refdes << " ~ " << c.pattern;
}

// Whatever the board, the names after renumbering are as unique as before.
TEST(Renumber, NeverMakesTwoComponentsOfOneDesignator) {
  std::mt19937 rng(11);
  for (int round = 0; round < 500; ++round) {
    std::vector<std::string> comps;
    std::string board = "(fileUnits mm)\r\n";
    for (int i = 0, n = 1 + int(rng() % 12); i < n; ++i) {
      const std::string d = std::string(rng() % 2 ? "R" : "C") +
                            (rng() % 4 ? "" : "0") + std::to_string(rng() % 8);
      if (rng() % 5) comps.push_back(d);
      for (int k = int(rng() % 3); k > 0; --k)
        board += Pattern(
            d, std::to_string(rng() % 20) + " " + std::to_string(rng() % 20),
            rng() % 3 == 0);
    }
    TRenumberOptions o;
    o.Start = rng() % 3;
    if (rng() % 2) o.BottomStart = rng() % 5;
    const auto pairs = Order(comps, board, o).Pairs();
    std::vector<std::string> after;
    for (const auto& c : comps) {
      std::string name = c;
      for (const auto& p : pairs)
        if (p.Old == c) name = p.New;
      after.push_back(name);
    }
    std::multiset<std::string> before(comps.begin(), comps.end());
    std::set<std::string> distinctBefore(comps.begin(), comps.end());
    std::set<std::string> distinctAfter(after.begin(), after.end());
    ASSERT_EQ(distinctAfter.size(), distinctBefore.size())
        << testing::PrintToString(board);
  }
}

namespace {

// Well-formed XML as far as the picture needs: tags nest and close,
// attribute values are quoted, text holds no markup and only the five
// standard entities.
bool WellFormed(const std::string& xml, std::string& why) {
  std::vector<std::string> open;
  size_t i = xml.rfind("?>", 100);
  i = i == std::string::npos ? 0 : i + 2;
  auto entityOk = [&](size_t at) {
    for (const char* e : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
      if (xml.compare(at, std::strlen(e), e) == 0) return true;
    return false;
  };
  while (i < xml.size()) {
    if (xml[i] == '&' && !entityOk(i)) return why = "bad entity", false;
    if (xml[i] != '<') {
      ++i;
      continue;
    }
    const size_t end = xml.find('>', i);
    if (end == std::string::npos) return why = "unclosed tag", false;
    std::string tag = xml.substr(i + 1, end - i - 1);
    bool inQuote = false;
    for (size_t k = 0; k < tag.size(); ++k) {
      if (tag[k] == '"') inQuote = !inQuote;
      if (tag[k] == '<') return why = "< in a tag", false;
      if (tag[k] == '&' && !entityOk(i + 1 + k))
        return why = "bad entity", false;
    }
    if (inQuote) return why = "unbalanced quote", false;
    if (tag[0] == '/') {
      if (open.empty() || open.back() != tag.substr(1))
        return why = "mismatched </" + tag.substr(1) + ">", false;
      open.pop_back();
    } else if (tag.back() != '/') {
      open.push_back(tag.substr(0, tag.find_first_of(" \t\r\n")));
    }
    i = end + 1;
  }
  if (!open.empty()) return why = "unclosed <" + open.back() + ">", false;
  return true;
}

}  // namespace

// The corpus boards whose parts sit on half-grid lines: TurboFMpro_b (mm)
// has R17..R20 at 90.17 mm, 35.5 rows, above R36 and R37 at 89.75 mm;
// TurboFMpro (mil) has C36 at 2950.0 mil, 29.5 rows.
TEST(Renumber, CorpusPartsOnHalfGridLines) {
  auto renumbered = [](const std::string& name) {
    const std::string text = testutil::ReadAll(testutil::CorpusDir() + name);
    const std::vector<std::string> comps = NetlistDesignators(text);
    std::map<std::string, std::string> to;
    for (const auto& [prefix, items] :
         Renumber(comps, ReadPlacements(text), {}).ByPrefix)
      for (const auto& r : items) to[r.Old] = r.New;
    return to;
  };
  auto b = renumbered("/turbofmpro__TurboFMpro_b.pcb");
  ASSERT_FALSE(b.empty());
  for (const char* upper : {"R17", "R18", "R19", "R20"})
    for (const char* lower : {"R36", "R37"}) {
      const auto n = [&](const char* d) { return SplitRefdes(b[d])->Number; };
      EXPECT_LT(n(upper), n(lower)) << upper << " " << lower;
    }
  EXPECT_EQ(b["R36"], "R21");
  EXPECT_EQ(renumbered("/turbofmpro__TurboFMpro.pcb")["C36"], "C39");
}

TEST(Renumber, ACorpusBoardAndItsPicture) {
  const std::string path =
      testutil::CorpusDir() + "/turbofmpro__TurboFMpro.pcb";
  const std::string text = testutil::ReadAll(path);
  ASSERT_FALSE(text.empty()) << "corpus not found at " << path;
  const std::vector<std::string> comps = NetlistDesignators(text);
  const TBoardPlacements placements = ReadPlacements(text);
  EXPECT_EQ(placements.Items.size(), comps.size());
  // Four lines, and the same rectangle as the board outline's polygon.
  ASSERT_EQ(placements.Outline.size(), 5u);
  EXPECT_TRUE(placements.Outline[4].Closed);
  EXPECT_EQ(placements.Outline[4].Points.size(), 4u);
  EXPECT_EQ(placements.Outline[4].Points[1].Ypm, 2600 * 25400000LL);
  const TRenumberResult r = Renumber(comps, placements, {});
  size_t taking = 0;
  for (const auto& [prefix, items] : r.ByPrefix) taking += items.size();
  EXPECT_EQ(taking + r.LeftAlone.size(), comps.size());
  EXPECT_GT(r.Pairs().size(), 50u);

  const std::string svg = RenumberSvg(r, placements, kWords);
  std::string why;
  EXPECT_TRUE(WellFormed(svg, why)) << why;
  for (const auto& [prefix, items] : r.ByPrefix)
    for (const auto& c : items)
      EXPECT_NE(svg.find(">" + c.New + "</text>"), std::string::npos) << c.New;
  // Markup in a designator stays text.
  TRenumberResult odd;
  odd.ByPrefix.push_back({"<&\"", {{"<&\"1", "<&\"2", {1, 2}, true}}});
  EXPECT_TRUE(WellFormed(RenumberSvg(odd, {}, kWords), why)) << why;
}

// The outline as the board draws it: lines, a polygon written a point a
// line, arcs by centre, start and end (a full circle when they meet) and
// by angles; the library's own board-layer drawings are not the board's.
TEST(Renumber, OutlineOfLinesPolygonsAndArcs) {
  const std::string board =
      "(fileUnits mm)\r\n(layerDef \"Board\"\r\n  (layerNum 3)\r\n)\r\n"
      "(library\r\n  (layerContents  (layerNumRef  3)\r\n"
      "    (line (pt 0 0) (pt 500 500) )\r\n  )\r\n)\r\n"
      "(pcbDesign \"d\"\r\n  (layerContents (layerNumRef 3)\r\n"
      "    (line (pt 0 0) (pt 10 0) (width 0.2) )\r\n"
      "    (boardOutlineObj\r\n      (enhancedPolygon\r\n"
      "        (polyPoint 0.0 0.0 0)\r\n        (polyPoint 10 0 0)\r\n"
      "        (polyPoint 10 5 0)\r\n      )\r\n      (width 5.0) )\r\n"
      "    (triplePointArc (pt 5 5) (pt 6 5) (pt 6 5) (width 0.2) )\r\n"
      "    (arc (pt 0 0) (radius 2) (startAngle 0.0) (sweepAngle 90.0) )\r\n"
      "  )\r\n)\r\n";
  const TBoardPlacements p = ReadPlacements(board);
  ASSERT_EQ(p.Outline.size(), 4u);
  EXPECT_EQ(p.Outline[0].Points.size(), 2u);
  EXPECT_FALSE(p.Outline[0].Closed);
  EXPECT_TRUE(p.Outline[1].Closed);
  ASSERT_EQ(p.Outline[1].Points.size(), 3u);
  EXPECT_EQ(p.Outline[1].Points[2].Ypm, 5 * kPmPerMm);
  // The circle: radius 1 around (5, 5), all the way round.
  EXPECT_TRUE(p.Outline[2].Closed);
  for (const TPoint& q : p.Outline[2].Points)
    EXPECT_NEAR(std::hypot(q.X - 5, q.Y - 5), 1.0, 1e-9);
  // The quarter arc from (2, 0) to (0, 2).
  EXPECT_FALSE(p.Outline[3].Closed);
  EXPECT_NEAR(p.Outline[3].Points.front().X, 2, 1e-9);
  EXPECT_NEAR(p.Outline[3].Points.back().Y, 2, 1e-9);
  EXPECT_NEAR(p.Outline[3].Points.back().X, 0, 1e-9);
}

namespace {

// The picture's labels as boxes, by the metric the picture places them by
// (a sans face at 11 px: 6.6 px a character, bold 10% wider).
struct TLabel {
  double x0, y0, x1, y1;
  std::string text;
};
std::vector<TLabel> Labels(const std::string& svg) {
  std::vector<TLabel> out;
  const size_t from = svg.find("<g class=\"labels\">");
  const size_t to = svg.find("</g>", from);
  for (size_t at = svg.find("<text ", from); at < to;
       at = svg.find("<text ", at + 1)) {
    const double x = std::stod(svg.substr(svg.find("x=\"", at) + 3));
    const double y = std::stod(svg.substr(svg.find("y=\"", at) + 3));
    const size_t open = svg.find('>', at) + 1;
    const std::string text = svg.substr(open, svg.find('<', open) - open);
    size_t chars = 0;
    for (char c : text) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const bool bold = svg.substr(at, open - at).find("bold") != npos;
    out.push_back(
        {x, y - 9, x + 6.6 * chars * (bold ? 1.1 : 1.0), y + 2, text});
  }
  return out;
}

}  // namespace

// A label's box on the picture, and whether a segment passes through it
// (sampled finely: a test apart from the clipping the code does).
bool SegmentCrossesLabel(const TPicXY& a, const TPicXY& b, const TPicLabel& l) {
  const double x0 = l.At.X, x1 = l.At.X + l.Width, y1 = l.At.Y + 2,
               y0 = y1 - kPicFont;
  for (int i = 0; i <= 400; ++i) {
    const double t = i / 400.0;
    const double x = a.X + (b.X - a.X) * t, y = a.Y + (b.Y - a.Y) * t;
    if (x > x0 + 0.5 && x < x1 - 0.5 && y > y0 + 0.5 && y < y1 - 0.5)
      return true;
  }
  return false;
}

// Labels clear of the paths where there is room: on the corpus boards in
// both orders, no start label is crossed by a step, and hardly any other.
TEST(Renumber, LabelsClearOfThePaths) {
  for (const auto& name : testutil::CorpusFiles(false)) {
    const std::string text = testutil::ReadAll(name);
    const TBoardPlacements placements = ReadPlacements(text);
    for (TOrderBy by : {TOrderBy::Rows, TOrderBy::Columns}) {
      TRenumberOptions o;
      o.By = by;
      const TRenumberResult r =
          Renumber(NetlistDesignators(text), placements, o);
      const TRenumberPicture pic = BuildRenumberPicture(r, placements, false);
      size_t crossed = 0, labels = 0;
      for (const TPicPanel& panel : pic.Panels)
        for (const TPicLabel& l : panel.Labels) {
          ++labels;
          bool hit = false;
          for (const TPicTrack& t : panel.Tracks)
            for (size_t i = 1; i < t.Dots.size() && !hit; ++i)
              hit = SegmentCrossesLabel(panel.Dots[t.Dots[i - 1]].At,
                                        panel.Dots[t.Dots[i]].At, l);
          crossed += hit;
          EXPECT_FALSE(hit && l.Bold) << name << ": " << panel.Dots[l.Dot].New;
        }
      EXPECT_LE(crossed * 10, labels) << name;
    }
  }
}

// Parts that keep their designators stay in the picture, grey and open,
// labelled with their own designators, after the renumbered parts'
// labels; the legend says what they are.
TEST(Renumber, KeptPartsInThePicture) {
  const std::string board = "(fileUnits mm)\r\n" + Pattern("R2", "0 0") +
                            Pattern("R1", "10 0") + Pattern("X1", "5 5") +
                            Pattern("1", "5 9", true) + Pattern("R3", "1 1") +
                            Pattern("R3", "2 2");
  const TBoardPlacements placements = ReadPlacements(board);
  TRenumberOptions o;
  o.Skip = {"X*"};
  const TRenumberResult r =
      Renumber({"R2", "R1", "X1", "1", "R3"}, placements, o);
  const TRenumberPicture pic = BuildRenumberPicture(r, placements, false);
  ASSERT_EQ(pic.Panels.size(), 2u);  // "1" is on the bottom side
  std::multiset<std::string> kept;
  for (const TPicPanel& panel : pic.Panels) {
    bool keptLabels = false;
    for (const TPicLabel& l : panel.Labels) {
      const TPicDot& d = panel.Dots[l.Dot];
      EXPECT_FALSE(keptLabels && !d.Kept) << d.New;
      keptLabels = d.Kept;
      if (d.Kept) {
        EXPECT_EQ(d.Old, d.New);
        kept.insert(d.New);
      }
    }
  }
  EXPECT_EQ(kept, (std::multiset<std::string>{"1", "R3", "R3", "X1"}));
  EXPECT_TRUE(pic.AnyKept);
  const std::string svg = PictureSvg(pic, kWords);
  EXPECT_NE(svg.find("fill=\"#949494\">X1</text>"), npos);
  EXPECT_NE(svg.find(">a part that keeps its designator<"), npos);
  std::string why;
  EXPECT_TRUE(WellFormed(svg, why)) << why;
}

// A side that holds few of the parts is drawn at half the scale, in a strip
// of its own size, so that the fuller side gets the room; sides about as
// full as each other share one scale. Dots lie where the panel's scale puts
// them, mirrored on the bottom seen from below.
TEST(Renumber, SideWithFewPartsGetsLessRoom) {
  struct TCase {
    int Top, Bottom;
    bool TopHalved, BottomHalved;
  } cases[] = {{20, 4, false, true},
               {20, 5, false, false},
               {20, 20, false, false},
               {3, 15, true, false},
               {4, 15, false, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Top) + " top, " + std::to_string(c.Bottom) +
                 " bottom");
    // Parts along the diagonal of a 100 x 50 mm board, both sides.
    std::string board = "(fileUnits mm)\r\n";
    std::vector<std::string> comps;
    for (int i = 0; i < c.Top + c.Bottom; ++i) {
      const bool bottom = i >= c.Top;
      comps.push_back((bottom ? "C" : "R") + std::to_string(i + 1));
      board += Pattern(comps.back(),
                       std::to_string(i * 100 / (c.Top + c.Bottom - 1)) + " " +
                           std::to_string(i * 50 / (c.Top + c.Bottom - 1)),
                       bottom);
    }
    const TBoardPlacements placements = ReadPlacements(board);
    const TRenumberResult r = Renumber(comps, placements, {});
    for (bool hide : {false, true}) {
      const TRenumberPicture pic =
          BuildRenumberPicture(r, placements, true, 600, hide);
      ASSERT_EQ(pic.Panels.size(), 2u);
      const bool halved[] = {c.TopHalved, c.BottomHalved};
      for (size_t n = 0; n < 2; ++n) {
        const TPicPanel& panel = pic.Panels[n];
        EXPECT_DOUBLE_EQ(panel.Scale, halved[n] ? pic.Scale / 2 : pic.Scale);
        EXPECT_DOUBLE_EQ(panel.Width, 100 * panel.Scale + 2 * pic.Margin);
        EXPECT_DOUBLE_EQ(panel.Bottom,
                         kPicTitle + 2 * pic.Margin + 50 * panel.Scale);
        EXPECT_DOUBLE_EQ(panel.Left, n ? pic.Panels[0].Width : 0);
        EXPECT_LE(panel.Bottom, pic.BoardsBottom);
        for (const TPicDot& d : panel.Dots) {
          const TPlacement* p = nullptr;
          for (const TPlacement& q : placements.Items)
            if (q.Refdes == d.Old) p = &q;
          ASSERT_NE(p, nullptr);
          const double x = n ? 100 - p->At.X : p->At.X;
          EXPECT_NEAR(d.At.X, panel.Left + pic.Margin + x * panel.Scale, 1e-9);
          EXPECT_NEAR(d.At.Y,
                      kPicTitle + pic.Margin + (50 - p->At.Y) * panel.Scale,
                      1e-9);
        }
        // Shown at its size, a label stays inside its own strip.
        for (const TPicLabel& l : panel.Labels) {
          if (!hide) continue;
          EXPECT_LE(l.At.Y, panel.Bottom) << panel.Dots[l.Dot].New;
        }
      }
      EXPECT_DOUBLE_EQ(pic.Width, pic.Panels[0].Width + pic.Panels[1].Width);
    }
  }
}

// A dense row (an edge connector's resistors 2.5 mm apart) takes turns
// above and below, its labels apart by more than a blank.
TEST(Renumber, DenseRowLabelsTakeTurns) {
  std::string board = "(fileUnits mm)\r\n";
  std::vector<std::string> comps;
  for (int i = 0; i < 20; ++i) {
    comps.push_back("R" + std::to_string(i + 17));
    board += Pattern(comps.back(), std::to_string(i * 2.5) + " 0");
  }
  // Something far off sets the scale as a board would.
  comps.push_back("C1");
  board += Pattern("C1", "0 150");
  const TBoardPlacements placements = ReadPlacements(board);
  const TRenumberPicture pic =
      BuildRenumberPicture(Renumber(comps, placements, {}), placements, false);
  ASSERT_EQ(pic.Panels.size(), 1u);
  const TPicPanel& panel = pic.Panels[0];
  size_t above = 0, below = 0;
  for (const TPicLabel& a : panel.Labels) {
    const TPicXY dot = panel.Dots[a.Dot].At;
    if (panel.Dots[a.Dot].New == "C1") continue;
    (a.At.Y < dot.Y ? above : below)++;
    for (const TPicLabel& b : panel.Labels) {
      if (&a == &b) continue;
      const bool sameLine = std::abs(a.At.Y - b.At.Y) < kPicFont;
      if (sameLine && a.At.X <= b.At.X) {
        EXPECT_GE(b.At.X - (a.At.X + a.Width), 3.0)
            << panel.Dots[a.Dot].New << " " << panel.Dots[b.Dot].New;
      }
    }
  }
  EXPECT_GE(above, 5u);
  EXPECT_GE(below, 5u);
}

// The dense boards read at a glance: no two labels overlap, each prefix
// has a style of its own, every step shows its direction, and the two
// sides are drawn apart.
TEST(Renumber, PicturesOfDenseBoards) {
  for (const char* name :
       {"/Carnivore2__carnivore2.pcb", "/zxnetusb__revC4_zxinet.pcb",
        "/A600_8mb_2008__a600_8mb_2008.pcb"}) {
    SCOPED_TRACE(name);
    const std::string text = testutil::ReadAll(testutil::CorpusDir() + name);
    const std::vector<std::string> comps = NetlistDesignators(text);
    const TBoardPlacements placements = ReadPlacements(text);
    TRenumberOptions o;
    o.MirrorBottom = true;
    const TRenumberResult r = Renumber(comps, placements, o);
    const std::string svg = RenumberSvg(r, placements, kWords, true);
    const auto labels = Labels(svg);
    size_t bottom = 0;
    for (const auto& [prefix, items] : r.ByPrefix)
      for (const auto& i : items) bottom += i.Bottom;
    // Every placed part, renumbered or kept.
    ASSERT_EQ(labels.size(), placements.Items.size());
    size_t overlaps = 0;
    for (size_t i = 0; i < labels.size(); ++i)
      for (size_t j = i + 1; j < labels.size(); ++j)
        overlaps += labels[i].x0 < labels[j].x1 &&
                    labels[j].x0 < labels[i].x1 &&
                    labels[i].y0 < labels[j].y1 && labels[j].y0 < labels[i].y1;
    EXPECT_EQ(overlaps, 0u);
    EXPECT_NE(svg.find(">Top side<"), npos);
    EXPECT_EQ(svg.find(">Bottom side, seen from below<") != npos, bottom > 0);
    EXPECT_GT(svg.find("class=\"step\""), 0u);
    EXPECT_EQ(svg.find("stroke-dasharray=\"6 4\""), npos);  // an outline
  }

  // Thirty prefixes: thirty different looks.
  TRenumberResult many;
  for (int k = 0; k < 30; ++k) {
    const std::string prefix(1 + k / 26, static_cast<char>('A' + k % 26));
    many.ByPrefix.push_back(
        {prefix, {{prefix + "1", prefix + "1", {}, false}}});
  }
  const std::string svg = RenumberSvg(many, {}, kWords);
  std::set<std::string> looks;
  for (size_t at = svg.find("<line x1=\"20\""); at != npos;
       at = svg.find("<line x1=\"20\"", at + 1)) {
    const size_t end = svg.find("/>", at);
    const std::string line = svg.substr(at, end - at);
    looks.insert(line.substr(line.find("stroke=")));
  }
  EXPECT_EQ(looks.size(), 31u);  // and the arrow's own line in the legend
}

namespace {

// An exact model of the rules, written apart from the code: positions as
// fractions read by a regular expression, rows by floor(Y/G + 1/2) on
// fractions, then the numbering as the rules word it.
__extension__ typedef __int128 TWide;  // products of two fractions' parts
struct TFraction {
  TWide n = 0, d = 1;  // d > 0
};
bool Less(const TFraction& a, const TFraction& b) {
  return a.n * b.d < b.n * a.d;
}
TFraction Millimetres(const std::string& number, const std::string& unit,
                      bool fileMm) {
  TFraction f;
  bool negative = false;
  for (char c : number) {
    if (c == '-') negative = true;
    if (c >= '0' && c <= '9') f.n = f.n * 10 + (c - '0');
  }
  const size_t point = number.find('.');
  if (point != std::string::npos)
    for (size_t k = point + 1; k < number.size(); ++k) f.d *= 10;
  std::string u = unit;
  for (auto& c : u) c = static_cast<char>(std::tolower(c));
  if (u == "mil" || (u.empty() && !fileMm)) {
    f.n *= 254;
    f.d *= 10000;
  }
  if (negative) f.n = -f.n;
  return f;
}
TWide Row(const TFraction& y, const TFraction& grid) {
  // floor(y / g + 1/2) = floor((2 y.n g.d + g.n y.d) / (2 y.d g.n))
  const TWide num = 2 * y.n * grid.d + grid.n * y.d, den = 2 * y.d * grid.n;
  return num >= 0 ? num / den : -((-num + den - 1) / den);
}

std::string ModelPairs(const std::string& text) {
  std::map<std::string, int> compCount;
  std::vector<std::string> order;
  for (const std::string& d : NetlistDesignators(text))
    if (!compCount[d]++) order.push_back(d);
  const std::regex units("\\(fileUnits ([A-Za-z]+)\\)");
  std::smatch m;
  const bool fileMm = std::regex_search(text, m, units) &&
                      (m[1] == "mm" || m[1] == "MM" || m[1] == "Mm");
  const std::regex place(
      "\\(refDesRef \"([^\"]*)\"\\)[ \\t]+\\(pt[ \\t]+([-+0-9.]+)(?:[ \\t]+"
      "(mm|mil|MM|Mil|MIL|Mm))?[ \\t]+([-+0-9.]+)(?:[ "
      "\\t]+(mm|mil|MM|Mil|MIL|Mm))?"
      "[ \\t]*\\)");
  struct TAt {
    TFraction x, y;
    bool bottom;
  };
  std::map<std::string, std::vector<TAt>> at;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("(pattern") == std::string::npos) continue;
    if (!std::regex_search(line, m, place)) continue;
    at[m[1]].push_back({Millimetres(m[2], m[3], fileMm),
                        Millimetres(m[4], m[5], fileMm),
                        line.find("(isFlipped True)") != std::string::npos});
  }
  const TFraction grid{254, 100};
  struct TPart {
    std::string refdes;
    unsigned long long number;
    TAt at;
  };
  std::map<std::string, std::vector<TPart>> parts;
  std::vector<std::string> prefixes;
  std::map<std::string, std::set<unsigned long long>> held;
  for (const std::string& d : order) {
    const auto split = SplitRefdes(d);
    if (!split) continue;
    if (compCount[d] == 1 && at[d].size() == 1) {
      if (parts[split->Prefix].empty()) prefixes.push_back(split->Prefix);
      parts[split->Prefix].push_back({d, split->Number, at[d][0]});
    } else {
      held[split->Prefix].insert(split->Number);
    }
  }
  std::string out;
  for (const std::string& prefix : prefixes) {
    auto& list = parts[prefix];
    std::stable_sort(
        list.begin(), list.end(), [&](const TPart& a, const TPart& b) {
          if (a.at.bottom != b.at.bottom) return b.at.bottom;
          const TWide ra = Row(a.at.y, grid), rb = Row(b.at.y, grid);
          if (ra != rb) return ra > rb;  // rows from the top
          if (Less(a.at.x, b.at.x)) return true;
          if (Less(b.at.x, a.at.x)) return false;
          return a.number < b.number;
        });
    unsigned long long next = 1;
    for (const TPart& p : list) {
      while (held[prefix].count(next)) ++next;
      const std::string now = prefix + std::to_string(next++);
      if (now != p.refdes) out += p.refdes + "=" + now + " ";
    }
  }
  return out;
}

}  // namespace

TEST(Renumber, EveryCorpusBoardAsTheModelSays) {
  const auto boards = testutil::CorpusFiles(false);
  ASSERT_FALSE(boards.empty());
  size_t renumbered = 0;  // the fpga286 boards have numbers for designators
  for (const std::string& path : boards) {
    const std::string text = testutil::ReadAll(path);
    const std::string got =
        PairsText(Renumber(NetlistDesignators(text), ReadPlacements(text), {}));
    EXPECT_EQ(got, ModelPairs(text)) << path;
    renumbered += !got.empty();
  }
  EXPECT_GE(renumbered, boards.size() - 3);
}

// Renumbering a board and running the lettering run leaves no lettering
// naming a part that moved: every free text of the design that spells an
// old designator (with or without escaped line breaks after it) spells its
// new one, and the library's lines are as they were. The library is the
// top-level block "(library" (blocks start at a line's start), and a free
// text a line that starts, after blanks, with "(text ".
TEST(Renumber, TheLetteringFollowsThePartsOnTheCorpus) {
  size_t lettered = 0;
  std::set<std::string> boardsLettered;
  for (const auto& path : testutil::CorpusFiles(false)) {
    const std::string text = testutil::ReadAll(path);
    const std::vector<TReplPair> pairs =
        Renumber(NetlistDesignators(text), ReadPlacements(text), {}).Pairs();
    std::map<std::string, std::string> moved;
    for (const TReplPair& p : pairs) moved.emplace(p.Old, p.New);
    const std::string out = RenamePlacesText(
        text, pairs, true, TRenameMode(PlaceBit(TPlace::Text)));
    const auto had = reference::LinesWithBreaks(text),
               got = reference::LinesWithBreaks(out);
    ASSERT_EQ(got.size(), had.size()) << path;
    bool library = false;
    for (size_t i = 1; i < had.size(); ++i) {
      const std::string& line = had[i].text;
      if (!line.empty() && (line[0] == '(' || line[0] == ')'))
        library = line.rfind("(library ", 0) == 0;
      if (library) {
        EXPECT_EQ(got[i].text, line) << path << ":" << i + 1;
        continue;
      }
      const size_t start = line.find_first_not_of(" \t");
      if (start == std::string::npos || line.compare(start, 6, "(text ") != 0)
        continue;
      const size_t open = line.find('"', start),
                   close = line.find('"', open + 1);
      if (open == std::string::npos || close == std::string::npos) continue;
      std::string name = line.substr(open + 1, close - open - 1), breaks;
      while (name.size() >= 4 &&
             name.compare(name.size() - 4, 4, "\\r\\n") == 0) {
        name.resize(name.size() - 4);
        breaks += "\\r\\n";
      }
      const auto it = moved.find(name);
      if (it == moved.end()) continue;
      ++lettered;
      boardsLettered.insert(path);
      EXPECT_EQ(got[i].text, line.substr(0, open + 1) + it->second + breaks +
                                 line.substr(close))
          << path << ":" << i + 1;
    }
  }
  EXPECT_GE(boardsLettered.size(), 5u);
  EXPECT_GE(lettered, 50u);
}
