/*
 * Checks that the owning list keeps order, frees its items and refuses bad indexes, and that the
 * two lookups over components and pairs compare designators exactly, letter case and blanks
 * included.
 */
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "Error.h"
#include "board/Comps.h"

using namespace korvane;

namespace {

// Counts the items alive, to see that a list frees what it owns.
struct Counted {
  static int alive;
  int id;
  explicit Counted(int i) : id(i) { ++alive; }
  ~Counted() { --alive; }
};
int Counted::alive = 0;

void AddComp(TCompList& l, const std::string& refdes, bool in = false) {
  l.Add(std::make_unique<TComp>(refdes, "T", in));
}

void AddRepl(TReplList& l, const std::string& o, const std::string& n) {
  l.Add(std::make_unique<TRepl>(o, n));
}

}  // namespace

TEST(OwningList, KeepsOrderAndFreesWhatItRemoves) {
  {
    TOwningList<Counted> l;
    for (int i = 0; i < 3; ++i) l.Add(std::make_unique<Counted>(i));
    // The items behind the removed one move up, so id 2 is then found at index 1.
    l.Delete(1);
    EXPECT_EQ(Counted::alive, 2);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Items(0).id, 0);
    EXPECT_EQ(l.Items(1).id, 2);
    l.Clear();
    EXPECT_EQ(Counted::alive, 0);
    // Left in the list on purpose: the end of the scope must free it through the list's
    // destructor.
    l.Add(std::make_unique<Counted>(7));
  }
  EXPECT_EQ(Counted::alive, 0);
}

TEST(OwningList, BadIndexRaisesTheListError) {
  TReplList l;
  AddRepl(l, "R1", "R2");
  // One below the range, one equal to the count and one far past it.
  for (int bad : {-1, 1, 5}) {
    try {
      l.Items(bad);
      FAIL();
    } catch (const Error& e) {
      EXPECT_EQ(coretest::Msg(e.Message()),
                coretest::Msg(MsgId::ListIndexError, {std::to_string(bad)}));
    }
    EXPECT_THROW(l.Delete(bad), Error);
  }
  EXPECT_EQ(l.Count(), 1);
}

TEST(Lookups, SetCompInReplMarksTheFirstMatchOnly) {
  TCompList comps;
  SetCompInRepl(comps, "R1", true);  // empty list: nothing happens
  AddComp(comps, "R1");
  AddComp(comps, "R1");
  AddComp(comps, "r1");
  SetCompInRepl(comps, "R1", true);
  EXPECT_TRUE(comps.Items(0).InRepl);
  EXPECT_FALSE(comps.Items(1).InRepl);
  EXPECT_FALSE(comps.Items(2).InRepl);
  SetCompInRepl(comps, "R1 ", true);
  SetCompInRepl(comps, "X", true);
  EXPECT_FALSE(comps.Items(1).InRepl);
  // Clearing the flag follows the same rule and reaches the first R1.
  SetCompInRepl(comps, "R1", false);
  EXPECT_FALSE(comps.Items(0).InRepl);
}

TEST(Lookups, IsInReplListComparesOldDesignatorsExactly) {
  TReplList repls;
  EXPECT_FALSE(IsInReplList(repls, "R1"));
  EXPECT_FALSE(IsInReplList(repls, ""));
  // R1 is only the new designator here, which doesn't count as being in the list.
  AddRepl(repls, "r1", "R1");
  AddRepl(repls, "R1 ", "R1");
  EXPECT_FALSE(IsInReplList(repls, "R1"));
  AddRepl(repls, "R1", "whatever");
  EXPECT_TRUE(IsInReplList(repls, "R1"));
  // An empty designator gets no special treatment: it is found once a pair has an empty old one.
  EXPECT_FALSE(IsInReplList(repls, ""));
  AddRepl(repls, "", "X");
  EXPECT_TRUE(IsInReplList(repls, ""));
}
