// The renumbering dialog's rules without the dialog: the options as typed,
// what they give or why they can't be read, the schematic, and where the
// picture goes; each compared with what a person expects.
#include <gtest/gtest.h>

#include <filesystem>

#include "CoreTestUtil.h"
#include "TestUtil.h"
#include "board/BoardReader.h"
#include "window/RenumberModel.h"

using namespace korvane;
using testutil::ReadAll;
using testutil::TempDir;

namespace {

std::string Pattern(const std::string& refdes, const std::string& pt) {
  return "    (pattern (patternRef \"P\") (refDesRef \"" + refdes + "\") (pt " +
         pt + ") (patternGraphicsNameRef \"Primary\")\r\n";
}

// A board's parts as the dialog is given them.
struct TBoard {
  std::vector<std::string> Comps;
  TDesign Design;
  TBoardPlacements Placements;
};

TBoard Read(const std::string& path) {
  TBoard b;
  TCompList comps;
  const TBytes text = ReadBoard(path, TReplList(), comps);
  for (int i = 0; i < comps.Count(); ++i)
    b.Comps.push_back(comps.Items(i).Refdes);
  const std::string_view bytes(text.data(), text.size());
  b.Design = ReadDesign(bytes);
  b.Placements = ReadPlacements(bytes);
  return b;
}

// Three resistors in a row, numbered against the order of their places.
const TBoardPlacements kRow =
    ReadPlacements("(fileUnits Mil)\r\n" + Pattern("R3", "100 1000") +
                   Pattern("R1", "200 1000") + Pattern("R2", "300 1000"));
const std::vector<std::string> kRowComps = {"R3", "R1", "R2"};
const TDesign kNoDesign;

TRenumberModel RowModel(TRenumberSettings s = {},
                        const std::string& board = "/b/row.pcb") {
  return TRenumberModel(kRowComps, kNoDesign, kRow, std::move(s), board);
}

// The message a refusal carries; none when `f` goes through.
template <class F>
std::optional<MsgId> Refusal(F f) {
  try {
    f();
  } catch (const Error& e) {
    return e.Message().Id;
  }
  return std::nullopt;
}

std::string PairsOf(const TRenumberModel& m) {
  std::string out;
  for (const auto& p : m.Pairs()) out += p.Old + "=" + p.New + " ";
  return out;
}

}  // namespace

TEST(RenumberModel, TheOptionsGiveTheirPairsAndCounts) {
  TRenumberModel m = RowModel();
  // Left to right from the top left: R3 R1 R2 become R1 R2 R3.
  EXPECT_EQ(PairsOf(m), "R3=R1 R1=R2 R2=R3 ");
  EXPECT_EQ(m.PairCount(), 3u);
  EXPECT_TRUE(m.MayTakePairs());
  TRenumberSettings s;
  s.From = "top-right";
  m.SetSettings(s);
  // From the right: R2 R1 R3 become R1 R2 R3; R3 keeps its number.
  EXPECT_EQ(m.PairCount(), 2u);
  EXPECT_EQ(PairsOf(m), "R2=R1 R1=R2 ");
  s.By = "number";
  s.Start = "1";
  m.SetSettings(s);
  // By the numbers they have, 1 2 3 stay as they are: nothing to take.
  EXPECT_EQ(m.PairCount(), 0u);
  EXPECT_FALSE(m.MayTakePairs());
  EXPECT_TRUE(m.MaySavePicture());
}

// A text that can't be read names its option, empties the result and
// leaves nothing to take or save; by number, the place's options aren't
// read at all.
TEST(RenumberModel, AnOptionThatCantBeReadIsNamed) {
  const struct {
    const char* name;
    TRenumberSettings settings;
    std::optional<TRenumberOption> fault;
  } cases[] = {
      {"grid",
       [] {
         TRenumberSettings s;
         s.Grid = "2.5x";
         return s;
       }(),
       TRenumberOption::Grid},
      {"start",
       [] {
         TRenumberSettings s;
         s.Start = "0";
         return s;
       }(),
       TRenumberOption::Start},
      {"bottom start",
       [] {
         TRenumberSettings s;
         s.BottomOwn = true;
         s.BottomStart = "abc";
         return s;
       }(),
       TRenumberOption::BottomStart},
      {"bottom start unused",
       [] {
         TRenumberSettings s;
         s.BottomStart = "abc";
         return s;
       }(),
       std::nullopt},
      {"grid by number",
       [] {
         TRenumberSettings s;
         s.By = "number";
         s.Grid = "2.5x";
         return s;
       }(),
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRenumberModel m = RowModel(c.settings);
    EXPECT_EQ(m.ProblemOption(), c.fault);
    EXPECT_EQ(m.Problem().has_value(), c.fault.has_value());
    if (c.fault) {
      EXPECT_TRUE(m.Result().Pairs().empty());
      EXPECT_FALSE(m.MayTakePairs());
      EXPECT_FALSE(m.MaySavePicture());
    }
  }
}

TEST(RenumberModel, WhichFieldsCount) {
  const struct {
    const char* by;
    bool bottomOwn, places, bottomStart;
  } cases[] = {{"rows", false, true, false},
               {"rows", true, true, true},
               {"columns", true, true, true},
               {"number", true, false, false},
               {"number", false, false, false}};
  for (const auto& c : cases) {
    TRenumberSettings s;
    s.By = c.by;
    s.BottomOwn = c.bottomOwn;
    const TRenumberModel m = RowModel(s);
    EXPECT_EQ(m.PlacesCount(), c.places) << c.by;
    EXPECT_EQ(m.BottomStartCounts(), c.bottomStart) << c.by;
  }
}

// The grid step in mil, a mil being 0.0254 mm exactly: "=" where it is a
// whole number of thousandths, else "≈" and the thousandths rounded half
// up, trailing zeros dropped.
TEST(RenumberModel, TheGridInMil) {
  const struct {
    const char* grid;
    const char* mil;
  } cases[] = {{"2.54", "= 100 mil"},
               {"2,54", "= 100 mil"},
               {"0.0254", "= 1 mil"},
               {"25.4", "= 1000 mil"},
               {"0.127", "= 5 mil"},
               {"2.5", "≈ 98.425 mil"},
               {"1", "≈ 39.37 mil"},
               {"0.1", "≈ 3.937 mil"},
               {"0.00001", "≈ 0 mil"},
               {"0.0000127", "≈ 0.001 mil"},
               {"x", ""},
               {"", ""}};
  for (const auto& c : cases) {
    TRenumberSettings s;
    s.Grid = c.grid;
    EXPECT_EQ(RowModel(s).GridMil(), c.mil) << c.grid;
  }
}

TEST(RenumberModel, PrefixesToRenumberTheBoardLacks) {
  TRenumberSettings s;
  s.Only = "R, ZZ; Q";
  const TRenumberModel m = RowModel(s);
  EXPECT_EQ(m.UnknownOnly(), (std::vector<std::string>{"ZZ", "Q"}));
  EXPECT_EQ(m.PairCount(), 3u);
}

// The picture goes beside the board under the board's name, then where
// it was saved last; never over the board.
TEST(RenumberModel, WhereThePictureGoes) {
  EXPECT_EQ(RowModel({}, "/b/row.pcb").PicturePathProposed(),
            "/b/row-renumber.svg");
  EXPECT_EQ(RowModel({}, "/b/a.b.PCB").PicturePathProposed(),
            "/b/a.b-renumber.svg");
  EXPECT_EQ(RowModel({}, "/b/.pcb").PicturePathProposed(),
            "/b/.pcb-renumber.svg");
  TempDir dir;
  const std::string board = dir / "row.pcb";
  testutil::WriteAll(board, "board");
  TRenumberModel m = RowModel({}, board);
  EXPECT_EQ(Refusal([&] { m.RefusePicturePath(board); }),
            MsgId::WriteOverBoard);
  const std::string svg = dir / "p.svg";
  const TPictureWords words = {"Top",   "Bottom", "Bottom from below",
                               "top",   "bottom", "kept",
                               "start", "way"};
  m.SavePicture(svg, m.Picture(400, false), words);
  EXPECT_EQ(ReadAll(svg).rfind("<?xml", 0), 0u);
  EXPECT_EQ(m.PicturePathProposed(), svg);
  EXPECT_EQ(ReadAll(board), "board");
}

// A schematic of this design keeps the numbers of its designators the
// board lacks; a board, or another design's schematic, is refused and the
// schematic chosen before stays.
TEST(RenumberModel, TheSchematicIsThisDesignsOrRefused) {
  const std::string corpus = testutil::CorpusDir();
  const TBoard b = Read(corpus + "/turbofmpro__TurboFMpro.pcb");
  const std::string board = corpus + "/turbofmpro__TurboFMpro.pcb";
  TRenumberModel m(b.Comps, b.Design, b.Placements, {}, board);
  EXPECT_EQ(m.SchematicDialogStart(), corpus + "/");
  const std::string own = corpus + "/sch/turbofmpro__TurboFMpro.sch";
  m.SetSchematic(own);
  EXPECT_EQ(m.SchematicPath(), own);
  EXPECT_EQ(m.SchematicDialogStart(), own);
  const struct {
    std::string path;
    MsgId says;
  } refused[] = {
      {corpus + "/zxnetusb__revC_zxinet.pcb", MsgId::NotASchematic},
      {corpus + "/sch/zxnet_usb__revC_zxinet.sch", MsgId::OtherDesign},
  };
  for (const auto& r : refused) {
    EXPECT_EQ(Refusal([&] { m.SetSchematic(r.path); }), r.says) << r.path;
    EXPECT_EQ(m.SchematicPath(), own);
  }
  m.SetSchematic("");
  EXPECT_EQ(m.SchematicPath(), "");
}
