#include "run/Rename.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "Error.h"
#include "Messages.h"
#include "board/BoardReader.h"
#include "board/Places.h"
#include "files/LineList.h"
#include "files/Paths.h"
#include "platform/Platform.h"
#include "run/Check.h"
#include "text/Cp1251.h"
#include "text/Text.h"

namespace korvane {

using TEmit = std::function<void(std::string_view)>;

std::string GetEmptyRepls(const TReplList& repls) {
  std::string text;
  for (int i = 0; i < repls.Count(); ++i) {
    const TRepl& r = repls.Items(i);
    if (r.OldRefdes.empty() || r.NewRefdes.empty())
      text += "[" + r.OldRefdes + "]\t[" + r.NewRefdes + "]\r\n";
  }
  return std::string(Trim(text));
}

std::string GetUnsafeRepls(const TReplList& repls) {
  std::string text;
  for (int i = 0; i < repls.Count(); ++i) {
    const TRepl& r = repls.Items(i);
    if (IsUnsafeDesignator(r.OldRefdes) || IsUnsafeDesignator(r.NewRefdes))
      text += "[" + r.OldRefdes + "]\t[" + r.NewRefdes + "]\r\n";
  }
  // Only the last line break goes: a blank at a side's end stays shown.
  if (text.size() >= 2) text.resize(text.size() - 2);
  return text;
}

namespace {

void PlainPasses(std::vector<std::string>& lines,
                 const std::vector<TReplPair>& pairs,
                 const std::vector<size_t>& order) {
  for (size_t k : order) {
    const std::string from = Quoted(pairs[k].Old), to = Marked(pairs[k].Old);
    for (auto& line : lines)
      if (Pos(from, line) != npos) line = ReplaceAll(line, from, to);
  }
  for (size_t k : order) {
    const std::string from = Marked(pairs[k].Old), to = Quoted(pairs[k].New);
    for (auto& line : lines)
      if (Pos(from, line) != npos) line = ReplaceAll(line, from, to);
  }
}

std::vector<size_t> AllPairs(size_t n) {
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  return order;
}

}  // namespace

// The fast run rests on this: when no designator holds a double quote, a
// replacement never adds, removes or moves a quote of a line, and a match of
// a quoted form "X" is exactly a stretch between two neighbouring quotes (a
// gap) whose bytes are X. The quotes thus cut every line into gaps once and
// for all, and a gap can only ever change when its first content is some
// old designator D or D + "::" (the set `FMovable`). What a gap becomes
// depends only on that content, when a match in one gap can't keep its
// neighbour from matching in the same call: a match takes both of its
// quotes, so two neighbouring movable gaps may interfere. A line with such a
// pair runs the plain passes, on the pairs that can touch it only.
class FastRenamer {
 public:
  explicit FastRenamer(const std::vector<TReplPair>& pairs) : FPairs(pairs) {
    for (size_t k = 0; k < pairs.size(); ++k) FByOld[pairs[k].Old].push_back(k);
    for (const auto& p : pairs) {
      for (const std::string& s : {p.Old, p.Old + msg::ReplaceMarker}) {
        if (FMovable.count(s)) continue;
        FFilter.Add(s);
        const std::string& key = FStore.emplace_back(s);
        FMovable.emplace(key, FStore.emplace_back(Resolve(s)));
      }
    }
  }

  // What a quoted text whose content is `content` becomes when no
  // neighbour interferes; none when no pair can change it.
  std::optional<std::string_view> Moved(std::string_view content) const {
    if (!MayMove(content)) return std::nullopt;
    auto it = FMovable.find(content);
    if (it == FMovable.end()) return std::nullopt;
    return it->second;
  }

  // Whether a gap of `line`, whose quotes stand at `quotes`, can change:
  // when none can, the run leaves the line as it is.
  bool AnyMovable(std::string_view line,
                  const std::vector<size_t>& quotes) const {
    for (size_t g = 0; g + 1 < quotes.size(); ++g) {
      const std::string_view gap =
          line.substr(quotes[g] + 1, quotes[g + 1] - quotes[g] - 1);
      if (MayMove(gap) && FMovable.count(gap)) return true;
    }
    return false;
  }

  // The line renamed, onto `out`, with CR LF; its quotes stand at `quotes`.
  void Line(std::string_view line, const std::vector<size_t>& quotes,
            TBytes& out) const {
    // Which gaps can change, and whether two such are neighbours.
    const char* base = line.data();
    bool any = false, neighbours = false, lastMovable = false;
    FQuotes = &quotes;
    FMovableGaps.clear();
    for (size_t g = 0; g + 1 < quotes.size(); ++g) {
      const std::string_view gap(base + quotes[g] + 1,
                                 quotes[g + 1] - quotes[g] - 1);
      bool movable = false;
      if (MayMove(gap)) {
        auto it = FMovable.find(gap);
        movable = it != FMovable.end();
        if (movable) {
          neighbours = neighbours || lastMovable;
          any = true;
          FMovableGaps.push_back({g, it->second});
        }
      }
      lastMovable = movable;
    }
    if (!any) {
      out.append(line);
    } else if (!neighbours) {
      size_t copied = 0;
      for (const auto& [g, result] : FMovableGaps) {
        size_t from = quotes[g] + 1, to = quotes[g + 1];
        out.append(base + copied, from - copied);
        out.append(result);
        copied = to;
      }
      out.append(base + copied, line.size() - copied);
    } else {
      out.append(Interfering(line));
    }
    out.append("\r\n", 2);
  }

 private:
  bool MayMove(std::string_view content) const {
    return FFilter.MayBe(content);
  }

  // First pair index >= `from` whose old designator is `d`.
  std::optional<size_t> FirstOld(std::string_view d, size_t from) const {
    auto it = FByOld.find(d);
    if (it == FByOld.end()) return std::nullopt;
    auto k = std::lower_bound(it->second.begin(), it->second.end(), from);
    if (k == it->second.end()) return std::nullopt;
    return *k;
  }

  static bool EndsWithMarker(std::string_view s) {
    const std::string_view m = msg::ReplaceMarker;
    return s.size() >= m.size() && s.substr(s.size() - m.size()) == m;
  }

  // What one gap's content becomes after both passes, when no neighbour
  // interferes: each pass visits the pairs in order, and a pair matches the
  // content as the earlier pairs left it.
  std::string Resolve(std::string c) const {
    const std::string_view m = msg::ReplaceMarker;
    for (size_t from = 0; auto k = FirstOld(c, from);) {
      c.append(m);
      from = *k + 1;
    }
    for (size_t from = 0; EndsWithMarker(c);) {
      auto k =
          FirstOld(std::string_view(c).substr(0, c.size() - m.size()), from);
      if (!k) break;
      c = FPairs[*k].New;
      from = *k + 1;
    }
    return c;
  }

  // The plain passes on one line, over the pairs whose forms can ever match
  // in it: those reachable from its movable gaps' contents.
  std::string Interfering(std::string_view line) const {
    const std::string_view m = msg::ReplaceMarker;
    std::unordered_set<std::string> seen;
    std::vector<std::string> work;
    for (const auto& gap : FMovableGaps) {
      const size_t g = gap.first;
      const std::vector<size_t>& quotes = *FQuotes;
      work.emplace_back(
          line.substr(quotes[g] + 1, quotes[g + 1] - quotes[g] - 1));
    }
    std::vector<size_t> order;
    while (!work.empty()) {
      std::string c = std::move(work.back());
      work.pop_back();
      if (!seen.insert(c).second) continue;
      if (auto it = FByOld.find(c); it != FByOld.end()) {
        order.insert(order.end(), it->second.begin(), it->second.end());
        work.push_back(c + std::string(m));
      }
      if (EndsWithMarker(c)) {
        auto it =
            FByOld.find(std::string_view(c).substr(0, c.size() - m.size()));
        if (it != FByOld.end()) {
          order.insert(order.end(), it->second.begin(), it->second.end());
          for (size_t k : it->second) work.push_back(FPairs[k].New);
        }
      }
    }
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    std::vector<std::string> one{std::string(line)};
    PlainPasses(one, FPairs, order);
    return one[0];
  }

  const std::vector<TReplPair>& FPairs;
  // Keys and results are views into the pairs and into FStore, whose
  // strings never move.
  std::deque<std::string> FStore;
  std::unordered_map<std::string_view, std::vector<size_t>> FByOld;
  std::unordered_map<std::string_view, std::string_view> FMovable;
  TNameFilter FFilter;  // of FMovable's keys
  // Scratch for one line; each thread has its own renamer.
  mutable const std::vector<size_t>* FQuotes = nullptr;
  // The gaps that can change: the quote that opens each, and what it becomes.
  mutable std::vector<std::pair<size_t, std::string_view>> FMovableGaps;
};

namespace {

// `text` with its lines renamed, each followed by CR LF, handed to `emit`
// through `out` whenever `out` holds a block; the first line of the text
// is the board's header when `header` is set. Most lines stay as they are
// (no gap that can change, a CR LF break): a run of them is passed on in
// one piece, straight from `text` when it is long and `emit` is given.
void RenameChunk(std::string_view text, const FastRenamer& r, bool header,
                 TBytes& out, const TEmit& emit, size_t block) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const char* kept = p;  // the start of the lines that stay, not yet out
  auto flushKept = [&](const char* upTo) {
    const size_t n = static_cast<size_t>(upTo - kept);
    if (emit && n >= (size_t(64) << 10)) {
      if (!out.empty()) emit(std::string_view(out.data(), out.size()));
      out.clear();
      emit(std::string_view(kept, n));
    } else {
      out.append(kept, n);
    }
    kept = upTo;
  };
  std::vector<size_t> quotes;
  bool first = header;
  while (p < end) {
    const char* q = ScanLine(p, end, quotes);
    const std::string_view line(p, static_cast<size_t>(q - p));
    const bool crlf = q + 1 < end && q[0] == '\r' && q[1] == '\n';
    const char* next = q == end ? end : q + (crlf ? 2 : 1);
    if (first || !crlf || r.AnyMovable(line, quotes)) {
      flushKept(p);
      if (first) {
        const std::string header = RewriteHeader(line);
        FindQuotes(header, quotes);
        r.Line(header, quotes, out);
      } else {
        r.Line(line, quotes, out);
      }
      kept = next;
      first = false;
      if (emit && out.size() >= block) {
        emit(std::string_view(out.data(), out.size()));
        out.clear();
      }
    }
    p = next;
  }
  flushKept(end);
  if (emit && out.size() >= block) {
    emit(std::string_view(out.data(), out.size()));
    out.clear();
  }
}

bool AnyQuote(const std::vector<TReplPair>& pairs) {
  for (const auto& p : pairs)
    if (p.Old.find('"') != npos || p.New.find('"') != npos) return true;
  return false;
}

}  // namespace

void RenameLinesPlain(std::vector<std::string>& lines,
                      const std::vector<TReplPair>& pairs) {
  PlainPasses(lines, pairs, AllPairs(pairs.size()));
}

namespace {

// The run on `text`, handed to `emit` in blocks as it is made.
void RenameAllTo(std::string_view text, const std::vector<TReplPair>& pairs,
                 bool delPath, const TEmit& emit, size_t block) {
  if (AnyQuote(pairs)) {
    // A quote in a designator moves the quotes the fast run relies on.
    TLineList list;
    list.SetText(text);
    if (delPath && list.Count() > 0) list[0] = RewriteHeader(list[0]);
    RenameLinesPlain(list.Lines, pairs);
    emit(list.Text());
    return;
  }
  const FastRenamer renamer(pairs);
  TBytes out;
  out.reserve(std::min(block, text.size()) + (block >> 3) + 64);
  RenameChunk(text, renamer, delPath, out, emit, block);
  if (!out.empty()) emit(std::string_view(out.data(), out.size()));
}

}  // namespace

std::string RenameTextFast(std::string_view text,
                           const std::vector<TReplPair>& pairs, bool delPath) {
  std::string out;
  RenameTextTo(text, pairs, delPath, TRenameMode::AllQuotedTexts(),
               [&](std::string_view part) { out.append(part); });
  return out;
}

TAloneRenamer::TAloneRenamer(const std::vector<TReplPair>& pairs)
    : FPairs(pairs), FPlain(AnyQuote(pairs)) {
  if (!FPlain) FFast = std::make_unique<FastRenamer>(pairs);
  for (const auto& p : pairs) {
    FOlds.insert(p.Old);
    FFilter.Add(p.Old);
    FFilter.Add(p.Old + msg::ReplaceMarker);
  }
}

TAloneRenamer::~TAloneRenamer() = default;

std::optional<std::string_view> TAloneRenamer::Moved(
    std::string_view content) const {
  const auto moved = FFast->Moved(content);
  if (moved && *moved == content) return std::nullopt;
  return moved;
}

std::string TAloneRenamer::Line(std::string_view content) const {
  if (!FPlain) {
    const auto moved = FFast->Moved(content);
    return Quoted(moved ? *moved : content);
  }
  std::vector<std::string> one{Quoted(content)};
  RenameLinesPlain(one, FPairs);
  return one[0];
}

namespace {

// The designators-only run on the lines of `text`, appended to `out` and
// handed to `emit` whenever `out` holds a block: each designator place's
// quoted text becomes the line that the run makes of it standing alone.
// The first line is the board's header when `header` is set.
void RenameDesignatorsChunk(std::string_view text, const TAloneRenamer& alone,
                            TRenameMode mode, bool header, TBytes& out,
                            const TEmit& emit, size_t block) {
  auto renameLine = [&](std::string_view line,
                        const std::vector<size_t>& quotes) {
    size_t copied = 0;
    ForEachMatchedGap(
        line, quotes,
        [&](std::string_view content) { return alone.IsOld(content); },
        [&](std::string_view content, size_t quote) {
          if (!mode.Takes(line, quote)) return;
          if (alone.HasQuotes()) {
            out.append(line.data() + copied, quote - copied);
            out.append(alone.Line(content));
            copied = quote + content.size() + 2;
          } else if (const auto moved = alone.Moved(content)) {
            // Only the content changes; the quotes stay where they are.
            out.append(line.data() + copied, quote + 1 - copied);
            out.append(*moved);
            copied = quote + 1 + content.size();
          }
        });
    out.append(line.data() + copied, line.size() - copied);
    out.append("\r\n", 2);
    if (out.size() >= block) {
      emit(std::string_view(out.data(), out.size()));
      out.clear();
    }
  };
  bool first = true;
  ForEachLineQuotes(
      text, [&](std::string_view line, const std::vector<size_t>& quotes) {
        if (first && header) {
          // The header line is rewritten first, as the run does; it stays
          // one line, also when it comes out empty.
          const std::string rewritten = RewriteHeader(line);
          std::vector<size_t> headerQuotes;
          FindQuotes(rewritten, headerQuotes);
          renameLine(rewritten, headerQuotes);
        } else {
          renameLine(line, quotes);
        }
        first = false;
      });
}

void RenameDesignatorsTo(std::string_view text,
                         const std::vector<TReplPair>& pairs, bool delPath,
                         TRenameMode mode, const TEmit& emit, size_t block) {
  const TAloneRenamer alone(pairs);
  TBytes out;
  out.reserve(std::min(block, text.size()) + (block >> 3) + 64);
  RenameDesignatorsChunk(text, alone, mode, delPath, out, emit, block);
  if (!out.empty()) emit(std::string_view(out.data(), out.size()));
}

}  // namespace

void RenameTextTo(std::string_view text, const std::vector<TReplPair>& pairs,
                  bool delPath, TRenameMode mode, const TEmit& emit,
                  size_t block) {
  // The line list's reading rules end the text at a NUL. Files never get
  // here with one (ReadSourceBytes refuses them), but text callers do.
  if (const void* nul = std::memchr(text.data(), 0, text.size()))
    text = text.substr(
        0, static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
  block = std::max<size_t>(block, 1);
  if (!mode.All())
    RenameDesignatorsTo(text, pairs, delPath, mode, emit, block);
  else
    RenameAllTo(text, pairs, delPath, emit, block);
}

std::string RenameDesignatorsText(std::string_view text,
                                  const std::vector<TReplPair>& pairs,
                                  bool delPath, TRenameMode mode) {
  std::string out;
  RenameTextTo(text, pairs, delPath, mode,
               [&](std::string_view part) { out.append(part); });
  return out;
}

std::vector<TReplPair> PairsOf(const TReplList& repls) {
  std::vector<TReplPair> pairs;
  pairs.reserve(static_cast<size_t>(repls.Count()));
  for (int i = 0; i < repls.Count(); ++i)
    pairs.push_back({repls.Items(i).OldRefdes, repls.Items(i).NewRefdes});
  return pairs;
}

namespace {

// A source read whole, for the plain passes.
TBytes ReadRunSource(const std::string& srcFileName, bool delPath) {
  TBytes source = ReadSourceBytes(srcFileName);
  if (delPath && source.empty())
    throw Error(Format(msg::ListIndexError, {"0"}));
  return source;
}

// The run from the source into `pending`, read and written in blocks as
// it goes: neither the source nor the result is ever held whole. A line
// ends the block it stands in; a line cut by a block's end waits for the
// next. A NUL anywhere refuses the source before the result is finished,
// so nothing reaches the target.
void RenameInto(TPendingFile& pending, const std::string& srcFileName,
                const TReplList& repls, bool delPath, TRenameMode mode) {
  const std::vector<TReplPair> pairs = PairsOf(repls);
  const auto emit = [&](std::string_view part) { pending.Append(part); };
  try {
    if (mode.All() && AnyQuote(pairs)) {
      // The plain passes take the text whole.
      const TBytes source = ReadRunSource(srcFileName, delPath);
      RenameTextTo(std::string_view(source.data(), source.size()), pairs,
                   delPath, mode, emit);
      pending.Finish();
      return;
    }
    // Lines are independent: on a second core, the second half of each
    // block is renamed at the same time as the first (the fast renamer
    // keeps scratch space, so each half has its own).
    const bool twoCores = std::thread::hardware_concurrency() > 1;
    std::unique_ptr<FastRenamer> fast[2];
    std::unique_ptr<TAloneRenamer> alone;
    if (!mode.All()) {
      alone = std::make_unique<TAloneRenamer>(pairs);
    } else {
      fast[0] = std::make_unique<FastRenamer>(pairs);
      if (twoCores) fast[1] = std::make_unique<FastRenamer>(pairs);
    }
    TBytes out, tailOut;
    out.reserve(kRunBlock + (kRunBlock >> 3) + 64);
    const TEmit none;
    auto renderWith = [&](int half, std::string_view text, bool header,
                          TBytes& into, const TEmit& to, size_t block) {
      if (alone)
        RenameDesignatorsChunk(text, *alone, mode, header, into, to, block);
      else
        RenameChunk(text, *fast[half], header, into, to, block);
    };
    auto render = [&](std::string_view text, bool header) {
      const size_t nl = twoCores && text.size() >= kSourceBlock / 2
                            ? text.find('\n', text.size() / 2)
                            : npos;
      if (nl == npos || nl + 1 == text.size()) {
        renderWith(0, text, header, out, emit, kRunBlock);
        return;
      }
      tailOut.clear();
      std::exception_ptr tailError;
      std::thread tail([&] {
        try {
          renderWith(1, text.substr(nl + 1), false, tailOut, none, SIZE_MAX);
        } catch (...) {
          tailError = std::current_exception();
        }
      });
      try {
        renderWith(0, text.substr(0, nl + 1), header, out, emit, kRunBlock);
      } catch (...) {
        tail.join();
        throw;
      }
      tail.join();
      if (tailError) std::rethrow_exception(tailError);
      emit(std::string_view(out.data(), out.size()));
      out.clear();
      emit(std::string_view(tailOut.data(), tailOut.size()));
    };
    bool header = delPath;
    const size_t size =
        ReadSourceBlocks(srcFileName, [&](std::string_view lines) {
          render(lines, header);
          header = false;
        });
    if (delPath && size == 0) throw Error(Format(msg::ListIndexError, {"0"}));
    if (!out.empty()) emit(std::string_view(out.data(), out.size()));
  } catch (const std::bad_alloc&) {
    throw Error(msg::OutOfMemory);
  }
  pending.Finish();
}

}  // namespace

void DoRename(const std::string& srcFileName, const std::string& dstFileName,
              const TReplList& repls, bool delPath, ByteSink* sink,
              TRenameMode mode) {
  // The source's own faults are told before the result's.
  {
    sys::File probe;
    OpenForReading(srcFileName, probe);
  }
  TPendingFile pending(dstFileName, sink);
  RenameInto(pending, srcFileName, repls, delPath, mode);
  pending.Commit();
}

namespace {

// Paths are used as given and made absolute only where a person reads
// them; an unset source stays empty between the quotes.
std::string ShownPath(const std::string& path) {
  return path.empty() ? path : ExpandFileName(path);
}

// The checks before a run, in their order: the source exists, an existing
// result is replaced only after Yes, no pair has an empty side or one that
// would break the file.
void CheckRun(const std::string& srcFileName, const std::string& dstFileName,
              const TReplList& repls, const RenameHooks& hooks) {
  if (!FileExists(srcFileName))
    throw Error(Format(msg::SrcNotExists, {ShownPath(srcFileName)}));
  if (FileExists(dstFileName)) {
    const std::string question =
        Format(msg::DstExistsAsk, {ShownPath(dstFileName)});
    if (!hooks.AskOverwrite || !hooks.AskOverwrite(question))
      throw Error(msg::ChangeDst, ShownPath(dstFileName));
  }
  const std::string empty = GetEmptyRepls(repls);
  if (!empty.empty())
    throw Error(Format(msg::EmptyRepls, {Cp1251ToUtf8(empty)}));
  const std::string unsafe = GetUnsafeRepls(repls);
  if (!unsafe.empty())
    throw Error(Format(msg::UnsafeRepls, {Cp1251ToUtf8(unsafe)}));
}

bool Any(const TSourceChecks& checks, unsigned flag) {
  for (const TSourceCheck& s : checks)
    for (const TPairCheck& c : s.Check->Pairs)
      if (c.Flags & flag) return true;
  return false;
}

// The questions before a run, once every job has passed CheckRun: the run
// to make, or none when nothing is to be written.
std::optional<TRenameMode> JudgeRun(const std::vector<TRenameJob>& jobs,
                                    const TReplList& repls,
                                    std::optional<TRenameMode> mode,
                                    const RenameHooks& hooks,
                                    TSourceChecks& checks) {
  if (!hooks.Judges()) return mode ? *mode : TRenameMode::AllQuotedTexts();
  const std::vector<TReplPair> pairs = PairsOf(repls);
  const TPlaceSet taken = mode ? mode->Places() : kAllPlaces;
  for (const TRenameJob& job : jobs)
    checks.push_back(
        {job.Src, std::make_shared<TFileCheck>(CheckFile(job.Src, pairs, taken))});
  if (hooks.Checked) hooks.Checked(checks);
  if (hooks.AllowDuplicates && Any(checks, cfDuplicate) &&
      !hooks.AllowDuplicates(checks))
    return std::nullopt;
  if (mode) return mode;
  if (hooks.ChooseMode && Any(checks, cfCollides))
    return hooks.ChooseMode(checks);
  return TRenameMode::AllQuotedTexts();
}

}  // namespace

TRunReport RunRename(const std::string& srcFileName, std::string& dstFileName,
                     const std::string& dstName, const TReplList& repls,
                     bool delPath, const RenameHooks& hooks) {
  dstFileName = std::string(FolderPart(dstFileName)) + dstName;
  CheckRun(srcFileName, dstFileName, repls, hooks);
  TRunReport report;
  const std::optional<TRenameMode> mode = JudgeRun(
      {{srcFileName, dstFileName}}, repls, std::nullopt, hooks, report.Checks);
  if (!mode) return report;
  DoRename(srcFileName, dstFileName, repls, delPath, hooks.Sink, *mode);
  report.Written = true;
  report.Mode = *mode;
  if (hooks.Completed)
    hooks.Completed(Format(msg::RenameDone, {ShownPath(dstFileName)}));
  return report;
}

TRunReport RunRenameFiles(const std::vector<TRenameJob>& jobs,
                          const TReplList& repls, bool delPath,
                          std::optional<TRenameMode> mode,
                          const RenameHooks& hooks) {
  std::unordered_set<std::string> targets;
  for (const TRenameJob& job : jobs) {
    if (!targets.insert(sys::PathKey(ExpandFileName(job.Dst))).second)
      throw Error(Format(msg::DstTwice, {ShownPath(job.Dst)}));
    CheckRun(job.Src, job.Dst, repls, hooks);
  }
  TRunReport report;
  mode = JudgeRun(jobs, repls, mode, hooks, report.Checks);
  if (!mode) return report;
  {
    // Every result goes to its temporary file before any is renamed into
    // place: a failure up to then leaves every target as it was.
    std::vector<std::unique_ptr<TPendingFile>> pending;
    for (const TRenameJob& job : jobs) {
      {
        sys::File probe;
        OpenForReading(job.Src, probe);
      }
      pending.push_back(std::make_unique<TPendingFile>(job.Dst, hooks.Sink));
      RenameInto(*pending.back(), job.Src, repls, delPath, *mode);
    }
    std::vector<TPendingFile*> batch;
    for (auto& p : pending) batch.push_back(p.get());
    CommitAll(batch);
  }
  report.Written = true;
  report.Mode = *mode;
  if (hooks.Completed)
    for (const TRenameJob& job : jobs)
      hooks.Completed(Format(msg::RenameDone, {ShownPath(job.Dst)}));
  return report;
}

}  // namespace korvane
