// What each finding makes a run do, judged once for the check and the run:
// the table against outcomes written out by hand, files that describe
// other designs, and the run's own questions.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "Error.h"
#include "TestUtil.h"
#include "TinyBoards.h"
#include "run/Check.h"
#include "run/Judgement.h"
#include "run/Rename.h"

using namespace korvane;
using testutil::TempDir;

namespace {

// No pairs are set, which is what the check of an empty list looks like.
TFileCheck WithComps(std::vector<std::string> comps) {
  TFileCheck f;
  f.Comps = std::move(comps);
  return f;
}

// Flags are set by hand on one fixed pair, R1=R2, so the tests of Judge don't depend on how a
// check arrives at its flags. Design isn't filled in; a test that compares designs sets it on the
// result.
TFileCheck WithPair(unsigned flags, std::vector<std::string> comps = {"R1"}) {
  TFileCheck f = WithComps(std::move(comps));
  TPairCheck c;
  c.Old = "R1";
  c.New = "R2";
  c.Flags = flags;
  f.Pairs.push_back(c);
  return f;
}

}  // namespace

// Each row is one file with one pair. The outcome and the consents still needed are compared
// exactly, so a row also fails when Judge asks for more than it should.
TEST(Judgement, EachFindingRefusesAsksOrIsOnlySaid) {
  using V = TVerdict;
  const struct {
    const char* what;
    unsigned flags;
    // This decides only what cfCollides means. With no run chosen the row needs ckRun, even when
    // allowed is ~0u; with the run chosen the same flag is written without a question.
    bool runChosen;
    // Consents given beforehand, as bits. ~0u gives every one of them, which shows in the cfEmpty
    // and cfUnsafe rows that no consent turns a refusal into a question.
    unsigned allowed;
    V::TOutcome outcome;
    // The consents still missing after allowed is taken off: bad character, script and duplicate
    // with ckScript allowed leave ckBadChar | ckDuplicates. A refusal leaves 0 here, even when
    // cfDuplicate stands beside cfUnsafe.
    unsigned needed;
  } cases[] = {
      {"clean", 0, false, 0, V::Write, 0},
      {"an empty side", cfEmpty, false, ~0u, V::Refuse, 0},
      {"a side that breaks the file", cfUnsafe, true, ~0u, V::Refuse, 0},
      {"refusal before the rest", cfUnsafe | cfDuplicate, false, 0, V::Refuse,
       0},
      {"two parts of one name", cfDuplicate, false, 0, V::Consent,
       ckDuplicates},
      {"...allowed", cfDuplicate, false, ckDuplicates, V::Write, 0},
      {"two nets made one", cfMerges | cfCollides, true, 0, V::Consent,
       ckMerges},
      {"...allowed", cfMerges | cfCollides, true, ckMerges, V::Write, 0},
      {"a bad character", cfBadChar, false, 0, V::Consent, ckBadChar},
      {"scripts", cfScript, false, ckDuplicates, V::Consent, ckScript},
      {"stands elsewhere, no run chosen", cfCollides, false, ~0u, V::Consent,
       ckRun},
      {"stands elsewhere, the run chosen", cfCollides, true, 0, V::Write, 0},
      {"several at once", cfBadChar | cfScript | cfDuplicate, false, ckScript,
       V::Consent, ckBadChar | ckDuplicates},
      {"a repeat", cfRepeated, false, 0, V::Write, 0},
      {"the marker", cfMarker, false, 0, V::Write, 0},
  };
  for (const auto& c : cases) {
    const TFileCheck f = WithPair(c.flags);
    // The 1 is the number of pairs in the list, the same as in f.Pairs. Judge gets a pointer to
    // the check, so f has to live through the call.
    const V v = Judge({"b.pcb"}, {&f}, 1, c.runChosen, c.allowed);
    EXPECT_EQ(v.Outcome, c.outcome) << c.what;
    EXPECT_EQ(v.Needed, c.needed) << c.what;
  }
}

TEST(Judgement, NothingToDoWhenNoPairNamesAComponent) {
  const TFileCheck missing = WithPair(cfMissing);
  const TFileCheck named = WithPair(0);
  // One file and several files have different messages for the same finding, so both counts are
  // tried.
  EXPECT_EQ(Judge({"b.pcb"}, {&missing}, 1, false, 0).NothingDone.Id,
            MsgId::NothingToRename);
  EXPECT_EQ(Judge({"b.pcb", "b.sch"}, {&missing, &missing}, 1, false, 0)
                .NothingDone.Id,
            MsgId::NothingToRenameFiles);
  // Named in one file of the two: done, and said there.
  EXPECT_EQ(Judge({"b.pcb", "b.sch"}, {&named, &missing}, 1, false, 0).Outcome,
            TVerdict::Write);
  // With 0 pairs in the list the message is about the empty list, not about designators that
  // weren't found, although the file does have a component.
  const TFileCheck none = WithComps({"R1"});
  EXPECT_EQ(Judge({"b.pcb"}, {&none}, 0, false, 0).NothingDone.Id,
            MsgId::EmptyListNothingDone);
  // A missing pair beside a good one is a note.
  TFileCheck both = WithPair(0);
  // The copied pair keeps cfMissing, so the file holds one pair that is found and one that isn't.
  // The good one is enough for the outcome to be Write.
  both.Pairs.push_back(missing.Pairs[0]);
  EXPECT_EQ(Judge({"b.pcb"}, {&both}, 2, false, 0).Outcome, TVerdict::Write);
}

// A tiny netlist: parts "R1:RES", nets "VCC=R1.1,R2.1".
std::shared_ptr<const TDesign> Netlist(const std::vector<std::string>& parts,
                                       const std::vector<std::string>& nets) {
  // The design is written out as text and read by ReadDesign, so the tests compare designs as they
  // come from a file.
  std::string t = "(netlist \"n\"\r\n";
  for (const std::string& p : parts) {
    const size_t colon = p.find(':');
    // "R1:RES" becomes compInst "R1" with originalName "RES". An entry without a colon would give
    // its whole text as both, since npos + 1 wraps round to 0.
    t += "  (compInst \"" + p.substr(0, colon) + "\"\r\n    (originalName \"" +
         p.substr(colon + 1) + "\")\r\n  )\r\n";
  }
  for (const std::string& n : nets) {
    const size_t eq = n.find('=');
    t += "  (net \"" + n.substr(0, eq) + "\"\r\n";
    // The added comma ends the last node like the others, so the loop needs no step after it.
    // "R1.1,R2.1," has commas at 4 and 9; the search from 10 finds none and stops.
    std::string rest = n.substr(eq + 1) + ",";
    for (size_t at = 0, comma; (comma = rest.find(',', at)) != npos;
         at = comma + 1) {
      const std::string node = rest.substr(at, comma - at);
      // The part stands before the dot and its pin after it: "R1.2" gives node "R1" "2".
      const size_t dot = node.find('.');
      t += "    (node \"" + node.substr(0, dot) + "\" \"" +
           node.substr(dot + 1) + "\")\r\n";
    }
    t += "  )\r\n";
  }
  return std::make_shared<const TDesign>(ReadDesign(t + ")\r\n"));
}

// Files are of one design when at least half of the smaller one's parts
// pair by their connections, whatever their designators and net names.
TEST(Judgement, FilesThatDescribeOtherDesigns) {
  const std::vector<std::string> parts = {"R1:RES", "R2:RES", "R3:RES",
                                          "C1:CAP"};
  // The four parts form a ring: R1 to R2, R2 to R3, R3 to C1 and C1 back to R1. The first case
  // below swaps the names R1 and R3 and renumbers two nets but keeps the ring, so all 4 parts
  // still pair.
  const auto board = Netlist(parts, {"VCC=R1.1,R2.1", "NET00001=R1.2,C1.1",
                                     "NET00002=R2.2,R3.1", "GND=R3.2,C1.2"});
  const struct {
    const char* what;
    std::shared_ptr<const TDesign> other;
    bool foreign;
    // Compared only in the foreign rows, because ForeignPair returns nothing for the others.
    // Exactly half is enough: 2 of 4 isn't foreign, 1 of 4 is. Two designs of which one has no
    // parts, 0 of 0, aren't foreign either.
    size_t paired, smaller;
  } cases[] = {
      {"renamed, nets renumbered",
       Netlist(parts, {"VCC=R3.1,R2.1", "NET00007=R3.2,C1.1",
                       "NET00009=R2.2,R1.1", "GND=R1.2,C1.2"}),
       false, 4, 4},
      {"another design's names",
       Netlist({"R1:CONN", "R2:CONN", "R3:CONN", "C1:CONN"},
               {"A=R1.1,R2.2", "B=R3.1,C1.3"}),
       true, 0, 4},
      {"half of the parts",
       Netlist({"R1:RES", "C1:CAP", "X1:CONN", "X2:CONN"},
               {"VCC=R1.1,X1.1", "NET00003=R1.2,C1.1", "GND=C1.2,X2.1"}),
       false, 2, 4},
      {"fewer than half",
       Netlist({"C1:CAP", "X1:CONN", "X2:CONN", "X3:CONN"},
               {"NET00004=C1.1,X1.1", "GND=C1.2,X2.1"}),
       true, 1, 4},
      {"no parts", Netlist({}, {}), false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TFileCheck a, b;
    a.Design = board;
    b.Design = c.other;
    const auto pair = ForeignPair(std::vector<const TFileCheck*>{&a, &b});
    EXPECT_EQ(pair.has_value(), c.foreign);
    if (pair) {
      EXPECT_EQ(pair->Paired, c.paired);
      EXPECT_EQ(pair->Smaller, c.smaller);
    }
    // Judge needs a pair that names a component, or it would report that there is nothing to do.
    // So the designs are put on checks that have a clean pair, and ckForeign is the only consent
    // that can come up.
    TFileCheck pa = WithPair(0), pb = WithPair(0);
    pa.Design = board;
    pb.Design = c.other;
    const TVerdict v = Judge({"a.pcb", "a.sch"}, {&pa, &pb}, 1, true, 0);
    EXPECT_EQ(v.Needed, c.foreign ? unsigned(ckForeign) : 0u);
    EXPECT_EQ(Judge({"a.pcb", "a.sch"}, {&pa, &pb}, 1, true, ckForeign).Outcome,
              TVerdict::Write);
  }
}

// Among many files the first pair in order that isn't of one design is
// named, copies of a design counting as that design.
TEST(Judgement, TheFirstForeignPairAmongMany) {
  const std::vector<std::string> parts = {"R1:RES", "R2:RES", "C1:CAP"};
  const auto one = Netlist(parts, {"VCC=R1.1,R2.1", "GND=R2.2,C1.1"});
  // The same text read a second time: an equal design in another object, so it can't be recognised
  // by its pointer alone. The first case also repeats the pointer itself.
  const auto copy = Netlist(parts, {"VCC=R1.1,R2.1", "GND=R2.2,C1.1"});
  // R1 and R2 have swapped names, the connections are the same.
  const auto renamed = Netlist(parts, {"VCC=R2.1,R1.1", "GND=R1.2,C1.1"});
  const auto other = Netlist({"X1:CONN", "X2:CONN", "X3:CONN"}, {"A=X1.1"});
  const struct {
    std::vector<std::shared_ptr<const TDesign>> designs;
    // Positions in designs. In the last case files 1 and 2 are foreign to file 3 as well, but 0
    // and 3 come first in order and are the ones expected.
    std::optional<std::pair<size_t, size_t>> pair;
  } cases[] = {
      {{one, copy, one, renamed}, std::nullopt},
      {{one, copy, other, one}, std::make_pair(size_t(0), size_t(2))},
      {{other, one, copy}, std::make_pair(size_t(0), size_t(1))},
      {{one, copy, renamed, other}, std::make_pair(size_t(0), size_t(3))},
  };
  for (const auto& c : cases) {
    // Sized at once and never grown, so the addresses collected in the loop stay valid.
    std::vector<TFileCheck> files(c.designs.size());
    std::vector<const TFileCheck*> of;
    for (size_t i = 0; i < files.size(); ++i) {
      files[i].Design = c.designs[i];
      of.push_back(&files[i]);
    }
    const auto pair = ForeignPair(of);
    ASSERT_EQ(pair.has_value(), c.pair.has_value());
    if (pair) {
      EXPECT_EQ(pair->A, c.pair->first);
      EXPECT_EQ(pair->B, c.pair->second);
    }
  }
}

TEST(Judgement, ConsentWordsReadBack) {
  // The words --allow takes, each for its consent, as the help names them.
  const std::pair<TConsent, const char*> words[] = {
      {ckDuplicates, "duplicates"},
      {ckMerges, "merges"},
      {ckBadChar, "badchar"},
      {ckScript, "script"},
      {ckForeign, "foreign"}};
  for (const auto& [kind, word] : words) {
    EXPECT_STREQ(ConsentWord(kind), word);
    EXPECT_EQ(ConsentOfWord(word), kind);
  }
  // ckRun has no word: that question is settled by choosing a run, not by allowing something. The
  // words are matched with their case.
  EXPECT_FALSE(ConsentOfWord("run").has_value());
  EXPECT_FALSE(ConsentOfWord("Merges").has_value());
  // The same two flags that give Refuse in the table of the first test.
  EXPECT_EQ(RefusingFlags(), unsigned(cfEmpty | cfUnsafe));
  EXPECT_EQ(FlagsOfConsent(ckMerges | ckScript), unsigned(cfMerges | cfScript));
}

// Runs a real rename of a file holding kNets and records each consent question. A test sets
// answer, or replaces a hook, before it calls Run.
class Consent : public testing::Test {
 protected:
  void SetUp() override {
    src = dir / "nets.pcb";
    testutil::WriteAll(src, kNets);
    hooks.AskOverwrite = [](const TOverwrite&) { return true; };
    // The hook reads answer when it is called, so a test can refuse one run and agree to the next
    // without setting the hook again.
    hooks.Consent = [this](const TConsentQuestion& q) {
      asked.push_back(q.Needed);
      return answer;
    };
  }
  TRunReport Run(std::vector<TReplPair> pairs, std::optional<TRenameMode> mode,
                 const std::string& dst) {
    TReplList repls;
    for (auto& p : pairs) repls.Add(std::make_unique<TRepl>(p.Old, p.New));
    return RunRenameFiles({{src, dst}}, repls, true, mode, hooks);
  }
  TempDir dir;
  std::string src;
  TRenameHooks hooks;
  std::vector<unsigned> asked;
  bool answer = false;
};

// D1 and D6 are nets: renaming every place joins them, which is written
// only with consent; the designators alone join nothing.
TEST_F(Consent, ARunThatJoinsNetsAsksFirst) {
  const std::string dst = dir / "out.pcb";
  TRunReport r = Run({{"D1", "D6"}}, TRenameMode::AllQuotedTexts(), dst);
  EXPECT_FALSE(r.Written);
  // The mode is given, so D1 standing in a net as well raises no question about the run; only the
  // merge with the net D6 is left to ask.
  EXPECT_EQ(r.Refused, unsigned(ckMerges));
  EXPECT_EQ(asked, std::vector<unsigned>{ckMerges});
  EXPECT_FALSE(testutil::Exists(dst));

  answer = true;
  EXPECT_TRUE(Run({{"D1", "D6"}}, TRenameMode::AllQuotedTexts(), dst).Written);
  EXPECT_TRUE(testutil::Exists(dst));

  // The two runs before each left a question in the list.
  asked.clear();
  EXPECT_TRUE(Run({{"D1", "D6"}}, TRenameMode::DesignatorsOnly(), dir / "d.pcb")
                  .Written);
  EXPECT_TRUE(asked.empty());
}

// Without anyone to ask, nothing that needs consent is written.
TEST_F(Consent, NoOneToAskWritesNothing) {
  // D2 keeps its name, so D1=D2 makes a duplicate. With no hook the run doesn't throw: it returns
  // with Written false and the missing consent in Refused.
  hooks.Consent = nullptr;
  const std::string dst = dir / "out.pcb";
  const TRunReport r = Run({{"D1", "D2"}}, TRenameMode::DesignatorsOnly(), dst);
  EXPECT_FALSE(r.Written);
  EXPECT_EQ(r.Refused, unsigned(ckDuplicates));
  EXPECT_FALSE(testutil::Exists(dst));
}

TEST_F(Consent, ABadCharacterAndAnotherScriptAreAskedTogether) {
  const std::string dst = dir / "out.pcb";
  // The space is the bad character. The byte \xC4 stands in a literal of its own, as the 2 after
  // it would otherwise be read as a further hex digit of the escape.
  Run({{"D1", "D 9"},
       {"D2",
        "\xC4"
        "2"}},
      TRenameMode::DesignatorsOnly(), dst);
  // One entry with both bits: a single question covers everything the run needs.
  EXPECT_EQ(asked, std::vector<unsigned>{ckBadChar | ckScript});
  EXPECT_FALSE(testutil::Exists(dst));
}

// The list is read by the run: never its result, by any name.
TEST_F(Consent, TheListIsNeverTheResult) {
  const std::string list = dir / "l.txt";
  testutil::WriteAll(list, "D1=D9\r\n");
  // Different spellings of one file, and below a symbolic link to it, so comparing the paths as
  // strings wouldn't be enough.
  std::vector<std::string> names = {list, dir / "./l.txt"};
#ifndef _WIN32
  ASSERT_EQ(::symlink(list.c_str(), (dir / "link.txt").c_str()), 0);
  names.push_back(dir / "link.txt");
#endif
  hooks.Inputs = {list};
  for (const std::string& dst : names) {
    try {
      Run({{"D1", "D9"}}, TRenameMode::DesignatorsOnly(), dst);
      ADD_FAILURE() << dst;
    } catch (const Error& e) {
      EXPECT_EQ(e.Id(), MsgId::DstIsList) << dst;
    }
    // Checked after each attempt: the refusal has to come before anything is written, through the
    // link too.
    EXPECT_EQ(testutil::ReadAll(list), "D1=D9\r\n");
  }
  // Inputs is still set here, so a different result beside the list is accepted.
  EXPECT_TRUE(Run({{"D1", "D9"}}, TRenameMode::DesignatorsOnly(), dir / "x.pcb")
                  .Written);
}

// The question of which run to make: the pairs whose old designators stand
// elsewhere, and the answer a person is pointed to, lettering and
// designators only where everything else is lettering.
TEST(RunQuestion, PointsToLetteringOnlyWhereAllElseIsLettering) {
  // C20 stands besides its designator in lettering only; D1 in a net.
  const std::string board =
      "ACCEL_ASCII \"x.pcb\"\r\n(netlist \"n\"\r\n"
      "  (compInst \"C20\"\r\n  )\r\n  (compInst \"D1\"\r\n  )\r\n"
      "  (net \"D1\" (node \"C20\" \"1\"))\r\n)\r\n"
      "(pcbDesign \"d\"\r\n  (layerContents (layerNumRef 6)\r\n"
      "    (text (pt 1 1) \"C20\" (textStyleRef \"T\"))\r\n  )\r\n)\r\n";
  const TRenameMode lettering(PlaceBit(TPlace::Text));
  const struct {
    std::vector<TReplPair> Pairs;
    size_t Asked;
    // None, Some or All is about the pairs asked about: C20 alone gives All, D1 alone None, both
    // together Some. One pair that stands in a net is enough to point to designators only.
    TLetteringShare Share;
    bool PointsToLettering;
  } cases[] = {
      {{{"C20", "C21"}}, 1, TLetteringShare::All, true},
      {{{"D1", "D9"}}, 1, TLetteringShare::None, false},
      {{{"C20", "C21"}, {"D1", "D9"}}, 2, TLetteringShare::Some, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pairs.size());
    const TSourceChecks checks = {
        {"x.pcb", std::make_shared<TFileCheck>(CheckText(board, c.Pairs))}};
    const TRunQuestion q = RunQuestionOf(checks);
    EXPECT_EQ(q.Pairs.size(), c.Asked);
    EXPECT_EQ(q.Lettering, c.Share);
    // Together the two comparisons allow just these two modes as the preferred one, and one of
    // them in each case.
    EXPECT_EQ(q.Preferred == lettering, c.PointsToLettering);
    EXPECT_EQ(q.Preferred == TRenameMode::DesignatorsOnly(),
              !c.PointsToLettering);
  }
}
