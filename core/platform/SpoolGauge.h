// How far a stream is read into its spool (File::SpoolRule), for both
// systems' files.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace korvane::sys {

class SpoolGauge {
 public:
  explicit SpoolGauge(File::SpoolRule& rule) : FRule(rule) {}
  // The next `n` bytes read, kept; whether to read on after them.
  bool Take(const char* data, std::size_t n) {
    FTotal += n;
    if (!FJudged && FRule.Head) {
      FHead.append(data, std::min(n, FRule.HeadBytes - FHead.size()));
      if (FHead.size() == FRule.HeadBytes) {
        FJudged = true;
        if (!FRule.Head(FHead)) return false;
      }
    }
    if (FTotal > FRule.MaxBytes) {
      FRule.TooLong = true;
      return false;
    }
    return true;
  }

 private:
  File::SpoolRule& FRule;
  std::uint64_t FTotal = 0;
  std::string FHead;
  bool FJudged = false;
};

}  // namespace korvane::sys
