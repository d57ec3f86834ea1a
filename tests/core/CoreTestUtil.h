// Helpers of the core's tests.
#pragma once

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>

#include <vector>
#include "Error.h"
#include "files/FileIO.h"
#include "platform/Platform.h"

namespace coretest {

// A message as data, written out to compare and to print: its identifier's
// number and its arguments ("#3(/tmp/b.pcb|No such file or directory)").
// The core's tests compare what the core says, not how a program words it:
// the sentences are the catalogues', tested with them.
inline std::string Msg(korvane::MsgId id,
                       const std::vector<std::string>& args = {}) {
  std::string out = "#" + std::to_string(static_cast<int>(id)) + "(";
  for (size_t i = 0; i < args.size(); ++i) out += (i ? "|" : "") + args[i];
  return out + ")";
}
inline std::string Msg(const korvane::TMessage& m) { return Msg(m.Id, m.Args); }

// The message of the error `f` raises, as Msg writes it, or "(no error)".
inline std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const korvane::Error& e) {
    return Msg(e.Message());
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
