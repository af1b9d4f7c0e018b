/*
 * Draws lines, polylines, rectangles and ellipses with cairo directly into an IMemoryDC's pixel
 * buffer. The constructor wraps those pixels in a cairo image surface and creates a context on it.
 * If either step fails, the pen stays invalid and every public drawing call returns early. Each
 * shape first builds a cairo path. Stroke then applies the pen colour and width, or FillPath
 * applies the brush colour, and both flush the surface so the caller's buffer holds the result
 * after each call.
 */
#include "Platform/linux/MemoryDcPen.h"

#include <cmath>

#include <glog/logging.h>

#include "Platform/MemoryDC.h"

namespace vesksdk {

namespace {
// Pens wider than this are clamped: a page cannot make one stroke cover the surface many times.
constexpr double kMaxPenWidth = 256.0;
}  // namespace

// The pen is returned even when it could not bind the surface; callers go by IsValid.
std::unique_ptr<IGraphic> CreateMemoryDcPen(IMemoryDC& surface) { return std::make_unique<MemoryDcPen>(surface); }

MemoryDcPen::MemoryDcPen(IMemoryDC& surface) {
  LOG(INFO) << "new MemoryDcPen:0x" << std::hex << reinterpret_cast<uintptr_t>(this) << std::dec;
  if (!surface.IsValid()) return;
  // cairo draws into the IMemoryDC's own buffer rather than a copy, so that buffer must outlive
  // the pen. Rows are taken as packed: width 100 gives a stride of 400 bytes.
  surface_.reset(cairo_image_surface_create_for_data(surface.GetPixels(), CAIRO_FORMAT_ARGB32, surface.GetWidth(),
                                                     surface.GetHeight(), surface.GetWidth() * 4));
  // On failure cairo gives an error surface rather than null. It is dropped here so context_ stays
  // null and IsValid reports false.
  if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
    LOG(INFO) << "MemoryDcPen surface failed: " << cairo_status_to_string(cairo_surface_status(surface_.get()));
    surface_.reset();
    return;
  }
  context_.reset(cairo_create(surface_.get()));
  cairo_set_antialias(context_.get(), CAIRO_ANTIALIAS_GOOD);
}

MemoryDcPen::~MemoryDcPen() {
  LOG(INFO) << "~MemoryDcPen:0x" << std::hex << reinterpret_cast<uintptr_t>(this) << std::dec;
  // Flushing here makes any drawing cairo still holds reach the pixel buffer before its owner
  // reads it.
  if (surface_) cairo_surface_flush(surface_.get());
}

// The colour is packed 0xAARRGGBB. For example, 0x80FF0000 gives red 1.0, green 0, blue 0 and
// alpha 128/255, about 0.5.
void MemoryDcPen::SetColour(cairo_t* cr, uint32_t colour) {
  cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0,
                        (colour >> 24) / 255.0);
}

void MemoryDcPen::SetPen(uint32_t colour, double width) {
  penColour_ = colour;
  // Widths are clamped to 0..kMaxPenWidth, and NaN or infinity becomes 1.0. For example, -3 gives
  // 0 and 1000 gives 256.
  penWidth_ = std::isfinite(width) ? std::fmin(std::fmax(width, 0.0), kMaxPenWidth) : 1.0;
}

void MemoryDcPen::Stroke() {
  SetColour(context_.get(), penColour_);
  cairo_set_line_width(context_.get(), penWidth_);
  // cairo_stroke consumes the path, so the next shape starts from an empty path.
  cairo_stroke(context_.get());
  cairo_surface_flush(surface_.get());
}

void MemoryDcPen::FillPath() {
  SetColour(context_.get(), brushColour_);
  cairo_fill(context_.get());
  cairo_surface_flush(surface_.get());
}

void MemoryDcPen::DrawLine(double x1, double y1, double x2, double y2) {
  if (!context_) return;
  cairo_move_to(context_.get(), x1, y1);
  cairo_line_to(context_.get(), x2, y2);
  Stroke();
}

void MemoryDcPen::DrawPolyline(const std::vector<PointF>& points) {
  if (!context_ || points.size() < 2) return;
  cairo_move_to(context_.get(), points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(context_.get(), points[i].x, points[i].y);
  Stroke();
}

void MemoryDcPen::DrawRectangle(double left, double top, double width, double height) {
  if (!context_) return;
  cairo_rectangle(context_.get(), left, top, width, height);
  Stroke();
}

void MemoryDcPen::FillRectangle(double left, double top, double width, double height) {
  if (!context_) return;
  cairo_rectangle(context_.get(), left, top, width, height);
  FillPath();
}

// A unit circle drawn in a translated and scaled space becomes the ellipse. The new sub-path stops
// a line joining it to any earlier current point. Restoring before Stroke keeps the pen width in
// unscaled units.
void MemoryDcPen::AddEllipse(double left, double top, double width, double height) {
  cairo_save(context_.get());
  cairo_translate(context_.get(), left + width / 2.0, top + height / 2.0);
  cairo_scale(context_.get(), width / 2.0, height / 2.0);
  cairo_new_sub_path(context_.get());
  cairo_arc(context_.get(), 0.0, 0.0, 1.0, 0.0, 2 * M_PI);
  cairo_restore(context_.get());
}

void MemoryDcPen::DrawEllipse(double left, double top, double width, double height) {
  // Zero or negative sizes are skipped; a zero scale would leave cairo a matrix it cannot invert.
  if (!context_ || width <= 0 || height <= 0) return;
  AddEllipse(left, top, width, height);
  Stroke();
}

void MemoryDcPen::FillEllipse(double left, double top, double width, double height) {
  if (!context_ || width <= 0 || height <= 0) return;
  AddEllipse(left, top, width, height);
  FillPath();
}

}  // namespace vesksdk
