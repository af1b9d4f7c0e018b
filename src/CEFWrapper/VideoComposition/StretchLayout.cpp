/*
 * Computes, for one view rect and one picture size, the draw rect on screen and the cut rect of
 * the picture that fills it, per stretch type. It also maps points in the draw rect back to
 * picture pixels. FormatDrawRect starts from draw = view and cut = whole picture, which is Fill,
 * and each mode's helper narrows one or both. Percent mode also clamps the scroll offsets and
 * returns them in the placement. Fractional results are truncated toward zero and clamped to 32
 * bits through Trunc.
 */
#include "VideoComposition/StretchLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glog/logging.h>

namespace vesksdk {
namespace {

// Ratios this close count as equal, so both KeepRadio modes then leave Fill's placement unchanged.
constexpr double kRatioEpsilon = 1e-6;

int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Truncation toward zero, clamped to 32 bits (NaN gives 0).
int32_t Trunc(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::trunc(std::clamp(value, kLow, kHigh)));
}

// Centres `inner` within `outer` starting at `origin` ("/ 2" on integers).
int32_t Centre(int32_t origin, int32_t outer, int32_t inner) {
  // Example: origin 10, outer 320, inner 180 gives 10 + 70 = 80; the 64-bit difference cannot
  // overflow, and a negative one rounds toward zero.
  return Clamp32(int64_t{origin} + (int64_t{outer} - inner) / 2);
}

// A cut of `length` source pixels starting at `offset`, kept inside [0, total).
void KeepInside(int32_t total, int32_t& offset, int32_t& length) {
  // Needs total >= 1 for the clamps' bounds to be ordered; FormatDrawRect ensures positive picture
  // sides. Example: total 360, offset 350, length 20 gives offset 340.
  length = std::clamp(length, 1, total);
  offset = std::clamp(offset, 0, total - length);
}

void KeepRadioFill(const StretchInput& in, StretchPlacement& out) {
  const RenderRect& view = in.view;
  const double pictureRatio = double(in.pictureWidth) / in.pictureHeight;
  const double viewRatio = double(view.width) / view.height;
  if (std::fabs(pictureRatio - viewRatio) <= kRatioEpsilon) {
    LOG(INFO) << "FormatDrawRectForKeepRadioFill return false";
    return;
  }
  // Example: view 400x200 (ratio 2.0), picture 640x480 (1.333): the view is wider, so draw width =
  // trunc(266.67) = 266, left = view.left + 67, height stays 200.
  if (viewRatio > pictureRatio) {
    out.draw.width = std::max(1, Trunc(view.height * pictureRatio));
    out.draw.left = Centre(view.left, view.width, out.draw.width);
  } else {
    out.draw.height = std::max(1, Trunc(view.width / pictureRatio));
    out.draw.top = Centre(view.top, view.height, out.draw.height);
  }
}

void KeepRadioCut(const std::string& divId, const StretchInput& in, StretchPlacement& out) {
  const RenderRect& view = in.view;
  const double pictureRatio = double(in.pictureWidth) / in.pictureHeight;
  const double viewRatio = double(view.width) / view.height;
  if (std::fabs(pictureRatio - viewRatio) <= kRatioEpsilon) {
    LOG(INFO) << "div id: " << divId << " FormatDrawRectForKeepRadioCut return false";
    return;
  }
  // Example: view 400x200, picture 640x480: cut height = 640 / 2.0 = 320 and cut top = 80, so the
  // full width fills the view.
  if (viewRatio > pictureRatio) {
    out.cut.height = std::max(1, Trunc(in.pictureWidth / viewRatio));
    out.cut.top = (in.pictureHeight - out.cut.height) / 2;
  } else {
    out.cut.width = std::max(1, Trunc(viewRatio * in.pictureHeight));
    out.cut.left = (in.pictureWidth - out.cut.width) / 2;
  }
}

// One axis of ActualSize: pixels 1:1, centred, cropped at the centre where larger.
void ActualSizeAxis(int32_t viewOrigin, int32_t viewLength, int32_t pictureLength, int32_t& drawOrigin,
                    int32_t& drawLength, int32_t& cutOrigin, int32_t& cutLength) {
  // Example: picture width 640 in a view 320 wide: draw spans the view, cut starts at 160 with
  // width 320. Picture 200 in view 320: draw 200 at origin + 60, whole picture.
  if (pictureLength >= viewLength) {
    drawOrigin = viewOrigin;
    drawLength = viewLength;
    cutOrigin = (pictureLength - viewLength) / 2;
    cutLength = viewLength;
  } else {
    drawOrigin = Centre(viewOrigin, viewLength, pictureLength);
    drawLength = pictureLength;
    cutOrigin = 0;
    cutLength = pictureLength;
  }
}

// FitWidth and FitHeight: the picture is scaled by `scale` so that the fitted axis
// fills the view; along the other axis it is centred when it fits, else its centre
// part is shown over the whole view.
void FitAxis(double scale, int32_t viewOrigin, int32_t viewLength, int32_t pictureLength, int32_t& drawOrigin,
             int32_t& drawLength, int32_t& cutOrigin, int32_t& cutLength) {
  const double scaled = pictureLength * scale;
  // Example: FitWidth, view 320x180, picture 640x480: scale 0.5, scaled height 240 > 180, so the
  // draw spans 180 and the cut takes rows 60 to 420. The epsilon lets a side that equals the view
  // only after rounding count as fitting.
  if (scaled <= viewLength + kRatioEpsilon) {
    drawOrigin = Trunc((viewLength - scaled) * 0.5 + viewOrigin);
    drawLength = std::max(1, Trunc(scaled));
    cutOrigin = 0;
    cutLength = pictureLength;
    return;
  }
  drawOrigin = viewOrigin;
  drawLength = viewLength;
  cutOrigin = Trunc((scaled - viewLength) * 0.5 / scale);
  cutLength = Trunc(viewLength / scale);
  // Truncation of the two doubles can push the cut past the picture's edge; this pulls it back
  // inside.
  KeepInside(pictureLength, cutOrigin, cutLength);
}

// One axis of Percent: scaled by `percent`, scrolled by `scroll` (clamped and stored
// back) when larger than the view, else centred.
void PercentAxis(double percent, int32_t viewOrigin, int32_t viewLength, int32_t pictureLength, double& scroll,
                 int32_t& drawOrigin, int32_t& drawLength, int32_t& cutOrigin, int32_t& cutLength) {
  // The scroll is in scaled pixels, and the cut origin is scroll / percent in picture pixels.
  // Example: picture 640, percent 2, view 320: a scroll of 1200 becomes (640 - 160) * 2 = 960,
  // giving cut origin 480 and cut length 160.
  const int32_t scaled = Trunc(pictureLength * percent);
  if (std::isnan(scroll) || scroll < 0) scroll = 0;
  if (scroll / percent + viewLength / percent > pictureLength) {
    scroll = std::max(0.0, (pictureLength - viewLength / percent) * percent);
  }
  // When the scaled picture is smaller than the view, the scroll above has become 0, and the whole
  // picture is drawn centred at its scaled size.
  if (scaled >= viewLength) {
    drawOrigin = viewOrigin;
    drawLength = viewLength;
    cutOrigin = Trunc(scroll / percent);
    cutLength = Trunc(viewLength / percent);
    KeepInside(pictureLength, cutOrigin, cutLength);
  } else {
    drawOrigin = Centre(viewOrigin, viewLength, std::max(1, scaled));
    drawLength = std::max(1, scaled);
    cutOrigin = 0;
    cutLength = pictureLength;
  }
}

void Percent(const StretchInput& in, StretchPlacement& out) {
  const double percent = in.percent;
  // This rejects zero, negatives, NaN and infinity; the placement then stays Fill, and
  // FormatDrawRect still returns true.
  if (!(percent > 0) || !std::isfinite(percent)) {
    LOG(WARNING) << "FormatDrawRectForPercent invalid percent: " << percent;
    return;
  }
  LOG(INFO) << "FormatDrawRectForPercent w:" << Trunc(in.pictureWidth * percent)
            << " h: " << Trunc(in.pictureHeight * percent);
  const RenderRect& view = in.view;
  // Each axis writes its clamped scroll back into the placement, so the caller gets the corrected
  // offsets.
  PercentAxis(percent, view.top, view.height, in.pictureHeight, out.scrollY, out.draw.top, out.draw.height,
              out.cut.top, out.cut.height);
  PercentAxis(percent, view.left, view.width, in.pictureWidth, out.scrollX, out.draw.left, out.draw.width,
              out.cut.left, out.cut.width);
}

}  // namespace

bool FormatDrawRect(const std::string& divId, const StretchInput& in, StretchPlacement& out) {
  const RenderRect& view = in.view;
  // Every side is positive before the divisions in the helpers; on false, `out` is left untouched.
  if (view.width <= 0 || view.height <= 0 || in.pictureWidth <= 0 || in.pictureHeight <= 0 ||
      !IsValidStretchType(in.stretchType)) {
    return false;
  }
  StretchPlacement placement;
  placement.draw = view;
  placement.cut = {0, 0, in.pictureWidth, in.pictureHeight};
  // Copied so that modes other than Percent return the scroll unchanged.
  placement.scrollX = in.scrollX;
  placement.scrollY = in.scrollY;
  switch (in.stretchType) {
    case kStretchKeepRadioFill:
      KeepRadioFill(in, placement);
      break;
    case kStretchKeepRadioCut:
      KeepRadioCut(divId, in, placement);
      break;
    case kStretchActualSize:
      ActualSizeAxis(view.top, view.height, in.pictureHeight, placement.draw.top, placement.draw.height,
                     placement.cut.top, placement.cut.height);
      ActualSizeAxis(view.left, view.width, in.pictureWidth, placement.draw.left, placement.draw.width,
                     placement.cut.left, placement.cut.width);
      break;
    case kStretchFitWidth: {
      // The fitted axis spans the view exactly: draw stays V.left, V.width.
      const double scale = double(view.width) / in.pictureWidth;
      FitAxis(scale, view.top, view.height, in.pictureHeight, placement.draw.top, placement.draw.height,
              placement.cut.top, placement.cut.height);
      break;
    }
    case kStretchFitHeight: {
      const double scale = double(view.height) / in.pictureHeight;
      FitAxis(scale, view.left, view.width, in.pictureWidth, placement.draw.left, placement.draw.width,
              placement.cut.left, placement.cut.width);
      break;
    }
    case kStretchPercent:
      Percent(in, placement);
      break;
    // Fill, and any other type IsValidStretchType accepts that is not listed above, draws the
    // whole picture stretched over the whole view.
    default:  // Fill
      break;
  }
  out = placement;
  return true;
}

bool MapDrawPoint(int32_t stretchType, const RenderRect& draw, const RenderRect& cut, const RenderRect& picture,
                  int32_t& x, int32_t& y) {
  if (stretchType < kStretchFill || stretchType > kStretchActualSize) {
    LOG(WARNING) << "Invalid VideoPreView StretchType: " << stretchType;
    x = y = -1;
    return false;
  }
  if (picture.IsEmpty() || draw.IsEmpty()) {
    x = y = -1;
    return false;
  }
  // x and y are offsets within the draw rect, scaled by cut / draw and shifted by the cut origin.
  // Example: cut {160, 0, 320, 360} with draw width 320 maps x 100 to 260; `picture` is only
  // tested for emptiness.
  x = Trunc(double(cut.width) / draw.width * x + cut.left);
  y = Trunc(double(cut.height) / draw.height * y + cut.top);
  return true;
}

}  // namespace vesksdk
