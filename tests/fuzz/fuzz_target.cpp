// A libFuzzer target around one check of FuzzChecks.h, named by FUZZ_CHECK
// when the target is built (CMakeLists.txt).
#include <cstdio>

#include "FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string failure = fuzzchecks::FUZZ_CHECK(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
