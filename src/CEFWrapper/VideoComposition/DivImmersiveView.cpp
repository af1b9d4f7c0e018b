/*
 * Composes an immersive scene. A background picture loaded from a file becomes the canvas, and a
 * layout file beside it places items by position; each item is filled from the video view whose
 * stream id is that position. A frame needs the calls in this order: `BeginFrame`, then `AddVideo`
 * for each video, then `ComposeVideo` for each, then `FinishFrame`. These restore the background
 * under the items to redraw, draw their frames, then hand the canvas to the mixed-data callback
 * and invalidate the view. The paint's `Draw` uploads the canvas into a render photo and stretches
 * it into the view. `callbackLock_` guards the callback and `lock_` guards everything else.
 */
#include "VideoComposition/DivImmersiveView.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <glog/logging.h>

#include "Platform/GraphicSystem.h"
#include "VeskSDK/Kernel/ImageBuffer.h"
#include "VideoComposition/DivVideoView.h"
#include "VideoComposition/PagePicture.h"
#include "VideoComposition/StretchLayout.h"
#include "VideoComposition/ViewLayout.h"

namespace vesksdk {
namespace {

// Keyed surfaces are filled with this colour under each frame, and the image process is configured
// with this colour and the tolerance below.
constexpr uint32_t kKeyColour = 0xFF00FF00;
constexpr int32_t kKeyTolerance = 20;
constexpr int32_t kCanvasFormat = 1;
// The item at this position is the share item. It is redrawn in every frame it is added to, it is
// letterboxed, and it is never cut out.
constexpr uint32_t kSharePosition = 0;
constexpr double kRatioEpsilon = 1e-6;
constexpr uint32_t kLogEveryFrames = 100;
// Layout items may overlap, but together they never need more than twice the
// canvas: beyond that a layout file is refused item by item.
constexpr int64_t kMaxItemAreaPerCanvas = 2;

// Per-frame log lines: keep one in a hundred.
bool ShouldLogFrame() {
  // One counter is shared by all immersive views: the first call logs, then every hundredth.
  static std::atomic<uint32_t> counter{0};
  return counter.fetch_add(1) % kLogEveryFrames == 0;
}

PixelRect ToPixelRect(const RenderRect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }

// Left and top edges inclusive, right and bottom edges exclusive.
bool Contains(const RenderRect& rect, int64_t x, int64_t y) {
  return x >= rect.left && y >= rect.top && x < int64_t{rect.left} + rect.width && y < int64_t{rect.top} + rect.height;
}

// Whether a corner of `item` lies inside `share`.
bool TouchesShare(const RenderRect& item, const RenderRect& share) {
  // Corners are taken at the exclusive right and bottom edges. Item {0, 0, 10, 10} has the corner
  // (10, 0), so a share rect starting at x 10 counts as touched. Only corners are tested, so a
  // share rect lying inside the item counts only if it holds one of them.
  const int64_t right = int64_t{item.left} + item.width;
  const int64_t bottom = int64_t{item.top} + item.height;
  return Contains(share, item.left, item.top) || Contains(share, right, item.top) ||
         Contains(share, item.left, bottom) || Contains(share, right, bottom);
}

// Wraps the pixels without copying, as tightly packed BGRA rows.
KVEImage ImageOf(uint8_t* pixels, int32_t width, int32_t height) {
  KVEImage image;
  image.data = pixels;
  image.width = width;
  image.height = height;
  image.stride = width * 4;
  image.pixelFormat = kKVEPixelBGRA32;
  image.bytesPerPixel = 4;
  return image;
}

std::unique_ptr<IMemoryDC> MakeSurface(int32_t width, int32_t height) {
  std::unique_ptr<IMemoryDC> surface = CreateMemoryDC();
  if (!surface->Create(width, height)) return nullptr;
  return surface;
}

}  // namespace

DivImmersiveView::DivImmersiveView(IBrowserRenderWnd* window, const std::string& name,
                                   const std::string& backgroundPath, int32_t stretchType, uint32_t bgColor)
    : owner_(window), stretchType_(stretchType), bgColor_(bgColor), name_(name) {
  LOG(INFO) << "new DivImmersiveView:" << this << " name:" << name_ << " strechType: " << stretchType_;
  std::lock_guard<std::mutex> lock(lock_);
  LoadLocked(backgroundPath);
}

DivImmersiveView::~DivImmersiveView() {
  LOG(INFO) << "~DivImmersiveView:" << this << " name:" << name_;
  DeleteKVEImageProcess(imageProcess_);
}

// --- background and layout ----------------------------------------------------------

void DivImmersiveView::LoadLocked(const std::string& backgroundPath) {
  backgroundPath_ = backgroundPath;
  LOG(INFO) << "Load immersive background: " << backgroundPath;
  Picture picture;
  // The old background goes first, so a file that fails to decode leaves no background and a 0 × 0
  // canvas.
  background_.reset();
  if (!GraphicSystem::DecodeFile(backgroundPath, picture)) {
    LOG(WARNING) << "Load immersive background: " << backgroundPath << " failed!";
  } else {
    background_ = MakeSurface(picture.width, picture.height);
    const PixelRect whole{0, 0, picture.width, picture.height};
    if (background_ != nullptr) background_->CopyFrom(whole, PixelView::Of(picture), whole);
  }
  canvasWidth_ = background_ != nullptr ? picture.width : 0;
  canvasHeight_ = background_ != nullptr ? picture.height : 0;
  backgroundChanged_ = true;

  // Item areas are summed in position order. Example: a 100 × 50 canvas gives a limit of 10000.
  // Items of 4000 and 5000 fit, and a third of 2000 reaches 11000, so it and every later position
  // are dropped.
  const int64_t areaLimit = kMaxItemAreaPerCanvas * canvasWidth_ * canvasHeight_;
  int64_t area = 0;
  const std::string layoutPath = ImmersiveLayout::LayoutPathFor(backgroundPath);
  for (const auto& [position, layout] : ImmersiveLayout::Load(layoutPath, canvasWidth_, canvasHeight_)) {
    const RenderRect& rect = layout.rect;
    area += int64_t{rect.width} * rect.height;
    if (area > areaLimit) {
      LOG(WARNING) << "immersive layout items exceed the canvas, position " << position << " ignored";
      break;
    }
    Item item;
    item.layout = layout;
    // Each item keeps the background under its rect, used to restore that area before a redraw,
    // and a keyed surface for cut-outs. An item whose surfaces cannot be made is skipped, but its
    // area still counts.
    item.backgroundPatch = MakeSurface(rect.width, rect.height);
    item.keyed = MakeSurface(rect.width, rect.height);
    if (item.backgroundPatch == nullptr || item.keyed == nullptr) continue;
    item.backgroundPatch->CopyFrom({0, 0, rect.width, rect.height}, *background_, ToPixelRect(rect));
    item.keyed->Fill({0, 0, rect.width, rect.height}, kKeyColour);
    items_.emplace(position, std::move(item));
  }
  // The canvas size may have changed, so the draw rect is recomputed for the current view rect.
  PlaceCanvasLocked();
}

void DivImmersiveView::UpdateBackground(const std::string& name, const std::string& backgroundPath) {
  std::lock_guard<std::mutex> lock(lock_);
  // The canvas is dropped so that the next `BeginFrame` makes it at the new background's size.
  // `shareItem_` points into `items_`, so it is cleared along with them.
  photo_.reset();
  canvas_.reset();
  items_.clear();
  shareItem_ = nullptr;
  name_ = name;
  LoadLocked(backgroundPath);
}

void DivImmersiveView::PlaceCanvasLocked() {
  StretchInput in;
  in.stretchType = kStretchKeepRadioFill;
  in.view = viewRect_;
  in.pictureWidth = canvasWidth_;
  in.pictureHeight = canvasHeight_;
  StretchPlacement placement;
  // Keep-ratio fill of the whole canvas inside the view. When this fails the draw rect is empty
  // and `Draw` only fills the colour.
  drawRect_ = FormatDrawRect(name_, in, placement) ? placement.draw : RenderRect{};
}

// --- IDivVideoView ------------------------------------------------------------------

void DivImmersiveView::UpdateRect(const RenderRect& rect) {
  RenderRect dirty;
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (MoveViewRect(name_, rect, viewRect_, dirty)) PlaceCanvasLocked();
  }
  if (owner_ != nullptr) owner_->Invalidate(dirty);
}

void DivImmersiveView::UpdateStrechType(int32_t, double) {
  LOG(INFO) << "DivImmersiveView::UpdateStrechType no used";
}

void DivImmersiveView::UpdateDivScroll(double, double) { LOG(INFO) << "DivImmersiveView::UpdateDivScroll no used"; }

void DivImmersiveView::UpdateAttribute(IMemeoryRender*, int32_t, int32_t, uint32_t) {
  LOG(INFO) << "DivImmersiveView::UpdateAttribute no used";
}

void DivImmersiveView::UpdatePicData(int32_t, int32_t, const uint8_t*, uint32_t) {
  LOG(INFO) << "DivImmersiveView::UpdatePicData no used";
}

void DivImmersiveView::ClearRenderResource() {
  std::lock_guard<std::mutex> lock(lock_);
  photo_.reset();
  shareItem_ = nullptr;
  for (auto& [position, item] : items_) {
    // Once frame and serial are forgotten, the next `AddVideo` sees every live frame as changed,
    // and the next `BeginFrame` repaints the background over everything composed so far.
    item.frame.Reset(nullptr);
    item.serial = 0;
    item.still = false;
    item.dirty = false;
  }
  backgroundChanged_ = true;
}

void DivImmersiveView::SetLayoutObserver(ViewLayoutObserver observer) {
  ViewLayoutObserver old;
  LayoutRects rects;
  {
    std::lock_guard<std::mutex> lock(lock_);
    // The old observer is detached and the new one is told the rects outside `lock_`, which is not
    // recursive.
    old = std::exchange(layoutObserver_, observer);
    const RenderRect canvas{0, 0, canvasWidth_, canvasHeight_};
    // The whole canvas is drawn: it is both the picture and the cut.
    rects = {viewRect_, drawRect_, canvas, canvas};
  }
  if (old) old(kLayoutDetached, RenderRect{});
  if (observer) ReportLayout(observer, rects);
}

void DivImmersiveView::Draw(IRender* render, void*, float) {
  std::lock_guard<std::mutex> lock(lock_);
  if (render == nullptr || viewRect_.IsEmpty()) {
    if (ShouldLogFrame()) LOG(INFO) << "div id: " << name_ << " viewRect is null: ";
    return;
  }
  // The canvas exists only after a `BeginFrame`; until then the view is only filled with its
  // colour.
  if (canvas_ != nullptr) {
    if (photo_ == nullptr) {
      photo_.reset(render->CreatePhoto(kCanvasFormat, 0, canvas_->GetPixels(), canvas_->GetPixelSize(),
                                       canvasWidth_, canvasHeight_));
    } else if (canvasChanged_) {
      photo_->Update(kCanvasFormat, canvas_->GetPixels(), canvas_->GetPixelSize(), canvasWidth_, canvasHeight_, 0,
                     0);
    }
    canvasChanged_ = false;
  }
  // The colour fills the whole view first and shows wherever the draw rect does not cover it.
  render->FillRect(viewRect_, bgColor_);
  if (photo_ != nullptr && !drawRect_.IsEmpty()) {
    render->DrawPhoto(photo_.get(), drawRect_, {0, 0, photo_->GetWidth(), photo_->GetHeight()}, true);
  }
}

// --- frame steps --------------------------------------------------------------------

void DivImmersiveView::BeginFrame() {
  std::lock_guard<std::mutex> lock(lock_);
  // The share item must be added before the other items of a frame, or their share-overlap test
  // cannot see it.
  shareItem_ = nullptr;
  dirtyRects_.clear();
  if (canvas_ == nullptr && canvasWidth_ > 0 && canvasHeight_ > 0) {
    canvas_ = MakeSurface(canvasWidth_, canvasHeight_);
    backgroundChanged_ = true;
  }
  if (canvas_ != nullptr && backgroundChanged_) {
    const PixelRect whole{0, 0, canvasWidth_, canvasHeight_};
    // Repainting the background erases every item composed so far; only items marked dirty in this
    // frame are drawn again.
    if (background_ != nullptr) canvas_->CopyFrom(whole, *background_, whole);
    backgroundChanged_ = false;
    canvasChanged_ = true;
  }
}

void DivImmersiveView::AddVideo(const DivVideoView& view) {
  // The view's stream id names its layout position. A negative id, a position without an item, or
  // a frame before the canvas exists is ignored.
  const int32_t position = view.GetStreamId();
  if (position < 0) return;
  std::lock_guard<std::mutex> lock(lock_);
  const auto found = items_.find(static_cast<uint32_t>(position));
  if (found == items_.end() || canvas_ == nullptr) return;
  Item& item = found->second;
  DivVideoView::Snapshot snapshot = view.TakeSnapshot();
  const bool changed = snapshot.serial != item.serial || snapshot.frame.Get() != item.frame.Get();
  item.frame = std::move(snapshot.frame);
  item.serial = snapshot.serial;
  item.still = snapshot.still;

  bool touched = false;
  // The share item is always redrawn. Any other item is redrawn when its serial or frame buffer
  // changed, when it shows a still, or when a corner of it lies in the share rect.
  if (position == static_cast<int32_t>(kSharePosition)) {
    shareItem_ = &item;
    touched = true;
  } else {
    touched = changed || item.still ||
              (shareItem_ != nullptr && !shareItem_->layout.rect.IsEmpty() &&
               TouchesShare(item.layout.rect, shareItem_->layout.rect));
  }
  if (!touched) return;
  // The background patch is copied back first, so the new frame is not blended over the old one.
  RestoreItemLocked(item);
  item.dirty = true;
  dirtyRects_.push_back(item.layout.rect);
}

void DivImmersiveView::RestoreItemLocked(Item& item) {
  const RenderRect& rect = item.layout.rect;
  canvas_->CopyFrom(ToPixelRect(rect), *item.backgroundPatch, {0, 0, rect.width, rect.height});
}

void DivImmersiveView::ComposeVideo(const DivVideoView& view) {
  const int32_t position = view.GetStreamId();
  if (position < 0) return;
  std::lock_guard<std::mutex> lock(lock_);
  const auto found = items_.find(static_cast<uint32_t>(position));
  if (found == items_.end() || canvas_ == nullptr) return;
  Item& item = found->second;
  // The flag is cleared before the frame is checked, so an undrawable frame is not retried until
  // `AddVideo` marks the item again. Until then its area shows the restored background.
  if (!item.dirty) return;
  item.dirty = false;
  IImageBuffer* frame = item.frame.Get();
  if (frame == nullptr) return;
  if (!PagePicture::IsUsablePixels(frame->GetWidth(), frame->GetHeight(), frame->GetData(), frame->GetSize())) {
    if (ShouldLogFrame()) LOG(WARNING) << "div id: " << name_ << " frame is not 32-bit pixels, position " << position;
    return;
  }
  const PixelView picture{frame->GetData(), frame->GetWidth(), frame->GetHeight(), frame->GetWidth() * 4};
  // Moving videos other than the share are cut out; the share and stills are letterboxed.
  if (position != static_cast<int32_t>(kSharePosition) && !item.still) {
    CutOutLocked(item, picture);
  } else {
    DrawLetterboxedLocked(item, picture);
  }
}

void DivImmersiveView::DrawLetterboxedLocked(const Item& item, const PixelView& picture) {
  const RenderRect& rect = item.layout.rect;
  // The whole picture is fitted into the item and centred, each side at least 1. Example: a 160 ×
  // 90 item with a 640 × 480 picture gives a 120 × 90 target at left + 20.
  const double itemRatio = double(rect.width) / rect.height;
  const double pictureRatio = double(picture.width) / picture.height;
  RenderRect target = rect;
  if (std::fabs(pictureRatio - itemRatio) <= kRatioEpsilon) {
    if (ShouldLogFrame()) LOG(INFO) << "FormatSharedRect return false";
  } else if (itemRatio <= pictureRatio) {
    target.height = std::max(1, static_cast<int32_t>(rect.width / pictureRatio));
    target.top = rect.top + (rect.height - target.height) / 2;
  } else {
    target.width = std::max(1, static_cast<int32_t>(rect.height * pictureRatio));
    target.left = rect.left + (rect.width - target.width) / 2;
  }
  const PixelView scaled = scaler_.Scale(picture, {0, 0, picture.width, picture.height}, target.width, target.height);
  // Blending lets the restored background show in the bars and through transparent pixels.
  canvas_->AlphaBlend(ToPixelRect(target), scaled, {0, 0, target.width, target.height});
}

void DivImmersiveView::CutOutLocked(Item& item, const PixelView& picture) {
  const RenderRect& rect = item.layout.rect;
  const int32_t pw = picture.width;
  const int32_t ph = picture.height;
  // The picture cropped to the item's aspect ratio.
  const double itemRatio = double(rect.width) / rect.height;
  const double pictureRatio = double(pw) / ph;
  // The crop keeps the picture's middle horizontally but its top rows vertically. Example: a 640 ×
  // 480 picture in a 90 × 160 item is cropped to 270 wide at left 185. A 480 × 640 picture in a
  // 160 × 90 item keeps only its top 270 rows.
  PixelRect crop{0, 0, pw, ph};
  if (std::fabs(pictureRatio - itemRatio) <= kRatioEpsilon) {
    if (ShouldLogFrame()) LOG(INFO) << "div id: " << name_ << " FormatVideoRect return";
  } else if (itemRatio <= pictureRatio) {
    crop.width = std::clamp(static_cast<int32_t>(ph * itemRatio), 1, pw);
    crop.left = (pw - crop.width) / 2;
  } else {
    crop.height = std::clamp(static_cast<int32_t>(pw / itemRatio), 1, ph);
  }

  const PixelRect whole{0, 0, rect.width, rect.height};
  // The key colour is laid first, so transparent frame pixels come out key-coloured after the
  // blend.
  item.keyed->Fill(whole, kKeyColour);
  item.keyed->AlphaBlend(whole, scaler_.Scale(picture, crop, rect.width, rect.height), whole);
  // Without an image process, or when `Process` fails, the canvas keeps the restored background
  // for this item.
  if (!EnsureImageProcessLocked()) return;

  const size_t bytes = size_t(rect.width) * rect.height * 4;
  // The work buffer only grows, and is sized for the largest item seen.
  if (workBuffer_.size() < bytes) workBuffer_.resize(bytes);
  KVEImageProcessParams params;
  params.input = ImageOf(item.keyed->GetPixels(), rect.width, rect.height);
  params.background = ImageOf(item.backgroundPatch->GetPixels(), rect.width, rect.height);
  // Hard sampling is used for portrait pictures, or when the layout item sets it to 1.
  params.hardSample = (pw < ph || item.layout.hardSample == 1) ? 1 : 0;
  params.output = ImageOf(workBuffer_.data(), rect.width, rect.height);
  if (imageProcess_->Process(params) != kKVESuccess) return;
  std::memcpy(item.keyed->GetPixels(), workBuffer_.data(), bytes);
  canvas_->CopyFrom(ToPixelRect(rect), *item.keyed, whole);
}

bool DivImmersiveView::EnsureImageProcessLocked() {
  if (imageProcess_ != nullptr) return true;
  // A failed creation is remembered, and later calls return false without trying again.
  if (imageProcessFailed_) return false;
  KVEImageProcessConfig config;
  config.keyColor = kKeyColour;
  config.tolerance = kKeyTolerance;
  imageProcess_ = CreateKVEImageProcess(&config);
  if (imageProcess_ == nullptr) {
    LOG(WARNING) << "CreateImageProcess error:" << 0;
    imageProcessFailed_ = true;
    return false;
  }
  LOG(INFO) << "CreateImageProcess success:";
  return true;
}

void DivImmersiveView::FinishFrame() {
  FrameRef mixed;
  RenderRect dirty;
  bool changed = false;
  {
    std::lock_guard<std::mutex> lock(lock_);
    // `BeginFrame`'s background repaint may already have set `canvasChanged_`. Dirty items set it
    // too, so the next `Draw` re-uploads the photo.
    changed = !dirtyRects_.empty() || canvasChanged_;
    if (!dirtyRects_.empty()) canvasChanged_ = true;
    // The whole view is invalidated, because the canvas is stretched across it.
    dirty = viewRect_;
    std::lock_guard<std::recursive_mutex> callbackLock(callbackLock_);
    // While a callback is registered, the canvas is wrapped in every frame, whether it changed or
    // not.
    if (mixedCallback_ && canvas_ != nullptr) {
      mixed = FrameRef::Adopt(ImageBufferPool::Instance()->GetImageBuffer(
          kCanvasFormat, canvasWidth_, canvasHeight_, canvas_->GetPixels(), canvas_->GetPixelSize()));
    }
  }
  if (mixed) {
    // The lock is recursive, so the callback may register or unregister on the same thread.
    std::lock_guard<std::recursive_mutex> callbackLock(callbackLock_);
    // A copy, so that a callback that unregisters itself does not destroy itself.
    const ImmersiveDataCallback callback = mixedCallback_;
    if (callback) callback(mixed.Get());
  }
  if (changed && owner_ != nullptr) owner_->Invalidate(dirty);
}

uint32_t DivImmersiveView::RegisterImmersiveModeDataCallback(ImmersiveDataCallback callback) {
  LOG(INFO) << "RegisterImmersiveModeDataCallback";
  // An empty callback is refused with 0 and keeps the current one. Any other replaces it in the
  // single slot and gets id 1.
  if (!callback) return 0;
  std::lock_guard<std::recursive_mutex> lock(callbackLock_);
  mixedCallback_ = std::move(callback);
  return 1;
}

uint32_t DivImmersiveView::UnRegisterMixDataCallback() {
  LOG(INFO) << "UnRegisterMixDataCallback";
  std::lock_guard<std::recursive_mutex> lock(callbackLock_);
  // Returns 1 also when nothing was registered.
  mixedCallback_ = nullptr;
  return 1;
}

// --- queries ------------------------------------------------------------------------

RenderRect DivImmersiveView::GetImmersiveRect() const {
  std::lock_guard<std::mutex> lock(lock_);
  return viewRect_;
}

RenderRect DivImmersiveView::GetDrawRect() const {
  std::lock_guard<std::mutex> lock(lock_);
  return drawRect_;
}

int32_t DivImmersiveView::GetCanvasWidth() const {
  std::lock_guard<std::mutex> lock(lock_);
  return canvasWidth_;
}

int32_t DivImmersiveView::GetCanvasHeight() const {
  std::lock_guard<std::mutex> lock(lock_);
  return canvasHeight_;
}

std::vector<uint8_t> DivImmersiveView::CopyCanvas() const {
  std::lock_guard<std::mutex> lock(lock_);
  if (canvas_ == nullptr) return {};
  return std::vector<uint8_t>(canvas_->GetPixels(), canvas_->GetPixels() + canvas_->GetPixelSize());
}

std::map<uint32_t, RenderRect> DivImmersiveView::GetItemRects() const {
  std::lock_guard<std::mutex> lock(lock_);
  std::map<uint32_t, RenderRect> rects;
  for (const auto& [position, item] : items_) rects[position] = item.layout.rect;
  return rects;
}

std::vector<RenderRect> DivImmersiveView::GetDirtyRects() const {
  std::lock_guard<std::mutex> lock(lock_);
  // These are the rects of the items touched in the current frame; the next `BeginFrame` clears
  // them.
  return dirtyRects_;
}

}  // namespace vesksdk
