// Pen and brush drawing (lines and shapes, anti-aliased) onto a memory surface.
//
//   std::unique_ptr<IGraphic> pen = CreateMemoryDcPen(*surface);
//   pen->SetPen(0xFFFF0000, 2.0);
//   pen->DrawLine(0, 0, 100, 50);
//
// Colours are 0xAARRGGBB with straight alpha. Coordinates are surface pixels; drawing outside
// the surface is clipped. The pen draws into the surface as it is when the pen is made: make a
// new pen after the surface is created again.
// Threads: the surface's owner thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vesksdk {

class IMemoryDC;

struct PointF {
  double x = 0;
  double y = 0;
};

class IGraphic {
 public:
  virtual ~IGraphic() = default;

  // False when the surface had no pixels when the pen was made.
  virtual bool IsValid() const = 0;
  virtual void SetPen(uint32_t colour, double width) = 0;
  virtual void SetBrush(uint32_t colour) = 0;
  virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
  virtual void DrawPolyline(const std::vector<PointF>& points) = 0;
  virtual void DrawRectangle(double left, double top, double width, double height) = 0;
  virtual void FillRectangle(double left, double top, double width, double height) = 0;
  virtual void DrawEllipse(double left, double top, double width, double height) = 0;
  virtual void FillEllipse(double left, double top, double width, double height) = 0;
};

std::unique_ptr<IGraphic> CreateMemoryDcPen(IMemoryDC& surface);

}  // namespace vesksdk
