// PNG through libpng's simplified API, which keeps libpng's setjmp error handling inside the
// library and reports errors as text.
#include <cstring>
#include <new>

#include <glog/logging.h>
#include <png.h>

#include "Platform/linux/PictureCodec.h"

namespace vesksdk {
namespace codec {

namespace {
// The fixed 8-byte signature that starts every PNG file.
const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}  // namespace

bool LooksLikePng(const uint8_t* bytes, size_t size) {
  // Inputs shorter than the signature are rejected before memcmp, so it never reads past `size`.
  return size >= sizeof(kPngSignature) && std::memcmp(bytes, kPngSignature, sizeof(kPngSignature)) == 0;
}

bool DecodePng(const uint8_t* bytes, size_t size, Picture& out) {
  out.Clear();
  png_image image;
  // The simplified API expects a zeroed png_image with its version set.
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, size)) {
    LOG(INFO) << "png header error: " << image.message;
    return false;
  }
  // The declared size is checked before any pixel allocation, so a header claiming a huge image
  // fails cheaply.
  if (!IsAcceptablePictureSize(image.width, image.height)) {
    LOG(INFO) << "png size refused, width:" << image.width << ", height:" << image.height;
    // After a successful begin_read the image holds libpng resources, so each early return frees
    // them.
    png_image_free(&image);
    return false;
  }
  // Asking for BGRA makes libpng convert any stored colour type into B, G, R, A with straight
  // alpha.
  image.format = PNG_FORMAT_BGRA;
  if (!AllocatePicture(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height), out)) {
    png_image_free(&image);
    return false;
  }
  // finish_read frees the image's resources whether it succeeds or not.
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    LOG(INFO) << "png decode error: " << image.message;
    out.Clear();
    return false;
  }
  // A row stride of 0 in finish_read means packed rows of width * 4. Premultiply then brings the
  // straight alpha from libpng into the picture layout.
  Premultiply(out.pixels.data(), out.pixels.size() / 4);
  return true;
}

bool EncodePng(const PixelView& picture, std::vector<uint8_t>& out) {
  out.clear();
  std::vector<uint8_t> straight;
  // PNG stores straight alpha, so the pixels are unpremultiplied into packed rows first.
  Unpremultiply(picture, straight);
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t encodedSize = 0;
  // This first call has no buffer and only reports the encoded size. The second call writes, and
  // the final resize trims to the bytes actually written.
  if (!png_image_write_to_memory(&image, nullptr, &encodedSize, 0, straight.data(), 0, nullptr)) {
    LOG(INFO) << "png encode error: " << image.message;
    return false;
  }
  out.resize(encodedSize);
  if (!png_image_write_to_memory(&image, out.data(), &encodedSize, 0, straight.data(), 0, nullptr)) {
    LOG(INFO) << "png encode error: " << image.message;
    out.clear();
    return false;
  }
  out.resize(encodedSize);
  return true;
}

}  // namespace codec
}  // namespace vesksdk
