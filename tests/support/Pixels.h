// Helpers for pixel checks on small pictures of 32-bit words.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Colours.h"

namespace vesktest {

inline int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// Largest per-channel difference of two pixels.
inline int ChannelDistance(uint32_t a, uint32_t b) {
  int largest = 0;
  for (int shift : {0, 8, 16, 24}) largest = std::max(largest, std::abs(Channel(a, shift) - Channel(b, shift)));
  return largest;
}

// width × height pixels of one colour.
inline std::vector<uint32_t> Solid(int width, int height, uint32_t pixel) {
  return std::vector<uint32_t>(static_cast<size_t>(width) * height, pixel);
}

inline const uint8_t* Bytes(const std::vector<uint32_t>& pixels) {
  return reinterpret_cast<const uint8_t*>(pixels.data());
}

inline uint32_t ByteSize(const std::vector<uint32_t>& pixels) { return static_cast<uint32_t>(pixels.size() * 4); }

}  // namespace vesktest
