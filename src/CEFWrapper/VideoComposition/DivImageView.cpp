/*
 * Keeps a copied still picture for one div and draws it in the paint. The constructor and `Update`
 * copy the page's pixels into a memory surface and flag the picture as changed. `UpdateRect` moves
 * the view and recomputes the draw and cut rects from the stretch type. `Draw` makes a render
 * photo from the surface on first use, re-uploads it after a change, and blends it at the draw
 * rect. Every member works under `lock_`, and the window is invalidated only after that lock is
 * released.
 */
#include "VideoComposition/DivImageView.h"

#include <atomic>
#include <utility>

#include <glog/logging.h>

#include "VideoComposition/PagePicture.h"
#include "VideoComposition/StretchLayout.h"
#include "vesk/composition/IBrowserRenderWnd.h"

namespace vesksdk {
namespace {

constexpr int32_t kPictureFormat = 1;
constexpr uint32_t kLogEveryPaints = 100;

// One counter is shared by all image views: the first call logs, then every hundredth.
bool ShouldLogPaint() {
  static std::atomic<uint32_t> counter{0};
  return counter.fetch_add(1) % kLogEveryPaints == 0;
}

}  // namespace

DivImageView::DivImageView(IBrowserRenderWnd* window, const std::string& divId, int32_t stretchType, uint32_t bgColor,
                           int32_t width, int32_t height, const uint8_t* pixels, uint32_t size, uint32_t index)
    : owner_(window), divId_(divId), index_(index), stretchType_(stretchType), bgColor_(bgColor) {
  LOG(INFO) << "new DivImageView:" << this << ", name:" << divId_;
  // Image views lay out with the stretch types Fill to FitHeight.
  if (stretchType_ < kStretchFill || stretchType_ > kStretchFitHeight) {
    LOG(WARNING) << "DivImageView name:" << divId_ << " strechType: " << stretchType << ", error. defalut is fill";
    stretchType_ = kStretchFill;
  }
  std::lock_guard<std::mutex> lock(lock_);
  // No layout is computed here, so the draw and cut rects are first set by `UpdateRect` or
  // `Update`.
  if (size != 0) ReplacePictureLocked(width, height, pixels, size);
}

DivImageView::~DivImageView() { LOG(INFO) << "~DivImageView:" << this << " name:" << divId_; }

void DivImageView::ReplacePictureLocked(int32_t width, int32_t height, const uint8_t* pixels, uint32_t size) {
  // The old picture is dropped before the new one is checked. An unusable or uncopyable picture
  // therefore leaves the view with none, and `Draw` then fills the div with its colour.
  picture_.reset();
  layout_.picture = {};
  pictureChanged_ = true;
  if (!PagePicture::IsUsablePixels(width, height, pixels, size)) {
    LOG(WARNING) << "div id: " << divId_ << " picture is not usable, width:" << width << " height:" << height
                 << " size:" << size;
    return;
  }
  std::unique_ptr<IMemoryDC> surface = CreateMemoryDC();
  const PixelRect whole{0, 0, width, height};
  // Rows are read at width × 4 bytes, the stride of tightly packed 32-bit pixels.
  if (!surface->Create(width, height) || !surface->CopyFrom(whole, PixelView{pixels, width, height, width * 4}, whole)) {
    return;
  }
  picture_ = std::move(surface);
  layout_.picture = {0, 0, width, height};
}

void DivImageView::LayOutLocked() {
  StretchInput in;
  in.stretchType = stretchType_;
  in.view = layout_.view;
  in.pictureWidth = layout_.picture.width;
  in.pictureHeight = layout_.picture.height;
  StretchPlacement placement;
  // When the stretch layout fails, the previous draw and cut rects are kept.
  if (!FormatDrawRect(divId_, in, placement)) return;
  layout_.draw = placement.draw;
  layout_.cut = placement.cut;
}

void DivImageView::UpdateRect(const RenderRect& rect) {
  RenderRect dirty;
  ViewLayoutObserver observer;
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (MoveViewRect(divId_, rect, layout_.view, dirty)) {
      LayOutLocked();
      // The observer is copied under the lock and notified only after the lock's scope ends.
      observer = layout_.observer;
    }
  }
  if (observer) layout_.Notify(lock_, observer);
  if (owner_ != nullptr) owner_->Invalidate(dirty);
}

void DivImageView::Update(uint32_t bgColor, int32_t width, int32_t height, const uint8_t* pixels, uint32_t size) {
  std::lock_guard<std::mutex> lock(lock_);
  bgColor_ = bgColor;
  // Removing the picture does not lay out again, because `Draw` returns before it reads the draw
  // and cut rects while there is no picture.
  if (size == 0) {
    picture_.reset();
    layout_.picture = {};
    pictureChanged_ = true;
    return;
  }
  ReplacePictureLocked(width, height, pixels, size);
  LayOutLocked();
}

void DivImageView::UpdateStrechType(int32_t, double) { LOG(INFO) << "DivImageView::UpdateStrechType no used"; }
void DivImageView::UpdateDivScroll(double, double) { LOG(INFO) << "DivImageView::UpdateDivScroll no used"; }
void DivImageView::UpdateAttribute(IMemeoryRender*, int32_t, int32_t, uint32_t) {
  LOG(INFO) << "DivImageView::UpdateAttribute no used";
}
void DivImageView::UpdatePicData(int32_t, int32_t, const uint8_t*, uint32_t) {
  LOG(INFO) << "DivImageView::UpdatePicData no used";
}

void DivImageView::ClearRenderResource() {
  std::lock_guard<std::mutex> lock(lock_);
  // Only the photo goes and the copied picture stays, so the next `Draw` creates the photo again
  // from it.
  photo_.reset();
  pictureChanged_ = true;
}

void DivImageView::SetLayoutObserver(ViewLayoutObserver observer) { layout_.SetObserver(lock_, std::move(observer)); }

void DivImageView::Draw(IRender* render, void*, float) {
  std::lock_guard<std::mutex> lock(lock_);
  if (render == nullptr || layout_.view.IsEmpty()) {
    if (ShouldLogPaint()) LOG(INFO) << "div id: " << divId_;
    return;
  }
  // Without a picture any photo is dropped, and a colour of 0 leaves the div unpainted.
  if (picture_ == nullptr) {
    photo_.reset();
    if (bgColor_ != 0) render->FillRect(layout_.view, bgColor_);
    return;
  }
  const int32_t width = picture_->GetWidth();
  const int32_t height = picture_->GetHeight();
  if (photo_ == nullptr) {
    photo_.reset(render->CreatePhoto(kPictureFormat, 0, picture_->GetPixels(), picture_->GetPixelSize(), width,
                                     height));
  } else if (pictureChanged_) {
    photo_->Update(kPictureFormat, picture_->GetPixels(), picture_->GetPixelSize(), width, height, 0, 0);
  }
  // This is cleared also when `CreatePhoto` returned null. A null photo is simply created again on
  // the next draw.
  pictureChanged_ = false;
  if (photo_ == nullptr || layout_.draw.IsEmpty() || layout_.cut.IsEmpty()) return;
  render->DrawPhoto(photo_.get(), layout_.draw, layout_.cut, true);
}

RenderRect DivImageView::GetRect() const {
  std::lock_guard<std::mutex> lock(lock_);
  return layout_.view;
}

RenderRect DivImageView::GetDrawRect() const {
  std::lock_guard<std::mutex> lock(lock_);
  return layout_.draw;
}

RenderRect DivImageView::GetCutRect() const {
  std::lock_guard<std::mutex> lock(lock_);
  return layout_.cut;
}

}  // namespace vesksdk
