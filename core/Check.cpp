/*
 * Works out what a list of renaming pairs would do to a text, without renaming anything in it.
 * CheckText takes the component designators from the reader, goes through the lines to count the
 * quoted old designators by place, and joins both with the final names into one flagged record per
 * pair. CheckFile feeds it a file's bytes, and Unmatched compares the component lists of finished
 * results.
 */
#include "Check.h"

#include <unordered_map>
#include <unordered_set>

#include "BoardReader.h"
#include "FileIO.h"
#include "Messages.h"
#include "Text.h"

namespace korvane {

// Takes one flag at a time: a combination such as cfEmpty | cfMissing (3) equals no case and gives
// the empty string.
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

// Counts the occurrences of every distinct old designator in one pass. A
// quoted form "D" without a quote inside D matches exactly a gap between
// two neighbouring quotes whose bytes are D; a match takes both quotes, so
// of a run of neighbouring gaps that all read D, every second one matches.
// Old designators holding a quote are searched for as the run does.
class Counter {
 public:
  explicit Counter(const std::vector<TReplPair>& pairs) {
    for (const auto& p : pairs) {
      if (p.Old.find('"') != npos) {
        FQuoted.emplace(p.Old, Searched{"\"" + p.Old + "\"", {}});
      } else if (!FPlain.count(p.Old)) {
        FPlain.emplace(p.Old, TPlaceCounts{});
        FMinLen = std::min(FMinLen, p.Old.size());
        FMaxLen = std::max(FMaxLen, p.Old.size());
      }
    }
  }

  void Line(std::string_view line, const std::vector<size_t>& quotes) {
    std::string_view last;
    bool lastMatched = false;
    // Written as g + 1 because size() - 1 would wrap round on a line without quotes.
    for (size_t g = 0; g + 1 < quotes.size(); ++g) {
      const size_t from = quotes[g] + 1, len = quotes[g + 1] - from;
      bool matched = false;
      // The length test spares a hash lookup: with R1 and C10 as old designators, just gaps of 2
      // or 3 bytes go on. With no plain designators the start values let no length through.
      if (len >= FMinLen && len <= FMaxLen) {
        const std::string_view content = line.substr(from, len);
        auto it = FPlain.find(content);
        // In "R1"R1"R1" the first gap matches, the second has lost its opening quote to the first,
        // and the third matches again: two in all. A neighbour with other text may share the
        // quote, as each designator is counted on its own.
        if (it != FPlain.end() && !(lastMatched && last == content)) {
          ++it->second[size_t(PlaceOf(line, quotes[g]))];
          matched = true;
        }
        last = content;
      } else {
        last = {};
      }
      lastMatched = matched;
    }
    for (auto& [old, searched] : FQuoted) {
      const std::string& quoted = searched.quoted;
      for (size_t at = Pos(quoted, line); at != npos;
           at = Pos(quoted, line, at + quoted.size()))
        ++searched.counts[size_t(PlaceOf(line, at))];
    }
  }

  // The argument has to be one of the constructor's old designators; at() throws std::out_of_range
  // for another.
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
};

bool HasMarker(const std::string& d) {
  return d.find('"') != npos || Pos(msg::ReplaceMarker, d) != npos;
}

}  // namespace

TFileCheck CheckText(std::string_view text,
                     const std::vector<TReplPair>& pairs) {
  TFileCheck file;
  {
    TCompList comps;
    LoadCompsFromText(JoinedText(text), TReplList(), comps);
    file.Comps.reserve(static_cast<size_t>(comps.Count()));
    for (int i = 0; i < comps.Count(); ++i)
      file.Comps.push_back(comps.Items(i).Refdes);
  }
  Counter counter(pairs);
  ForEachLineQuotes(
      text, [&](std::string_view line, const std::vector<size_t>& quotes) {
        counter.Line(line, quotes);
      });

  // A component's final name is what the run makes of its quoted
  // designator standing alone.
  const TAloneRenamer alone(pairs);
  std::unordered_map<std::string, size_t> finals;
  for (const std::string& d : file.Comps) ++finals[alone.Line(d)];
  // The set holds views into file.Comps, so that vector must not change from here on.
  const std::unordered_set<std::string_view> present(file.Comps.begin(),
                                                     file.Comps.end());
  std::unordered_set<std::string_view> seenOld;
  for (const TReplPair& p : pairs) {
    TPairCheck c;
    c.Old = p.Old;
    c.New = p.New;
    c.ByPlace = counter.Of(p.Old);
    if (p.Old.empty() || p.New.empty()) c.Flags |= cfEmpty;
    if (!present.count(p.Old)) c.Flags |= cfMissing;
    // The insertion fails from the second pair on: of A to B and A to C, just the latter is
    // flagged.
    if (!seenOld.insert(p.Old).second) c.Flags |= cfRepeated;
    // The keys are renamed quoted designators, so New needs its quotes here. If R1 becomes R2
    // while another component stays R2, the count is 2 and the pair gets cfDuplicate.
    auto f = finals.find("\"" + p.New + "\"");
    c.NamedNewAfter = f == finals.end() ? 0 : f->second;
    if (c.NamedNewAfter >= 2) c.Flags |= cfDuplicate;
    if (c.InOthers() > 0) c.Flags |= cfCollides;
    if (HasMarker(p.Old) || HasMarker(p.New)) c.Flags |= cfMarker;
    file.Pairs.push_back(std::move(c));
  }
  return file;
}

TFileCheck CheckFile(const std::string& path,
                     const std::vector<TReplPair>& pairs) {
  const TBytes text = ReadFileBytes(path);
  return CheckText(std::string_view(text.data(), text.size()), pairs);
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
      // For files holding R1, R2 and R2, R3, R3, the first list is R3, once, and the second is R1.
      for (const std::string& d : files[g].Comps)
        if (!own.count(d) && listed.insert(d).second) out[f].push_back(d);
    }
  }
  return out;
}

}  // namespace korvane
