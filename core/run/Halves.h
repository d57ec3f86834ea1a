// Lines are independent: a block of them is worked on in two halves at
// once, the second on a thread of its own, with the same result as one
// pass over the whole.
#pragma once

#include <cstddef>
#include <exception>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>

#include "Error.h"

namespace korvane {

// Splits `lines` after the line break nearest past its middle and runs
// `head(first)` here while `tail(first, rest)` runs on another thread (it
// is given the first half to find the state the rest starts in). False,
// running neither, when `lines` is shorter than `splitFrom` or has no break
// past its middle before its last byte: the caller works on it whole.
// Where no thread can be had, both halves run here, head first. A failure
// of either half is raised once both are done, the head's first; memory
// running out is the core's error.
template <class Head, class Tail>
bool InTwoHalves(std::string_view lines, size_t splitFrom, Head&& head,
                 Tail&& tail) {
  if (lines.size() < splitFrom) return false;
  const size_t nl = lines.find('\n', lines.size() / 2);
  if (nl == std::string_view::npos || nl + 1 == lines.size()) return false;
  const std::string_view first = lines.substr(0, nl + 1),
                         rest = lines.substr(nl + 1);
  try {
    std::exception_ptr tailError;
    std::thread other;
    try {
      other = std::thread([&] {
        try {
          tail(first, rest);
        } catch (...) {
          tailError = std::current_exception();
        }
      });
    } catch (const std::system_error&) {
      head(first);
      tail(first, rest);
      return true;
    }
    try {
      head(first);
    } catch (...) {
      other.join();
      throw;
    }
    other.join();
    if (tailError) std::rethrow_exception(tailError);
  } catch (const std::bad_alloc&) {
    throw Error(MsgId::OutOfMemory);
  }
  return true;
}

}  // namespace korvane
