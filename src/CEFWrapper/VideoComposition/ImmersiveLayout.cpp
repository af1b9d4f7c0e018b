/*
 * Turns the immersive layout JSON into a map of canvas-pixel rects keyed by position. Load checks
 * the file's kind and size, reads it whole and hands the text to Parse. Parse refuses oversized or
 * malformed text, stores the share item under position 0, then stores each video item under its
 * "index" until the map holds kMaxItems. ReadItem checks the four coordinates, converts the
 * fractions through ToPixels and clips the rect to the canvas. Each failure logs; Load then
 * returns an empty map and Parse returns the items gathered so far.
 */
#include "VideoComposition/ImmersiveLayout.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <filesystem>

#include <glog/logging.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace vesksdk {
namespace {

constexpr const char* kShareItem = "shareItem";
constexpr const char* kVideoItems = "videoItems";
constexpr const char* kIndex = "index";
constexpr const char* kLeft = "left";
constexpr const char* kTop = "top";
constexpr const char* kWidth = "width";
constexpr const char* kHeight = "height";
constexpr const char* kHardSample = "hardsample";
// The share item's key in the result; video items are stored after it, so a video entry with
// "index" 0 replaces it.
constexpr uint32_t kSharePosition = 0;

// A fraction of a canvas side as whole pixels, truncated and kept within [0, side].
int32_t ToPixels(double fraction, int32_t side) {
  // Example on a 1920-wide canvas: 0.7 gives trunc(1344.0) = 1344, 1.2 gives 2304 and is clamped
  // to 1920, and -0.1 gives 0.
  const double pixels = std::trunc(fraction * side);
  if (!(pixels > 0)) return 0;  // also NaN
  return pixels >= side ? side : static_cast<int32_t>(pixels);
}

// The item of one layout entry, or false when a coordinate is missing or the rect
// holds no pixel of the canvas.
bool ReadItem(const rapidjson::Value& entry, int32_t canvasWidth, int32_t canvasHeight, LayoutItem& item) {
  if (!entry.IsObject()) return false;
  // All four keys are checked before any is read, so the entry[key].GetDouble() calls below never
  // meet a missing or non-numeric member; integers are read as doubles too.
  for (const char* key : {kLeft, kTop, kWidth, kHeight}) {
    const auto member = entry.FindMember(key);
    if (member == entry.MemberEnd() || !member->value.IsNumber()) return false;
  }
  const int32_t left = ToPixels(entry[kLeft].GetDouble(), canvasWidth);
  const int32_t top = ToPixels(entry[kTop].GetDouble(), canvasHeight);
  const int32_t width = ToPixels(entry[kWidth].GetDouble(), canvasWidth);
  const int32_t height = ToPixels(entry[kHeight].GetDouble(), canvasHeight);
  // Clip to the canvas so that every item's pixels can be read from the background.
  item.rect = {left, top, std::min(width, canvasWidth - left), std::min(height, canvasHeight - top)};
  const auto hardSample = entry.FindMember(kHardSample);
  // The flag is taken only when it is an integer; a missing key, a string or a value written as
  // 1.0 gives 0.
  item.hardSample = hardSample != entry.MemberEnd() && hardSample->value.IsInt() ? hardSample->value.GetInt() : 0;
  // Example on 1920x1080: left 0.9 and width 0.2 give left 1728 and width 384, clipped to 1920 -
  // 1728 = 192; left 1.0 gives left 1920 and width 0, so the item is dropped.
  return !item.rect.IsEmpty();
}

}  // namespace

std::string ImmersiveLayout::LayoutPathFor(const std::string& backgroundPath) {
  // The cut is at the last "." anywhere in the path: "/bg/beach.png" becomes "/bg/beach.json".
  const size_t dot = backgroundPath.rfind('.');
  if (dot == std::string::npos) return backgroundPath;
  return backgroundPath.substr(0, dot) + ".json";
}

std::map<uint32_t, LayoutItem> ImmersiveLayout::Parse(const std::string& json, int32_t canvasWidth,
                                                      int32_t canvasHeight) {
  std::map<uint32_t, LayoutItem> items;
  // The size bound is checked before parsing, so oversized text is never parsed.
  if (json.size() > kMaxLayoutBytes) {
    LOG(WARNING) << "immersive layout too large: " << json.size();
    return items;
  }
  rapidjson::Document document;
  // Iterative parsing: nesting depth costs heap, not stack.
  document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
  if (document.HasParseError()) {
    LOG(WARNING) << "immersive layout parse error: " << rapidjson::GetParseError_En(document.GetParseError())
                 << " offset:" << document.GetErrorOffset();
    return items;
  }
  if (!document.IsObject()) {
    LOG(WARNING) << "immersive layout is not an object";
    return items;
  }
  // One item is reused for every entry; only entries for which ReadItem returns true are copied
  // into the map.
  LayoutItem item;
  const auto share = document.FindMember(kShareItem);
  if (share != document.MemberEnd() && ReadItem(share->value, canvasWidth, canvasHeight, item)) {
    items[kSharePosition] = item;
  }
  const auto videos = document.FindMember(kVideoItems);
  if (videos == document.MemberEnd() || !videos->value.IsArray()) return items;
  for (const rapidjson::Value& entry : videos->value.GetArray()) {
    // The bound counts stored positions, share item included; malformed entries do not count, and
    // a repeated index replaces the earlier entry without growing the map.
    if (items.size() >= kMaxItems) {
      LOG(WARNING) << "immersive layout holds more than " << kMaxItems << " items; the rest are ignored";
      break;
    }
    if (!entry.IsObject()) continue;
    const auto index = entry.FindMember(kIndex);
    // IsUint rejects negative, fractional and non-numeric indexes, so such entries are skipped.
    if (index == entry.MemberEnd() || !index->value.IsUint()) continue;
    if (ReadItem(entry, canvasWidth, canvasHeight, item)) items[index->value.GetUint()] = item;
  }
  return items;
}

std::map<uint32_t, LayoutItem> ImmersiveLayout::Load(const std::string& path, int32_t canvasWidth,
                                                     int32_t canvasHeight) {
  LOG(INFO) << "Load immersive layout: " << path;
  std::error_code error;
  // The non-throwing overloads report a missing or unreadable path through `error`; the same bound
  // as Parse keeps large files from being read at all.
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error || !std::filesystem::is_regular_file(path, error) || size > kMaxLayoutBytes) {
    LOG(WARNING) << "Load immersive layout: " << path << " failed!";
    return {};
  }
  std::ifstream file(path, std::ios::binary);
  std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A file that fails to open sets failbit without eofbit and is reported here, rather than being
  // parsed as empty text.
  if (!file.good() && !file.eof()) {
    LOG(WARNING) << "Load immersive layout: " << path << " failed!";
    return {};
  }
  return Parse(json, canvasWidth, canvasHeight);
}

}  // namespace vesksdk
