#include "run/RenameText.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_set>

#include "files/LineList.h"
#include "text/NameIndex.h"
#include "text/Text.h"

namespace korvane {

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
class TFastRenamer {
 public:
  explicit TFastRenamer(const std::vector<TReplPair>& pairs) : FPairs(pairs) {
    FMovable.Reserve(pairs.size() * 2);
    FResults.reserve(pairs.size() * 2);
    FOlds.Reserve(pairs.size());
    FNextOf.assign(pairs.size(), TNameIndex::kNone);
    std::vector<uint32_t> lastOf;  // the last pair of each old designator
    for (size_t k = 0; k < pairs.size(); ++k) {
      const uint32_t o = FOlds.Add(pairs[k].Old);
      const auto pair = static_cast<uint32_t>(k);
      if (o == FFirstOf.size()) {
        FFirstOf.push_back(pair);
        lastOf.push_back(pair);
      } else {
        FNextOf[lastOf[o]] = pair;
        lastOf[o] = pair;
      }
    }
    std::string marked;
    for (const auto& p : pairs) {
      marked.assign(p.Old).append(msg::ReplaceMarker);
      for (const std::string& s : {std::cref(p.Old), std::cref(marked)}) {
        if (FMovable.Find(s) != TNameIndex::kNone) continue;
        FFilter.Add(s);
        FMovable.Add(FStore.emplace_back(s));
        FResults.push_back(FStore.emplace_back(Resolve(s)));
      }
    }
  }

  // What a quoted text whose content is `content` becomes when no
  // neighbour interferes; none when no pair can change it.
  std::optional<std::string_view> Moved(std::string_view content) const {
    if (!MayMove(content)) return std::nullopt;
    const uint32_t k = FMovable.Find(content);
    if (k == TNameIndex::kNone) return std::nullopt;
    return FResults[k];
  }

  // Whether a quoted text whose content is `content` can change: it is
  // an old designator or one in its marked form.
  bool IsMovable(std::string_view content) const {
    return MayMove(content) && FMovable.Find(content) != TNameIndex::kNone;
  }

  // Whether a gap of `line`, whose quotes stand at `quotes`, can change:
  // when none can, the run leaves the line as it is.
  bool AnyMovable(std::string_view line,
                  const std::vector<size_t>& quotes) const {
    return !ForEachGap(line, quotes, [&](size_t, std::string_view gap) {
      return !(MayMove(gap) && FMovable.Find(gap) != TNameIndex::kNone);
    });
  }

  // The line renamed, onto `out`, followed by `brk`; its quotes stand at
  // `quotes`.
  void Line(std::string_view line, const std::vector<size_t>& quotes,
            std::string_view brk, TBytes& out) const {
    // Which gaps can change, and whether two such are neighbours. The
    // renamer is shared by the threads of a run: its scratch is each
    // thread's own.
    thread_local TMovableGaps movableGaps;
    movableGaps.clear();
    const char* base = line.data();
    bool any = false, neighbours = false, lastMovable = false;
    ForEachGap(line, quotes, [&](size_t g, std::string_view gap) {
      bool movable = false;
      if (MayMove(gap)) {
        const uint32_t k = FMovable.Find(gap);
        movable = k != TNameIndex::kNone;
        if (movable) {
          neighbours = neighbours || lastMovable;
          any = true;
          movableGaps.push_back({g, FResults[k]});
        }
      }
      lastMovable = movable;
      return true;
    });
    if (!any) {
      out.append(line);
    } else if (!neighbours) {
      size_t copied = 0;
      for (const auto& [g, result] : movableGaps) {
        size_t from = quotes[g] + 1, to = quotes[g + 1];
        out.append(base + copied, from - copied);
        out.append(result);
        copied = to;
      }
      out.append(base + copied, line.size() - copied);
    } else {
      out.append(Interfering(line, quotes, movableGaps));
    }
    out.append(brk);
  }

 private:
  bool MayMove(std::string_view content) const {
    return FFilter.MayBe(content);
  }

  // First pair index >= `from` whose old designator is `d`.
  std::optional<size_t> FirstOld(std::string_view d, size_t from) const {
    const uint32_t o = FOlds.Find(d);
    if (o == TNameIndex::kNone) return std::nullopt;
    for (uint32_t k = FFirstOf[o]; k != TNameIndex::kNone; k = FNextOf[k])
      if (k >= from) return k;
    return std::nullopt;
  }

  // Calls `f(k)` for each pair k whose old designator is `d`, in order;
  // whether there is one.
  template <class F>
  bool ForEachPairOf(std::string_view d, F&& f) const {
    const uint32_t o = FOlds.Find(d);
    if (o == TNameIndex::kNone) return false;
    for (uint32_t k = FFirstOf[o]; k != TNameIndex::kNone; k = FNextOf[k])
      f(size_t(k));
    return true;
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
  // The gaps that can change: the quote that opens each, and what it becomes.
  using TMovableGaps = std::vector<std::pair<size_t, std::string_view>>;

  std::string Interfering(std::string_view line,
                          const std::vector<size_t>& quotes,
                          const TMovableGaps& movableGaps) const {
    const std::string_view m = msg::ReplaceMarker;
    std::unordered_set<std::string> seen;
    std::vector<std::string> work;
    for (const auto& gap : movableGaps) {
      const size_t g = gap.first;
      work.emplace_back(
          line.substr(quotes[g] + 1, quotes[g + 1] - quotes[g] - 1));
    }
    std::vector<size_t> order;
    while (!work.empty()) {
      std::string c = std::move(work.back());
      work.pop_back();
      if (!seen.insert(c).second) continue;
      if (ForEachPairOf(c, [&](size_t k) { order.push_back(k); }))
        work.push_back(c + std::string(m));
      if (EndsWithMarker(c))
        ForEachPairOf(std::string_view(c).substr(0, c.size() - m.size()),
                      [&](size_t k) {
                        order.push_back(k);
                        work.push_back(FPairs[k].New);
                      });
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
  // The pairs by old designator: the first of each (by FOlds' numbers),
  // and after each pair the next with the same old designator.
  TNameIndex FOlds;
  std::vector<uint32_t> FFirstOf, FNextOf;
  TNameIndex FMovable;
  std::vector<std::string_view> FResults;  // by FMovable's numbers
  TNameFilter FFilter;                     // of FMovable's keys
};

namespace {

// Where a chunk's lines go as they are renamed: a run of lines that stay
// as they are is passed on in one piece, straight from the text when it is
// long and `emit` is given; a changed line goes onto `out` after the run
// before it, and `out` to `emit` whenever it holds a block.
class TChunkOut {
 public:
  TChunkOut(const char* start, TBytes& out, const TEmit& emit, size_t block)
      : FKept(start), FOut(out), FEmit(emit), FBlock(block) {}
  TBytes& Out() { return FOut; }
  // The lines before `line` stay; what follows goes onto Out() until After.
  void Before(const char* line) {
    const size_t n = static_cast<size_t>(line - FKept);
    if (FEmit && n >= (size_t(64) << 10)) {
      if (!FOut.empty()) FEmit(std::string_view(FOut.data(), FOut.size()));
      FOut.clear();
      FEmit(std::string_view(FKept, n));
    } else {
      FOut.append(FKept, n);
    }
    FKept = line;
  }
  // The changed line is on Out(); the text goes on at `next`.
  void After(const char* next) {
    FKept = next;
    if (FEmit && FOut.size() >= FBlock) {
      FEmit(std::string_view(FOut.data(), FOut.size()));
      FOut.clear();
    }
  }
  // Every line up to `end` is handed on.
  void End(const char* end) {
    Before(end);
    After(end);
  }

 private:
  const char* FKept;  // the start of the lines that stay, not yet out
  TBytes& FOut;
  const TEmit& FEmit;
  size_t FBlock;
};

// `text` with its lines renamed, each followed by the break it had, handed
// on through TChunkOut; the first line of the text is the board's header
// when `header` is set. Most lines stay as they are (no gap that can
// change).
// The run of every place takes no notice of the library; it follows it for
// `observer` only, and says whether the last line lies in it.
bool RenameChunk(std::string_view text, const TFastRenamer& r, bool header,
                 bool inLibrary, TBytes& out, const TEmit& emit, size_t block,
                 TLineObserver* observer = nullptr) {
  TLibraryTracker library(inLibrary);
  const char* p = text.data();
  const char* const end = p + text.size();
  TChunkOut to(p, out, emit, block);
  std::vector<size_t> quotes;
  bool first = header;
  while (p < end) {
    const char* q = ScanLine(p, end, quotes);
    const std::string_view line(p, static_cast<size_t>(q - p));
    const char* next = q == end ? end : AfterBreak(q, end);
    const std::string_view brk(q, static_cast<size_t>(next - q));
    if (observer) observer->Line(line, quotes, library.Line(line));
    if (first || r.AnyMovable(line, quotes)) {
      to.Before(p);
      if (first) {
        const std::string header = RewriteHeader(line);
        FindQuotes(header, quotes);
        r.Line(header, quotes, brk, out);
      } else {
        r.Line(line, quotes, brk, out);
      }
      first = false;
      to.After(next);
    }
    p = next;
  }
  to.End(end);
  return library.In();
}

bool AnyPairQuoted(const std::vector<TReplPair>& pairs) {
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
  if (AnyPairQuoted(pairs)) {
    // A quote in a designator moves the quotes the fast run relies on.
    TLineList list;
    std::vector<std::string_view> breaks;
    ForEachLineBreak(text, [&](std::string_view line, std::string_view brk) {
      list.Lines.emplace_back(line);
      breaks.push_back(brk);
    });
    if (delPath && list.Count() > 0) list[0] = RewriteHeader(list[0]);
    RenameLinesPlain(list.Lines, pairs);
    std::string joined;
    for (size_t i = 0; i < list.Count(); ++i)
      joined.append(list[i]).append(breaks[i]);
    emit(joined);
    return;
  }
  const TFastRenamer renamer(pairs);
  TBytes out;
  out.reserve(std::min(block, text.size()) + (block >> 3) + 64);
  RenameChunk(text, renamer, delPath, false, out, emit, block);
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
    : FPairs(pairs), FAnyQuote(AnyPairQuoted(pairs)) {
  if (!FAnyQuote) {
    FFast = std::make_unique<TFastRenamer>(pairs);
    return;
  }
  FOlds.Reserve(pairs.size());
  for (const auto& p : pairs) {
    FOlds.Add(p.Old);
    FFilter.Add(p.Old);
    FFilter.Add(p.Old + msg::ReplaceMarker);
  }
}

bool TAloneRenamer::IsOld(std::string_view content) const {
  // The fast renamer's movable texts are just these.
  if (FFast) return FFast->IsMovable(content);
  if (!FFilter.MayBe(content)) return false;
  if (FOlds.Find(content) != TNameIndex::kNone) return true;
  const std::string_view m = msg::ReplaceMarker;
  return content.size() >= m.size() &&
         content.substr(content.size() - m.size()) == m &&
         FOlds.Find(content.substr(0, content.size() - m.size())) !=
             TNameIndex::kNone;
}

TAloneRenamer::~TAloneRenamer() = default;

std::optional<std::string_view> TAloneRenamer::Moved(
    std::string_view content) const {
  const auto moved = FFast->Moved(content);
  if (moved && *moved == content) return std::nullopt;
  return moved;
}

std::string TAloneRenamer::Line(std::string_view content) const {
  if (!FAnyQuote) {
    const auto moved = FFast->Moved(content);
    return Quoted(moved ? *moved : content);
  }
  std::vector<std::string> one{Quoted(content)};
  RenameLinesPlain(one, FPairs);
  return one[0];
}

namespace {

// Lettering written with escaped line breaks after the designator, in a
// free text of the design (`name` is what LetteredName gives for the
// quoted text that quote `g` opens): the quoted text it becomes, the
// designator renamed as the run renames it standing alone and the breaks
// kept; none when the text isn't such lettering or stays as it is.
std::optional<std::string> RenamedLettering(std::string_view line,
                                            const std::vector<size_t>& quotes,
                                            size_t g, std::string_view name,
                                            const TAloneRenamer& alone) {
  if (!alone.IsOld(name) || PlaceOf(line, quotes, g) != TPlace::Text)
    return std::nullopt;
  std::string made = alone.Line(name);  // the quoted text it becomes
  if (made == Quoted(name)) return std::nullopt;
  const size_t quote = quotes[g], close = quotes[g + 1];
  made.insert(made.size() - 1, line.substr(quote + 1 + name.size(),
                                           close - quote - 1 - name.size()));
  return made;
}

// One line's texts in the places the mode takes, renamed onto `out`
// through `to`: the line stays in the run of lines passed on as they are
// until a text of it changes.
class TLineRenamer {
 public:
  TLineRenamer(const TAloneRenamer& alone, TRenameMode mode, TBytes& out,
               TChunkOut& to)
      : FAlone(alone),
        FMode(mode),
        FLettering(mode.TakesLetteringWithBreaks()),
        FOut(out),
        FTo(to) {}

  // `line` (the header rewritten, or the text's line at `at`) renamed;
  // `changed` when it is to be written whatever it holds. Whether it was.
  bool Rename(std::string_view line, const std::vector<size_t>& quotes,
              bool inLib, const char* at, bool changed) const {
    size_t copied = 0, gap = 0;
    if (changed) FTo.Before(at);
    // Appends the line up to `upTo`, then `made`.
    auto put = [&](size_t upTo, std::string_view made) {
      if (!changed) FTo.Before(at);
      changed = true;
      FOut.append(line.data() + copied, upTo - copied);
      FOut.append(made);
    };
    ForEachMatchedGap(
        line, quotes,
        [&](std::string_view content) {
          const size_t g = gap++;  // gaps come in order
          // A gap that opens inside a text already renamed is no text.
          if (quotes[g] < copied) return false;
          if (FAlone.IsOld(content)) return true;
          if (FLettering && !inLib && !content.empty() && content.back() == 'n')
            if (const auto name = LetteredName(content))
              if (const auto made =
                      RenamedLettering(line, quotes, g, *name, FAlone)) {
                put(quotes[g], *made);
                copied = quotes[g + 1] + 1;
              }
          return false;
        },
        [&](std::string_view content, size_t g) {
          if (!FMode.Takes(line, quotes, g, inLib)) return;
          const size_t quote = quotes[g];
          if (FAlone.AnyQuote()) {
            put(quote, FAlone.Line(content));
            copied = quote + content.size() + 2;
          } else if (const auto moved = FAlone.Moved(content)) {
            // Only the content changes; the quotes stay where they are.
            put(quote + 1, *moved);
            copied = quote + 1 + content.size();
          }
        });
    if (changed) FOut.append(line.data() + copied, line.size() - copied);
    return changed;
  }

 private:
  const TAloneRenamer& FAlone;
  TRenameMode FMode;
  bool FLettering;
  TBytes& FOut;
  TChunkOut& FTo;
};

// The run of chosen places on the lines of `text`, handed on through
// TChunkOut: each quoted text in a place the mode takes becomes the line
// that the run makes of it standing alone. The first line is the board's
// header when `header` is set; `inLibrary`, whether it lies in the library.
// Whether the last line does.
bool RenameDesignatorsChunk(std::string_view text, const TAloneRenamer& alone,
                            TRenameMode mode, bool header, bool inLibrary,
                            TBytes& out, const TEmit& emit, size_t block,
                            TLineObserver* observer = nullptr) {
  TLibraryTracker library(inLibrary);
  const char* p = text.data();
  const char* const end = p + text.size();
  TChunkOut to(p, out, emit, block);
  const TLineRenamer renamer(alone, mode, out, to);
  std::vector<size_t> quotes;
  bool first = header;
  while (p < end) {
    const char* q = ScanLine(p, end, quotes);
    const std::string_view line(p, static_cast<size_t>(q - p));
    const char* next = q == end ? end : AfterBreak(q, end);
    const std::string_view brk(q, static_cast<size_t>(next - q));
    // A header never starts a block, so its rewrite leaves the state.
    const bool inLib = library.Line(line);
    if (observer) observer->Line(line, quotes, inLib);
    bool changed;
    if (first) {
      // The header line is rewritten first, as the run does; it stays one
      // line, also when it comes out empty.
      const std::string rewritten = RewriteHeader(line);
      std::vector<size_t> headerQuotes;
      FindQuotes(rewritten, headerQuotes);
      changed = renamer.Rename(rewritten, headerQuotes, inLib, p, true);
      first = false;
    } else {
      changed = renamer.Rename(line, quotes, inLib, p, false);
    }
    if (changed) {
      out.append(brk);
      to.After(next);
    }
    p = next;
  }
  to.End(end);
  return library.In();
}

void RenameDesignatorsTo(std::string_view text,
                         const std::vector<TReplPair>& pairs, bool delPath,
                         TRenameMode mode, const TEmit& emit, size_t block) {
  const TAloneRenamer alone(pairs);
  TBytes out;
  out.reserve(std::min(block, text.size()) + (block >> 3) + 64);
  RenameDesignatorsChunk(text, alone, mode, delPath, false, out, emit, block);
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

std::string RenamePlacesText(std::string_view text,
                             const std::vector<TReplPair>& pairs, bool delPath,
                             TRenameMode mode) {
  std::string out;
  RenameTextTo(text, pairs, delPath, mode,
               [&](std::string_view part) { out.append(part); });
  return out;
}

TLinesRenamer::TLinesRenamer(const std::vector<TReplPair>& pairs,
                             TRenameMode mode)
    : FMode(mode) {
  if (mode.All())
    FFast = std::make_unique<TFastRenamer>(pairs);
  else
    FAlone = std::make_unique<TAloneRenamer>(pairs);
}

TLinesRenamer::~TLinesRenamer() = default;

bool TLinesRenamer::NeedsWholeText(const std::vector<TReplPair>& pairs,
                                   TRenameMode mode) {
  return mode.All() && AnyPairQuoted(pairs);
}

bool TLinesRenamer::Render(std::string_view text, bool header, bool inLibrary,
                           TBytes& out, const TEmit& emit, size_t block,
                           TLineObserver* observer) const {
  if (FAlone)
    return RenameDesignatorsChunk(text, *FAlone, FMode, header, inLibrary, out,
                                  emit, block, observer);
  return RenameChunk(text, *FFast, header, inLibrary, out, emit, block,
                     observer);
}

}  // namespace korvane
