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

#ifndef _WIN32
namespace {

// What bash's completion function offers in `folder` for the words after
// korvane-cli, the last one being completed, in plain bash or with
// extglob on.
std::set<std::string> Complete(const std::string& folder,
                               const std::vector<std::string>& words,
                               bool extglob) {
  std::string array = "korvane-cli";
  for (const std::string& w : words) {
    std::string quoted = "'";
    for (const char c : w)
      quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    array += " " + quoted + "'";
  }
  const std::string script =
      std::string(extglob ? "shopt -s extglob\n" : "shopt -u extglob\n") +
      "cd '" + folder +
      "' || exit 1\nsource '" KORVANE_COMPLETION "'\nCOMP_WORDS=(" + array +
      ")\nCOMP_CWORD=" + std::to_string(words.size()) +
      "\n_korvane_cli\nprintf '%s\\0' \"${COMPREPLY[@]}\"\n";
  const TempDir dir;
  testutil::WriteAll(dir / "complete.sh", script);
  FILE* pipe = ::popen(("bash '" + dir / "complete.sh" + "'").c_str(), "r");
  std::set<std::string> offered;
  if (!pipe) return offered;
  // One word a NUL: a name may hold a line break.
  std::string out;
  char buffer[512];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, n);
  ::pclose(pipe);
  for (size_t at = 0, end; (end = out.find('\0', at)) != std::string::npos;
       at = end + 1)
    if (end > at) offered.insert(out.substr(at, end - at));
  return offered;
}

}  // namespace
#endif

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
  testutil::WriteAll(dir / "l.txt", "R2=R3\r\n");
  // --opt=value, and "--" before a file whose name starts with "-".
  Result r = Cli({"list", "--repl=l.txt", "--", "-b.pcb"}, dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "R1\tRES\t0\nR2\tПКН_1\t1\nC5\t\t0\n");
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
  // A file is named as typed, in the --opt=PATH form too and after "--",
  // where a word that looks like an option is a file.
  const struct {
    std::vector<std::string> Args;
    const char* Said;
  } typed[] = {
      {{"check", "--repl=missing.txt", "--", "-b.pcb"}, "missing.txt: "},
      {{"check", "--repl", "l.txt", "--", "-b.pcb", "--version"},
       "korvane-cli: --version: "},
  };
  for (const auto& t : typed) {
    r = Cli(t.Args, dir.Path());
    EXPECT_EQ(r.rc, 1) << testing::PrintToString(t.Args);
    EXPECT_EQ(r.out, "") << "--version after -- is a file, not the option";
    EXPECT_NE(r.err.find(t.Said), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(dir.Path()), std::string::npos) << r.err;
  }
  // --help anywhere; every help fits 80 columns.
  for (const char* command : {"list", "check", "rename", "renumber"}) {
    r = Cli({command, "x.pcb", "--bogus", "--help"}, dir.Path());
    EXPECT_EQ(r.rc, 0) << command;
    EXPECT_NE(r.out.find(std::string("\nUsage: korvane-cli ") + command),
              std::string::npos)
        << r.out;
    for (size_t at = 0, next; at < r.out.size(); at = next + 1) {
      next = r.out.find('\n', at);
      std::string line = r.out.substr(at, next - at);
      size_t columns = 0;
      for (char c : line)
        columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      EXPECT_LE(columns, 80u) << command << ": " << line;
    }
  }
}

// A mistyped option names the option meant; one near none says only that
// there is no such option; the hint to put a file after "--" is given only
// where a file of that name is there, so that the command it shows works.
TEST(CliUsage, AMistypedOptionNamesTheOneMeant) {
  TempDir dir;
  testutil::WriteAll(dir / "b.pcb", kBoard);
  testutil::WriteAll(dir / "-b.pcb", kBoard);
  testutil::WriteAll(dir / "l.txt", "R2=R3\r\n");
  const struct {
    std::vector<std::string> Args;
    const char* FirstLine;
  } cases[] = {
      {{"rename", "b.pcb", "--rep", "l.txt"},
       "korvane-cli rename: there is no option --rep; did you mean --repl?"},
      {{"rename", "b.pcb", "-y", "--repl", "l.txt"},
       "korvane-cli rename: there is no option -y; did you mean --yes?"},
      {{"list", "b.pcb", "--tsv"},
       "korvane-cli list: there is no option --tsv"},
      {{"list", "-b.pcb"},
       "korvane-cli list: there is no option -b.pcb; a file whose name begins "
       "with \"-\" goes after --: korvane-cli list -- -b.pcb"},
  };
  for (const auto& c : cases) {
    const Result r = Cli(c.Args, dir.Path());
    EXPECT_EQ(r.rc, 2) << testing::PrintToString(c.Args);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.FirstLine);
  }
}

// Every usage error is in our words, never the parser's own.
TEST(CliUsage, TheParsersOwnWordsNeverReachTheUser) {
  TempDir dir;
  testutil::WriteAll(dir / "b.pcb", kBoard);
  testutil::WriteAll(dir / "l.txt", "R2=R3\r\n");
  const struct {
    std::vector<std::string> Args;
    const char* FirstLine;
  } cases[] = {
      {{"check", "b.pcb", "--repl="},
       "korvane-cli check: --repl takes a value"},
      {{"check", "b.pcb", "--repl", "l.txt", "--places="},
       "korvane-cli check: --places takes a value"},
      {{"check", "b.pcb", "--repl", "l.txt", "--designators-only=banana"},
       "korvane-cli check: --designators-only takes no value: give it alone"},
  };
  for (const auto& c : cases) {
    const Result r = Cli(c.Args, dir.Path());
    EXPECT_EQ(r.rc, 2) << testing::PrintToString(c.Args);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.FirstLine);
    for (const char* theirs : {"Could not convert", "required", "Missing"})
      EXPECT_EQ(r.err.find(theirs), std::string::npos) << r.err;
  }
}

// "-o -" is standard output where a command's output can go there (the
// renumbered list), and a usage error where it can't (a renamed board,
// written whole and checked before it takes its name): never a file "-".
TEST(CliUsage, ResultToStandardOutput) {
  TempDir dir;
  const std::string board =
      testutil::CorpusDir() + "/A600_8mb_2008__a600_8mb_2008.pcb";
  testutil::WriteAll(dir / "l.txt", "C25=C1\r\n");
  Result r = Cli({"renumber", board, "-o", "-"}, dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, Cli({"renumber", board}, dir.Path()).out);
  EXPECT_EQ(r.out.substr(0, 7), "C25=C1\n");
  r = Cli({"rename", board, "--repl", "l.txt", "-o", "-"}, dir.Path());
  EXPECT_EQ(r.rc, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("standard output (-) can't be"), std::string::npos)
      << r.err;
  EXPECT_TRUE(testutil::ListFolder(dir.Path()) ==
              std::vector<std::string>{"l.txt"});
  // A folder: the words say how to name a file in it.
  testutil::MakeDir(dir / "out");
  // The folder as typed, its own separator kept, or the system's added.
  for (const std::string folder : {"out", "out/"}) {
    r = Cli({"rename", board, "--repl", "l.txt", "-o", folder}, dir.Path());
    EXPECT_EQ(r.rc, 2);
    const std::string inside =
        folder.back() == '/'
            ? folder
            : folder + std::string(1, korvane::sys::Separator());
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              "korvane-cli rename: -o " + folder +
                  " is a folder: name the result's file in it, as -o " +
                  inside + "A600_8mb_2008__a600_8mb_2008_1.pcb");
  }
  EXPECT_TRUE(testutil::ListFolder(dir / "out").empty());
}

// The help says what is needed, what goes with what, in words after each
// description, every fixed set of values, and the exit statuses.
TEST(CliHelp, ConstraintsValuesAndStatusesInWords) {
  // The text as read, whatever its folding.
  auto flat = [](const std::string& text) {
    std::string out;
    for (const char c : text)
      if (c != ' ' && c != '\n')
        out += c;
      else if (!out.empty() && out.back() != ' ')
        out += ' ';
    return out;
  };
  Result r = Cli({"rename", "--help"});
  EXPECT_EQ(r.rc, 0);
  for (const char* says :
       {"Usage: korvane-cli rename FILE... --repl LIST [-o RESULT]",
        "reads it from standard input (needed)",
        "--places KINDS the kinds of places to rename,",
        "see korvane-cli check (not with --designators-only, "
        "--with-lettering) --designators-only the same as",
        "Exit status: 0 done 1 an error, or a list the run refuses: nothing "
        "written 2 a mistake in the command line 3 nothing written:"}) {
    EXPECT_NE(flat(r.out).find(says), std::string::npos) << says << "\n"
                                                         << r.out;
  }
  EXPECT_EQ(r.out.find("Excludes"), std::string::npos);
  EXPECT_EQ(r.out.find("REQUIRED"), std::string::npos);
  r = Cli({"check", "--help"});
  EXPECT_NE(r.out.find("  0  rename would write\n"), std::string::npos);
  r = Cli({"renumber", "--help"});
  EXPECT_NE(flat(r.out).find("top-left (the default), top-right, bottom-left "
                             "or bottom-right"),
            std::string::npos)
      << r.out;
  r = Cli({"--help"});
  EXPECT_NE(r.out.find("\nExit status:\n  0  done\n"), std::string::npos);
}

#ifndef _WIN32
// The bash completion offers every option each command declares, and no
// other: it is written by hand, so this holds it to the program.
TEST(CliHelp, TheCompletionKnowsEveryOption) {
  for (const std::string command :
       {"list", "check", "rename", "renumber", "compare", "sync"}) {
    const Result help = Cli({command, "--help"});
    const size_t from = help.out.find("Usage:");
    ASSERT_NE(from, std::string::npos) << help.out;
    const std::string usage =
        help.out.substr(from, help.out.find("\n\n", from) - from);
    std::set<std::string> declared{"--help"};
    const std::regex option("(^|[ \\[])(-{1,2}[a-z][-a-z]*)");
    for (std::sregex_iterator it(usage.begin(), usage.end(), option), end;
         it != end; ++it)
      declared.insert((*it)[2]);
    const std::set<std::string> offered =
        Complete(TempDir().Path(), {command, "-"}, false);
    EXPECT_EQ(offered, declared) << command;
  }
}
#endif

#ifndef _WIN32
// Names with blanks, quotes and Cyrillic letters come back whole, as one
// word each, in plain bash and with extglob; boards and schematics where a
// FILE goes, any file after --repl (also written --repl=), pictures after
// --plot; folders everywhere.
TEST(CliHelp, TheCompletionCompletesNamesAsTyped) {
  const TempDir dir;
  for (const char* name : {"My Board.pcb", "Плата 1.PCB", "it's.sch",
                           "notes.txt", "My list.txt", "p.svg",
                           "two\nlines.pcb", "-dash.pcb"})
    testutil::WriteAll(dir / name, "x");
  ASSERT_TRUE(testutil::MakeDir(dir / "My dir"));
  using Set = std::set<std::string>;
  const struct {
    std::vector<std::string> words;
    Set offered;
  } cases[] = {
      {{"list", "My"}, {"My Board.pcb", "My dir"}},
      {{"list", "My\\ B"}, {"My Board.pcb"}},
      {{"list", "'My B"}, {"My Board.pcb"}},
      {{"list", "\"My B"}, {"My Board.pcb"}},
      {{"list", "Пл"}, {"Плата 1.PCB"}},
      {{"rename", "it"}, {"it's.sch"}},
      {{"rename", "x.pcb", "--repl", "My"},
       {"My Board.pcb", "My list.txt", "My dir"}},
      {{"rename", "x.pcb", "--repl", "=", "no"}, {"notes.txt"}},
      {{"rename", "x.pcb", "--repl", "="},
       Set{"My Board.pcb", "Плата 1.PCB", "it's.sch", "notes.txt",
           "My list.txt", "p.svg", "My dir", "two\nlines.pcb", "-dash.pcb"}},
      {{"rename", "x.pcb", "--repl=no"}, {"--repl=notes.txt"}},
      {{"renumber", "x.pcb", "--plot", ""}, {"p.svg", "My dir"}},
      {{"renumber", "x.pcb", "--from", "b"}, {"bottom-left", "bottom-right"}},
      {{"check", "x.pcb", "--allow", "merges,b"}, {"merges,badchar"}},
      // A name with a line break is one word; after --, a "-" begins a
      // name, not an option.
      {{"list", "two"}, {"two\nlines.pcb"}},
      {{"rename", "--", "-"}, {"-dash.pcb"}},
      {{"rename", "--repl", "l.txt", "--", "x.pcb", "-d"}, {"-dash.pcb"}},
      {{"rename", "-"},
       Set{"--repl", "-o", "--suffix", "--keep-path", "--places",
           "--designators-only", "--with-lettering", "--allow",
           "--allow-duplicates", "--yes", "--help"}},
  };
  for (const bool extglob : {false, true})
    for (const auto& c : cases)
      EXPECT_EQ(Complete(dir.Path(), c.words, extglob), c.offered)
          << testing::PrintToString(c.words) << " extglob " << extglob;
}
#endif
