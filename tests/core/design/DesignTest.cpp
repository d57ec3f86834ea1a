// A design's connections: the netlist read into parts and nets, whether two
// files agree (held to a plain set comparison written from the rule), and
// the pairing of parts by their connections on the corpus's real pairs and
// on scrambled copies made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "TestUtil.h"
#include "design/Agreement.h"
#include "design/Design.h"
#include "design/Sync.h"

using namespace korvane;

namespace {

// The rule, plainly: a net of `a` agrees when some net of `b` holds the same
// set of (designator, pin) nodes.
using NodeSet = std::set<std::pair<std::string, std::string>>;
NodeSet NodesOf(const TDesignNet& n) {
  NodeSet s;
  for (const TDesignNode& node : n.Nodes) s.insert({node.Refdes, node.Pin});
  return s;
}
std::set<NodeSet> NetsOf(const TDesign& d) {
  std::set<NodeSet> s;
  for (const TDesignNet& n : d.Nets) s.insert(NodesOf(n));
  return s;
}
size_t PlainAgreeing(const TDesign& a, const TDesign& b) {
  const std::set<NodeSet> in = NetsOf(b);
  size_t n = 0;
  for (const TDesignNet& net : a.Nets) n += in.count(NodesOf(net));
  return n;
}
// The nets of `a` (as node sets) that `b` holds too.
std::set<NodeSet> AgreeingSets(const TDesign& a, const TDesign& b) {
  const std::set<NodeSet> in = NetsOf(b);
  std::set<NodeSet> out;
  for (const TDesignNet& net : a.Nets)
    if (in.count(NodesOf(net))) out.insert(NodesOf(net));
  return out;
}

TDesign Read(const std::string& path) {
  return ReadDesign(testutil::ReadAll(path));
}

std::string Corpus(const std::string& name) {
  return testutil::CorpusDir() + "/" + name;
}

// `d` with its designators permuted within each prefix and its auto-named
// nets numbered afresh, nets and parts in another order: the same design as
// a file renamed on one side would give.
TDesign Scrambled(const TDesign& d, unsigned seed) {
  std::mt19937 rng(seed);
  std::map<std::string, std::vector<std::string>> byPrefix;
  for (const TDesignPart& p : d.Parts) {
    const size_t digit = p.Refdes.find_first_of("0123456789");
    byPrefix[p.Refdes.substr(0, digit)].push_back(p.Refdes);
  }
  std::map<std::string, std::string> to;
  for (auto& [prefix, names] : byPrefix) {
    std::vector<std::string> shuffled = names;
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    for (size_t i = 0; i < names.size(); ++i) to[names[i]] = shuffled[i];
  }
  TDesign out = d;
  for (TDesignPart& p : out.Parts) p.Refdes = to[p.Refdes];
  int number = 70000;
  for (TDesignNet& n : out.Nets) {
    if (IsAutoNetName(n.Name)) n.Name = "NET" + std::to_string(number++);
    for (TDesignNode& node : n.Nodes)
      if (to.count(node.Refdes)) node.Refdes = to[node.Refdes];
    std::shuffle(n.Nodes.begin(), n.Nodes.end(), rng);
  }
  std::shuffle(out.Nets.begin(), out.Nets.end(), rng);
  std::shuffle(out.Parts.begin(), out.Parts.end(), rng);
  return out;
}

const char* const kPairs[][2] = {
    {"A600_8mb_2008__a600_8mb_2008.pcb",
     "sch/A600_8mb_2008__a600_8mb_2008.sch"},
    {"turbofmpro__TurboFMpro.pcb", "sch/turbofmpro__TurboFMpro.sch"},
    {"zxnetusb__revC_zxinet.pcb", "sch/zxnet_usb__revC_zxinet.sch"},
    {"i8048_board__8048_board.PCB", "sch/i8048_board__8048_board.SCH"},
    {"Carnivore2__carnivore2.pcb", "sch/Carnivore2__carnivore2.sch"},
};

}  // namespace

TEST(Design, TheNetlistsPartsAndNets) {
  const std::string text =
      "ACCEL_ASCII \"x.pcb\"\r\n(library \"L\"\r\n  (compInst \"NOT\")\r\n)\r\n"
      "(netlist \"Netlist_1\"\r\n"
      "  (compInst \"C1\"\r\n    (compRef \"CAP(0805A)_1\")\r\n"
      "    (originalName \"CAP(0805A)\")\r\n    (compValue \"0.1\\\"uF\")\r\n"
      "  )\r\n"
      "  (compInst \"R2\"\n    (originalName \"RES\")\n  )\n"
      "  (net \"GND\" \r\n    (node \"C1\" \"2\")\r\n    (node \"R2\" "
      "\"1\")\r\n  )\r\n"
      "  (net \"NET00012\" (node \"C1\" \"1\") )\r\n"
      ")\r\n(pcbDesign \"P\"\r\n  (net \"LATER\" (node \"X\" \"1\"))\r\n)\r\n";
  const TDesign d = ReadDesign(text);
  ASSERT_EQ(d.Parts.size(), 2u);
  EXPECT_EQ(d.Parts[0].Refdes, "C1");
  EXPECT_EQ(d.Parts[0].CompRef, "CAP(0805A)_1");
  EXPECT_EQ(d.Parts[0].OriginalName, "CAP(0805A)");
  EXPECT_EQ(d.Parts[0].Value, "0.1\\\"uF");
  EXPECT_EQ(d.Parts[1].Refdes, "R2");
  EXPECT_EQ(d.Parts[1].OriginalName, "RES");
  ASSERT_EQ(d.Nets.size(), 2u);
  EXPECT_EQ(d.Nets[0].Name, "GND");
  EXPECT_EQ(d.Nets[0].Nodes,
            (std::vector<TDesignNode>{{"C1", "2"}, {"R2", "1"}}));
  EXPECT_EQ(d.Nets[1].Name, "NET00012");
  EXPECT_EQ(d.Nets[1].Nodes, (std::vector<TDesignNode>{{"C1", "1"}}));
  EXPECT_TRUE(
      ReadDesign("ACCEL_ASCII \"x\"\r\n(pcbDesign \"P\")\r\n").Parts.empty());
  // Cut short inside a net: read as far as it goes.
  const TDesign cut = ReadDesign(text.substr(0, text.find("(node \"R2\"")));
  ASSERT_EQ(cut.Nets.size(), 1u);
  EXPECT_EQ(cut.Nets[0].Nodes.size(), 1u);
}

TEST(Design, AutoNetNames) {
  for (const char* yes : {"NET00028", "NET1"}) EXPECT_TRUE(IsAutoNetName(yes));
  for (const char* no : {"NET", "NETA1", "net0001", "GND", "VNET1", "NET1 "})
    EXPECT_FALSE(IsAutoNetName(no)) << no;
}

// Compare against the plain rule on every real pair, and what it names.
TEST(Agreement, CountsAsThePlainRuleDoes) {
  for (const auto& p : kPairs) {
    SCOPED_TRACE(p[0]);
    const TDesign a = Read(Corpus(p[0])), b = Read(Corpus(p[1]));
    const TComparison c = Compare(a, b);
    EXPECT_EQ(c.NetsA, a.Nets.size());
    EXPECT_EQ(c.AgreeingA, PlainAgreeing(a, b));
    EXPECT_EQ(c.AgreeingB, PlainAgreeing(b, a));
    EXPECT_EQ(c.Agree(),
              c.AgreeingA == a.Nets.size() && c.AgreeingB == b.Nets.size() &&
                  c.OnlyInA.empty() && c.OnlyInB.empty() && c.Differ.empty());
    EXPECT_TRUE(Compare(a, a).Agree());
    EXPECT_TRUE(Compare(b, b).Agree());
  }
  // TurboFMpro's schematic has X6 more: three nets differ by its pins.
  const TComparison t =
      Compare(Read(Corpus(kPairs[1][0])), Read(Corpus(kPairs[1][1])));
  EXPECT_EQ(t.OnlyInA, std::vector<std::string>{});
  EXPECT_EQ(t.OnlyInB, std::vector<std::string>{"X6"});
  ASSERT_EQ(t.Nets.size(), 3u);
  std::set<std::string> named;
  for (const TNetDifference& n : t.Nets) {
    EXPECT_TRUE(n.InA && n.InB);
    EXPECT_EQ(n.NameA, n.NameB);
    EXPECT_TRUE(n.OnlyInA.empty());
    ASSERT_EQ(n.OnlyInB.size(), 1u);
    EXPECT_EQ(n.OnlyInB[0].Refdes, "X6");
    named.insert(n.NameA);
  }
  EXPECT_EQ(named, (std::set<std::string>{"GND", "LOUT", "ROUT"}));
  EXPECT_TRUE(t.Differ.empty());
}

TEST(Agreement, APinMovedAndATypeChanged) {
  const std::string head = "(netlist \"n\"\r\n";
  const std::string a =
      head +
      "(compInst \"R1\" (originalName \"RES\"))\r\n"
      "(compInst \"R2\" (originalName \"RES\"))\r\n"
      "(net \"A\" (node \"R1\" \"1\") (node \"R2\" \"1\"))\r\n"
      "(net \"B\" (node \"R1\" \"2\") (node \"R2\" \"2\"))\r\n)\r\n";
  const std::string b =
      head +
      "(compInst \"R1\" (originalName \"RES\"))\r\n"
      "(compInst \"R2\" (originalName \"RES_SMD\"))\r\n"
      "(net \"NET00001\" (node \"R2\" \"1\") (node \"R1\" \"1\"))\r\n"
      "(net \"B\" (node \"R1\" \"2\"))\r\n(net \"C\" (node \"R2\" "
      "\"2\"))\r\n)\r\n";
  const TComparison c = Compare(ReadDesign(a), ReadDesign(b));
  EXPECT_FALSE(c.Agree());
  EXPECT_EQ(c.AgreeingA, 1u);  // A, named otherwise
  EXPECT_EQ(c.AgreeingB, 1u);
  ASSERT_EQ(c.Differ.size(), 1u);
  EXPECT_EQ(c.Differ[0].Refdes, "R2");
  EXPECT_EQ(c.Differ[0].TypeA, "RES");
  EXPECT_EQ(c.Differ[0].TypeB, "RES_SMD");
  ASSERT_EQ(c.Differ[0].Pins.size(), 1u);
  EXPECT_EQ(c.Differ[0].Pins[0].Pin, "2");
  EXPECT_EQ(c.Differ[0].Pins[0].NetA, "B");
  EXPECT_EQ(c.Differ[0].Pins[0].NetB, "C");
  ASSERT_EQ(c.Nets.size(), 2u);
  EXPECT_EQ(c.Nets[0].NameA, "B");
  EXPECT_EQ(c.Nets[0].NameB, "B");
  EXPECT_EQ(c.Nets[0].OnlyInA, (std::vector<TDesignNode>{{"R2", "2"}}));
  EXPECT_FALSE(c.Nets[1].InA);
  EXPECT_EQ(c.Nets[1].NameB, "C");
}

// The A600 pair drifted: U3-U6 and 19 capacitors are named otherwise in the
// schematic. The list brings every net in line.
TEST(Sync, TheDriftedPairComesBackInLine) {
  const TDesign board = Read(Corpus(kPairs[0][0]));
  const TDesign sch = Read(Corpus(kPairs[0][1]));
  ASSERT_LT(PlainAgreeing(board, sch), board.Nets.size());
  TSync s = Sync(board, sch);
  EXPECT_TRUE(s.OneDesign());
  EXPECT_TRUE(s.LeftA.empty());
  EXPECT_TRUE(s.LeftB.empty());
  const std::vector<TReplPair> list = SyncList(s);
  std::map<std::string, std::string> to;
  for (const TReplPair& p : list) to[p.Old] = p.New;
  EXPECT_EQ(list.size(), 23u);
  EXPECT_EQ(to["U7"], "U3");
  EXPECT_EQ(to["U9"], "U4");
  EXPECT_EQ(to["U8"], "U5");
  EXPECT_EQ(to["U10"], "U6");
  const TDesign fixed = Renamed(sch, list);
  EXPECT_EQ(PlainAgreeing(board, fixed), board.Nets.size());
  EXPECT_EQ(PlainAgreeing(fixed, board), fixed.Nets.size());
  EXPECT_TRUE(Compare(board, fixed).Agree());
  // The other way round gives the board the schematic's names.
  TSync back = Sync(board, sch);
  const TDesign boardFixed = Renamed(board, SyncList(back, true));
  EXPECT_EQ(PlainAgreeing(boardFixed, sch), sch.Nets.size());
}

// Scrambled copies of every real pair's schematic: what agreed with the
// board agrees again after the list, and what didn't is no worse.
TEST(Sync, ScrambledSchematicsComeBack) {
  for (const auto& p : kPairs) {
    const TDesign board = Read(Corpus(p[0]));
    const TDesign sch = Read(Corpus(p[1]));
    const std::set<NodeSet> before = AgreeingSets(board, sch);
    for (unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(std::string(p[0]) + " seed " + std::to_string(seed));
      const TDesign scrambled = Scrambled(sch, seed);
      TSync s = Sync(board, scrambled);
      if (!s.OneDesign()) {
        // Only the pair of two revisions with other libraries.
        EXPECT_EQ(std::string(p[0]), "Carnivore2__carnivore2.pcb");
        continue;
      }
      const TDesign fixed = Renamed(scrambled, SyncList(s));
      const std::set<NodeSet> after = AgreeingSets(board, fixed);
      for (const NodeSet& n : before) EXPECT_TRUE(after.count(n));
    }
  }
}

// On pairs that really differ, no net that agreed disagrees after the list.
TEST(Sync, PairsThatDifferLoseNoAgreement) {
  for (const auto& p : kPairs) {
    SCOPED_TRACE(p[0]);
    const TDesign board = Read(Corpus(p[0])), sch = Read(Corpus(p[1]));
    TSync s = Sync(board, sch);
    const std::vector<TReplPair> list = SyncList(s);
    const TDesign fixed = Renamed(sch, list);
    const std::set<NodeSet> after = AgreeingSets(board, fixed);
    for (const NodeSet& n : AgreeingSets(board, sch))
      EXPECT_TRUE(after.count(n));
    // No list pairs parts of different types.
    std::map<std::string, std::string> typeA, typeB;
    for (const TDesignPart& q : board.Parts) typeA[q.Refdes] = q.OriginalName;
    for (const TDesignPart& q : sch.Parts) typeB[q.Refdes] = q.OriginalName;
    for (const TSyncPair& q : s.Pairs) EXPECT_EQ(typeA[q.A], typeB[q.B]) << q.A;
  }
}

// Another design's schematic shares designators (C1, R1, U1 are in every
// design) but fewer than half of its parts pair by connections.
TEST(Sync, AnotherDesignsSchematicIsTold) {
  const TDesign board = Read(Corpus("turbofmpro__TurboFMpro.pcb"));
  for (const char* other :
       {"sch/A600_8mb_2008__a600_8mb_2008.sch",
        "sch/Carnivore2__carnivore2.sch", "sch/zxnet_usb__revC_zxinet.sch",
        "sch/i8048_board__8048_board.SCH"}) {
    SCOPED_TRACE(other);
    const TSync s = Sync(board, Read(Corpus(other)));
    EXPECT_FALSE(s.OneDesign());
    EXPECT_LT(2 * s.Paired, std::min(s.PartsA, s.PartsB));
  }
}

// Interchangeable parts pair in number order; a part that fits two
// candidates that differ is left, never guessed; a list never makes two
// parts of one name.
TEST(Sync, InterchangeableAmbiguousAndTaken) {
  const std::string head = "(netlist \"n\"\r\n";
  auto part = [](const char* r, const char* t, const char* v = "") {
    return std::string("(compInst \"") + r + "\" (originalName \"" + t +
           "\") (compValue \"" + v + "\"))\r\n";
  };
  // Three decoupling capacitors between VCC and GND, and a resistor.
  const std::string a = head + part("C1", "CAP", "0.1") +
                        part("C2", "CAP", "0.1") + part("C3", "CAP", "0.1") +
                        part("R1", "RES") +
                        "(net \"VCC\" (node \"C1\" \"1\") (node \"C2\" \"1\") "
                        "(node \"C3\" \"1\") (node \"R1\" \"1\"))\r\n"
                        "(net \"GND\" (node \"C1\" \"2\") (node \"C2\" \"2\") "
                        "(node \"C3\" \"2\"))\r\n)\r\n";
  const std::string b = head + part("C7", "CAP", "0.1") +
                        part("C5", "CAP", "0.1") + part("C2", "CAP", "0.1") +
                        part("R9", "RES") +
                        "(net \"VCC\" (node \"C7\" \"1\") (node \"C5\" \"1\") "
                        "(node \"C2\" \"1\") (node \"R9\" \"1\"))\r\n"
                        "(net \"GND\" (node \"C7\" \"2\") (node \"C5\" \"2\") "
                        "(node \"C2\" \"2\"))\r\n)\r\n";
  TSync s = Sync(ReadDesign(a), ReadDesign(b));
  std::map<std::string, std::pair<std::string, size_t>> of;
  for (const TSyncPair& p : s.Pairs) of[p.A] = {p.B, p.Group};
  // C2 keeps its name; C1 and C3 take C5 and C7 in number order.
  EXPECT_EQ(of["C2"].first, "C2");
  EXPECT_EQ(of["C1"].first, "C5");
  EXPECT_EQ(of["C3"].first, "C7");
  EXPECT_NE(of["C1"].second, 0u);
  EXPECT_EQ(of["C1"].second, of["C3"].second);
  EXPECT_EQ(of["R1"], (std::pair<std::string, size_t>{"R9", 0}));
  EXPECT_EQ(s.Groups, 1u);
  EXPECT_TRUE(
      Compare(ReadDesign(a), Renamed(ReadDesign(b), SyncList(s))).Agree());

  // Two resistors on different nets of one shape, and a third in B only
  // whose designator B keeps: R1 can't take R3's name, which stays on it.
  const std::string c = head + part("R1", "RES") + part("R2", "RES") +
                        "(net \"NET1\" (node \"R1\" \"1\"))\r\n"
                        "(net \"NET2\" (node \"R2\" \"1\"))\r\n)\r\n";
  const std::string d = head + part("R5", "RES") + part("R6", "RES") +
                        "(net \"NET7\" (node \"R5\" \"1\"))\r\n"
                        "(net \"NET8\" (node \"R6\" \"1\"))\r\n)\r\n";
  const TSync ambiguous = Sync(ReadDesign(c), ReadDesign(d));
  EXPECT_TRUE(ambiguous.Pairs.empty());
  ASSERT_EQ(ambiguous.LeftA.size(), 2u);
  EXPECT_EQ(ambiguous.LeftA[0].Why, TSyncWhy::NotConfident);

  const std::string e =
      head + part("U1", "MCU") + part("U2", "MCU") +
      "(net \"A\" (node \"U1\" \"1\") (node \"U2\" \"2\"))\r\n"
      "(net \"B\" (node \"U1\" \"2\"))\r\n)\r\n";
  const std::string f = head + part("U2", "MCU") + part("U1", "ROM") +
                        "(net \"A\" (node \"U2\" \"1\"))\r\n"
                        "(net \"B\" (node \"U2\" \"2\"))\r\n)\r\n";
  // U1 of e pairs with U2 of f; f's U1, a part of no counterpart, moves out
  // of its way to a designator neither file bears.
  TSync aside = Sync(ReadDesign(e), ReadDesign(f));
  std::vector<std::string> list;
  for (const TReplPair& p : SyncList(aside))
    list.push_back(p.Old + "=" + p.New);
  EXPECT_EQ(list, (std::vector<std::string>{"U1=U3", "U2=U1"}));
  ASSERT_EQ(aside.MovedAside.size(), 1u);
  EXPECT_EQ(aside.MovedAside[0].New, "U3");
  // Two parts of f named U1 can't be moved (a list renames both): the
  // pair is dropped and told.
  const std::string g = head + part("U2", "MCU") + part("U1", "ROM") +
                        part("U1", "ROM") +
                        "(net \"A\" (node \"U2\" \"1\"))\r\n"
                        "(net \"B\" (node \"U2\" \"2\"))\r\n)\r\n";
  TSync taken = Sync(ReadDesign(e), ReadDesign(g));
  EXPECT_TRUE(SyncList(taken).empty());
  bool told = false;
  for (const TSyncLeft& l : taken.LeftB)
    told = told || (l.Refdes == "U2" && l.Why == TSyncWhy::NameTaken);
  EXPECT_TRUE(told);
}
