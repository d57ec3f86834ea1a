// Finding a short text among a fixed set of names, as the run and the
// check do for every quoted text of a board: an open-addressing table of
// views, hashed from the text's two ends and its length, so that a lookup
// costs one multiply and, mostly, one probe. Most texts looked up are no
// name at all (nets, pins, numbers): a bitmap of eight bits a slot, two
// set in one word by each name's hash, turns nearly all of them away
// without touching the table, which is larger than the nearest cache.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace korvane {

class TNameIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // Room for `n` names without growing: one allocation, where growing
  // would touch fresh memory again at each doubling.
  void Reserve(size_t n) {
    size_t want = 16;
    while (want < n * 2) want *= 2;
    if (want > FSlots.size()) Resize(want);
  }

  // Each name's number is the order it was first added in, from 0; a name
  // added again keeps its first number. Views must outlive the index; a
  // name is at most 4 GB long.
  uint32_t Add(std::string_view name) {
    if (const uint32_t found = Find(name); found != kNone) return found;
    if ((FCount + 1) * 2 > FSlots.size())
      Resize(FSlots.empty() ? 16 : FSlots.size() * 2);
    Place(name.data(), static_cast<uint32_t>(name.size()), FCount);
    return FCount++;
  }

  // The name's number, or kNone.
  uint32_t Find(std::string_view name) const {
    if (FSlots.empty()) return kNone;
    const uint64_t h = Hash(name);
    const uint64_t bits = Bits(h);
    if ((FBits[Word(h)] & bits) != bits) return kNone;
    for (size_t i = h & FMask;; i = (i + 1) & FMask) {
      const Slot& s = FSlots[i];
      if (s.Value == kNone) return kNone;
      if (s.Size == name.size() && Same(s.Data, name.data(), name.size()))
        return s.Value;
    }
  }

  size_t Count() const { return FCount; }

 private:
  // Sixteen bytes: the table of a check's 15,000 names fits in half a
  // megabyte.
  struct Slot {
    const char* Data = nullptr;
    uint32_t Size = 0;
    uint32_t Value = kNone;
  };

  // Names are mostly a few bytes long: a loop kept inline costs less than
  // a call.
  static bool Same(const char* a, const char* b, size_t n) {
    if (n > 16) return std::memcmp(a, b, n) == 0;
    for (size_t i = 0; i < n; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }

  // Designators differ mostly at their ends ("R12", "R13"): up to eight
  // bytes from each end and the length, mixed by multiplication. Short
  // texts are read in whole words that may overlap, never byte by byte: a
  // copy of a variable length is a call and a stalled load.
  static uint64_t Hash(std::string_view s) {
    uint64_t a = 0, b = 0;
    const size_t n = s.size();
    const char* p = s.data();
    if (n >= 8) {
      std::memcpy(&a, p, 8);
      std::memcpy(&b, p + n - 8, 8);
    } else if (n >= 4) {
      uint32_t x, y;
      std::memcpy(&x, p, 4);
      std::memcpy(&y, p + n - 4, 4);
      a = x;
      b = y;
    } else if (n > 0) {
      a = uint64_t(static_cast<unsigned char>(p[0])) |
          uint64_t(static_cast<unsigned char>(p[n / 2])) << 8 |
          uint64_t(static_cast<unsigned char>(p[n - 1])) << 16;
    }
    uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^
                 (n * 0x165667B19E3779F9ull);
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 32);
  }

  // The bitmap's word of a hash and its two bits there, from bits of the
  // hash that the slot's number does not use.
  size_t Word(uint64_t h) const { return (h >> 44) & FWordMask; }
  static uint64_t Bits(uint64_t h) {
    return (uint64_t(1) << ((h >> 32) & 63)) |
           (uint64_t(1) << ((h >> 38) & 63));
  }

  void Place(const char* data, uint32_t size, uint32_t value) {
    const uint64_t h = Hash(std::string_view(data, size));
    FBits[Word(h)] |= Bits(h);
    size_t i = h & FMask;
    while (FSlots[i].Value != kNone) i = (i + 1) & FMask;
    FSlots[i] = {data, size, value};
  }

  // `count` is a power of two, at least 16.
  void Resize(size_t count) {
    std::vector<Slot> old(count);
    old.swap(FSlots);
    FMask = FSlots.size() - 1;
    FBits.assign(count / 8, 0);
    FWordMask = FBits.size() - 1;
    for (const Slot& s : old)
      if (s.Value != kNone) Place(s.Data, s.Size, s.Value);
  }

  std::vector<Slot> FSlots;
  size_t FMask = 0;
  std::vector<uint64_t> FBits;  // two bits of each name's hash
  size_t FWordMask = 0;
  uint32_t FCount = 0;
};

}  // namespace korvane
