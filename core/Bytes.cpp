#include "Bytes.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace korvane {

namespace {

std::size_t Span(std::size_t bytes) {
  return (bytes + kBigBuffer - 1) & ~(kBigBuffer - 1);
}

}  // namespace

void* AllocateBig(std::size_t bytes) {
  const std::size_t span = Span(bytes);
  // One huge page more than needed, so that the buffer can start on a huge
  // page boundary; the ends that aren't used go back at once.
  void* raw = ::mmap(nullptr, span + kBigBuffer, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const auto aligned =
      (start + kBigBuffer - 1) & ~(std::uintptr_t(kBigBuffer) - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const std::size_t tail = (start + span + kBigBuffer) - (aligned + span);
  if (tail) ::munmap(reinterpret_cast<void*>(aligned + span), tail);
  ::madvise(reinterpret_cast<void*>(aligned), span, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreeBig(void* p, std::size_t bytes) { ::munmap(p, Span(bytes)); }

}  // namespace korvane
