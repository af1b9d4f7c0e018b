// The audio/video module's image process: cuts a participant out of a keyed picture
// (the participant over a flat key colour) and lays it over a background patch.
//
//   KVEImageProcessConfig config;                 // key 0xFF00FF00, tolerance 20
//   IKVEImageProcess* process = CreateKVEImageProcess(&config);
//   KVEImageProcessParams params{keyed, patch, /*hardSample=*/0, output};
//   if (process && process->Process(params) == kKVESuccess) { ... output holds the result ... }
//   DeleteKVEImageProcess(process);
//
// Threads: a process object is used by one thread at a time; distinct objects may
// run in parallel.
#pragma once

#include <cstdint>

#define KVE_EXPORT __attribute__((visibility("default")))

namespace vesksdk {

// Pixel formats of `KVEImage`.
enum KVEPixelFormat : int32_t {
  kKVEPixelBGRA32 = 5,  // 32-bit premultiplied 0xAARRGGBB, bytes B, G, R, A in memory
};

// Results of `IKVEImageProcess::Process`.
enum KVEResult : int32_t {
  kKVESuccess = 0,
  kKVEInvalidArgument = -1,     // null pixels, a side of 0 or less, a stride too small
  kKVEUnsupportedFormat = -2,   // not kKVEPixelBGRA32 with 4 bytes per pixel
  kKVESizeMismatch = -3,        // the three images differ in size
};

struct KVEImageProcessConfig {
  uint32_t keyColor = 0xFF00FF00;  // 0xAARRGGBB; alpha is ignored
  // Largest per-channel distance from the key that still counts as background;
  // pixels up to twice as far are blended with the background (soft edge).
  int32_t tolerance = 20;
};

struct KVEImage {
  uint8_t* data = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;  // bytes per row
  int32_t pixelFormat = kKVEPixelBGRA32;
  int32_t bytesPerPixel = 4;
};

struct KVEImageProcessParams {
  KVEImage input;       // the keyed picture (read only)
  KVEImage background;  // what shows where the input is key colour (read only)
  // Non-zero asks for a hard cut (no soft edge): every pixel is either the
  // participant or the background.
  int32_t hardSample = 0;
  KVEImage output;  // receives the result; may be the input itself
};

class IKVEImageProcess {
 public:
  // A `KVEResult`; the output is written only on kKVESuccess.
  virtual int32_t Process(const KVEImageProcessParams& params) = 0;

 protected:
  ~IKVEImageProcess() = default;  // through DeleteKVEImageProcess
};

}  // namespace vesksdk

extern "C" {
// Null when the configuration is null or its tolerance is negative.
KVE_EXPORT vesksdk::IKVEImageProcess* CreateKVEImageProcess(const vesksdk::KVEImageProcessConfig* config);
// Accepts null.
KVE_EXPORT void DeleteKVEImageProcess(vesksdk::IKVEImageProcess* process);
}
