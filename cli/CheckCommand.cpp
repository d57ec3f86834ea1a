// korvane-cli check: what a renaming would do, before anything is written.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <string>

#include "Command.h"
#include "Findings.h"
#include "board/Comps.h"
#include "run/Check.h"
#include "run/Rename.h"
#include "text/Cp1251.h"

using namespace korvane;

namespace cli {
namespace {

std::string Fit(const std::string& s, size_t width) {
  if (Columns(s) <= width) return s + std::string(width - Columns(s), ' ');
  std::string out;
  size_t cols = 0;
  for (char c : s) {
    const bool lead = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (lead && ++cols > width - 1) break;
    out += c;
  }
  return out + "~";
}

std::string Right(size_t n, size_t width) {
  std::string s = std::to_string(n);
  return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}

// `text` folded at blanks to the terminal's width; it keeps its own
// leading blanks, and every further line starts with `indent`.
std::string Wrap(const std::string& text, const std::string& indent) {
  const size_t lead = text.find_first_not_of(' ');
  if (lead == std::string::npos) return text + "\n";
  std::vector<std::string> words;
  for (size_t start = lead; start < text.size();) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return FoldWords(text.substr(0, lead), words, indent);
}

std::string Report(const std::string& path, const TFileCheck& file,
                   const std::vector<std::string>& unmatched,
                   std::optional<TPlaceSet> run) {
  std::vector<const TPairCheck*> flagged, clean;
  for (const auto& c : file.Pairs) (c.Flags ? flagged : clean).push_back(&c);
  // Unmatched components are findings too, counted apart from the pairs.
  std::string out = path + ": " +
                    Plural(file.Comps.size(), "component", "components") +
                    ", " + Plural(file.Pairs.size(), "pair", "pairs") + ", " +
                    std::to_string(flagged.size()) + " flagged";
  if (!unmatched.empty())
    out += "; " + Plural(unmatched.size(), "unmatched component",
                         "unmatched components");
  out += "\n";
  if (!flagged.empty()) {
    size_t w = 3;
    for (const auto* c : flagged)
      w = std::max({w, Columns(ShownDesignator(c->Old)),
                    Columns(ShownDesignator(c->New))});
    w = std::min<size_t>(w, 12);
    out += "\n  " + Fit("OLD", w) + "  " + Fit("NEW", w) +
           "  desig  pins  nets  styles  names  attrs  texts  other\n";
    for (const auto* c : flagged) {
      out += "  " + Fit(ShownDesignator(c->Old), w) + "  " +
             Fit(ShownDesignator(c->New), w) + Right(c->InDesignators(), 7);
      const std::pair<TPlace, size_t> cols[] = {
          {TPlace::Pin, 6},     {TPlace::Net, 6},       {TPlace::Style, 8},
          {TPlace::Library, 7}, {TPlace::Attribute, 7}, {TPlace::Text, 7},
          {TPlace::Other, 7}};
      // Lettering ending in a line break is lettering too.
      for (const auto& [place, width] : cols)
        out += Right(
            place == TPlace::Text ? c->Lettering() : c->ByPlace[size_t(place)],
            width);
      out += "\n";
    }
    out += "\n";
    for (const auto* c : flagged) {
      out += "  " + ShownDesignator(c->Old) + " -> " + ShownDesignator(c->New) +
             "\n";
      for (unsigned f : kCheckFlags)
        if (c->Flags & f)
          out += Wrap("    - " + Sentence(*c, TCheckFlag(f), run), "      ");
    }
  }
  if (!clean.empty()) {
    std::string line = "Clean:";
    for (const auto* c : clean)
      line += " " + ShownDesignator(c->Old) + "->" + ShownDesignator(c->New);
    out += "\n" + Wrap("  " + line, "    ");
  }
  if (!unmatched.empty()) {
    std::string line = "Components of the other files that this one lacks:";
    for (const auto& d : unmatched) line += " " + ShownDesignator(d);
    out += "\n" + Wrap("  " + line, "    ");
  }
  return out;
}

std::string TsvPairs(const std::string& path, const TFileCheck& file) {
  const std::string f = EscapeField(path);
  std::string out;
  for (const auto& c : file.Pairs) {
    std::string flags;
    for (unsigned flag : kCheckFlags)
      if (c.Flags & flag)
        flags += (flags.empty() ? "" : ",") +
                 std::string(FlagName(TCheckFlag(flag)));
    out += f + "\t" + ShownDesignator(c.Old) + "\t" + ShownDesignator(c.New) +
           "\t" + std::to_string(c.InDesignators()) + "\t" +
           std::to_string(c.InOthers() + c.LetteringWithBreaks()) + "\t" +
           (flags.empty() ? "-" : flags) + "\n";
  }
  return out;
}

std::string TsvUnmatched(const std::string& path,
                         const std::vector<std::string>& unmatched) {
  std::string out;
  for (const auto& d : unmatched)
    out +=
        EscapeField(path) + "\t" + ShownDesignator(d) + "\t\t\t\tunmatched\n";
  return out;
}

class CheckCommand : public Command {
 public:
  const char* Name() const override { return "check"; }
  const char* Summary() const override {
    return "show what a list would rename, writing nothing";
  }

  void Declare(CLI::App& app) override {
    app.add_option("FILE", FFiles, "boards and schematics")->required();
    AddListOption(app, FList);
    app.get_option("--repl")->required();
    FPlaces.Declare(app, "check the run of rename --places KINDS");
    app.add_flag("--tsv", FTsv, "rows for programs instead of the report");
    app.footer(
        "Shows what renaming each FILE with LIST would do, and writes\n"
        "nothing. For each pair: how often its old designator stands in\n"
        "designator places (compInst, node, refDesRef, the RefDes attribute)\n"
        "and in other places (pins, nets, styles, library names, attributes,\n"
        "free texts and other texts), and flags:\n"
        "\n"
        "  empty      a side is empty: the run would refuse the list\n"
        "  missing    no component of the file has the old designator\n"
        "  repeated   an earlier pair has the same old designator\n"
        "  duplicate  after the run, two or more components bear the new one\n"
        "  collides   the old one also stands in other places, which the run\n"
        "             would rename too (rename --places can leave them)\n"
        "  marker     a side holds a double quote or \"::\", or the file "
        "holds\n"
        "             \"OLD::\", which the run renames too\n"
        "  badchar    a side holds a TAB, blank, comma, hyphen, colon or "
        "\"=\"\n"
        "  unsafe     a side holds a double quote or a control character, or\n"
        "             begins or ends with a blank: rename refuses the list\n"
        "  merges     after the run, two different nets (pins, styles...)\n"
        "             would be one\n"
        "  script     Latin and Cyrillic letters mixed, or the new one's\n"
        "             letters of another script than the old one's\n"
        "  unmatched  (several files) a component of another file is not here\n"
        "\n"
        "With --places, --designators-only or --with-lettering, collides\n"
        "and merges count only the places that run would change, and the\n"
        "sentences speak of that run. Lettering is a free text of the design\n"
        "(not of the library) that spells a designator, also with escaped\n"
        "line breaks after it (\"C20\\r\\n\"): the kind \"texts\"; only a run\n"
        "of chosen places that takes texts renames the latter.\n"
        "\n"
        "--tsv prints one row per file and pair: FILE, OLD, NEW, designator\n"
        "places, other places, flags (\"-\" for none), TAB-separated, escaped\n"
        "as list escapes; then FILE, DESIGNATOR and \"unmatched\" rows.\n"
        "Exit status: 0 when nothing is flagged, 3 when something is, or\n"
        "when a FILE ends inside an open block (it may be cut short).");
  }

  int Run() override {
    std::vector<std::string> files;
    for (const std::string& file : FFiles) files.push_back(CheckedSource(file));
    TReplList repls;
    LoadPairs(FList, repls);
    const std::vector<TReplPair> pairs = PairsOf(repls);
    const auto mode = FPlaces.Mode();
    std::vector<TFileCheck> checks;
    for (const std::string& file : files)
      checks.push_back(
          CheckFile(file, pairs, mode ? mode->Places() : kAllPlaces));
    const auto unmatched = Unmatched(checks);
    bool anyFlag = false;
    std::string out;
    for (size_t i = 0; i < files.size(); ++i) {
      if (checks[i].CutShortAt) {
        Warn(CutShortWarning(files[i], checks[i].CutShortAt));
        anyFlag = true;
      }
      for (const auto& c : checks[i].Pairs) anyFlag = anyFlag || c.Flags;
      anyFlag = anyFlag || !unmatched[i].empty();
      if (FTsv)
        out += TsvPairs(files[i], checks[i]);
      else
        out += (i ? "\n" : "") +
               Report(files[i], checks[i], unmatched[i],
                      mode ? std::optional<TPlaceSet>(mode->Places())
                           : std::nullopt);
    }
    if (FTsv)
      for (size_t i = 0; i < files.size(); ++i)
        out += TsvUnmatched(files[i], unmatched[i]);
    WriteOut(out);
    return anyFlag ? kFlagged : 0;
  }

 private:
  std::vector<std::string> FFiles;
  std::string FList;
  PlacesOptions FPlaces;
  bool FTsv = false;
};

}  // namespace

std::unique_ptr<Command> MakeCheckCommand() {
  return std::make_unique<CheckCommand>();
}

}  // namespace cli
