// Colours of pixel checks, as premultiplied 0xAARRGGBB words.
#pragma once

#include <cstdint>

namespace vesktest {

inline constexpr uint32_t kRed = 0xFFFF0000u;
inline constexpr uint32_t kBlue = 0xFF0000FFu;
inline constexpr uint32_t kWhite = 0xFFFFFFFFu;

}  // namespace vesktest
