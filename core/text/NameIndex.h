// Finding a short text among a fixed set of names, as the run and the
// check do for every quoted text of a board: an open-addressing table of
// views, hashed from the text's two ends and its length, so that a lookup
// costs one multiply and, mostly, one probe.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace korvane {

class TNameIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // Each name's number is the order it was first added in, from 0; a name
  // added again keeps its first number. Views must outlive the index.
  uint32_t Add(std::string_view name) {
    if (const uint32_t found = Find(name); found != kNone) return found;
    if ((FCount + 1) * 2 > FSlots.size()) Grow();
    Place(name, Hash(name), FCount);
    return FCount++;
  }

  // The name's number, or kNone.
  uint32_t Find(std::string_view name) const {
    if (FSlots.empty()) return kNone;
    const uint64_t h = Hash(name);
    for (size_t i = h & FMask;; i = (i + 1) & FMask) {
      const Slot& s = FSlots[i];
      if (s.Value == kNone) return kNone;
      if (s.Hash == h && s.Key == name) return s.Value;
    }
  }

  size_t Count() const { return FCount; }

 private:
  struct Slot {
    uint64_t Hash = 0;
    std::string_view Key;
    uint32_t Value = kNone;
  };

  // Designators differ mostly at their ends ("R12", "R13"): up to eight
  // bytes from each end and the length, mixed by multiplication.
  static uint64_t Hash(std::string_view s) {
    uint64_t a = 0, b = 0;
    const size_t n = s.size();
    if (n >= 8) {
      std::memcpy(&a, s.data(), 8);
      std::memcpy(&b, s.data() + n - 8, 8);
    } else if (n > 0) {
      std::memcpy(&a, s.data(), n);
      b = a >> 8;
    }
    uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^
                 (n * 0x165667B19E3779F9ull);
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 32);
  }

  void Place(std::string_view name, uint64_t h, uint32_t value) {
    size_t i = h & FMask;
    while (FSlots[i].Value != kNone) i = (i + 1) & FMask;
    FSlots[i] = {h, name, value};
  }

  void Grow() {
    std::vector<Slot> old;
    old.swap(FSlots);
    FSlots.resize(old.empty() ? 16 : old.size() * 2);
    FMask = FSlots.size() - 1;
    for (const Slot& s : old)
      if (s.Value != kNone) Place(s.Key, s.Hash, s.Value);
  }

  std::vector<Slot> FSlots;
  size_t FMask = 0;
  uint32_t FCount = 0;
};

}  // namespace korvane
