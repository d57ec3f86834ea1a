/*
 * Builds Russian UTF-8 sentences and multi-line texts about pairs that rename one designator to
 * another: advice for each pair, questions to put before a run, a warning about a cut-off file,
 * and reports of what a run did. AdviceRu words one flag of one pair and serves both PairAdviceRu
 * and ConsentQuestionRu, while MergesRu serves AdviceRu and CollidesQuestionRu. Counts by place
 * pass through BreakdownRu. Nothing is kept between calls: results are built from the checks
 * passed in, and the functions that take pointers to pairs read them without owning them.
 */
#include "texts/FindingsRu.h"

#include <algorithm>
#include <unordered_set>

#include "Messages.h"
#include "board/Designator.h"
#include "text/Cp1251.h"
#include "texts/Say.h"

namespace korvane::texts {

namespace {

// A designator in quotes, as a person reads it.
std::string Quote(const std::string& cp1251) {
  // The sides of a pair are held in CP1251 while the literals around them are UTF-8, so the
  // conversion has to come before the two are joined; without it, a Cyrillic designator would make
  // the whole sentence invalid UTF-8.
  return "\"" + Cp1251ToUtf8(cp1251) + "\"";
}

// The form of a Russian word that follows `n`, by the language's one count
// rule (CountForm): one, few, many.
const char* PluralRu(size_t n, const char* one, const char* few,
                     const char* many) {
  // CountForm's result is used directly as an index, so the order one, few, many is fixed. With
  // "компонент", "компонента", "компонентов", 1 takes the first, 3 the second and 5 the third.
  const char* const forms[] = {one, few, many};
  return forms[CountForm(n, TLanguage::Russian)];
}

// "выводы: 1, цепи: 18"; lettering ending in a line break is lettering
// ("надписи") too.
std::string BreakdownRu(const TPlaceCounts& at, bool lettering = true) {
  // The order of this table is the order of the output. Designator places have no row, so callers
  // can pass a full set of counts and still get only the other places.
  static const std::pair<TPlace, const char*> kinds[] = {
      {TPlace::Pin, "выводы"},         {TPlace::Net, "цепи"},
      {TPlace::Style, "стили"},        {TPlace::Library, "имена в библиотеке"},
      {TPlace::Attribute, "атрибуты"}, {TPlace::Text, "надписи"},
      {TPlace::Other, "прочие тексты"}};
  std::string out;
  for (const auto& [place, name] : kinds) {
    size_t n = at[size_t(place)];
    // Lettering that ends in a line break has a counter of its own and is added here: 2 plain and
    // 1 with a break give "надписи: 3". With `lettering` false the count becomes 0 and the kind
    // drops out of the list, for a caller that states lettering separately.
    if (place == TPlace::Text) n = lettering ? n + at[kLetteringWithBreaks] : 0;
    if (n)
      out += (out.empty() ? "" : ", ") + std::string(name) + ": " +
             std::to_string(n);
  }
  return out;
}

// A kind of place in the words a sentence needs: "of the kinds", "two
// different ones become one", "the kinds" and "as one of the kind".
struct TKindRu {
  // The pointers refer to string literals, so a TKindRu can be copied and returned freely. Each
  // kind spells out whole phrases because gender and case differ between the nouns.
  const char *ofThem, *twoBecomeOne, *them, *asOne;
};
TKindRu KindRu(TPlace place) {
  switch (place) {
    case TPlace::Pin:
      return {"выводов", "два разных вывода станут одним", "Выводы",
              "одним выводом"};
    case TPlace::Net:
      return {"цепей", "две разные цепи станут одной", "Цепи", "одной цепью"};
    case TPlace::Style:
      return {"стилей", "два разных стиля станут одним", "Стили",
              "одним стилем"};
    case TPlace::Library:
      return {"имён в библиотеке", "два разных имени станут одним",
              "Имена в библиотеке", "одним именем"};
    case TPlace::Attribute:
      return {"атрибутов", "два разных атрибута станут одним", "Атрибуты",
              "одним атрибутом"};
    case TPlace::Text:
      return {"надписей", "две разные надписи станут одной", "Надписи",
              "одной надписью"};
    // Takes TPlace::Other and any kind without a case of its own, so a caller always gets four
    // usable phrases.
    default:
      return {"прочих текстов", "два разных текста станут одним", "Тексты",
              "одним текстом"};
  }
}

// One sentence per kind of place in which the pair merges two texts.
std::string MergesRu(const TPairCheck& c) {
  std::string out;
  for (const TPairCheck::TMerge& m : c.Merges) {
    const TKindRu kind = KindRu(m.In);
    out += out.empty() ? "" : " ";
    // When the text merged with is the new name itself, only the old one changes: D1 to D6 where a
    // net D6 already stands. Otherwise two texts both turn into a third, and the sentence has to
    // name all three.
    if (m.With == c.New)
      out += "Среди " + std::string(kind.ofThem) + " " + Quote(c.Old) +
             " станет " + Quote(c.New) + ", а " + Quote(c.New) +
             " там уже есть: " + kind.twoBecomeOne + ".";
    else
      out += "Среди " + std::string(kind.ofThem) + " и " + Quote(c.Old) +
             ", и " + Quote(m.With) + " станут " + Quote(c.New) + ": " +
             kind.twoBecomeOne + ".";
  }
  return out;
}

// The designators that several components would share, with how many.
std::string DuplicatesListRu(const std::vector<const TPairCheck*>& pairs) {
  constexpr size_t kNamed = 5;
  std::string out =
      "После замены одно обозначение получат несколько компонентов:\r\n";
  // Pairs that share a new designator would repeat the same line, so only the first of them is
  // listed. The views point into the pairs' own strings, which must stay unchanged while the set
  // is in use.
  std::unordered_set<std::string_view> named;
  size_t shown = 0, more = 0;
  for (const TPairCheck* c : pairs) {
    if (!named.insert(c->New).second) continue;
    // The duplicate test comes before this limit, so `more` counts distinct designators, not
    // pairs: seven different new names give five lines and "и ещё 2".
    if (shown == kNamed) {
      ++more;
      continue;
    }
    ++shown;
    out +=
        "    " + Cp1251ToUtf8(c->New) + ": " +
        std::to_string(c->NamedNewAfter) + " " +
        PluralRu(c->NamedNewAfter, "компонент", "компонента", "компонентов") +
        "\r\n";
  }
  if (more) out += "    и ещё " + std::to_string(more) + "\r\n";
  return out;
}

// Why a side would break the file or could not be listed again.
std::string UnsafeRu(const TPairCheck& c) {
  // The faults of both sides are joined, so a fault found in both is told once, and the sentences
  // speak of "one of the sides" without saying which.
  const unsigned faults = DesignatorFaults(c.Old) | DesignatorFaults(c.New);
  std::string out;
  if (faults & dfBreaksFile)
    out =
        "Одна из сторон содержит кавычку или управляющий символ либо "
        "начинается или кончается пробелом: файл был бы испорчен, и "
        "замена не будет выполнена.";
  if (faults & dfEquals)
    out += std::string(out.empty() ? "" : " ") +
           "Одна из сторон содержит «=»: ни один список замен не смог бы "
           "назвать её снова, и замена не будет выполнена.";
  return out;
}

// The letters of each script a side holds: a side that mixes them, or
// sides each of one script, exchanged.
std::string ScriptsRu(const TPairCheck& c) {
  std::string out;
  for (const std::string* side : {&c.Old, &c.New})
    if (ScriptsOf(*side) == (kLatin | kCyrillic))
      out += std::string(out.empty() ? "" : " ") + "В " + Quote(*side) +
             " смешаны латинские (" + LettersOf(*side, kLatin) +
             ") и кириллические (" + LettersOf(*side, kCyrillic) +
             ") буквы, которые выглядят одинаково: проверьте, что каждая "
             "буква — та, что нужна.";
  // Past this point neither side mixes scripts, so each is described by a single one. The wording
  // relies on the pair carrying cfScript, since any side that isn't purely Latin is called
  // Cyrillic.
  if (!out.empty()) return out;
  auto script = [](const std::string& d) {
    return ScriptsOf(d) == kLatin ? "латинскими" : "кириллическими";
  };
  return Quote(c.Old) + " написано " + script(c.Old) + " буквами (" +
         LettersOf(c.Old, ScriptsOf(c.Old)) + "), а " + Quote(c.New) + " — " +
         script(c.New) + " (" + LettersOf(c.New, ScriptsOf(c.New)) +
         "): буквы заменены буквами другого алфавита; проверьте, что каждая "
         "— та, что нужна.";
}

std::string AdviceRu(const TPairCheck& c, TCheckFlag flag) {
  switch (flag) {
    case cfEmpty:
      return "Одна из сторон пуста: с таким списком замена не будет "
             "выполнена.";
    case cfMissing:
      return "Компонента " + Quote(c.Old) + " нет в файле; " +
             (c.InOthers() ? "замена изменит только другие тексты с тем же "
                             "написанием."
                           : "пара ничего не изменит.");
    case cfRepeated:
      return Quote(c.Old) +
             " уже заменяется одной из предыдущих пар; эта пара ничего не "
             "изменит.";
    case cfDuplicate:
      return "После замены обозначение " + Quote(c.New) + " получат " +
             std::to_string(c.NamedNewAfter) + " " +
             PluralRu(c.NamedNewAfter, "компонент", "компонента",
                      "компонентов") +
             ".";
    case cfCollides: {
      const size_t n = c.InOthers() + c.LetteringWithBreaks();
      // After "в" the noun stands in the prepositional case, where few and many share one form;
      // hence "местах" is given twice.
      return Quote(c.Old) + " стоит ещё в " + std::to_string(n) + " " +
             PluralRu(n, "месте", "местах", "местах") + " (" +
             BreakdownRu(c.ByPlace) + ")." +
             (c.OnlyLettering()
                  ? " Это надписи на плате: «Обозначения и надписи» заменит "
                    "их вместе с обозначениями."
                  : " Замена изменит и их.");
    }
    case cfMarker:
      // A marked text already found in the file is the more concrete finding, so it is told
      // instead of the general sentence. The marker is appended before Quote, so that old name and
      // marker are converted as one text.
      if (c.MarkedInFile)
        return "В файле есть текст " + Quote(c.Old + msg::ReplaceMarker) +
               " (с маркером замены): замена изменит и его.";
      return "Одна из сторон содержит кавычку или \"::\" (маркер замены): "
             "результат может отличаться от заданного.";
    case cfBadChar:
      return "Одна из сторон содержит символ, недопустимый в обозначении "
             "(табуляцию, пробел, запятую, дефис или двоеточие).";
    case cfUnsafe:
      return UnsafeRu(c);
    case cfMerges:
      return MergesRu(c);
    case cfScript:
      return ScriptsRu(c);
  }
  return {};
}

}  // namespace

// Sentences come in the order of kCheckFlags, whatever order the flags were set in; a pair without
// flags gives an empty vector.
std::vector<std::string> PairAdviceRu(const TPairCheck& pair) {
  std::vector<std::string> out;
  // A pair the run refuses is not renamed at all: what the marker would
  // make of the result would contradict that.
  const bool refused = pair.Flags & (cfUnsafe | cfEmpty);
  for (unsigned f : kCheckFlags)
    if ((pair.Flags & f) && !(refused && f == cfMarker))
      out.push_back(AdviceRu(pair, TCheckFlag(f)));
  return out;
}

// An empty list gives true, as std::all_of does, so a caller for whom "no pairs" is a separate
// case must test for it first.
bool OnlyLetteringRu(const std::vector<const TPairCheck*>& pairs) {
  return std::all_of(pairs.begin(), pairs.end(),
                     [](const TPairCheck* c) { return c->OnlyLettering(); });
}

std::string CollidesQuestionRu(const std::vector<const TPairCheck*>& pairs) {
  constexpr size_t kNamed = 5;
  std::string out;
  // What would change the board's meaning comes first: it is the reason
  // to keep to the designators.
  size_t merging = 0;
  // The counter rises for each merging pair, but only the first five add text: with seven, five
  // are described and the next line says "И ещё 2". Pairs without cfMerges don't touch it, because
  // the flag is tested first.
  for (const TPairCheck* c : pairs)
    if ((c->Flags & cfMerges) && merging++ < kNamed)
      out += MergesRu(*c) + "\r\n";
  if (merging > kNamed)
    out += "И ещё " + std::to_string(merging - kNamed) + ".\r\n";
  if (merging)
    out +=
        "Все вхождения изменят соединения платы; «Только обозначения» и "
        "«Обозначения и надписи» их не тронут.\r\n\r\n";
  out += "Старые обозначения этих пар стоят и в других местах файла:\r\n";
  for (size_t i = 0; i < pairs.size() && i < kNamed; ++i) {
    // The lettering apart from the nets and pins.
    const TPairCheck& c = *pairs[i];
    // Lettering is left out here because it gets its own figure below; included, it would be shown
    // twice in one line.
    const std::string rest = BreakdownRu(c.ByPlace, false);
    out += "    " + Cp1251ToUtf8(c.Old) + " → " + Cp1251ToUtf8(c.New) +
           ": ещё " + std::to_string(c.InOthers() + c.LetteringWithBreaks());
    if (c.Lettering())
      out += "; надписи на плате: " + std::to_string(c.Lettering());
    // The remaining kinds stand in brackets when there is no lettering, as in ": ещё 19 (выводы:
    // 1, цепи: 18)", and follow "; " when there is. The closing bracket on the next line depends
    // on the same two conditions, so change both together.
    if (!rest.empty()) out += (c.Lettering() ? "; " : " (") + rest;
    out += !rest.empty() && !c.Lettering() ? ")\r\n" : "\r\n";
  }
  if (pairs.size() > kNamed)
    out += "    и ещё " + std::to_string(pairs.size() - kNamed) + "\r\n";
  return out +
         "\r\n«Только обозначения» заменит их только там, где они обозначают "
         "компоненты, а цепи, выводы, стили, надписи и прочие тексты оставит "
         "как есть.\r\n«Обозначения и надписи» заменит ещё и надписи на "
         "плате, которые называют эти компоненты, а цепи, выводы и прочее "
         "оставит.\r\n«Все вхождения» заменит каждый текст в кавычках с тем "
         "же написанием (надписи с переводом строки в конце — нет).\r\n"
         "«Отмена» ничего не запишет.";
}

std::string ConsentQuestionRu(const TConsentQuestion& q) {
  std::string out;
  // Only the pointers outlive the loop over FlaggedPairs, and they are read later while the text
  // is built. `q.Checks` is dereferenced without a test and must not be null.
  const auto pairs = [&](unsigned flag) {
    std::vector<const TPairCheck*> found;
    for (const TFlaggedPair& f : FlaggedPairs(*q.Checks, flag))
      found.push_back(f.Pair);
    return found;
  };
  // A heading appears only if some pair carries the flag, and a blank line separates it from an
  // earlier section, so any combination of needed consents reads as one text.
  auto section = [&](unsigned flag, const char* head) {
    const auto found = pairs(flag);
    if (found.empty()) return;
    out += std::string(out.empty() ? "" : "\r\n") + head + "\r\n";
    for (const TPairCheck* c : found)
      out += "    " + Cp1251ToUtf8(c->Old) + " → " + Cp1251ToUtf8(c->New) +
             ": " + AdviceRu(*c, TCheckFlag(flag)) + "\r\n";
  };
  // Duplicates are listed by new designator rather than by pair, since several pairs may lead to
  // the same one; that is why they don't go through `section`.
  if (q.Needed & ckDuplicates) {
    out += DuplicatesListRu(pairs(cfDuplicate)) +
           "В такой плате эти "
           "компоненты не различить.\r\n";
  }
  if (q.Needed & ckMerges)
    section(cfMerges, "Замена сделает одним то, что было разным:");
  if (q.Needed & ckBadChar)
    section(cfBadChar, "В парах есть символы, недопустимые в обозначении:");
  if (q.Needed & ckScript)
    section(cfScript, "В парах смешаны латинские и кириллические буквы:");
  return out +
         "\r\n«Продолжить» запишет плату так, «Отмена» ничего не запишет.";
}

std::string CutShortWarningRu(const std::string& shownPath, size_t line) {
  // The path is inserted as it comes, unlike designators, so the caller has to pass it in UTF-8
  // already.
  return "Файл \"" + shownPath + "\" заканчивается на строке " +
         std::to_string(line) +
         " внутри незакрытого блока: возможно, он обрезан (файл P-CAD "
         "кончается строкой \")\"). Проверьте его, прежде чем заменять.";
}

std::string MergedNowRu(const TFileCheck& check) {
  std::string out;
  for (const TPairCheck& c : check.Pairs) {
    if (!(c.Flags & cfMerges)) continue;
    // Each sentence begins with its line break, so the result can be appended straight to another
    // message, and it is empty when nothing merged. A net D1 merged into D6 reads: Цепи "D1" и
    // "D6" стали одной цепью "D6".
    for (const TPairCheck::TMerge& m : c.Merges)
      out += "\r\n" + std::string(KindRu(m.In).them) + " " + Quote(c.Old) +
             " и " + Quote(m.With) + " стали " + KindRu(m.In).asOne + " " +
             Quote(c.New) + ".";
  }
  return out;
}

std::string RenamedRu(const TRenamedCounts& n) {
  // An empty breakdown means that no kind besides designators has a count, and it selects the
  // sentence saying that other places are unchanged.
  const std::string other = BreakdownRu(n.Other);
  return "Переименовано обозначений: " + std::to_string(n.Designators) +
         " (мест: " + std::to_string(n.Places) + "). " +
         (other.empty() ? "Другие места не изменены."
                        : "Другие места: " + other + ".");
}

}  // namespace korvane::texts
