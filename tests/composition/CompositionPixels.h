// Frames, pages and pixel reads for composition tests on tiny windows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "SoftwareRender.h"
#include "VeskSDK/Kernel/ImageBuffer.h"
#include "Vesk4CEFSDK/PluginRenderMgr.h"

namespace windowtest {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kClear = 0x00000000u;

// width x height pixels of one premultiplied colour.
inline std::vector<uint32_t> SolidPixels(int32_t width, int32_t height, uint32_t pixel) {
  return std::vector<uint32_t>(static_cast<size_t>(width) * height, pixel);
}

inline const uint8_t* BytesOf(const std::vector<uint32_t>& pixels) {
  return reinterpret_cast<const uint8_t*>(pixels.data());
}

inline uint32_t SizeOf(const std::vector<uint32_t>& pixels) { return static_cast<uint32_t>(pixels.size() * 4); }

// A frame source that has received one solid frame of `colour`.
inline std::shared_ptr<PluginRenderMgr> SolidSource(uint32_t colour, int32_t width = 4, int32_t height = 4) {
  auto source = std::make_shared<PluginRenderMgr>(0);
  const std::vector<uint32_t> pixels = SolidPixels(width, height, colour);
  vesksdk::ImageBuffer* frame =
      vesksdk::ImageBufferPool::Instance()->GetImageBuffer(1, width, height, BytesOf(pixels), SizeOf(pixels));
  source->DeliverFrame(frame);
  frame->Release();
  return source;
}

}  // namespace windowtest
