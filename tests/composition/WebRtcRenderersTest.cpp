// The exported renderer interfaces: abstract, polymorphic, copyable through their
// implementations, destroyed through the base.
#include "vesk/WebRtcRenderers.h"

#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

namespace {

// Each of these interfaces must keep at least one pure virtual member, so none can be created
// directly; giving every member a body breaks the build here.
static_assert(std::is_abstract_v<webrtc::ExternalRenderer>);
static_assert(std::is_abstract_v<webrtc::RenderFrameDeliver>);
static_assert(std::is_abstract_v<webrtc::RenderHdcDeliver>);
static_assert(std::is_abstract_v<webrtc::StatisticsRenderer>);
static_assert(std::is_abstract_v<webrtc::ViERender>);
// Only these two are checked for a virtual destructor. Without one, the unique_ptr below would
// destroy the copy through the base without running ~CountingRenderer, and `destroyed` would end
// at 1.
static_assert(std::has_virtual_destructor_v<webrtc::ExternalRenderer>);
static_assert(std::has_virtual_destructor_v<webrtc::ViERender>);

class CountingRenderer final : public webrtc::ExternalRenderer {
 public:
  // The counter is borrowed, not owned: it must outlive the renderer and every copy, because each
  // destructor increments it.
  explicit CountingRenderer(int* destroyed) : destroyed_(destroyed) {}
  // A defaulted copy shares the same counter pointer, so the original and the copy report to one
  // int.
  CountingRenderer(const CountingRenderer&) = default;
  CountingRenderer& operator=(const CountingRenderer&) = default;
  ~CountingRenderer() override { ++*destroyed_; }
  int32_t FrameSizeChange(uint32_t width, uint32_t height, uint32_t) override {
    // With 4 and 3 this stores 12. The test reads 12 back from the copy, which shows that the copy
    // carried the state set on the original.
    pixels = width * height;
    return 0;
  }
  int32_t DeliverFrame(uint8_t*, int32_t, uint32_t, int64_t, void*) override { return 0; }
  bool IsTextureSupported() override { return false; }

  uint32_t pixels = 0;

 private:
  int* destroyed_;
};

TEST(CompositionWebRtcRenderers, ImplementationsCopyAndDieThroughTheBase) {
  int destroyed = 0;
  {
    CountingRenderer original(&destroyed);
    original.FrameSizeChange(4, 3, 1);
    // make_unique copy-constructs a new heap object from `original`, owned only through the base
    // pointer.
    std::unique_ptr<webrtc::ExternalRenderer> copy = std::make_unique<CountingRenderer>(original);
    EXPECT_EQ(static_cast<CountingRenderer&>(*copy).pixels, 12u);
    EXPECT_FALSE(copy->IsTextureSupported());
  }
  // Both destructors ran when the block closed: the copy's through the unique_ptr first (declared
  // later), then the original's.
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
