/*
 * Encodes canvases into JPEG frames, each behind a 12-byte header, and skips canvases identical to
 * the last one encoded. It keeps a packed copy of the last encoded pixels for that comparison.
 * lastWidth_ starts at 0, so the first call always encodes.
 */
#include "FrameEncoder.h"

#include <cstring>

#include <glog/logging.h>
#include <turbojpeg.h>

namespace veskhost {

FrameEncoder::FrameEncoder() : compressor_(tjInitCompress()) {}

FrameEncoder::~FrameEncoder() {
  if (compressor_ != nullptr) tjDestroy(compressor_);
}

std::optional<std::vector<uint8_t>> FrameEncoder::EncodeIfChanged(const PixelView& canvas, double paintedAtMs) {
  if (compressor_ == nullptr || canvas.pixels == nullptr || canvas.width <= 0 || canvas.height <= 0) {
    return std::nullopt;
  }
  const size_t rowWords = static_cast<size_t>(canvas.width);
  const size_t words = rowWords * static_cast<size_t>(canvas.height);
  const bool sameSize = canvas.width == lastWidth_ && canvas.height == lastHeight_;
  // The memcmp runs only for same-size, tightly packed canvases; a padded stride always
  // re-encodes.
  if (sameSize && canvas.strideBytes == canvas.width * 4 &&
      std::memcmp(last_.data(), canvas.pixels, words * 4) == 0) {
    return std::nullopt;
  }
  // Pixels are 0xAARRGGBB words: B, G, R, A in memory on this little-endian host.
  unsigned char* jpeg = nullptr;
  unsigned long jpegSize = 0;
  if (tjCompress2(compressor_, reinterpret_cast<const unsigned char*>(canvas.pixels), canvas.width,
                  canvas.strideBytes, canvas.height, TJPF_BGRA, &jpeg, &jpegSize, TJSAMP_420, kQuality,
                  TJFLAG_FASTDCT) != 0) {
    LOG(WARNING) << "frame not encoded: " << tjGetErrorStr2(compressor_);
    // turbojpeg may have allocated the buffer before failing, so it is freed here too.
    tjFree(jpeg);
    return std::nullopt;
  }
  // Layout: 4 bytes of magic, then the 8-byte double at offset 4, giving 12 header bytes, then the
  // JPEG.
  std::vector<uint8_t> frame(kHeaderBytes + jpegSize);
  std::memcpy(frame.data(), &kMagic, sizeof kMagic);
  std::memcpy(frame.data() + 4, &paintedAtMs, sizeof paintedAtMs);
  std::memcpy(frame.data() + kHeaderBytes, jpeg, jpegSize);
  tjFree(jpeg);

  // The copy is refreshed only after a successful encode. It is packed row by row, which drops any
  // stride padding.
  last_.resize(words);
  for (int32_t y = 0; y < canvas.height; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(canvas.pixels) + static_cast<size_t>(y) * canvas.strideBytes;
    std::memcpy(last_.data() + static_cast<size_t>(y) * rowWords, row, rowWords * 4);
  }
  lastWidth_ = canvas.width;
  lastHeight_ = canvas.height;
  return frame;
}

}  // namespace veskhost
