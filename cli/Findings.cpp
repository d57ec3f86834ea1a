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

std::string Merges(const TPairCheck& c) {
  const std::string o = "\"" + ShownDesignator(c.Old) + "\"",
                    n = "\"" + ShownDesignator(c.New) + "\"";
  const std::string one = Noun(c.MergesIn, false),
                    many = Noun(c.MergesIn, true);
  if (c.MergesWith == c.New)
    return "The " + one + " " + o + " would become " + n + ", which is a " +
           one + " already: two " + many +
           " would be made one. --designators-only leaves them apart.";
  return "The " + many + " " + o + " and \"" + ShownDesignator(c.MergesWith) +
         "\" would both become " + n + ": two " + many +
         " would be made one. --designators-only leaves them apart.";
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
  return out;
}

std::string Sentence(const TPairCheck& c, TCheckFlag flag) {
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
    case cfCollides: {
      std::string s = o + " also stands in " +
                      Plural(c.InOthers(), "other place", "other places") +
                      " (" + Breakdown(c.ByPlace) +
                      "); the run would rename them too. --designators-only "
                      "leaves them alone";
      // Free texts are mostly designators lettered on the board, which the
      // user wants renamed with their parts; pins and nets are not.
      const size_t texts = c.ByPlace[size_t(TPlace::Text)];
      if (texts && texts == c.InOthers())
        return s +
               "; as they are all free texts (lettering on the board), "
               "--places designators,texts renames them with the "
               "designators.";
      if (texts)
        return s +
               "; --places designators,texts renames the free texts with the "
               "designators and leaves the rest alone.";
      return s + ".";
    }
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
