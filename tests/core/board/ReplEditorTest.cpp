// The replacement list's rules as the window edits it, without a window.
#include <gtest/gtest.h>

#include "Error.h"
#include "TestUtil.h"
#include "board/ReplEditor.h"

using namespace korvane;

namespace {

struct Lists {
  TCompList comps;
  TReplList repls;
  TReplEditor editor{comps, repls};

  explicit Lists(std::vector<const char*> refdes) {
    for (const char* r : refdes)
      comps.Add(std::make_unique<TComp>(r, "", false));
  }
  std::string Pairs() const {
    std::string out;
    for (const TReplPair& p : PairsOf(repls)) out += p.Old + "=" + p.New + " ";
    return out;
  }
  std::string Marks() const {
    std::string out;
    for (int i = 0; i < comps.Count(); ++i)
      out += comps.Items(i).InRepl ? '1' : '0';
    return out;
  }
};

}  // namespace

TEST(ReplEditor, InsertSkipsWhatTheListNamesAndMarksWhatItTakes) {
  Lists l({"R1", "R2", "R3", "R2"});
  EXPECT_FALSE(l.editor.Modified());
  EXPECT_TRUE(l.editor.Insert(1, 1, "N", "").empty());
  EXPECT_EQ(l.editor.Insert(0, 9, "", "_x"), std::vector<std::string>{"R2"});
  EXPECT_EQ(l.Pairs(), "R2=NR2 R1=R1_x R3=R3_x R2=R2_x ");
  EXPECT_EQ(l.Marks(), "1111");
  EXPECT_TRUE(l.editor.Modified());

  EXPECT_TRUE(l.editor.InsertAll("P", ""));
  EXPECT_EQ(l.Pairs(), "R1=PR1 R2=PR2 R3=PR3 R2=PR2 ");
  // Without a prefix or a suffix every pair would keep its designator:
  // nothing is inserted and the list stays.
  EXPECT_FALSE(l.editor.InsertAll("", ""));
  EXPECT_EQ(l.Pairs(), "R1=PR1 R2=PR2 R3=PR3 R2=PR2 ");
}

// Rows picked one by one (Ctrl+click) are inserted in the grid's order,
// each once, in one step that one undo takes back.
TEST(ReplEditor, InsertOfPickedRowsIsOneStep) {
  Lists l({"R1", "R2", "R3", "R4"});
  EXPECT_TRUE(l.editor.Insert(std::vector<int>{3, 0, 3, 9}, "", "_p").empty());
  EXPECT_EQ(l.Pairs(), "R1=R1_p R4=R4_p ");
  EXPECT_EQ(l.Marks(), "1001");
  EXPECT_EQ(l.editor.Insert(std::vector<int>{2, 0}, "", ""),
            std::vector<std::string>{"R1"});
  EXPECT_EQ(l.Pairs(), "R1=R1_p R4=R4_p R3=R3 ");
  ASSERT_TRUE(l.editor.Undo());
  EXPECT_EQ(l.Pairs(), "R1=R1_p R4=R4_p ");
  ASSERT_TRUE(l.editor.Undo());
  EXPECT_EQ(l.Pairs(), "");
  EXPECT_EQ(l.Marks(), "0000");
}

TEST(ReplEditor, DeleteTakesRowsAndTheirMarks) {
  Lists l({"R1", "R2", "R3"});
  l.editor.Insert(0, 2, "", "");
  EXPECT_EQ(l.editor.Delete(1, 1), 1);
  EXPECT_EQ(l.Pairs(), "R1=R1 R3=R3 ");
  EXPECT_EQ(l.Marks(), "101");
  EXPECT_EQ(l.editor.Delete(0, 5), 2);  // past the end: what there is
  EXPECT_EQ(l.Marks(), "000");
  EXPECT_EQ(l.editor.Delete(0, 0), 0);
  EXPECT_FALSE(l.editor.Modified());  // an empty list loses nothing
}

// A designator two components share: deleting its pairs unmarks its first
// component only, however many of its pairs go, as deleting them one at a
// time did.
TEST(ReplEditor, DeleteUnmarksTheFirstComponentOfEachName) {
  Lists l({"R1", "R2", "R3", "R2", "R4"});
  ASSERT_TRUE(l.editor.InsertAll("P", ""));
  EXPECT_EQ(l.Marks(), "11111");
  EXPECT_EQ(l.editor.Delete(1, 3), 3);
  EXPECT_EQ(l.Pairs(), "R1=PR1 R4=PR4 ");
  EXPECT_EQ(l.Marks(), "10011");
  EXPECT_EQ(l.editor.DeleteNamed({"R4", "R9"}), 1);
  EXPECT_EQ(l.Pairs(), "R1=PR1 ");
  EXPECT_EQ(l.Marks(), "10010");
  ASSERT_TRUE(l.editor.Undo());
  EXPECT_EQ(l.Pairs(), "R1=PR1 R4=PR4 ");
}

TEST(ReplEditor, ChangesSinceTheListFileWasLoadedOrSaved) {
  testutil::TempDir dir;
  Lists l({"R1", "R2"});
  testutil::WriteAll(dir / "l.txt", "R1=R5\r\nR2=R6\r\n");
  l.editor.Load(dir / "l.txt");
  EXPECT_FALSE(l.editor.Modified());
  EXPECT_EQ(l.Marks(), "11");

  EXPECT_EQ(l.editor.SetNew(0, "R5"), std::nullopt);  // the same
  EXPECT_FALSE(l.editor.Modified());
  EXPECT_EQ(l.editor.SetNew(0, "R7"), std::optional<std::string>("R5"));
  EXPECT_EQ(l.editor.SetNew(7, "R7"), std::nullopt);  // no such row
  EXPECT_TRUE(l.editor.Modified());

  l.editor.Save(dir / "m.txt");
  EXPECT_FALSE(l.editor.Modified());
  EXPECT_EQ(testutil::ReadAll(dir / "m.txt"), "R1=R7\r\nR2=R6\r\n");

  // A file that can't be read, or that holds no pair (a board chosen by
  // mistake), changes nothing, the flag neither.
  l.editor.SetNew(1, "R8");
  EXPECT_THROW(l.editor.Load(dir / "none.txt"), Error);
  testutil::WriteAll(dir / "board.pcb",
                     "ACCEL_ASCII \"b.pcb\"\r\n(netlist\r\n");
  EXPECT_THROW(l.editor.Load(dir / "board.pcb"), Error);
  EXPECT_EQ(l.Pairs(), "R1=R7 R2=R8 ");
  EXPECT_EQ(l.Marks(), "11");
  EXPECT_TRUE(l.editor.Modified());

  // Deleting rows past the end removes nothing and keeps the list changed,
  // so that closing still asks to save it.
  Lists m({"R1", "R2"});
  m.editor.InsertAll("", "_");
  EXPECT_TRUE(m.editor.Modified());
  EXPECT_EQ(m.editor.Delete(5, 9), 0);
  EXPECT_TRUE(m.editor.Modified());
  EXPECT_EQ(m.Pairs(), "R1=R1_ R2=R2_ ");
}

// Every change can be undone and redone, the marks with it; keys typed in
// one pair's cell are one change; a change after an undo drops the redo.
TEST(ReplEditor, UndoAndRedoEveryChange) {
  testutil::TempDir dir;
  Lists l({"R1", "R2", "R3", "R2"});
  EXPECT_FALSE(l.editor.Undo());
  l.editor.Insert(0, 1, "", "_a");
  l.editor.SetNew(0, "X");
  l.editor.SetNew(0, "XY");  // the same cell: one change with the X
  l.editor.Delete(1, 1);
  l.editor.Insert(3, 3, "", "");  // the second R2, by its row
  EXPECT_EQ(l.Pairs(), "R1=XY R2=R2 ");
  EXPECT_EQ(l.Marks(), "1001");

  const std::vector<std::pair<std::string, std::string>> back = {
      {"R1=XY ", "1000"},
      {"R1=XY R2=R2_a ", "1100"},
      {"R1=R1_a R2=R2_a ", "1100"},
      {"", "0000"},
  };
  for (const auto& [pairs, marks] : back) {
    EXPECT_TRUE(l.editor.Undo());
    EXPECT_EQ(l.Pairs(), pairs);
    EXPECT_EQ(l.Marks(), marks);
  }
  EXPECT_FALSE(l.editor.CanUndo());
  for (size_t i = back.size() - 1; i-- > 0;) {
    EXPECT_TRUE(l.editor.Redo());
    EXPECT_EQ(l.Pairs(), back[i].first);
    EXPECT_EQ(l.Marks(), back[i].second);
  }
  EXPECT_TRUE(l.editor.Redo());
  EXPECT_EQ(l.Pairs(), "R1=XY R2=R2 ");
  EXPECT_EQ(l.Marks(), "1001");
  EXPECT_FALSE(l.editor.Redo());

  // A change after an undo: nothing left to redo. The renumbering's pairs
  // and a loaded list are changes too.
  l.editor.Undo();
  l.editor.SetPairs({{"R3", "Q"}});
  EXPECT_FALSE(l.editor.CanRedo());
  EXPECT_EQ(l.Marks(), "0010");
  testutil::WriteAll(dir / "l.txt", "R2=B\r\n");
  l.editor.Load(dir / "l.txt");
  EXPECT_EQ(l.Marks(), "0100");
  EXPECT_FALSE(l.editor.Modified());
  l.editor.Undo();
  EXPECT_EQ(l.Pairs(), "R3=Q ");
  EXPECT_EQ(l.Marks(), "0010");
  EXPECT_TRUE(l.editor.Modified());  // it differs from the list loaded

  // Undoing back to the list last saved is no change to save.
  l.editor.Redo();
  l.editor.SetNew(0, "C");
  EXPECT_TRUE(l.editor.Modified());
  l.editor.Undo();
  EXPECT_FALSE(l.editor.Modified());
  l.editor.Save(dir / "m.txt");
  l.editor.Redo();
  EXPECT_TRUE(l.editor.Modified());
}

// A step is recorded only where the list changed: typing that gives the
// text back (an editor closed by Esc) records none and keeps what could be
// redone; each committed edit is a step of its own, even of one cell.
TEST(ReplEditor, AStepOnlyWhereTheListChanged) {
  Lists l({"C4", "R1"});
  l.editor.InsertAll("", "0");  // C4=C40 R1=R10
  l.editor.SetNew(1, "R2");
  l.editor.EndEdit();
  ASSERT_TRUE(l.editor.Undo());  // R1=R10 again; R1=R2 to redo
  EXPECT_TRUE(l.editor.CanRedo());
  // F2, "99", Esc: the cell takes its text back.
  l.editor.SetNew(0, "C409");
  l.editor.SetNew(0, "C4099");
  l.editor.SetNew(0, "C40");
  l.editor.EndEdit();
  EXPECT_EQ(l.Pairs(), "C4=C40 R1=R10 ");
  EXPECT_TRUE(l.editor.CanRedo());  // nothing was recorded over it
  ASSERT_TRUE(l.editor.Undo());     // back to before Insert all
  EXPECT_EQ(l.Pairs(), "");
  EXPECT_FALSE(l.editor.CanUndo());

  // C4 -> C40, Enter; later C41, Enter: two steps.
  Lists m({"C4"});
  m.editor.InsertAll("", "");  // nothing to insert: every pair would stay
  m.editor.InsertAll("", "_");
  m.editor.SetNew(0, "C40");
  m.editor.EndEdit();
  m.editor.SetNew(0, "C41");
  m.editor.EndEdit();
  ASSERT_TRUE(m.editor.Undo());
  EXPECT_EQ(m.Pairs(), "C4=C40 ");
  ASSERT_TRUE(m.editor.Undo());
  EXPECT_EQ(m.Pairs(), "C4=C4_ ");
  // Keys typed in one open editor stay one step.
  m.editor.SetNew(0, "C4_x");
  m.editor.SetNew(0, "C4_xy");
  ASSERT_TRUE(m.editor.Undo());
  EXPECT_EQ(m.Pairs(), "C4=C4_ ");
}

// A list loaded from a file and then emptied has nothing to save: closing
// asks nothing.
TEST(ReplEditor, AnEmptiedListHasNothingToSave) {
  testutil::TempDir dir;
  Lists l({"R1", "R2"});
  testutil::WriteAll(dir / "l.txt", "R1=R5\r\nR2=R6\r\n");
  l.editor.Load(dir / "l.txt");
  l.editor.SetNew(0, "R7");
  l.editor.EndEdit();
  EXPECT_TRUE(l.editor.Modified());
  EXPECT_EQ(l.editor.Delete(0, 1), 2);
  EXPECT_EQ(l.Pairs(), "");
  EXPECT_FALSE(l.editor.Modified());
  ASSERT_TRUE(l.editor.Undo());  // the pairs back: changed again
  EXPECT_TRUE(l.editor.Modified());
}
