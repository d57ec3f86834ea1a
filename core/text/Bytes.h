// Byte buffers for whole files. Buffers of 2 MiB and more are mapped on
// their own and asked for transparent huge pages: a board of tens of
// megabytes then costs a few dozen page faults instead of thousands, which
// is most of the time of reading it.
#pragma once

#include <cstddef>
#include <string>

namespace korvane {

void* AllocateBig(std::size_t bytes);
void FreeBig(void* p, std::size_t bytes);
inline constexpr std::size_t kBigBuffer = std::size_t(2) << 20;

template <class T>
struct TBigAllocator {
  using value_type = T;
  TBigAllocator() = default;
  template <class U>
  TBigAllocator(const TBigAllocator<U>&) {}
  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kBigBuffer) return static_cast<T*>(::operator new(bytes));
    return static_cast<T*>(AllocateBig(bytes));
  }
  void deallocate(T* p, std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kBigBuffer)
      ::operator delete(p);
    else
      FreeBig(p, bytes);
  }
  template <class U>
  bool operator==(const TBigAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const TBigAllocator<U>&) const {
    return false;
  }
};

using TBytes =
    std::basic_string<char, std::char_traits<char>, TBigAllocator<char>>;

}  // namespace korvane
