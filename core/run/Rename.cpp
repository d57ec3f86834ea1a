#include "run/Rename.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "Error.h"
#include "Messages.h"
#include "board/BoardReader.h"
#include "board/Designator.h"
#include "files/Paths.h"
#include "platform/Platform.h"
#include "run/Check.h"
#include "run/Judgement.h"
#include "run/PairRules.h"
#include "text/Cp1251.h"
#include "text/Parts.h"
#include "text/Text.h"

namespace korvane {

namespace {

// The pairs whose sides refuse the list for `flag`, in list order.
std::vector<const TRepl*> RefusedFor(const TReplList& repls, unsigned flag) {
  std::vector<const TRepl*> out;
  for (int i = 0; i < repls.Count(); ++i)
    if (RefusedSides(repls.Items(i)) & flag) out.push_back(&repls.Items(i));
  return out;
}

}  // namespace

unsigned RefusedSides(const TRepl& r) {
  return rules::RefusedSideFlags({r.OldRefdes, r.NewRefdes});
}

std::string GetEmptyRepls(const TReplList& repls) {
  std::string text;
  for (const TRepl* r : RefusedFor(repls, cfEmpty))
    text += "[" + r->OldRefdes + "]\t[" + r->NewRefdes + "]\r\n";
  return std::string(Trim(text));
}

std::vector<std::string> GetUnsafeRepls(const TReplList& repls) {
  std::vector<std::string> sides;
  for (const TRepl* r : RefusedFor(repls, cfUnsafe)) {
    sides.push_back(r->OldRefdes);
    sides.push_back(r->NewRefdes);
  }
  return sides;
}

namespace {

// A source read whole, for the plain passes.
TBytes ReadRunSource(const std::string& srcFileName, sys::File* file,
                     bool delPath) {
  TBytes source =
      file ? ReadSourceBytes(srcFileName, *file) : ReadSourceBytes(srcFileName);
  if (delPath && source.empty()) throw Error(MsgId::ListIndexError, {"0"});
  return source;
}

// The run from the source into `emit`, read and written in blocks as it
// goes: neither the source nor the result is ever held whole. Each block
// read is handed to `checker` too, so that one read serves both. A line
// ends the block it stands in; a line cut by a block's end waits for the
// next.
using TMakeChecker = std::function<TBlockChecker*()>;

void RenameInBlocks(const TEmit& emit, const std::string& srcFileName,
                    const std::vector<TReplPair>& pairs, bool delPath,
                    TRenameMode mode, const TMakeChecker& makeChecker,
                    sys::File* file) {
  // Lines are independent: each part of a block is renamed on a core of
  // its own, by the same renamer, into a buffer of its own; the buffers
  // are written in order while the next block is renamed.
  // The renamer's tables and the checker's are made at once.
  std::unique_ptr<const TLinesRenamer> made;
  TBlockChecker* checker = nullptr;
  InParts(2, [&](size_t k) {
    if (k == 0) made = std::make_unique<const TLinesRenamer>(pairs, mode);
    if (k == 1 && makeChecker) checker = makeChecker();
  });
  const TLinesRenamer& renamer = *made;
  TWriteBehind writer(emit);
  const TEmit none;
  // Whether the next block starts in the library: only a run of chosen
  // places that takes texts tells the library's texts from the design's,
  // and the check, which the renderer shows each line with its quotes.
  bool inLibrary = false;
  const bool library = mode.TakesLetteringWithBreaks() || checker;
  auto render = [&](std::string_view text, bool header) {
    const std::vector<std::string_view> parts =
        SplitLines(text, PartCount(), LeastPart());
    const size_t n = parts.size();
    if (checker) checker->BlockStart(text, n);
    TLibraryStarts starts(n, inLibrary);
    // Room made once for a block's parts: growing them would fault in
    // fresh memory block after block (it is big enough for huge pages; see
    // TBigAllocator).
    std::vector<TBytes>& out = writer.Next();
    if (out.size() < n) out.resize(n);
    bool last = inLibrary;
    InParts(n + (checker ? 1 : 0), [&](size_t k) {
      if (k == n) return checker->KeepPart();
      out[k].clear();
      // The most a part of a full block may need, so that no part of a
      // later block, a little longer, has to grow it.
      const size_t most = kSourceBlock / n + (kSourceBlock / n >> 3) + 4096;
      out[k].reserve(std::max(most, parts[k].size() + (parts[k].size() >> 3)));
      const bool ends = renamer.Render(
          parts[k], header && k == 0, library && starts.At(k, parts[k]), out[k],
          none, SIZE_MAX, checker ? &checker->Observer(k) : nullptr);
      if (k + 1 == n) last = ends;
    });
    inLibrary = last;
    writer.Post(n);
  };
  bool header = delPath;
  const auto block = [&](std::string_view lines) {
    try {
      render(lines, header);
    } catch (...) {
      if (checker) checker->BlockDone();
      throw;
    }
    if (checker) checker->BlockDone();
    header = false;
  };
  const std::uint64_t size = file ? ReadSourceBlocks(srcFileName, *file, block)
                                  : ReadSourceBlocks(srcFileName, block);
  writer.Finish();
  if (delPath && size == 0) throw Error(MsgId::ListIndexError, {"0"});
}

// The run from the source into `pending`, in blocks (RenameInBlocks) where
// the pairs allow it, else from the text whole. A NUL anywhere refuses the
// source before the result is finished, so nothing reaches the target. The
// caller finishes `pending`.
void RenameInto(TPendingFile& pending, const std::string& srcFileName,
                const std::vector<TReplPair>& pairs, bool delPath,
                TRenameMode mode, const TMakeChecker& makeChecker = {},
                sys::File* file = nullptr) {
  const TEmit emit = [&](std::string_view part) { pending.Append(part); };
  try {
    if (!TLinesRenamer::NeedsWholeText(pairs, mode)) {
      RenameInBlocks(emit, srcFileName, pairs, delPath, mode, makeChecker,
                     file);
      return;
    }
    // The plain passes take the text whole.
    const TBytes source = ReadRunSource(srcFileName, file, delPath);
    const std::string_view text(source.data(), source.size());
    if (makeChecker) makeChecker()->Block(text);
    RenameTextTo(text, pairs, delPath, mode, emit);
  } catch (const std::bad_alloc&) {
    throw Error(MsgId::OutOfMemory);
  }
}

// `pending` finished while `work` runs: finishing mostly waits for the disk
// to take the result, time in which the check's findings are made. A
// failure of either is raised once both are done, the flush's first.
template <class Work>
void FinishWhile(TPendingFile& pending, Work&& work) {
  const auto findings = [&] {
    try {
      work();
    } catch (const std::bad_alloc&) {
      throw Error(MsgId::OutOfMemory);
    }
  };
  std::exception_ptr flushError;
  std::thread flush;
  try {
    flush = std::thread([&] {
      try {
        pending.Finish();
      } catch (...) {
        flushError = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: one after the other.
    pending.Finish();
    findings();
    return;
  }
  std::exception_ptr workError;
  try {
    findings();
  } catch (...) {
    workError = std::current_exception();
  }
  flush.join();
  if (flushError) std::rethrow_exception(flushError);
  if (workError) std::rethrow_exception(workError);
}

}  // namespace

void DoRename(const std::string& srcFileName, const std::string& dstFileName,
              const TReplList& repls, bool delPath, ByteSink* sink,
              TRenameMode mode) {
  // The source's own faults are told before the result's.
  CheckSource(srcFileName);
  TPendingFile pending(dstFileName, sink);
  RenameInto(pending, srcFileName, PairsOf(repls), delPath, mode);
  pending.Finish();
  pending.Commit();
}

std::vector<TFlaggedPair> FlaggedPairs(const TSourceChecks& checks,
                                       unsigned flags) {
  std::vector<TFlaggedPair> out;
  for (const TSourceCheck& s : checks)
    for (const TPairCheck& c : s.Check->Pairs)
      if (c.Flags & flags) out.push_back({&s.File, &c});
  return out;
}

TRunQuestion RunQuestionOf(const TSourceChecks& checks) {
  TRunQuestion q;
  q.Checks = &checks;
  q.Pairs = FlaggedPairs(checks, cfCollides | cfMerges);
  bool all = true, some = false;
  for (const TFlaggedPair& f : q.Pairs) {
    all = all && f.Pair->OnlyLettering();
    some = some || f.Pair->Lettering();
  }
  q.Lettering = all    ? TLetteringShare::All
                : some ? TLetteringShare::Some
                       : TLetteringShare::None;
  if (all) q.Preferred = TRenameMode(PlaceBit(TPlace::Text));
  return q;
}

std::string TypedResultPath(const std::string& current, const std::string& name,
                            const std::string& source) {
  std::string path = sys::RootLength(name) > 0
                         ? name
                         : std::string(FolderPart(current)) + name;
  if (name.empty() || sys::IsSeparator(name.back())) return path;
  // Final dots make no extension: Windows drops them from a name.
  const size_t stem = path.find_last_not_of('.');
  if (stem != std::string::npos && stem + 1 < path.size() &&
      !sys::IsSeparator(path[stem]))
    path.erase(stem + 1);
  else if (ExtensionStart(path) < path.size())
    return path;
  const size_t ext = ExtensionStart(source);
  return path + (ext < source.size() ? source.substr(ext)
                                     : "." + std::string(msg::PcbExt));
}

namespace {

// Paths are used as given and made absolute only where a person reads
// them.
std::string ShownPath(const std::string& path) {
  return path.empty() ? path : ExpandFileName(path);
}

// Whether two paths of one file are written alike, letter case included
// ("./" and either separator aside): a result named as its source is a
// deliberate replacement, one reached by another name is not.
bool SameSpelling(const std::string& a, const std::string& b) {
  auto spelled = [](const std::string& path) {
    std::string s = ExpandFileName(path);
    for (char& c : s)
      if (sys::IsSeparator(c)) c = sys::Separator();
    return s;
  };
  return spelled(a) == spelled(b);
}

// The run's sources, open, in the order of its jobs.
using TSources = std::vector<std::unique_ptr<sys::File>>;

// No result may be named twice, nor be a source of the run other than its
// own, nor its own under another name: each would lose a source or a
// result. Judged by the files' identity (the sources' from their open
// handles), not by their names.
void CheckTargets(const std::vector<TRenameJob>& jobs, const TSources& sources,
                  const std::vector<std::string>& inputs) {
  // One file given twice would be renamed twice over itself.
  for (size_t i = 0; i < jobs.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (sources[i]->Id() == sources[j]->Id())
        throw Error(MsgId::SrcTwice, {ShownPath(jobs[i].Src)},
                    ShownPath(jobs[i].Src));
  std::unordered_set<std::string> targets;
  for (const TRenameJob& job : jobs)
    if (!targets.insert(sys::PathKey(ExpandFileName(job.Dst))).second)
      throw Error(MsgId::DstTwice, {ShownPath(job.Dst)}, ShownPath(job.Dst));
  for (size_t i = 0; i < jobs.size(); ++i) {
    const sys::FileId dst = sys::IdentifyFile(jobs[i].Dst);
    for (size_t j = 0; j < jobs.size() && dst.Known; ++j) {
      if (sources[j]->Id() != dst) continue;
      const bool ownSpelled = i == j && SameSpelling(jobs[i].Dst, jobs[i].Src);
      if (ownSpelled) continue;  // the overwrite question asks of it
      throw Error(i == j ? MsgId::DstIsSrcByOtherName : MsgId::DstIsOtherSrc,
                  {ShownPath(jobs[i].Dst), ShownPath(jobs[j].Src)},
                  ShownPath(jobs[i].Dst));
    }
    // The list is read by the run too: never written, with or without Yes.
    for (const std::string& input : inputs)
      if (dst.Known && sys::IdentifyFile(input) == dst)
        throw Error(MsgId::DstIsList,
                    {ShownPath(jobs[i].Dst), ShownPath(input)},
                    ShownPath(jobs[i].Dst));
  }
}

// Whether the job's result may be written: it doesn't exist, or Yes was
// the answer to the question before replacing it.
bool MayWrite(const TRenameJob& job, const sys::File& source,
              const TRenameHooks& hooks) {
  if (!FileExists(job.Dst)) return true;
  TOverwrite ask;
  ask.Target = ShownPath(job.Dst);
  if (sys::IdentifyFile(job.Dst) == source.Id()) ask.SourceItself = job.Src;
  return hooks.AskOverwrite && hooks.AskOverwrite(ask);
}

// Whether every result may be written; the report says it was declined
// where one may not.
bool AllMayWrite(const std::vector<TRenameJob>& jobs, const TSources& sources,
                 const TRenameHooks& hooks, TRunReport& report) {
  for (size_t i = 0; i < jobs.size(); ++i)
    if (!MayWrite(jobs[i], *sources[i], hooks)) {
      report.Declined = true;
      return false;
    }
  return true;
}

// Each pair's sides as a person reads them, old then new, in turn.
std::vector<std::string> SidesShown(const std::vector<const TRepl*>& pairs) {
  std::vector<std::string> sides;
  for (const TRepl* r : pairs) {
    sides.push_back(Cp1251ToUtf8(r->OldRefdes));
    sides.push_back(Cp1251ToUtf8(r->NewRefdes));
  }
  return sides;
}

// No pair may have sides that refuse the list: an empty side first, then
// one that would break the file, then whatever else the table refuses.
void CheckPairs(const TReplList& repls) {
  const std::string empty = GetEmptyRepls(repls);
  if (!empty.empty()) throw Error(MsgId::EmptyRepls, {Cp1251ToUtf8(empty)});
  const std::vector<const TRepl*> unsafe = RefusedFor(repls, cfUnsafe);
  if (!unsafe.empty()) throw Error(MsgId::UnsafeRepls, SidesShown(unsafe));
  const std::vector<const TRepl*> other =
      RefusedFor(repls, ~unsigned(cfEmpty | cfUnsafe));
  if (!other.empty()) throw Error(MsgId::RefusedRepls, SidesShown(other));
}

// The refusal of a run whose findings the table refuses: the pairs flagged
// so, or, where only files are, the files.
[[noreturn]] void Refuse(const TVerdict& v, const TSourceChecks& checks) {
  std::vector<std::string> sides;
  std::unordered_set<std::string> named;
  for (const TFlaggedPair& f : FlaggedPairs(checks, v.Refusing))
    if (named.insert(f.Pair->Old + '=' + f.Pair->New).second) {
      sides.push_back(Cp1251ToUtf8(f.Pair->Old));
      sides.push_back(Cp1251ToUtf8(f.Pair->New));
    }
  if (sides.empty()) throw Error(MsgId::RefusedFiles);
  throw Error(MsgId::RefusedRepls, std::move(sides));
}

// Every job's result written to its pending file under `mode`, each source
// read once and checked in the same pass for the run of the kinds `taken`.
struct TPass {
  std::vector<std::unique_ptr<TPendingFile>> Pending;
  TSourceChecks Checks;
};
TPass RunPass(const std::vector<TRenameJob>& jobs, TSources& sources,
              const TReplList& repls, bool delPath, TRenameMode mode,
              TPlaceSet taken, const TRenameHooks& hooks) {
  const std::vector<TReplPair> pairs = PairsOf(repls);
  TPass pass;
  for (size_t i = 0; i < jobs.size(); ++i) {
    const TRenameJob& job = jobs[i];
    // A result that replaces its own source is probed for writing as the
    // pending file is made, which Windows refuses while the source is open
    // for reading: that source alone is opened again after it.
    const bool own = sys::IdentifyFile(job.Dst) == sources[i]->Id();
    if (own) sources[i]->Close();
    pass.Pending.push_back(std::make_unique<TPendingFile>(job.Dst, hooks.Sink));
    if (own) OpenSource(job.Src, *sources[i]);
    std::unique_ptr<TBlockChecker> checker;
    RenameInto(
        *pass.Pending.back(), job.Src, pairs, delPath, mode,
        [&] {
          checker = std::make_unique<TBlockChecker>(pairs, taken);
          return checker.get();
        },
        sources[i].get());
    std::shared_ptr<TFileCheck> check;
    FinishWhile(*pass.Pending.back(), [&] {
      check = std::make_shared<TFileCheck>(checker->Result());
    });
    pass.Checks.push_back({job.Src, std::move(check)});
  }
  return pass;
}

// The judgement of the pass made (`runChosen` once the run is chosen); a
// refusal raises.
TVerdict JudgePass(const TReplList& repls, bool runChosen,
                   const TRenameHooks& hooks, const TRunReport& report) {
  const TVerdict v =
      Judge(report.Checks, size_t(repls.Count()), runChosen, hooks.Allowed);
  if (v.Outcome == TVerdict::Refuse) Refuse(v, report.Checks);
  return v;
}

// The run to make, on the findings of the pass made; none when nothing is
// to be written.
std::optional<TRenameMode> ChooseRun(const TReplList& repls,
                                     std::optional<TRenameMode> mode,
                                     const TRenameHooks& hooks,
                                     TRunReport& report) {
  if (hooks.Gate == TSourceGate::Blocks)
    for (const TSourceCheck& s : report.Checks)
      if (s.Check->HoldsNoBlocks())
        throw Error(MsgId::NotAsciiPcb, {ExpandFileName(s.File)},
                    ExpandFileName(s.File));
  if (hooks.Checked) hooks.Checked(report.Checks);
  const TVerdict v = JudgePass(repls, mode.has_value(), hooks, report);
  if (v.Outcome == TVerdict::Nothing) {
    report.NothingDone = v.NothingDone;
    return std::nullopt;
  }
  if (mode) return mode;
  if (hooks.ChooseMode && (v.Needed & ckRun))
    return hooks.ChooseMode(RunQuestionOf(report.Checks));
  return TRenameMode::AllQuotedTexts();
}

// The consents that the findings of the run chosen need and that were not
// given ahead, asked once.
bool Consented(const TReplList& repls, const TRenameHooks& hooks,
               TRunReport& report) {
  const TVerdict v = JudgePass(repls, true, hooks, report);
  if (v.Outcome == TVerdict::Nothing) {
    report.NothingDone = v.NothingDone;
    return false;
  }
  TConsentQuestion q;
  q.Needed = v.Needed;
  if (!q.Needed) return true;
  q.Checks = &report.Checks;
  q.Foreign = (q.Needed & ckForeign) != 0;
  if (hooks.Consent && hooks.Consent(q)) return true;
  report.Refused = q.Needed;
  return false;
}

}  // namespace

TRunReport RunRenameFiles(const std::vector<TRenameJob>& jobs,
                          const TReplList& repls, bool delPath,
                          std::optional<TRenameMode> mode,
                          const TRenameHooks& hooks) {
  // Each source is opened once, here, and read from this handle.
  TSources sources;
  for (const TRenameJob& job : jobs) {
    sources.push_back(std::make_unique<sys::File>());
    OpenSource(job.Src, *sources.back());
  }
  CheckTargets(jobs, sources, hooks.Inputs);
  // A list the run would refuse is refused before anything is asked.
  CheckPairs(repls);
  TRunReport report;
  if (!hooks.OverwriteLast && !AllMayWrite(jobs, sources, hooks, report))
    return report;
  // Every result goes to its unnamed temporary file, each source checked
  // as it is read; the questions come after that pass and before anything
  // is named, so a failure or a refusal up to then leaves every target as
  // it was. Unless the answer asks for another run than the one made, each
  // source is read once.
  const TRenameMode made = mode.value_or(TRenameMode::AllQuotedTexts());
  TPass pass = RunPass(jobs, sources, repls, delPath, made,
                       mode ? mode->Places() : kAllPlaces, hooks);
  report.Checks = pass.Checks;
  const std::optional<TRenameMode> chosen =
      ChooseRun(repls, mode, hooks, report);
  if (!chosen) return report;
  if (*chosen != made) {
    pass = {};  // its files go before the next are made
    pass = RunPass(jobs, sources, repls, delPath, *chosen, chosen->Places(),
                   hooks);
    report.Checks = pass.Checks;
  }
  if (!Consented(repls, hooks, report)) return report;
  if (hooks.OverwriteLast && !AllMayWrite(jobs, sources, hooks, report))
    return report;
  // Read to the end: the sources are let go before any result takes the
  // place of one (Windows won't replace a file open for reading).
  sources.clear();
  CommitAll(pass.Pending);
  report.Written = true;
  report.Mode = *chosen;
  if (hooks.Completed)
    for (const TRenameJob& job : jobs)
      hooks.Completed({MsgId::RenameDone, {ShownPath(job.Dst)}});
  return report;
}

TRunReport RunRename(const TRenameJob& job, const TReplList& repls,
                     bool delPath, const TRenameHooks& hooks) {
  return RunRenameFiles({job}, repls, delPath, std::nullopt, hooks);
}

}  // namespace korvane
