#include "VideoComposition/PagePicture.h"

#include <cstring>
#include <string_view>

#include <glog/logging.h>

#include "Platform/GraphicSystem.h"
#include "Foundation/Base64.h"

namespace vesksdk {
namespace {

constexpr std::string_view kDataUrlMarker = ";base64,";
// Data URLs keep their marker near the start; a longer head is not a data URL.
constexpr size_t kMaxDataUrlHead = 128;

// The Base64 part of `text`: after a "data:...;base64," head when there is one.
std::string_view Base64Part(std::string_view text) {
  if (text.substr(0, 5) != "data:") return text;
  const size_t marker = text.substr(0, kMaxDataUrlHead).find(kDataUrlMarker);
  return marker == std::string_view::npos ? text : text.substr(marker + kDataUrlMarker.size());
}

}  // namespace

Picture PagePicture::FromBase64(const char* text, size_t length) {
  Picture picture;
  if (text == nullptr) {
    LOG(WARNING) << "page picture is empty";
    return picture;
  }
  if (length == 0) length = strnlen(text, kMaxBase64Chars + 1);
  if (length > kMaxBase64Chars) {
    LOG(WARNING) << "page picture too large, base64 chars:" << length;
    return picture;
  }
  const std::string_view base64 = Base64Part(std::string_view(text, length));
  // An empty part would read as a NUL-terminated text: decode nothing instead.
  const std::vector<uint8_t> bytes =
      base64.empty() ? std::vector<uint8_t>() : Base64Decode(base64.data(), base64.size());
  if (bytes.empty()) {
    LOG(WARNING) << "page picture has no base64 data, chars:" << length;
    return picture;
  }
  if (!GraphicSystem::DecodeMemory(bytes.data(), bytes.size(), picture)) {
    LOG(WARNING) << "page picture cannot be decoded, bytes:" << bytes.size();
    picture.Clear();
  }
  return picture;
}

bool PagePicture::IsUsablePixels(int32_t width, int32_t height, const uint8_t* pixels, uint32_t size) {
  return pixels != nullptr && IsAcceptablePictureSize(width, height) &&
         uint64_t{size} >= uint64_t(width) * uint64_t(height) * 4;
}

}  // namespace vesksdk
