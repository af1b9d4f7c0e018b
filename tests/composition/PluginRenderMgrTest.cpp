// The frame source: delivery to receivers (late ones included), surface frames copied
// into pooled buffers, settings routing, owner callback, observers, and delivery racing
// with receiver changes and painting.
#include "Vesk4CEFSDK/PluginRenderMgr.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "VeskSDK/Kernel/IMemoryRenderEvent.h"
#include "VideoComposition/DivVideoView.h"
#include "composition/CompositionTestSupport.h"
#include "support/LogCapture.h"

namespace vesksdk {
namespace {

// The pixel-type argument passed to DeliverSurface. The surface tests expect the pooled copy's
// GetFormat to return this same value, and the failed-clone warning to print it.
constexpr int32_t kMemoryPixelType = 2;

// Records every call the source makes on it. Frames are held as FrameRef, so each delivered buffer
// stays referenced until the test clears the vector. The rotation test relies on that to keep
// buffers out of reuse.
class RecordingReceiver final : public IMemoryRenderEvent {
 public:
  void OnFrame(IImageBuffer* buffer, const std::string& tag) override {
    frames.emplace_back(buffer);
    tags.push_back(tag);
    // Counts frames that arrive after the test sets `left`. The race test sets it only after
    // RemoveRenderEvent has returned, so any count above zero means a delivery reached a removed
    // receiver.
    if (left.load()) framesAfterLeaving.fetch_add(1);
  }
  void OnWatermarkSwitch(const RenderSetting&) override { calls.push_back("switch"); }
  void OnWatermarkParams(const RenderSetting&) override { calls.push_back("params"); }
  void OnWatermarkContent(const RenderSetting&) override { calls.push_back("content"); }
  void OnRenderMgrDestory(IMemeoryRender* source) override { destroyedSource = source; }
  // Fixed at 7 by 5, so the draw-size test can tell this answer from the source's own result of 0
  // when no receiver is present.
  void GetDrawSize(int32_t& width, int32_t& height) override {
    width = 7;
    height = 5;
  }
  void MapPoint(int32_t& x, int32_t& y) override {
    if (x < 0) return;  // (-1, -1) stays unmapped
    // The offset keeps mapped points distinct from their inputs, so (1, 2) becomes (101, 202) in
    // the draw-size test.
    x += 100;
    y += 200;
  }

  std::vector<FrameRef> frames;
  std::vector<std::string> tags;
  std::vector<std::string> calls;
  // Written by OnRenderMgrDestory, so the destruction test can compare it with the manager's
  // address taken before the reset.
  IMemeoryRender* destroyedSource = nullptr;
  // Atomic because the race test writes `left` on the main thread while OnFrame reads it on the
  // engine thread.
  std::atomic<bool> left{false};
  std::atomic<int> framesAfterLeaving{0};
};

// Keeps the raw pointers it is given, so tests can compare them by identity with the buffer passed
// to DeliverFrame.
class RecordingObserver final : public IDesktopSrcEvent {
 public:
  void OnDesktopFrame(IImageBuffer* frame) override { frames.push_back(frame); }
  std::vector<IImageBuffer*> frames;
};

class CompositionRenderMgrTest : public testing::Test {
 protected:
  // Declared before source_, so the pool already exists when its address is handed to the source's
  // constructor.
  ImageBufferPool pool_ = vesktest::MakeTestPool();
  // Bumped by the owner callback given to the source. Tests expect it to reach 1 only once no
  // receiver and no desktop observer remains.
  int ownerCalls_ = 0;
  // Owned through make_shared because the share and view-lifetime tests check that ShareRender and
  // DivVideoView take shared ownership of it.
  std::shared_ptr<PluginRenderMgr> source_ =
      std::make_shared<PluginRenderMgr>(42, [this] { ++ownerCalls_; }, &pool_);

  // A pooled frame of one solid colour, the kind DeliverFrame passes on by reference rather than
  // copying.
  FrameRef Frame(int32_t width, int32_t height, uint32_t colour) {
    return vesktest::MakeFrame(pool_, width, height, vesktest::SolidPixels(width, height, colour));
  }
  // Wraps the caller's bytes without copying them. After DeliverSurface returns, the source must
  // already hold its own copy, which the surface test proves by comparing addresses.
  void DeliverMemorySurface(const std::vector<uint8_t>& bytes, int32_t width, int32_t height) {
    HWFrameInfo info;
    info.data = bytes.data();
    info.size = static_cast<uint32_t>(bytes.size());
    info.width = width;
    info.height = height;
    source_->DeliverSurface(&info, kMemoryPixelType);
  }
};

TEST_F(CompositionRenderMgrTest, KeepsTheConstructionArgument) { EXPECT_EQ(source_->GetArgument(), 42); }

// DeliverFrame keeps the latest frame together with the tag set through
// ObserveTransparentProperty. AddRenderEvent then hands both to the new receiver before it
// returns.
TEST_F(CompositionRenderMgrTest, LateReceiverGetsTheLatestBufferFrameAtOnce) {
  FrameRef frame = Frame(4, 2, vesktest::kRed);
  source_->ObserveTransparentProperty("1");
  source_->DeliverFrame(frame.Get());
  RecordingReceiver late;
  source_->AddRenderEvent(&late);
  ASSERT_EQ(late.frames.size(), 1u);
  EXPECT_EQ(late.frames[0].Get(), frame.Get());  // by reference, not copied
  EXPECT_EQ(late.tags[0], "1");
  // The source was given a raw pointer to this stack object, so it is removed before the object
  // goes out of scope.
  source_->RemoveRenderEvent(&late);
}

TEST_F(CompositionRenderMgrTest, SurfaceFramesAreCopiedOnceIntoPooledBuffers) {
  RecordingReceiver receiver;
  source_->AddRenderEvent(&receiver);
  const std::vector<uint8_t> first = vesktest::SolidPixels(4, 2, vesktest::kBlue);
  DeliverMemorySurface(first, 4, 2);
  ASSERT_EQ(receiver.frames.size(), 1u);
  IImageBuffer* copy = receiver.frames[0].Get();
  EXPECT_EQ(copy->GetFormat(), kMemoryPixelType);
  EXPECT_EQ(copy->GetWidth(), 4);
  EXPECT_EQ(copy->GetHeight(), 2);
  ASSERT_EQ(copy->GetSize(), first.size());
  // A different address with equal bytes shows the surface was copied into a pooled buffer, not
  // wrapped.
  EXPECT_NE(copy->GetData(), first.data());
  EXPECT_EQ(std::memcmp(copy->GetData(), first.data(), first.size()), 0);

  // A receiver added later gets the copy at once.
  RecordingReceiver late;
  source_->AddRenderEvent(&late);
  ASSERT_EQ(late.frames.size(), 1u);
  // The late receiver gets the same pooled copy, not a second one.
  EXPECT_EQ(late.frames[0].Get(), copy);
  source_->RemoveRenderEvent(&late);
  source_->RemoveRenderEvent(&receiver);
}

TEST_F(CompositionRenderMgrTest, SurfaceFramesOfOneSizeRotateThroughTwoPooledBuffers) {
  RecordingReceiver receiver;
  source_->AddRenderEvent(&receiver);
  const std::vector<uint8_t> bytes = vesktest::SolidPixels(4, 2, vesktest::kBlue);
  // The source holds the latest copy and the view lets go of each frame once it has the
  // next: two buffers serve a steady stream.
  std::vector<IImageBuffer*> used;
  // Trace: delivery 0 fills buffer A. Delivery 1 cannot reuse A while the source still holds it as
  // the latest, so it takes B. Delivery 2 reuses A, because only B is still held. Delivery 3
  // reuses B.
  for (int i = 0; i < 4; ++i) {
    DeliverMemorySurface(bytes, 4, 2);
    ASSERT_EQ(receiver.frames.size(), 1u);
    used.push_back(receiver.frames[0].Get());
    // Dropping the receiver's reference leaves only the source's latest-frame reference on that
    // buffer.
    receiver.frames.clear();
  }
  EXPECT_NE(used[0], used[1]);
  EXPECT_EQ(used[2], used[0]);
  EXPECT_EQ(used[3], used[1]);

  // A frame still held by a receiver is never written again.
  DeliverMemorySurface(bytes, 4, 2);
  // Both frames stay in receiver.frames this time, so the second delivery cannot take the first
  // one's buffer.
  DeliverMemorySurface(bytes, 4, 2);
  ASSERT_EQ(receiver.frames.size(), 2u);
  EXPECT_NE(receiver.frames[1].Get(), receiver.frames[0].Get());

  // A new size takes a buffer of that size.
  const std::vector<uint8_t> larger = vesktest::SolidPixels(8, 4, vesktest::kRed);
  DeliverMemorySurface(larger, 8, 4);
  ASSERT_EQ(receiver.frames.size(), 3u);
  EXPECT_EQ(receiver.frames[2]->GetWidth(), 8);
  EXPECT_EQ(receiver.frames[2]->GetSize(), larger.size());
  source_->RemoveRenderEvent(&receiver);
}

// Neither an HWFrameInfo without data nor a null pointer may reach a receiver. The warning must
// carry the pixel type 2 followed by a hexadecimal value after "PluginRenderMgr:".
TEST_F(CompositionRenderMgrTest, FailedCloneDropsTheFrameWithAWarning) {
  RecordingReceiver receiver;
  source_->AddRenderEvent(&receiver);
  vesktest::LogCapture log;
  HWFrameInfo empty;  // no bytes
  source_->DeliverSurface(&empty, kMemoryPixelType);
  source_->DeliverSurface(nullptr, kMemoryPixelType);
  EXPECT_TRUE(receiver.frames.empty());
  EXPECT_TRUE(log.Contains("CloneBuffer pixel_type:2 PluginRenderMgr:0x", google::GLOG_WARNING));
  source_->RemoveRenderEvent(&receiver);
}

// The callback fires only when the receiver count drops to zero. Removing a receiver that is not
// registered neither fires it again nor counts.
TEST_F(CompositionRenderMgrTest, OwnerCallbackRunsOnceWhenTheLastReceiverLeaves) {
  RecordingReceiver a, b;
  source_->AddRenderEvent(&a);
  source_->AddRenderEvent(&b);
  source_->RemoveRenderEvent(&a);
  EXPECT_EQ(ownerCalls_, 0);
  source_->RemoveRenderEvent(&b);
  EXPECT_EQ(ownerCalls_, 1);
  source_->RemoveRenderEvent(&b);  // not registered any more
  EXPECT_EQ(ownerCalls_, 1);
}

TEST_F(CompositionRenderMgrTest, DesktopObserversKeepTheOwnerAndSeeBufferFrames) {
  auto observer = std::make_shared<RecordingObserver>();
  auto gone = std::make_shared<RecordingObserver>();
  source_->AddDesktopSrcEvent("screen-1", observer);
  source_->AddDesktopSrcEvent("screen-2", gone);
  // Releases the test's reference right after registration; the delivery below must still go
  // through.
  gone.reset();
  RecordingReceiver receiver;
  source_->AddRenderEvent(&receiver);
  FrameRef frame = Frame(2, 2, vesktest::kRed);
  source_->DeliverFrame(frame.Get());
  // The observer sees the very buffer passed to DeliverFrame.
  EXPECT_EQ(observer->frames, std::vector<IImageBuffer*>{frame.Get()});

  source_->RemoveRenderEvent(&receiver);
  EXPECT_EQ(ownerCalls_, 0);  // observers remain
  source_->RemoveDesktopSrcEvent("screen-1");
  source_->RemoveDesktopSrcEvent("screen-2");
  // With both observers gone, adding and removing a receiver brings the listeners to zero, so the
  // callback fires exactly once.
  source_->AddRenderEvent(&receiver);
  source_->RemoveRenderEvent(&receiver);
  EXPECT_EQ(ownerCalls_, 1);
}

struct SettingCase {
  int32_t type;
  std::vector<std::string> calls;
};

// Types 22, 23 and 24 are expected to reach the switch, params and content callbacks on every
// receiver. Each other type tried here, 99 included, reaches none of them.
TEST_F(CompositionRenderMgrTest, SettingsReachEveryReceiverByType) {
  const std::vector<SettingCase> cases = {
      {22, {"switch"}}, {23, {"params"}}, {24, {"content"}}, {12, {}}, {16, {}}, {21, {}}, {99, {}},
  };
  for (const SettingCase& c : cases) {
    // Fresh receivers in each round, so the recorded calls start empty.
    RecordingReceiver a, b;
    source_->AddRenderEvent(&a);
    source_->AddRenderEvent(&b);
    RenderSetting setting;
    setting.type = c.type;
    source_->UpdateSetting(setting);
    EXPECT_EQ(a.calls, c.calls) << c.type;
    EXPECT_EQ(b.calls, c.calls) << c.type;
    source_->RemoveRenderEvent(&a);
    source_->RemoveRenderEvent(&b);
  }
}

TEST_F(CompositionRenderMgrTest, DrawSizeAndPointsComeFromTheLatestReceiver) {
  int32_t width = 1, height = 1, x = 1, y = 2;
  // With no receiver, both queries return false and GetDrawSize writes 0 into width.
  EXPECT_FALSE(source_->GetDrawSize(width, height));
  EXPECT_EQ(width, 0);
  EXPECT_FALSE(source_->MapPoint(x, y));

  RecordingReceiver receiver;
  source_->AddRenderEvent(&receiver);
  EXPECT_TRUE(source_->GetDrawSize(width, height));
  EXPECT_EQ(width, 7);
  EXPECT_EQ(height, 5);
  EXPECT_TRUE(source_->MapPoint(x, y));
  EXPECT_EQ(x, 101);
  EXPECT_EQ(y, 202);
  x = y = -1;
  // The receiver leaves negative points unchanged, and the source is expected to report false for
  // them.
  EXPECT_FALSE(source_->MapPoint(x, y));

  RecordingReceiver other;
  source_->AddRenderEvent(&other);
  source_->RemoveRenderEvent(&other);  // any removal forgets the latest receiver
  EXPECT_FALSE(source_->GetDrawSize(width, height));
  source_->RemoveRenderEvent(&receiver);
}

TEST_F(CompositionRenderMgrTest, ForwardsValuesToTheStoredCallback) {
  source_->ForwardValue(1);  // no callback: nothing happens
  std::vector<std::pair<int32_t, std::string>> values;
  source_->SetValueCallback([&](int32_t value, const std::string& text) { values.emplace_back(value, text); });
  source_->ForwardValue(5);
  // ForwardValue given only a number is expected to pass an empty string as the text.
  EXPECT_EQ(values, (std::vector<std::pair<int32_t, std::string>>{{5, ""}}));
}

TEST_F(CompositionRenderMgrTest, DestructionTellsTheReceivers) {
  RecordingReceiver receiver;
  // A null owner callback is accepted. Destroying the manager must call OnRenderMgrDestory on each
  // registered receiver, passing the manager itself as IMemeoryRender.
  auto doomed = std::make_unique<PluginRenderMgr>(0, nullptr, &pool_);
  // Taken before the reset, which leaves no other way to learn the address.
  IMemeoryRender* address = doomed.get();
  doomed->AddRenderEvent(&receiver);
  vesktest::LogCapture log;
  doomed.reset();
  EXPECT_EQ(receiver.destroyedSource, address);
  EXPECT_TRUE(log.Contains("~PluginRenderMgr:"));
}

TEST_F(CompositionRenderMgrTest, ShareOwnsOnlySharedManagers) {
  const long before = source_.use_count();
  // Sharing a shared_ptr-owned manager adds one to its use count. For the stack object the test
  // checks only that the same address comes back, and null gives null.
  std::shared_ptr<IMemeoryRender> shared = vesksdk::ShareRender(source_.get());
  EXPECT_EQ(source_.use_count(), before + 1);
  PluginRenderMgr onStack(0, nullptr, &pool_);
  std::shared_ptr<IMemeoryRender> borrowed = vesksdk::ShareRender(&onStack);
  EXPECT_EQ(borrowed.get(), &onStack);
  EXPECT_EQ(vesksdk::ShareRender(nullptr), nullptr);
}

TEST_F(CompositionRenderMgrTest, ViewKeepsItsSourceAliveAndOutlivedSourceLeavesViewWithout) {
  vesktest::FakeRenderWnd window;
  // The view is built from a raw pointer, yet it keeps the shared manager alive after the fixture
  // lets go. The weak pointer expires only when the view is destroyed.
  std::weak_ptr<PluginRenderMgr> weak = source_;
  {
    DivVideoView view(&window, source_.get(), "div", 1, 0, 0, 0);
    source_.reset();
    EXPECT_FALSE(weak.expired());  // held by the view
  }
  EXPECT_TRUE(weak.expired());

  auto unshared = std::make_unique<PluginRenderMgr>(0, nullptr, &pool_);
  DivVideoView view(&window, unshared.get(), "div", 1, 0, 0, 0);
  // A manager not owned by a shared_ptr may die while its view lives. The view's attribute, mark
  // and unmark calls must still work afterwards.
  unshared.reset();  // the view forgets it and stays usable
  view.UpdateAttribute(nullptr, 0, 1, 0);
  view.MarkRemoved(0);
  view.Unmark();
}

// Frames arrive on a render thread while views join, leave and paint: no receiver gets
// a frame after its removal returned, and nothing races (run under TSan).
TEST_F(CompositionRenderMgrTest, DeliveryRacesWithReceiverChangesAndPainting) {
  vesktest::FakeRenderWnd window;
  vesktest::RecordingRender render(16, 16);
  std::atomic<bool> stop{false};
  const std::vector<uint8_t> bytes = vesktest::SolidPixels(8, 8, vesktest::kBlue);
  // Alternates between the two delivery paths: even iterations pass a pooled frame by reference
  // and odd ones copy a surface. Both paths therefore race with the main thread.
  std::thread engine([&] {
    int i = 0;
    while (!stop.load()) {
      if (++i % 2 == 0) {
        FrameRef frame = Frame(8, 8, vesktest::kRed);
        source_->DeliverFrame(frame.Get());
      } else {
        DeliverMemorySurface(bytes, 8, 8);
      }
    }
  });
  // A second receiver of the source that stays for the whole test and is painted in every round.
  DivVideoView view(&window, source_.get(), "div", 1, 0, 0, 0);
  view.UpdateRect({0, 0, 16, 16});
  // Two hundred rounds give the engine thread many chances to deliver between the add, paint,
  // mark, remove and unmark calls.
  for (int round = 0; round < 200; ++round) {
    RecordingReceiver receiver;
    source_->AddRenderEvent(&receiver);
    view.Draw(&render, nullptr, 1.0f);
    view.MarkRemoved(round);
    source_->RemoveRenderEvent(&receiver);
    // Set only after RemoveRenderEvent has returned. Any frame counted after this means the
    // removal did not wait for a delivery already under way.
    receiver.left.store(true);
    view.Draw(&render, nullptr, 1.0f);
    view.Unmark();
    EXPECT_EQ(receiver.framesAfterLeaving.load(), 0);
  }
  // Stopping before join is required, since the engine loop only ends when it sees `stop`.
  stop.store(true);
  engine.join();
}

}  // namespace
}  // namespace vesksdk
