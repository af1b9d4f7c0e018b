// Where a picture goes inside a view: the destination rect (`draw`, window pixels) and
// the source rect within the picture (`cut`) for each stretch type.
//
//   StretchInput in{kStretchKeepRadioFill, {0, 0, 320, 320}, 640, 360};
//   StretchPlacement out;
//   if (FormatDrawRect("div-1", in, out)) draw picture rect out.cut into out.draw;
//
// Arithmetic is done in double precision and 64-bit integers; every conversion to
// 32-bit truncates toward zero and is clamped, so hostile rects or percentages never
// overflow.
#pragma once

#include <cstdint>
#include <string>

#include "vesk/composition/RenderTypes.h"

namespace vesksdk {

enum StretchType : int32_t {
  kStretchFill = 1,
  kStretchKeepRadioFill = 2,
  kStretchKeepRadioCut = 3,
  kStretchActualSize = 4,
  kStretchFitWidth = 5,
  kStretchFitHeight = 6,
  kStretchPercent = 7,
};

// Whether `type` is one of the seven stretch types.
inline bool IsValidStretchType(int32_t type) { return type >= kStretchFill && type <= kStretchPercent; }

struct StretchInput {
  int32_t stretchType = kStretchFill;
  RenderRect view;
  int32_t pictureWidth = 0;
  int32_t pictureHeight = 0;
  double percent = 1.0;  // Percent only
  double scrollX = 0.0;  // Percent only: picture offset in scaled pixels
  double scrollY = 0.0;
};

struct StretchPlacement {
  RenderRect draw;
  RenderRect cut;
  double scrollX = 0.0;  // the scroll after clamping to the picture (Percent)
  double scrollY = 0.0;
};

// False (and `out` untouched) when a side of the view or the picture is 0 or less or
// the stretch type is not valid. `divId` names the view in log lines.
bool FormatDrawRect(const std::string& divId, const StretchInput& in, StretchPlacement& out);

// Maps (x, y), relative to the drawn rect, into picture coordinates for stretch types
// 1 to 4; false (logged) for the others and for empty rects.
bool MapDrawPoint(int32_t stretchType, const RenderRect& draw, const RenderRect& cut, const RenderRect& picture,
                  int32_t& x, int32_t& y);

// The destination and source rects of the tiles that cover `area` with a tile of
// tileWidth x tileHeight: columns from area.left, rows from area.top, the last ones cut
// to what remains. `visit(destination, source)` is called per tile.
template <typename Visit>
void ForEachTile(const RenderRect& area, int32_t tileWidth, int32_t tileHeight, Visit visit) {
  if (area.IsEmpty() || tileWidth <= 0 || tileHeight <= 0) return;
  const int64_t right = int64_t{area.left} + area.width;
  const int64_t bottom = int64_t{area.top} + area.height;
  for (int64_t top = area.top; top < bottom; top += tileHeight) {
    const int32_t height = static_cast<int32_t>(bottom - top < tileHeight ? bottom - top : tileHeight);
    for (int64_t left = area.left; left < right; left += tileWidth) {
      const int32_t width = static_cast<int32_t>(right - left < tileWidth ? right - left : tileWidth);
      visit(RenderRect{static_cast<int32_t>(left), static_cast<int32_t>(top), width, height},
            RenderRect{0, 0, width, height});
    }
  }
}

}  // namespace vesksdk
