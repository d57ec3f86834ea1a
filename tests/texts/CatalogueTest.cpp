// The catalogues: every key once in each language's table, every text in
// both languages with the same placeholders, and each language's count
// rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "texts/Catalogue.h"
#include "texts/Say.h"
#include "texts/Window.h"

using korvane::MsgId;
using korvane::TLanguage;
using namespace korvane::texts;

namespace {

// The placeholders a pattern holds, written plainly: "{1}" .. "{9}".
// Each argument may stand once or more: the set is what must agree.
std::set<std::string> Placeholders(const std::string& pattern) {
  std::set<std::string> out;
  const std::regex one("\\{[1-9]\\}");
  for (std::sregex_iterator it(pattern.begin(), pattern.end(), one), end;
       it != end; ++it)
    out.insert(it->str());
  return out;
}

bool HasCyrillic(const std::string& utf8) {
  // U+0400..U+04FF: lead bytes D0..D3.
  for (unsigned char c : utf8)
    if (c >= 0xD0 && c <= 0xD3) return true;
  return false;
}

size_t Forms(const std::string& noun) {
  return static_cast<size_t>(std::count(noun.begin(), noun.end(), '|')) + 1;
}

bool IsNoun(T id) { return id >= T::NounPin && id <= T::NounPlacement; }

// Messages that hold no words of either language: a separator and its
// arguments, or the data of one.
bool Wordless(const std::string& pattern) {
  return !std::regex_search(pattern, std::regex("[A-Za-z]{3,}")) &&
         !HasCyrillic(pattern);
}

// The window's messages whose words stand in English in the Russian window
// too (the file and stream errors the window has always shown so): the
// same text in both catalogues.
bool EnglishInBoth(MsgId id) {
  switch (id) {
    case MsgId::CannotOpenFile:
    case MsgId::CannotCreateFile:
    case MsgId::StreamReadError:
    case MsgId::StreamWriteError:
    case MsgId::StreamWriteErrorWhy:
    case MsgId::OutOfMemory:
    case MsgId::ListIndexError:
    case MsgId::UnableToWrite:
      return true;
    default:
      return false;
  }
}

}  // namespace

TEST(Catalogue, EveryMessageInBothLanguagesWithTheSamePlaceholders) {
  std::vector<std::tuple<std::string, std::string, std::string, bool>> all;
  for (int i = 0; i < static_cast<int>(T::Count); ++i) {
    const auto id = static_cast<T>(i);
    all.emplace_back("T " + std::to_string(i), Pattern(id, TLanguage::English),
                     Pattern(id, TLanguage::Russian), IsNoun(id));
  }
  for (int i = 0; i < static_cast<int>(MsgId::Count); ++i) {
    const auto id = static_cast<MsgId>(i);
    all.emplace_back("MsgId " + std::to_string(i),
                     Pattern(id, TLanguage::English),
                     Pattern(id, TLanguage::Russian), false);
    const std::string en = Lookup(InWindow(id), TLanguage::English),
                      ru = Lookup(InWindow(id), TLanguage::Russian);
    if (EnglishInBoth(id)) {
      EXPECT_EQ(ru, en) << i;
      continue;
    }
    all.emplace_back("window's MsgId " + std::to_string(i), en, ru, false);
  }
  for (const auto& [name, en, ru, noun] : all) {
    SCOPED_TRACE(name + ": " + en);
    EXPECT_FALSE(en.empty());
    EXPECT_FALSE(ru.empty());
    EXPECT_EQ(Placeholders(en), Placeholders(ru)) << ru;
    EXPECT_FALSE(HasCyrillic(en));
    if (!Wordless(en)) {
      EXPECT_TRUE(HasCyrillic(ru)) << ru;
    }
    if (noun) {
      EXPECT_EQ(Forms(en), 4u);
      EXPECT_EQ(Forms(ru), 4u) << ru;
    } else {
      EXPECT_EQ(Forms(en), Forms(ru)) << ru;  // "|" in a column list
    }
  }
}

// Which form follows a number, by the Russian rule written out for each
// case: one (1, 21, 101), a few (2-4, 22-24), many (0, 5-20, 25-30, 111-114).
TEST(Catalogue, CountFormsFollowEachLanguage) {
  const struct {
    size_t n;
    int en, ru;
  } cases[] = {{0, 2, 2},   {1, 0, 0},   {2, 2, 1},    {4, 2, 1},
               {5, 2, 2},   {11, 2, 2},  {12, 2, 2},   {14, 2, 2},
               {21, 2, 0},  {22, 2, 1},  {25, 2, 2},   {101, 2, 0},
               {111, 2, 2}, {112, 2, 2}, {1001, 2, 0}, {1012, 2, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(CountForm(c.n, TLanguage::English), c.en) << c.n;
    EXPECT_EQ(CountForm(c.n, TLanguage::Russian), c.ru) << c.n;
  }
  SetLanguage(TLanguage::Russian);
  EXPECT_EQ(Count(21, T::NounNet), "21 цепь");
  EXPECT_EQ(Count(3, T::NounNet), "3 цепи");
  EXPECT_EQ(Count(11, T::NounNet), "11 цепей");
  EXPECT_EQ(Plural(T::NounPin), "выводы");
  SetLanguage(TLanguage::English);
  EXPECT_EQ(Count(1, T::NounNet), "1 net");
  EXPECT_EQ(Count(21, T::NounNet), "21 nets");
}

// Each language's table names every key exactly once: a second entry
// would be lost in silence, a missing one an empty text. Keys are counted
// by kind and identifier, written out here, not through the lookup.
TEST(Catalogue, EachTableHoldsEachKeyOnce) {
  const auto counts = [](const TEntry* entries, size_t size) {
    std::vector<int> texts(static_cast<size_t>(T::Count), 0),
        messages(static_cast<size_t>(MsgId::Count), 0), window = messages;
    for (size_t i = 0; i < size; ++i) {
      const TKey k = entries[i].Key;
      auto& seen = k.Kind == TKeyKind::Text      ? texts
                   : k.Kind == TKeyKind::Message ? messages
                                                 : window;
      ++seen.at(k.Id);
      EXPECT_NE(std::string(entries[i].Text), "") << i;
    }
    return std::make_tuple(texts, messages, window);
  };
  const std::vector<int> texts(static_cast<size_t>(T::Count), 1),
      messages(static_cast<size_t>(MsgId::Count), 1);
  const auto all = std::make_tuple(texts, messages, messages);
  EXPECT_EQ(counts(kCatalogueEn, kCatalogueEnSize), all);
  EXPECT_EQ(counts(kCatalogueRu, kCatalogueRuSize), all);
}

// The window's sentences of the core's messages, as a person reads them:
// the core's tests compare the messages as data, these their words (the
// Part's texts where it gives them).
TEST(Catalogue, TheWindowWordsTheCoresMessages) {
  using korvane::MsgId;
  using korvane::TMessage;
  const struct {
    TMessage message;
    const char* says;
  } cases[] = {
      {{MsgId::RenameDone, {"/b/out.pcb"}},
       "Переименование завершено.\r\nРезультирующий файл \"/b/out.pcb\" "
       "записан."},
      {{MsgId::EmptyListNothingDone, {}},
       "Список замен пуст: ничего не записано. Добавьте пары или загрузите "
       "список."},
      {{MsgId::NothingToRename, {"/b/main.pcb"}},
       "Ни одна пара списка замен не называет компонент файла "
       "\"/b/main.pcb\": ничего не записано. Проверьте старые обозначения "
       "списка."},
      {{MsgId::NoSourceChosen, {}},
       "Исходный файл не выбран. Выберите плату или схему."},
      {{MsgId::FileNotExists, {"/b/gone.pcb"}},
       "Файл \"/b/gone.pcb\" не существует."},
      {{MsgId::CannotOpenFile, {"/b/x", "Is a directory"}},
       "Cannot open file \"/b/x\". Is a directory"},
      {{MsgId::CannotCreateFile, {"/b/x.pcb", "Permission denied"}},
       "Cannot create file \"/b/x.pcb\". Permission denied"},
      {{MsgId::EmptyRepls, {"[R1]\t[]\r\n[]\t[R4]"}},
       "Список замен содержит пустые значения:\r\n[R1]\t[]\r\n[]\t[R4]"},
      {{MsgId::NotAsciiPcb, {"/b/e.pcb"}}, "Файл \"/b/e.pcb\" не ASCII PCB."},
      {{MsgId::SrcHasNul, {"/b/b.pcb", "17"}},
       "Исходный файл \"/b/b.pcb\" содержит байт с кодом 0 (позиция 17): "
       "всё, что стоит за ним, было бы потеряно. Переименование не "
       "выполнено."},
      {{MsgId::StreamWriteError, {}}, "Stream write error"},
      {{MsgId::StreamWriteErrorWhy, {"File too large"}},
       "Stream write error. File too large"},
      {{MsgId::DstTwice, {"/b/x.pcb"}},
       "Результирующий файл \"/b/x.pcb\" назван дважды."},
      {{MsgId::DstIsSrcByOtherName, {"/b/B.PCB", "/b/b.pcb"}},
       "Результирующий файл \"/b/B.PCB\" — это исходный файл \"/b/b.pcb\" "
       "под другим именем. Назовите другой результирующий файл, чтобы "
       "исходный остался как есть."},
      {{MsgId::ListIndexError, {"5"}}, "List index out of bounds (5)"},
      {{MsgId::UnableToWrite, {"/b/k.ini"}}, "Unable to write to /b/k.ini"},
      {{MsgId::OutOfMemory, {}}, "Out of memory"},
      {{MsgId::ListCharNotCp1251, {"1", "U+10410"}},
       "Строка 1 списка замен содержит символ U+10410"},
      {{MsgId::ListNotUtf16, {"1"}},
       "Список замен начинается как текст UTF-16, но обрывается в строке 1"},
      // Each refused pair as a person reads it: a blank side in quotes, a
      // control character as an escape.
      {{MsgId::UnsafeRepls, {" ", "C5", "R2\x01", "R8", "R1", "R7\t"}},
       "Список замен содержит недопустимые обозначения:\r\n\" \" → C5\r\n"
       "R2\\x01 → R8\r\nR1 → R7\\t\r\n"},
  };
  for (const auto& c : cases) {
    const std::string text = korvane::texts::WindowText(c.message);
    EXPECT_EQ(text.rfind(c.says, 0), 0u)
        << static_cast<int>(c.message.Id) << ": " << text;
  }
}

// A button with an accelerator in one language has one in the other: the
// window is worked by the keyboard alike in both.
TEST(Catalogue, AcceleratorsInBothLanguages) {
  const auto marks = [](const std::string& text) {
    int n = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i)
      if (text[i] == '&') {
        n += text[i + 1] != '&';
        ++i;
      }
    return n;
  };
  int buttons = 0;
  for (int i = static_cast<int>(T::WinCompInRepl);
       i < static_cast<int>(T::Count); ++i) {
    const auto id = static_cast<T>(i);
    const std::string en = Pattern(id, TLanguage::English),
                      ru = Pattern(id, TLanguage::Russian);
    EXPECT_EQ(marks(en), marks(ru)) << en << " / " << ru;
    buttons += marks(ru) > 0;
  }
  EXPECT_GE(buttons, 3);
}
