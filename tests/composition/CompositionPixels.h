// Colours and solid frame sources for composition tests on tiny windows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "SoftwareRender.h"
#include "VeskSDK/Kernel/ImageBuffer.h"
#include "Vesk4CEFSDK/PluginRenderMgr.h"
#include "support/Pixels.h"

namespace windowtest {

using vesktest::kBlue;
using vesktest::kRed;
using vesktest::kWhite;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kClear = 0x00000000u;

// A frame source that has received one solid frame of `colour`.
inline std::shared_ptr<PluginRenderMgr> SolidSource(uint32_t colour, int32_t width = 4, int32_t height = 4) {
  auto source = std::make_shared<PluginRenderMgr>(0);
  const std::vector<uint32_t> pixels = vesktest::Solid(width, height, colour);
  vesksdk::ImageBuffer* frame = vesksdk::ImageBufferPool::Instance()->GetImageBuffer(
      1, width, height, vesktest::Bytes(pixels), vesktest::ByteSize(pixels));
  source->DeliverFrame(frame);
  frame->Release();
  return source;
}

}  // namespace windowtest
