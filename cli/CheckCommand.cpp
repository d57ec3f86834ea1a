// korvane-cli check: what a renaming would do, before anything is written.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <string>

#include "Command.h"
#include "Findings.h"
#include "board/BoardReader.h"
#include "board/Comps.h"
#include "run/Check.h"
#include "run/Rename.h"
#include "text/Cp1251.h"

using namespace korvane;

namespace cli {
namespace {

// Returns `s` filled with blanks, or cut, to `width` characters, so table cells line up. With a
// width of 4, "AB" gets two blanks and "ABCDEF" becomes "ABC~", where the mark takes the last
// column. `width` must be at least 1, since the cut works with `width - 1`.
std::string Fit(const std::string& s, size_t width) {
  if (Columns(s) <= width) return s + std::string(width - Columns(s), ' ');
  std::string out;
  size_t cols = 0;
  for (char c : s) {
    // UTF-8 continuation bytes look like 10xxxxxx, so only the other bytes start a character.
    // Stopping at such a byte keeps a multi-byte character from being split.
    const bool lead = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (lead && ++cols > width - 1) break;
    out += c;
  }
  return out + "~";
}

// Text wider than `width` is left whole and pushes the rest of the row to the right, so a large
// count never loses digits.
std::string RightText(const std::string& s, size_t width) {
  const size_t cols = Columns(s);
  return std::string(width > cols ? width - cols : 0, ' ') + s;
}

std::string Right(size_t n, size_t width) {
  return RightText(std::to_string(n), width);
}

// `text` folded at blanks to the terminal's width; it keeps its own
// leading blanks, and every further line starts with `indent`.
std::string Wrap(const std::string& text, const std::string& indent) {
  const size_t lead = text.find_first_not_of(' ');
  // Text of blanks alone has no word to fold and comes back as it is.
  if (lead == std::string::npos) return text + "\n";
  std::vector<std::string> words;
  for (size_t start = lead; start < text.size();) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    // A second blank in a row would give an empty word here. Skipping it turns a run of blanks
    // inside the text into one.
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return FoldWords(text.substr(0, lead), words, indent);
}

// Builds the readable report for one board: a heading, a table and sentences for the flagged
// pairs, then the clean pairs and the unmatched components. A section with nothing in it is left
// out. `run` only reaches the sentences and is empty when no places were chosen.
std::string Report(const std::string& path, const TFileCheck& file,
                   const std::vector<std::string>& unmatched,
                   std::optional<TPlaceSet> run) {
  std::vector<const TPairCheck*> flagged, clean;
  // The two lists point into `file.Pairs` and keep its order.
  for (const auto& c : file.Pairs) (c.Flags ? flagged : clean).push_back(&c);
  // Unmatched components are findings too, counted apart from the pairs.
  std::string out =
      path + ": " +
      Say(T::ReportHead, {Count(file.Comps.size(), T::NounComponent),
                          Count(file.Pairs.size(), T::NounPair),
                          std::to_string(flagged.size())});
  if (!unmatched.empty())
    out += "; " + Count(unmatched.size(), T::NounUnmatched);
  out += "\n";
  if (!flagged.empty()) {
    // Both designator columns share one width: the widest heading or flagged designator, but at
    // most 12. A designator of 15 characters is therefore shown as its first 11 and "~".
    size_t w = std::max(Columns(Say(T::ReportOld)), Columns(Say(T::ReportNew)));
    for (const auto* c : flagged)
      w = std::max({w, Columns(ShownDesignator(c->Old)),
                    Columns(ShownDesignator(c->New))});
    w = std::min<size_t>(w, 12);
    const std::pair<TPlace, size_t> cols[] = {
        {TPlace::Designator, 7}, {TPlace::Pin, 6},     {TPlace::Net, 6},
        {TPlace::Style, 8},      {TPlace::Library, 7}, {TPlace::Attribute, 7},
        {TPlace::Text, 7},       {TPlace::Other, 7}};
    // One translated message holds all the column headings, separated by '|'. It needs a heading
    // for each entry of `cols`, in the same order: with too few, `from` runs past the end and
    // `substr` throws.
    const std::string names = Say(T::ReportColumns);
    out +=
        "\n  " + Fit(Say(T::ReportOld), w) + "  " + Fit(Say(T::ReportNew), w);
    size_t from = 0;
    for (const auto& col : cols) {
      // The last heading has no bar after it, so `find` gives npos and the end of the string
      // stands in for it.
      const size_t bar = std::min(names.find('|', from), names.size());
      out += RightText(names.substr(from, bar - from), col.second);
      from = bar + 1;
    }
    out += "\n";
    for (const auto* c : flagged) {
      out += "  " + Fit(ShownDesignator(c->Old), w) + "  " +
             Fit(ShownDesignator(c->New), w);
      // Lettering ending in a line break is lettering too.
      for (const auto& [place, width] : cols)
        out += Right(place == TPlace::Designator ? c->InDesignators()
                     : place == TPlace::Text     ? c->Lettering()
                                                 : c->ByPlace[size_t(place)],
                     width);
      out += "\n";
    }
    out += "\n";
    // The pairs are named again in full here, as the table may have cut them. A pair with two
    // flags gets two items, in the order of `kCheckFlags`.
    for (const auto* c : flagged) {
      out += "  " + ShownDesignator(c->Old) + " -> " + ShownDesignator(c->New) +
             "\n";
      for (unsigned f : kCheckFlags)
        if (c->Flags & f)
          out += Wrap("    - " + Sentence(*c, TCheckFlag(f), run), "      ");
    }
  }
  if (!clean.empty()) {
    std::string line = Say(T::ReportClean);
    for (const auto* c : clean)
      line += " " + ShownDesignator(c->Old) + "->" + ShownDesignator(c->New);
    out += "\n" + Wrap("  " + line, "    ");
  }
  if (!unmatched.empty()) {
    std::string line = Say(T::ReportLacks);
    for (const auto& d : unmatched) line += " " + ShownDesignator(d);
    out += "\n" + Wrap("  " + line, "    ");
  }
  return out;
}

// Gives one row of six tab-separated fields for each pair, clean ones included, with "-" where
// there are no flags. Path and designators are escaped, so a tab or line break in them can't add a
// field or a row.
std::string TsvPairs(const std::string& path, const TFileCheck& file) {
  const std::string f = EscapeField(path);
  std::string out;
  for (const auto& c : file.Pairs) {
    std::string flags;
    for (unsigned flag : kCheckFlags)
      if (c.Flags & flag)
        flags += (flags.empty() ? "" : ",") +
                 std::string(FlagName(TCheckFlag(flag)));
    // Lettering that ends in a line break is added to the count of the other places, the fifth
    // field.
    out += f + "\t" + ShownDesignator(c.Old) + "\t" + ShownDesignator(c.New) +
           "\t" + std::to_string(c.InDesignators()) + "\t" +
           std::to_string(c.InOthers() + c.LetteringWithBreaks()) + "\t" +
           (flags.empty() ? "-" : flags) + "\n";
  }
  return out;
}

// These rows have the same six fields as those of `TsvPairs`. The new designator and both counts
// stay empty, and "unmatched" stands in the flags field.
std::string TsvUnmatched(const std::string& path,
                         const std::vector<std::string>& unmatched) {
  std::string out;
  for (const auto& d : unmatched)
    out +=
        EscapeField(path) + "\t" + ShownDesignator(d) + "\t\t\t\tunmatched\n";
  return out;
}

// `Declare` ties the fields to the parser, which fills them before `Run` reads them, so the object
// has to outlive the parsing.
class CheckCommand : public Command {
 public:
  const char* Name() const override { return "check"; }
  std::string Summary() const override { return Say(T::CheckSummary); }

  void Declare(CLI::App& app) override {
    app.add_option("FILE", FFiles, Say(T::HelpFiles))->required();
    AddListOption(app, FList);
    // The shared helper leaves the list optional, but a check needs one. The option is looked up
    // by name, so this must follow the call that adds it.
    app.get_option("--repl")->required();
    FPlaces.Declare(app, Say(T::HelpCheckPlaces));
    app.add_flag("--tsv", FTsv, Say(T::HelpTsv));
    app.footer(Say(T::CheckFooter));
  }

  int Run() override {
    const std::vector<std::string>& files = FFiles;
    // Every source goes through this check before the list is loaded or any board is examined, so
    // an error thrown here comes before any of that work.
    for (const std::string& file : files)
      CheckSource(file, TSourceGate::Blocks);
    TReplList repls;
    LoadPairs(FList, repls);
    const std::vector<TReplPair> pairs = PairsOf(repls);
    // Without a choice of places the check covers all of them, yet `Report` still gets an empty
    // optional, so its sentences can tell "none chosen" from "all chosen".
    const auto mode = FPlaces.Mode();
    std::vector<TFileCheck> checks;
    for (const std::string& file : files)
      checks.push_back(
          CheckFile(file, pairs, mode ? mode->Places() : kAllPlaces));
    // This takes the results of all the boards together, so it has to wait until the last one is
    // checked. Its lists are in the order of `files`.
    const auto unmatched = Unmatched(checks);
    bool anyFlag = false;
    std::string out;
    for (size_t i = 0; i < files.size(); ++i) {
      // A nonzero value is the line where the board breaks off. It counts as a finding, so the
      // status is `kFlagged` even when no pair is flagged.
      if (checks[i].CutShortAt) {
        Warn(files[i],
             Say(T::CutShortCheck, {std::to_string(checks[i].CutShortAt)}));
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
    // The unmatched rows of all boards follow the pair rows of all boards, unlike the readable
    // report, which keeps each board's findings together.
    if (FTsv)
      for (size_t i = 0; i < files.size(); ++i)
        out += TsvUnmatched(files[i], unmatched[i]);
    // Output is gathered and written once, so a board that fails to read leaves standard output
    // empty rather than half filled.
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

// The class is local to this source, so other code gets the command only through this function.
std::unique_ptr<Command> MakeCheckCommand() {
  return std::make_unique<CheckCommand>();
}

}  // namespace cli
