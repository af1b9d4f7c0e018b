/*
 * Composites one browser window's output: the page picture, the div video views drawn beneath it,
 * image views, an immersive layout and bullet chat, and passes the page's pixels on to registered
 * data consumers. The page side feeds pixels through the UpdateRenderData functions and adds or
 * marks views, each collection behind its own mutex. OnPaint draws all of them bottom to top and
 * lets due view removals finish. Changed areas collect in dirtyRect_ through Invalidate. A still
 * window tells the host at once. An animated one, with video views, immersive videos or bullet
 * items, leaves the flush to a render thread that the next paint starts. That thread composes the
 * immersive frame, advances bullet chat and forwards the dirty rect each period until Shutdown
 * stops it.
 */
#include "VideoComposition/BrowserRenderWnd.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "Foundation/Logging.h"
#include "VideoComposition/DivImageView.h"
#include "VideoComposition/DivImmersiveView.h"
#include "VideoComposition/DivVideoView.h"
#include "vesk/composition/IRender.h"
#include "vesk/composition/IRenderWndHost.h"

namespace vesksdk {
namespace {

// Reported to every data consumer as bytes per pixel, even when a call carries no bytes.
constexpr int32_t kPageBytesPerPixel = 4;
// A removal still waiting for its erase asks for a small repaint so that another
// frame follows and finishes it.
constexpr int32_t kRemovalFollowUpSide = 10;
// Immersive videos are named with this prefix plus their position, so position 3 becomes
// "immersiveDiv3".
constexpr char kImmersiveVideoPrefix[] = "immersiveDiv";
constexpr int32_t kImmersiveStretch = 2;        // KeepRadioFill
constexpr int32_t kImmersiveUpdateStretch = 3;  // KeepRadioCut

// Callback ids are unique across all windows; the first is 1.
std::atomic<uint32_t> g_nextCallbackId{0};

// Frequent paths log one call in this many.
constexpr uint32_t kPageLogEvery = 100;
constexpr uint32_t kPaintLogEvery = 200;
// One counter per thinned log path, shared by all windows.
std::atomic<uint32_t> g_asyncUpdates{0};
std::atomic<uint32_t> g_syncUpdates{0};
std::atomic<uint32_t> g_viewDraws{0};
std::atomic<uint32_t> g_backgroundDraws{0};

// The counter starts at 0, so the first call logs and then one in each `every`: with 100, calls 0,
// 100, 200 and so on.
bool IsThinnedTurn(std::atomic<uint32_t>& counter, uint32_t every) { return counter.fetch_add(1) % every == 0; }

// A null pointer or a string whose first char is the terminator counts as no id; callers then
// return false or nullptr.
bool IsEmptyId(const char* id) { return id == nullptr || *id == '\0'; }

// The bounding box of two rects (both non-empty).
RenderRect BoundingBox(const RenderRect& a, const RenderRect& b) {
  const int64_t left = std::min(a.left, b.left);
  const int64_t top = std::min(a.top, b.top);
  // Far edges are summed in 64 bits so large offsets cannot overflow. For example, {0,0,10,10} and
  // {5,20,10,10} give right 15 and bottom 30, hence {0,0,15,30}. Sides beyond INT32_MAX are
  // clamped.
  const int64_t right = std::max<int64_t>(int64_t{a.left} + a.width, int64_t{b.left} + b.width);
  const int64_t bottom = std::max<int64_t>(int64_t{a.top} + a.height, int64_t{b.top} + b.height);
  auto side = [](int64_t length) { return static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX)); };
  return {static_cast<int32_t>(left), static_cast<int32_t>(top), side(right - left), side(bottom - top)};
}

// Widening before negating lets INT32_MIN become 2147483648 without overflow; -720 gives 720.
uint32_t AbsoluteSide(int32_t side) { return static_cast<uint32_t>(side < 0 ? -int64_t{side} : int64_t{side}); }

}  // namespace

// Ties on index fall back to the view's address, so two views with the same index stay distinct
// entries of the ordered set, and painting follows ascending index.
bool BrowserRenderWnd::ViewEntry::operator<(const ViewEntry& other) const {
  if (index != other.index) return index < other.index;
  return std::less<const DivVideoView*>()(view.get(), other.view.get());
}

BrowserRenderWnd::BrowserRenderWnd(IRenderWndHost* host, MonotonicClock clock)
    : host_(host), clock_(std::move(clock)), bulletChat_(clock_) {
  LOG(INFO) << "new BrowserRenderWnd:" << this;
}

// Shutdown stops the render thread before any member is destroyed, since RenderLoop uses them
// through this.
BrowserRenderWnd::~BrowserRenderWnd() {
  Shutdown();
  LOG(INFO) << "~BrowserRenderWnd:" << this;
}

// ---- Page pixels (UI thread) ----

void BrowserRenderWnd::UpdateRenderDataAsync(IRender* render, int32_t width, int32_t height, const uint8_t* pixels,
                                             uint32_t size) {
  if (IsThinnedTurn(g_asyncUpdates, kPageLogEvery)) {
    VESK_LOG(INFO) << "UpdateRenderDataAsync Width: " << width << ", Height: " << height;
  }
  if (render != nullptr) {
    // The first frame creates the photo at the given size. Later frames update it in place, then
    // the same bytes go to the data consumers.
    if (!photo_) {
      photo_.reset(render->CreatePhoto(kPhotoAtPictureSize, 0, pixels, size, width, height));
    } else {
      photo_->Update(kPhotoAtPictureSize, pixels, size, width, height, 0, 0);
    }
  }
  UpdatePageData(width, height, pixels, size);
}

void BrowserRenderWnd::UpdateRenderDataSync(IRender* render, int32_t width, int32_t height, const uint8_t* pixels,
                                            uint32_t size, void* extra) {
  if (IsThinnedTurn(g_syncUpdates, kPageLogEvery)) {
    VESK_LOG(INFO) << "UpdateRenderDataSync Width: " << width << ", Height: " << height;
  }
  if (render != nullptr) {
    // Same flow as the async path, but UpdateSync also receives the caller's extra pointer; the
    // changed rect it fills is not used here.
    if (!photo_) {
      photo_.reset(render->CreatePhoto(kPhotoAtPictureSize, 0, pixels, size, width, height));
    } else {
      RenderRect changed;
      photo_->UpdateSync(kPhotoAtPictureSize, pixels, size, width, height, extra, changed);
    }
  }
  UpdatePageData(width, height, pixels, size);
}

// A shared surface carries no pixels the window can read: the consumers learn the
// page's current size, with no bytes.
void BrowserRenderWnd::UpdateRenderDataFromHandle(IRender* render, void* handle) {
  // A photo bound to another handle is dropped and rebuilt from the new one, whose full size is
  // then invalidated.
  if (photo_ && photo_->GetHandle() != handle) photo_.reset();
  if (!photo_ && render != nullptr) {
    photo_.reset(render->CreatePhotoFromHandle(handle));
    if (photo_) Invalidate({0, 0, photo_->GetWidth(), photo_->GetHeight()});
  }
  RenderRect current;
  if (photo_ && photo_->GetCurrentRect(current)) UpdatePageData(current.width, current.height, nullptr, 0);
}

void BrowserRenderWnd::UpdatePageData(int32_t width, int32_t height, const uint8_t* pixels, uint32_t size) {
  std::lock_guard<std::mutex> lock(dataMutex_);
  // With no consumer the buffer is released, since swapping with an empty vector frees its
  // capacity, and the size is zeroed, so RegisterDataCallback has nothing to replay.
  if (dataCallbacks_.empty()) {
    pageWidth_ = 0;
    pageHeight_ = 0;
    std::vector<uint8_t>().swap(pageData_);
    return;
  }
  if (pixels == nullptr) size = 0;
  pageWidth_ = AbsoluteSide(width);
  pageHeight_ = AbsoluteSide(height);
  // The buffer only grows: a smaller frame reuses it, and consumers are told the frame's own size,
  // not the buffer's.
  if (pageData_.size() < size) {
    LOG(INFO) << "this:" << this << ", hWnd:0x" << std::hex << hwnd_.load() << std::dec << ", reserve:" << size
              << ", w:" << width << ", h:" << height;
    pageData_.resize(size);
  }
  if (size != 0) std::memcpy(pageData_.data(), pixels, size);
  // Consumers run while dataMutex_ is held. A callback that re-enters UpdatePageData,
  // RegisterDataCallback or UnRegisterDataCallback would lock a mutex its thread already holds.
  for (const auto& [id, callback] : dataCallbacks_) {
    callback(id, pageData_.data(), size, pageWidth_, pageHeight_, kPageBytesPerPixel);
  }
}

uint32_t BrowserRenderWnd::RegisterDataCallback(PageDataCallback callback) {
  // A null callback gets 0, which no registration ever receives since ids start at 1.
  if (!callback) {
    LOG(INFO) << "RegisterDataCallback callback is nullptr";
    return 0;
  }
  const uint32_t id = g_nextCallbackId.fetch_add(1) + 1;
  bool first = false;
  {
    std::lock_guard<std::mutex> lock(dataMutex_);
    dataCallbacks_.emplace(id, std::move(callback));
    // Computed under the lock, so only the registration that makes the map non-empty notifies the
    // host.
    first = dataCallbacks_.size() == 1;
    LOG(INFO) << "RegisterDataCallback id:" << id << ", size:" << dataCallbacks_.size();
  }
  // Outside the lock: the host may feed the page from this call.
  IRenderWndHost* host = host_.load();
  if (first && host != nullptr) host->OnDataConsumerAttached();
  std::lock_guard<std::mutex> lock(dataMutex_);
  // Replays the stored page once a size is known. Every registered consumer receives it again, not
  // only the new one.
  if (pageWidth_ != 0 && pageHeight_ != 0) {
    const auto size = static_cast<uint32_t>(pageData_.size());
    for (const auto& [callbackId, consumer] : dataCallbacks_) {
      consumer(callbackId, pageData_.data(), size, pageWidth_, pageHeight_, kPageBytesPerPixel);
    }
  }
  return id;
}

bool BrowserRenderWnd::UnRegisterDataCallback(uint32_t id) {
  LOG(INFO) << "UnRegisterDataCallback:" << id;
  std::lock_guard<std::mutex> lock(dataMutex_);
  // Unknown ids are ignored and still return true. Removing the last consumer lets the next
  // UpdatePageData free the buffer.
  dataCallbacks_.erase(id);
  return true;
}

// ---- Paint (UI thread) ----

void BrowserRenderWnd::OnPaint(IRender* render, void* context, bool blendPage, float scale, bool forceBackground) {
  // Nothing is drawn until a page frame has created the photo, which includes the time after
  // ClearRenderResource or onClose.
  if (!photo_) {
    LOG(WARNING) << "m_photoPtr is nullptr";
    return;
  }
  if (render == nullptr) return;
  // Invalidate sets this when an animated window has no render thread yet; the thread is then
  // started from this paint.
  if (startRequested_.load()) {
    Startup();
    startRequested_ = false;
  }
  RenderRect background;
  uint32_t backgroundColor = 0;
  {
    std::lock_guard<std::mutex> lock(dataMutex_);
    background = backgroundRect_;
    backgroundColor = backgroundColor_;
  }
  // A zero colour skips the fill unless the caller forces it.
  if (backgroundColor != 0 || forceBackground) {
    if (IsThinnedTurn(g_backgroundDraws, kPaintLogEvery)) {
      VESK_LOG(INFO) << "draw background left:" << background.left << ", top:" << background.top
                     << ", width:" << background.width << ", height:" << background.height
                     << ", color:" << backgroundColor;
    }
    render->FillRect(background, backgroundColor);
  }

  // Draw order, bottom to top: background, immersive layout, image views, video views by index,
  // the page, then bullet chat.
  bool pendingRemoval = false;
  const std::vector<ViewEntry> views = CollectViewsToPaint(pendingRemoval);
  {
    std::lock_guard<std::mutex> lock(immersiveMutex_);
    if (immersiveView_) immersiveView_->Draw(render, context, scale);
  }
  {
    std::lock_guard<std::mutex> lock(imageMutex_);
    for (auto& [divId, view] : imageViews_) view->Draw(render, context, scale);
  }
  for (const ViewEntry& entry : views) {
    if (IsThinnedTurn(g_viewDraws, kPaintLogEvery)) {
      VESK_LOG(INFO) << "BrowserRenderWnd::OnPaint: " << entry.view->GetName() << ", index: " << entry.index;
    }
    entry.view->Draw(render, context, scale);
  }
  PaintPage(render, blendPage, background);
  bulletChat_.Draw(render, background, scale);

  // Only a dirty rect of zero width is grown; a larger pending one already brings the next paint.
  // It reaches the host through the render thread's next take or the next Invalidate.
  if (pendingRemoval) {
    std::lock_guard<std::mutex> lock(dataMutex_);
    if (dirtyRect_.width == 0) {
      dirtyRect_.width = kRemovalFollowUpSide;
      dirtyRect_.height = kRemovalFollowUpSide;
    }
  }
}

std::vector<BrowserRenderWnd::ViewEntry> BrowserRenderWnd::CollectViewsToPaint(bool& pendingRemoval) {
  // One clock reading decides every view, so "due" and "pending" are judged against the same
  // instant.
  const int64_t now = clock_();
  std::vector<ViewEntry> toPaint;
  std::vector<std::shared_ptr<DivVideoView>> erased;  // freed after the lock is released
  {
    std::lock_guard<std::mutex> lock(viewsMutex_);
    // Views whose removal is due leave the set. The rest, pending ones included, are copied out so
    // drawing runs without viewsMutex_ while the copies keep each view alive.
    for (auto it = videoViews_.begin(); it != videoViews_.end();) {
      if (it->view->IsRemovalDue(now)) {
        erased.push_back(it->view);
        it = videoViews_.erase(it);
        continue;
      }
      if (it->view->IsRemovalPending(now)) pendingRemoval = true;
      toPaint.push_back(*it);
      ++it;
    }
    // Kept in step with the set because IsAnimated reads this count without the lock.
    videoViewCount_ = videoViews_.size();
  }
  return toPaint;
}

// The page goes over the views. Blended, it shows them through its transparent holes;
// outside the background rect it is drawn opaque, so that nothing shows through there.
void BrowserRenderWnd::PaintPage(IRender* render, bool blendPage, const RenderRect& background) {
  // Unblended, the page is drawn once at the origin over everything.
  if (!blendPage) {
    render->DrawPhotoAt(photo_.get(), {0, 0}, 0);
    return;
  }
  const int32_t width = photo_->GetWidth();
  const int32_t height = photo_->GetHeight();
  // Only width and height are compared: a page the size of the background rect is drawn blended
  // once, through that rect.
  if (width == background.width && height == background.height) {
    render->DrawPhoto(photo_.get(), background, background, true);
    return;
  }
  const RenderRect whole{0, 0, width, height};
  render->DrawPhoto(photo_.get(), whole, whole, true);
  // Edges in 64 bits: the page may set any 32-bit rect. Each margin is clipped to the photo.
  const int64_t bottom = int64_t{background.top} + background.height;
  const int64_t right = int64_t{background.left} + background.width;
  // For example, a 1280×720 page with background {100,50,1080,620} has bottom 670 and right 1180.
  // That gives margins top {0,0,1280,50}, bottom {0,670,1280,50}, left {0,0,100,720} and right
  // {1180,0,100,720}; a margin that clips to nothing is skipped.
  const RenderRect margins[] = {
      ClipRect(0, 0, width, background.top, whole),
      ClipRect(0, bottom, width, height - bottom, whole),
      ClipRect(0, 0, background.left, height, whole),
      ClipRect(right, 0, width - right, height, whole),
  };
  for (const RenderRect& margin : margins) {
    if (!margin.IsEmpty()) render->DrawPhoto(photo_.get(), margin, margin, false);
  }
}

// ---- Views (page calls) ----

BrowserRenderWnd::ViewSet::iterator BrowserRenderWnd::FindEntryLocked(const std::string& divId) {
  // The caller holds viewsMutex_. The set is ordered by index, so a div id is found by a linear
  // scan of names.
  return std::find_if(videoViews_.begin(), videoViews_.end(),
                      [&divId](const ViewEntry& entry) { return divId == entry.view->GetName(); });
}

IDivVideoView* BrowserRenderWnd::AddVideoView(IMemeoryRender* render, const char* divId, int32_t stretchType,
                                              int32_t streamType, uint32_t bgColor, uint32_t index) {
  if (IsEmptyId(divId)) return nullptr;
  const std::string id(divId);
  std::shared_ptr<DivVideoView> view;
  {
    std::lock_guard<std::mutex> lock(viewsMutex_);
    auto it = FindEntryLocked(id);
    if (it != videoViews_.end()) {
      // Taken out while its index changes: the set is ordered by it.
      view = it->view;
      videoViews_.erase(it);
    }
  }
  LOG(INFO) << "BrowserRenderWnd::AddVideoView , divId: " << id << ", bgColor:" << bgColor
            << ", strechType:" << stretchType << " , index: " << index;
  // Construction and attribute updates run without viewsMutex_. Meanwhile a reused view is out of
  // the set, so a paint in between skips it.
  if (!view) {
    view = std::make_shared<DivVideoView>(this, render, id, stretchType, streamType, bgColor, index);
  } else {
    // A reused view keeps its object and thus the pointer returned earlier for this div; Unmark
    // runs on it whether or not it was marked.
    view->UpdateAttribute(render, streamType, stretchType, bgColor);
    view->SetIndex(index);
    view->Unmark();
  }
  std::lock_guard<std::mutex> lock(viewsMutex_);
  videoViews_.insert({index, view});
  videoViewCount_ = videoViews_.size();
  // The raw pointer stays valid while the set, or a paint's copy, holds the view.
  return view.get();
}

bool BrowserRenderWnd::RemoveVideoView(const char* divId) {
  // Returns false only for an empty id; a missing div still returns true.
  if (IsEmptyId(divId)) return false;
  std::shared_ptr<DivVideoView> view;
  {
    std::lock_guard<std::mutex> lock(viewsMutex_);
    auto it = FindEntryLocked(divId);
    if (it != videoViews_.end()) view = it->view;
  }
  // The view is only marked with the time. CollectViewsToPaint erases it once IsRemovalDue reports
  // true, so it may be drawn for a while longer.
  if (view) view->MarkRemoved(clock_());
  return true;
}

IDivVideoView* BrowserRenderWnd::FindView(const char* divId) {
  // Lookup order is video views, then the immersive view by name, then image views; the first
  // match wins.
  if (IsEmptyId(divId)) return nullptr;
  {
    std::lock_guard<std::mutex> lock(viewsMutex_);
    auto it = FindEntryLocked(divId);
    if (it != videoViews_.end()) return it->view.get();
  }
  {
    std::lock_guard<std::mutex> lock(immersiveMutex_);
    if (immersiveView_ && std::strcmp(immersiveView_->GetName(), divId) == 0) return immersiveView_.get();
  }
  // The pointer is returned after the lock is released.
  std::lock_guard<std::mutex> lock(imageMutex_);
  auto it = imageViews_.find(divId);
  return it != imageViews_.end() ? it->second.get() : nullptr;
}

bool BrowserRenderWnd::IsImmersiveMode() {
  std::lock_guard<std::mutex> lock(immersiveMutex_);
  return immersiveView_ != nullptr;
}

void BrowserRenderWnd::ClearRenderResource() {
  LOG(INFO) << "ClearRenderResource: " << hwnd_.load();
  // The render thread is stopped only while video views exist and no immersive layout is active.
  if (videoViewCount_.load() != 0 && !IsImmersiveMode()) Shutdown();
  std::vector<std::shared_ptr<DivVideoView>> views;
  {
    std::lock_guard<std::mutex> lock(viewsMutex_);
    for (const ViewEntry& entry : videoViews_) views.push_back(entry.view);
  }
  // Resources are released outside viewsMutex_, on copies of the pointers.
  for (const auto& view : views) view->ClearRenderResource();
  {
    std::lock_guard<std::mutex> lock(immersiveMutex_);
    if (immersiveView_) immersiveView_->ClearRenderResource();
  }
  // Image views and bullet items hold photos of the same render: they go too, and are
  // made again on the next paint.
  {
    std::lock_guard<std::mutex> lock(imageMutex_);
    for (auto& [divId, view] : imageViews_) view->ClearRenderResource();
  }
  bulletChat_.ReleasePhotos();
  // With the photo gone, OnPaint draws nothing until the next page frame creates one. The page
  // buffer and size are dropped too, so no stale page is replayed.
  photo_.reset();
  std::lock_guard<std::mutex> lock(dataMutex_);
  pageWidth_ = 0;
  pageHeight_ = 0;
  std::vector<uint8_t>().swap(pageData_);
}

void BrowserRenderWnd::SetBackground(int32_t left, int32_t top, int32_t width, int32_t height, uint32_t color) {
  // Written under dataMutex_ since OnPaint, Invalidate and the render loop read these.
  std::lock_guard<std::mutex> lock(dataMutex_);
  backgroundRect_ = {left, top, width, height};
  backgroundColor_ = color;
}

void BrowserRenderWnd::onClose() {
  LOG(INFO) << "BrowserRenderWnd::onClose";
  photo_.reset();
  // Clearing host_ first means no invalidation from here on reaches the host.
  host_ = nullptr;
  ViewSet views;
  {
    std::lock_guard<std::mutex> lock(viewsMutex_);
    // Swapped out under the lock; the views are marked and released outside it.
    views.swap(videoViews_);
    videoViewCount_ = 0;
  }
  // They leave their frame sources now, so that no frame reaches a closing window.
  const int64_t now = clock_();
  for (const ViewEntry& entry : views) entry.view->MarkRemoved(now);
  views.clear();
  // Shutdown runs last, after the views have left the window.
  Shutdown();
}

// ---- Invalidation (any thread) ----

bool BrowserRenderWnd::IsAnimated() const {
  // Any video view, immersive video or bullet item counts as motion; only then does the render
  // thread flush invalidations.
  return videoViewCount_.load() != 0 || immersiveVideoCount_.load() != 0 || !bulletChat_.IsEmpty();
}

RenderRect BrowserRenderWnd::TakeDirtyRectLocked() {
  // Returns the pending rect and leaves an empty one; the caller holds dataMutex_.
  const RenderRect taken = dirtyRect_;
  dirtyRect_ = {};
  return taken;
}

void BrowserRenderWnd::InvalidateHost(const RenderRect& rect) {
  IRenderWndHost* host = host_.load();
  // The host is read once into a local so a concurrent onClose cannot null it between the test and
  // the call; empty rects are dropped.
  if (host != nullptr && !rect.IsEmpty()) host->Invalidate(0, rect);
}

void BrowserRenderWnd::Invalidate(const RenderRect& rect) {
  const bool animated = IsAnimated();
  RenderRect deliver;
  {
    std::lock_guard<std::mutex> lock(dataMutex_);
    // An empty rect adds nothing but can still let a pending rect be delivered below. Repeated
    // calls grow one bounding box until it is taken.
    if (!rect.IsEmpty()) dirtyRect_ = dirtyRect_.IsEmpty() ? rect : BoundingBox(dirtyRect_, rect);
    if (!animated) {
      // No thread flushes a still window: the host hears of it at once.
      if (host_.load() != nullptr && !dirtyRect_.IsEmpty()) deliver = TakeDirtyRectLocked();
    } else if (!threadRunning_.load()) {
      // The next paint starts the thread; until then the host repaints what is known.
      deliver = dirtyRect_.IsEmpty() ? backgroundRect_ : dirtyRect_;
      // This branch delivers dirtyRect_ without clearing it, so the render thread flushes it again
      // once it has started.
      startRequested_ = true;
    }
  }
  // The host is called only after dataMutex_ is released.
  InvalidateHost(deliver);
}

// ---- Bullet chat (page calls) ----

void BrowserRenderWnd::SetBulletChatConfig(uint32_t interval, uint32_t speed) { bulletChat_.SetConfig(interval, speed); }

bool BrowserRenderWnd::AddBulletChat(int32_t lane, const char* id, int32_t width, int32_t height,
                                     const uint8_t* pixels, uint32_t size) {
  // Startup runs when the chat was empty before this call, so the first item starts the thread
  // that advances it. Startup returns at once if the thread already runs.
  const bool wasEmpty = bulletChat_.IsEmpty();
  const bool added = bulletChat_.Add(lane, id, width, height, pixels, size);
  if (wasEmpty) Startup();
  return added;
}

void BrowserRenderWnd::ClearBulletChat() { bulletChat_.Clear(); }

void BrowserRenderWnd::SetBulletChatOffset(int32_t offset) { bulletChat_.SetOffset(offset); }

// ---- Immersive mode and image views (page calls) ----

bool BrowserRenderWnd::StartImmersiveMode(const char* name, const char* backgroundPath, uint32_t bgColor) {
  // The new view is built before taking immersiveMutex_; a null name or path becomes an empty
  // string.
  auto view = std::make_unique<DivImmersiveView>(this, name != nullptr ? name : "",
                                                 backgroundPath != nullptr ? backgroundPath : "", kImmersiveStretch,
                                                 bgColor);
  // Declared before the lock guard, so the replaced layout is destroyed after immersiveMutex_ is
  // released. Always returns true.
  std::unique_ptr<DivImmersiveView> previous;
  std::lock_guard<std::mutex> lock(immersiveMutex_);
  // A consumer of the mixed picture keeps receiving it from the new layout.
  if (immersiveDataCallback_) view->RegisterImmersiveModeDataCallback(immersiveDataCallback_);
  previous = std::exchange(immersiveView_, std::move(view));
  return true;
}

void BrowserRenderWnd::StopImmersiveMode() {
  std::unique_ptr<DivImmersiveView> view;
  std::map<uint32_t, std::shared_ptr<DivVideoView>> videos;
  {
    std::lock_guard<std::mutex> lock(immersiveMutex_);
    view = std::move(immersiveView_);
    videos.swap(immersiveVideos_);
    immersiveVideoCount_ = 0;
  }
  // Destroyed outside the lock: the videos leave their frame sources.
  view.reset();
  videos.clear();
}

RenderRect BrowserRenderWnd::RelayOutImmersiveLocked() {
  // The caller holds immersiveMutex_. With no layout, the empty rect makes the caller's Invalidate
  // add nothing.
  if (!immersiveView_) return {};
  // Clears the layout's render resources and returns its whole rect for the caller to invalidate.
  immersiveView_->ClearRenderResource();
  return immersiveView_->GetImmersiveRect();
}

bool BrowserRenderWnd::UpdateImmersiveModeBackground(const char* name, const char* backgroundPath) {
  RenderRect changed;
  {
    std::lock_guard<std::mutex> lock(immersiveMutex_);
    // Without an active layout nothing changes and false is returned.
    if (!immersiveView_) return false;
    immersiveView_->UpdateBackground(name != nullptr ? name : "", backgroundPath != nullptr ? backgroundPath : "");
    changed = RelayOutImmersiveLocked();
  }
  Invalidate(changed);
  return true;
}

bool BrowserRenderWnd::AddImageView(const char* divId, int32_t stretchType, uint32_t bgColor, int32_t width,
                                    int32_t height, const uint8_t* pixels, uint32_t size, uint32_t index) {
  if (IsEmptyId(divId)) return false;
  RenderRect changed;
  {
    std::lock_guard<std::mutex> lock(imageMutex_);
    // A known div keeps its stretch type and index; only colour and picture are updated.
    auto it = imageViews_.find(divId);
    if (it != imageViews_.end()) {
      it->second->Update(bgColor, width, height, pixels, size);
    } else {
      it = imageViews_
               .emplace(divId, std::make_unique<DivImageView>(this, divId, stretchType, bgColor, width, height,
                                                              pixels, size, index))
               .first;
    }
    // The view's rect after the update is invalidated once the lock is released.
    changed = it->second->GetRect();
  }
  Invalidate(changed);
  return true;
}

bool BrowserRenderWnd::RemoveImageView(const char* divId) {
  if (IsEmptyId(divId)) return false;
  // Declared before the lock guard, so the removed view is destroyed after imageMutex_ is
  // released. Absent ids still return true, and nothing is invalidated.
  std::unique_ptr<DivImageView> view;
  std::lock_guard<std::mutex> lock(imageMutex_);
  auto it = imageViews_.find(divId);
  if (it != imageViews_.end()) {
    view = std::move(it->second);
    imageViews_.erase(it);
  }
  return true;
}

void BrowserRenderWnd::GetImmersiveRect(RenderRect& rect) {
  std::lock_guard<std::mutex> lock(immersiveMutex_);
  // Gives an empty rect when no layout is active.
  rect = immersiveView_ ? immersiveView_->GetImmersiveRect() : RenderRect{};
}

bool BrowserRenderWnd::AddImmersiveVideo(uint32_t position, IMemeoryRender* render, int32_t streamType,
                                         uint32_t zorder) {
  RenderRect changed;
  {
    std::lock_guard<std::mutex> lock(immersiveMutex_);
    // operator[] creates an empty slot for a new position, which the branch below fills.
    std::shared_ptr<DivVideoView>& view = immersiveVideos_[position];
    if (!view) {
      // A new video needs no relayout, so changed stays empty and Invalidate only flushes what is
      // already pending.
      view = std::make_shared<DivVideoView>(this, render, kImmersiveVideoPrefix + std::to_string(position),
                                            kImmersiveStretch, streamType, 0, zorder);
    } else {
      // An existing position first relays out, then takes the new render and stream type with the
      // update stretch.
      changed = RelayOutImmersiveLocked();
      view->UpdateAttribute(render, streamType, kImmersiveUpdateStretch, 0);
    }
    // The position doubles as the view's stream id.
    view->SetStreamId(static_cast<int32_t>(position));
    view->Unmark();
    // IsAnimated reads this count without the lock.
    immersiveVideoCount_ = immersiveVideos_.size();
  }
  Invalidate(changed);
  return true;
}

bool BrowserRenderWnd::AddImmersivePicture(uint32_t position, int32_t streamType, int32_t width, int32_t height,
                                           const uint8_t* pixels, uint32_t size, uint32_t zorder) {
  RenderRect changed;
  {
    std::lock_guard<std::mutex> lock(immersiveMutex_);
    std::shared_ptr<DivVideoView>& view = immersiveVideos_[position];
    if (!view) {
      // Picture variant: built from pixels with the update stretch and no render.
      view = std::make_shared<DivVideoView>(this, kImmersiveVideoPrefix + std::to_string(position),
                                            kImmersiveUpdateStretch, streamType, width, height, pixels, size,
                                            zorder);
    } else {
      changed = RelayOutImmersiveLocked();
      view->UpdatePicData(width, height, pixels, size);
    }
    view->SetStreamId(static_cast<int32_t>(position));
    view->Unmark();
    immersiveVideoCount_ = immersiveVideos_.size();
  }
  Invalidate(changed);
  return true;
}

bool BrowserRenderWnd::RemoveImmersiveObject(uint32_t position) {
  std::shared_ptr<DivVideoView> removed;
  RenderRect changed;
  {
    std::lock_guard<std::mutex> lock(immersiveMutex_);
    // Relayout and the count update run even when the position was absent.
    auto it = immersiveVideos_.find(position);
    if (it != immersiveVideos_.end()) {
      removed = std::move(it->second);
      immersiveVideos_.erase(it);
    }
    immersiveVideoCount_ = immersiveVideos_.size();
    changed = RelayOutImmersiveLocked();
  }
  removed.reset();  // leaves its frame source outside the lock
  Invalidate(changed);
  return true;
}

uint32_t BrowserRenderWnd::RegisterImmersiveModeDataCallback(ImmersiveDataCallback callback) {
  LOG(INFO) << "RegisterImmersiveModeDataCallback";
  if (!callback) return 0;
  std::lock_guard<std::mutex> lock(immersiveMutex_);
  // Stored so that a layout started later by StartImmersiveMode is given it. A null callback
  // returns 0 and keeps the previous one; every accepted call returns 1.
  immersiveDataCallback_ = callback;
  if (immersiveView_) immersiveView_->RegisterImmersiveModeDataCallback(std::move(callback));
  return 1;
}

bool BrowserRenderWnd::UnRegisterMixDataCallback(uint32_t) {
  LOG(INFO) << "UnRegisterMixDataCallback";
  std::lock_guard<std::mutex> lock(immersiveMutex_);
  // The id argument is ignored; clearing the stored callback means later layouts get none.
  if (immersiveView_) immersiveView_->UnRegisterMixDataCallback();
  immersiveDataCallback_ = nullptr;
  return true;
}

// ---- Render thread ----

void BrowserRenderWnd::Startup() {
  std::lock_guard<std::mutex> lock(threadMutex_);
  // A joinable thread means the loop is already running, which makes repeated calls harmless.
  if (renderThread_.joinable()) return;
  LOG(INFO) << "BrowserRenderWnd::Startup, begin";
  // Reset before the thread starts; otherwise a loop started after an earlier Shutdown would exit
  // at once.
  stopFlag_ = false;
  renderThread_ = std::thread(&BrowserRenderWnd::RenderLoop, this);
  // Invalidate reads this to decide whether a start must be requested.
  threadRunning_ = true;
  LOG(INFO) << "BrowserRenderWnd::Startup, thread id : " << renderThread_.get_id();
}

void BrowserRenderWnd::Shutdown() {
  std::thread thread;
  {
    std::lock_guard<std::mutex> lock(threadMutex_);
    if (!renderThread_.joinable()) return;
    LOG(INFO) << "BrowserRenderWnd::Shutdown in, thread id:" << renderThread_.get_id();
    {
      // Set under sleepMutex_ so the loop cannot test the flag and then begin waiting after the
      // notify has passed.
      std::lock_guard<std::mutex> sleepLock(sleepMutex_);
      stopFlag_ = true;
    }
    wakeUp_.notify_all();
    // Moved out under threadMutex_ so a later Startup sees no joinable thread; the join happens
    // after the lock is released.
    thread = std::move(renderThread_);
    threadRunning_ = false;
  }
  // Called from the render thread itself, joining would throw, so the thread is detached and its
  // loop sees stopFlag_.
  if (thread.get_id() == std::this_thread::get_id()) {
    thread.detach();  // the loop ends by itself once it returns here
  } else {
    thread.join();
  }
  LOG(INFO) << "BrowserRenderWnd::Shutdown out";
}

void BrowserRenderWnd::ComposeImmersiveFrame() {
  std::lock_guard<std::mutex> lock(immersiveMutex_);
  if (!immersiveView_) return;
  // The whole frame is built under immersiveMutex_, so adds and removes wait for it.
  immersiveView_->BeginFrame();
  // Position 0, the shared content, is the smallest key: it goes first in both passes,
  // so that the participants are laid over it.
  for (const auto& [position, view] : immersiveVideos_) immersiveView_->AddVideo(*view);
  for (const auto& [position, view] : immersiveVideos_) immersiveView_->ComposeVideo(*view);
  immersiveView_->FinishFrame();
}

void BrowserRenderWnd::RenderLoop() {
  while (!stopFlag_.load()) {
    const int64_t started = SteadyClockMs();
    ComposeImmersiveFrame();
    RenderRect background;
    {
      // The background is copied out because Advance's callback calls Invalidate, which locks
      // dataMutex_ itself.
      std::lock_guard<std::mutex> lock(dataMutex_);
      background = backgroundRect_;
    }
    bulletChat_.Advance(background, [this](const RenderRect& strip) { Invalidate(strip); });
    RenderRect dirty;
    {
      std::lock_guard<std::mutex> lock(dataMutex_);
      dirty = TakeDirtyRectLocked();
    }
    // Delivered outside dataMutex_, as in Invalidate.
    InvalidateHost(dirty);

    const int64_t period = bulletChat_.IsEmpty() ? kFrameMs : kBulletChatFrameMs;
    const int64_t elapsed = SteadyClockMs() - started;
    // The pause fills the rest of the period, with a floor of 1 ms. With a 40 ms period, 15 ms of
    // work sleeps 25 ms and 50 ms of work sleeps 1 ms.
    const int64_t pause = elapsed >= period ? 1 : period - elapsed;
    std::unique_lock<std::mutex> sleepLock(sleepMutex_);
    // The predicate ends the wait early once Shutdown sets stopFlag_ and notifies.
    wakeUp_.wait_for(sleepLock, std::chrono::milliseconds(pause), [this] { return stopFlag_.load(); });
  }
}

}  // namespace vesksdk
