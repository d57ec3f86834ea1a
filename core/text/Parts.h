// Lines are independent: a block of them is worked on in parts at once, one
// part on each core, with the same result as one pass over the whole.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "text/Bytes.h"

namespace korvane {

// How many parts a block is worked on in: the machine's cores, at most
// kMostParts.
inline constexpr size_t kMostParts = 32;
size_t PartCount();
// Parts of a block are no shorter than this: a shorter one costs more to
// hand on than to work on.
inline constexpr size_t kLeastPart = size_t(64) << 10;
size_t LeastPart();
// For tests: blocks in `parts` parts of at least `least` bytes; (0, 0)
// gives back the machine's.
void SetParts(size_t parts, size_t least);

// `lines` split into at most `parts` runs of whole lines of about equal
// size, each at least `least` bytes but the last, in order: each run but
// the last ends after a line break (an LF, or a CR the next byte of which
// isn't an LF, so that a CR LF stays whole). Fewer where `lines` is short
// or its breaks are far apart; one, `lines` itself, when it can't be split.
std::vector<std::string_view> SplitLines(std::string_view lines, size_t parts,
                                         size_t least);

// Runs `work(k)` for every k below `n`, the parts on the process's workers
// and on this thread at once, and returns once all are done. A failure is
// raised once every part is done, the lowest part's; memory running out is
// the core's error. Where no worker can be had (none could be started, the
// workers are busy with another caller's parts, or this is a worker), the
// parts run here in order.
void InParts(size_t n, const std::function<void(size_t)>& work);

// Where `key`, which holds no line break, first stands in `lines`; npos
// where nowhere. Each part of the lines is searched on a core of its own.
size_t PosInLines(std::string_view key, std::string_view lines);

// Blocks' bytes written in order on a thread of their own while the next
// block is made: each block is made into a set of buffers (Next), then
// handed on (Post); two sets take turns, so that one is written while the
// other is filled. Where no thread can be had, each set is written as it
// is handed on. A failure to write is raised by the next call, and nothing
// more is written.
class TWriteBehind {
 public:
  explicit TWriteBehind(std::function<void(std::string_view)> write);
  ~TWriteBehind();  // waits for the writing to end; writes nothing more
  TWriteBehind(const TWriteBehind&) = delete;
  TWriteBehind& operator=(const TWriteBehind&) = delete;
  // The buffers for the next block, as the block before the last left
  // them, once they are written.
  std::vector<TBytes>& Next();
  // The first `count` buffers of Next's set, to be written in order.
  void Post(size_t count);
  // Once every set handed on is written.
  void Finish();

 private:
  struct State;
  std::unique_ptr<State> FState;
};

}  // namespace korvane
