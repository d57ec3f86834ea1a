#include "texts/Findings.h"

#include "board/Designator.h"
#include "run/Judgement.h"
#include "texts/Say.h"

namespace korvane::texts {

namespace {

// Each kind with its noun, and, for a kind whose places all name one object
// (a net, a style, a library name), what one of its places is to it.
const struct {
  TPlace place;
  T noun;
  T use;   // T::Count: each place is an object of its own
  T uses;  // the same uses, of several objects
} kKinds[] = {
    {TPlace::Pin, T::NounPin, T::Count, T::Count},
    {TPlace::Net, T::NounNet, T::NounConnection, T::NounNetConnection},
    {TPlace::Style, T::NounStyle, T::NounUse, T::NounStyleUse},
    {TPlace::Library, T::NounLibrary, T::NounMention, T::NounLibraryMention},
    {TPlace::Attribute, T::NounAttribute, T::Count, T::Count},
    {TPlace::Text, T::NounText, T::Count, T::Count},
    {TPlace::Other, T::NounOther, T::Count, T::Count}};

T Noun(TPlace place) {
  for (const auto& k : kKinds)
    if (k.place == place) return k.noun;
  return T::NounOther;
}

void Join(std::string& out, const std::string& part) {
  out += (out.empty() ? "" : ", ") + part;
}

class TWords {
 public:
  TWords(const TRunNames& names, TLanguage language)
      : FNames(names), FLanguage(language) {}

  std::string Say(T id, const std::vector<std::string>& args = {}) const {
    return texts::Say(id, FLanguage, args);
  }
  // A pattern that names the runs: {1} designators only, {2} with
  // lettering, {3} every place.
  std::string SayRuns(T id) const {
    return Say(
        id, {FNames.DesignatorsOnly, FNames.WithLettering, FNames.AllPlaces});
  }
  std::string Count(size_t n, T noun) const {
    return texts::Count(n, noun, FLanguage);
  }
  std::string Breakdown(const TPairCheck& c, const TPlaceCounts& at) const {
    return texts::Breakdown(at, c.Old, FLanguage);
  }
  TLanguage Language() const { return FLanguage; }

 private:
  const TRunNames& FNames;
  TLanguage FLanguage;
};

// One sentence per kind of place in which the pair merges two texts.
std::string Merges(const TPairCheck& c, const TWords& w) {
  const std::string o = Quoted(c.Old), n = Quoted(c.New);
  std::string out;
  for (const TPairCheck::TMerge& m : c.Merges) {
    const std::string one = Singular(Noun(m.In), w.Language()),
                      many = Plural(Noun(m.In), w.Language());
    out += out.empty() ? "" : " ";
    if (m.With == c.New)
      out += w.Say(T::MergeIntoExisting, {one, many, o, n});
    else
      out += w.Say(T::MergeBoth, {one, many, o, Quoted(m.With), n});
  }
  return out + w.SayRuns(T::MergeDesignatorsOnly);
}

// What the run `run` renames of the places besides designators, and what
// it leaves, in a sentence's tail.
std::string ByRun(const TPairCheck& c, TPlaceSet run, size_t others,
                  const TWords& w) {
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
    return w.Say(others == 1 ? T::RunRenamesIt : T::RunRenamesThem);
  return w.Say(
      others - n == 1 ? T::RunRenamesSomeLeavesIt : T::RunRenamesSomeLeavesThem,
      {n ? w.Breakdown(c, renamed) : w.Say(T::NoneOfThem),
       w.Breakdown(c, left)});
}

// Where the old designator also stands, by the run to be made (none: the
// run is still to be chosen).
std::string Collides(const TPairCheck& c, std::optional<TPlaceSet> run,
                     const TWords& w) {
  const size_t others = c.InOthers() + c.LetteringWithBreaks();
  std::string s =
      w.Say(T::CollidesHead, {Quoted(c.Old), w.Count(others, T::NounOtherPlace),
                              w.Breakdown(c, c.ByPlace)});
  if (run) return s + ByRun(c, *run, others, w);
  // Lettering is what the user wants renamed with the parts; pins and
  // nets are not.
  if (c.InOthers())
    s += w.SayRuns(c.LetteringWithBreaks() ? T::AllRunLeavesBreaks
                   : others == 1           ? T::AllRunRenamesIt
                                           : T::AllRunRenamesThem);
  if (c.OnlyLettering())
    return s +
           w.SayRuns(others == 1 ? T::OnlyLetteringIt : T::OnlyLetteringThem);
  if (c.Lettering()) return s + w.SayRuns(T::SomeLettering);
  return s + w.SayRuns(others == 1 ? T::DesignatorsOnlyLeavesIt
                                   : T::DesignatorsOnlyLeavesThem);
}

// Why a side would break the file or could not be listed again.
std::string Unsafe(const TPairCheck& c, const TWords& w) {
  const unsigned faults = DesignatorFaults(c.Old) | DesignatorFaults(c.New);
  std::string out;
  if (faults & dfBreaksFile) out = w.Say(T::FlagUnsafe);
  if (faults & dfEquals) out += (out.empty() ? "" : " ") + w.Say(T::FlagEquals);
  return out;
}

// Each side that holds characters no designator may hold, naming them in
// the order of kBadChars.
std::string BadChars(const TPairCheck& c, const TWords& w) {
  static const T kNames[] = {T::CharTab, T::CharBlank, T::CharComma,
                             T::CharHyphen, T::CharColon};
  static_assert(sizeof kNames / sizeof *kNames == kBadChars.size(),
                "a name for each character");
  std::string out;
  for (const std::string* side : {&c.Old, &c.New}) {
    std::vector<std::string> names;
    for (size_t i = 0; i < kBadChars.size(); ++i)
      if (side->find(kBadChars[i]) != std::string::npos)
        names.push_back(w.Say(kNames[i]));
    if (names.empty()) continue;
    std::string list = names[0];
    for (size_t i = 1; i < names.size(); ++i)
      list +=
          (i + 1 < names.size() ? ", " : " " + w.Say(T::And) + " ") + names[i];
    out +=
        (out.empty() ? "" : " ") + w.Say(T::FlagBadChar, {Quoted(*side), list});
  }
  return out;
}

// The letters of each script a side holds: a side that mixes them, or
// sides each of one script, exchanged.
std::string Scripts(const TPairCheck& c, const TWords& w) {
  std::string out;
  for (const std::string* side : {&c.Old, &c.New})
    if (ScriptsOf(*side) == (kLatin | kCyrillic))
      out += (out.empty() ? "" : " ") +
             w.Say(T::FlagScript, {Quoted(*side), LettersOf(*side, kLatin),
                                   LettersOf(*side, kCyrillic)});
  if (!out.empty()) return out;
  const unsigned o = ScriptsOf(c.Old), n = ScriptsOf(c.New);
  const auto script = [&](unsigned s) {
    return w.Say(s == kLatin ? T::ScriptLatin : T::ScriptCyrillic);
  };
  return w.Say(T::FlagScriptExchanged,
               {Quoted(c.Old), script(o), LettersOf(c.Old, o), Quoted(c.New),
                script(n), LettersOf(c.New, n)});
}

}  // namespace

std::string Breakdown(const TPlaceCounts& at, const std::string& old,
                      TLanguage language, TPlaceSet kinds, bool breaksApart) {
  std::string out;
  for (const auto& k : kKinds) {
    size_t n = at[size_t(k.place)];
    if (k.place == TPlace::Text && !breaksApart) n += at[kLetteringWithBreaks];
    if (k.place == TPlace::Other && (kinds & PlaceBit(TPlace::Other))) {
      // Components' values are named as what they are.
      if (const size_t values = at[kComponentValues])
        Join(out, Count(values, T::NounValue, language));
      n -= at[kComponentValues];
    }
    if (!n || !(kinds & PlaceBit(k.place))) continue;
    if (k.use == T::Count)
      Join(out, Count(n, k.noun, language));
    else
      Join(out, Say(T::NamedObject, language,
                    {Singular(k.noun, language), Quoted(old),
                     Count(n, k.use, language)}));
  }
  if (const size_t n = at[kLetteringWithBreaks];
      n && breaksApart && (kinds & PlaceBit(TPlace::Text)))
    Join(out, Count(n, T::NounTextWithBreak, language));
  return out;
}

std::string BreakdownOfMany(const TPlaceCounts& at, TLanguage language,
                            TPlaceSet kinds) {
  std::string out;
  for (const auto& k : kKinds) {
    size_t n = at[size_t(k.place)];
    if (k.place == TPlace::Other && (kinds & PlaceBit(TPlace::Other))) {
      if (const size_t values = at[kComponentValues])
        Join(out, Count(values, T::NounValue, language));
      n -= at[kComponentValues];
    }
    if (n && (kinds & PlaceBit(k.place)))
      Join(out, Count(n, k.use == T::Count ? k.noun : k.uses, language));
  }
  if (const size_t n = at[kLetteringWithBreaks];
      n && (kinds & PlaceBit(TPlace::Text)))
    Join(out, Count(n, T::NounTextWithBreak, language));
  return out;
}

std::string Sentence(const TPairCheck& c, TCheckFlag flag,
                     const TRunNames& names, TLanguage language,
                     std::optional<TPlaceSet> run) {
  const TWords w(names, language);
  const std::string o = Quoted(c.Old), n = Quoted(c.New);
  switch (flag) {
    case cfEmpty:
      return w.Say(T::FlagEmpty);
    case cfMissing:
      return w.Say(c.InOthers() ? T::FlagMissingOthers : T::FlagMissing, {o});
    case cfRepeated:
      return w.Say(T::FlagRepeated, {o});
    case cfDuplicate:
      return w.Say(T::FlagDuplicate,
                   {w.Count(c.NamedNewAfter, T::NounComponent), n});
    case cfCollides:
      return Collides(c, run, w);
    case cfMarker:
      if (c.MarkedInFile)
        return w.Say(
            T::FlagMarkerInFile,
            {ShownDesignator(c.Old), w.Count(c.MarkedInFile, T::NounTime), o});
      return w.Say(T::FlagMarker);
    case cfBadChar:
      return BadChars(c, w);
    case cfUnsafe:
      return Unsafe(c, w);
    case cfMerges:
      return Merges(c, w);
    case cfScript:
      return Scripts(c, w);
  }
  return {};
}

std::vector<std::string> PairSentences(const TPairCheck& c,
                                       const TRunNames& names,
                                       TLanguage language) {
  std::vector<std::string> out;
  // A pair the run refuses is not renamed at all: what the marker would
  // make of the result would contradict that.
  const bool refused = c.Flags & RefusingFlags();
  for (unsigned f : kCheckFlags)
    if ((c.Flags & f) && !(refused && f == cfMarker))
      out.push_back(Sentence(c, TCheckFlag(f), names, language));
  return out;
}

std::string MergedNow(const TPairCheck& c, TLanguage language) {
  std::string out;
  for (const TPairCheck::TMerge& m : c.Merges)
    out += (out.empty() ? "" : "; ") +
           Say(T::MergedNow, language,
               {Singular(Noun(m.In), language), Plural(Noun(m.In), language),
                Quoted(c.Old), Quoted(m.With), Quoted(c.New)});
  return out;
}

std::string RenamedReport(const TFileCheck& check, TPlaceSet places,
                          TLanguage language) {
  if (check.Pairs.empty()) return Say(T::RenamedNoPairs, language);
  const TRenamedCounts n = CountRenamed(check, places);
  // The breakdown leaves designators out.
  const std::string changed = BreakdownOfMany(n.Other, language, places);
  return Say(T::Renamed, language,
             {Count(n.Designators, T::NounDesignator, language),
              Count(n.Places, T::NounPlace, language),
              changed.empty() ? Say(T::NoOtherChanged, language)
                              : Say(T::OtherChanged, language, {changed})});
}

T SyncWhyWords(TSyncWhy why) {
  switch (why) {
    case TSyncWhy::NoCounterpart:
      return T::SyncWhyNoCounterpart;
    case TSyncWhy::NotConfident:
      return T::SyncWhyNotConfident;
    case TSyncWhy::SharedName:
      return T::SyncWhyShared;
    case TSyncWhy::NameTaken:
      break;
  }
  return T::SyncWhyTaken;
}

}  // namespace korvane::texts
