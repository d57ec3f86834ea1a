// The one rule for what a designator may hold, and the list file judged as
// a list: each written against the rule spelt out by hand.
#include <gtest/gtest.h>

#include "Error.h"
#include "TestUtil.h"
#include "board/BoardReader.h"
#include "board/Designator.h"
#include "board/ReplFile.h"

using namespace korvane;
using testutil::TempDir;

TEST(Designator, EveryFaultOfOneText) {
  const struct {
    std::string text;
    unsigned faults;
  } cases[] = {
      {"R12", 0},
      {"DD3", 0},
      {"\xC4\xC4"
       "3",
       0},  // ДД3: Cyrillic alone
      {"", dfEmpty},
      {" ", dfBreaksFile | dfBadChar},  // made of blanks: not empty
      {" R1", dfBreaksFile | dfBadChar},
      {"R1 ", dfBreaksFile | dfBadChar},
      {"R 1", dfBadChar},
      {"R\"1", dfBreaksFile},
      {"R\x01", dfBreaksFile},
      {"R\x1F", dfBreaksFile},
      {"R\t1", dfBreaksFile | dfBadChar},
      {"R2=R3", dfEquals},
      {"=", dfEquals},
      {"R-1", dfBadChar},
      {"R,1", dfBadChar},
      {"R:1", dfBadChar},
      {"R1::", dfBadChar},
      {"R_1", 0},
      {"R.1", 0},
      {"\xD1"
       "1A",
       dfScripts},  // С1A: Cyrillic Es and a Latin A
      {"R\xD1", dfScripts},
      {"\x7F", 0},  // DEL is no control character below 32
  };
  for (const auto& c : cases)
    EXPECT_EQ(DesignatorFaults(c.text), c.faults)
        << testing::PrintToString(c.text);
}

// The cell editor refuses what a designator may not hold and what would
// make the run refuse the list; nothing else (Backspace, DEL and the
// letters of either script pass).
TEST(Designator, TheEditorRefusesWhatNoDesignatorMayHold) {
  std::string refused, bad;
  for (int c = 1; c < 256; ++c) {
    if (IsRefusedKey(static_cast<char>(c))) refused += static_cast<char>(c);
    if (IsBadChar(static_cast<char>(c))) bad += static_cast<char>(c);
  }
  std::string controls;
  for (char c = 1; c < 0x20; ++c)
    if (c != '\b') controls += c;
  EXPECT_EQ(refused, controls + " \",-:=");
  EXPECT_EQ(bad, "\t ,-:");
}

TEST(Designator, TheLettersOfEachScriptWithTheirCodePoints) {
  EXPECT_EQ(LettersOf("R1", kLatin), "R U+0052");
  EXPECT_EQ(LettersOf("\xD0"
                      "1",
                      kCyrillic),
            "\xD0\xA0 U+0420");  // Р, Cyrillic Er
  EXPECT_EQ(LettersOf("\xD1"
                      "1AA\xD1",
                      kLatin),
            "A U+0041");
  EXPECT_EQ(LettersOf("\xD1"
                      "1AB",
                      kCyrillic),
            "\xD0\xA1 U+0421");
  EXPECT_EQ(ScriptsOf("12"), 0u);
  EXPECT_EQ(ScriptsOf("\xC4\xC4"
                      "1A"),
            kLatin | kCyrillic);
}

namespace {

// What reading `bytes` as a list gives: its pairs as "old=new;" or the
// error's identifier and arguments.
std::string Read(const std::string& bytes) {
  TReplList repls;
  TCompList comps;
  try {
    LoadReplText(bytes, repls, comps, "l.txt");
  } catch (const Error& e) {
    std::string out = "error " + std::to_string(int(e.Id()));
    for (const std::string& a : e.Message().Args) out += " " + a;
    return out;
  }
  std::string out;
  for (int i = 0; i < repls.Count(); ++i)
    out += repls.Items(i).OldRefdes + "=" + repls.Items(i).NewRefdes + ";";
  return out;
}

std::string Utf16(const std::string& ascii, bool little) {
  std::string out;
  for (const char c : ascii)
    out += little ? std::string{c, '\0'} : std::string{'\0', c};
  return out;
}

std::string Err(MsgId id, const std::string& args) {
  return "error " + std::to_string(int(id)) + " " + args;
}

}  // namespace

TEST(ListFile, AFileThatIsNoListIsRefusedForWhatItIs) {
  const std::string binaryDesign = std::string("II\x02\x04", 4) + "rest";
  const struct {
    const char* what;
    std::string bytes, gives;
  } cases[] = {
      {"a NUL between pairs", std::string("R1=R100\r\n\0R2=R200\r\n", 19),
       Err(MsgId::ListHasNul, "l.txt 9")},
      {"a NUL first", std::string("\0R1=R2", 6),
       Err(MsgId::ListHasNul, "l.txt 0")},
      {"a stray NUL in an even-sized list",
       std::string("R1=R2\r\nR3=R4\0\r\n", 15) + "x",
       Err(MsgId::ListHasNul, "l.txt 12")},
      {"UTF-16 LE without its mark", Utf16("R1=R100\r\nR2=R200\r\n", true),
       "R1=R100;R2=R200;"},
      {"UTF-16 BE without its mark", Utf16("R1=R100\r\n", false), "R1=R100;"},
      {"UTF-16 with its mark, holding a NUL",
       "\xFF\xFE" + Utf16(std::string("R1=R2\0", 6), true),
       Err(MsgId::ListHasNul, "l.txt 10")},
      {"a board", "ACCEL_ASCII \"b.pcb\"\r\n(netlist \"n\"\r\n)\r\n",
       Err(MsgId::ListIsDesign, "l.txt")},
      {"a board in other letter case", "accel_ascii\r\nR1=R2\r\n",
       Err(MsgId::ListIsDesign, "l.txt")},
      {"a board saved with a UTF-8 mark",
       "\xEF\xBB\xBF"
       "ACCEL_ASCII\r\n",
       Err(MsgId::ListIsDesign, "l.txt")},
      {"a binary design", binaryDesign, Err(MsgId::ListIsPcadBinary, "l.txt")},
      {"a list that names the signature later", "R1=ACCEL_ASCII\r\n",
       "R1=ACCEL_ASCII;"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.bytes), c.gives) << c.what;
}

TEST(ListFile, AFailedReadLeavesTheListAsItWas) {
  TempDir dir;
  testutil::WriteAll(dir / "l.txt", std::string("R1=R2\r\n\0", 8));
  TReplList repls;
  repls.Add(std::make_unique<TRepl>("C1", "C2"));
  TCompList comps;
  EXPECT_THROW(LoadReplList(dir / "l.txt", repls, comps), Error);
  ASSERT_EQ(repls.Count(), 1);
  EXPECT_EQ(repls.Items(0).OldRefdes, "C1");
}

// P-CAD never writes a byte-order mark; a board with one was saved by an
// editor, and is named so rather than "not a P-CAD ASCII file".
TEST(BoardFile, AByteOrderMarkIsNamed) {
  TempDir dir;
  const std::string board = "ACCEL_ASCII \"b.pcb\"\r\n(netlist \"n\"\r\n)\r\n";
  const struct {
    std::string bytes;
    MsgId id;
  } cases[] = {
      {"\xEF\xBB\xBF" + board, MsgId::SourceHasBom},
      {"\xEF\xBB\xBF"
       "accel_ascii\r\n(x)\r\n",
       MsgId::SourceHasBom},
      {"\xEF\xBB\xBF"
       "R1=R2\r\n",
       MsgId::NotAsciiPcb},
      {"\xEF\xBB" + board, MsgId::NotAsciiPcb},
  };
  for (const auto& c : cases) {
    testutil::WriteAll(dir / "b.pcb", c.bytes);
    try {
      CheckSource(dir / "b.pcb");
      ADD_FAILURE() << testing::PrintToString(c.bytes);
    } catch (const Error& e) {
      EXPECT_EQ(e.Id(), c.id) << testing::PrintToString(c.bytes);
    }
  }
  testutil::WriteAll(dir / "b.pcb", board);
  EXPECT_NO_THROW(CheckSource(dir / "b.pcb"));
}
