// The main window's rules without the window: its commands on a model, the
// questions answered by a script, each result compared with what a person
// expects of the command.
#include <gtest/gtest.h>

#include <deque>

#include "CoreTestUtil.h"
#include "TestUtil.h"
#include "files/Paths.h"
#include "window/MainModel.h"

using namespace korvane;
using testutil::ReadAll;
using testutil::TempDir;
using testutil::WriteAll;

namespace {

// Answers from a script; a question without an answer left is the safe
// answer (No, Stay, Cancel), and every question asked is written down.
class TScript : public TMainQuestions {
 public:
  std::deque<bool> Yes;
  std::deque<TCloseAnswer> Close;
  std::deque<std::optional<std::string>> Paths;
  std::deque<std::optional<TRenameMode>> Runs;
  std::vector<std::string> Asked;

  bool ReplaceList(TListFrom from) override {
    Asked.push_back(from == TListFrom::File ? "replace list by file"
                                            : "replace list by renumbering");
    return Next(Yes, false);
  }
  bool ReplaceFile(const std::string&, bool own) override {
    Asked.push_back(own ? "replace own list file" : "replace other file");
    return Next(Yes, false);
  }
  bool Overwrite(const TOverwrite& ask, bool last) override {
    Asked.push_back(!ask.SourceItself.empty() ? "overwrite the source"
                    : last                    ? "overwrite the last result"
                                              : "overwrite a file");
    return Next(Yes, false);
  }
  std::optional<TRenameMode> ChooseRun(const TRunQuestion&) override {
    Asked.push_back("choose run");
    return Next(Runs, std::optional<TRenameMode>());
  }
  bool Consent(const TConsentQuestion&) override {
    Asked.push_back("consent");
    return Next(Yes, false);
  }
  TCloseAnswer SaveChangedList() override {
    Asked.push_back("save before closing");
    return Next(Close, TCloseAnswer::Stay);
  }
  std::optional<std::string> ListOpenPath() override {
    Asked.push_back("list to open");
    return Next(Paths, std::optional<std::string>());
  }
  std::optional<std::string> ListSavePath() override {
    Asked.push_back("list to save");
    return Next(Paths, std::optional<std::string>());
  }

 private:
  template <class T>
  static T Next(std::deque<T>& from, T otherwise) {
    if (from.empty()) return otherwise;
    T a = from.front();
    from.pop_front();
    return a;
  }
};

// A board of parts R1..R4, the net R1 standing where R1 does besides.
std::string Board() {
  return "ACCEL_ASCII \"C:\\b\\b.pcb\"\r\n(netlist \"N\"\r\n"
         "  (compInst \"R1\"\r\n  )\r\n  (compInst \"R2\"\r\n  )\r\n"
         "  (compInst \"R3\"\r\n  )\r\n  (compInst \"R4\"\r\n  )\r\n"
         "  (net \"R1\" (node \"R2\" \"1\"))\r\n)\r\n";
}

std::string PairsOf(const TMainModel& m) {
  std::string out;
  for (int i = 0; i < m.Repls().Count(); ++i)
    out +=
        m.Repls().Items(i).OldRefdes + "=" + m.Repls().Items(i).NewRefdes + " ";
  return out;
}

std::string MarksOf(const TMainModel& m) {
  std::string out;
  for (int i = 0; i < m.Comps().Count(); ++i)
    out += m.Comps().Items(i).InRepl ? '1' : '0';
  return out;
}

struct Fixture {
  TempDir dir;
  TMainModel model;
  TScript ask;
  std::string board = dir / "b.pcb";
  Fixture() {
    WriteAll(board, Board());
    model.ChooseSource(board);
  }
};

}  // namespace

TEST(MainModel, ChoosingABoardNamesTheResultAndKeepsAnUnreadableOneOut) {
  Fixture f;
  EXPECT_EQ(f.model.Source(), f.board);
  EXPECT_EQ(f.model.Result(), f.dir / "b_1.pcb");
  EXPECT_EQ(f.model.Comps().Count(), 4);
  EXPECT_FALSE(f.model.MayRenumber());  // no placed pattern
  // A file that isn't a board raises and changes nothing.
  WriteAll(f.dir / "x.pcb", "not a board\r\n");
  f.model.Insert({0}, "", "9");
  EXPECT_NE(coretest::ErrorOf([&] { f.model.ChooseSource(f.dir / "x.pcb"); }),
            "(no error)");
  EXPECT_EQ(f.model.Source(), f.board);
  EXPECT_EQ(f.model.Result(), f.dir / "b_1.pcb");
  EXPECT_EQ(MarksOf(f.model), "1000");
  // A board cut short is read, and the line it ends on told.
  WriteAll(f.dir / "cut.pcb", Board().substr(0, Board().size() - 3));
  const TChange cut = f.model.ChooseSource(f.dir / "cut.pcb");
  EXPECT_EQ(cut.CutShortAt, 11u);       // the net's line, the last left
  EXPECT_EQ(MarksOf(f.model), "1000");  // the list stays, marks read anew
}

TEST(MainModel, InsertDeleteAndTheirUndo) {
  Fixture f;
  TChange c = f.model.Insert({2, 0}, "", "_a");
  EXPECT_EQ(PairsOf(f.model), "R1=R1_a R3=R3_a ");
  EXPECT_TRUE(c.SelectFirst);
  c = f.model.Insert({0, 1}, "", "");
  EXPECT_EQ(c.AlreadyListed, std::vector<std::string>{"R1"});
  EXPECT_EQ(PairsOf(f.model), "R1=R1_a R3=R3_a R2=R2 ");
  EXPECT_EQ(MarksOf(f.model), "1110");
  // Both empty: nothing changes, and the window says why.
  EXPECT_EQ(f.model.InsertAll("", "").What, 0u);
  EXPECT_EQ(PairsOf(f.model), "R1=R1_a R3=R3_a R2=R2 ");
  EXPECT_NE(f.model.Delete(1, 1).What, 0u);
  EXPECT_EQ(PairsOf(f.model), "R1=R1_a R2=R2 ");
  EXPECT_EQ(MarksOf(f.model), "1100");
  f.model.Undo();
  EXPECT_EQ(PairsOf(f.model), "R1=R1_a R3=R3_a R2=R2 ");
  f.model.Undo();
  f.model.Undo();
  EXPECT_EQ(PairsOf(f.model), "");
  EXPECT_EQ(MarksOf(f.model), "0000");
  EXPECT_EQ(f.model.Undo().What, 0u);
  f.model.Redo();
  EXPECT_EQ(PairsOf(f.model), "R1=R1_a R3=R3_a ");
}

// An editor opened and closed without a change records no step; two edits
// committed apart are two steps; the flags follow each key.
TEST(MainModel, EditsAreStepsOnlyWhenTheyChangeSomething) {
  Fixture f;
  f.model.Insert({0, 1}, "", "0");
  ASSERT_EQ(f.model.Checks().size(), 2u);
  EXPECT_TRUE(f.model.Checks()[0].Flags & cfCollides);  // the net R1
  EXPECT_EQ(f.model.SetNew(1, "R20").What, 0u);         // typed back as it was
  f.model.EndEdit();
  f.model.SetNew(1, "R21");
  f.model.EndEdit();
  f.model.SetNew(1, "R22");
  f.model.EndEdit();
  f.model.SetNew(0, "R3");  // R3 is a part already
  EXPECT_TRUE(f.model.Checks()[0].Flags & cfDuplicate);
  f.model.EndEdit();
  f.model.Undo();
  EXPECT_EQ(PairsOf(f.model), "R1=R10 R2=R22 ");
  EXPECT_FALSE(f.model.Checks()[0].Flags & cfDuplicate);
  f.model.Undo();
  EXPECT_EQ(PairsOf(f.model), "R1=R10 R2=R21 ");
  f.model.Undo();
  EXPECT_EQ(PairsOf(f.model), "R1=R10 R2=R20 ");
  f.model.Undo();
  EXPECT_EQ(PairsOf(f.model), "");
}

// One question before a list is replaced, in the words of what replaces
// it, and none while the list is empty.
TEST(MainModel, AListIsReplacedOnlyWhenTheUserSaysSo) {
  Fixture f;
  WriteAll(f.dir / "l.txt", "R1=R7\r\nR3=R8\r\n");
  f.ask.Paths = {f.dir / "l.txt"};
  f.model.OpenList(f.ask);
  EXPECT_EQ(f.ask.Asked, std::vector<std::string>{"list to open"});
  EXPECT_EQ(PairsOf(f.model), "R1=R7 R3=R8 ");
  EXPECT_EQ(f.model.ListFile(), f.dir / "l.txt");
  EXPECT_FALSE(f.model.Modified());

  f.ask.Asked.clear();
  EXPECT_EQ(f.model.OpenList(f.ask).What, 0u);  // No: no dialog either
  EXPECT_EQ(f.ask.Asked, std::vector<std::string>{"replace list by file"});
  f.ask.Asked.clear();
  EXPECT_EQ(f.model.TakeRenumberPairs({{"R2", "R1"}}, f.ask).What, 0u);
  EXPECT_EQ(f.ask.Asked,
            std::vector<std::string>{"replace list by renumbering"});
  EXPECT_EQ(PairsOf(f.model), "R1=R7 R3=R8 ");
  f.ask.Yes = {true};
  f.model.TakeRenumberPairs({{"R2", "R1"}}, f.ask);
  EXPECT_EQ(PairsOf(f.model), "R2=R1 ");
  EXPECT_EQ(MarksOf(f.model), "0100");
  EXPECT_TRUE(f.model.Modified());
  // A dropped list asks the same question.
  f.ask.Asked.clear();
  f.ask.Yes = {true};
  f.model.LoadList(f.dir / "l.txt", f.ask);
  EXPECT_EQ(f.ask.Asked, std::vector<std::string>{"replace list by file"});
  EXPECT_EQ(PairsOf(f.model), "R1=R7 R3=R8 ");
  // Kept, it leaves the open dialog where it was.
  WriteAll(f.dir / "m.txt", "R4=R9\r\n");
  f.model.LoadList(f.dir / "m.txt", f.ask);
  EXPECT_EQ(PairsOf(f.model), "R1=R7 R3=R8 ");
  EXPECT_EQ(f.model.DialogPlace(TFileDialog::ListOpen).File, f.dir / "l.txt");
}

TEST(MainModel, ClosingAsksOnlyForAListChangedAndNotSaved) {
  Fixture f;
  WriteAll(f.dir / "l.txt", "R1=R7\r\n");
  f.model.LoadList(f.dir / "l.txt", f.ask);
  // Loaded, then emptied: nothing to save, nothing asked.
  f.model.Delete(0, 0);
  EXPECT_TRUE(f.model.MayClose(f.ask));
  EXPECT_TRUE(f.ask.Asked.empty());

  f.model.Insert({1}, "", "0");
  EXPECT_FALSE(f.model.MayClose(f.ask));  // Cancel stays
  f.ask.Close = {TCloseAnswer::Save};     // and the dialog is cancelled
  EXPECT_FALSE(f.model.MayClose(f.ask));
  f.ask.Close = {TCloseAnswer::Discard};
  EXPECT_TRUE(f.model.MayClose(f.ask));
  f.ask.Close = {TCloseAnswer::Save};
  f.ask.Paths = {f.dir / "new.txt"};
  EXPECT_TRUE(f.model.MayClose(f.ask));
  EXPECT_EQ(ReadAll(f.dir / "new.txt"), "R2=R20\r\n");
  EXPECT_FALSE(f.model.Modified());
}

// The list's own file is replaced by Enter, another file only by Yes, the
// board never.
TEST(MainModel, SavingAListOverAFile) {
  Fixture f;
  WriteAll(f.dir / "l.txt", "R1=R7\r\n");
  WriteAll(f.dir / "other.txt", "keep\r\n");
  f.model.LoadList(f.dir / "l.txt", f.ask);
  f.model.SetNew(0, "R8");
  f.ask.Paths = {f.dir / "other.txt"};
  EXPECT_FALSE(f.model.SaveList(f.ask));
  EXPECT_EQ(ReadAll(f.dir / "other.txt"), "keep\r\n");
  f.ask.Paths = {f.dir / "l.txt"};
  f.ask.Yes = {true};
  EXPECT_TRUE(f.model.SaveList(f.ask));
  EXPECT_EQ(f.ask.Asked, (std::vector<std::string>{
                             "list to save", "replace other file",
                             "list to save", "replace own list file"}));
  EXPECT_EQ(ReadAll(f.dir / "l.txt"), "R1=R8\r\n");
  f.ask.Paths = {f.board};
  EXPECT_NE(coretest::ErrorOf([&] { f.model.SaveList(f.ask); }), "(no error)");
  EXPECT_EQ(ReadAll(f.board), Board());
}

TEST(MainModel, TheRunAndItsQuestions) {
  Fixture f;
  f.model.Insert({1, 2}, "", "0");  // R2, R3: no other place
  TRunReport r = f.model.Run(true, f.ask);
  EXPECT_TRUE(r.Written);
  EXPECT_TRUE(f.ask.Asked.empty());
  const std::string written = ReadAll(f.model.Result());
  EXPECT_NE(written.find("(compInst \"R20\""), std::string::npos);
  // Again: the result this window wrote is replaced by Enter.
  r = f.model.Run(true, f.ask);
  EXPECT_FALSE(r.Written);
  EXPECT_EQ(f.ask.Asked, std::vector<std::string>{"overwrite the last result"});
  // A pair that stands in a net too: which run to make.
  f.ask.Asked.clear();
  f.model.Insert({0}, "", "0");
  f.ask.Yes = {true};
  f.ask.Runs = {TRenameMode::DesignatorsOnly()};
  r = f.model.Run(true, f.ask);
  EXPECT_TRUE(r.Written);
  EXPECT_EQ(f.ask.Asked, (std::vector<std::string>{"overwrite the last result",
                                                   "choose run"}));
  EXPECT_NE(ReadAll(f.model.Result()).find("(net \"R1\""), std::string::npos);
  // Two parts of one name need consent; the source as the result is asked
  // about as the source.
  f.ask.Asked.clear();
  f.model.Delete(0, 2);
  f.model.Insert({3}, "", "");
  f.model.SetNew(0, "R2");
  f.model.SetResult(f.board);
  r = f.model.Run(true, f.ask);
  EXPECT_FALSE(r.Written);
  EXPECT_EQ(f.ask.Asked, std::vector<std::string>{"overwrite the source"});
  f.model.SetResult(f.dir / "c.pcb");
  r = f.model.Run(true, f.ask);
  EXPECT_FALSE(r.Written);
  EXPECT_EQ(f.ask.Asked,
            (std::vector<std::string>{"overwrite the source", "consent"}));
  EXPECT_FALSE(testutil::Exists(f.dir / "c.pcb"));
}

// A name typed alone goes to the result's folder with the source's
// extension; an empty box names the folder, which the run refuses.
TEST(MainModel, TheResultAsItsBoxNamesIt) {
  Fixture f;
  EXPECT_EQ(f.model.TypeResult("noext").What, unsigned(chResult));
  EXPECT_EQ(f.model.Result(), f.dir / "noext.pcb");
  EXPECT_EQ(f.model.TypeResult("").What, 0u);
  f.model.Insert({1}, "", "0");
  EXPECT_NE(coretest::ErrorOf([&] { f.model.Run(true, f.ask); }), "(no error)");
  // Pasted, a character the box's keys refuse is refused all the same, and
  // the result stays what it was.
  f.model.TypeResult("kept");
  for (const char* pasted : {"a?.pcb", "a*b", "<a>", "a|b", "\"a\"", "a>b"}) {
    SCOPED_TRACE(pasted);
    EXPECT_NE(coretest::ErrorOf([&] { f.model.TypeResult(pasted); }),
              "(no error)");
    EXPECT_EQ(f.model.Result(), f.dir / "kept.pcb");
  }
}

// A board replaced on disk after it was chosen is read again, the list and
// the result kept, once for each change; one gone raises once.
TEST(MainModel, ABoardChangedOnDiskIsReadAgain) {
  Fixture f;
  f.model.Insert({0}, "", "0");  // R1=R10
  f.model.TypeResult("mine.pcb");
  EXPECT_EQ(f.model.ReadAgainIfChanged().What, 0u);  // as it was read
  WriteAll(f.board,
           "ACCEL_ASCII \"b.pcb\"\r\n(netlist \"N\"\r\n"
           "  (compInst \"C1\"\r\n  )\r\n  (compInst \"R1\"\r\n  )\r\n)\r\n");
  const TChange change = f.model.ReadAgainIfChanged();
  EXPECT_TRUE(change.ReadAgain);
  EXPECT_TRUE(change.What & chComps);
  EXPECT_EQ(f.model.Designators(), (std::vector<std::string>{"C1", "R1"}));
  EXPECT_EQ(PairsOf(f.model), "R1=R10 ");
  EXPECT_EQ(MarksOf(f.model), "01");
  EXPECT_EQ(f.model.Result(), f.dir / "mine.pcb");
  // The flags speak of the board as it is now: R1 no longer stands in a net.
  ASSERT_EQ(f.model.Checks().size(), 1u);
  EXPECT_EQ(f.model.Checks()[0].Flags & cfCollides, 0u);
  EXPECT_EQ(f.model.ReadAgainIfChanged().What, 0u);
  std::remove(f.board.c_str());
  EXPECT_NE(coretest::ErrorOf([&] { f.model.ReadAgainIfChanged(); }),
            "(no error)");
  EXPECT_EQ(f.model.ReadAgainIfChanged().What, 0u);  // said once
}

// The renumbering dialog's options: an unreadable one typed is never
// saved, one saved before reads as the default, and the window's own four
// values stay first in a new settings file.
TEST(MainModel, RenumberingOptionsKeptOnlyWhereTheyRead) {
  Fixture f;
  const std::string ini = f.dir / "korvane.ini";
  f.model.LoadSettings(ini);
  TRenumberSettings typed = f.model.RenumberSettings();
  typed.Grid = "1,27";
  f.model.KeepRenumberSettings(typed, TSettings());
  EXPECT_EQ(ReadAll(ini).rfind("[Main]\r\n", 0), 0u);
  EXPECT_EQ(f.model.RenumberSettings().Grid, "1,27");
  typed.Grid = "abc";
  f.model.KeepRenumberSettings(typed, TSettings());
  EXPECT_EQ(f.model.RenumberSettings().Grid, "1,27");
  EXPECT_EQ(ReadAll(ini).find("abc"), std::string::npos);
  // A file an older build left with one.
  WriteAll(ini, "[Main]\r\nDstPCBSuff=_1\r\n[Renumber]\r\nGrid=abc\r\n");
  EXPECT_EQ(f.model.RenumberSettings().Grid, TRenumberSettings().Grid);
}

// Each dialog keeps its own place; the list's open where the board is
// until they have chosen a file, the save dialog at the list's own file.
TEST(MainModel, EachFileDialogKeepsItsPlace) {
  Fixture f;
  EXPECT_EQ(f.model.DialogPlace(TFileDialog::ListOpen).Folder,
            std::string(FolderPart(f.board)));
  EXPECT_EQ(f.model.DialogPlace(TFileDialog::Source).Folder, "");
  WriteAll(f.dir / "l.txt", "R1=R7\r\n");
  f.ask.Paths = {f.dir / "l.txt"};
  f.model.OpenList(f.ask);
  EXPECT_EQ(f.model.DialogPlace(TFileDialog::ListSave).File, f.dir / "l.txt");
  f.model.DialogPlace(TFileDialog::Result).File = "elsewhere.pcb";
  EXPECT_EQ(f.model.DialogPlace(TFileDialog::Result).File, "elsewhere.pcb");
  EXPECT_EQ(f.model.DialogPlace(TFileDialog::ListOpen).File, "");
}
