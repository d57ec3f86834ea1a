#include "run/Check.h"

#include "run/PairRules.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "Messages.h"
#include "board/BoardReader.h"
#include "board/QuotedTexts.h"
#include "files/FileIO.h"
#include "text/Cp1251.h"
#include "text/Parts.h"
#include "text/Text.h"

namespace korvane {

using namespace rules;

namespace {

const struct {
  TCheckFlag flag;
  const char* name;
} kFlagNames[] = {
    {cfEmpty, "empty"},       {cfMissing, "missing"},
    {cfRepeated, "repeated"}, {cfDuplicate, "duplicate"},
    {cfCollides, "collides"}, {cfMarker, "marker"},
    {cfBadChar, "badchar"},   {cfUnsafe, "unsafe"},
    {cfMerges, "merges"},     {cfScript, "script"},
};

}  // namespace

const char* FlagName(TCheckFlag flag) {
  for (const auto& f : kFlagNames)
    if (f.flag == flag) return f.name;
  return "";
}

TRenamedCounts CountRenamed(const TFileCheck& check, TPlaceSet taken) {
  TRenamedCounts n;
  for (const TPairCheck& c : check.Pairs) {
    if (c.Flags & (cfRepeated | cfEmpty) || c.Old == c.New) continue;
    if (!(c.Flags & cfMissing)) ++n.Designators;
    n.Places += c.InDesignators();
    for (size_t p = 0; p < kPlaceCount; ++p)
      if (p != size_t(TPlace::Designator) && (taken & PlaceBit(TPlace(p))))
        n.Other[p] += c.ByPlace[p];
  }
  return n;
}

size_t TPairCheck::InOthers() const {
  size_t n = 0;
  for (size_t p = 0; p < kPlaceCount; ++p)
    if (p != size_t(TPlace::Designator)) n += ByPlace[p];
  return n;
}

size_t CutShortLine(std::string_view text) {
  // Each part's lines on a core of their own, their ends joined in order.
  const std::vector<std::string_view> parts =
      SplitLines(text, PartCount(), LeastPart());
  std::vector<TEndTracker> ends(parts.size());
  InParts(parts.size(), [&](size_t k) {
    ForEachLine(parts[k], [&](std::string_view line) { ends[k].Line(line); });
  });
  TEndTracker end;
  for (const TEndTracker& e : ends) end.Append(e);
  return end.CutShortAt();
}

TFileCheck CheckText(std::string_view text, const std::vector<TReplPair>& pairs,
                     TPlaceSet taken) {
  TFileCheck file;
  file.Comps = NetlistDesignators(text);
  file.Design = std::make_shared<const TDesign>(ReadDesign(text));
  std::deque<std::string> store;
  TCounter counter(NamesOf(pairs, true, store));
  TEndTracker end;
  TLibraryTracker library;
  ForEachLineQuotes(
      text, [&](std::string_view line, const std::vector<size_t>& quotes) {
        counter.Line(line, quotes, library.Line(line));
        end.Line(line);
      });
  file.CutShortAt = end.CutShortAt();
  file.Pairs =
      JudgePairs(file.Comps, NameSet(file.Comps), pairs, taken,
                 [&](std::string_view name) { return counter.Of(name); });
  return file;
}

// A part of a block as a run reads it: its counts, and its end.
struct TCountedPart : TLineObserver {
  TCounter* Counter = nullptr;
  TEndTracker End;
  void Line(std::string_view line, const std::vector<size_t>& quotes,
            bool inLibrary) override {
    Counter->Line(line, quotes, inLibrary);
    End.Line(line);
  }
};

struct TBlockChecker::State {
  std::deque<std::string> Store;
  std::vector<std::string_view> Names;
  std::unique_ptr<TCounter> Counter;
  TEndTracker End;
  TNetlistKeeper Netlist;
  bool InLibrary = false;  // at the start of the next block
  // The parts of the block at hand, each counted on a core of its own
  // into the one counter.
  std::vector<TCountedPart> Parts;
  void StartParts(size_t parts) {
    Parts.assign(parts, TCountedPart());
    for (TCountedPart& part : Parts) part.Counter = Counter.get();
  }
  // The netlist is kept, and its components taken, beside the renaming:
  // each block's share of it is kept (or, when the netlist is whole in the
  // block, its components taken where it stands) as one more part of the
  // block (KeepPart), before the block goes (BlockEnd); the components of a
  // netlist kept across blocks are taken on a thread of their own
  // meanwhile, and its text let go.
  std::vector<std::string> Comps;
  std::shared_ptr<const TDesign> Design;
  bool CompsMade = false;  // Comps and Design, or Error, tell the parts
  std::thread CompsMaking;
  std::string_view ToKeep;  // the block's lines, for KeepPart
  bool Keep = false;
  std::exception_ptr Error;

  ~State() {
    BlockEnd();
    if (CompsMaking.joinable()) CompsMaking.join();
  }
  // Whether `what` was done on a thread of its own (false: none to be had).
  static bool OnAThread(std::thread& thread,
                        const std::function<void()>& what) {
    try {
      thread = std::thread(what);
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }
  // Runs `what`, keeping what it throws for TakeComps.
  void Guarded(const std::function<void()>& what) noexcept {
    try {
      what();
    } catch (...) {
      Error = std::current_exception();
    }
  }
  void AddToNetlist(std::string_view lines) {
    if (Netlist.Whole()) return;
    ToKeep = lines;
    Keep = true;
  }
  void KeepPart() noexcept {
    if (!Keep) return;
    Keep = false;
    Guarded([&] {
      const std::string_view inBlock = Netlist.Add(ToKeep);
      if (!inBlock.data()) return;
      TakeNetlist(inBlock);
      CompsMade = true;
    });
  }
  // The block handed on is about to go.
  void BlockEnd() noexcept {
    KeepPart();
    if (Error || CompsMade || !Netlist.Whole() || CompsMaking.joinable())
      return;
    auto make = [this] {
      Guarded([&] {
        TakeNetlist(Netlist.Text());
        Netlist.Release();
      });
    };
    // Without a thread, TakeComps reads the netlist at the end.
    CompsMade = OnAThread(CompsMaking, make);
  }
  void TakeNetlist(std::string_view netlist) {
    Comps = NetlistDesignators(netlist);
    Design = std::make_shared<const TDesign>(ReadDesign(netlist));
  }
  // The file's parts into `file`, once every block has been given.
  void TakeComps(TFileCheck& file) {
    BlockEnd();
    if (CompsMaking.joinable()) CompsMaking.join();
    if (Error) std::rethrow_exception(Error);
    if (!CompsMade) TakeNetlist(Netlist.Text());
    file.Comps = std::move(Comps);
    file.Design = std::move(Design);
  }
};

TBlockChecker::TBlockChecker(const std::vector<TReplPair>& pairs,
                             TPlaceSet taken)
    : FPairs(pairs), FTaken(taken), FState(std::make_unique<State>()) {
  FState->Names = NamesOf(pairs, true, FState->Store);
  FState->Counter = std::make_unique<TCounter>(FState->Names);
}

TBlockChecker::~TBlockChecker() = default;

void TBlockChecker::BlockStart(std::string_view lines, size_t parts) {
  State& st = *FState;
  st.AddToNetlist(lines);
  st.StartParts(parts);
}

void TBlockChecker::KeepPart() { FState->KeepPart(); }

TLineObserver& TBlockChecker::Observer(size_t part) {
  return FState->Parts[part];
}

void TBlockChecker::BlockDone() {
  State& st = *FState;
  st.BlockEnd();
  for (const TCountedPart& part : st.Parts) st.End.Append(part.End);
  st.Parts.clear();
}

void TBlockChecker::Block(std::string_view lines) {
  State& st = *FState;
  st.AddToNetlist(lines);
  try {
    Count(lines);
  } catch (...) {
    st.BlockEnd();
    throw;
  }
  st.BlockEnd();
}

void TBlockChecker::Count(std::string_view lines) {
  // Each part of the block is counted on a core of its own, as the run
  // renames them.
  State& st = *FState;
  const std::vector<std::string_view> parts =
      SplitLines(lines, PartCount(), LeastPart());
  TLibraryStarts inLibrary(parts.size(), st.InLibrary);
  st.StartParts(parts.size());
  bool last = st.InLibrary;
  InParts(parts.size() + 1, [&](size_t k) {
    if (k == parts.size()) return st.KeepPart();
    TLibraryTracker library(inLibrary.At(k, parts[k]));
    TCountedPart& part = st.Parts[k];
    ForEachLineQuotes(parts[k], [&](std::string_view line,
                                    const std::vector<size_t>& quotes) {
      part.Line(line, quotes, library.Line(line));
    });
    if (k + 1 == parts.size()) last = library.In();
  });
  st.InLibrary = last;
  for (const TCountedPart& part : st.Parts) st.End.Append(part.End);
  st.Parts.clear();
}

TFileCheck TBlockChecker::Result() {
  State& st = *FState;
  TFileCheck file;
  st.TakeComps(file);
  file.CutShortAt = st.End.CutShortAt();
  file.Pairs =
      JudgePairs(file.Comps, NameSet(file.Comps), FPairs, FTaken,
                 [&](std::string_view name) { return st.Counter->Of(name); });
  return file;
}

TFileCheck CheckFile(const std::string& path,
                     const std::vector<TReplPair>& pairs, TPlaceSet taken) {
  // As CheckText, reading the file in blocks: only the netlist block,
  // which the components come from, is kept.
  TBlockChecker checker(pairs, taken);
  ReadSourceBlocks(path, [&](std::string_view lines) { checker.Block(lines); });
  return checker.Result();
}

std::vector<std::vector<std::string>> Unmatched(
    const std::vector<TFileCheck>& files) {
  std::vector<std::vector<std::string>> out(files.size());
  for (size_t f = 0; f < files.size(); ++f) {
    const std::unordered_set<std::string_view> own(files[f].Comps.begin(),
                                                   files[f].Comps.end());
    std::unordered_set<std::string_view> listed;
    for (size_t g = 0; g < files.size(); ++g) {
      if (g == f) continue;
      for (const std::string& d : files[g].Comps)
        if (!own.count(d) && listed.insert(d).second) out[f].push_back(d);
    }
  }
  return out;
}

}  // namespace korvane
