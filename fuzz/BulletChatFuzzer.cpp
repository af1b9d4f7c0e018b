// Drives a bullet-chat overlay with arbitrary items and calls: each input is a list of
// operations (add an item, configure, set the offset, let time pass and draw, advance,
// clear, drop the photos), read from the bytes until they run out.
//
// Items and window rects take any 32-bit values, pictures any size up to a small
// one; drawing goes to the host's software render on a small canvas, so every draw
// really touches pixels. The clock is the fuzzer's own, so inputs replay the same.
#include "FuzzHarness.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <glog/logging.h>

#include "SoftwareRender.h"
#include "VideoComposition/BulletChat.h"

namespace {

// Reads little-endian values off the front of the input; zeros once it runs out.
class InputReader {
 public:
  InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return size_ == 0; }
  uint8_t Byte() { return static_cast<uint8_t>(Take(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Take(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Take(4)); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  // A side or position: mostly small, sometimes any 32-bit value.
  int32_t Coordinate() {
    const uint8_t kind = Byte();
    if (kind < 192) return static_cast<int32_t>(kind) - 64;
    return I32();
  }
  vesksdk::RenderRect Rect() { return {Coordinate(), Coordinate(), Coordinate(), Coordinate()}; }
  float Scale() {
    static constexpr float kScales[] = {1.0f, 0.5f, 2.0f, 1.25f, 0.0f, -1.0f, 1e30f, -1e30f,
                                        std::numeric_limits<float>::infinity(),
                                        std::numeric_limits<float>::quiet_NaN()};
    return kScales[Byte() % (sizeof(kScales) / sizeof(kScales[0]))];
  }

 private:
  uint64_t Take(size_t count) {
    uint64_t value = 0;
    for (size_t i = 0; i < count && size_ > 0; ++i, ++data_, --size_) value |= uint64_t{*data_} << (8 * i);
    return value;
  }

  const uint8_t* data_;
  size_t size_;
};

constexpr int32_t kCanvasWidth = 64;
constexpr int32_t kCanvasHeight = 48;
constexpr int32_t kLargestPictureSide = 16;

void AddItem(vesksdk::BulletChat& chat, InputReader& input) {
  const int32_t lane = input.Coordinate();
  const std::string id = std::to_string(input.Byte());
  const int32_t width = input.Coordinate();
  const int32_t height = input.Coordinate();
  // A picture that matches its size when that is small, else a few bytes that do not.
  const bool small = width > 0 && height > 0 && width <= kLargestPictureSide && height <= kLargestPictureSide;
  std::vector<uint8_t> pixels(small ? static_cast<size_t>(width) * height * 4 : input.Byte(), input.Byte());
  for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 0xFF;
  // Sometimes one byte short of what the item claims.
  const uint32_t size = static_cast<uint32_t>(pixels.size()) - (!pixels.empty() && input.Byte() == 0 ? 1 : 0);
  chat.Add(lane, id.c_str(), width, height, pixels.empty() ? nullptr : pixels.data(), size);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  InitFuzzLogging((*argv)[0]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputReader input(data, size);
  int64_t now = 0;
  veskhost::SoftwareRender render(kCanvasWidth, kCanvasHeight);
  vesksdk::BulletChat chat([&now] { return now; });  // its photos go before the render
  // At most this many operations, so that a long input cannot stall the fuzzer.
  for (int operations = 0; operations < 256 && !input.Empty(); ++operations) {
    switch (input.Byte() % 7) {
      case 0: AddItem(chat, input); break;
      case 1: {
        const uint32_t interval = input.U32();
        chat.SetConfig(interval, input.U32());
        break;
      }
      case 2: chat.SetOffset(input.Coordinate()); break;
      case 3: {
        now += input.U16();
        const vesksdk::RenderRect rect = input.Rect();
        chat.Draw(&render, rect, input.Scale());
        break;
      }
      case 4: chat.Advance(input.Rect(), [](const vesksdk::RenderRect&) {}); break;
      case 5: chat.Clear(); break;
      default: chat.ReleasePhotos(); break;
    }
  }
  return 0;
}
