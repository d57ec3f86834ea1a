// korvane-cli speaks one language a run, the user's: whole runs under three
// locales say the same things with the same statuses, each in its own
// language.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "CliBoards.h"
#include "CliRunner.h"
#include "TestUtil.h"
#include "text/Language.h"
#include "text/Text.h"

using korvane::MsgId;
using korvane::TLanguage;
using testutil::TempDir;
using namespace clitest;

namespace {

[[maybe_unused]] bool HasCyrillic(const std::string& utf8) {
  // U+0400..U+04FF: lead bytes D0..D3.
  for (unsigned char c : utf8)
    if (c >= 0xD0 && c <= 0xD3) return true;
  return false;
}

}  // namespace

#ifndef _WIN32
namespace {

// An ASCII board: R1 also names a net and a pin; two parts placed.
const std::string kAsciiBoard =
    "ACCEL_ASCII \"C:\\w\\b.pcb\"\r\n(fileUnits mm)\r\n(netlist \"n\"\r\n"
    "  (compInst \"R1\"\r\n  )\r\n  (compInst \"R2\"\r\n  )\r\n"
    "  (compInst \"C1\"\r\n  )\r\n)\r\n"
    "(net \"R1\" (node \"R1\" \"1\") (node \"R2\" \"R1\"))\r\n"
    "(pattern (refDesRef \"R2\") (pt 0 10))\r\n"
    "(pattern (refDesRef \"R1\") (pt 0 0))\r\n)\r\n";

struct Command {
  std::vector<std::string> args;
  std::string input = {};
};

// Failing and succeeding commands, among them every kind of refusal a user
// meets first.
std::vector<Command> Commands() {
  return {
      {{}},
      {{"--help"}},
      {{"frobnicate"}},
      {{"list"}},
      {{"list", "b.pcb", "extra"}},
      {{"list", "b.pcb", "--bogus"}},
      {{"list", "b.pcb", "--repl"}},
      {{"list", "b.pcb", "--help"}},
      {{"check", "--help"}},
      {{"rename", "--help"}},
      {{"renumber", "--help"}},
      {{"list", "b.pcb"}},
      {{"list", "b.pcb", "--repl", "skip.txt"}},
      {{"list", "missing.pcb"}},
      {{"list", "sig.pcb"}},
      {{"list", "nul.pcb"}},
      {{"list", "b.pcb", "--repl", "omega.txt"}},
      {{"check", "b.pcb", "--repl", "l.txt"}},
      {{"check", "b.pcb", "--repl", "l.txt", "--with-lettering"}},
      {{"check", "b.pcb", "--repl", "l.txt", "--places", "all",
        "--designators-only"}},
      {{"check", "b.pcb", "--repl", "l.txt", "--places", "nets,bogus"}},
      {{"rename", "b.pcb", "--repl", "l.txt"}},
      {{"rename", "b.pcb", "--repl", "l.txt", "--places", "all", "-o",
        "out.pcb"}},
      {{"rename", "b.pcb", "--repl", "l.txt", "--places", "all", "-o",
        "out.pcb"}},
      {{"rename", "b.pcb", "--repl", "l.txt", "-o", "b.pcb"}},
      {{"rename", "b.pcb", "--repl", "bad.txt"}},
      {{"rename", "b.pcb", "--repl", "dup.txt", "--designators-only"}},
      {{"rename", "b.pcb", "--repl", "none.txt"}},
      {{"rename", "b.pcb", "--repl", "-"}, "R2=R9\n"},
      {{"rename", "b.pcb", "--repl", "l.txt", "--suffix", ""}},
      {{"renumber", "b.pcb"}},
      {{"renumber", "b.pcb", "--by", "diagonal"}},
      {{"renumber", "b.pcb", "--grid", "-1"}},
      {{"renumber", "b.pcb", "-o", "pairs.txt"}},
      {{"renumber", "b.pcb", "-o", "pairs.txt"}},
  };
}

struct Outcome {
  std::vector<int> statuses;
  std::vector<std::string> texts;  // stdout and stderr of each run
};

Outcome RunAll(const std::vector<std::pair<std::string, std::string>>& locale) {
  TempDir dir;
  testutil::WriteAll(dir / "b.pcb", kAsciiBoard);
  testutil::WriteAll(dir / "sig.pcb", "ACCEL_ASCII\r\n");
  testutil::WriteAll(dir / "nul.pcb", std::string("ACCEL_ASCII\r\n\0(", 15));
  testutil::WriteAll(dir / "l.txt", "R1=R5\r\n");
  testutil::WriteAll(dir / "skip.txt", "R1=R5\r\nnot a pair\r\n");
  testutil::WriteAll(dir / "omega.txt", "R1=R\xCE\xA9\r\n");
  testutil::WriteAll(dir / "bad.txt", "R1=R\"5\r\nR2=\r\n");
  testutil::WriteAll(dir / "dup.txt", "R1=R2\r\n");
  testutil::WriteAll(dir / "none.txt", "X1=X2\r\n");
  Outcome o;
  for (const Command& run : Commands()) {
    Limits limits;
    limits.locale = locale;
    limits.input = run.input;
    const Result r = Cli(run.args, dir.Path(), limits);
    o.statuses.push_back(r.rc);
    // The folder differs from run to run; what is said of it doesn't.
    o.texts.push_back(korvane::ReplaceAll(r.out + r.err, dir.Path(), "FOLDER"));
  }
  return o;
}

// English words that every English sentence of the program holds one of,
// and no Russian one: "the", "is", "a", "of"...
const std::regex kEnglishWord(
    "\\b(the|is|are|a|an|of|to|and|or|not|no|with|in|be|it|this|that|would|"
    "has|for|from|as|can't|nothing|given|takes)\\b",
    std::regex::icase);

// The text with what is not a sentence taken out: quoted names and values,
// options with their values, file names and the board's data.
std::string SentencesOnly(std::string text) {
  for (const char* data : {"\"[^\"\\n]*\"",
                           "--?[a-z][-a-z]*(=\\S*)?( (rows|columns|number|all|"
                           "designators|texts|nets|pins)\\b[,a-z]*)?",
                           "\\S*\\.(pcb|sch|txt|svg)\\b", "korvane-cli [a-z]+"})
    text = std::regex_replace(text, std::regex(data), " ");
  return text;
}

}  // namespace

TEST(CliLanguage, TheUsersLanguageForEveryMessage) {
  const Outcome c = RunAll({{"LANG", "C"}});
  const Outcome en = RunAll({{"LANG", "en_US.UTF-8"}});
  const Outcome ru = RunAll({{"LANG", "ru_RU.UTF-8"}});
  const std::vector<Command> runs = Commands();
  ASSERT_EQ(c.statuses.size(), runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(testing::PrintToString(runs[i].args));
    EXPECT_EQ(c.statuses[i], en.statuses[i]);
    EXPECT_EQ(c.statuses[i], ru.statuses[i]);
    EXPECT_EQ(c.texts[i], en.texts[i]);
    EXPECT_FALSE(HasCyrillic(c.texts[i])) << c.texts[i];
    std::smatch m;
    const std::string sentences = SentencesOnly(ru.texts[i]);
    EXPECT_FALSE(std::regex_search(sentences, m, kEnglishWord))
        << "\"" << m.str() << "\" in:\n"
        << ru.texts[i];
    if (std::regex_search(SentencesOnly(c.texts[i]), kEnglishWord)) {
      EXPECT_NE(ru.texts[i], c.texts[i]);
    }
  }
  // Not a run that passes for nothing: some failed, some succeeded.
  EXPECT_NE(std::count(c.statuses.begin(), c.statuses.end(), 0), 0);
  EXPECT_NE(std::count(c.statuses.begin(), c.statuses.end(), 1), 0);
  EXPECT_NE(std::count(c.statuses.begin(), c.statuses.end(), 2), 0);
  EXPECT_NE(std::count(c.statuses.begin(), c.statuses.end(), 3), 0);
}
#else
SKIPPED_ON_WINDOWS(CliLanguage, TheUsersLanguageForEveryMessage,
                   "Windows takes the language from the user's interface, "
                   "which a child of one wine session shares; windows.sh "
                   "runs the .exe under both languages instead")
#endif

#ifndef _WIN32
// KORVANE_LANG chooses over the locale (ru, en or auto, any case); a value
// it doesn't name is passed over.
TEST(CliLanguage, KorvaneLangChoosesOverTheLocale) {
  const struct {
    std::vector<std::pair<std::string, std::string>> locale;
    bool russian;
  } cases[] = {
      {{{"KORVANE_LANG", "ru"}, {"LANG", "C"}}, true},
      {{{"KORVANE_LANG", " RU "}, {"LANG", "en_US.UTF-8"}}, true},
      {{{"KORVANE_LANG", "en"}, {"LANG", "ru_RU.UTF-8"}}, false},
      {{{"KORVANE_LANG", "en"}, {"LC_ALL", "ru_RU.UTF-8"}}, false},
      {{{"KORVANE_LANG", "auto"}, {"LANG", "ru_RU.UTF-8"}}, true},
      {{{"KORVANE_LANG", "auto"}, {"LANG", "C"}}, false},
      {{{"KORVANE_LANG", "de"}, {"LANG", "ru_RU.UTF-8"}}, true},
      {{{"KORVANE_LANG", ""}, {"LANG", "C"}}, false},
  };
  for (const auto& c : cases) {
    Limits limits;
    limits.locale = c.locale;
    const Result r = Cli({"list", "missing.pcb"}, "", limits);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(HasCyrillic(r.err), c.russian)
        << testing::PrintToString(c.locale) << r.err;
  }
}

// LC_ALL, then LC_MESSAGES, then LANG: the first that is set and not empty
// chooses, as for every POSIX program, whether the locale is installed.
TEST(CliLanguage, TheLocaleVariablesInTheirOrder) {
  const struct {
    std::vector<std::pair<std::string, std::string>> locale;
    bool russian;
  } cases[] = {
      {{}, false},
      {{{"LANG", "ru_RU.UTF-8"}}, true},
      {{{"LANG", "ru_UA.KOI8-U"}}, true},
      {{{"LANG", "ru"}}, true},
      {{{"LANG", "rue_UA"}}, false},
      {{{"LANG", "C.UTF-8"}}, false},
      {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "C"}}, true},
      {{{"LC_MESSAGES", "C"}, {"LANG", "ru_RU.UTF-8"}}, false},
      {{{"LC_MESSAGES", ""}, {"LANG", "ru_RU.UTF-8"}}, true},
      {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, false},
      {{{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, true},
  };
  for (const auto& c : cases) {
    Limits limits;
    limits.locale = c.locale;
    const Result r = Cli({"list", "missing.pcb"}, "", limits);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(HasCyrillic(r.err), c.russian)
        << testing::PrintToString(c.locale) << r.err;
  }
}
#endif
