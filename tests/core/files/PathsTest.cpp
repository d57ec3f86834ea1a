// The result named after its source, and a name typed alone.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "files/Paths.h"

using namespace korvane;

TEST(DstFileName, SuffixBeforeTheExtension) {
  struct Case {
    const char *src, *suffix, *want;
  };
  const Case cases[] = {
      {"/Boards/main.pcb", "_1", "/Boards/main_1.pcb"},
      {"/Boards/main", "_1", "/Boards/main_1"},
      {"/Boards/main.old.pcb", "_1", "/Boards/main.old_1.pcb"},
      {"/My.Boards/main", "_1", "/My.Boards/main_1"},
      {"/Boards/main.", "_1", "/Boards/main_1."},
      {"main.pcb", "_1", "main_1.pcb"},
      {"/b/.pcb", "_1", "/b/_1.pcb"},
      {"/Boards/main.pcb", "", "/Boards/main.pcb"},
      {"", "_1", "_1"},
      {"/Платы/плата.pcb", "_1", "/Платы/плата_1.pcb"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeDstFileName(c.src, c.suffix), c.want) << c.src;
}

// What a typed file name may not hold; a whole path's separators and a
// drive's colon it may.
TEST(Paths, CharactersATypedNameMayNotHold) {
  for (const char32_t c : {U'"', U'*', U'<', U'>', U'?', U'|'})
    EXPECT_TRUE(IsFileNameBadChar(c)) << int(c);
  for (const char32_t c :
       {U'a', U'/', U'\\', U':', U'.', U' ', U'_', U'\u0416', U'\uFF0A'})
    EXPECT_FALSE(IsFileNameBadChar(c)) << int(c);
}
