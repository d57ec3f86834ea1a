// What the window keeps of the board it shows, so that checking a changed
// list takes no pass over the text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "run/Check.h"
#include "text/Bytes.h"

namespace korvane {

// What the window keeps of the board it shows, so that checking a changed
// list takes no pass over the text: where each quoted text of the board
// stands, counted once when the board is chosen (a name holding a quote is
// counted on the kept text the first time and then remembered). Check gives
// what CheckText gives for the same text and pairs.
class TCheckIndex {
 public:
  TCheckIndex();  // no board: nothing to check against
  // `text` as read (kept); `comps` the reader's designators of it, in
  // order.
  TCheckIndex(TBytes text, std::vector<std::string> comps);
  ~TCheckIndex();
  TCheckIndex(TCheckIndex&&) noexcept;
  TCheckIndex& operator=(TCheckIndex&&) noexcept;

  bool HasBoard() const { return FHasBoard; }
  // The board's text as read.
  std::string_view Text() const { return {FText.data(), FText.size()}; }
  // The pairs' findings (Comps is left empty: the caller has them).
  TFileCheck Check(const std::vector<TReplPair>& pairs,
                   TPlaceSet taken = kAllPlaces) const;
  // After the new designator of pair `k` alone has changed from `was` to
  // pairs[k].New, brings `checks` (Check's findings for the list before)
  // up to date, as Check(pairs) would give them: a walk over the pairs
  // instead of a count over the components, for typing in a long list.
  void UpdateNew(std::vector<TPairCheck>& checks,
                 const std::vector<TReplPair>& pairs, size_t k,
                 const std::string& was) const;

 private:
  struct Counts;
  TBytes FText;
  std::vector<std::string> FComps;
  std::unique_ptr<Counts> FCounts;
  bool FHasBoard = false;
};

}  // namespace korvane
