/*
 * Shows one div's video, which is either a live stream frame pushed in by a render source through
 * OnFrame or a still picture given to the constructor or UpdatePicData. A still picture takes
 * priority over the stream. Each paint, Draw turns the current image into a photo made by the
 * paint's render, placed by the stretch layout, then draws an optional border and a tiled
 * watermark. lock_ guards the image, layout and watermark state, renderLock_ guards only render_,
 * and attachLock_ serialises registering with a render's events. When attachLock_ and lock_ are
 * both needed, attachLock_ is taken first. MarkRemoved and Unmark move the view out of and back
 * into event delivery, and the removal time feeds a delayed-removal check.
 */
#include "VideoComposition/DivVideoView.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include <glog/logging.h>

#include "Platform/GraphicSystem.h"
#include "VeskSDK/Kernel/ImageBuffer.h"
#include "VeskSDK/Kernel/SharedRender.h"
#include "VideoComposition/PagePicture.h"
#include "VideoComposition/StretchLayout.h"
#include "vesk/composition/IBrowserRenderWnd.h"

namespace vesksdk {
namespace {

// Matched against frame->GetFormat(). kPictureFormat is the format of buffers built from
// still-picture pixels.
constexpr int32_t kPictureFormat = 1;          // 32-bit pixels made by the library
// IntakeFrameLocked never creates a photo for this format, so such frames only paint if a photo
// already exists.
constexpr int32_t kFormatD3D9Surface = 5;      // no photo can be made from it here
// These frames skip the byte-count check and always get a picture-size photo created from the
// frame's own data.
constexpr int32_t kFormatD3D11Texture = 6;     // handed to the render unchanged
// SetGreenBorder ignores widths outside 1..20 and keeps the previous width.
constexpr int32_t kMaxBorderWidth = 20;
constexpr uint32_t kLogEveryPaints = 100;
constexpr double kDefaultWatermarkPoints = 16.0;

// Applies the same size rule as still pictures. Frames that fail it are not uploaded.
bool FrameHoldsPixels(IImageBuffer* frame) {
  return PagePicture::IsUsablePixels(frame->GetWidth(), frame->GetHeight(), frame->GetData(), frame->GetSize());
}

// Paint-path warnings fire once per paint; keep one in a hundred.
bool ShouldLogPaint() {
  // One counter is shared by every view, so one in a hundred warnings is kept across all views.
  // fetch_add returns the old value, so the very first call logs.
  static std::atomic<uint32_t> counter{0};
  return counter.fetch_add(1) % kLogEveryPaints == 0;
}

}  // namespace

// Live-stream view. It registers for events from `render` under attachLock_, which
// SwitchRenderLocked requires to be held.
DivVideoView::DivVideoView(IBrowserRenderWnd* window, IMemeoryRender* render, const std::string& divId,
                           int32_t stretchType, int32_t streamType, uint32_t bgColor, uint32_t index)
    : owner_(window),
      divId_(divId),
      stretchType_(stretchType),
      streamType_(streamType),
      bgColor_(bgColor),
      index_(index) {
  // An invalid stretch type falls back to fill instead of failing. UpdateAttribute applies the
  // same rule, but UpdateStrechType stores whatever it is given.
  if (!IsValidStretchType(stretchType)) {
    LOG(WARNING) << "new DivVideoView name:" << divId_ << " strechType: " << stretchType
                 << ", error. defalut is fill";
    stretchType_ = kStretchFill;
  }
  {
    std::lock_guard<std::mutex> attach(attachLock_);
    SwitchRenderLocked(ShareRender(render));
  }
  LOG(INFO) << "new DivVideoView:" << this << " name:" << divId_ << " strechType: " << stretchType_;
}

// Still-picture view: no render is attached here, though UpdateAttribute can attach one later.
DivVideoView::DivVideoView(IBrowserRenderWnd* window, const std::string& name, int32_t stretchType,
                           int32_t streamType, int32_t width, int32_t height, const uint8_t* pixels, uint32_t size,
                           uint32_t index)
    : owner_(window),
      divId_(name),
      stretchType_(stretchType),
      streamType_(streamType),
      index_(index) {
  if (!IsValidStretchType(stretchType)) {
    LOG(WARNING) << "new DivVideoView name:" << divId_ << " strechType: " << stretchType
                 << ", error. defalut is fill";
    stretchType_ = kStretchFill;
  }
  {
    std::lock_guard<std::mutex> lock(lock_);
    // lock_ is taken only because StorePictureLocked expects it held.
    StorePictureLocked(width, height, pixels, size);
  }
  LOG(INFO) << "new DivVideoView:" << this << " name:" << divId_ << " strechType: " << stretchType_;
}

DivVideoView::~DivVideoView() {
  LOG(INFO) << "~DivVideoView:" << this << " name:" << divId_;
  // Unregisters only if MarkRemoved has not already done so, so the render is never asked to
  // remove this view twice.
  std::lock_guard<std::mutex> attach(attachLock_);
  if (!IsRemoved()) SwitchRenderLocked(nullptr);
}

// --- frame source side -------------------------------------------------------------

void DivVideoView::OnFrame(IImageBuffer* buffer, const std::string& tag) {
  // Only the newest frame is kept, so frames not yet painted are dropped. serial_ changes with
  // every new image, which lets snapshot readers detect it. The invalidate happens after the lock
  // is released, using the view rect read under the lock.
  if (buffer == nullptr) return;
  RenderRect dirty;
  {
    std::lock_guard<std::mutex> lock(lock_);
    frame_.Reset(buffer);
    newFrame_ = true;
    ++serial_;
    dirty = layout_.view;
  }
  // The tag "1" sets the transparent-frames flag. Nothing here clears it again.
  if (tag == "1") transparentFrames_.store(true);
  if (owner_ != nullptr) owner_->Invalidate(dirty);
}

void DivVideoView::OnWatermarkSwitch(const RenderSetting& setting) {
  std::lock_guard<std::mutex> lock(lock_);
  watermark_.enabled = setting.enabled;
}

void DivVideoView::OnWatermarkParams(const RenderSetting& setting) {
  std::lock_guard<std::mutex> lock(lock_);
  Watermark& mark = watermark_;
  // Only a real change marks the text photo stale, so repeated identical parameters do not force a
  // new render on every paint.
  if (mark.fontName == setting.fontName && mark.fontSize == setting.leadNumbers[0] &&
      mark.colour == setting.leadNumbers[1] && mark.angle == setting.ratio &&
      mark.transparency == setting.tailNumbers[0] && mark.reserved == setting.tailNumbers[1]) {
    return;
  }
  mark.fontName = setting.fontName;
  mark.fontSize = setting.leadNumbers[0];
  mark.colour = setting.leadNumbers[1];
  mark.angle = setting.ratio;
  mark.transparency = setting.tailNumbers[0];
  mark.reserved = setting.tailNumbers[1];
  mark.stale = true;
}

void DivVideoView::OnWatermarkContent(const RenderSetting& setting) {
  std::lock_guard<std::mutex> lock(lock_);
  if (watermark_.text == setting.text) return;
  watermark_.text = setting.text;
  // Rendered again by the next paint, which owns the photo.
  watermark_.stale = true;
}

// Drops the render only if it is the one being destroyed. RemoveRenderEvent is not called on it.
void DivVideoView::OnRenderMgrDestory(IMemeoryRender* source) {
  LOG(INFO) << "DivVideoView::OnRenderMgrDestory:" << divId_;
  std::lock_guard<std::mutex> lock(renderLock_);
  if (render_.get() == source) render_.reset();
}

void DivVideoView::GetDrawSize(int32_t& width, int32_t& height) {
  std::lock_guard<std::mutex> lock(lock_);
  width = layout_.draw.width;
  height = layout_.draw.height;
}

void DivVideoView::MapPoint(int32_t& x, int32_t& y) {
  std::lock_guard<std::mutex> lock(lock_);
  // Uses the layout from the last successful format, so points map against what was last painted.
  MapDrawPoint(stretchType_, layout_.draw, layout_.cut, layout_.picture, x, y);
}

// --- window and service side --------------------------------------------------------

void DivVideoView::UpdateRect(const RenderRect& rect) {
  RenderRect dirty;
  {
    std::lock_guard<std::mutex> lock(lock_);
    // MoveViewRect reports whether the rect changed and fills `dirty`. That area is invalidated
    // after the lock is released.
    if (MoveViewRect(divId_, rect, layout_.view, dirty)) needsFormat_ = true;
  }
  if (owner_ != nullptr) owner_->Invalidate(dirty);
}

void DivVideoView::UpdateStrechType(int32_t stretchType, double percent) {
  LOG(INFO) << "vesksdk::DivVideoView::UpdateStrechType" << "div id: " << divId_ << " strechType: " << stretchType
            << " precent: " << percent;
  std::lock_guard<std::mutex> lock(lock_);
  // Stored as given. The next paint's FormatDrawRectLocked applies it together with percent.
  stretchType_ = stretchType;
  percent_ = percent;
  needsFormat_ = true;
}

void DivVideoView::UpdateDivScroll(double x, double y) {
  std::lock_guard<std::mutex> lock(lock_);
  // Scroll offsets count only for stretch types above actual size. For the others the call changes
  // nothing.
  if (stretchType_ <= kStretchActualSize) return;
  scrollX_ = x;
  scrollY_ = y;
  LOG(INFO) << "div id: " << divId_ << " UpdateDivScroll x:" << x << " y: " << y;
  needsFormat_ = true;
}

void DivVideoView::UpdateAttribute(IMemeoryRender* render, int32_t streamType, int32_t stretchType,
                                   uint32_t bgColor) {
  LOG(INFO) << "vesksdk::DivVideoView::UpdateAttribute" << " IMemeoryRender:" << render << " div id: " << divId_
            << " streamType: " << streamType << " strechType: " << stretchType << " bgcolor: " << bgColor;
  {
    std::lock_guard<std::mutex> attach(attachLock_);
    // Rebinds only when the render differs, so an unchanged render is not removed and added again.
    // attachLock_ is released before lock_ is taken.
    if (CurrentRender().get() != render) SwitchRenderLocked(ShareRender(render));
  }
  std::lock_guard<std::mutex> lock(lock_);
  streamType_ = streamType;
  if (!IsValidStretchType(stretchType)) {
    LOG(WARNING) << "Update Div Attribute name:" << divId_ << " strechType: " << stretchType
                 << ", error. defalut is fill";
    stretchType = kStretchFill;
  }
  stretchType_ = stretchType;
  bgColor_ = bgColor;
  needsFormat_ = true;
}

// Photos belong to a render, so dropping them makes the next paint create fresh ones. newFrame_ is
// set only when there is an image to upload, so an empty view stays idle.
void DivVideoView::ClearRenderResource() {
  std::lock_guard<std::mutex> lock(lock_);
  photo_.reset();
  photoMode_ = 0;
  watermark_.photo.reset();
  watermark_.stale = true;
  if (frame_ || hasPicture_) newFrame_ = true;
}

void DivVideoView::UpdatePicData(int32_t width, int32_t height, const uint8_t* pixels, uint32_t size) {
  RenderRect dirty;
  {
    std::lock_guard<std::mutex> lock(lock_);
    StorePictureLocked(width, height, pixels, size);
    dirty = layout_.view;
  }
  if (owner_ != nullptr) owner_->Invalidate(dirty);
}

// Draw copies the observer under lock_ and calls it only after releasing the lock.
void DivVideoView::SetLayoutObserver(ViewLayoutObserver observer) { layout_.SetObserver(lock_, std::move(observer)); }

// The flag is atomic and set outside lock_. A width outside 1..20 or a zero colour keeps the
// previous value.
void DivVideoView::SetGreenBorder(bool enabled, int32_t width, uint32_t colour) {
  borderEnabled_.store(enabled);
  std::lock_guard<std::mutex> lock(lock_);
  if (width >= 1 && width <= kMaxBorderWidth) borderWidth_ = width;
  if (colour != 0) borderColour_ = colour;
}

// --- removal ------------------------------------------------------------------------

void DivVideoView::MarkRemoved(int64_t nowMs) {
  // attachLock_ spans both the flag change and the unregistration, so UpdateAttribute or Unmark
  // cannot register the view in between. A repeated call keeps the first removal time.
  std::lock_guard<std::mutex> attach(attachLock_);
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (removed_) return;
    removed_ = true;
    removedAt_ = nowMs;
  }
  if (std::shared_ptr<IMemeoryRender> render = CurrentRender()) render->RemoveRenderEvent(this);
}

// Registers again with whatever render is current now. removedAt_ is left as it was, but every
// removal check tests removed_ first.
void DivVideoView::Unmark() {
  std::lock_guard<std::mutex> attach(attachLock_);
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (!removed_) return;
    removed_ = false;
  }
  if (std::shared_ptr<IMemeoryRender> render = CurrentRender()) render->AddRenderEvent(this);
}

bool DivVideoView::IsRemoved() const {
  std::lock_guard<std::mutex> lock(lock_);
  return removed_;
}

bool DivVideoView::IsRemovalPending(int64_t nowMs) const {
  std::lock_guard<std::mutex> lock(lock_);
  // With a delay of D, a view removed at time t is pending while now < t+D and due from t+D on;
  // the two checks never overlap.
  return removed_ && nowMs - removedAt_ < kRemovalDelayMs;
}

bool DivVideoView::IsRemovalDue(int64_t nowMs) const {
  std::lock_guard<std::mutex> lock(lock_);
  return removed_ && nowMs - removedAt_ >= kRemovalDelayMs;
}

// The caller holds attachLock_. render_ is swapped under renderLock_ alone, and events move from
// the old render to the new one outside that lock. `old` keeps the previous render alive through
// RemoveRenderEvent. A removed view is swapped without registering, so Unmark later registers it
// with the current render.
void DivVideoView::SwitchRenderLocked(std::shared_ptr<IMemeoryRender> render) {
  std::shared_ptr<IMemeoryRender> old;
  {
    std::lock_guard<std::mutex> lock(renderLock_);
    old = std::exchange(render_, render);
  }
  const bool removed = IsRemoved();
  if (old && !removed) old->RemoveRenderEvent(this);
  if (render && !removed) render->AddRenderEvent(this);
}

std::shared_ptr<IMemeoryRender> DivVideoView::CurrentRender() const {
  std::lock_guard<std::mutex> lock(renderLock_);
  return render_;
}

// --- pictures -----------------------------------------------------------------------

void DivVideoView::StorePictureLocked(int32_t width, int32_t height, const uint8_t* pixels, uint32_t size) {
  // The old picture is always dropped and serial_ always bumped, even when the new pixels are
  // rejected.
  picture_.Reset(nullptr);
  hasPicture_ = false;
  ++serial_;
  if (!PagePicture::IsUsablePixels(width, height, pixels, size)) {
    LOG(WARNING) << "div id: " << divId_ << " picture is not usable, width:" << width << " height:" << height
                 << " size:" << size;
    // Without a picture the view shows its stream, if any, else nothing.
    if (frame_) {
      newFrame_ = true;
    } else {
      photo_.reset();
    }
    return;
  }
  // The byte count is recomputed from the dimensions, e.g. 640x360 gives 921600. Only that many
  // bytes are passed on, even if `size` is larger.
  const uint32_t bytes = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4;
  picture_ = FrameRef::Adopt(
      ImageBuffer::Create(kPictureFormat, width, height, pixels, bytes, ImageBufferPool::Instance()));
  // If buffer creation fails, hasPicture_ stays false and the stream, if any, is shown instead.
  hasPicture_ = static_cast<bool>(picture_);
  newFrame_ = true;
}

DivVideoView::Snapshot DivVideoView::TakeSnapshot() const {
  std::lock_guard<std::mutex> lock(lock_);
  Snapshot snapshot;
  // A still picture wins over the stream, and `still` is true only in that case.
  snapshot.frame.Reset(hasPicture_ ? picture_.Get() : frame_.Get());
  snapshot.serial = serial_;
  snapshot.still = hasPicture_;
  return snapshot;
}

RenderRect DivVideoView::GetViewRect() const {
  std::lock_guard<std::mutex> lock(lock_);
  return layout_.view;
}

RenderRect DivVideoView::GetDrawRect() const {
  std::lock_guard<std::mutex> lock(lock_);
  return layout_.draw;
}

RenderRect DivVideoView::GetCutRect() const {
  std::lock_guard<std::mutex> lock(lock_);
  return layout_.cut;
}

int32_t DivVideoView::GetStretchType() const {
  std::lock_guard<std::mutex> lock(lock_);
  return stretchType_;
}

// --- painting -----------------------------------------------------------------------

bool DivVideoView::FormatDrawRectLocked() {
  LOG(INFO) << "div id: " << divId_ << " DivVideoView::FormatDrawRect: viewrect[" << layout_.view.width << ","
            << layout_.view.height << "], picture[" << layout_.picture.width << "," << layout_.picture.height
            << "], stretchmode: " << stretchType_;
  // Cleared before formatting, so a failed format is not retried until the picture size, rect,
  // stretch or scroll changes.
  needsFormat_ = false;
  StretchInput in;
  in.stretchType = stretchType_;
  in.view = layout_.view;
  in.pictureWidth = layout_.picture.width;
  in.pictureHeight = layout_.picture.height;
  in.percent = percent_;
  in.scrollX = scrollX_;
  in.scrollY = scrollY_;
  StretchPlacement placement;
  if (!FormatDrawRect(divId_, in, placement)) return false;
  layout_.draw = placement.draw;
  layout_.cut = placement.cut;
  // FormatDrawRect returns the scroll offsets it used, and storing them makes later scrolls start
  // from those values.
  scrollX_ = placement.scrollX;
  scrollY_ = placement.scrollY;
  return true;
}

bool DivVideoView::IntakeFrameLocked(IRender* render) {
  // Returns true only after a successful reformat; Draw uses this to decide whether to notify the
  // layout observer.
  IImageBuffer* frame = hasPicture_ ? picture_.Get() : frame_.Get();
  if (frame == nullptr) return false;
  bool laidOut = false;
  const RenderRect picture{0, 0, frame->GetWidth(), frame->GetHeight()};
  // A change in picture size always reformats, even when no rect or stretch change is pending.
  if (layout_.picture != picture) {
    layout_.picture = picture;
    laidOut = FormatDrawRectLocked();
  } else if (needsFormat_) {
    laidOut = FormatDrawRectLocked();
  }
  // A destination-size photo holds the whole picture scaled to drawRect, so it serves
  // only while the whole picture is shown; a crop draws cutRect of a picture-size photo.
  const bool wholePicture = layout_.cut == layout_.picture;
  const int32_t format = frame->GetFormat();
  // E.g. a 1280x720 frame shown whole in a 640x360 draw rect gets a 640x360 destination-size
  // photo. If the cut covers only part of the picture, a 1280x720 photo is made instead and the
  // cut rect is drawn from it.
  const int32_t mode = format == kFormatD3D11Texture || !wholePicture ? kPhotoAtPictureSize : kPhotoAtDestinationSize;
  // Returns early when there is no new frame, no new layout and the existing photo's mode still
  // matches. With no photo, every paint tries to create one.
  if (!newFrame_ && !laidOut && (photo_ == nullptr || mode == photoMode_)) return laidOut;
  newFrame_ = false;
  // A photo made for another format cannot take this frame, so it is rebuilt below.
  if (photo_ != nullptr && !photo_->AcceptsFormat(format)) {
    LOG(WARNING) << "div id: " << divId_ << " Frame Format Change,new format= " << format;
    photo_.reset();
  }
  if (photo_ != nullptr && mode != photoMode_) photo_.reset();
  // newFrame_ is already cleared at this point, so a short frame is not retried; the next frame or
  // layout change tries again.
  if (format != kFormatD3D11Texture && !FrameHoldsPixels(frame)) {
    if (ShouldLogPaint()) LOG(WARNING) << "div id: " << divId_ << " frame holds too few bytes: " << frame->GetSize();
    return laidOut;
  }
  if (photo_ == nullptr) {
    // D3D11 photos are created from the frame's data. Other formats get an empty photo in the
    // chosen mode, which Update fills below.
    if (format == kFormatD3D11Texture) {
      photo_.reset(render->CreatePhoto(format, streamType_, frame->GetData(), frame->GetSize(), picture.width,
                                       picture.height));
    } else if (format != kFormatD3D9Surface) {
      const bool atDestination = mode == kPhotoAtDestinationSize;
      photo_.reset(render->CreatePhoto(mode, streamType_, nullptr, 0,
                                       atDestination ? layout_.draw.width : picture.width,
                                       atDestination ? layout_.draw.height : picture.height));
    }
    // The mode is recorded even when creation fails. Because photo_ stays null, the next paint
    // tries again.
    photoMode_ = mode;
    if (photo_ == nullptr) {
      LOG(WARNING) << "div id: " << divId_ << " pRender->CreatePhoto return null";
      return laidOut;
    }
  }
  // Update receives both the picture size and the draw size; for a destination-size photo the draw
  // size equals its creation size.
  photo_->Update(format, frame->GetData(), frame->GetSize(), picture.width, picture.height, layout_.draw.width,
                 layout_.draw.height);
  return laidOut;
}

void DivVideoView::Draw(IRender* render, void*, float scale) {
  ViewLayoutObserver observer;
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (render == nullptr || layout_.view.IsEmpty()) {
      if (ShouldLogPaint()) LOG(INFO) << "div id: " << divId_ << " viewRect is null: ";
      return;
    }
    // The observer is copied under lock_ and called after release, so it can call back into this
    // view without deadlocking on lock_.
    if (IntakeFrameLocked(render)) observer = layout_.observer;
    if (photo_ == nullptr || layout_.draw.IsEmpty() || layout_.cut.IsEmpty()) return;

    const bool destinationSize = photoMode_ == kPhotoAtDestinationSize;
    // Destination-size photos are drawn whole because they already hold the scaled picture.
    // Picture-size photos draw the cut, e.g. 320,180 640x360 of a 1280x720 photo into the draw
    // rect.
    const RenderRect source = destinationSize ? RenderRect{0, 0, layout_.draw.width, layout_.draw.height} : layout_.cut;
    const bool blend = !render->DrawsHardwarePhotos() && !destinationSize;
    render->DrawPhoto(photo_.get(), layout_.draw, source, blend);

    if (borderEnabled_.load()) {
      if (borderLogOnce_) {
        LOG(INFO) << "DrawGreenBorder div id: " << divId_ << " div rect m_nTop: " << layout_.draw.top
                  << " rect m_nLeft: " << layout_.draw.left << " rect width: " << layout_.draw.width
                  << " rect height: " << layout_.draw.height;
        borderLogOnce_ = false;
      }
      // The width is in div units times the paint scale, clamped to 0..1000, e.g. width 4 at scale
      // 1.5 gives 6.
      const double width = static_cast<double>(borderWidth_) * static_cast<double>(scale);
      render->DrawBorder(photo_.get(), layout_.draw, static_cast<int32_t>(std::clamp(width, 0.0, 1000.0)),
                         borderColour_);
    }
    if (watermark_.enabled) DrawWatermarkLocked(render);
  }
  if (observer) layout_.Notify(lock_, observer);
}

void DivVideoView::DrawWatermarkLocked(IRender* render) {
  Watermark& mark = watermark_;
  // The text photo is rebuilt after a content or parameter change, or after ClearRenderResource.
  // If rendering yields nothing, photo stays null and the next paint tries again.
  if (mark.stale || mark.photo == nullptr) {
    mark.photo.reset();
    mark.stale = false;
    WatermarkStyle style;
    style.fontName = mark.fontName;
    // A non-positive font size falls back to 16 pt. Transparency is clamped to 0..255 before
    // narrowing to a byte.
    style.fontSizePt = mark.fontSize > 0 ? mark.fontSize : kDefaultWatermarkPoints;
    style.angleDegrees = mark.angle;
    style.colour = static_cast<uint32_t>(mark.colour);
    style.transparency = static_cast<uint8_t>(std::clamp(mark.transparency, 0, 255));
    const Picture text = GraphicSystem::RenderWatermarkText(mark.text, style);
    if (text.IsEmpty()) return;
    mark.photo.reset(render->CreatePhoto(kPhotoAtPictureSize, 0, text.pixels.data(),
                                         static_cast<uint32_t>(text.pixels.size()), text.width, text.height));
    if (mark.photo == nullptr) return;
  }
  Photo* photo = mark.photo.get();
  // Repeats the text photo across the draw rect. ForEachTile supplies each destination rect
  // together with the source rect to draw into it.
  ForEachTile(layout_.draw, photo->GetWidth(), photo->GetHeight(),
              [&](const RenderRect& destination, const RenderRect& source) {
                render->DrawPhoto(photo, destination, source, true);
              });
}

}  // namespace vesksdk
