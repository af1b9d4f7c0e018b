// IGraphic drawing with cairo straight into a memory surface's pixels (cairo's ARGB32 is the
// surface's premultiplied layout).
#pragma once

#include <cairo.h>

#include <memory>

#include "Platform/Graphic.h"

namespace vesksdk {

// Copying is deleted because each pen owns its cairo surface and context handles.
class MemoryDcPen : public IGraphic {
 public:
  explicit MemoryDcPen(IMemoryDC& surface);
  ~MemoryDcPen() override;
  MemoryDcPen(const MemoryDcPen&) = delete;
  MemoryDcPen& operator=(const MemoryDcPen&) = delete;

  // True only when the constructor created both the surface and the context.
  bool IsValid() const override { return context_ != nullptr; }
  void SetPen(uint32_t colour, double width) override;
  void SetBrush(uint32_t colour) override { brushColour_ = colour; }
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawPolyline(const std::vector<PointF>& points) override;
  void DrawRectangle(double left, double top, double width, double height) override;
  void FillRectangle(double left, double top, double width, double height) override;
  void DrawEllipse(double left, double top, double width, double height) override;
  void FillEllipse(double left, double top, double width, double height) override;

 private:
  // A single deleter type serves both cairo handle types, with the right destroy call picked by
  // overload.
  struct CairoDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };

  void AddEllipse(double left, double top, double width, double height);
  void Stroke();
  void FillPath();
  static void SetColour(cairo_t* cr, uint32_t colour);

  // Members are destroyed in reverse order, so context_ is destroyed before surface_.
  std::unique_ptr<cairo_surface_t, CairoDeleter> surface_;
  std::unique_ptr<cairo_t, CairoDeleter> context_;
  // Both colours default to opaque black in 0xAARRGGBB, and the pen width defaults to one unit.
  uint32_t penColour_ = 0xFF000000;
  double penWidth_ = 1.0;
  uint32_t brushColour_ = 0xFF000000;
};

}  // namespace vesksdk
