// Helpers of the core's tests.
#pragma once

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>

#include "Error.h"
#include "files/FileIO.h"
#include "platform/Platform.h"
#include "texts/WindowRu.h"

namespace coretest {

// The message of the error `f` raises, as the window words it, or
// "(no error)".
inline std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const korvane::Error& e) {
    return korvane::texts::WindowText(e.Message());
  }
  return "(no error)";
}

// Takes `limit` bytes, then fails as a full disk does.
class FailAfter : public korvane::ByteSink {
 public:
  explicit FailAfter(size_t limit) : FLeft(limit) {}
  long long Write(korvane::sys::File& file, const char* data,
                  size_t size) override {
    if (FLeft == 0) return -1;
    size_t n = std::min(size, FLeft);
    FLeft -= n;
    return ByteSink::Write(file, data, n);
  }

 private:
  size_t FLeft;
};

}  // namespace coretest
