// What a run may name as a result and take as a source, judged by what the
// files are: a name through a link, another spelling, a line of blanks
// where a design should be.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "Error.h"
#include "TestUtil.h"
#include "board/BoardReader.h"
#include "run/Rename.h"

using namespace korvane;
using testutil::TempDir;

namespace {

const std::string kMain =
    "ACCEL_ASCII \"main.pcb\"\r\n(netlist \"n\"\r\n(compInst \"R1\"\r\n)\r\n)"
    "\r\n";

// The error a run of R1=R9 from `src` to `dst` raises, or what it asked.
std::string RunTo(const std::string& src, const std::string& dst,
                  const std::string& other = {}) {
  TReplList repls;
  repls.Add(std::make_unique<TRepl>("R1", "R9"));
  TRenameHooks hooks;
  std::string asked = "written";
  hooks.AskOverwrite = [&](const TOverwrite& ask) {
    asked = ask.SourceItself.empty() ? "asked" : "asked: the source itself";
    return false;
  };
  std::vector<TRenameJob> jobs = {{src, dst}};
  if (!other.empty()) jobs.push_back({other, dst + ".other"});
  try {
    RunRenameFiles(jobs, repls, true, TRenameMode::DesignatorsOnly(), hooks);
  } catch (const Error& e) {
    return "error " + std::to_string(int(e.Id()));
  }
  return asked;
}

std::string Err(MsgId id) { return "error " + std::to_string(int(id)); }

}  // namespace

TEST(Targets, AResultIsJudgedByTheFileItNames) {
  TempDir dir;
  const std::string src = dir / "main.pcb", sch = dir / "main.sch";
  testutil::WriteAll(src, kMain);
  testutil::WriteAll(sch, kMain);
  struct Case {
    std::string what, dst, other, gives;
  };
  std::vector<Case> cases = {
      {"the source as it is spelt", src, "", "asked: the source itself"},
      {"the source through \"./\"", dir / "./main.pcb", "",
       "asked: the source itself"},
      {"another source of the run", sch, sch, Err(MsgId::DstIsOtherSrc)},
      {"a new file", dir / "new.pcb", "", "written"},
  };
#ifndef _WIN32
  // Names that spell another path but lead to the source.
  ASSERT_EQ(::symlink(src.c_str(), (dir / "soft.pcb").c_str()), 0);
  ASSERT_EQ(::link(src.c_str(), (dir / "hard.pcb").c_str()), 0);
  ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
  cases.push_back({"a symbolic link to the source", dir / "soft.pcb", "",
                   Err(MsgId::DstIsSrcByOtherName)});
  cases.push_back({"a hard link to the source", dir / "hard.pcb", "",
                   Err(MsgId::DstIsSrcByOtherName)});
  // The same path written longer: the question of the source itself.
  cases.push_back({"a path through a folder and back", dir / "sub/../main.pcb",
                   "", "asked: the source itself"});
#endif
  for (const Case& c : cases) {
    EXPECT_EQ(RunTo(src, c.dst, c.other), c.gives) << c.what;
    EXPECT_EQ(testutil::ReadAll(src), kMain) << c.what;
  }
}

// A design is its signature and at least one block: a file whose lines
// after the signature hold only blanks is none, however many there are.
TEST(Targets, BlanksAfterTheSignatureAreNoBlock) {
  TempDir dir;
  const struct {
    std::string text;
    bool design;
  } cases[] = {
      {"ACCEL_ASCII \"x.pcb\"\r\n", false},
      {"ACCEL_ASCII \"x.pcb\"\r\n   \r\n\t\r\n \r\n", false},
      {"ACCEL_ASCII \"x.pcb\"", false},
      {"ACCEL_ASCII \"x.pcb\" (netlist \"n\")\r\n  \r\n", false},
      {"ACCEL_ASCII \"x.pcb\"\r\n \r\n(netlist \"n\")\r\n", true},
      {"ACCEL_ASCII\n)\n", true},
  };
  for (const auto& c : cases) {
    testutil::WriteAll(dir / "x.pcb", c.text);
    EXPECT_NO_THROW(CheckSource(dir / "x.pcb")) << c.text;
    bool design = true;
    try {
      CheckSource(dir / "x.pcb", TSourceGate::Blocks);
    } catch (const Error& e) {
      EXPECT_EQ(e.Id(), MsgId::NotAsciiPcb);
      design = false;
    }
    EXPECT_EQ(design, c.design) << testing::PrintToString(c.text);
  }
}
