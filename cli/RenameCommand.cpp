// korvane-cli rename: writes the renamed copy of a board, or of a board and
// its schematic together.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <unordered_set>

#include "Command.h"
#include "Error.h"
#include "Findings.h"
#include "Messages.h"
#include "board/Comps.h"
#include "files/Paths.h"
#include "files/Settings.h"
#include "platform/Platform.h"
#include "run/Check.h"
#include "run/Judgement.h"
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
  std::string Summary() const override { return Say(T::RenameSummary); }
  T ExitStatus() const override { return T::HelpExitStatus; }

  void Declare(CLI::App& app) override {
    app.add_option("FILE", FFiles, Say(T::HelpFiles))->required();
    FListOption = AddListOption(app, FList)->required();
    FResultOption =
        app.add_option("-o", FResult, Say(T::HelpResult))->type_name("RESULT");
    FSuffixOption =
        app.add_option("--suffix", FSuffix, Say(T::HelpSuffix))->type_name("S");
    app.add_flag("--keep-path", FKeepPath, Say(T::HelpKeepPath));
    FPlaces.Declare(app, Say(T::HelpRenamePlaces));
    FAllow.Declare(app);
    AddYesFlag(app, FYes, Say(T::HelpYesRename));
    app.footer(Say(T::RenameFooter));
  }

  int Run() override {
    const std::optional<TRenameMode> mode = FPlaces.Mode();
    const unsigned allowed = FAllow.Allowed();
    CheckOptions();
    for (std::string& file : FFiles) StandardInputAsBoard(file, FList);
    std::vector<TRenameJob> jobs;
    for (const std::string& file : FFiles) {
      // Paths are used as given: folding ".." before the system resolves a
      // link would name another file. The run opens each source once and
      // refuses it there, before anything else.
      jobs.push_back(
          {file, !FResult.empty() ? FResult : MakeDstFileName(file, FSuffix)});
      RememberTyped(jobs.back().Dst, ExpandFileName(jobs.back().Dst));
    }
    TReplList repls;
    const TLoadedList list = LoadPairs(FList, repls);
    WarnRepeated(list, repls);

    std::string refusal;
    TRenameHooks hooks = Hooks(refusal, allowed);
    if (FList != "-") hooks.Inputs.push_back(FList);
    TRunReport report;
    try {
      report = RunRenameFiles(jobs, repls, !FKeepPath, mode, hooks);
    } catch (const Error& e) {
      if (e.Id() != MsgId::EmptyRepls && e.Id() != MsgId::UnsafeRepls) throw;
      SayRefusedPairs(list, repls, e.Id());
      return 1;
    }
    if (report.NothingDone)
      refusal = "korvane-cli: " + NothingDone(report.NothingDone, FList) + "\n";
    if (!report.Written) {
      SayErr(refusal);
      return kFlagged;
    }
    WarnMissing(list, repls, report.Checks);
    for (const TSourceCheck& s : report.Checks) {
      SayErr(("korvane-cli: " + AsTyped(s.File) + ": " +
              texts::RenamedReport(*s.Check, report.Mode.Places(), Language()) +
              "\n"));
      // A run asked for by its places may make two texts one: said, so
      // that a short in the netlist is never silent.
      for (const auto& [file, c] : FlaggedPairs({s}, cfMerges))
        SayErr(("korvane-cli: " + AsTyped(s.File) + ": " +
                texts::MergedNow(*c, Language()) + "\n"));
    }
    return 0;
  }

 private:
  // The run's questions answered from the command line: --yes,
  // --allow-duplicates, the run given or none; a refusal's text is left in
  // `refusal`.
  TRenameHooks Hooks(std::string& refusal, unsigned allowed) const {
    TRenameHooks hooks;
    // The window asks whether to replace an existing result; here --yes is
    // the answer, and without it the refusal says how to give it.
    // Asked last, so that a list to change is said before a result to
    // replace, and --yes is the last thing a run needs.
    hooks.OverwriteLast = true;
    hooks.AskOverwrite = [&](const TOverwrite& ask) {
      if (FYes) return true;
      throw Error(ask.SourceItself.empty() ? MsgId::ResultExists
                                           : MsgId::ResultIsSource,
                  {ask.Target}, ask.Target);
    };
    hooks.Completed = [](const TMessage& notice) {
      // The results are in place: that the notice can't be printed says
      // so and undoes nothing.
      ReportOut("korvane-cli: " + AsTyped(notice.Args.at(0)) + ": " +
                Say(notice) + "\n");
    };
    // A file that holds no design is refused by the run, in its one pass.
    hooks.Gate = TSourceGate::Blocks;
    hooks.Allowed = allowed;
    // Said as the pass finds it, before the run decides: whether the file
    // is renamed the run's own last line tells.
    hooks.Checked = [](const TSourceChecks& checks) {
      for (const TSourceCheck& s : checks)
        if (s.Check->CutShortAt)
          Warn(s.File,
               Say(T::CutShortRead, {std::to_string(s.Check->CutShortAt)}));
    };
    // What --allow gave is not asked for: what is asked was not given.
    hooks.Consent = [&refusal](const TConsentQuestion& q) {
      refusal = ConsentRefusal(*q.Checks, q.Needed);
      return false;
    };
    hooks.ChooseMode = [&](const TRunQuestion& q) {
      refusal = CollidesRefusal(q);
      return std::optional<TRenameMode>();
    };
    return hooks;
  }

  // Options that can't mean what they say.
  void CheckOptions() const {
    // A stream has no name a result could be made from.
    if (!FResultOption->count())
      for (const std::string& file : FFiles)
        if (file == "-" || sys::Inspect(file).Kind == sys::FileKind::Stream)
          throw UsageError(Say(T::UsageStreamNeedsResult,
                               {file == "-" ? Say(T::StandardInput) : file}));
    if (FResultOption->count() && FResult.empty())
      throw UsageError(Say(T::UsageEmptyResult));
    // A folder: cp's habit would write inside it; here the result is
    // named, so the words say how.
    if (FResultOption->count() && FFiles.size() == 1 &&
        (sys::IsSeparator(FResult.back()) ||
         sys::Inspect(FResult).Kind == sys::FileKind::Folder)) {
      std::string inside = FResult;
      if (!sys::IsSeparator(inside.back())) inside += sys::Separator();
      inside += std::string(NamePart(MakeDstFileName(FFiles[0], FSuffix)));
      throw UsageError(Say(T::UsageResultIsFolder, {FResult, inside}));
    }
    // A renamed board is written aside and checked whole before it takes
    // a name: a stream can't be put back.
    if (FResultOption->count() && FResult == "-")
      throw UsageError(Say(T::UsageResultNotStdout));
    if (FSuffixOption->count() && FSuffix.empty())
      throw UsageError(Say(T::UsageEmptySuffix));
    if (FResultOption->count() && FSuffixOption->count())
      throw UsageError(Say(T::UsageSuffixWithResult));
    for (const char c : FSuffix)
      if (sys::IsSeparator(c)) throw UsageError(Say(T::UsageSuffixSeparator));
    if (FResultOption->count() && FFiles.size() != 1)
      throw UsageError(Say(T::UsageResultOfOne));
  }

  // Why nothing was done, naming the file it concerns: the source, or the
  // list.
  static std::string NothingDone(const TMessage& m, const std::string& list) {
    if (m.Id == MsgId::NothingToRename)
      return AsTyped(m.Args.at(0)) + ": " + Say(m);
    if (m.Id == MsgId::EmptyListNothingDone) return list + ": " + Say(m);
    return Say(m);
  }

  // The first pair of an old designator is the one the run uses.
  static void WarnRepeated(const TLoadedList& list, const TReplList& repls) {
    std::unordered_set<std::string_view> seen, said;
    for (int i = 0; i < repls.Count(); ++i) {
      const std::string& old = repls.Items(i).OldRefdes;
      if (!seen.insert(old).second && said.insert(old).second)
        Warn(list.Shown, Say(T::RepeatedPair, {ShownDesignator(old)}));
    }
  }

  // Pairs that name no component of any file change nothing: said, so
  // that a typo in a list is never dropped in silence.
  static void WarnMissing(const TLoadedList& list, const TReplList& repls,
                          const TSourceChecks& checks) {
    std::unordered_set<std::string_view> named;
    for (const TSourceCheck& s : checks)
      for (const TPairCheck& c : s.Check->Pairs)
        if (!(c.Flags & cfMissing)) named.insert(c.Old);
    std::unordered_set<std::string_view> said;
    std::vector<int> missing;
    for (int i = 0; i < repls.Count(); ++i) {
      const std::string& old = repls.Items(i).OldRefdes;
      if (!named.count(old) && said.insert(old).second) missing.push_back(i);
    }
    // Many are said in one line, as the lines without a pair are.
    if (missing.size() > kNamedAtMost) {
      std::vector<std::string> names;
      for (const int i : missing)
        names.push_back(Quoted(repls.Items(i).OldRefdes));
      Warn(list.Shown,
           Say(T::MissingEverywhereMany, {std::to_string(missing.size()),
                                          NamedFirst(names, Language())}));
      return;
    }
    for (const int i : missing) {
      const auto at = static_cast<size_t>(i);
      Warn(at < list.PairLines.size()
               ? list.Shown + ":" + std::to_string(list.PairLines[at])
               : list.Shown,
           Say(T::MissingEverywhere,
               {ShownDesignator(repls.Items(i).OldRefdes)}));
    }
  }

  static std::string CollidesRefusal(const TRunQuestion& q) {
    std::string out = "korvane-cli: " + Say(T::CollidesRefusalHead) + "\n";
    for (const auto& [file, c] : q.Pairs) {
      out += "  " + *file + ": " + Pair(*c) + "\n";
      for (unsigned f : {unsigned(cfMerges), unsigned(cfCollides)})
        if (c->Flags & f) out += "    - " + Sentence(*c, TCheckFlag(f)) + "\n";
    }
    return out +
           Say(q.Lettering == TLetteringShare::All ? T::CollidesHintLettering
               : q.Lettering == TLetteringShare::Some
                   ? T::CollidesHintSomeLettering
                   : T::CollidesHint) +
           "\n";
  }

  std::vector<std::string> FFiles;
  std::string FList, FResult, FSuffix = msg::DefaultDstSuffix;
  CLI::Option *FListOption = nullptr, *FResultOption = nullptr,
              *FSuffixOption = nullptr;
  PlacesOptions FPlaces;
  AllowOptions FAllow;
  bool FKeepPath = false, FYes = false;
};

}  // namespace

std::unique_ptr<Command> MakeRenameCommand() {
  return std::make_unique<RenameCommand>();
}

}  // namespace cli
