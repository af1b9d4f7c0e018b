// Feeds arbitrary bytes to the immersive layout reader as the layout file's text.
//
// The first four bytes give the canvas (the background picture's size), two bytes a
// side, each from 1 to kMaxPictureSide; the rest is the JSON text. Every item read must
// hold pixels of the canvas and lie wholly inside it, and no more items than the cap
// (plus the shared content) may come back.
#include "FuzzHarness.h"

#include <cstdint>
#include <string>

#include <glog/logging.h>

#include "Platform/Picture.h"
#include "VideoComposition/ImmersiveLayout.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  InitFuzzLogging((*argv)[0]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  auto side = [](const uint8_t* bytes) {
    return static_cast<int32_t>((bytes[0] | (bytes[1] << 8)) % vesksdk::kMaxPictureSide) + 1;
  };
  const int32_t canvasWidth = side(data);
  const int32_t canvasHeight = side(data + 2);
  const std::string json(reinterpret_cast<const char*>(data + 4), size - 4);
  const auto items = vesksdk::ImmersiveLayout::Parse(json, canvasWidth, canvasHeight);
  if (items.size() > vesksdk::ImmersiveLayout::kMaxItems + 1) LOG(FATAL) << items.size() << " items";
  for (const auto& [position, item] : items) {
    const vesksdk::RenderRect& rect = item.rect;
    if (rect.IsEmpty() || rect.left < 0 || rect.top < 0 || int64_t{rect.left} + rect.width > canvasWidth ||
        int64_t{rect.top} + rect.height > canvasHeight) {
      LOG(FATAL) << "item " << position << " [" << rect.left << "," << rect.top << "," << rect.width << ","
                 << rect.height << "] is not inside the " << canvasWidth << "x" << canvasHeight << " canvas";
    }
  }
  return 0;
}
