#include "Findings.h"

#include "Command.h"

using namespace korvane;

namespace cli {

namespace {

const struct {
  TPlace place;
  const char *one, *many;
} kKinds[] = {{TPlace::Pin, "pin", "pins"},
              {TPlace::Net, "net", "nets"},
              {TPlace::Style, "pad/via/text style", "pad/via/text styles"},
              {TPlace::Library, "library name", "library names"},
              {TPlace::Attribute, "attribute", "attributes"},
              {TPlace::Text, "free text", "free texts"},
              {TPlace::Other, "other text", "other texts"}};

const char* Noun(TPlace place, bool many) {
  for (const auto& k : kKinds)
    if (k.place == place) return many ? k.many : k.one;
  return "";
}

// One sentence per kind of place in which the pair merges two texts.
std::string Merges(const TPairCheck& c) {
  const std::string o = "\"" + ShownDesignator(c.Old) + "\"",
                    n = "\"" + ShownDesignator(c.New) + "\"";
  std::string out;
  for (const TPairCheck::TMerge& m : c.Merges) {
    const std::string one = Noun(m.In, false), many = Noun(m.In, true);
    out += out.empty() ? "" : " ";
    if (m.With == c.New)
      out += "The " + one + " " + o + " would become " + n + ", which is a " +
             one + " already: two " + many + " would be made one.";
    else
      out += "The " + many + " " + o + " and \"" + ShownDesignator(m.With) +
             "\" would both become " + n + ": two " + many +
             " would be made one.";
  }
  return out + " --designators-only leaves them apart.";
}

// Where the old designator also stands, by the run to be made (none: the
// run is still to be chosen).
std::string Collides(const TPairCheck& c, std::optional<TPlaceSet> run) {
  const std::string o = "\"" + ShownDesignator(c.Old) + "\"";
  const size_t others = c.InOthers() + c.LetteringWithBreaks();
  std::string s = o + " also stands in " +
                  Plural(others, "other place", "other places") + " (" +
                  Breakdown(c.ByPlace) + ")";
  if (run) {
    // What the run renames, and what it leaves (lettering ending in a line
    // break is a text only to the run that renames it).
    TPlaceCounts renamed{}, left = c.ByPlace;
    size_t n = 0;
    left[size_t(TPlace::Designator)] = 0;
    for (size_t p = 0; p < kPlaceCount; ++p)
      if (p != size_t(TPlace::Designator) && (*run & PlaceBit(TPlace(p)))) {
        renamed[p] = c.ByPlace[p];
        left[p] = 0;
        n += c.ByPlace[p];
      }
    if (n == others)
      return s + (others == 1 ? "; this run renames it too."
                              : "; this run renames them too.");
    return s + "; this run renames " +
           (n ? Breakdown(renamed) : std::string("none of them")) +
           " and leaves " + Breakdown(left) + " as " +
           (others - n == 1 ? "it is." : "they are.");
  }
  // Lettering is what the user wants renamed with the parts; pins and
  // nets are not.
  if (c.InOthers())
    s += c.LetteringWithBreaks()
             ? "; renaming every place (--places all) renames all but the "
               "lettering ending in a line break"
         : others == 1 ? "; the run of every place would rename it too"
                       : "; the run of every place would rename them too";
  if (c.OnlyLettering())
    return s + (others == 1
                    ? ". As it is lettering (a free text on the board), "
                      "--with-lettering renames it with the designator; "
                      "--designators-only leaves it alone."
                    : ". As they are all lettering (free texts on the "
                      "board), --with-lettering renames them with the "
                      "designators; --designators-only leaves them alone.");
  if (c.Lettering())
    return s +
           ". --with-lettering renames the lettering with the designators and "
           "leaves the rest alone; --designators-only leaves them all alone.";
  return s + (others == 1 ? ". --designators-only leaves it alone."
                          : ". --designators-only leaves them alone.");
}

}  // namespace

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Breakdown(const TPlaceCounts& at, TPlaceSet kinds) {
  std::string out;
  for (const auto& k : kKinds) {
    const size_t n = at[size_t(k.place)];
    if (!n || !(kinds & PlaceBit(k.place))) continue;
    out += (out.empty() ? "" : ", ") + Plural(n, k.one, k.many);
  }
  if (const size_t n = at[kLetteringWithBreaks];
      n && (kinds & PlaceBit(TPlace::Text)))
    out += (out.empty() ? "" : ", ") +
           Plural(n, "free text ending in a line break",
                  "free texts ending in a line break");
  return out;
}

std::string MergedNow(const TPairCheck& c) {
  std::string out;
  for (const TPairCheck::TMerge& m : c.Merges)
    out += (out.empty() ? "" : "; ") + std::string(Noun(m.In, true)) + " \"" +
           ShownDesignator(c.Old) + "\" and \"" + ShownDesignator(m.With) +
           "\" are now one " + Noun(m.In, false) + " \"" +
           ShownDesignator(c.New) + "\"";
  return out;
}

std::string Sentence(const TPairCheck& c, TCheckFlag flag,
                     std::optional<TPlaceSet> run) {
  const std::string o = "\"" + ShownDesignator(c.Old) + "\"",
                    n = "\"" + ShownDesignator(c.New) + "\"";
  switch (flag) {
    case cfEmpty:
      return "A side is empty, so the run would refuse the whole list.";
    case cfMissing:
      return "No component is named " + o +
             (c.InOthers() ? "; the run would only change other texts that "
                             "spell it."
                           : "; the pair changes nothing.");
    case cfRepeated:
      return "An earlier pair already renames " + o +
             ", so this pair changes nothing.";
    case cfDuplicate:
      return "After the run, " + std::to_string(c.NamedNewAfter) +
             " components would be named " + n + ".";
    case cfCollides:
      return Collides(c, run);
    case cfMarker:
      if (c.MarkedInFile)
        return "The file holds \"" + ShownDesignator(c.Old) + "::\" " +
               Plural(c.MarkedInFile, "time", "times") +
               ", which the run renames as it renames " + o + ".";
      return "A side holds a double quote or \"::\", the run's marker, so the "
             "result may not be what the pair says.";
    case cfBadChar:
      return "A side holds a TAB, blank, comma, hyphen, colon or \"=\", which "
             "a designator may not hold; the window's editor refuses them.";
    case cfUnsafe:
      return "A side holds a double quote or a control character, or begins "
             "or ends with a blank: written into the file it would break it, "
             "so the run refuses the list.";
    case cfMerges:
      return Merges(c);
    case cfScript:
      return "Latin and Cyrillic letters are mixed (a Latin C and a Cyrillic "
             "С look alike): check that each letter is the one you mean.";
  }
  return {};
}

std::string CutShortWarning(const std::string& file, size_t line) {
  return file + " ends on line " + std::to_string(line) +
         " inside an open block: it may be cut short (a P-CAD file ends "
         "with a line holding only \")\")";
}

}  // namespace cli
