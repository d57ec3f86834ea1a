/*
 * Gets big buffers as pages from the system; a null result becomes std::bad_alloc, never returned.
 */
#include "text/Bytes.h"

#include <new>

#include "platform/Platform.h"

namespace korvane {

void* AllocateBig(std::size_t bytes) {
  void* p = sys::AllocatePages(bytes);
  if (!p) throw std::bad_alloc();
  return p;
}

void FreeBig(void* p, std::size_t bytes) { sys::FreePages(p, bytes); }

}  // namespace korvane
