// Pictures that pages send as Base64 image data (PNG, JPEG or BMP), decoded into the
// 32-bit pixels the views take.
//
//   Picture picture = PagePicture::FromBase64(text, length);
//   if (picture.IsEmpty()) { ... the view shows its colour only ... }
//
// Untrusted input: broken Base64, truncated or hostile images and absurd sizes give an
// empty picture and a log line; the decoded bytes are bounded before decoding.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Picture.h"

namespace vesksdk {

class PagePicture {
 public:
  PagePicture() = delete;

  // Longest Base64 text taken (it decodes to the largest encoded picture accepted).
  static constexpr size_t kMaxBase64Chars = 64u * 1024 * 1024;

  // `length` 0 means a NUL-terminated text. A "data:...;base64," prefix is skipped.
  static Picture FromBase64(const char* text, size_t length);
  // Whether `size` bytes can hold width x height 32-bit pixels of an acceptable size.
  static bool IsUsablePixels(int32_t width, int32_t height, const uint8_t* pixels, uint32_t size);
};

}  // namespace vesksdk
