// The renumbering options as their texts give them.
#include <gtest/gtest.h>

#include "Error.h"
#include "TestUtil.h"
#include "renumber/RenumberSettings.h"

using namespace korvane;

// The dialog's texts as options: a grid with a comma, starts for all and
// per prefix, lists between commas or semicolons; what can't be read is
// refused naming its field.
TEST(RenumberSettings, OptionsFromTexts) {
  TRenumberSettings s;
  s.Grid = " 1,27 ";
  s.By = "columns";
  s.From = "bottom-right";
  s.Start = "5; R=100 , C = 7";
  s.Only = "R, C;;";
  s.Skip = " X1 , J* ";
  s.BottomOwn = true;
  s.BottomStart = "300";
  const TRenumberOptions o = RenumberOptionsOf(s);
  EXPECT_EQ(o.GridPm, 1270000000);
  EXPECT_EQ(o.By, TOrderBy::Columns);
  EXPECT_EQ(o.From, TCorner::BottomRight);
  EXPECT_EQ(o.Start, 5u);
  EXPECT_EQ(o.StartOf,
            (std::map<std::string, unsigned long long>{{"R", 100}, {"C", 7}}));
  EXPECT_EQ(o.Only, (std::vector<std::string>{"R", "C"}));
  EXPECT_EQ(o.Skip, (std::vector<std::string>{"X1", "J*"}));
  EXPECT_EQ(o.BottomStart, 300u);

  // By number, the grid and the bottom side's start mean nothing: not
  // read, so that what they hold is no reason to refuse.
  s.By = "number";
  s.Grid = "abc";
  s.BottomStart = "x";
  const TRenumberOptions n = RenumberOptionsOf(s);
  EXPECT_EQ(n.By, TOrderBy::Number);
  EXPECT_FALSE(n.BottomStart.has_value());
  EXPECT_EQ(n.StartOf, o.StartOf);

  // A fault names the option by its identity, the text at fault and
  // what is wrong with it; each front end words it with its own label.
  const std::string most = std::to_string(kMaxRenumberNumber);
  const struct {
    const char *grid, *start, *bottom;
    MsgId id;
    std::vector<std::string> args;
  } bad[] = {
      {"0", "1", "1", MsgId::OptionNotLength, {"grid", "0"}},
      {"abc", "1", "1", MsgId::OptionNotLength, {"grid", "abc"}},
      {"2.54", "0", "1", MsgId::OptionNotNumber, {"start", "0", most}},
      {"2.54", "1, 2", "1", MsgId::OptionNumberTwice, {"start"}},
      {"2.54", "R1=5", "1", MsgId::OptionPrefixNeeded, {"start", "R1=5"}},
      {"2.54", "R=1, R=2", "1", MsgId::OptionPrefixTwice, {"start", "R"}},
      {"2.54", "R=x", "1", MsgId::OptionNotNumber, {"start", "x", most}},
      {"2.54", "1", " x ", MsgId::OptionNotNumber, {"bottom-start", "x", most}},
  };
  for (const auto& c : bad) {
    TRenumberSettings t;
    t.Grid = c.grid;
    t.Start = c.start;
    t.BottomOwn = true;
    t.BottomStart = c.bottom;
    try {
      RenumberOptionsOf(t);
      ADD_FAILURE() << c.grid << " " << c.start << " " << c.bottom;
    } catch (const Error& e) {
      EXPECT_EQ(e.Id(), c.id) << c.start << " " << c.bottom;
      EXPECT_EQ(e.Message().Args, c.args) << c.start << " " << c.bottom;
      ASSERT_FALSE(e.Message().Args.empty());
      EXPECT_TRUE(RenumberOptionNamed(e.Message().Args[0]).has_value());
    }
  }
}

// What can't be read is never kept: each text as typed where it reads,
// else as it was before; one saved by an older build reads as the default.
TEST(RenumberSettings, OnlyWhatCanBeReadIsKept) {
  TRenumberSettings kept;
  kept.Grid = "1.27";
  kept.BottomStart = "201";
  kept.Start = "1, R=100";
  const struct {
    const char *Grid, *BottomStart, *Start;
    const char *WantGrid, *WantBottom, *WantStart;
  } cases[] = {
      {"2,54", "301", "5", "2,54", "301", "5"},
      {"abc", "301", "5", "1.27", "301", "5"},
      {"2.54", "x", "R=", "2.54", "201", "1, R=100"},
      {"", "0", "1, 1", "1.27", "201", "1, R=100"},
  };
  for (const auto& c : cases) {
    TRenumberSettings typed = kept;
    typed.Grid = c.Grid;
    typed.BottomStart = c.BottomStart;
    typed.Start = c.Start;
    typed.Only = "R, C";  // free texts go as typed
    const TRenumberSettings s = ReadableSettings(typed, kept);
    SCOPED_TRACE(std::string(c.Grid) + "|" + c.BottomStart + "|" + c.Start);
    EXPECT_EQ(s.Grid, c.WantGrid);
    EXPECT_EQ(s.BottomStart, c.WantBottom);
    EXPECT_EQ(s.Start, c.WantStart);
    EXPECT_EQ(s.Only, "R, C");
  }
  TRenumberSettings old;
  old.Grid = "abc";
  old.Start = "1, 1";
  const TRenumberSettings read = WithReadableDefaults(old);
  EXPECT_EQ(read.Grid, TRenumberSettings().Grid);
  EXPECT_EQ(read.Start, TRenumberSettings().Start);
}

// The order and the corner by their words, for the settings file and the
// command line alike; the position's options mean nothing by number.
TEST(RenumberSettings, OrderAndCornerWords) {
  EXPECT_EQ(OrderNamed("rows"), TOrderBy::Rows);
  EXPECT_EQ(OrderNamed("columns"), TOrderBy::Columns);
  EXPECT_EQ(OrderNamed("number"), TOrderBy::Number);
  for (const char* no : {"", "Rows", "row", "numbers"})
    EXPECT_FALSE(OrderNamed(no).has_value()) << no;
  EXPECT_EQ(CornerNamed("top-left"), TCorner::TopLeft);
  EXPECT_EQ(CornerNamed("top-right"), TCorner::TopRight);
  EXPECT_EQ(CornerNamed("bottom-left"), TCorner::BottomLeft);
  EXPECT_EQ(CornerNamed("bottom-right"), TCorner::BottomRight);
  for (const char* no : {"", "left", "top left", "TOP-LEFT"})
    EXPECT_FALSE(CornerNamed(no).has_value()) << no;
  EXPECT_TRUE(IsPositionOption(TRenumberOption::Grid));
  EXPECT_TRUE(IsPositionOption(TRenumberOption::From));
  EXPECT_TRUE(IsPositionOption(TRenumberOption::BottomStart));
  EXPECT_FALSE(IsPositionOption(TRenumberOption::Start));
  // A word of another program in the settings file reads as the default.
  TRenumberSettings s;
  s.By = "diagonal";
  s.From = "centre";
  const TRenumberOptions o = RenumberOptionsOf(s);
  EXPECT_EQ(o.By, TOrderBy::Rows);
  EXPECT_EQ(o.From, TCorner::TopLeft);
}
