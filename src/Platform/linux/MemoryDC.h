// IMemoryDC over an owned pixel buffer, drawn with pixman (copy, blend, fill: its a8r8g8b8
// format is the layer's premultiplied layout), `PixelScaler` (stretch) and libyuv (I420 to
// 32-bit pixels).
#pragma once

#include <pixman.h>

#include <memory>

#include "Platform/MemoryDC.h"
#include "Platform/PixelScaler.h"

namespace vesksdk {

class MemoryDC : public IMemoryDC {
 public:
  MemoryDC();
  ~MemoryDC() override;
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;

  bool CreateFromImage(const uint8_t* bytes, size_t size) override;
  bool Create(int32_t width, int32_t height) override;
  bool IsValid() const override { return surface_ != nullptr; }
  int32_t GetWidth() const override { return width_; }
  int32_t GetHeight() const override { return height_; }
  uint8_t* GetPixels() override { return reinterpret_cast<uint8_t*>(pixels_.get()); }
  const uint8_t* GetPixels() const override { return reinterpret_cast<const uint8_t*>(pixels_.get()); }
  uint32_t GetPixelSize() const override { return static_cast<uint32_t>(width_) * static_cast<uint32_t>(height_) * 4; }
  bool CreateFrom(const IMemoryDC& source) override;
  bool AlphaBlend(const PixelRect& destination, const IMemoryDC& source, const PixelRect& sourceRect) override;
  bool AlphaBlend(const PixelRect& destination, const PixelView& source, const PixelRect& sourceRect) override;
  bool CopyFrom(const PixelRect& destination, const IMemoryDC& source, const PixelRect& sourceRect) override;
  bool CopyFrom(const PixelRect& destination, const PixelView& source, const PixelRect& sourceRect) override;
  bool Fill(const PixelRect& rect, uint32_t colour) override;
  void Destroy() override;
  bool DrawCursor(const CursorImage& cursor) override;
  bool SaveToMemory(ImageFormat format, std::vector<uint8_t>& out) const override;
  bool SaveToPngFile(const std::string& path) const override;
  bool DrawYUV(const uint8_t* data, size_t size, int32_t width, int32_t height) override;
  bool DrawYUV(const uint8_t* data, size_t size, int32_t width, int32_t height, const PixelRect& destination) override;

 private:
  struct PixmanImageDeleter {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
  };
  using PixmanImage = std::unique_ptr<pixman_image_t, PixmanImageDeleter>;

  PixelView View() const;
  // Draws `sourceRect` of `source` into `destination` with `op` (SRC copies, OVER blends),
  // scaling with a filter when the sizes differ. Checks both rects first.
  bool Composite(pixman_op_t op, const PixelView& source, const PixelRect& sourceRect, const PixelRect& destination);
  // Lays `sourceRect` of `source`, unscaled, onto `visible`, reading from (fromX, fromY)
  // of that rect.
  bool LayOn(pixman_op_t op, const PixelView& source, const PixelRect& sourceRect, int32_t fromX, int32_t fromY,
             const PixelRect& visible);

  std::unique_ptr<uint32_t[]> pixels_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  PixmanImage surface_;
  // I420 frames of another size than their destination are converted here first; kept so a
  // stream of frames of one size allocates once.
  std::vector<uint8_t> yuvScratch_;
  PixelScaler scaler_;
  std::vector<uint8_t> scaled_;  // the visible part of a scaled draw
  uint32_t yuvDraws_ = 0;
};

}  // namespace vesksdk
