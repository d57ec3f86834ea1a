#include "Findings.h"

#include "Command.h"
#include "board/Designator.h"
#include "run/Judgement.h"

using namespace korvane;

namespace cli {

namespace {

const struct {
  TPlace place;
  T noun;
} kKinds[] = {{TPlace::Pin, T::NounPin},
              {TPlace::Net, T::NounNet},
              {TPlace::Style, T::NounStyle},
              {TPlace::Library, T::NounLibrary},
              {TPlace::Attribute, T::NounAttribute},
              {TPlace::Text, T::NounText},
              {TPlace::Other, T::NounOther}};

T Noun(TPlace place) {
  for (const auto& k : kKinds)
    if (k.place == place) return k.noun;
  return T::NounOther;
}

std::string Quoted(const std::string& cp1251) {
  return "\"" + ShownDesignator(cp1251) + "\"";
}

// One sentence per kind of place in which the pair merges two texts.
std::string Merges(const TPairCheck& c) {
  const std::string o = Quoted(c.Old), n = Quoted(c.New);
  std::string out;
  for (const TPairCheck::TMerge& m : c.Merges) {
    const std::string one = Singular(Noun(m.In)), many = Plural(Noun(m.In));
    out += out.empty() ? "" : " ";
    if (m.With == c.New)
      out += Say(T::MergeIntoExisting, {one, many, o, n});
    else
      out += Say(T::MergeBoth, {one, many, o, Quoted(m.With), n});
  }
  return out + Say(T::MergeDesignatorsOnly);
}

// What the run `run` renames of the places besides designators, and what
// it leaves, in a sentence's tail.
std::string ByRun(const TPairCheck& c, TPlaceSet run, size_t others) {
  // Lettering ending in a line break is a text only to the run that
  // renames it.
  TPlaceCounts renamed{}, left = c.ByPlace;
  size_t n = 0;
  left[size_t(TPlace::Designator)] = 0;
  for (size_t p = 0; p < kPlaceCount; ++p)
    if (p != size_t(TPlace::Designator) && (run & PlaceBit(TPlace(p)))) {
      renamed[p] = c.ByPlace[p];
      left[p] = 0;
      n += c.ByPlace[p];
    }
  if (n == others)
    return Say(others == 1 ? T::RunRenamesIt : T::RunRenamesThem);
  return Say(
      others - n == 1 ? T::RunRenamesSomeLeavesIt : T::RunRenamesSomeLeavesThem,
      {n ? Breakdown(renamed) : Say(T::NoneOfThem), Breakdown(left)});
}

// Where the old designator also stands, by the run to be made (none: the
// run is still to be chosen).
std::string Collides(const TPairCheck& c, std::optional<TPlaceSet> run) {
  const size_t others = c.InOthers() + c.LetteringWithBreaks();
  std::string s = Say(
      T::CollidesHead,
      {Quoted(c.Old), Count(others, T::NounOtherPlace), Breakdown(c.ByPlace)});
  if (run) return s + ByRun(c, *run, others);
  // Lettering is what the user wants renamed with the parts; pins and
  // nets are not.
  if (c.InOthers())
    s += Say(c.LetteringWithBreaks() ? T::AllRunLeavesBreaks
             : others == 1           ? T::AllRunRenamesIt
                                     : T::AllRunRenamesThem);
  if (c.OnlyLettering())
    return s + Say(others == 1 ? T::OnlyLetteringIt : T::OnlyLetteringThem);
  if (c.Lettering()) return s + Say(T::SomeLettering);
  return s + Say(others == 1 ? T::DesignatorsOnlyLeavesIt
                             : T::DesignatorsOnlyLeavesThem);
}

// Why a side would break the file or could not be listed again.
std::string Unsafe(const TPairCheck& c) {
  const unsigned faults = DesignatorFaults(c.Old) | DesignatorFaults(c.New);
  std::string out;
  if (faults & dfBreaksFile) out = Say(T::FlagUnsafe);
  if (faults & dfEquals) out += (out.empty() ? "" : " ") + Say(T::FlagEquals);
  return out;
}

std::string ScriptWord(unsigned script) {
  return Say(script == kLatin ? T::ScriptLatin : T::ScriptCyrillic);
}

// The letters of each script a side holds: a side that mixes them, or
// sides each of one script, exchanged.
std::string Scripts(const TPairCheck& c) {
  std::string out;
  for (const std::string* side : {&c.Old, &c.New})
    if (ScriptsOf(*side) == (kLatin | kCyrillic))
      out += (out.empty() ? "" : " ") +
             Say(T::FlagScript, {Quoted(*side), LettersOf(*side, kLatin),
                                 LettersOf(*side, kCyrillic)});
  if (!out.empty()) return out;
  const unsigned o = ScriptsOf(c.Old), n = ScriptsOf(c.New);
  return Say(T::FlagScriptExchanged,
             {Quoted(c.Old), ScriptWord(o), LettersOf(c.Old, o), Quoted(c.New),
              ScriptWord(n), LettersOf(c.New, n)});
}

}  // namespace

std::string Breakdown(const TPlaceCounts& at, TPlaceSet kinds) {
  std::string out;
  for (const auto& k : kKinds) {
    const size_t n = at[size_t(k.place)];
    if (!n || !(kinds & PlaceBit(k.place))) continue;
    out += (out.empty() ? "" : ", ") + Count(n, k.noun);
  }
  if (const size_t n = at[kLetteringWithBreaks];
      n && (kinds & PlaceBit(TPlace::Text)))
    out += (out.empty() ? "" : ", ") + Count(n, T::NounTextWithBreak);
  return out;
}

std::string MergedNow(const TPairCheck& c) {
  std::string out;
  for (const TPairCheck::TMerge& m : c.Merges)
    out += (out.empty() ? "" : "; ") +
           Say(T::MergedNow, {Singular(Noun(m.In)), Plural(Noun(m.In)),
                              Quoted(c.Old), Quoted(m.With), Quoted(c.New)});
  return out;
}

std::string Sentence(const TPairCheck& c, TCheckFlag flag,
                     std::optional<TPlaceSet> run) {
  const std::string o = Quoted(c.Old), n = Quoted(c.New);
  switch (flag) {
    case cfEmpty:
      return Say(T::FlagEmpty);
    case cfMissing:
      return Say(c.InOthers() ? T::FlagMissingOthers : T::FlagMissing, {o});
    case cfRepeated:
      return Say(T::FlagRepeated, {o});
    case cfDuplicate:
      return Say(T::FlagDuplicate,
                 {Count(c.NamedNewAfter, T::NounComponent), n});
    case cfCollides:
      return Collides(c, run);
    case cfMarker:
      if (c.MarkedInFile)
        return Say(
            T::FlagMarkerInFile,
            {ShownDesignator(c.Old), Count(c.MarkedInFile, T::NounTime), o});
      return Say(T::FlagMarker);
    case cfBadChar:
      return Say(T::FlagBadChar);
    case cfUnsafe:
      return Unsafe(c);
    case cfMerges:
      return Merges(c);
    case cfScript:
      return Scripts(c);
  }
  return {};
}

std::string AllowWords(unsigned needed) {
  std::string out;
  for (const TConsent kind :
       {ckDuplicates, ckMerges, ckBadChar, ckScript, ckForeign})
    if (needed & kind)
      out += (out.empty() ? "" : ",") + std::string(ConsentWord(kind));
  return out;
}

std::string ForeignSentence(const TSourceChecks& checks) {
  const auto foreign = ForeignPair(checks);
  if (!foreign) return {};
  return Say(T::FlagForeign, {checks[foreign->A].File, checks[foreign->B].File,
                              std::to_string(foreign->Shared),
                              std::to_string(foreign->Smaller)});
}

std::string ConsentRefusal(const TSourceChecks& checks, unsigned needed) {
  std::string out = "korvane-cli: " + Say(T::ConsentHead) + "\n";
  const unsigned flags = FlagsOfConsent(needed) & ~unsigned(cfCollides);
  for (const TFlaggedPair& f : FlaggedPairs(checks, flags)) {
    const TPairCheck& c = *f.Pair;
    out += "  " + *f.File + ": " + ShownDesignator(c.Old) + "=" +
           ShownDesignator(c.New) + "\n";
    for (unsigned flag : kCheckFlags)
      if (c.Flags & flag & flags)
        out += "    - " + Sentence(c, TCheckFlag(flag), kAllPlaces) + "\n";
  }
  if (needed & ckForeign) out += "  " + ForeignSentence(checks) + "\n";
  return out + Say(T::ConsentHint, {AllowWords(needed)}) + "\n";
}

}  // namespace cli
