// check and rename decide every list alike: with the same files, list and
// options, check's status is rename's, and rename writes exactly when its
// status is 0. Over every corpus board and schematic, with hostile lists
// and random ones made of each file's own designators.
#include <gtest/gtest.h>

#include <random>

#include "CliRunner.h"
#include "TestUtil.h"
#include "board/BoardReader.h"

using namespace clitest;

namespace {

std::vector<std::string> Designators(const std::string& file) {
  korvane::TCompList comps;
  korvane::ReadBoard(file, korvane::TReplList(), comps);
  std::vector<std::string> out;
  for (int i = 0; i < comps.Count(); ++i) out.push_back(comps.Items(i).Refdes);
  return out;
}

// A list of pairs from the designators `d`: swaps, chains, names taken from
// other parts, names no part has, and now and then a character the check
// calls wrong.
std::string RandomList(const std::vector<std::string>& d, std::mt19937& rng) {
  static const char* const kOdd[] = {" # swap", "-", ",", "\xD1", "\"",
                                     "=X",      " ", ":", "\t"};
  auto pick = [&](size_t n) {
    return std::uniform_int_distribution<size_t>(0, n - 1)(rng);
  };
  std::string list;
  const size_t pairs = 1 + pick(6);
  for (size_t k = 0; k < pairs; ++k) {
    std::string from = d.empty() ? "ZZ1" : d[pick(d.size())];
    std::string to;
    switch (pick(4)) {
      case 0:
        to = d.empty() ? "ZZ2" : d[pick(d.size())];
        break;
      case 1:
        to = from + "0" + std::to_string(k);
        break;
      case 2:
        to = "NEW" + std::to_string(pick(1000));
        break;
      default:
        to = from + kOdd[pick(std::size(kOdd))];
    }
    if (pick(8) == 0) from = "ZZ" + std::to_string(pick(99));
    list += from + "=" + to + "\r\n";
  }
  return list;
}

}  // namespace

TEST(CliStatus, CheckSaysWhatRenameDoes) {
  const std::vector<std::vector<std::string>> options = {
      {},
      {"--designators-only"},
      {"--with-lettering"},
      {"--places", "all"},
      {"--places", "nets,pins", "--allow", "merges"},
      {"--designators-only", "--allow", "badchar,script,duplicates"},
  };
  const std::vector<std::string> hostile = {
      "R1=R2 # swap\r\n",
      "R1=R-1\r\n",
      "R1=R2=R3\r\n",
      "R1=\xD0"
      "1\r\n",
      "ZZ9=ZZ10\r\nR1=R1\r\n",
      std::string("R1=R100\r\n\0R2=R200\r\n", 19),
      "R1=\r\n",
      "D1=D6\r\n",
  };
  // Each file alone, and each board with its own schematic.
  std::vector<std::vector<std::string>> runs;
  for (const std::string& f : testutil::CorpusFiles(true)) runs.push_back({f});
  const std::string c = testutil::CorpusDir();
  runs.push_back({c + "/turbofmpro__TurboFMpro.pcb",
                  c + "/sch/turbofmpro__TurboFMpro.sch"});
  runs.push_back({c + "/Carnivore2__carnivore2.pcb",
                  c + "/sch/Carnivore2__carnivore2.sch"});
  // Another design's schematic.
  runs.push_back(
      {c + "/turbofmpro__TurboFMpro.pcb", c + "/sch/avr__DevBoard1_board.sch"});

  std::mt19937 rng(20261218);
  size_t ran = 0, written = 0, refused = 0, asked = 0;
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::vector<std::string>& files = runs[r];
    const std::vector<std::string> d = Designators(files[0]);
    std::vector<std::string> lists = {RandomList(d, rng), RandomList(d, rng),
                                      hostile[r % hostile.size()]};
    for (size_t l = 0; l < lists.size(); ++l) {
      const std::vector<std::string>& opts =
          options[(r + l * 2) % options.size()];
      TempDir dir;
      testutil::WriteAll(dir / "l.txt", lists[l]);
      std::vector<std::string> check = {"check"}, rename = {"rename"};
      for (const std::string& f : files) {
        check.push_back(f);
        rename.push_back(f);
      }
      for (auto* args : {&check, &rename}) {
        args->insert(args->end(), {"--repl", dir / "l.txt"});
        args->insert(args->end(), opts.begin(), opts.end());
      }
      rename.insert(rename.end(), {"--suffix", "_out"});
      // The results go beside the sources, which are read-only: copy them.
      for (size_t i = 0; i < files.size(); ++i) {
        const std::string name =
            "f" + std::to_string(i) + files[i].substr(files[i].rfind('.'));
        testutil::WriteAll(dir / name, testutil::ReadAll(files[i]));
        check[1 + i] = rename[1 + i] = dir / name;
      }
      const Result a = Cli(check), b = Cli(rename);
      const std::string what = testing::PrintToString(files) + " " +
                               testing::PrintToString(opts) + "\n" + lists[l];
      EXPECT_EQ(a.rc, b.rc)
          << what << "\ncheck: " << a.out << a.err << "\nrename: " << b.err;
      bool any = false;
      for (size_t i = 0; i < files.size(); ++i) {
        const std::string& f = rename[1 + i];
        any = any || testutil::Exists(f.substr(0, f.rfind('.')) + "_out" +
                                      f.substr(f.rfind('.')));
      }
      EXPECT_EQ(any, b.rc == 0) << what << "\n" << b.err;
      ++ran;
      written += b.rc == 0;
      refused += b.rc == 1;
      asked += b.rc == 3;
    }
  }
  // Every outcome was met, so the comparison compared something.
  EXPECT_GT(written, 5u);
  EXPECT_GT(refused, 3u);
  EXPECT_GT(asked, 5u);
  EXPECT_EQ(ran, runs.size() * 3);
}

// A board renamed with another design's schematic: the files share most of
// the schematic's designators (C1, R1, U1 are in every design), but none of
// its parts pairs with the board's by its connections. Written only with
// --allow foreign.
TEST(CliStatus, FilesOfAnotherDesignNeedConsent) {
  TempDir dir;
  const std::string c = testutil::CorpusDir();
  testutil::WriteAll(dir / "b.pcb",
                     testutil::ReadAll(c + "/turbofmpro__TurboFMpro.pcb"));
  testutil::WriteAll(
      dir / "o.sch",
      testutil::ReadAll(c + "/sch/A600_8mb_2008__a600_8mb_2008.sch"));
  testutil::WriteAll(dir / "l.txt", "R1=R101\r\n");
  const std::string says =
      "b.pcb and o.sch: only 0 of the 67 parts of the smaller could be paired "
      "by their connections: they may not describe one design.";
  Result r =
      Cli({"check", "b.pcb", "o.sch", "--repl", "l.txt", "--designators-only"},
          dir.Path());
  EXPECT_EQ(r.rc, 3);
  std::string out = r.out;
  for (size_t at; (at = out.find("\n    ")) != std::string::npos;)
    out.replace(at, 5, " ");
  EXPECT_NE(out.find(says), std::string::npos) << r.out;
  EXPECT_NE(out.find("rename would write this only with --allow foreign."),
            std::string::npos)
      << r.out;
  r = Cli({"rename", "b.pcb", "o.sch", "--repl", "l.txt", "--designators-only"},
          dir.Path());
  EXPECT_EQ(r.rc, 3);
  EXPECT_NE(r.err.find("  " + says + "\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("add --allow foreign to write it so"), std::string::npos)
      << r.err;
  EXPECT_FALSE(testutil::Exists(dir / "b_1.pcb"));
  EXPECT_FALSE(testutil::Exists(dir / "o_1.sch"));
  r = Cli({"rename", "b.pcb", "o.sch", "--repl", "l.txt", "--designators-only",
           "--allow", "foreign"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(testutil::Exists(dir / "b_1.pcb"));

  // Its own schematic: X6 stands in the schematic only, said and no more.
  testutil::WriteAll(dir / "s.sch",
                     testutil::ReadAll(c + "/sch/turbofmpro__TurboFMpro.sch"));
  testutil::WriteAll(dir / "swap.txt", "R1=R2\r\nR2=R1\r\n");
  // b_1.pcb is there from the run before: --yes, as rename would need it.
  r = Cli({"check", "b.pcb", "s.sch", "--repl", "swap.txt", "--yes"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_NE(r.out.find("X6"), std::string::npos) << r.out;
}

// The words --allow takes, and the list as no result.
TEST(CliStatus, AllowAndTheListItself) {
  TempDir dir;
  testutil::WriteAll(
      dir / "b.pcb",
      testutil::ReadAll(testutil::CorpusDir() + "/turbofmpro__TurboFMpro.pcb"));
  testutil::WriteAll(dir / "l.txt", "R1=R101\r\n");
  for (const char* command : {"check", "rename"}) {
    const Result r =
        Cli({command, "b.pcb", "--repl", "l.txt", "--allow", "merges,run"},
            dir.Path());
    EXPECT_EQ(r.rc, 2) << command;
    EXPECT_NE(r.err.find("--allow takes duplicates, merges, badchar, script or "
                         "foreign, not \"run\""),
              std::string::npos)
        << r.err;
  }
  const Result r = Cli({"rename", "b.pcb", "--repl", "l.txt", "-o", "l.txt",
                        "--yes", "--designators-only"},
                       dir.Path());
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("this result is the list"), std::string::npos) << r.err;
  EXPECT_EQ(testutil::ReadAll(dir / "l.txt"), "R1=R101\r\n");
}

// Files given for what they are not: each refused for what it is, once.
TEST(CliStatus, FilesThatAreNoList) {
  TempDir dir;
  const std::string c = testutil::CorpusDir();
  testutil::WriteAll(dir / "b.pcb",
                     testutil::ReadAll(c + "/turbofmpro__TurboFMpro.pcb"));
  const std::string binary = c + "/../unreadable/binary/zxevo__rev_c_zxevo.pcb";
  std::string utf16;  // R1=R101, little-endian, without its mark
  for (const char ch : std::string("R1=R101\r\n")) utf16 += {ch, '\0'};
  testutil::WriteAll(dir / "u16.txt", utf16);
  testutil::WriteAll(dir / "bom.pcb",
                     "\xEF\xBB\xBF" + testutil::ReadAll(dir / "b.pcb"));
  const struct {
    std::vector<std::string> args;
    int rc;
    std::string says;
  } cases[] = {
      {{"rename", "b.pcb", "--repl", "b.pcb"},
       1,
       "b.pcb: a P-CAD board or schematic, not a list of pairs: give the list "
       "file (OLD=NEW a line)\n"},
      {{"check", "b.pcb", "--repl", binary},
       1,
       "zxevo__rev_c_zxevo.pcb: a binary P-CAD file, not a list of pairs"},
      {{"rename", "bom.pcb", "--repl", "u16.txt", "--designators-only"},
       1,
       "bom.pcb: begins with a UTF-8 byte-order mark, which P-CAD never "
       "writes: save it again without one"},
      {{"list", "bom.pcb"}, 1, "begins with a UTF-8 byte-order mark"},
      {{"rename", "b.pcb", "--repl", "u16.txt", "--designators-only"},
       0,
       "b.pcb: 1 designator renamed"},
  };
  for (const auto& k : cases) {
    const Result r = Cli(k.args, dir.Path());
    EXPECT_EQ(r.rc, k.rc) << testing::PrintToString(k.args) << r.err;
    EXPECT_NE(r.err.find(k.says), std::string::npos)
        << testing::PrintToString(k.args) << r.err;
    // Said once: no second "no pairs" after the refusal.
    EXPECT_EQ(r.err.find("no pairs"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(testutil::Exists(dir / "bom_1.pcb"));
}

// renumber's own list, checked for the run its hint names: the lettering
// it renames is no reason to stop, so check && rename goes through.
TEST(CliStatus, RenumbersOwnListChecksClean) {
  TempDir dir;
  const std::string c = testutil::CorpusDir();
  testutil::WriteAll(dir / "b.pcb",
                     testutil::ReadAll(c + "/Carnivore2__MCRTPRT013p.pcb"));
  Result r = Cli({"renumber", "b.pcb", "-o", "l.txt"}, dir.Path());
  ASSERT_EQ(r.rc, 0) << r.err;
  r = Cli({"check", "b.pcb", "--repl", "l.txt"}, dir.Path());
  EXPECT_EQ(r.rc, 3);  // its lettering: which run?
  r = Cli({"check", "b.pcb", "--repl", "l.txt", "--with-lettering"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.out;
  r = Cli({"rename", "b.pcb", "--repl", "l.txt", "--with-lettering"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
}

// check with rename's result options says what rename would do with them:
// an existing result stops a run without --yes, and check says so first,
// so that `check && rename` never fails on it.
TEST(CliStatus, AnExistingResultIsCheckedAsRenameChecksIt) {
  TempDir dir;
  testutil::WriteAll(
      dir / "b.pcb",
      testutil::ReadAll(testutil::CorpusDir() + "/turbofmpro__TurboFMpro.pcb"));
  testutil::WriteAll(dir / "l.txt", "R1=R2\r\nR2=R1\r\n");
  testutil::WriteAll(dir / "b_1.pcb", "an old result");
  testutil::WriteAll(dir / "x.pcb", "another");
  const std::vector<std::vector<std::string>> options = {
      {},
      {"--yes"},
      {"--suffix", "_2"},
      {"-o", "x.pcb"},
      {"-o", "x.pcb", "--yes"}};
  for (const auto& extra : options) {
    std::vector<std::string> check = {"check", "b.pcb", "--repl", "l.txt",
                                      "--designators-only"};
    check.insert(check.end(), extra.begin(), extra.end());
    std::vector<std::string> rename = check;
    rename[0] = "rename";
    const Result c = Cli(check, dir.Path());
    const Result r = Cli(rename, dir.Path());
    SCOPED_TRACE(testing::PrintToString(extra));
    EXPECT_EQ(c.rc, r.rc) << c.out << c.err << "\n" << r.err;
    // Put back what a run replaced, for the next case.
    testutil::WriteAll(dir / "b_1.pcb", "an old result");
    testutil::WriteAll(dir / "x.pcb", "another");
    std::remove((dir / "b_2.pcb").c_str());
  }
  const Result c = Cli({"check", "b.pcb", "--repl", "l.txt"}, dir.Path());
  EXPECT_EQ(c.rc, 1);
  EXPECT_NE(c.err.find("rename would write nothing: b_1.pcb exists already; "
                       "add --yes to replace it."),
            std::string::npos)
      << c.err;
}

// The command line asks of an existing result last: a list that needs a
// run chosen says so first, and --yes is the last thing a run needs.
// check predicts each status.
TEST(CliStatus, AnExistingResultIsAskedOfLast) {
  TempDir dir;
  testutil::WriteAll(
      dir / "b.pcb",
      "ACCEL_ASCII \"b.pcb\"\r\n\r\n(netlist \"n\"\r\n"
      "  (compInst \"R1\"\r\n  )\r\n"
      "  (net \"R1\"\r\n    (node \"R1\" \"1\")\r\n  )\r\n)\r\n");
  testutil::WriteAll(dir / "b_1.pcb", "older\r\n");
  testutil::WriteAll(dir / "l.txt", "R1=R2\r\n");
  const struct {
    std::vector<std::string> options;
    int status;
    const char* says;
  } cases[] = {
      {{}, 3, "--designators-only"},
      {{"--designators-only"}, 1, "exists already"},
      {{"--designators-only", "--yes"}, 0, ""},
  };
  for (const auto& c : cases) {
    for (const char* command : {"check", "rename"}) {
      std::vector<std::string> args = {command, "b.pcb", "--repl", "l.txt"};
      args.insert(args.end(), c.options.begin(), c.options.end());
      const Result r = Cli(args, dir.Path());
      EXPECT_EQ(r.rc, c.status)
          << command << testing::PrintToString(c.options) << r.err;
      EXPECT_NE((r.out + r.err).find(c.says), std::string::npos)
          << command << ": " << r.out << r.err;
      if (c.status != 1) {
        EXPECT_EQ(r.err.find("exists already"), std::string::npos) << r.err;
      }
    }
  }
  EXPECT_NE(testutil::ReadAll(dir / "b_1.pcb"), "older\r\n");
}
