// A still picture in a div of a composition window, laid out with the stretch types
// 1 to 6 of `StretchLayout`; without a picture the div is filled with its colour.
//
//   Picture picture = PagePicture::FromBase64(base64);   // empty when unusable
//   DivImageView view(window, "logo", 2, 0xFF000000, picture.width, picture.height,
//                     picture.pixels.data(), uint32_t(picture.pixels.size()), 0);
//
// Threads: `UpdateRect` and `Update` from page-call or UI threads, `Draw` in the
// paint; one lock guards the state.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/MemoryDC.h"
#include "VideoComposition/PhotoPtr.h"
#include "VideoComposition/ViewLayout.h"
#include "vesk/composition/IDivVideoView.h"

namespace vesksdk {

class IBrowserRenderWnd;

class DivImageView final : public IDivVideoView {
 public:
  // `size` bytes of width x height 32-bit pixels; size 0 (or an unusable picture,
  // logged) leaves the view without a picture.
  DivImageView(IBrowserRenderWnd* window, const std::string& divId, int32_t stretchType, uint32_t bgColor,
               int32_t width, int32_t height, const uint8_t* pixels, uint32_t size, uint32_t index);
  ~DivImageView();
  DivImageView(const DivImageView&) = delete;
  DivImageView& operator=(const DivImageView&) = delete;

  // IDivVideoView
  const char* GetName() override { return divId_.c_str(); }
  void UpdateRect(const RenderRect& rect) override;
  void UpdateStrechType(int32_t stretchType, double percent) override;
  void UpdateDivScroll(double x, double y) override;
  void UpdateAttribute(IMemeoryRender* render, int32_t streamType, int32_t stretchType, uint32_t bgColor) override;
  void Draw(IRender* render, void* context, float scale) override;
  void ClearRenderResource() override;
  void UpdatePicData(int32_t width, int32_t height, const uint8_t* pixels, uint32_t size) override;
  void SetLayoutObserver(ViewLayoutObserver observer) override;
  void SetGreenBorder(bool, int32_t, uint32_t) override {}

  // Stores the colour; size 0 removes the picture, else it is replaced by a copy.
  void Update(uint32_t bgColor, int32_t width, int32_t height, const uint8_t* pixels, uint32_t size);

  RenderRect GetRect() const;
  RenderRect GetDrawRect() const;
  RenderRect GetCutRect() const;
  uint32_t GetIndex() const { return index_; }

 private:
  void ReplacePictureLocked(int32_t width, int32_t height, const uint8_t* pixels, uint32_t size);
  void LayOutLocked();

  IBrowserRenderWnd* const owner_;
  const std::string divId_;
  const uint32_t index_;

  mutable std::mutex lock_;
  ViewLayout layout_;
  int32_t stretchType_;
  uint32_t bgColor_;
  PhotoPtr photo_;
  bool pictureChanged_ = false;
  std::unique_ptr<IMemoryDC> picture_;
};

}  // namespace vesksdk
