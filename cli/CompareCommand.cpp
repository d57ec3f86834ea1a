// korvane-cli compare: whether two files describe the same connections,
// and where they differ.
#include <CLI/CLI.hpp>

#include "Command.h"
#include "board/BoardReader.h"
#include "board/Comps.h"
#include "design/Agreement.h"
#include "text/Cp1251.h"

using namespace korvane;

namespace cli {
namespace {

std::string Shown(const std::string& cp1251) { return ShownDesignator(cp1251); }

// Each node is written as designator, dot, pin, so pin 2 of R1 reads "R1.2"; NamedFirst then makes
// one text of the names.
std::string NodesShown(const std::vector<TDesignNode>& nodes) {
  std::vector<std::string> names;
  for (const TDesignNode& n : nodes) names.push_back(n.Refdes + "." + n.Pin);
  return NamedFirst(names, Language());
}

// When the file lacks the pin or net, `name` says nothing, so the phrase for "no net" takes its
// place.
std::string NetShown(bool in, const std::string& name) {
  return in ? Shown(name) : Say(T::CompareNoNet);
}

class CompareCommand : public Command {
 public:
  const char* Name() const override { return "compare"; }
  std::string Summary() const override { return Say(T::CompareSummary); }
  T ExitStatus() const override { return T::HelpExitStatusCompare; }

  void Declare(CLI::App& app) override {
    app.add_option("FILE", FA, Say(T::HelpCompareA))->required();
    app.add_option("OTHER", FB, Say(T::HelpCompareB))->required();
    app.add_option("--repl", FList, Say(T::HelpCompareRepl))->type_name("LIST");
    app.add_flag("--tsv", FTsv, Say(T::HelpTsv));
    app.footer(Say(T::CompareFooter));
  }

  // Reads both designs before anything is written, so a file that can't be read leaves no half
  // report on standard output.
  int Run() override {
    StandardInputAsBoard(FA, FList);
    StandardInputAsBoard(FB, FList);
    TReplList repls;
    // The list is optional: an empty FList leaves `repls` empty, and the comparison runs on the
    // names as they stand.
    LoadPairs(FList, repls);
    TDesign a = ReadDesignOf(FA);
    const TDesign b = ReadDesignOf(FB);
    // The pairs are applied to the first file only. With R1=R5, its R1 is compared with R5 of the
    // other file and appears in the report as R5.
    if (repls.Count() > 0) a = Renamed(a, PairsOf(repls));
    const TComparison c = Compare(a, b);
    WriteOut(FTsv ? Tsv(c, a, b) : Report(c));
    return c.Agree() ? 0 : kFlagged;
  }

 private:
  std::string Report(const TComparison& c) const {
    const std::string a = AsTyped(FA), b = AsTyped(FB);
    std::string out;
    // The same sentence is said from each side, because the number of nets and of agreeing nets is
    // kept for each file. Both lines come even when the files agree.
    out += Say(T::CompareNets,
               {a, std::to_string(c.AgreeingA), std::to_string(c.NetsA), b}) +
           "\n";
    out += Say(T::CompareNets,
               {b, std::to_string(c.AgreeingB), std::to_string(c.NetsB), a}) +
           "\n";
    if (c.Agree()) return out + Say(T::CompareAgree, {a, b}) + "\n";
    // Pairs each file's name with a pointer to its own list, so that one loop serves both sides
    // without copying the lists.
    for (const auto& [file, parts] :
         {std::pair{a, &c.OnlyInA}, {b, &c.OnlyInB}}) {
      std::vector<std::string> shown;
      for (const std::string& p : *parts) shown.push_back(Shown(p));
      if (!shown.empty())
        out +=
            Say(T::CompareOnlyIn, {file, NamedFirst(shown, Language())}) + "\n";
    }
    if (!c.Nets.empty()) out += Say(T::CompareNetsHead) + "\n";
    // A net in both files under one name is shown by that name, under two names with both, and a
    // net in one file with the file that has it. The nodes found on one side only follow,
    // indented.
    for (const TNetDifference& n : c.Nets) {
      out +=
          "  " +
          (n.InA && n.InB && n.NameA == n.NameB ? Shown(n.NameA)
           : n.InA && n.InB
               ? Say(T::CompareNetBoth, {Shown(n.NameA), a, Shown(n.NameB), b})
               : Say(T::CompareNetAlone,
                     {Shown(n.InA ? n.NameA : n.NameB), n.InA ? a : b})) +
          "\n";
      if (!n.OnlyInA.empty())
        out += "    " + Say(T::CompareNodesOnly, {a, NodesShown(n.OnlyInA)}) +
               "\n";
      if (!n.OnlyInB.empty())
        out += "    " + Say(T::CompareNodesOnly, {b, NodesShown(n.OnlyInB)}) +
               "\n";
    }
    if (!c.Differ.empty()) out += Say(T::ComparePartsHead) + "\n";
    // Type and pins are tested apart, as a part may differ in either or both. Each line repeats
    // the designator and so can be read alone.
    for (const TPartDifference& d : c.Differ) {
      if (d.TypeA != d.TypeB)
        out += "  " +
               Say(T::CompareType,
                   {Shown(d.Refdes), Shown(d.TypeA), a, Shown(d.TypeB), b}) +
               "\n";
      for (const TPinDifference& p : d.Pins)
        out += "  " +
               Say(T::ComparePin,
                   {Shown(d.Refdes), Shown(p.Pin), NetShown(p.InA, p.NetA), a,
                    NetShown(p.InB, p.NetB), b}) +
               "\n";
    }
    return out;
  }

  // Rows for programs: kind, part or net, pin, then what each file has.
  static std::string Tsv(const TComparison& c, const TDesign&, const TDesign&) {
    // Names are held in CP1251 and converted to UTF-8 before they are escaped.
    auto field = [](const std::string& cp1251) {
      return EscapeField(Cp1251ToUtf8(cp1251));
    };
    // Each row has the five fields of the heading, left empty where a kind has no value, so
    // columns can be taken by position.
    auto row = [&](const char* kind, const std::string& name,
                   const std::string& pin, const std::string& a,
                   const std::string& b) {
      return std::string(kind) + "\t" + field(name) + "\t" + field(pin) + "\t" +
             field(a) + "\t" + field(b) + "\n";
    };
    std::string out = "kind\tname\tpin\ta\tb\n";
    // Each file's cell holds agreeing nets over all its nets: 12 of 15 reads "12/15".
    out += row("nets", "", "",
               std::to_string(c.AgreeingA) + "/" + std::to_string(c.NetsA),
               std::to_string(c.AgreeingB) + "/" + std::to_string(c.NetsB));
    for (const std::string& p : c.OnlyInA) out += row("only-a", p, "", "", "");
    for (const std::string& p : c.OnlyInB) out += row("only-b", p, "", "", "");
    for (const TNetDifference& n : c.Nets) {
      // The net goes by its name in the first file, or in the second when the first lacks it; the
      // last two fields give each file's own name.
      out += row("net", n.InA ? n.NameA : n.NameB, "", n.NameA, n.NameB);
      // A node row fills only the field of the file that has the node, with the net's name there.
      for (const TDesignNode& node : n.OnlyInA)
        out += row("node-a", node.Refdes, node.Pin, n.NameA, "");
      for (const TDesignNode& node : n.OnlyInB)
        out += row("node-b", node.Refdes, node.Pin, "", n.NameB);
    }
    for (const TPartDifference& d : c.Differ) {
      if (d.TypeA != d.TypeB)
        out += row("type", d.Refdes, "", d.TypeA, d.TypeB);
      // A part with several differing pins gives a row for each, holding the net on either side.
      for (const TPinDifference& p : d.Pins)
        out += row("pin", d.Refdes, p.Pin, p.NetA, p.NetB);
    }
    return out;
  }

  std::string FA, FB, FList;
  bool FTsv = false;
};

}  // namespace

// CompareCommand is local to this file, so this function is the only way for other code to get
// one.
std::unique_ptr<Command> MakeCompareCommand() {
  return std::make_unique<CompareCommand>();
}

}  // namespace cli
