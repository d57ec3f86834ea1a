#include "run/Check.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "Messages.h"
#include "board/BoardReader.h"
#include "board/QuotedTexts.h"
#include "files/FileIO.h"
#include "text/Cp1251.h"
#include "text/Text.h"

namespace korvane {

const char* FlagName(TCheckFlag flag) {
  switch (flag) {
    case cfEmpty:
      return "empty";
    case cfMissing:
      return "missing";
    case cfRepeated:
      return "repeated";
    case cfDuplicate:
      return "duplicate";
    case cfCollides:
      return "collides";
    case cfMarker:
      return "marker";
    case cfBadChar:
      return "badchar";
  }
  return "";
}

size_t TPairCheck::InOthers() const {
  size_t n = 0;
  for (size_t p = 0; p < kPlaceCount; ++p)
    if (p != size_t(TPlace::Designator)) n += ByPlace[p];
  return n;
}

namespace {

// Counts the occurrences of the given old designators in one pass. Old
// designators holding a quote are searched for as the run does.
class Counter {
 public:
  explicit Counter(const std::vector<const std::string*>& olds) {
    for (const std::string* old : olds) {
      if (old->find('"') != npos) {
        FQuoted.emplace(*old, Searched{Quoted(*old), {}});
      } else if (!FPlain.count(*old)) {
        FPlain.emplace(*old, TPlaceCounts{});
        if (!old->empty()) FEnds.set(EndsKey(*old));
        FMinLen = std::min(FMinLen, old->size());
        FMaxLen = std::max(FMaxLen, old->size());
      }
    }
  }

  void Line(std::string_view line, const std::vector<size_t>& quotes) {
    if (!FPlain.empty()) {
      TPlaceCounts* counts = nullptr;
      ForEachMatchedGap(
          line, quotes,
          [&](std::string_view content) {
            // Most gaps are nets, pins and numbers: their length and their
            // first and last bytes rule most out before any hashing.
            if (content.size() < FMinLen || content.size() > FMaxLen ||
                (!content.empty() && !FEnds.test(EndsKey(content))))
              return false;
            auto it = FPlain.find(content);
            counts = it == FPlain.end() ? nullptr : &it->second;
            return counts != nullptr;
          },
          [&](std::string_view, size_t quote) {
            ++(*counts)[size_t(PlaceOf(line, quote))];
          });
    }
    for (auto& [old, searched] : FQuoted) {
      const std::string& quoted = searched.quoted;
      for (size_t at = Pos(quoted, line); at != npos;
           at = Pos(quoted, line, at + quoted.size()))
        ++searched.counts[size_t(PlaceOf(line, at))];
    }
  }

  const TPlaceCounts& Of(std::string_view old) const {
    auto it = FPlain.find(old);
    return it != FPlain.end() ? it->second : FQuoted.at(old).counts;
  }

 private:
  // Keys are views of the pairs' old designators.
  struct Searched {
    std::string quoted;
    TPlaceCounts counts;
  };
  std::unordered_map<std::string_view, TPlaceCounts> FPlain;
  std::unordered_map<std::string_view, Searched> FQuoted;
  size_t FMinLen = SIZE_MAX, FMaxLen = 0;
  std::bitset<65536> FEnds;
  static size_t EndsKey(std::string_view s) {
    return (size_t(static_cast<unsigned char>(s.front())) << 8) |
           static_cast<unsigned char>(s.back());
  }
};

std::vector<const std::string*> OldsOf(const std::vector<TReplPair>& pairs) {
  std::vector<const std::string*> olds;
  olds.reserve(pairs.size());
  for (const TReplPair& p : pairs) olds.push_back(&p.Old);
  return olds;
}

bool HasMarker(const std::string& d) {
  return d.find('"') != npos || Pos(msg::ReplaceMarker, d) != npos;
}

bool HasBadChar(const std::string& d) {
  return std::any_of(d.begin(), d.end(), IsRefdesBadChar);
}

// The pairs' findings, given the file's designators and where each old
// designator stands.
using TNameSet = std::unordered_set<std::string_view>;

// A designator that no marked form can meet: without a colon or a quote.
bool IsPlainName(std::string_view d) { return d.find_first_of(":\"") == npos; }

bool IsPlainList(const std::vector<TReplPair>& pairs) {
  return std::all_of(pairs.begin(), pairs.end(), [](const TReplPair& p) {
    return IsPlainName(p.Old) && IsPlainName(p.New);
  });
}

// The flags that a pair's own sides give.
unsigned SideFlags(const TReplPair& p) {
  unsigned flags = 0;
  if (p.Old.empty() || p.New.empty()) flags |= cfEmpty;
  if (HasMarker(p.Old) || HasMarker(p.New)) flags |= cfMarker;
  if (HasBadChar(p.Old) || HasBadChar(p.New)) flags |= cfBadChar;
  return flags;
}

TNameSet NameSet(const std::vector<std::string>& comps) {
  TNameSet set(comps.begin(), comps.end());
  return set;
}

// The pairs' findings, given the file's designators (`present` holding
// them too) and where each old designator stands.
template <class CountsOf>
std::vector<TPairCheck> Judge(const std::vector<std::string>& comps,
                              const TNameSet& present,
                              const std::vector<TReplPair>& pairs,
                              CountsOf&& countsOf) {
  // The first pair of each old designator: the one the run applies.
  std::unordered_map<std::string_view, size_t> first;
  first.reserve(pairs.size());
  for (size_t k = 0; k < pairs.size(); ++k) first.emplace(pairs[k].Old, k);

  // A component's final name is what the run makes of its quoted
  // designator standing alone. Where neither it nor any pair holds a colon
  // or a quote, no marked form can meet another text, and that is the new
  // designator of the first pair with its old one: the renamer, costly to
  // build for a long list, is needed only for the others.
  const bool plainPairs = IsPlainList(pairs);
  std::unique_ptr<TAloneRenamer> alone;
  std::deque<std::string> odd;  // final names of the others, kept for views
  std::unordered_map<std::string_view, size_t> finals;
  finals.reserve(comps.size());
  for (const std::string& d : comps) {
    if (plainPairs && IsPlainName(d)) {
      auto it = first.find(d);
      ++finals[it == first.end() ? std::string_view(d)
                                 : std::string_view(pairs[it->second].New)];
      continue;
    }
    if (!alone) alone = std::make_unique<TAloneRenamer>(pairs);
    // The line that comes back, without its outer quotes: a pair's new
    // designator N names the component when the line is "N".
    std::string line = alone->Line(d);
    odd.push_back(line.size() >= 2 && line.front() == '"' && line.back() == '"'
                      ? line.substr(1, line.size() - 2)
                      : std::string(1, '\0') + line);
    ++finals[odd.back()];
  }

  std::vector<TPairCheck> out(pairs.size());
  for (size_t k = 0; k < pairs.size(); ++k) {
    const TReplPair& p = pairs[k];
    TPairCheck& c = out[k];
    c.Old = p.Old;
    c.New = p.New;
    c.ByPlace = countsOf(p.Old);
    c.Flags = SideFlags(p);
    if (!present.count(p.Old)) c.Flags |= cfMissing;
    if (first.at(p.Old) != k) c.Flags |= cfRepeated;
    auto f = finals.find(p.New);
    c.NamedNewAfter = f == finals.end() ? 0 : f->second;
    if (c.NamedNewAfter >= 2) c.Flags |= cfDuplicate;
    if (c.InOthers() > 0) c.Flags |= cfCollides;
  }
  return out;
}

}  // namespace

TFileCheck CheckText(std::string_view text,
                     const std::vector<TReplPair>& pairs) {
  TFileCheck file;
  file.Comps = NetlistDesignators(text);
  Counter counter(OldsOf(pairs));
  ForEachLineQuotes(
      text, [&](std::string_view line, const std::vector<size_t>& quotes) {
        counter.Line(line, quotes);
      });
  file.Pairs = Judge(file.Comps, NameSet(file.Comps), pairs,
                     [&](const std::string& old) { return counter.Of(old); });
  return file;
}

TFileCheck CheckFile(const std::string& path,
                     const std::vector<TReplPair>& pairs) {
  // As CheckText, reading the file in blocks: only the netlist block,
  // which the components come from, is kept (as the joined text the reader
  // takes, from its key through the parenthesis that closes it).
  Counter counter(OldsOf(pairs));
  std::string netlist;
  enum { kBefore, kInside, kAfter } state = kBefore;
  long long depth = 0;
  ReadSourceBlocks(path, [&](std::string_view lines) {
    ForEachLineQuotes(
        lines, [&](std::string_view line, const std::vector<size_t>& quotes) {
          if (state != kAfter) {
            size_t from = 0;
            if (state == kBefore) {
              from = Pos(msg::NetlistKey, line);
              if (from != npos) state = kInside;
            }
            if (state == kInside) {
              const std::string_view part = line.substr(from);
              netlist.append(part).append("\r\n");
              for (char c : part) {
                depth += c == '(' ? 1 : c == ')' ? -1 : 0;
                if (depth == 0) {
                  state = kAfter;
                  break;
                }
              }
            }
          }
          counter.Line(line, quotes);
        });
  });
  TFileCheck file;
  file.Comps = NetlistDesignators(netlist);
  file.Pairs = Judge(file.Comps, NameSet(file.Comps), pairs,
                     [&](const std::string& old) { return counter.Of(old); });
  return file;
}

// ------------------------------------------------------------- the index

struct TCheckIndex::Counts {
  // By old designator; keys are views of `Olds`.
  std::unordered_map<std::string_view, TPlaceCounts> ByOld;
  std::deque<std::string> Olds;
  TNameSet Present;  // the components' designators
  // How many components bear each designator; keys are views of FComps.
  std::unordered_map<std::string_view, size_t> Mult;
  bool PlainComps = true;  // no designator holds a colon or a quote

  // Counts, in one pass over `text`, those of `olds` not counted yet.
  void Add(std::string_view text, const std::vector<const std::string*>& olds) {
    std::vector<const std::string*> fresh;
    TNameSet seen;
    for (const std::string* old : olds)
      if (!ByOld.count(*old) && seen.insert(*old).second) fresh.push_back(old);
    if (fresh.empty()) return;
    Counter counter(fresh);
    ForEachLineQuotes(
        text, [&](std::string_view line, const std::vector<size_t>& quotes) {
          counter.Line(line, quotes);
        });
    for (const std::string* old : fresh)
      ByOld.emplace(Olds.emplace_back(*old), counter.Of(*old));
  }
};

TCheckIndex::TCheckIndex() : FCounts(std::make_unique<Counts>()) {}
TCheckIndex::~TCheckIndex() = default;
TCheckIndex::TCheckIndex(TCheckIndex&&) noexcept = default;
TCheckIndex& TCheckIndex::operator=(TCheckIndex&&) noexcept = default;

TCheckIndex::TCheckIndex(TBytes text, std::vector<std::string> comps)
    : FText(std::move(text)),
      FComps(std::move(comps)),
      FCounts(std::make_unique<Counts>()),
      FHasBoard(true) {
  FCounts->Present = NameSet(FComps);
  for (const std::string& d : FComps) {
    ++FCounts->Mult[d];
    FCounts->PlainComps = FCounts->PlainComps && IsPlainName(d);
  }
  // The pairs that the window makes from components have these old
  // designators; counting them now leaves nothing to count later.
  std::vector<const std::string*> olds;
  olds.reserve(FComps.size());
  for (const std::string& d : FComps) olds.push_back(&d);
  FCounts->Add(std::string_view(FText.data(), FText.size()), olds);
}

TFileCheck TCheckIndex::Check(const std::vector<TReplPair>& pairs) const {
  // An old designator that is no component's (from a list file) costs one
  // pass the first time, and is remembered.
  FCounts->Add(std::string_view(FText.data(), FText.size()), OldsOf(pairs));
  TFileCheck file;
  file.Pairs =
      Judge(FComps, FCounts->Present, pairs,
            [&](const std::string& old) { return FCounts->ByOld.at(old); });
  return file;
}

void TCheckIndex::UpdateNew(std::vector<TPairCheck>& checks,
                            const std::vector<TReplPair>& pairs, size_t k,
                            const std::string& was) const {
  if (!FCounts->PlainComps || !IsPlainList(pairs) || !IsPlainName(was) ||
      checks.size() != pairs.size()) {
    checks = Check(pairs).Pairs;
    return;
  }
  TPairCheck& changed = checks[k];
  changed.New = pairs[k].New;
  changed.Flags =
      (changed.Flags & ~(cfEmpty | cfMarker | cfBadChar)) | SideFlags(pairs[k]);
  // With plain names a component ends up with the new designator of the
  // first pair of its old one, or keeps its own: so N names the components
  // of the first pairs that give N, and those named N that no pair renames.
  auto mult = [&](std::string_view d) {
    auto it = FCounts->Mult.find(d);
    return it == FCounts->Mult.end() ? size_t(0) : it->second;
  };
  for (const std::string* name : {&was, &pairs[k].New}) {
    size_t named = 0;
    bool renamed = false;
    for (size_t j = 0; j < pairs.size(); ++j) {
      if (!(checks[j].Flags & cfRepeated) && pairs[j].New == *name)
        named += mult(pairs[j].Old);
      renamed = renamed || pairs[j].Old == *name;
    }
    if (!renamed) named += mult(*name);
    for (size_t j = 0; j < pairs.size(); ++j) {
      if (pairs[j].New != *name) continue;
      checks[j].NamedNewAfter = named;
      checks[j].Flags = named >= 2 ? checks[j].Flags | cfDuplicate
                                   : checks[j].Flags & ~cfDuplicate;
    }
  }
}

// ------------------------------------------------ the window's sentences

namespace {

std::string Q(const std::string& cp1251) {
  return "\"" + Cp1251ToUtf8(cp1251) + "\"";
}

// Russian plural forms: one (1, 21, ...), few (2-4, 22-24, ...), many.
const char* PluralRu(size_t n, const char* one, const char* few,
                     const char* many) {
  const size_t d = n % 10, h = n % 100;
  if (d == 1 && h != 11) return one;
  if (d >= 2 && d <= 4 && (h < 12 || h > 14)) return few;
  return many;
}

// "выводы: 1, цепи: 18"
std::string BreakdownRu(const TPairCheck& c) {
  static const std::pair<TPlace, const char*> kinds[] = {
      {TPlace::Pin, "выводы"},         {TPlace::Net, "цепи"},
      {TPlace::Style, "стили"},        {TPlace::Library, "имена в библиотеке"},
      {TPlace::Attribute, "атрибуты"}, {TPlace::Text, "надписи"},
      {TPlace::Other, "прочие тексты"}};
  std::string out;
  for (const auto& [place, name] : kinds)
    if (const size_t n = c.ByPlace[size_t(place)])
      out += (out.empty() ? "" : ", ") + std::string(name) + ": " +
             std::to_string(n);
  return out;
}

std::string AdviceRu(const TPairCheck& c, TCheckFlag flag) {
  switch (flag) {
    case cfEmpty:
      return "Одна из сторон пуста: с таким списком замена не будет "
             "выполнена.";
    case cfMissing:
      return "Компонента " + Q(c.Old) + " нет в файле; " +
             (c.InOthers() ? "замена изменит только другие тексты с тем же "
                             "написанием."
                           : "пара ничего не изменит.");
    case cfRepeated:
      return Q(c.Old) +
             " уже заменяется одной из предыдущих пар; эта пара ничего не "
             "изменит.";
    case cfDuplicate:
      return "После замены обозначение " + Q(c.New) + " получат " +
             std::to_string(c.NamedNewAfter) + " " +
             PluralRu(c.NamedNewAfter, "компонент", "компонента",
                      "компонентов") +
             ".";
    case cfCollides:
      return Q(c.Old) + " стоит ещё в " + std::to_string(c.InOthers()) + " " +
             PluralRu(c.InOthers(), "месте", "местах", "местах") + " (" +
             BreakdownRu(c) + "). Замена изменит и их.";
    case cfMarker:
      return "Одна из сторон содержит кавычку или \"::\" (маркер замены): "
             "результат может отличаться от заданного.";
    case cfBadChar:
      return "Одна из сторон содержит символ, недопустимый в обозначении "
             "(табуляцию, пробел, запятую, дефис или двоеточие).";
  }
  return {};
}

}  // namespace

std::vector<std::string> PairAdviceRu(const TPairCheck& pair) {
  std::vector<std::string> out;
  for (unsigned f : kCheckFlags)
    if (pair.Flags & f) out.push_back(AdviceRu(pair, TCheckFlag(f)));
  return out;
}

std::string CollidesQuestionRu(const std::vector<const TPairCheck*>& pairs) {
  constexpr size_t kNamed = 5;
  std::string out =
      "Старые обозначения этих пар стоят и в других местах файла:\r\n";
  for (size_t i = 0; i < pairs.size() && i < kNamed; ++i) {
    const TPairCheck& c = *pairs[i];
    out += "    " + Cp1251ToUtf8(c.Old) + " → " + Cp1251ToUtf8(c.New) +
           ": ещё " + std::to_string(c.InOthers()) + " (" + BreakdownRu(c) +
           ")\r\n";
  }
  if (pairs.size() > kNamed)
    out += "    и ещё " + std::to_string(pairs.size() - kNamed) + "\r\n";
  return out +
         "\r\n«Только обозначения» заменит их только там, где они обозначают "
         "компоненты, а цепи, выводы, стили и прочие тексты оставит как "
         "есть.\r\n«Все вхождения» заменит каждый текст в кавычках с тем же "
         "написанием.\r\n«Отмена» ничего не запишет.";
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
