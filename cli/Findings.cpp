/*
 * Words a pair's check for the user: its flags become sentences and its counts per kind of place
 * become lists of nouns. Sentence picks the wording for one flag, handing merges to Merges and
 * collisions to Collides, which passes on to ByRun once the run is known. The nouns come from one
 * table, and designators go through ShownDesignator on their way into a message. Nothing is kept
 * between calls, so the order of calls doesn't matter.
 */
#include "Findings.h"

#include "Command.h"

using namespace korvane;

namespace cli {

namespace {

// The order of the rows is the order in which Breakdown lists the kinds. Designator has no row on
// purpose: Breakdown leaves it out for that reason, and Noun falls back to NounOther for it.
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
    // With is the other text that ends up as the new one. If it is the new designator itself, as
    // with D1=D6 where D6 already stands, two names tell the story; otherwise With has to be named
    // as a third.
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
  // Counts the places this run renames, for comparison with `others`. With 2 pins, 18 nets and a
  // run of nets, n is 18 of 20, so the sentence lists "18 nets" as renamed and "2 pins" as left,
  // in the plural because 2 remain.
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
  // The narrower case goes first, so that a designator found besides only in lettering gets its
  // own advice and not that for mixed places.
  if (c.OnlyLettering())
    return s + Say(others == 1 ? T::OnlyLetteringIt : T::OnlyLetteringThem);
  if (c.Lettering()) return s + Say(T::SomeLettering);
  return s + Say(others == 1 ? T::DesignatorsOnlyLeavesIt
                             : T::DesignatorsOnlyLeavesThem);
}

}  // namespace

std::string Breakdown(const TPlaceCounts& at, TPlaceSet kinds) {
  std::string out;
  for (const auto& k : kKinds) {
    const size_t n = at[size_t(k.place)];
    if (!n || !(kinds & PlaceBit(k.place))) continue;
    out += (out.empty() ? "" : ", ") + Count(n, k.noun);
  }
  // Lettering with a line break has a count of its own but belongs to the Text kind, so it is
  // listed last and only when Text is asked for. With no count to show, the result is empty, which
  // callers can test.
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

// Takes a single flag, not a mask, so a pair with two flags needs two calls. `run` affects only
// cfCollides. A value outside the cases gives an empty string.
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
      return Say(T::FlagUnsafe);
    case cfMerges:
      return Merges(c);
    case cfScript:
      return Say(T::FlagScript);
  }
  return {};
}

}  // namespace cli
