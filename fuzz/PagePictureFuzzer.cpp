// Feeds arbitrary bytes to the decoding of pictures that pages send.
//
// The first byte chooses the way in: even means the rest is the page's Base64 text
// (PagePicture::FromBase64, data-URL head and all), odd means the rest are the encoded
// bytes themselves (GraphicSystem::DecodeMemory), which reaches the PNG, JPEG and BMP
// decoders without the detour through Base64.
//
// A decoded picture must be what Picture.h promises: an accepted size, width × height
// × 4 bytes, premultiplied pixels (no colour above its alpha); a failed one is empty.
#include "FuzzHarness.h"

#include <cstdlib>
#include <string>

#include <glog/logging.h>

#include "Platform/GraphicSystem.h"
#include "VideoComposition/PagePicture.h"

namespace {

void CheckPicture(const vesksdk::Picture& picture) {
  if (picture.IsEmpty()) {
    if (picture.width != 0 || picture.height != 0) LOG(FATAL) << "empty picture with a size";
    return;
  }
  if (!vesksdk::IsAcceptablePictureSize(picture.width, picture.height) ||
      picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
    LOG(FATAL) << "picture " << picture.width << "x" << picture.height << " holds " << picture.pixels.size()
               << " bytes";
  }
  for (size_t i = 0; i < picture.pixels.size(); i += 4) {
    const uint8_t alpha = picture.pixels[i + 3];
    if (picture.pixels[i] > alpha || picture.pixels[i + 1] > alpha || picture.pixels[i + 2] > alpha) {
      LOG(FATAL) << "pixel " << i / 4 << " is not premultiplied";
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  InitFuzzLogging((*argv)[0]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool encoded = (data[0] & 1) != 0;
  ++data;
  --size;
  if (encoded) {
    vesksdk::Picture picture;
    const bool decoded = vesksdk::GraphicSystem::DecodeMemory(data, size, picture);
    if (decoded == picture.IsEmpty()) LOG(FATAL) << "decode answered " << decoded << " for the picture it left";
    CheckPicture(picture);
  } else {
    // A copy of exactly `size` bytes, so that reading past the text is caught.
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.empty()) return 0;  // length 0 would mean a NUL-terminated text
    CheckPicture(vesksdk::PagePicture::FromBase64(text.data(), text.size()));
  }
  return 0;
}
