// korvane-cli rename: writes the renamed copy of a board, or of a board and
// its schematic together.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>

#include "Command.h"
#include "Error.h"
#include "Findings.h"
#include "Messages.h"
#include "board/Comps.h"
#include "files/Paths.h"
#include "files/Settings.h"
#include "platform/Platform.h"
#include "run/Check.h"
#include "run/Rename.h"
#include "text/Text.h"

using namespace korvane;

namespace cli {
namespace {

std::string Pair(const TPairCheck& c) {
  return ShownDesignator(c.Old) + "=" + ShownDesignator(c.New);
}

class RenameCommand : public Command {
 public:
  const char* Name() const override { return "rename"; }
  const char* Summary() const override {
    return "write renamed copies of boards and schematics";
  }

  void Declare(CLI::App& app) override {
    app.add_option("FILE", FFiles, "boards and schematics")->required();
    FListOption = AddListOption(app, FList);
    FResultOption =
        app.add_option("-o", FResult, "the result (of one FILE only)")
            ->type_name("RESULT");
    FSuffixOption =
        app.add_option("--suffix", FSuffix,
                       "put before each result's extension (\"_1\")")
            ->type_name("S");
    app.add_flag("--keep-path", FKeepPath,
                 "keep the folder in the header line");
    FPlaces.Declare(app,
                    "the kinds of places to rename, of\n"
                    "designators (always), pins, nets, styles,\n"
                    "names, attributes, texts and other, or\n"
                    "all; see korvane-cli check");
    app.add_flag("--allow-duplicates", FAllowDuplicates,
                 "write a result in which components\n"
                 "share a designator");
    AddYesFlag(app, FYes, "replace existing results");
    app.footer(
        "Writes a copy of each FILE with the designators of LIST renamed.\n"
        "The copy is RESULT, or FILE's name with the suffix S before its\n"
        "extension. On stderr, what was renamed.\n"
        "\n"
        "Nothing is written when a pair would break the file (a double\n"
        "quote or a control character in a designator, a blank at its\n"
        "ends), nor, unless it is allowed, when two components would share\n"
        "a name (exit 3). When an old designator also stands in other\n"
        "places (nets, pins, styles, lettering...), say which run to make:\n"
        "--designators-only renames designator places only,\n"
        "--with-lettering the designators and their lettering (free texts of\n"
        "the design that spell them, also with escaped line breaks after\n"
        "them), --places all every quoted text that spells it (exit 3 until\n"
        "then; see check). A run that makes two nets (pins...) one says so.\n"
        "Each line of a result keeps its line break (CR LF, LF or CR).\n"
        "\n"
        "Several files are renamed together: every source is read and every\n"
        "result written aside first, and only when all are complete do they\n"
        "replace their targets. The targets replaced so far are put back\n"
        "when one can't be, so a failure leaves every target as it was;\n"
        "only a crash between two replacements leaves some replaced.");
  }

  int Run() override {
    const std::optional<TRenameMode> mode = FPlaces.Mode();
    CheckOptions();
    std::vector<TRenameJob> jobs;
    for (const std::string& file : FFiles) {
      // Paths are used as given: folding ".." before the system resolves a
      // link would name another file. The run opens each source once and
      // refuses it there, before anything else.
      jobs.push_back(
          {file, !FResult.empty() ? FResult : MakeDstFileName(file, FSuffix)});
    }
    TReplList repls;
    LoadPairs(FList, repls);
    WarnRepeated(repls);

    std::string refusal;
    TRenameHooks hooks;
    // The window asks whether to replace an existing result; here --yes is
    // the answer, and without it the refusal says how to give it.
    hooks.AskOverwrite = [&](const TOverwrite& ask) {
      if (FYes) return true;
      throw Error(std::string(ask.SourceItself.empty() ? msg::ChangeDst
                                                       : msg::DstIsSrc) +
                      " " + msg::OrUseYes,
                  ask.Target);
    };
    hooks.Completed = [](const std::string& notice) {
      WriteOut(ForTerminal(notice) + "\n");
    };
    hooks.Checked = [](const TSourceChecks& checks) {
      for (const TSourceCheck& s : checks)
        if (s.Check->CutShortAt)
          Warn(CutShortWarning(s.File, s.Check->CutShortAt) +
               "; renamed as it is");
    };
    hooks.AllowDuplicates = [&](const TSourceChecks& checks) {
      if (FAllowDuplicates) return true;
      refusal = DuplicatesRefusal(checks);
      return false;
    };
    hooks.ChooseMode = [&](const TSourceChecks& checks) {
      refusal = CollidesRefusal(checks);
      return std::optional<TRenameMode>();
    };
    const TRunReport report =
        RunRenameFiles(jobs, repls, !FKeepPath, mode, hooks);
    if (!report.NothingDone.empty())
      refusal =
          "korvane-cli: " + ForTerminal(DisplayText(report.NothingDone)) + "\n";
    if (!report.Written) {
      std::fputs(refusal.c_str(), stderr);
      return kFlagged;
    }
    for (const TSourceCheck& s : report.Checks) {
      std::fputs(("korvane-cli: " + s.File + ": " +
                  Renamed(*s.Check, report.Mode) + "\n")
                     .c_str(),
                 stderr);
      // A run asked for by its places may make two texts one: said, so
      // that a short in the netlist is never silent.
      for (const auto& [file, c] : FlaggedPairs({s}, cfMerges))
        std::fputs(
            ("korvane-cli: " + s.File + ": " + MergedNow(*c) + "\n").c_str(),
            stderr);
    }
    return 0;
  }

 private:
  // Options that can't mean what they say.
  void CheckOptions() const {
    if (FListOption->count() == 0)
      throw UsageError("--repl LIST is needed: the list of pairs to rename");
    if (FResultOption->count() && FResult.empty())
      throw UsageError("-o takes a file name, not an empty one");
    if (FSuffixOption->count() && FSuffix.empty())
      throw UsageError(
          "--suffix takes a text, not an empty one: the result would be "
          "the source itself");
    if (FResultOption->count() && FSuffixOption->count())
      throw UsageError(
          "--suffix names results made from each FILE's name; "
          "with -o there is none to make");
    if (FResultOption->count() && FFiles.size() != 1)
      throw UsageError("-o names the result of one file only");
  }

  // The first pair of an old designator is the one the run uses.
  static void WarnRepeated(const TReplList& repls) {
    std::vector<std::string> seen, repeated;
    for (int i = 0; i < repls.Count(); ++i) {
      const std::string& old = repls.Items(i).OldRefdes;
      if (std::find(seen.begin(), seen.end(), old) == seen.end())
        seen.push_back(old);
      else if (std::find(repeated.begin(), repeated.end(), old) ==
               repeated.end())
        repeated.push_back(old);
    }
    for (const std::string& old : repeated)
      Warn("\"" + ShownDesignator(old) +
           "\" has several pairs in the list; the first one is used");
  }

  static std::string DuplicatesRefusal(const TSourceChecks& checks) {
    std::string out =
        "korvane-cli: nothing written: after the run, components would "
        "share a designator:\n";
    for (const auto& [file, c] : FlaggedPairs(checks, cfDuplicate))
      out += "  " + *file + ": " + Pair(*c) + ": " +
             std::to_string(c->NamedNewAfter) + " components named \"" +
             ShownDesignator(c->New) + "\"\n";
    return out +
           "Change those pairs, or add --allow-duplicates to write it so.\n";
  }

  static std::string CollidesRefusal(const TSourceChecks& checks) {
    std::string out =
        "korvane-cli: nothing written: old designators also stand in places "
        "that aren't designators:\n";
    for (const auto& [file, c] : FlaggedPairs(checks, cfCollides | cfMerges)) {
      out += "  " + *file + ": " + Pair(*c) + "\n";
      for (unsigned f : {unsigned(cfMerges), unsigned(cfCollides)})
        if (c->Flags & f) out += "    - " + Sentence(*c, TCheckFlag(f)) + "\n";
    }
    // Lettering is what people want renamed with the parts: where it is
    // all there is besides the designators, that run comes first.
    bool onlyLettering = true, anyLettering = false;
    for (const auto& [file, c] : FlaggedPairs(checks, cfCollides | cfMerges)) {
      onlyLettering = onlyLettering && c->OnlyLettering();
      anyLettering = anyLettering || c->Lettering();
    }
    if (onlyLettering)
      return out +
             "Add --with-lettering to rename the designators and their "
             "lettering (free texts that spell them), --designators-only to "
             "rename designator places only, or --places all to rename every "
             "place that spells them.\n";
    if (anyLettering)
      return out +
             "Add --designators-only to rename designator places only, "
             "--with-lettering to rename their lettering with them, or "
             "--places all to rename every place that spells them.\n";
    return out +
           "Add --designators-only to rename designator places only, or "
           "--places all to rename every place that spells them.\n";
  }

  // "3 designators renamed (9 places); other places changed: 18 nets".
  static std::string Renamed(const TFileCheck& check, TRenameMode mode) {
    if (check.Pairs.empty()) return "no pairs: nothing renamed";
    const TRenamedCounts n = CountRenamed(check, mode.Places());
    // Breakdown leaves designators out.
    const std::string changed = Breakdown(n.Other, mode.Places());
    return Plural(n.Designators, "designator", "designators") + " renamed (" +
           Plural(n.Places, "place", "places") + "); " +
           (changed.empty() ? "no other places changed"
                            : "other places changed: " + changed);
  }

  std::vector<std::string> FFiles;
  std::string FList, FResult, FSuffix = msg::DefaultDstSuffix;
  CLI::Option *FListOption = nullptr, *FResultOption = nullptr,
              *FSuffixOption = nullptr;
  PlacesOptions FPlaces;
  bool FKeepPath = false, FAllowDuplicates = false, FYes = false;
};

}  // namespace

std::unique_ptr<Command> MakeRenameCommand() {
  return std::make_unique<RenameCommand>();
}

}  // namespace cli
