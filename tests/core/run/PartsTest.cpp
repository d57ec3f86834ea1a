// A block worked on in parts, one on each core, gives what one pass over
// the whole gives: where it is split, how a failure of a part comes back,
// the parts run here when no thread can be had, and the run's bytes and
// findings for one, two and many parts.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "BoardGen.h"
#include "Error.h"
#include "TestUtil.h"
#include "board/BoardReader.h"
#include "run/Check.h"
#include "run/Rename.h"
#include "text/Parts.h"
#include "text/Text.h"

using namespace korvane;
using testutil::TempDir;

namespace {

// Blocks in `parts` parts of at least `least` bytes while it lives.
struct TPartsSet {
  TPartsSet(size_t parts, size_t least) { SetParts(parts, least); }
  ~TPartsSet() { SetParts(0, 0); }
};

// What a split must be, written from the rule: the parts make the whole,
// each but the last ends after an LF or after a CR the next part doesn't
// begin with an LF, each but the last is at least `least` long, and there
// are no more than asked.
::testing::AssertionResult ASplitOf(const std::vector<std::string_view>& parts,
                                    std::string_view lines, size_t asked,
                                    size_t least) {
  std::string joined;
  for (std::string_view p : parts) joined += p;
  if (joined != lines) return ::testing::AssertionFailure() << "not the whole";
  if (parts.empty() || parts.size() > asked)
    return ::testing::AssertionFailure() << parts.size() << " parts";
  for (size_t k = 0; k + 1 < parts.size(); ++k) {
    const std::string_view p = parts[k];
    const bool lf = !p.empty() && p.back() == '\n';
    const bool cr = !p.empty() && p.back() == '\r' && parts[k + 1][0] != '\n';
    if (!lf && !cr)
      return ::testing::AssertionFailure() << "part " << k << " ends in a line";
    if (p.size() < least)
      return ::testing::AssertionFailure() << "part " << k << " too short";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(Parts, SplitAtLineBreaksNeverInsideACrLf) {
  const struct {
    const char* Lines;
    size_t Parts, Least;
    std::vector<std::string> Want;
  } cases[] = {
      {"ab\ncd\nef\ngh\n", 2, 1, {"ab\ncd\n", "ef\ngh\n"}},
      {"ab\ncd\nef\ngh\n", 4, 1, {"ab\n", "cd\n", "ef\n", "gh\n"}},
      // The middle falls between a CR and its LF: the pair stays whole.
      {"abc\r\nde\r\n", 2, 1, {"abc\r\n", "de\r\n"}},
      {"ab\r\ncd\r\n", 2, 1, {"ab\r\n", "cd\r\n"}},
      // Lone CRs end lines too; a CR last in the block ends the last part.
      {"ab\rcd\ref\r", 3, 1, {"ab\r", "cd\r", "ef\r"}},
      {"ab\ncd\rLF\r\n", 3, 1, {"ab\n", "cd\r", "LF\r\n"}},
      {"abcdefgh\n", 4, 1, {"abcdefgh\n"}},  // one line
      {"ab\ncdefgh", 2, 1, {"ab\ncdefgh"}},  // no break past the middle
      {"ab\ncd\nef\ngh\n",
       4,
       5,
       {"ab\ncd\n", "ef\ngh\n"}},                         // parts of 5 at least
      {"ab\ncd\nef\ngh\n", 4, 13, {"ab\ncd\nef\ngh\n"}},  // shorter than one
      {"", 3, 1, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Lines));
    const auto parts = SplitLines(c.Lines, c.Parts, c.Least);
    EXPECT_EQ(std::vector<std::string>(parts.begin(), parts.end()), c.Want);
    EXPECT_TRUE(ASplitOf(parts, c.Lines, c.Parts, c.Least));
  }
  // Every kind of break, every count of parts.
  const boardgen::Board b = boardgen::Make(300, 300, 3);
  for (const char* brk : {"\r\n", "\n", "\r"}) {
    std::string lines;
    size_t k = 0;
    ForEachLine(b.text, [&](std::string_view line) {
      lines.append(line).append(++k % 5 == 0 ? "\r\n" : brk);
    });
    for (size_t parts : {1u, 2u, 3u, 7u, 32u}) {
      const auto split = SplitLines(lines, parts, 1000);
      EXPECT_TRUE(ASplitOf(split, lines, parts, 1000)) << parts << " " << brk;
      EXPECT_EQ(split.size(), parts) << brk;
    }
  }
}

// A key is found where a search of the whole finds it, whichever part
// holds it, and first where several do.
TEST(Parts, AKeyFoundWhereTheWholeHoldsIt) {
  const TPartsSet set(7, 16);
  std::string lines;
  for (int i = 0; i < 200; ++i)
    lines += "  (line " + std::to_string(i) + ")\r\n";
  const std::string keyed = lines.substr(0, 2000) + "(schematicDesign x)\n" +
                            lines.substr(2000) + "(schematicDesign y)\n";
  for (const auto& [text, key] :
       std::vector<std::pair<std::string, std::string>>{
           {lines, "(line 0)"},
           {lines, "(line 199)"},
           {lines, "(line 57)"},
           {lines, "(line 200)"},
           {keyed, "(schematicDesign"},
           {"", "x"}}) {
    EXPECT_EQ(PosInLines(key, text), text.find(key)) << key;
  }
}

TEST(Parts, EveryPartRunsOnceAndAFailureComesBackOnceAllAreDone) {
  const TPartsSet set(8, 1);
  std::vector<std::atomic<int>> runs(40);
  InParts(runs.size(), [&](size_t k) { ++runs[k]; });
  for (size_t k = 0; k < runs.size(); ++k) EXPECT_EQ(runs[k], 1) << k;
  // The lowest failing part's failure, once every part has run.
  std::vector<std::atomic<int>> done(12);
  try {
    InParts(done.size(), [&](size_t k) {
      ++done[k];
      if (k == 9) throw std::runtime_error("nine");
      if (k == 4) throw Error(MsgId::StreamReadError);
    });
    ADD_FAILURE() << "nothing raised";
  } catch (const Error& e) {
    EXPECT_EQ(e.Id(), MsgId::StreamReadError);
  }
  for (size_t k = 0; k < done.size(); ++k) EXPECT_EQ(done[k], 1) << k;
  // Memory that runs out is the core's error, with its own words.
  try {
    InParts(3, [&](size_t k) {
      if (k == 2) throw std::bad_alloc();
    });
    ADD_FAILURE() << "nothing raised";
  } catch (const Error& e) {
    EXPECT_EQ(e.Id(), MsgId::OutOfMemory);
  }
  // A part that works in parts itself, and two callers at once.
  std::atomic<int> inner{0};
  std::thread other([&] {
    for (int i = 0; i < 50; ++i) InParts(4, [&](size_t) { ++inner; });
  });
  for (int i = 0; i < 50; ++i)
    InParts(4, [&](size_t) { InParts(3, [&](size_t) { ++inner; }); });
  other.join();
  EXPECT_EQ(inner, 50 * 4 + 50 * 4 * 3);
}

#ifndef _WIN32
// A process of a user allowed one process at most can start no thread: the
// parts are worked on here, one after the other, with the same result.
TEST(Parts, NoThreadToBeHadRunsThePartsHere) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become nobody";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit one{1, 1};
    if (::setrlimit(RLIMIT_NPROC, &one) != 0 ||
        ::setgid(testutil::kNobody) != 0 || ::setuid(testutil::kNobody) != 0)
      ::_exit(10);
    try {
      std::thread([] {}).join();
      ::_exit(11);  // the limit doesn't hold: nothing would be shown
    } catch (const std::system_error&) {
    }
    SetParts(4, 1);
    std::string order;
    try {
      InParts(4, [&](size_t k) { order += char('0' + k); });
    } catch (...) {
      ::_exit(12);  // a thread that can't start escaped
    }
    ::_exit(order == "0123" ? 0 : 13);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "10: no limit set, 11: the thread started, 12: the failure escaped, "
         "13: the parts weren't all worked on in order";
}
#endif

namespace {

bool SameCheck(const TFileCheck& a, const TFileCheck& b) {
  if (a.Comps != b.Comps || a.Pairs.size() != b.Pairs.size() ||
      a.CutShortAt != b.CutShortAt)
    return false;
  for (size_t k = 0; k < a.Pairs.size(); ++k)
    if (a.Pairs[k].ByPlace != b.Pairs[k].ByPlace ||
        a.Pairs[k].Flags != b.Pairs[k].Flags ||
        a.Pairs[k].MarkedInFile != b.Pairs[k].MarkedInFile ||
        a.Pairs[k].NamedNewAfter != b.Pairs[k].NamedNewAfter ||
        !(a.Pairs[k].Merges == b.Pairs[k].Merges))
      return false;
  return true;
}

// `text` with its lines' breaks made `brk`, every seventh CR LF.
std::string WithBreaks(std::string_view text, const char* brk) {
  std::string out;
  size_t k = 0;
  ForEachLine(text, [&](std::string_view line) {
    out.append(line).append(++k % 7 == 0 ? "\r\n" : brk);
  });
  return out;
}

}  // namespace

// The run and the check in parts give the bytes and the findings of one
// pass over the whole text: on every corpus board and schematic, and on
// generated boards of several blocks whose lines end in CR LF, LF and CR,
// one with a block's edge at a CR LF, for one, two and many parts.
TEST(Parts, TheRunAndTheCheckInPartsAreThoseOfTheWholeText) {
  TempDir dir;
  std::vector<std::string> files = testutil::CorpusFiles(true);
  const boardgen::Board generated = boardgen::Make(3000, 2500, 11);
  for (const char* brk : {"\r\n", "\n", "\r"}) {
    const std::string path =
        dir / ("gen" + std::to_string(std::string(brk).size()) +
               (brk[0] == '\n' ? "lf" : "cr") + ".pcb");
    testutil::WriteAll(path, WithBreaks(generated.text, brk));
    files.push_back(path);
  }
  {
    // A CR LF across the edge of the first block read.
    std::string edge = WithBreaks(generated.text, "\n");
    size_t at = edge.find('\n', kSourceBlock - 2 - 200);
    edge.insert(at, std::string(kSourceBlock - 2 - at, 'x'));
    at = kSourceBlock - 2;
    edge[at] = '\r';
    edge.insert(at + 1, "\n");
    ASSERT_EQ(edge.substr(kSourceBlock - 2, 2), "\r\n");
    testutil::WriteAll(dir / "edge.pcb", edge);
    files.push_back(dir / "edge.pcb");
  }
  const std::vector<std::pair<size_t, size_t>> partings = {
      {1, 1}, {2, 1}, {5, 4096}, {32, 1}};
  for (const std::string& path : files) {
    const std::string text = testutil::ReadAll(path);
    std::vector<TReplPair> pairs;
    TReplList repls;
    const TFileCheck whole = CheckText(text, {});
    for (size_t i = 0; i < whole.Comps.size(); i += 3) {
      pairs.push_back(
          {whole.Comps[i], whole.Comps[(i * 7 + 1) % whole.Comps.size()]});
      repls.Add(std::make_unique<TRepl>(pairs.back().Old, pairs.back().New));
    }
    for (const TRenameMode mode :
         {TRenameMode::AllQuotedTexts(), TRenameMode::DesignatorsOnly(),
          TRenameMode(PlaceBit(TPlace::Text) | PlaceBit(TPlace::Designator))}) {
      std::string want;
      RenameTextTo(text, pairs, true, mode,
                   [&](std::string_view part) { want.append(part); });
      const TFileCheck wantCheck = CheckText(text, pairs, mode.Places());
      for (const auto& [parts, least] : partings) {
        SCOPED_TRACE(path + " parts " + std::to_string(parts) + " mode " +
                     std::to_string(mode.Places()));
        const TPartsSet set(parts, least);
        std::optional<TFileCheck> seen;
        TRenameHooks hooks;
        hooks.AskOverwrite = [](const TOverwrite&) { return true; };
        hooks.Consent = [](const TConsentQuestion&) { return true; };
        hooks.Checked = [&](const TSourceChecks& c) { seen = *c[0].Check; };
        const std::string out = dir / "out.pcb";
        std::remove(out.c_str());
        const TRunReport report =
            RunRenameFiles({{path, out}}, repls, true, mode, hooks);
        // A board of one part has no other to be named.
        ASSERT_EQ(report.Written, whole.Comps.size() > 1);
        if (report.Written) {
          ASSERT_TRUE(seen.has_value());
          EXPECT_TRUE(testutil::ReadAll(out) == want);
          EXPECT_TRUE(SameCheck(*seen, wantCheck));
        }
        EXPECT_TRUE(
            SameCheck(CheckFile(path, pairs, mode.Places()), wantCheck));
      }
    }
  }
}
