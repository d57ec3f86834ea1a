// korvane-cli check: what a renaming would do, before anything is written.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "Command.h"
#include "Findings.h"
#include "Messages.h"
#include "board/BoardReader.h"
#include "board/Comps.h"
#include "files/Paths.h"
#include "run/Check.h"
#include "run/Judgement.h"
#include "run/Rename.h"
#include "text/Cp1251.h"

using namespace korvane;

namespace cli {
namespace {

// Brings `s` to exactly `width` columns: shorter text is padded with blanks, longer text keeps its
// first width - 1 characters and ends in "~". With width 5, "ABCDEFG" becomes "ABCD~". `width`
// must be at least 1, as width - 1 is unsigned and would wrap at 0.
std::string Fit(const std::string& s, size_t width) {
  if (Columns(s) <= width) return s + std::string(width - Columns(s), ' ');
  std::string out;
  size_t cols = 0;
  for (char c : s) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so a column is counted at lead bytes
    // only and the cut can't fall inside a letter.
    const bool lead = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (lead && ++cols > width - 1) break;
    out += c;
  }
  return out + "~";
}

// Text wider than the column is kept whole and pushes the row out, so a count never loses digits.
// The test also keeps the unsigned difference from wrapping.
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
  // Empty or all-blank text holds no word to fold and goes out as it is, with its line break.
  if (lead == std::string::npos) return text + "\n";
  std::vector<std::string> words;
  for (size_t start = lead; start < text.size();) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    // Neighbouring blanks give empty pieces, which are dropped: "a  b" folds as the two words "a"
    // and "b".
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return FoldWords(text.substr(0, lead), words, indent);
}

// One file's report for people: a heading with the counts, a table of the flagged pairs, a
// sentence for each of their flags, then the clean pairs and the unmatched components as folded
// lists. Sections with nothing to show are left out. `run` is empty when the user chose no places,
// and is passed on to the sentences.
std::string Report(const std::string& path, const TFileCheck& file,
                   const std::vector<std::string>& unmatched,
                   std::optional<TPlaceSet> run) {
  // These point into file.Pairs, which must stay unchanged while they are used. Both lists keep
  // the order of the pairs.
  std::vector<const TPairCheck*> flagged, clean;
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
    size_t w = std::max(Columns(Say(T::ReportOld)), Columns(Say(T::ReportNew)));
    for (const auto* c : flagged)
      w = std::max({w, Columns(ShownDesignator(c->Old)),
                    Columns(ShownDesignator(c->New))});
    // The two name columns are as wide as the widest name or heading, but at most 12; Fit cuts
    // what is longer.
    w = std::min<size_t>(w, 12);
    const std::pair<TPlace, size_t> cols[] = {
        {TPlace::Designator, 7}, {TPlace::Pin, 6},     {TPlace::Net, 6},
        {TPlace::Style, 8},      {TPlace::Library, 7}, {TPlace::Attribute, 7},
        {TPlace::Text, 7},       {TPlace::Other, 7}};
    // The headings come as one text split at '|', in the order of `cols`. It must hold a name for
    // each of the eight columns: after the last name `from` lies past the end, and one more substr
    // there would throw.
    const std::string names = Say(T::ReportColumns);
    out +=
        "\n  " + Fit(Say(T::ReportOld), w) + "  " + Fit(Say(T::ReportNew), w);
    size_t from = 0;
    for (const auto& col : cols) {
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
    // A second pass explains the numbers: each flag of a pair gets its own item. The six blanks of
    // the further lines match the width of "    - ", so folded text lines up under the first word.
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

// One row a pair, clean ones included, with six fields: file, old, new, count in designators,
// count elsewhere, flags. Flags are joined by commas, or "-" when there are none, so the last
// field is never empty.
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

// The empty fields keep these rows at the six columns of TsvPairs, with "unmatched" standing where
// the flags would.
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
  std::string Summary() const override { return Say(T::CheckSummary); }
  T ExitStatus() const override { return T::HelpExitStatusCheck; }

  void Declare(CLI::App& app) override {
    app.add_option("FILE", FFiles, Say(T::HelpFiles))->required();
    AddListOption(app, FList);
    // AddListOption leaves the list optional; a check has nothing to compare without one, so it is
    // made required here.
    app.get_option("--repl")->required();
    FPlaces.Declare(app, Say(T::HelpCheckPlaces));
    FAllow.Declare(app);
    // rename's result options, meaning what they mean there, so that the
    // same options give the same status.
    app.add_option("-o", FResult, Say(T::HelpResult))->type_name("RESULT");
    app.add_option("--suffix", FSuffix, Say(T::HelpSuffix))->type_name("S");
    app.add_flag("--keep-path", FKeepPath, Say(T::HelpKeepPath));
    AddYesFlag(app, FYes, Say(T::HelpYesCheck));
    app.add_flag("--tsv", FTsv, Say(T::HelpTsv));
    app.footer(Say(T::CheckFooter));
  }

  int Run() override {
    // Replaces "-" in FFiles itself, so it has to come before the paths are used; `files` below is
    // only another name for the same vector.
    for (std::string& file : FFiles) StandardInputAsBoard(file, FList);
    const std::vector<std::string>& files = FFiles;
    // Both calls throw UsageError on an unknown or empty kind, so a mistyped option ends the run
    // before the boards and the list are read.
    const auto mode = FPlaces.Mode();
    const unsigned allowed = FAllow.Allowed();
    for (const std::string& file : files)
      CheckSource(file, TSourceGate::Blocks);
    TReplList repls;
    const TLoadedList list = LoadPairs(FList, repls);
    const std::vector<TReplPair> pairs = PairsOf(repls);
    // Without a chosen run every place is examined, and Judge is told separately that no choice
    // was made.
    TSourceChecks checks;
    for (const std::string& file : files)
      checks.push_back(
          {file, std::make_shared<TFileCheck>(CheckFile(
                     file, pairs, mode ? mode->Places() : kAllPlaces))});
    // Unmatched takes the findings of all files together. Its result is read by index beside
    // `files` and `found`, so the three must keep the same order.
    std::vector<TFileCheck> found;
    for (const TSourceCheck& s : checks) found.push_back(*s.Check);
    const auto unmatched = Unmatched(found);
    // The report is gathered here and written only once the verdict is known, while warnings go to
    // stderr as they come up.
    std::string out;
    for (size_t i = 0; i < files.size(); ++i) {
      if (found[i].CutShortAt)
        Warn(files[i],
             Say(T::CutShortCheck, {std::to_string(found[i].CutShortAt)}));
      if (FTsv)
        out += TsvPairs(AsTyped(files[i]), found[i]);
      else
        out += (i ? "\n" : "") +
               Report(AsTyped(files[i]), found[i], unmatched[i],
                      mode ? std::optional<TPlaceSet>(mode->Places())
                           : std::nullopt);
    }
    // Unmatched rows follow the pair rows of all the files, not those of their own file.
    if (FTsv)
      for (size_t i = 0; i < files.size(); ++i)
        out += TsvUnmatched(AsTyped(files[i]), unmatched[i]);
    // What rename would do with the same files, list and options: its
    // status is this command's.
    const TVerdict v = Judge(checks, pairs.size(), mode.has_value(), allowed);
    std::string verdict;
    for (const std::string& line : Verdict(v, checks, list))
      verdict += FTsv ? line + "\n" : Wrap(line, "");
    // Standard output then carries rows alone; the verdict goes to stderr, a sentence a line and
    // unfolded, so a program reading the rows needn't filter it out.
    if (FTsv) {
      WriteOut(out);
      SayErr(verdict);
    } else {
      if (const std::string foreign = ForeignSentence(checks); !foreign.empty())
        out += "\n" + Wrap("  " + foreign, "    ");
      WriteOut(out + "\n" + verdict);
    }
    // rename asks of an existing result last, of a run it would write:
    // without --yes it writes nothing.
    if (v.Outcome == TVerdict::Write && !FYes)
      for (const std::string& file : files) {
        // The name given with -o wins; otherwise each file gets its own name, made from the source
        // and the suffix.
        const std::string result =
            !FResult.empty() ? FResult : MakeDstFileName(file, FSuffix);
        // The first result that exists settles it: the run is reported as one that would stop,
        // with status 1, though the verdict above said it would write.
        if (!FileExists(result)) continue;
        SayErr(Say(T::VerdictResultExists, {AsTyped(result)}) + "\n");
        return 1;
      }
    // Nothing and Consent both end in kFlagged (3).
    return v.Outcome == TVerdict::Write    ? 0
           : v.Outcome == TVerdict::Refuse ? 1
                                           : kFlagged;
  }

 private:
  // What rename would do, a sentence a line.
  static std::vector<std::string> Verdict(const TVerdict& v,
                                          const TSourceChecks& checks,
                                          const TLoadedList& list) {
    // Every outcome but Consent returns its sentence inside the switch; Consent leaves it and is
    // put together below.
    switch (v.Outcome) {
      case TVerdict::Write:
        return {Say(T::VerdictWrite)};
      case TVerdict::Refuse: {
        // With no refusing flag set, the cause lies with the files and not with a pair, so no
        // flags are named.
        if (!v.Refusing) return {Say(T::VerdictRefuseFiles)};
        // Every flag the table refuses, whichever this list has.
        std::vector<std::string> names;
        for (unsigned f : kCheckFlags)
          if (f & RefusingFlags()) names.push_back(FlagName(TCheckFlag(f)));
        std::string alternatives;
        // Joins the names with commas and puts the word for "or" before the last: three names read
        // "a, b or c", two read "a or b".
        for (size_t i = 0; i < names.size(); ++i)
          alternatives += (i == 0                  ? ""
                           : i + 1 == names.size() ? " " + Say(T::Or) + " "
                                                   : ", ") +
                          names[i];
        return {Say(T::VerdictRefuse, {alternatives})};
      }
      case TVerdict::Nothing:
        // These messages need a subject: the first file or the list. Index 0 exists because FILE
        // is a required argument.
        if (v.NothingDone.Id == MsgId::NothingToRename)
          return {checks[0].File + ": " + Say(v.NothingDone)};
        if (v.NothingDone.Id == MsgId::EmptyListNothingDone)
          return {list.Shown + ": " + Say(v.NothingDone)};
        return {Say(v.NothingDone)};
      case TVerdict::Consent:
        break;
    }
    std::vector<std::string> out;
    // A missing choice of run isn't among the things put as a consent, so it has its own sentence;
    // both can be needed at once.
    if (v.Needed & ckRun) out.push_back(Say(T::VerdictChooseRun));
    if (v.Needed & kAllowableConsents)
      out.push_back(Say(T::VerdictConsent, {AllowWords(v.Needed)}));
    return out;
  }

  // Declare binds the options to these members by reference, so the command must outlive the
  // parsing. An option that isn't given leaves its initial value, as with the suffix.
  std::vector<std::string> FFiles;
  std::string FList, FResult, FSuffix = msg::DefaultDstSuffix;
  PlacesOptions FPlaces;
  AllowOptions FAllow;
  bool FTsv = false, FKeepPath = false, FYes = false;
};

}  // namespace

std::unique_ptr<Command> MakeCheckCommand() {
  return std::make_unique<CheckCommand>();
}

}  // namespace cli
