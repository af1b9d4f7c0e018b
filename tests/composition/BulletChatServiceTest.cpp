// The bullet-chat functions of "OvRoom4CEF.Chat" in a joined meeting, through the SDK's
// exports, drawing into a composition window of the process-wide registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/TaskQueue.h"
#include "Platform/GraphicSystem.h"
#include "SoftwareRender.h"
#include "VeskEngineControl.h"
#include "VideoComposition/BrowserRenderWnd.h"
#include "include/cef_parser.h"
#include "support/Answers.h"
#include "support/Base64Encode.h"
#include "support/Colours.h"
#include "support/FakeBrowser.h"
#include "support/LogCapture.h"
#include "vesk/Vesk4CEFSDK.h"
#include "vesk/composition/IBrowserRenderWnd.h"

namespace {

using vesktest::FakeBrowser;
using vesktest::kRed;
using vesktest::kTooFew;

const char kChat[] = "OvRoom4CEF.Chat";
const char kWindowName[] = "bullet-window";
// The answer the SDK gives to a chat call that succeeded with no other result. The unknown-window
// cases below expect it too, so it does not show that any window was touched.
const char kDone[] = R"({"ResultData":true,"ResultStatus":true})";

// The page, the window and the software render all share this size. Bullet items enter at the
// right edge, so column kWidth - 1 is the first to turn red.
constexpr int32_t kWidth = 32;
constexpr int32_t kHeight = 16;
// Opaque white in the packed 32-bit form that PixelAt returns. The page fed in SetUp is all this
// colour, so any pixel that no bullet item covers reads as kWhite.
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Turns the dispatch result into JSON text, so that whole answers can be compared as strings such
// as kDone.
std::string ToJson(const CefRefPtr<CefValue>& value) { return CefWriteJSON(value, JSON_WRITER_DEFAULT).ToString(); }
// Runs every task queued on this thread until none are left. Work that page calls and engine
// notifications post therefore finishes before the next step goes on.
void PumpUiQueue() { vesksdk::TaskQueue::ForCurrentThread()->RunUntilIdle(); }

// A solid red message picture as a page sends it: a PNG file in Base64.
std::string RedMessagePng(int32_t width, int32_t height) {
  // The pixel bytes start at zero in B, G, R, A order. Setting only R and A in each pixel gives
  // opaque red.
  vesksdk::Picture picture;
  picture.width = width;
  picture.height = height;
  // The buffer holds width × height × 4 bytes, so a 6 × 3 picture takes 72 bytes.
  picture.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < picture.pixels.size(); i += 4) {
    picture.pixels[i + 2] = 0xFF;  // B, G, R, A
    picture.pixels[i + 3] = 0xFF;
  }
  std::vector<uint8_t> png;
  // ASSERT_TRUE cannot be used in a function that returns a std::string. A failed encode is
  // therefore only reported, and the test goes on.
  EXPECT_TRUE(vesksdk::GraphicSystem::Encode(vesksdk::PixelView::Of(picture), vesksdk::ImageFormat::kPng, png));
  return vesktest::Base64Encode(png);
}

// Each test starts in a joined meeting with one registered kWidth × kHeight window showing an
// all-white page. Each test ends by undoing all of this, so no window, config or meeting state
// reaches the next test.
class BulletChatServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitializVeskSDK("first", "second"));
    // Every chat function is exercised inside a joined meeting. A successful join answers
    // ResultData 1.
    ASSERT_EQ(Call("OvRoom4CEF.Endpoint", "joinMeeting", R"(["room"])"), R"({"ResultData":1,"ResultStatus":true})");
    PumpUiQueue();
    // Registers the window under kWindowName. This is the name the chat calls pass as their first
    // parameter to reach it.
    ASSERT_TRUE(GetBrowserVideoWndMgr()->AddRenderWnd(kWindowName, nullptr));
    window_ = GetBrowserVideoWndMgr()->GetRenderWnd(kWindowName);
    window_->SetBackground(0, 0, kWidth, kHeight, 0);
    // One white pixel per window pixel: 32 × 16 = 512 pixels, passed as 2048 bytes.
    const std::vector<uint32_t> page(static_cast<size_t>(kWidth) * kHeight, kWhite);
    window_->UpdateRenderDataAsync(&render_, kWidth, kHeight, reinterpret_cast<const uint8_t*>(page.data()),
                                   static_cast<uint32_t>(page.size() * 4));
  }

  // Undoes SetUp in reverse order. The window goes first, then the bullet-chat config is set back
  // to interval 30 and speed 30, because one test changes it on the process-wide registry. Then
  // the meeting quits through an engine notification, and the SDK is uninitialized.
  void TearDown() override {
    GetBrowserVideoWndMgr()->RemoveRenderWnd(kWindowName);
    GetBrowserVideoWndMgr()->SetBulletChatConfig(30, 30);
    VeskEngineControl(R"({"cmd":"notify","object":"Meeting","event":"OnQuit","args":[0]})");
    PumpUiQueue();
    UninitializVeskSDK();
    PumpUiQueue();
  }

  // The request is a JSON array of the service, the function and the params text. For example,
  // clearBulletChat with ["w"] sends ["OvRoom4CEF.Chat","clearBulletChat",["w"]], so params must
  // itself be a JSON array.
  std::string Call(const std::string& service, const std::string& function, const std::string& params) {
    const std::string request = "[\"" + service + "\",\"" + function + "\"," + params + "]";
    CefRefPtr<CefValue> result = CefValue::Create();
    // Each call takes a fresh query id, counting from 1. The answer is written into result, not
    // returned.
    J2NFunctionDispatch(browser_.get(), browser_->GetMainFrame(), ++queryId_, request, false, nullptr, result);
    return ToJson(result);
  }
  std::string Chat(const std::string& function, const std::string& params) { return Call(kChat, function, params); }

  // Clears the canvas to 0 and paints the page plus any bullet items at scale 1, then reads one
  // pixel. Further reads of the same paint go straight to render_.Canvas().
  uint32_t PaintAndRead(int32_t x, int32_t y) {
    render_.Clear(0);
    window_->OnPaint(&render_, nullptr, true, 1.0f, false);
    return render_.Canvas().PixelAt(x, y);
  }
  bool HasBulletChat() {
    // The overlay runs the window's thread from its first item until the window closes.
    return static_cast<vesksdk::BrowserRenderWnd*>(window_)->IsRenderThreadRunning();
  }

  // The fake browser from which every request is dispatched. Its main frame is passed with each
  // request.
  CefRefPtr<FakeBrowser> browser_ = new FakeBrowser(0x7201);
  int64 queryId_ = 0;
  vesksdk::IBrowserRenderWnd* window_ = nullptr;
  // The canvas that PaintAndRead clears and paints into. It has the window's size, so window and
  // canvas pixels line up.
  veskhost::SoftwareRender render_{kWidth, kHeight};
};

// On the first paint, a 6 × 3 item in lane 4 has entered only two columns. Columns kWidth - 2 and
// kWidth - 1 are red in rows 4 to 6, column kWidth - 3 still shows the page, and row 7 lies below
// the 3-pixel-high item.
TEST_F(BulletChatServiceTest, AddBulletChatDecodesThePictureAndScrollsItInFromTheRight) {
  // The parameters are the window name, the item id "m1", lane 4 and the Base64 PNG.
  EXPECT_EQ(Chat("addBulletChat", std::string("[\"") + kWindowName + "\",\"m1\",4,\"" + RedMessagePng(6, 3) + "\"]"),
            kDone);
  EXPECT_EQ(PaintAndRead(kWidth - 1, 4), kRed);
  EXPECT_EQ(render_.Canvas().PixelAt(kWidth - 2, 6), kRed);
  EXPECT_EQ(render_.Canvas().PixelAt(kWidth - 3, 4), kWhite);  // still entering: two columns show
  EXPECT_EQ(render_.Canvas().PixelAt(kWidth - 1, 7), kWhite);  // below the lane
}

// An offset of 10 moves the entry point left. The item starts at 32 - 10 - 2 = 20 and covers
// columns 20 and 21 (kWidth - 11), while the last column stays white.
TEST_F(BulletChatServiceTest, TheOffsetKeepsItemsOffTheRightEdge) {
  EXPECT_EQ(Chat("setBulletChatOffsetX", std::string("[\"") + kWindowName + "\",10]"), kDone);
  Chat("addBulletChat", std::string("[\"") + kWindowName + "\",\"m1\",0,\"" + RedMessagePng(6, 3) + "\"]");
  EXPECT_EQ(PaintAndRead(kWidth - 11, 0), kRed);
  EXPECT_EQ(render_.Canvas().PixelAt(kWidth - 1, 0), kWhite);
}

// Clearing right after adding leaves nothing to draw. The column where the item would have entered
// shows the white page.
TEST_F(BulletChatServiceTest, ClearBulletChatRemovesTheItems) {
  Chat("addBulletChat", std::string("[\"") + kWindowName + "\",\"m1\",0,\"" + RedMessagePng(6, 3) + "\"]");
  EXPECT_EQ(Chat("clearBulletChat", std::string("[\"") + kWindowName + "\"]"), kDone);
  EXPECT_EQ(PaintAndRead(kWidth - 1, 0), kWhite);
}

// An undecodable picture is logged, but the call still answers kDone and an empty item is added.
// The item starts the window's render thread yet draws nothing, so the entry column stays white.
TEST_F(BulletChatServiceTest, APictureThatDoesNotDecodeStillAddsAnEmptyItem) {
  vesktest::LogCapture log;
  EXPECT_EQ(Chat("addBulletChat", std::string("[\"") + kWindowName + "\",\"m1\",0,\"bm90IGEgcGljdHVyZQ==\"]"),
            kDone);
  EXPECT_TRUE(HasBulletChat());
  EXPECT_TRUE(log.Contains("page picture cannot be decoded"));
  EXPECT_EQ(PaintAndRead(kWidth - 1, 0), kWhite);
}

struct UnknownWindowCase {
  const char* function;
  const char* params;
};

// Reuses the full fixture for each case. Every case names a window that is not registered, or
// passes a number in place of a name.
class BulletChatUnknownWindowTest : public BulletChatServiceTest,
                                    public testing::WithParamInterface<UnknownWindowCase> {};

TEST_P(BulletChatUnknownWindowTest, AnswersDoneAndTouchesNoWindow) {
  EXPECT_EQ(Chat(GetParam().function, GetParam().params), kDone);
  // No item reached the fixture's window, so its render thread never started.
  EXPECT_FALSE(HasBulletChat());
}

INSTANTIATE_TEST_SUITE_P(Functions, BulletChatUnknownWindowTest,
                         testing::Values(UnknownWindowCase{"addBulletChat", R"(["nowhere","m1",0,"AAAA"])"},
                                         UnknownWindowCase{"addBulletChat", R"([7,"m1",0,"AAAA"])"},
                                         UnknownWindowCase{"clearBulletChat", R"(["nowhere"])"},
                                         UnknownWindowCase{"setBulletChatOffsetX", R"(["nowhere",5])"}));

struct MinimumCase {
  const char* function;
  const char* params;
};

// Each case passes one parameter fewer than the tests elsewhere pass successfully, and each must
// be refused with kTooFew.
class BulletChatMinimumTest : public BulletChatServiceTest, public testing::WithParamInterface<MinimumCase> {};

TEST_P(BulletChatMinimumTest, TooFewParametersAreRefused) {
  EXPECT_EQ(Chat(GetParam().function, GetParam().params), kTooFew);
}

// The refused counts are: one number for setBulletChatConfig, three values for addBulletChat, none
// for clearBulletChat and only a name for setBulletChatOffsetX.
INSTANTIATE_TEST_SUITE_P(Functions, BulletChatMinimumTest,
                         testing::Values(MinimumCase{"setBulletChatConfig", "[30]"},
                                         MinimumCase{"addBulletChat", R"(["bullet-window","m1",0])"},
                                         MinimumCase{"clearBulletChat", "[]"},
                                         MinimumCase{"setBulletChatOffsetX", R"(["bullet-window"])"}));

// 12.9 and 45.7 become interval 12 and speed 45, because the fractional parts are dropped rather
// than rounded.
TEST_F(BulletChatServiceTest, SetBulletChatConfigTruncatesBothNumbers) {
  vesktest::LogCapture log;
  EXPECT_EQ(Chat("setBulletChatConfig", "[12.9,45.7]"), kDone);
  // The whole captured log is printed only when the check fails.
  EXPECT_TRUE(log.Contains("Set BulletChat Config, Interval:12, Speed:45")) << log.All();
}

}  // namespace
