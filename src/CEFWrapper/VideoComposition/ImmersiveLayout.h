// The layout file of immersive mode: where the shared content (position 0) and the
// participants' videos lie on the background's canvas.
//
//   {"shareItem": {"left": 0.1, "top": 0.1, "width": 0.5, "height": 0.5, "hardsample": 0},
//    "videoItems": [{"index": 1, "left": 0.7, "top": 0.1, "width": 0.2, "height": 0.2}]}
//
// Coordinates are fractions of the canvas; an item is taken only when all four are
// numbers. Rects are truncated to whole pixels and clipped to the canvas; items that
// end up empty, malformed files, non-object roots, deep nesting and oversized files
// give no items and a log line, never an exception.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "vesk/composition/RenderTypes.h"

namespace vesksdk {

struct LayoutItem {
  RenderRect rect;         // canvas pixels
  int32_t hardSample = 0;  // 1 asks the cut-out for a hard edge
};

class ImmersiveLayout {
 public:
  ImmersiveLayout() = delete;

  // Layout files larger than this are refused (a real one is a few hundred bytes).
  static constexpr size_t kMaxLayoutBytes = 1024 * 1024;
  // More participants than any room shows; further entries are ignored.
  static constexpr size_t kMaxItems = 256;

  // The layout file of a background: everything from the last "." replaced by ".json";
  // a path without "." is used unchanged.
  static std::string LayoutPathFor(const std::string& backgroundPath);
  // Items by position from the JSON text.
  static std::map<uint32_t, LayoutItem> Parse(const std::string& json, int32_t canvasWidth, int32_t canvasHeight);
  // As Parse, from the file; a missing or unreadable file gives no items.
  static std::map<uint32_t, LayoutItem> Load(const std::string& path, int32_t canvasWidth, int32_t canvasHeight);
};

}  // namespace vesksdk
