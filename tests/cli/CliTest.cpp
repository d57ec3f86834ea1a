// korvane-cli run as a separate program, as other programs use it.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#endif

#include <gtest/gtest.h>
#include <csignal>
#include <regex>
#include <set>

#include "CliRunner.h"
#include "TestUtil.h"
#include "board/BoardReader.h"
#include "platform/Platform.h"
#include "run/Rename.h"
#include "text/Cp1251.h"

using testutil::TempDir;
using namespace clitest;

namespace {

// A small board with CR LF breaks that several tests share. "R1" names both a component and a net,
// which separates a designators-only run from one of every place. The type of R2 is in
// Windows-1251 bytes, and C5 has no type at all.
const std::string kBoard =
    "ACCEL_ASCII \"C:\\Work\\amp.pcb\"\r\n\r\n(netlist \"amp\"\r\n"
    "  (compInst \"R1\"\r\n    (originalName \"RES\")\r\n  )\r\n"
    "  (compInst \"R2\"\r\n    (originalName \"\xCF\xCA\xCD_1\")\r\n  )\r\n"
    "  (compInst \"C5\"\r\n  )\r\n)\r\n(net \"R1\" (node \"R1\" \"1\") (node "
    "\"R2\" \"1\"))\r\n)\r\n";

}  // namespace

// The columns are the designator, the type and a mark, which is 1 if the list has a pair for that
// designator.
TEST(CliList, PrintsTheNetlistInUtf8WithMarks) {
  TempDir dir;
  testutil::WriteAll(dir / "amp.pcb", kBoard);
  Result r = Cli({"list", dir / "amp.pcb"});
  EXPECT_EQ(r.rc, 0);
  // The bytes CF CA CD come out as the UTF-8 letters "ПКН". C5 has no type, so its middle column
  // is empty but its tabs stay.
  EXPECT_EQ(r.out, "R1\tRES\t0\nR2\tПКН_1\t0\nC5\t\t0\n");
  EXPECT_EQ(r.err, "");
  // The pair for X matches no component. The listing takes no notice of it and still ends with
  // status 0.
  testutil::WriteAll(dir / "l.txt", "R2=R20\r\nX=Y\r\n");
  r = Cli({"list", "amp.pcb", "--repl", "l.txt"}, dir.Path());
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "R1\tRES\t0\nR2\tПКН_1\t1\nC5\t\t0\n");
}

// Names outside ASCII reach the program intact (as UTF-16 on Windows) and
// come back in its messages.
TEST(CliList, CyrillicNames) {
  TempDir dir;
  // The folder has a Cyrillic name as well as the file, so the working directory is covered
  // further down, not just the arguments.
  ASSERT_TRUE(testutil::MakeDir(dir / "Платы"));
  const std::string board = dir / "Платы/усилитель.pcb";
  testutil::WriteAll(board, kBoard);
  Result r = Cli({"list", board});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 7), "R1\tRES\t");
  // No list is given here: the run just writes a copy under the new name, with a suffix that is
  // itself Cyrillic.
  r = Cli({"rename", "усилитель.pcb", "--suffix", "-новый"}, dir / "Платы");
  EXPECT_EQ(r.rc, 0) << r.err;
  // The program puts the separator before the derived name itself, so the platform's own one is
  // expected there.
  EXPECT_EQ(r.out, "Переименование завершено.\nРезультирующий файл \"" +
                       (dir / "Платы") + (testutil::kPosix ? "/" : "\\") +
                       "усилитель-новый.pcb\" записан.\n");
  EXPECT_TRUE(testutil::Exists(dir / "Платы/усилитель-новый.pcb"));
}

TEST(CliList, EveryComponentStaysOnOneLine) {
  TempDir dir;
  // The name holds a tab and a backslash, and the type holds all three kinds of line break.
  // Printed as they are, they would break the columns or the line.
  testutil::WriteAll(
      dir / "odd.pcb",
      "ACCEL_ASCII\r\n(netlist\r\n(compInst \"A\tB\\C\"\r\n"
      "(originalName \"two\r\nlines\nand\rmore\")\r\n)\r\n)\r\n");
  Result r = Cli({"list", dir / "odd.pcb"});
  EXPECT_EQ(r.rc, 0) << r.err;
  // The tab becomes \t and the backslash is doubled, so the two can be told apart. CR LF, a lone
  // LF and a lone CR are all printed as \r\n.
  EXPECT_EQ(r.out, "A\\tB\\\\C\ttwo\\r\\nlines\\r\\nand\\r\\nmore\t0\n");
}

TEST(CliList, CorpusBoardsListAsTheCoreDoes) {
  for (const auto& f : testutil::CorpusFiles(false)) {
    korvane::TCompList comps;
    // The core loads the same file with an empty list of pairs, so the expected mark is 0
    // throughout.
    korvane::LoadComps(f, korvane::TReplList(), comps);
    // The expected text is built with no escaping, so it fits as long as the names in the corpus
    // hold no tab, break or backslash.
    std::string want;
    for (int i = 0; i < comps.Count(); ++i)
      want += korvane::Cp1251ToUtf8(comps.Items(i).Refdes) + "\t" +
              korvane::Cp1251ToUtf8(comps.Items(i).TypeName) + "\t0\n";
    Result r = Cli({"list", f});
    EXPECT_EQ(r.rc, 0) << f;
    EXPECT_EQ(r.out, want) << f;
  }
}

TEST(CliList, BadInputGivesTheMessageAndStatusOne) {
  TempDir dir;
  testutil::WriteAll(dir / "empty.pcb", "");
  // The length is given because the text holds NUL bytes: without it the string would end after
  // "PCAD".
  testutil::WriteAll(dir / "binary.pcb",
                     std::string("PCAD\0\x01\x02\x03 binary\0", 17));
  // The signature is there but no netlist follows. This counts as a board and is tested after the
  // loop.
  testutil::WriteAll(dir / "no-netlist.pcb", "ACCEL_ASCII \"x\"\r\n");
  testutil::WriteAll(dir / "l.txt", "R1=R2\r\n");
  // A file that can't be read gives the system's reason; one that can but
  // is no board, the window's words. Every command alike.
  const std::string notBoard = "\" не ASCII PCB.\n";
  // The empty name stands for the folder itself, which exists but can't be read as a file. The
  // expected reasons are asked of the system by error number, since their words differ by
  // platform.
  const struct {
    std::string name, err;
  } cases[] = {
      {"missing.pcb",
       "Cannot open file \"" + (dir / "missing.pcb") + "\". " +
           testutil::SystemSays(ENOENT, 2 /* ERROR_FILE_NOT_FOUND */) + ".\n"},
      {"", "Cannot open file \"" + dir.Path() + "\". " +
               testutil::SystemSays(EISDIR, 5 /* ERROR_ACCESS_DENIED */) +
               ".\n"},
      {"empty.pcb", "Файл \"" + (dir / "empty.pcb") + notBoard},
      {"binary.pcb", "Файл \"" + (dir / "binary.pcb") + notBoard},
  };
  for (const auto& c : cases) {
    const std::string path = c.name.empty() ? dir.Path() : dir / c.name;
    // All four commands get the same bad path, and the message must not depend on which one it
    // was. Only rename names an output, whose absence is tested after the loop.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{
             {"list", path},
             {"check", path, "--repl", dir / "l.txt"},
             {"rename", path, "-o", dir / "out.pcb"},
             {"renumber", path}}) {
      Result r = Cli(args);
      EXPECT_EQ(r.rc, 1) << testing::PrintToString(args);
      EXPECT_EQ(r.err, c.err) << testing::PrintToString(args);
      EXPECT_EQ(r.out, "");
    }
  }
  EXPECT_FALSE(testutil::Exists(dir / "out.pcb"));
  Result r = Cli({"list", dir / "no-netlist.pcb"});
  // A board without components gives an empty listing and success, unlike a file that is no board.
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "");
  testutil::WriteAll(dir / "b.pcb", kBoard);
  r = Cli({"list", dir / "b.pcb", "--repl", dir / "nolist.txt"});
  EXPECT_EQ(r.rc, 1);
  // The board is sound here, so the message must name the list as the file that is missing.
  EXPECT_EQ(r.err,
            "Cannot open file \"" + (dir / "nolist.txt") + "\". " +
                testutil::SystemSays(ENOENT, 2 /* ERROR_FILE_NOT_FOUND */) +
                ".\n");
  // These are the three odd files, the list and b.pcb, all written by the test.
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(),
            5u);  // nothing written anywhere
}

TEST(CliUsage, HelpAndMistakes) {
  Result r = Cli({"--help"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_NE(r.out.find("korvane-cli list BOARD [--repl LIST]"),
            std::string::npos);
  // Several options here, such as --yes and --suffix, belong to rename: list must refuse them and
  // not ignore them. Others lack their value, or give list two boards.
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
    // The usage goes to standard error after a mistake, while --help above prints it to standard
    // output.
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
  // The pair R2=R3 marks R2, which proves that --repl=l.txt was read as an option with its value.
  EXPECT_EQ(r.out, "R1\tRES\t0\nR2\tПКН_1\t1\nC5\t\t0\n");
  // An option given twice is refused even if both values are the same. The third row leaves out
  // the list that check needs, and the last one ends where a value should follow.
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
    r = Cli({command, "x.pcb", "--bogus", "--help"}, dir.Path());
    // --help wins over the unknown option --bogus and over x.pcb, a file that does not exist.
    EXPECT_EQ(r.rc, 0) << command;
    EXPECT_NE(r.out.find(std::string("\nUsage: korvane-cli ") + command),
              std::string::npos)
        << r.out;
    // The help is cut into lines here, each without its LF.
    for (size_t at = 0, next; at < r.out.size(); at = next + 1) {
      next = r.out.find('\n', at);
      std::string line = r.out.substr(at, next - at);
      size_t columns = 0;
      // Columns are counted as characters, not bytes. In UTF-8 the bytes that continue a character
      // have the form 10xxxxxx and are passed over, so a Cyrillic letter of two bytes counts once.
      for (char c : line)
        columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      EXPECT_LE(columns, 80u) << command << ": " << line;
    }
  }
}

// A swap of two names is the hardest case for a list: the second pair must not touch what the
// first one has just written.
TEST(CliRename, WritesTheDerivedResultAndReportsIt) {
  TempDir dir;
  testutil::WriteAll(dir / "amp.pcb", kBoard);
  testutil::WriteAll(dir / "l.txt", "R1=R2\nR2=R1\n");
  // The net "R1" is renamed too: every place, as the core's run does.
  Result r = Cli({"rename", "amp.pcb", "--repl", "l.txt", "--places", "all"},
                 dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  // Two lines are expected, and the second gives the full path of the result although the command
  // named the source without a folder.
  EXPECT_EQ(r.out, "Переименование завершено.\nРезультирующий файл \"" +
                       (dir / "amp_1.pcb") + "\" записан.\n");
  const std::string got = testutil::ReadAll(dir / "amp_1.pcb");
  // The source's header holds "C:\Work\amp.pcb"; in the copy the folder is gone and the file name
  // is left.
  EXPECT_EQ(got.substr(0, got.find("\r\n")), "ACCEL_ASCII \"amp.pcb\"");
  // The source has the nodes in the order R1, R2. One pass gives R2, R1; two passes in turn would
  // give R1 twice.
  EXPECT_NE(got.find("(node \"R2\" \"1\") (node \"R1\" \"1\")"),
            std::string::npos);

  // The same bytes as the core's run.
  korvane::TReplList repls;
  repls.Add(std::make_unique<korvane::TRepl>("R1", "R2"));
  repls.Add(std::make_unique<korvane::TRepl>("R2", "R1"));
  // The core is called directly, with the pairs built by hand in the order of the list file. This
  // ties the program's reading of options and list to what the run itself does.
  korvane::DoRename(dir / "amp.pcb", dir / "core.pcb", repls, true);
  EXPECT_EQ(got, testutil::ReadAll(dir / "core.pcb"));
  // The source is compared as a whole, so even a rewritten header would be noticed.
  EXPECT_EQ(testutil::ReadAll(dir / "amp.pcb"), kBoard);
}

// With no list of pairs, whatever differs between source and result comes from the options alone.
TEST(CliRename, OptionsForResultSuffixAndHeader) {
  TempDir dir;
  testutil::WriteAll(dir / "amp.pcb", kBoard);
  Result r =
      Cli({"rename", dir / "amp.pcb", "--suffix", "-new", "--keep-path"});
  EXPECT_EQ(r.rc, 0) << r.err;
  // --keep-path leaves the header with its folder, and there is nothing to rename, so the copy
  // equals the source byte for byte.
  EXPECT_EQ(testutil::ReadAll(dir / "amp-new.pcb"), kBoard);
  // The program does not make the folder for a result, as a later test shows, so it has to be
  // there first.
  testutil::MakeDir(dir / "out", 0755);
  r = Cli({"rename", "amp.pcb", "-o", "out/x.pcb"}, dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(testutil::Exists(dir / "out/x.pcb"));
}

// "link/.." leads out of the link's target, not back to where the link
// stands: the program must read and write the files the system names.
#ifndef _WIN32
TEST(CliRename, PathsThroughLinksNameWhatTheSystemNames) {
  TempDir dir;
  testutil::MakeDir(dir / "work", 0755);
  testutil::MakeDir(dir / "other", 0755);
  testutil::MakeDir(dir / "other/sub", 0755);
  // "work/link" leads to "other/sub", so ".." after it means "other". A program that shortened the
  // text of the path would end up in "work".
  ASSERT_EQ(::symlink((dir / "other/sub").c_str(), (dir / "work/link").c_str()),
            0);
  testutil::WriteAll(dir / "other/x.pcb", kBoard);
  // This decoy is what a wrongly shortened path would find: its only component is "WRONG".
  testutil::WriteAll(dir / "work/x.pcb",
                     "ACCEL_ASCII\r\n(netlist\r\n(compInst \"WRONG\"\r\n)\r\n)"
                     "\r\n");
  Result r = Cli({"list", "work/link/../x.pcb"}, dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 3), "R1\t");

  testutil::WriteAll(dir / "l.txt", "R1=R7\r\n");
  r = Cli({"rename", "work/link/../x.pcb", "--repl", "l.txt",
           "--designators-only"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  // The result is derived from the source's path, so it must also pass through the link and land
  // in "other".
  EXPECT_NE(testutil::ReadAll(dir / "other/x_1.pcb").find("\"R7\""),
            std::string::npos);
  r = Cli({"rename", "work/link/../x.pcb", "-o", "work/link/../y.pcb"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(testutil::Exists(dir / "other/y.pcb"));
  // The path is shown as the user typed it, behind the working directory, with "link/.." still in
  // it.
  EXPECT_EQ(r.out, "Переименование завершено.\nРезультирующий файл \"" +
                       (dir / "work/link/../y.pcb") + "\" записан.\n");
  EXPECT_EQ(testutil::ListFolder(dir / "work").size(), 2u);  // x.pcb, link

  // Messages name the file the same way.
  r = Cli({"list", "work/link/../none.pcb"}, dir.Path());
  EXPECT_EQ(r.err, "Cannot open file \"" + (dir / "work/link/../none.pcb") +
                       "\". No such file or directory.\n");
}
#else
// Under Windows the test stays in place by name, with a reason why it does not run.
SKIPPED_ON_WINDOWS(CliRename, PathsThroughLinksNameWhatTheSystemNames,
                   "symbolic links need privileges on Windows")
#endif

TEST(CliRename, ExistingResultNeedsYes) {
  // The same command is run twice, first without and then with --yes, so the option is the only
  // difference between refusal and success.
  TempDir dir;
  testutil::WriteAll(dir / "amp.pcb", kBoard);
  // The name is the one the program derives from amp.pcb, so the clash comes without an -o.
  testutil::WriteAll(dir / "amp_1.pcb", "existing");
  Result r = Cli({"rename", dir / "amp.pcb"});
  EXPECT_EQ(r.rc, 1);
  // The window would ask; here the message says which file and what to do.
  EXPECT_EQ(r.err, "korvane-cli: " + (dir / "amp_1.pcb") +
                       ": Измените результирующий файл и повторите попытку. "
                       "Чтобы заменить его, добавьте --yes.\n");
  // The old content proves that the file was not opened for writing before the refusal.
  EXPECT_EQ(testutil::ReadAll(dir / "amp_1.pcb"), "existing");
  r = Cli({"rename", dir / "amp.pcb", "--yes"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_NE(testutil::ReadAll(dir / "amp_1.pcb"), "existing");
}

TEST(CliRename, FailedChecksWriteNothing) {
  TempDir dir;
  testutil::WriteAll(dir / "amp.pcb", kBoard);
  // One pair has an empty side and the other is sound; the sound one must not be written by
  // itself.
  testutil::WriteAll(dir / "l.txt", "R1=\r\nR2=R3\r\n");
  Result r = Cli({"rename", dir / "amp.pcb", "--repl", dir / "l.txt"});
  EXPECT_EQ(r.rc, 1);
  // The message shows the pair with both sides in brackets, so the empty side can be seen as "[]".
  EXPECT_EQ(r.err, "Список замен содержит пустые значения:\n[R1]\t[].\n");
  r = Cli({"rename", dir / "nothere.pcb"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "Cannot open file \"" + (dir / "nothere.pcb") + "\". " +
                       testutil::SystemSays(ENOENT, 2) + ".\n");
  // No list is given this time, which leaves the missing folder as the only fault.
  r = Cli({"rename", dir / "amp.pcb", "-o", dir / "missing/x.pcb"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err,
            "Cannot create file \"" + (dir / "missing/x.pcb") + "\". " +
                testutil::SystemSays(ENOENT, 3 /* ERROR_PATH_NOT_FOUND */) +
                ".\n");
  // After all three failures the folder holds the board and the list, and nothing else.
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(), 2u);
}

// Each fault: the exact message, the source byte for byte as it was, an
// existing result untouched, and no temporary file left behind.
#ifndef _WIN32
TEST(CliFaults, TableOfFaults) {
  // One row of the table below. The fault is prepared by "make" in a fresh folder; "message" gets
  // the same folder, because the expected text holds its path. "extra" is added to the end of the
  // command line.
  struct Fault {
    const char* what;
    std::function<void(TempDir&)> make;  // prepares the fault
    std::string result;                  // -o, relative to the folder
    Limits limits;
    std::function<std::string(TempDir&)> message;
    std::vector<std::string> extra = {};
  };
  const std::string board =
      kBoard + std::string(300000, ' ') + "\r\n";  // larger than the size limit
  // In the limits, the first value runs the program as an ordinary user, without which root would
  // pass the permission tests, and the second limits the size of a file in bytes. Dropping to that
  // user needs a test started as root.
  const Fault faults[] = {
      {"source without read permission",
       [](TempDir& d) { ::chmod((d / "src/amp.pcb").c_str(), 0600); },
       "out/amp_1.pcb",
       {true, 0},
       [](TempDir& d) {
         return "Cannot open file \"" + (d / "src/amp.pcb") +
                "\". Permission denied.\n";
       }},
      {"read-only result folder",
       [](TempDir&) {},
       "ro/amp_1.pcb",
       {true, 0},
       [](TempDir& d) {
         return "Cannot create file \"" + (d / "ro/amp_1.pcb") +
                "\". Permission denied.\n";
       }},
      {"missing result folder",
       [](TempDir&) {},
       "none/amp_1.pcb",
       {false, 0},
       [](TempDir& d) {
         return "Cannot create file \"" + (d / "none/amp_1.pcb") +
                "\". No such file or directory.\n";
       }},
      {"read-only existing result",
       [](TempDir& d) {
         // The folder itself is open to everyone, so the file could be replaced by way of the
         // folder. The program must respect the file's own read-only mode all the same.
         testutil::WriteAll(d / "out/amp_1.pcb", "existing");
         ::chmod((d / "out/amp_1.pcb").c_str(), 0444);
       },
       "out/amp_1.pcb",
       {true, 0},
       [](TempDir& d) {
         return "Cannot create file \"" + (d / "out/amp_1.pcb") +
                "\". Permission denied.\n";
       }},
      {"full disk over an existing result",
       [](TempDir& d) { testutil::WriteAll(d / "out/amp_1.pcb", "existing"); },
       "out/amp_1.pcb",
       {false, 100000},
       [](TempDir& d) {
         // The limit of 100000 bytes stands in for a full disk: the board is over 300000 bytes, so
         // a write fails partway. The runner leaves the limit's signal at its default, which would
         // end the program, so the message also shows that the program withstood it.
         return "korvane-cli: " + (d / "out/amp_1.pcb") +
                ": Stream write error. File too large.\n";
       }},
      {"result path naming a folder",
       [](TempDir& d) { testutil::MakeDir(d / "out/dir.pcb", 0777); },
       "out/dir.pcb",
       {false, 0},
       [](TempDir& d) {
         return "Cannot create file \"" + (d / "out/dir.pcb") +
                "\". Is a directory.\n";
       }},
      {"unreadable list file",
       [](TempDir& d) {
         // The board can be read by the ordinary user, but the list can't, so the message must
         // name the list.
         testutil::WriteAll(d / "src/l.txt", "R1=R2");
         ::chmod((d / "src/l.txt").c_str(), 0600);
       },
       "out/amp_1.pcb",
       {true, 0},
       [](TempDir& d) {
         return "Cannot open file \"" + (d / "src/l.txt") +
                "\". Permission denied.\n";
       },
       {"--repl", "src/l.txt"}},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.what);
    // A new folder for each fault keeps the files and modes of one row from reaching the next.
    TempDir d;
    testutil::MakeDir(d / "src", 0755);
    testutil::MakeDir(d / "out", 0777);
    // Nobody but root can create a file here; "out" above is open to everyone, so that the
    // ordinary user can write there.
    testutil::MakeDir(d / "ro", 0555);
    ::chmod(d.Path().c_str(), 0755);
    testutil::WriteAll(d / "src/amp.pcb", board);
    // The fault comes after the board is written, as some rows change the mode of that very file.
    f.make(d);
    // The listing is taken after the fault is prepared, so it includes what the row itself put
    // there. Anything beyond it at the end was left by the program.
    const auto before = testutil::ListFolder(d / "out");
    const std::string existing = testutil::Exists(d / "out/amp_1.pcb")
                                     ? testutil::ReadAll(d / "out/amp_1.pcb")
                                     : "";
    // --yes is given in every row, so that an existing result is never refused merely for being
    // there and the real fault is reached.
    std::vector<std::string> args = {"rename", "src/amp.pcb", "-o", f.result,
                                     "--yes"};
    args.insert(args.end(), f.extra.begin(), f.extra.end());
    Result r = Cli(args, d.Path(), f.limits);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err, f.message(d));
    // The comparison covers the whole source, since a failed run must not have changed it in any
    // way.
    EXPECT_EQ(testutil::ReadAll(d / "src/amp.pcb"), board);
    EXPECT_EQ(testutil::ListFolder(d / "out"), before);
    EXPECT_TRUE(testutil::ListFolder(d / "ro").empty());
    // An empty string means that the row had no earlier result, so there is nothing to compare.
    if (!existing.empty()) {
      EXPECT_EQ(testutil::ReadAll(d / "out/amp_1.pcb"), existing);
    }
  }
}
#else
// The reason names what the test needs from POSIX and where the faults of Windows are tested
// instead.
SKIPPED_ON_WINDOWS(CliFaults, TableOfFaults,
                   "drops root's privileges and sets a POSIX file-size limit; "
                   "WindowsTest covers Windows' faults")
#endif

#ifndef _WIN32
// A run killed at any of its writes, as a crash or a power cut ends it,
// leaves the target as it was or complete, byte for byte; where the system
// gives files without a name, nothing else is left beside it.
TEST(CliCrash, KilledAtEveryWrite) {
  TempDir d;
  const std::string corpusBoard =
      testutil::ReadAll(testutil::CorpusDir() + "/turbofmpro__TurboFMpro.pcb");
  ASSERT_FALSE(corpusBoard.empty());
  // The corpus board is repeated until there are at least 5 MiB, so that the result takes several
  // writes and there are points in the middle to be killed at.
  std::string board;
  while (board.size() < (size_t(5) << 20)) board += corpusBoard;
  testutil::WriteAll(d / "b.pcb", board);
  testutil::WriteAll(d / "l.txt", "R1=R2\r\nR2=R1\r\nD1=D11\r\n");
  // O_TMPFILE opens a file without a name, which not every file system supports. Trying it in the
  // very folder of the test tells whether the check for leftovers can be held there.
  const int tmpfile = ::open(d.Path().c_str(), O_TMPFILE | O_WRONLY, 0600);
  const bool unnamed = tmpfile >= 0;
  if (unnamed) ::close(tmpfile);
  for (const char* only : {"--places=all", "--designators-only"}) {
    std::vector<std::string> args = {"rename", d / "b.pcb", "--repl",
                                     d / "l.txt", "--yes", only};
    // The same command is used for the reference and for the killed runs; only the output path
    // changes.
    auto with = [&](const std::string& out) {
      std::vector<std::string> a = args;
      a.insert(a.end(), {"-o", out});
      return a;
    };
    // An uninterrupted run gives the bytes that a complete result must have.
    ASSERT_EQ(Cli(with(d / "want.pcb")).rc, 0);
    const std::string want = testutil::ReadAll(d / "want.pcb");
    testutil::WriteAll(d / "out.pcb", "the old result");
    // Both out.pcb and want.pcb are there by now, so a correct run, killed or not, leaves this
    // listing unchanged.
    const auto files = testutil::ListFolder(d.Path());
    int killed = 0;
    // The count starts at 1 because 0 means no kill. Each round lets the program get one write
    // further, until it finishes by itself; the upper bound only keeps a faulty run from going on
    // without end.
    for (long n = 1; n < 1000; ++n) {
      Limits kill;
      kill.killAfterWrites = n;
      const Result r = Cli(with(d / "out.pcb"), "", kill);
      const std::string now = testutil::ReadAll(d / "out.pcb");
      // A mixture of old and new content, or a shorter file, would match neither side.
      EXPECT_TRUE(now == "the old result" || now == want) << "write " << n;
      if (unnamed) {
        EXPECT_EQ(testutil::ListFolder(d.Path()), files) << n;
      }
      // The runner gives -1 when a signal ended the program, so any other status means that it ran
      // to its end with fewer than n writes.
      if (r.rc != -1) {  // it got past its last write
        EXPECT_EQ(r.rc, 0);
        EXPECT_TRUE(now == want);
        break;
      }
      // Here the demand is stricter than above: after a kill the target must still be the old
      // file, so the new one may not take its place before the last write is done.
      EXPECT_EQ(now, "the old result") << "killed at write " << n;
      ++killed;
    }
    // If the very first run had finished, the loop would have proved nothing. At least five kills
    // show that the writing was really interrupted at several points.
    EXPECT_GE(killed, 5) << only;  // several blocks, each killed
    // Both files go, so that the next choice of places starts with a reference and an old result
    // of its own.
    std::remove((d / "out.pcb").c_str());
    std::remove((d / "want.pcb").c_str());
  }
}
#else
SKIPPED_ON_WINDOWS(CliCrash, KilledAtEveryWrite,
                   "kills the program with SIGKILL at a write; Windows keeps "
                   "named temporary files, removed on any failure it survives")
#endif

TEST(CliFaults, BadBoardsAndLists) {
  TempDir d;
  // The bare signature, without even a line break, is the smallest file that still counts as a
  // board.
  testutil::WriteAll(d / "sig.pcb", "ACCEL_ASCII");
  Result r = Cli({"list", d / "sig.pcb"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "");
  r = Cli({"rename", d / "sig.pcb"});
  EXPECT_EQ(r.rc, 0);
  // The header gets an empty name in quotes, and the line break that the source lacked is added.
  EXPECT_EQ(testutil::ReadAll(d / "sig_1.pcb"), "ACCEL_ASCII \"\"\r\n");
  // The length keeps the NUL in the string. It stands after the 11 letters of the signature and CR
  // LF, so counted from 0 its position is 13, as the message says.
  testutil::WriteAll(d / "zero.pcb", std::string("ACCEL_ASCII\r\n\0rest", 18));
  r = Cli({"rename", d / "zero.pcb"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "Исходный файл \"" + (d / "zero.pcb") +
                       "\" содержит байт с кодом 0 (позиция 13): всё, что "
                       "стоит за ним, было бы потеряно. "
                       "Переименование не выполнено.\n");
  // The run stops before the result is created, so there is not even a shortened copy.
  EXPECT_FALSE(testutil::Exists(d / "zero_1.pcb"));
  testutil::WriteAll(d / "b.pcb", kBoard);
  // After one good pair the list holds NUL and other control bytes. A list like this is not
  // refused, unlike a board with a NUL.
  testutil::WriteAll(d / "bin.txt",
                     std::string("R1=R9\r\n\0\x01\x02=\xFF", 12));
  r = Cli({"list", d / "b.pcb", "--repl", d / "bin.txt"});
  EXPECT_EQ(r.rc, 0);
  // The good pair is still used and marks R1; the bytes after it mark nothing.
  EXPECT_EQ(r.out, "R1\tRES\t1\nR2\tПКН_1\t0\nC5\t\t0\n");
}

namespace {

// A board whose designator D1 is also a net's name, with its schematic.
const std::string kPair =
    "ACCEL_ASCII \"C:\\w\\p.pcb\"\r\n(netlist \"n\"\r\n"
    "  (compInst \"R1\"\r\n  )\r\n  (compInst \"D1\"\r\n  )\r\n)\r\n"
    "(net \"D1\" (node \"D1\" \"1\") (node \"R1\" \"2\"))\r\n)\r\n";
// R1 and D1 match the board above. The third designator has a tab in its name and no counterpart
// on the board, which serves the tests of unmatched components and of escaping.
const std::string kSchematic =
    "ACCEL_ASCII \"C:\\w\\p.sch\"\r\n(netlist \"n\"\r\n"
    "  (compInst \"R1\"\r\n  )\r\n  (compInst \"D1\"\r\n  )\r\n"
    "  (compInst \"C\t9\"\r\n  )\r\n)\r\n";

}  // namespace

TEST(CliCheck, TsvRowsFlagsAndStatus) {
  TempDir dir;
  testutil::WriteAll(dir / "p.pcb", kPair);
  testutil::WriteAll(dir / "p.sch", kSchematic);
  // Each pair is here for one outcome: D1 is also a net, R1 stands on the left side twice, and Q1
  // is in neither file.
  testutil::WriteAll(dir / "l.txt", "D1=D2\r\nR1=R5\r\nR1=R6\r\nQ1=Q2\r\n");
  Result r =
      Cli({"check", "p.pcb", "p.sch", "--repl", "l.txt", "--tsv"}, dir.Path());
  EXPECT_EQ(r.rc, 3) << r.err;
  // After the file and the pair come the number of designator places, the number of other places,
  // and the flags. On the board D1 counts 2 (component and node) and 1 (the net), hence
  // "collides"; the schematic has no such net. The last row names the file that lacks the
  // component.
  EXPECT_EQ(r.out,
            "p.pcb\tD1\tD2\t2\t1\tcollides\n"
            "p.pcb\tR1\tR5\t2\t0\t-\n"
            "p.pcb\tR1\tR6\t2\t0\trepeated\n"
            "p.pcb\tQ1\tQ2\t0\t0\tmissing\n"
            "p.sch\tD1\tD2\t1\t0\t-\n"
            "p.sch\tR1\tR5\t1\t0\t-\n"
            "p.sch\tR1\tR6\t1\t0\trepeated\n"
            "p.sch\tQ1\tQ2\t0\t0\tmissing\n"
            "p.pcb\tC\\t9\t\t\t\tunmatched\n");
  EXPECT_EQ(r.err, "");

  testutil::WriteAll(dir / "clean.txt", "R1=R2\r\n");
  r = Cli({"check", "p.pcb", "--repl", "clean.txt", "--tsv"}, dir.Path());
  // Status 0 needs a list without any finding. R1 is no net's name here, and R2 is free on this
  // board.
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "p.pcb\tR1\tR2\t2\t0\t-\n");

  // Blanks a list file leaves after a name would go into the board.
  testutil::WriteAll(dir / "blank.txt", "R1=R2   \r\n");
  r = Cli({"check", "p.pcb", "--repl", "blank.txt", "--tsv"}, dir.Path());
  EXPECT_EQ(r.rc, 3);
  // The three blanks after R2 are kept as part of the new name and shown as they are, so the flags
  // can point to them.
  EXPECT_EQ(r.out, "p.pcb\tR1\tR2   \t2\t0\tbadchar,unsafe\n");

  // For people: what the run would do, in words.
  r = Cli({"check", "p.pcb", "--repl", "l.txt"}, dir.Path());
  EXPECT_EQ(r.rc, 3);
  EXPECT_NE(r.out.find("\"D1\" also stands in 1 other place (1 net); the run "
                       "would rename them too."),
            std::string::npos)
      << r.out;
  // A report for people also names the pairs that need no attention, not just those that do.
  EXPECT_NE(r.out.find("Clean: R1->R5"), std::string::npos) << r.out;
  for (size_t at = 0, next; at < r.out.size(); at = next + 1) {
    next = r.out.find('\n', at);
    // The length is counted in bytes, which can't be less than the number of columns, so the limit
    // holds for any letters.
    EXPECT_LE(next - at, 80u) << r.out.substr(at, next - at);
  }
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(), 5u);  // writes nothing

  // Check needs both a board and a list, and the rows leave out one of them each.
  for (auto args : std::vector<std::vector<std::string>>{
           {"check", "p.pcb"}, {"check", "--repl", "l.txt"}}) {
    r = Cli(args, dir.Path());
    EXPECT_EQ(r.rc, 2) << testing::PrintToString(args);
  }
  r = Cli({"check", "none.pcb", "--repl", "l.txt"}, dir.Path());
  // The command line is complete and only the file is missing, so the status is 1 and not 2.
  EXPECT_EQ(r.rc, 1);
}

// A list read from a pipe, and a check whose only finding is a component
// that one file lacks: that is still a finding.
TEST(CliCheck, AListFromAPipeAndUnmatchedComponents) {
  TempDir dir;
  testutil::WriteAll(dir / "p.pcb", kPair);
  testutil::WriteAll(dir / "p.sch", kSchematic);
  Limits piped;
  // One line ends in LF and the last in a lone CR, and both must be read as ends of a pair. C6 is
  // the Cyrillic "Ж".
  piped.input = "R1=R5\nD1=D\xC6\r";  // any line breaks, Windows-1251
  Result r = Cli({"check", "p.pcb", "p.sch", "--repl", "-", "--tsv"},
                 dir.Path(), piped);
  EXPECT_EQ(r.rc, 3) << r.err;
  // The new name mixes a Latin D with a Cyrillic letter, which is what "script" marks in both
  // files. "collides" stands for the board alone, where a net is called D1.
  EXPECT_EQ(r.out,
            "p.pcb\tR1\tR5\t2\t0\t-\n"
            "p.pcb\tD1\tDЖ\t2\t1\tcollides,script\n"
            "p.sch\tR1\tR5\t1\t0\t-\n"
            "p.sch\tD1\tDЖ\t1\t0\tscript\n"
            "p.pcb\tC\\t9\t\t\t\tunmatched\n");
  piped.input = "R1=R5\r\n";
  r = Cli({"check", "p.pcb", "p.sch", "--repl", "-"}, dir.Path(), piped);
  // No pair is flagged this time, so the status 3 comes from the schematic's third component
  // alone.
  EXPECT_EQ(r.rc, 3);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "p.pcb: 2 components, 1 pair, 0 flagged; 1 unmatched component");
  piped.input = "R1=R5\r\n";
  // A single dash means standard input for rename as well. R1 stands only in designator places
  // here, so no choice of places is needed.
  r = Cli({"rename", "p.pcb", "--repl", "-", "-o", "r.pcb"}, dir.Path(), piped);
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(testutil::ReadAll(dir / "r.pcb").find("(compInst \"R5\""),
            std::string::npos);

  // The report's columns: D1 stands in two pins and one net here.
  testutil::WriteAll(dir / "k.pcb",
                     kPair +
                         "(compPin \"D1\")\r\n(pinName \"D1\")\r\n"
                         "(padStyleRef \"D1\")\r\n");
  piped.input = "D1=D2\r\n";
  r = Cli({"check", "k.pcb", "--repl", "-"}, dir.Path(), piped);
  // D1 is counted by kind: 2 designators (component and node), 2 pins (compPin and pinName), 1 net
  // and 1 style (padStyleRef). The columns without a match still show 0.
  EXPECT_NE(
      r.out.find("  OLD  NEW  desig  pins  nets  styles  names  attrs  "
                 "texts  other\n  D1   D2       2     2     1       1      "
                 "0      0      0      0\n"),
      std::string::npos)
      << r.out;
}

// Renaming chosen kinds of places: designators always, here with the
// silkscreen's free texts but not the nets; check says when that fits.
TEST(CliRename, ChosenKindsOfPlaces) {
  TempDir dir;
  // The name stands once in the netlist and once as a free text on a layer, so lettering is the
  // only other place in t.pcb; n.pcb adds a net.
  const std::string board =
      "ACCEL_ASCII \"C:\\w\\t.pcb\"\r\n(netlist \"n\"\r\n"
      "  (compInst \"D1\"\r\n  )\r\n)\r\n"
      "(layerContents (layerNumRef 6)\r\n"
      "  (text (pt 1 2) \"D1\" (textStyleRef \"S\"))\r\n)\r\n";
  testutil::WriteAll(dir / "t.pcb", board);
  testutil::WriteAll(dir / "n.pcb", board + "(net \"D1\")\r\n");
  testutil::WriteAll(dir / "l.txt", "D1=D2\r\n");
  // The report's sentences, unfolded.
  auto said = [](const std::string& out) {
    // The report folds its sentences with a line break and six spaces. These seven characters are
    // turned into one space, so that a search does not depend on where a line was broken.
    std::string s = out;
    for (size_t at; (at = s.find("\n      ")) != std::string::npos;)
      s.replace(at, 7, " ");
    return s;
  };
  Result r = Cli({"check", "t.pcb", "--repl", "l.txt"}, dir.Path());
  // The free text is a finding, so the status is 3 even though nothing is wrong with the pair
  // itself.
  EXPECT_EQ(r.rc, 3);
  EXPECT_NE(
      said(r.out).find("(1 free text); the run would rename them too. "
                       "--designators-only leaves them alone; as they are all "
                       "free texts (lettering on the board), --places "
                       "designators,texts renames them with the designators."),
      std::string::npos)
      << r.out;
  r = Cli({"check", "n.pcb", "--repl", "l.txt"}, dir.Path());
  // Now a net has the name too, so the advice can no longer say that all the other places are
  // lettering.
  EXPECT_NE(
      said(r.out).find("--places designators,texts renames the free texts "
                       "with the designators and leaves the rest alone."),
      std::string::npos)
      << r.out;

  // Blanks around the names in the list of kinds must not matter.
  r = Cli({"rename", "n.pcb", "--repl", "l.txt", "-o", "out.pcb", "--places",
           " designators , texts"},
          dir.Path());
  ASSERT_EQ(r.rc, 0) << r.err;
  const std::string out = testutil::ReadAll(dir / "out.pcb");
  // These three lines cover the choice completely: the component and the lettering have the new
  // name, and the net keeps the old one.
  EXPECT_NE(out.find("(compInst \"D2\""), std::string::npos);
  EXPECT_NE(out.find("(text (pt 1 2) \"D2\""), std::string::npos);
  EXPECT_NE(out.find("(net \"D1\")"), std::string::npos);
  // "texts" alone still renames the designators; "all" is every place.
  r = Cli({"rename", "n.pcb", "--repl", "l.txt", "-o", "texts.pcb",
           "--places=texts"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  // The bytes must be equal, so "texts" by itself means the same as "designators,texts".
  EXPECT_EQ(testutil::ReadAll(dir / "texts.pcb"), out);
  r = Cli({"rename", "n.pcb", "--repl", "l.txt", "-o", "all.pcb", "--places",
           "all"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  // Without a choice, a list whose pairs stand elsewhere writes nothing.
  r = Cli({"rename", "n.pcb", "--repl", "l.txt", "-o", "default.pcb"},
          dir.Path());
  // The run refuses to guess: D1 also stands in a net and a text, and the command says nothing
  // about them.
  EXPECT_EQ(r.rc, 3);
  EXPECT_FALSE(testutil::Exists(dir / "default.pcb"));
  EXPECT_NE(testutil::ReadAll(dir / "all.pcb").find("(net \"D2\")"),
            std::string::npos);
  // The trailing comma leaves an empty item, and the last row chooses the places twice; both are
  // refused like the unknown kind.
  for (auto args : std::vector<std::vector<std::string>>{
           {"rename", "n.pcb", "--places", "wires"},
           {"rename", "n.pcb", "--places", "texts,"},
           {"rename", "n.pcb", "--places", "texts", "--designators-only"}}) {
    r = Cli(args, dir.Path());
    EXPECT_EQ(r.rc, 2) << testing::PrintToString(args);
  }
}

TEST(CliRename, DesignatorsOnlyAndABoardWithItsSchematic) {
  TempDir dir;
  testutil::WriteAll(dir / "p.pcb", kPair);
  testutil::WriteAll(dir / "p.sch", kSchematic);
  testutil::WriteAll(dir / "l.txt", "D1=D2\r\n");
  // The clash is set at the second file on purpose: a program that handled its files one at a time
  // would already have written the first.
  testutil::WriteAll(dir / "p_1.sch", "existing");
  // An existing result of the second file stops the whole call.
  Result r =
      Cli({"rename", "p.pcb", "p.sch", "--repl", "l.txt", "--designators-only"},
          dir.Path());
  EXPECT_EQ(r.rc, 1);
  // No board was written, so the targets of all files are checked before any work begins.
  EXPECT_FALSE(testutil::Exists(dir / "p_1.pcb"));
  EXPECT_EQ(testutil::ReadAll(dir / "p_1.sch"), "existing");

  r = Cli({"rename", "p.pcb", "p.sch", "--repl", "l.txt", "--designators-only",
           "--yes"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "Переименование завершено.\nРезультирующий файл \"" +
                       (dir / "p_1.pcb") +
                       "\" записан.\nПереименование завершено.\nРезультирующий "
                       "файл \"" +
                       (dir / "p_1.sch") + "\" записан.\n");
  const std::string board = testutil::ReadAll(dir / "p_1.pcb");
  // In the source both the net and its node are called "D1". Only the node refers to the
  // component, so only the node changes.
  EXPECT_NE(board.find("(net \"D1\" (node \"D2\" \"1\")"), std::string::npos);
  EXPECT_NE(testutil::ReadAll(dir / "p_1.sch").find("(compInst \"D2\""),
            std::string::npos);
  // A single output path can't serve two files, so the command line is refused.
  r = Cli({"rename", "p.pcb", "p.sch", "-o", "x.pcb"}, dir.Path());
  EXPECT_EQ(r.rc, 2);
  r = Cli({"rename", "p.pcb", "--repl", "l.txt", "-o", "all.pcb", "--places",
           "all"},
          dir.Path());
  EXPECT_NE(testutil::ReadAll(dir / "all.pcb").find("(net \"D2\""),
            std::string::npos);  // every place: the net too
}

TEST(CliRenumber, PairsListFileAndPicture) {
  TempDir dir;
  // R2 lies higher (y 10) than R1 (y 0), so the order of their numbers goes against their places.
  // The third prefix is a Latin R followed by the Windows-1251 byte for "Ж".
  const std::string board =
      "ACCEL_ASCII \"x\"\r\n(fileUnits mm)\r\n(netlist \"n\"\r\n"
      "  (compInst \"R2\"\r\n  )\r\n  (compInst \"R1\"\r\n  )\r\n"
      "  (compInst \"R\xC6\x31\"\r\n  )\r\n)\r\n"
      "(pattern (refDesRef \"R2\") (pt 0 10))\r\n"
      "(pattern (refDesRef \"R1\") (pt 0 0))\r\n"
      "(pattern (refDesRef \"R\xC6\x31\") (pt 5 5))\r\n";
  testutil::WriteAll(dir / "b.pcb", board);
  Result r = Cli({"renumber", "b.pcb"}, dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  // Numbering runs from the top: the upper part R2 gets 1 and R1 gets 2. The third part is alone
  // under its prefix and already has 1, so it needs no pair.
  EXPECT_EQ(r.out, "R2=R1\nR1=R2\n");
  // Both prefixes are counted, even the one in which nothing changed, and the counts stay out of
  // standard output.
  EXPECT_EQ(r.err, "R: 2 of 2 renumbered\nRЖ: 0 of 1 renumbered\n");

  r = Cli({"renumber", "b.pcb", "-o", "l.txt", "--plot", "p.svg"}, dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // The same pairs as those printed above, but with the CR LF of a list file.
  EXPECT_EQ(testutil::ReadAll(dir / "l.txt"), "R2=R1\r\nR1=R2\r\n");
  // The picture holds the letter in UTF-8 (D0 96), though the board has it as one Windows-1251
  // byte.
  EXPECT_NE(testutil::ReadAll(dir / "p.svg").find(">R\xD0\x96\x31</text>"),
            std::string::npos);
  // Existing files are replaced only with --yes.
  r = Cli({"renumber", "b.pcb", "-o", "l.txt", "--start", "5"}, dir.Path());
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "Файл \"" + (dir / "l.txt") +
                       "\" уже существует. Чтобы заменить его, добавьте "
                       "--yes.\n");
  r = Cli({"renumber", "b.pcb", "-o", "l.txt", "--start", "5", "--yes"},
          dir.Path());
  EXPECT_EQ(r.rc, 0);
  // Each prefix begins at 5 by itself: R2 and R1 get 5 and 6, and the Cyrillic prefix gets its own
  // 5. The names go back into the list in the board's encoding.
  EXPECT_EQ(testutil::ReadAll(dir / "l.txt"),
            "R2=R5\r\nR1=R6\r\nR\xC6\x31=R\xC6\x35\r\n");

  // --plot too; and --bottom-start is its own number, not --start's.
  testutil::WriteAll(dir / "p.svg", "picture");
  r = Cli({"renumber", "b.pcb", "--plot", "p.svg"}, dir.Path());
  EXPECT_EQ(r.rc, 1);
  // The pairs are held back as well, so a refused picture leaves no half of the output behind.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(testutil::ReadAll(dir / "p.svg"), "picture");
  std::string flipped = board;
  // R3 is added to the netlist here and placed on the bottom side by the flipped pattern below.
  flipped.insert(flipped.find("  (compInst \"R1\""),
                 "  (compInst \"R3\"\r\n  )\r\n");
  testutil::WriteAll(dir / "f.pcb", flipped +
                                        "(pattern (refDesRef \"R3\") (pt 9 9) "
                                        "(isFlipped True))\r\n");
  r = Cli({"renumber", "f.pcb", "--start", "5", "--bottom-start", "20"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  // The top side counts from 5 and the bottom from 20, so R3 does not continue after R6. The
  // Cyrillic prefix has a part on the top side only and gets 5.
  EXPECT_EQ(r.out, "R2=R5\nR1=R6\nR3=R20\nRЖ1=RЖ5\n");
}

#ifndef _WIN32
// Output that can't be written is an error that says where it went.
TEST(CliFaults, AFullStandardOutput) {
  TempDir dir;
  testutil::WriteAll(dir / "b.pcb", kBoard);
  Limits full;
  // Standard output becomes a device on which writes fail for lack of space. Standard error still
  // goes to its file, so the message can be read.
  full.fullOutput = true;
  Result r = Cli({"list", "b.pcb"}, dir.Path(), full);
  // The board was read without trouble, but the listing did not arrive, so the run counts as
  // failed.
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "korvane-cli: standard output: Stream write error.\n");
}
#endif

// A NUL byte would end the text where it stands and lose the rest of the
// board: every command refuses such a file with the run's message.
TEST(CliFaults, ABoardWithANulIsRefusedByEveryCommand) {
  TempDir dir;
  // The length of 13 takes in the NUL at the front; without it the string would be empty and the
  // board an ordinary one.
  const std::string board = kBoard + std::string("\0(net \"R1\")\r\n", 13);
  testutil::WriteAll(dir / "n.pcb", board);
  testutil::WriteAll(dir / "l.txt", "R1=R2\r\n");
  // The NUL follows directly after the sound board, so its position, counted from 0, is that
  // board's size.
  const std::string message =
      "Исходный файл \"" + (dir / "n.pcb") +
      "\" содержит байт с кодом 0 "
      "(позиция " +
      std::to_string(kBoard.size()) +
      "): всё, что стоит за ним, было бы потеряно. Переименование не "
      "выполнено.\n";
  // Commands that only read are included: without the refusal, list would show a board cut off at
  // the NUL as if it were whole.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{
           {"list", "n.pcb"},
           {"check", "n.pcb", "--repl", "l.txt"},
           {"rename", "n.pcb", "--repl", "l.txt"},
           {"renumber", "n.pcb"}}) {
    Result r = Cli(args, dir.Path());
    EXPECT_EQ(r.rc, 1) << args[0];
    EXPECT_EQ(r.err, message) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
  }
  // Just the board and the list: rename has not written a copy under its derived name.
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(), 2u);
}

// What renumber refuses before it reads or writes anything: numbers out of
// range, and outputs that would overwrite what it reads or each other.
TEST(CliRenumber, Refusals) {
  TempDir dir;
  testutil::WriteAll(dir / "b.pcb", kPair);
  testutil::WriteAll(dir / "b.sch", kSchematic);
  // The rows are of three kinds: values out of range or not numbers, choices that are unknown or
  // empty, and outputs that are the same file as an input or as each other. "./b.pcb" and "./x"
  // show that a different spelling does not get past the last kind, and --yes does not either.
  for (auto args : std::vector<std::vector<std::string>>{
           {"renumber"},
           {"renumber", "b.pcb", "--grid", "0"},
           {"renumber", "b.pcb", "--grid", "-1"},
           {"renumber", "b.pcb", "--grid", "abc"},
           {"renumber", "b.pcb", "--grid", "1e3"},
           {"renumber", "b.pcb", "--grid", "2000000"},
           {"renumber", "b.pcb", "--start", "-1"},
           {"renumber", "b.pcb", "--start", "0"},
           {"renumber", "b.pcb", "--start", "18446744073709551615"},
           {"renumber", "b.pcb", "--start", "1000000000000000000"},
           {"renumber", "b.pcb", "--start", "x"},
           {"renumber", "b.pcb", "--start", "5,6"},
           {"renumber", "b.pcb", "--start", "R=1,R=2"},
           {"renumber", "b.pcb", "--start", "R1=5"},
           {"renumber", "b.pcb", "--start", "=5"},
           {"renumber", "b.pcb", "--bottom-start", "0"},
           {"renumber", "b.pcb", "--start", "1", "--start", "2"},
           {"renumber", "b.pcb", "--by", "diagonal"},
           {"renumber", "b.pcb", "--by=diagonal"},
           {"renumber", "b.pcb", "--from", "middle"},
           {"renumber", "b.pcb", "--only", "R,"},
           {"renumber", "b.pcb", "--skip", " , "},
           {"renumber", "b.pcb", "-o", "b.pcb"},
           {"renumber", "b.pcb", "-o", "./b.pcb", "--yes"},
           {"renumber", "b.pcb", "--plot", "b.pcb", "--yes"},
           {"renumber", "b.pcb", "b.sch", "-o", "b.sch", "--yes"},
           {"renumber", "b.pcb", "-o", "x", "--plot", "x"},
           {"renumber", "b.pcb", "-o", "x", "--plot", "./x"}}) {
    Result r = Cli(args, dir.Path());
    // The arguments are printed with a failure, to tell the rows apart.
    EXPECT_EQ(r.rc, 2) << testing::PrintToString(args);
    EXPECT_NE(r.err.find("Usage: korvane-cli renumber"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(testutil::ReadAll(dir / "b.pcb"), kPair);
  EXPECT_EQ(testutil::ReadAll(dir / "b.sch"), kSchematic);
  // The two sources alone: even the rows with a valid output path next to a bad one created
  // nothing.
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(), 2u);
}

// The list and the picture are written together or not at all; nothing is
// printed before they are.
TEST(CliRenumber, OutputsAllOrNothing) {
  TempDir dir;
  const std::string board =
      "ACCEL_ASCII \"x\"\r\n(fileUnits mm)\r\n(netlist \"n\"\r\n"
      "  (compInst \"R2\"\r\n  )\r\n  (compInst \"R1\"\r\n  )\r\n)\r\n"
      "(pattern (refDesRef \"R2\") (pt 0 10))\r\n"
      "(pattern (refDesRef \"R1\") (pt 0 0))\r\n";
  testutil::WriteAll(dir / "b.pcb", board);
  // The list's path is good and the picture's is not, so the test shows whether the program writes
  // the one before it knows about the other.
  Result r = Cli({"renumber", "b.pcb", "-o", "l.txt", "--plot", "none/x.svg"},
                 dir.Path());
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err,
            "Cannot create file \"" + (dir / "none/x.svg") + "\". " +
                testutil::SystemSays(ENOENT, 3 /* ERROR_PATH_NOT_FOUND */) +
                ".\n");
  EXPECT_FALSE(testutil::Exists(dir / "l.txt"));
  r = Cli({"renumber", "b.pcb", "--plot", "none/x.svg"}, dir.Path());
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out, "");  // the pairs are printed only once all went well

  // An existing list is kept until the picture is written too.
  testutil::WriteAll(dir / "l.txt", "old list");
  // With --yes the list may be replaced, so only the failed picture protects it now.
  r = Cli({"renumber", "b.pcb", "-o", "l.txt", "--plot", "none/x.svg", "--yes"},
          dir.Path());
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(testutil::ReadAll(dir / "l.txt"), "old list");
  // Besides the board there is the old list, with no temporary file from the failed attempts.
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(), 2u);

  // Nothing to renumber: said, and no file written.
  testutil::WriteAll(dir / "s.sch", kSchematic);
  // The two files have nothing to do for different reasons: the schematic holds no placed
  // patterns, and the board has no part with the prefix C.
  for (const char* file : {"s.sch", "b.pcb"}) {
    std::vector<std::string> args = {"renumber", file, "--plot", "p.svg"};
    if (std::string(file) == "b.pcb") args.push_back("--only=C");
    r = Cli(args, dir.Path());
    EXPECT_EQ(r.rc, 0) << file;
    EXPECT_EQ(r.out, "") << file;
    EXPECT_NE(r.err.find("renumber: nothing to renumber\n"), std::string::npos)
        << r.err;
    EXPECT_FALSE(testutil::Exists(dir / "p.svg")) << file;
  }
  // The variable still holds the loop's last run, the one on the board, so the warning about
  // --only is expected before the message.
  EXPECT_EQ(r.err,
            "warning: --only: no designator of the board has the prefix "
            "\"C\"\nrenumber: nothing to renumber\n");
}

// The board with its schematic: the schematic's own designators keep their
// numbers, and the list renames both files without making two components
// of one name in either.
TEST(CliRenumber, TheCorpusBoardWithItsSchematic) {
  TempDir dir;
  const std::string pcb = testutil::CorpusDir() + "/turbofmpro__TurboFMpro.pcb",
                    sch = testutil::CorpusDir() +
                          "/sch/turbofmpro__TurboFMpro.sch";
  // Copied to where the results can be written beside them.
  testutil::WriteAll(dir / "t.pcb", testutil::ReadAll(pcb));
  testutil::WriteAll(dir / "t.sch", testutil::ReadAll(sch));
  // The value of --skip holds a pattern, a plain name and blanks around both, all of which must be
  // understood.
  Result r =
      Cli({"renumber", "t.pcb", "t.sch", "-o", "l.txt", "--skip", " J* , X1"},
          dir.Path());
  ASSERT_EQ(r.rc, 0) << r.err;
  // Numbers follow positions on the board, and X6 is not there, so it has to keep its name.
  EXPECT_NE(r.err.find("left alone: X6 (only in t.sch)\n"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("skipped: J1\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("skipped: X1\n"), std::string::npos) << r.err;
  const std::string list = testutil::ReadAll(dir / "l.txt");
  // Since X6 stays in the schematic, giving its name to another part would make two of them there.
  // The CR marks the end of the line, so longer names such as X60 are not caught.
  EXPECT_EQ(list.find("=X6\r"), std::string::npos) << list;
  EXPECT_EQ(list.find("J1="), std::string::npos) << list;

  // Check is asked first, as it reports clashes that the list would cause; the renamed files are
  // then examined themselves.
  r = Cli({"check", "t.pcb", "t.sch", "--repl", "l.txt", "--tsv"}, dir.Path());
  EXPECT_EQ(r.out.find("duplicate"), std::string::npos) << r.out;
  r = Cli({"rename", "t.pcb", "t.sch", "--repl", "l.txt", "--designators-only"},
          dir.Path());
  ASSERT_EQ(r.rc, 0) << r.err;
  for (const char* result : {"t_1.pcb", "t_1.sch"}) {
    r = Cli({"list", result}, dir.Path());
    std::set<std::string> names;
    // The name reaches up to the first tab of a line, and the search goes on after the next LF. A
    // name that is already in the set makes the insertion return false.
    for (size_t at = 0, tab; (tab = r.out.find('\t', at)) != std::string::npos;
         at = r.out.find('\n', tab) + 1)
      EXPECT_TRUE(names.insert(r.out.substr(at, tab - at)).second)
          << result << ": " << r.out.substr(at, tab - at);
    // This keeps the loop from passing on an empty or shortened listing.
    EXPECT_GT(names.size(), 100u);
  }
}

#ifndef _WIN32
// The bash completion offers every option each command declares, and no
// other: it is written by hand, so this holds it to the program.
TEST(CliHelp, TheCompletionKnowsEveryOption) {
  for (const std::string command : {"list", "check", "rename", "renumber"}) {
    const Result help = Cli({command, "--help"});
    // Only the usage paragraph is read, up to the first empty line, so options mentioned in the
    // explanations below it are not counted as declared.
    const size_t from = help.out.find("Usage:");
    ASSERT_NE(from, std::string::npos) << help.out;
    const std::string usage =
        help.out.substr(from, help.out.find("\n\n", from) - from);
    // --help is put in by hand, so it is expected of the completion whether or not the usage
    // paragraph lists it.
    std::set<std::string> declared{"--help"};
    // An option must stand at the start or after a blank or "[", so hyphens inside words don't
    // count. From "[--repl LIST]" the second group takes "--repl".
    const std::regex option("(^|[ \\[])(-{1,2}[a-z][-a-z]*)");
    for (std::sregex_iterator it(usage.begin(), usage.end(), option), end;
         it != end; ++it)
      declared.insert((*it)[2]);
    // The script imitates what bash does when the user presses Tab after a "-": word 2 is being
    // completed, word 1 is the command, and the function leaves its offers in COMPREPLY, printed
    // here one to a line.
    const std::string script =
        "source '" KORVANE_COMPLETION "'; COMP_WORDS=(korvane-cli " + command +
        " -); COMP_CWORD=2; _korvane_cli; printf '%s\\n' \"${COMPREPLY[@]}\"";
    const TempDir dir;
    testutil::WriteAll(dir / "complete.sh", script);
    // The script goes through a file because it holds both kinds of quotes, which would be hard to
    // pass on a command line. Bash is named outright, since the script uses its arrays.
    FILE* pipe = ::popen(("bash '" + dir / "complete.sh" + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> offered;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
      std::string word(line);
      while (!word.empty() && word.back() == '\n') word.pop_back();
      // With no offers at all printf still prints one empty line, which must not count as an
      // option.
      if (!word.empty()) offered.insert(word);
    }
    ::pclose(pipe);
    // Equal sets hold both ways: an option missing from the completion fails, and so does one that
    // the program no longer declares.
    EXPECT_EQ(offered, declared) << command;
  }
}
#endif
