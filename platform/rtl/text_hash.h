// A hash of a text read eight bytes at a time: the keys hashed on hot paths
// (whole statements, table names) cost less this way than byte by byte.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

inline size_t HashText(std::string_view text, uint64_t seed = 0) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  uint64_t h = (seed ^ text.size()) * kMultiplier;
  size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    h = (std::rotl(h, 29) ^ word) * kMultiplier;
  }
  uint64_t tail = 0;
  std::memcpy(&tail, text.data() + at, text.size() - at);
  h = (std::rotl(h, 29) ^ tail) * kMultiplier;
  return static_cast<size_t>(h ^ (h >> 32));
}
