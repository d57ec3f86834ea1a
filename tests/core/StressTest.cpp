// Boards and lists far outside the ordinary: each gives its documented
// result or a clear message, never a crash, a hang or unbounded memory.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "BoardGen.h"
#include "Error.h"
#include "Reference.h"
#include "TestUtil.h"
#include "board/BoardReader.h"
#include "board/ReplFile.h"
#include "files/LineList.h"
#include "files/Settings.h"
#include "run/Rename.h"

using namespace korvane;
using testutil::TempDir;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro under AddressSanitizer. Clang answers through __has_feature, which stands
// in a nested #if because a compiler without it can't parse the call.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Matches don't overlap, since the search goes on behind each hit: "aa" is counted twice in
// "aaaa". `what` must not be empty, or the search would stay where it is.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos;
       p = text.find(what, p + what.size()))
    ++n;
  return n;
}

}  // namespace

TEST(Stress, ABoardOfOnlyTheSignature) {
  TempDir dir;
  testutil::WriteAll(dir / "sig.pcb", "ACCEL_ASCII");
  EXPECT_TRUE(IsAsciiPcb(dir / "sig.pcb"));
  TCompList comps;
  ReadBoard(dir / "sig.pcb", TReplList(), comps);
  EXPECT_EQ(comps.Count(), 0);
  // Even with no pairs the result isn't a plain copy: 11 bytes go in and 14 come out, the
  // signature gaining a space and an empty quoted text.
  DoRename(dir / "sig.pcb", dir / "out.pcb", TReplList(), true);
  // Its one line had no break, and gets none.
  EXPECT_EQ(testutil::ReadAll(dir / "out.pcb"), "ACCEL_ASCII \"\"");
}

TEST(Stress, LinesOfTenMegabytes) {
  std::string line;
  // The 24-byte piece has balanced parentheses but seven quotes. As that is odd, opening and
  // closing quotes change places from one piece to the next, and in "R1"R2" two designators share
  // a quote.
  while (line.size() < (size_t(10) << 20))
    line += "(node \"R1\" \"R2\")\"R1\"R2\" ";
  const std::string text =
      "ACCEL_ASCII \"C:\\a.pcb\"\r\n(netlist\r\n(compInst \"R1\"\r\n" + line +
      "\r\n)\r\n)\r\n";
  // Replaced one pair after the other, R1 would become R2 and then R1 again; a swap needs each
  // place changed once.
  const std::vector<TReplPair> swap = {{"R1", "R2"}, {"R2", "R1"}};
  const std::string fast = RenameTextFast(text, swap, true);
  EXPECT_EQ(
      testutil::FirstDifference(fast, reference::PlainRun(text, swap, true)),
      "");
  TCompList comps;
  LoadCompsFromText(text, TReplList(), comps);
  ASSERT_EQ(comps.Count(), 1);
  EXPECT_EQ(comps.Items(0).Refdes, "R1");
}

TEST(Stress, TwoHundredThousandComponentsAndAPairForEach) {
  TempDir dir;
  const boardgen::Board b = boardgen::Make(200000, 300);
  testutil::WriteAll(dir / "big.pcb", b.text);
  TReplList repls;
  for (const auto& r : b.refdes) repls.Add(std::make_unique<TRepl>(r, "N" + r));
  TCompList comps;
  // The pairs have to be in the list before the board is read, because reading sets InRepl from
  // them.
  ReadBoard(dir / "big.pcb", repls, comps);
  ASSERT_EQ(comps.Count(), 200000);
  EXPECT_TRUE(comps.Items(199999).InRepl);
  DoRename(dir / "big.pcb", dir / "out.pcb", repls, true);
  const std::string out = testutil::ReadAll(dir / "out.pcb");
  EXPECT_EQ(Count(out, "(compInst \"N"), 200000u);
  EXPECT_EQ(Count(out, "(compInst \"R"), 0u);
}

TEST(Stress, ParenthesesNestedAMillionDeep) {
  // A reader that recursed for each parenthesis would exhaust its stack here. Nothing closes the
  // netlist after B, so it runs to the end of the text and B still counts.
  std::string text = "ACCEL_ASCII\r\n(netlist " + std::string(1000000, '(') +
                     "(compInst \"A\"\r\n)" + std::string(1000000, ')') +
                     " (compInst \"B\"\r\n)\r\n";
  text = JoinedText(text);
  TCompList comps;
  LoadCompsFromText(text, TReplList(), comps);
  EXPECT_EQ(reference::Listed(comps),
            reference::LiteralComps(text, TReplList()));
  EXPECT_EQ(comps.Count(), 2);
}

TEST(Stress, AHundredMegabyteBoardWithAHundredThousandPairs) {
  TempDir dir;
  const boardgen::Board b = boardgen::Make(100010, 1050);
  ASSERT_GT(b.text.size(), size_t(100) << 20);
  testutil::WriteAll(dir / "huge.pcb", b.text);
  TReplList repls;
  for (const auto& [o, n] : boardgen::Pairs(b, 100000))
    repls.Add(std::make_unique<TRepl>(o, n));
  ASSERT_EQ(repls.Count(), 100000);
  DoRename(dir / "huge.pcb", dir / "out.pcb", repls, true);
  const std::string out = testutil::ReadAll(dir / "out.pcb");
  EXPECT_EQ(Count(out, "(compInst \""), 100010u);
  // The first pairs are a swap of the first two designators.
  EXPECT_NE(out.find("(compInst \"" + b.refdes[1] +
                     "\"\r\n    (compRef \"TYPE0_1\")"),
            std::string::npos);
}

#ifndef _WIN32
TEST(Stress, RunningOutOfMemoryIsReportedAndWritesNothing) {
  if (kSanitized)
    GTEST_SKIP()
        << "an address-space limit can't be set under AddressSanitizer";
  TempDir dir;
  const boardgen::Board b = boardgen::Make(40000, 1300);
  testutil::WriteAll(dir / "b.pcb", b.text);
  testutil::WriteAll(dir / "out.pcb", "existing result");
  // The limit holds for a whole process, so a child sets it. Its code tells the outcomes apart: 0
  // for the expected error, 1 for another Error, 2 for a run that got through, 3 for a limit that
  // couldn't be set.
  int rc = testutil::InChild([&] {
    // Reading the limits first keeps the hard limit as it is; only the soft one is changed.
    rlimit lim{};
    ::getrlimit(RLIMIT_AS, &lim);
    rusage ru{};
    ::getrusage(RUSAGE_SELF, &ru);
    // Room for what is mapped already and a megabyte: less than the run
    // needs for the blocks it reads and writes (it holds neither the board
    // nor the result whole, so a limit of half the board no longer binds).
    lim.rlim_cur = static_cast<rlim_t>(ru.ru_maxrss) * 1024 + (size_t(1) << 20);
    if (::setrlimit(RLIMIT_AS, &lim) != 0) return 3;
    TReplList repls;
    repls.Add(std::make_unique<TRepl>(b.refdes[0], b.refdes[1]));
    try {
      DoRename(dir / "b.pcb", dir / "out.pcb", repls, true);
    } catch (const Error& e) {
      return e.Id() == MsgId::OutOfMemory ? 0 : 1;
    }
    return 2;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(testutil::ReadAll(dir / "out.pcb"), "existing result");
  // The board and the old result, so no temporary file is left behind.
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(), 2u);
}
#else
SKIPPED_ON_WINDOWS(Stress, RunningOutOfMemoryIsReportedAndWritesNothing,
                   "needs fork and a POSIX address-space limit")
#endif

TEST(Stress, SettingsOfAHundredThousandLinesOrBinaryBytes) {
  TempDir dir;
  std::string ini = "[Main]\r\nPrefix=P\r\n";
  for (int i = 0; i < 100000; ++i) ini += "Key" + std::to_string(i) + "=v\r\n";
  testutil::WriteAll(dir / "k.ini", ini);
  TSettings s = LoadSettings(dir / "k.ini");
  EXPECT_EQ(s.Prefix, "P");
  s.Suffix = "S";
  SaveSettings(dir / "k.ini", s);
  const std::string after = testutil::ReadAll(dir / "k.ini");
  // Saving one changed setting must not drop the other lines of the file.
  EXPECT_EQ(Count(after, "=v\r\n"), 100000u);
  EXPECT_EQ(LoadSettings(dir / "k.ini").Suffix, "S");

  std::string binary;
  // Fixed arithmetic gives the same bytes in each run: 0 gives a NUL, 1 gives 989, cut to the byte
  // 0xDD. The largest product, 518971665, still fits a 32-bit int.
  for (int i = 0; i < 65536; ++i) binary += static_cast<char>((i * 7919) >> 3);
  testutil::WriteAll(dir / "b.ini", binary);
  const TSettings d = LoadSettings(dir / "b.ini");
  EXPECT_EQ(d.DstPCBSuff, "_1");
  SaveSettings(dir / "b.ini", d);
  EXPECT_EQ(LoadSettings(dir / "b.ini").DstPCBSuff, "_1");
}

// A list cut at its NUL would lose its later pairs in silence: such a file
// is no list, and nothing is read from it.
TEST(Stress, ABinaryListFileIsRefusedWhole) {
  TempDir dir;
  // The length is passed because a bare literal would end at the NUL. Before it stand 7 + 6 + 5 =
  // 18 bytes, the offset the error has to name.
  testutil::WriteAll(
      dir / "l.txt",
      std::string("R1=R2\r\n\x01\x02=\x03\r\nR3=R4\0R5=R6\xFF\xFE", 26));
  TReplList repls;
  // A pair from before the read shows that a refused file neither clears the list nor adds to it.
  repls.Add(std::make_unique<TRepl>("OLD", "KEPT"));
  TCompList comps;
  try {
    LoadReplList(dir / "l.txt", repls, comps);
    ADD_FAILURE() << "read";
  } catch (const Error& e) {
    EXPECT_EQ(e.Id(), MsgId::ListHasNul);
    EXPECT_EQ(e.Message().Args.at(1), "18");
  }
  ASSERT_EQ(repls.Count(), 1);
  EXPECT_EQ(repls.Items(0).NewRefdes, "KEPT");
}
