#include "Rename.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "Cp1251.h"
#include "Error.h"
#include "LineList.h"
#include "Messages.h"
#include "Places.h"
#include "Platform.h"
#include "Text.h"

namespace korvane {

std::string GetEmptyRepls(const TReplList& repls) {
  std::string text;
  for (int i = 0; i < repls.Count(); ++i) {
    const TRepl& r = repls.Items(i);
    if (r.OldRefdes.empty() || r.NewRefdes.empty())
      text += "[" + r.OldRefdes + "]\t[" + r.NewRefdes + "]\r\n";
  }
  return std::string(Trim(text));
}

std::string RewriteHeader(std::string_view line) {
  const size_t at = Pos(msg::Signature, line);
  if (at == npos) return std::string(line);
  std::string_view rest = Trim(line.substr(at + sizeof msg::Signature - 1));
  std::string path;
  if (!rest.empty() && rest.front() == '"') {
    // A quoted path ends at its closing quote; a doubled quote inside stands
    // for one. An empty quoted path stays empty, and a quote that is never
    // closed takes the rest of the line as the path.
    for (size_t i = 1; i < rest.size(); ++i) {
      if (rest[i] == '"') {
        if (i + 1 < rest.size() && rest[i + 1] == '"') {
          path += '"';
          ++i;
          continue;
        }
        break;
      }
      path += rest[i];
    }
  } else {
    path = rest;
  }
  return std::string(msg::Signature) + " \"" +
         ReplaceAll(WinNamePart(path), "\"", "\"\"") + "\"";
}

namespace {

std::string Quoted(std::string_view d) {
  std::string s;
  s.reserve(d.size() + 2);
  s += '"';
  s.append(d);
  s += '"';
  return s;
}

std::string Marked(std::string_view d) {
  std::string s;
  s.reserve(d.size() + 4);
  s += '"';
  s.append(d);
  s.append(msg::ReplaceMarker);
  s += '"';
  return s;
}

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
        FMinLen = std::min(FMinLen, s.size());
        FMaxLen = std::max(FMaxLen, s.size());
        const std::string& key = FStore.emplace_back(s);
        FMovable.emplace(key, FStore.emplace_back(Resolve(s)));
      }
    }
  }

  // What a quoted text whose content is `content` becomes when no
  // neighbour interferes; none when no pair can change it.
  std::optional<std::string_view> Moved(std::string_view content) const {
    if (content.size() < FMinLen || content.size() > FMaxLen)
      return std::nullopt;
    auto it = FMovable.find(content);
    if (it == FMovable.end()) return std::nullopt;
    return it->second;
  }

  void Line(std::string_view line, TBytes& out) const {
    // Quote positions, and which gaps between them can change.
    const char* base = line.data();
    size_t q = 0;
    bool any = false, neighbours = false, lastMovable = false;
    FQuotes.clear();
    FMovableGaps.clear();
    for (const char* p;
         q < line.size() && (p = static_cast<const char*>(
                                 std::memchr(base + q, '"', line.size() - q)));
         q = static_cast<size_t>(p - base) + 1) {
      size_t at = static_cast<size_t>(p - base);
      bool movable = false;
      if (!FQuotes.empty()) {
        size_t from = FQuotes.back() + 1, len = at - from;
        if (len >= FMinLen && len <= FMaxLen) {
          auto it = FMovable.find(std::string_view(base + from, len));
          movable = it != FMovable.end();
          if (movable) {
            neighbours = neighbours || lastMovable;
            any = true;
            FMovableGaps.push_back({FQuotes.size() - 1, it->second});
          }
        }
      }
      lastMovable = movable;
      FQuotes.push_back(at);
    }
    if (!any) {
      out.append(line);
    } else if (!neighbours) {
      size_t copied = 0;
      for (const auto& [g, result] : FMovableGaps) {
        size_t from = FQuotes[g] + 1, to = FQuotes[g + 1];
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
      work.emplace_back(
          line.substr(FQuotes[g] + 1, FQuotes[g + 1] - FQuotes[g] - 1));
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
  size_t FMinLen = SIZE_MAX, FMaxLen = 0;
  // Scratch for one line; each thread has its own renamer.
  mutable std::vector<size_t> FQuotes;
  // The gaps that can change: the quote that opens each, and what it becomes.
  mutable std::vector<std::pair<size_t, std::string_view>> FMovableGaps;
};

namespace {

// `text` with its lines renamed, each followed by CR LF; the first line of
// the text is the board's header when `header` is set.
TBytes RenameChunk(std::string_view text, const FastRenamer& r, bool header) {
  TBytes out;
  out.reserve(text.size() + text.size() / 16 + 64);
  bool first = true;
  ForEachLine(text, [&](std::string_view line) {
    if (first && header) {
      r.Line(RewriteHeader(line), out);
    } else {
      r.Line(line, out);
    }
    first = false;
  });
  return out;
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

// The renamed text in parts that follow each other: one part, or two when
// the board is large enough to rename its halves at once.
std::vector<TBytes> RenameParts(std::string_view text,
                                const std::vector<TReplPair>& pairs,
                                bool delPath) {
  if (const void* nul = std::memchr(text.data(), 0, text.size()))
    text = text.substr(
        0, static_cast<size_t>(static_cast<const char*>(nul) - text.data()));

  if (AnyQuote(pairs)) {
    // A quote in a designator moves the quotes the fast run relies on.
    TLineList list;
    list.SetText(text);
    if (delPath && list.Count() > 0) list[0] = RewriteHeader(list[0]);
    RenameLinesPlain(list.Lines, pairs);
    const std::string joined = list.Text();
    std::vector<TBytes> one(1);
    one[0].assign(joined.data(), joined.size());
    return one;
  }

  // Lines are independent, so a large board is cut in two at a line break
  // and both halves are renamed at once.
  const size_t splitAbove = size_t(4) << 20;
  size_t cut = text.size();
  if (text.size() > splitAbove && std::thread::hardware_concurrency() > 1) {
    size_t nl = text.find('\n', text.size() / 2);
    if (nl != npos) cut = nl + 1;
  }
  FastRenamer first(pairs);
  if (cut == text.size()) {
    std::vector<TBytes> one(1);
    one[0] = RenameChunk(text, first, delPath);
    return one;
  }

  FastRenamer second(pairs);
  std::vector<TBytes> parts(2);
  std::exception_ptr tailError;
  std::thread worker([&] {
    try {
      parts[1] = RenameChunk(text.substr(cut), second, false);
    } catch (...) {
      tailError = std::current_exception();
    }
  });
  try {
    parts[0] = RenameChunk(text.substr(0, cut), first, delPath);
  } catch (...) {
    worker.join();
    throw;
  }
  worker.join();
  if (tailError) std::rethrow_exception(tailError);
  return parts;
}

}  // namespace

std::string RenameTextFast(std::string_view text,
                           const std::vector<TReplPair>& pairs, bool delPath) {
  std::string out;
  for (const TBytes& part : RenameParts(text, pairs, delPath))
    out.append(part.data(), part.size());
  return out;
}

TAloneRenamer::TAloneRenamer(const std::vector<TReplPair>& pairs)
    : FPairs(pairs), FPlain(AnyQuote(pairs)) {
  if (!FPlain) FFast = std::make_unique<FastRenamer>(pairs);
}

TAloneRenamer::~TAloneRenamer() = default;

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

// The designators-only run on `text`: each designator place's quoted text
// becomes the line that the run makes of it standing alone.
TBytes RenameDesignatorsBytes(std::string_view text,
                              const std::vector<TReplPair>& pairs,
                              bool delPath) {
  const TAloneRenamer alone(pairs);
  TBytes out;
  out.reserve(text.size() + text.size() / 16 + 64);
  auto renameLine = [&](std::string_view line,
                        const std::vector<size_t>& quotes) {
    size_t copied = 0;
    for (size_t i = 0; i + 1 < quotes.size(); ++i) {
      if (!IsDesignatorPlace(line, quotes[i])) continue;
      out.append(line.data() + copied, quotes[i] - copied);
      out.append(alone.Line(
          line.substr(quotes[i] + 1, quotes[i + 1] - quotes[i] - 1)));
      copied = quotes[i + 1] + 1;
      ++i;  // its closing quote was taken with it, as a match takes it
    }
    out.append(line.data() + copied, line.size() - copied);
    out.append("\r\n", 2);
  };
  bool first = true;
  ForEachLineQuotes(
      text, [&](std::string_view line, const std::vector<size_t>& quotes) {
        if (first && delPath) {
          // The header line is rewritten first, as the run does; it stays
          // one line, also when it comes out empty.
          const std::string header = RewriteHeader(line);
          std::vector<size_t> headerQuotes;
          FindQuotes(header, headerQuotes);
          renameLine(header, headerQuotes);
        } else {
          renameLine(line, quotes);
        }
        first = false;
      });
  return out;
}

}  // namespace

std::string RenameDesignatorsText(std::string_view text,
                                  const std::vector<TReplPair>& pairs,
                                  bool delPath) {
  const TBytes out = RenameDesignatorsBytes(text, pairs, delPath);
  return std::string(out.data(), out.size());
}

std::vector<TReplPair> PairsOf(const TReplList& repls) {
  std::vector<TReplPair> pairs;
  pairs.reserve(static_cast<size_t>(repls.Count()));
  for (int i = 0; i < repls.Count(); ++i)
    pairs.push_back({repls.Items(i).OldRefdes, repls.Items(i).NewRefdes});
  return pairs;
}

std::vector<TBytes> RenderRename(const std::string& srcFileName,
                                 const TReplList& repls, bool delPath,
                                 TRenameMode mode) {
  const TBytes source = ReadFileBytes(srcFileName);
  // The line list would end the text at a NUL and silently lose the rest
  // of the board; such a source is refused instead.
  if (const void* nul = std::memchr(source.data(), 0, source.size()))
    throw Error(Format(
        msg::SrcHasNul,
        {ExpandFileName(srcFileName),
         std::to_string(static_cast<const char*>(nul) - source.data())}));
  if (delPath && source.empty())
    throw Error(Format(msg::ListIndexError, {"0"}));
  const std::vector<TReplPair> pairs = PairsOf(repls);
  try {
    if (mode == TRenameMode::DesignatorsOnly) {
      std::vector<TBytes> one(1);
      one[0] = RenameDesignatorsBytes(source, pairs, delPath);
      return one;
    }
    return RenameParts(source, pairs, delPath);
  } catch (const std::bad_alloc&) {
    throw Error(msg::OutOfMemory);
  }
}

void DoRename(const std::string& srcFileName, const std::string& dstFileName,
              const TReplList& repls, bool delPath, ByteSink* sink,
              TRenameMode mode) {
  // The source is freed before the result is written.
  const std::vector<TBytes> out =
      RenderRename(srcFileName, repls, delPath, mode);
  WriteFileAtomic(dstFileName,
                  std::vector<std::string_view>(out.begin(), out.end()), sink);
}

namespace {

// Paths are used as given and made absolute only where a person reads
// them; an unset source stays empty between the quotes.
std::string Shown(const std::string& path) {
  return path.empty() ? path : ExpandFileName(path);
}

// The checks before a run, in their order: the source exists, an existing
// result is replaced only after Yes, no pair has an empty side.
void CheckRun(const std::string& srcFileName, const std::string& dstFileName,
              const TReplList& repls, const RenameHooks& hooks) {
  if (!FileExists(srcFileName))
    throw Error(Format(msg::SrcNotExists, {Shown(srcFileName)}));
  if (FileExists(dstFileName)) {
    const std::string question =
        Format(msg::DstExistsAsk, {Shown(dstFileName)});
    if (!hooks.AskOverwrite || !hooks.AskOverwrite(question))
      throw Error(msg::ChangeDst);
  }
  const std::string empty = GetEmptyRepls(repls);
  if (!empty.empty())
    throw Error(Format(msg::EmptyRepls, {Cp1251ToUtf8(empty)}));
}

}  // namespace

void RunRename(const std::string& srcFileName, std::string& dstFileName,
               const std::string& dstName, const TReplList& repls, bool delPath,
               const RenameHooks& hooks) {
  dstFileName = std::string(FolderPart(dstFileName)) + dstName;
  CheckRun(srcFileName, dstFileName, repls, hooks);
  const std::optional<TRenameMode> mode =
      hooks.ChooseMode ? hooks.ChooseMode() : TRenameMode::AllQuotedTexts;
  if (!mode) return;
  DoRename(srcFileName, dstFileName, repls, delPath, hooks.Sink, *mode);
  if (hooks.Completed)
    hooks.Completed(Format(msg::RenameDone, {Shown(dstFileName)}));
}

void RunRenameFiles(const std::vector<TRenameJob>& jobs, const TReplList& repls,
                    bool delPath, TRenameMode mode, const RenameHooks& hooks) {
  std::unordered_set<std::string> targets;
  for (const TRenameJob& job : jobs) {
    if (!targets.insert(sys::PathKey(ExpandFileName(job.Dst))).second)
      throw Error(Format(msg::DstTwice, {Shown(job.Dst)}));
    CheckRun(job.Src, job.Dst, repls, hooks);
  }
  // Every result goes to its temporary file before any is renamed into
  // place: a failure up to then leaves every target as it was.
  std::vector<std::unique_ptr<TPendingFile>> pending;
  for (const TRenameJob& job : jobs) {
    const std::vector<TBytes> out = RenderRename(job.Src, repls, delPath, mode);
    pending.push_back(std::make_unique<TPendingFile>(
        job.Dst, std::vector<std::string_view>(out.begin(), out.end()),
        hooks.Sink));
  }
  for (auto& p : pending) p->Commit();
  if (hooks.Completed)
    for (const TRenameJob& job : jobs)
      hooks.Completed(Format(msg::RenameDone, {Shown(job.Dst)}));
}

}  // namespace korvane
