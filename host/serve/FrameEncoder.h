// Turns painted canvases into the frames a page draws under itself: a JPEG (opaque,
// like the window) behind a 12-byte header, made only when the canvas changed.
//
// Header, little-endian: uint32 kMagic, then a float64 of when the canvas was painted
// (milliseconds since the Unix epoch), so a page can tell how old a frame is.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "PixelSurface.h"

namespace veskhost {

class FrameEncoder {
 public:
  static constexpr uint32_t kMagic = 0x31524656;  // "VFR1"
  static constexpr size_t kHeaderBytes = 12;

  FrameEncoder();
  ~FrameEncoder();
  FrameEncoder(const FrameEncoder&) = delete;
  FrameEncoder& operator=(const FrameEncoder&) = delete;

  // The frame of `canvas` (32-bit, opaque), or nothing when it equals the canvas of
  // the last frame made or cannot be encoded.
  std::optional<std::vector<uint8_t>> EncodeIfChanged(const PixelView& canvas, double paintedAtMs);

 private:
  void* compressor_;
  static constexpr int kQuality = 80;
  std::vector<uint32_t> last_;  // the pixels of the last frame made
  int32_t lastWidth_ = 0;
  int32_t lastHeight_ = 0;
};

}  // namespace veskhost
