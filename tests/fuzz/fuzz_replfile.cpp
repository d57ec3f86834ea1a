// libFuzzer target: see FuzzChecks.h, CheckReplFile.
#include <cstdio>

#include "FuzzChecks.h"

// libFuzzer takes abort() for a crash and keeps the input, so a broken property becomes a saved
// finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string failure = fuzzchecks::CheckReplFile(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
