// JPEG through libjpeg-turbo's TurboJPEG API, which contains libjpeg's longjmp error handling.
// Warnings (a truncated stream, corrupt data) stop decoding: a half-grey picture is not shown.
// The scan limit stops progressive files built to make decoding take minutes.
#include <memory>

#include <glog/logging.h>
#include <turbojpeg.h>

#include "Platform/linux/PictureCodec.h"

namespace vesksdk {
namespace codec {

namespace {
struct TurboJpegCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboJpegHandle = std::unique_ptr<void, TurboJpegCloser>;
}  // namespace

bool LooksLikeJpeg(const uint8_t* bytes, size_t size) {
  return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool DecodeJpeg(const uint8_t* bytes, size_t size, Picture& out) {
  out.Clear();
  TurboJpegHandle decoder(tjInitDecompress());
  if (!decoder) {
    LOG(INFO) << "jpeg decoder error: " << tjGetErrorStr2(nullptr);
    return false;
  }
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colourSpace = 0;
  if (tjDecompressHeader3(decoder.get(), bytes, size, &width, &height, &subsampling, &colourSpace) != 0) {
    LOG(INFO) << "jpeg header error: " << tjGetErrorStr2(decoder.get());
    return false;
  }
  if (!IsAcceptablePictureSize(width, height)) {
    LOG(INFO) << "jpeg size refused, width:" << width << ", height:" << height;
    return false;
  }
  if (!AllocatePicture(width, height, out)) return false;
  if (tjDecompress2(decoder.get(), bytes, size, out.pixels.data(), width, width * 4, height, TJPF_BGRA,
                    TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
    LOG(INFO) << "jpeg decode error: " << tjGetErrorStr2(decoder.get());
    out.Clear();
    return false;
  }
  return true;  // JPEG is opaque: already premultiplied
}

}  // namespace codec
}  // namespace vesksdk
