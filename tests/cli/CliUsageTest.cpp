// korvane-cli's command line: help, mistakes, the parser's rules and the
// completion.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#endif

#include <gtest/gtest.h>
#include <csignal>
#include <regex>
#include <set>

#include "CliBoards.h"
#include "CliRunner.h"
#include "TestUtil.h"
#include "board/BoardReader.h"
#include "platform/Platform.h"
#include "run/Rename.h"
#include "text/Cp1251.h"

using testutil::TempDir;
using namespace clitest;

// Holds the program to its command-line contract: the exit status, the stream each text goes to,
// and the spellings the parser accepts. Each test hands argument lists to Cli and judges the
// Result it returns. Wrong usage has to give status 2 and leave stdout empty, so that whoever
// reads the output as data never gets a usage text instead. Outside Windows, a last test runs the
// bash completion itself and compares the words it offers with the options found in each command's
// help.
TEST(CliUsage, HelpAndMistakes) {
  Result r = Cli({"--help"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_NE(r.out.find("korvane-cli list BOARD [--repl LIST]"),
            std::string::npos);
  for (auto args :
       std::vector<std::vector<std::string>>{{},
                                             {"list"},
                                             {"frobnicate", "x"},
                                             {"list", "a", "b"},
                                             {"list", "a", "--bogus"},
                                             {"list", "a", "--repl"},
                                             {"list", "a", "--yes"},
                                             {"list", "a", "--suffix", "x"},
                                             {"list", "a", "-o", "x"},
                                             {"list", "a", "--keep-path"},
                                             {"rename", "a", "-o"}}) {
    r = Cli(args);
    EXPECT_EQ(r.rc, 2) << testing::PrintToString(args);
    EXPECT_NE(r.err.find("Usage:"), std::string::npos);
    EXPECT_EQ(r.out, "");
  }
}

// The parser's rules, the same for every command.
TEST(CliUsage, OptionsAsUsersWriteThem) {
  TempDir dir;
  testutil::WriteAll(dir / "-b.pcb", kBoard);
  // The list names R2 alone, which is why R2 has 1 in the last column below while R1 and C5 have
  // 0.
  testutil::WriteAll(dir / "l.txt", "R2=R3\r\n");
  // --opt=value, and "--" before a file whose name starts with "-".
  Result r = Cli({"list", "--repl=l.txt", "--", "-b.pcb"}, dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "R1\tRES\t0\nR2\tПКН_1\t1\nC5\t\t0\n");
  // Both files exist here, so status 2 comes from the arguments and not from a file that can't be
  // opened. The third row has no --repl, and the last leaves --suffix without its value.
  for (auto args : std::vector<std::vector<std::string>>{
           {"list", "-b.pcb", "--repl", "l.txt", "--repl", "l.txt"},
           {"rename", "-o", "x.pcb", "-o", "y.pcb", "--", "-b.pcb"},
           {"check", "--tsv", "--", "-b.pcb"},
           {"rename", "-o", "x.pcb", "--", "-b.pcb", "l.txt"},  // -o of two
           {"rename", "--suffix"}}) {
    r = Cli(args, dir.Path());
    EXPECT_EQ(r.rc, 2) << testing::PrintToString(args);
    EXPECT_EQ(r.out, "");
  }
  // --help anywhere; every help fits 80 columns.
  for (const char* command : {"list", "check", "rename", "renumber"}) {
    // There is no x.pcb in the folder and --bogus comes first, yet --help wins over both.
    r = Cli({command, "x.pcb", "--bogus", "--help"}, dir.Path());
    EXPECT_EQ(r.rc, 0) << command;
    EXPECT_NE(r.out.find(std::string("\nUsage: korvane-cli ") + command),
              std::string::npos)
        << r.out;
    for (size_t at = 0, next; at < r.out.size(); at = next + 1) {
      next = r.out.find('\n', at);
      std::string line = r.out.substr(at, next - at);
      // Bytes aren't columns in UTF-8: a continuation byte has the form 10xxxxxx and is skipped,
      // so a two-byte Cyrillic letter counts once.
      size_t columns = 0;
      for (char c : line)
        columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      EXPECT_LE(columns, 80u) << command << ": " << line;
    }
  }
}

#ifndef _WIN32
// The bash completion offers every option each command declares, and no
// other: it is written by hand, so this holds it to the program.
TEST(CliHelp, TheCompletionKnowsEveryOption) {
  for (const std::string command : {"list", "check", "rename", "renumber"}) {
    const Result help = Cli({command, "--help"});
    const size_t from = help.out.find("Usage:");
    ASSERT_NE(from, std::string::npos) << help.out;
    // Only the paragraph up to the first blank line is searched, so an option merely mentioned in
    // the prose below it doesn't count as declared.
    const std::string usage =
        help.out.substr(from, help.out.find("\n\n", from) - from);
    std::set<std::string> declared{"--help"};
    // An option must follow a space, a "[" or the start of the text; otherwise the "-cli" of the
    // program's name would be taken for one. Group 2 leaves that leading character out.
    const std::regex option("(^|[ \\[])(-{1,2}[a-z][-a-z]*)");
    for (std::sregex_iterator it(usage.begin(), usage.end(), option), end;
         it != end; ++it)
      declared.insert((*it)[2]);
    // Does what bash does on Tab: word 0 is the program, word 1 the command, and word 2, the one
    // being completed, a lone "-". The function leaves its answers in COMPREPLY, printed one to a
    // line.
    const std::string script =
        "source '" KORVANE_COMPLETION "'; COMP_WORDS=(korvane-cli " + command +
        " -); COMP_CWORD=2; _korvane_cli; printf '%s\\n' \"${COMPREPLY[@]}\"";
    const TempDir dir;
    testutil::WriteAll(dir / "complete.sh", script);
    FILE* pipe = ::popen(("bash '" + dir / "complete.sh" + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> offered;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
      std::string word(line);
      while (!word.empty() && word.back() == '\n') word.pop_back();
      // With no answers printf still prints one empty line, which must not count as an offered
      // word.
      if (!word.empty()) offered.insert(word);
    }
    ::pclose(pipe);
    EXPECT_EQ(offered, declared) << command;
  }
}
#endif
