// The stream services of a joined meeting (streams, reception, views, immersive mode,
// voice and their events), through the SDK's exports, the simulated engine and a
// composition window of the process-wide registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Platform/GraphicSystem.h"
#include "SimFrameFeed.h"
#include "SoftwareRender.h"
#include "Vesk4CEFSDK/J2NCenterHandler.h"
#include "Vesk4CEFSDK/RenderMgrRegistry.h"
#include "Vesk4CEFSDK/StreamMonitor.h"
#include "bridge/StreamTestSupport.h"
#include "include/cef_parser.h"
#include "support/Answers.h"
#include "support/Base64Encode.h"
#include "support/LogCapture.h"
#include "vesk/Vesk4CEFSDK.h"
#include "vesk/composition/IBrowserRenderWnd.h"
#include "vesk/composition/IDivVideoView.h"

namespace {

using vesktest::EngineCalls;
using vesktest::FakeCallback;
using vesktest::LogCapture;
using vesktest::Normalized;
using vesktest::PumpUiQueue;
using vesktest::kFalseTrue;
using vesktest::kTooFew;
using vesktest::kTrueTrue;

// Tests the page-facing stream, voice, video, desktop, iPhone, whiteboard and comment services of
// a joined simulated meeting. Each test calls a service function by name with a JSON parameter
// list through Call. It compares the JSON answer with fixed strings such as kTrueTrue, kFalseTrue
// and kTooFew, and checks what reached the simulated engine through EngineCalls. Views go into one
// composition window, stream-window, which paints a transparent page onto a 64x36 software canvas,
// so a painted pixel shows what a view drew. Frame sources live in the process-wide
// RenderMgrRegistry and the shared StreamMonitor, so TearDown stops every stream a test received
// and resets the monitor before the base teardown runs.
const char kStreamService[] = "OvRoom4CEF.StreamService";
const char kVoiceService[] = "OvRoom4CEF.VoiceService";
const char kVideoStream[] = "OvRoom4CEF.VideoStream";
const char kDesktopStream[] = "OvRoom4CEF.DesktopStream";
const char kIphone[] = "OvRoom4CEF.Iphone";
const char kWhiteboardStream[] = "OvRoom4CEF.WhiteboardStream";
const char kStreamComment[] = "OvRoom4CEF.StreamComment";

// Name under which AddWindow registers the composition window; every view call in these tests
// targets it.
const char kWindow[] = "stream-window";
// Canvas and page size of the test window. PaintAndRead callers sample its centre at (32,18).
constexpr int32_t kCanvasWidth = 64;
constexpr int32_t kCanvasHeight = 36;

// The simulated meeting: Alice's camera stream 20002 shows red; the local user is 10001.
constexpr uint32_t kAlice = 20002;
constexpr uint32_t kAliceRed = 0xFFE53935u;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A small blue PNG file in Base64, as a page sends a picture.
std::string BluePngBase64() {
  vesksdk::Picture picture;
  picture.width = 4;
  picture.height = 2;
  // Four bytes per pixel: 4 x 2 pixels give 32 bytes, all zero until the loop sets blue and alpha.
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height * 4, 0);
  for (size_t i = 0; i < picture.pixels.size(); i += 4) {
    picture.pixels[i] = 0xFF;  // B, G, R, A
    picture.pixels[i + 3] = 0xFF;
  }
  std::vector<uint8_t> png;
  // EXPECT rather than ASSERT, because gtest's ASSERT can only be used in functions returning
  // void. A failed encode still returns the Base64 of whatever png holds.
  EXPECT_TRUE(vesksdk::GraphicSystem::Encode(vesksdk::PixelView::Of(picture), vesksdk::ImageFormat::kPng, png));
  return vesktest::Base64Encode(png);
}

// The keys of a JSON object, sorted.
std::vector<std::string> KeysOf(CefRefPtr<CefDictionaryValue> object) {
  std::vector<CefString> keys;
  // A null object gives an empty list, so a missing record fails the comparison instead of
  // crashing.
  if (object) object->GetKeys(keys);
  std::vector<std::string> names;
  for (const CefString& key : keys) names.push_back(key.ToString());
  // Sorting makes the result independent of GetKeys' order, so tests can compare it with fixed
  // alphabetical lists.
  std::sort(names.begin(), names.end());
  return names;
}

// Each test joins with Join and then calls the services. The streams recorded in received_ and the
// window named kWindow are undone in TearDown.
class StreamServiceTest : public vesktest::StreamPageTest {
 protected:
  StreamServiceTest() : StreamPageTest(0x7901) {}

  void TearDown() override {
    // Streams still received end before the meeting does.
    for (const auto& [streamId, type] : received_) {
      // Each recorded stream is stopped with its own id and type, so the shared registry carries
      // no frame source into the next test.
      Call(kStreamService, "stopReceiveView", "[" + std::to_string(streamId) + "," + std::to_string(type) + "]");
    }
    // Withdraws any monitor checks left for kAlice's camera and desktop stream 0, then restores
    // the default delay, because every test shares the monitor.
    StreamMonitor::Instance()->RemoveVideoViewCheck(kAlice);
    StreamMonitor::Instance()->RemoveDesktopViewCheck(0);
    StreamMonitor::Instance()->SetDelayClosingTime(StreamMonitor::kDefaultDelaySeconds);
    // Removed by name whether or not the test called AddWindow.
    GetBrowserVideoWndMgr()->RemoveRenderWnd(kWindow);
    SdkPageTest::TearDown();
  }

  // A composition window showing a transparent page, so views show through.
  vesksdk::IBrowserRenderWnd* AddWindow() {
    // Services can add views only into an existing window. Tests that want a missing window simply
    // do not call this.
    EXPECT_TRUE(GetBrowserVideoWndMgr()->AddRenderWnd(kWindow, nullptr));
    vesksdk::IBrowserRenderWnd* window = GetBrowserVideoWndMgr()->GetRenderWnd(kWindow);
    window->SetBackground(0, 0, kCanvasWidth, kCanvasHeight, 0);
    // An all-zero page leaves every pixel transparent, so views drawn beneath show through: 64 x
    // 36 = 2304 pixels, passed as 9216 bytes.
    const std::vector<uint32_t> page(static_cast<size_t>(kCanvasWidth) * kCanvasHeight, 0);
    window->UpdateRenderDataAsync(&render_, kCanvasWidth, kCanvasHeight, reinterpret_cast<const uint8_t*>(page.data()),
                                  static_cast<uint32_t>(page.size() * 4));
    return window;
  }

  uint32_t PaintAndRead(vesksdk::IBrowserRenderWnd* window, int32_t x, int32_t y) {
    // Cleared before each paint so that a pixel left from an earlier paint cannot pass the check.
    render_.Clear(0);
    window->OnPaint(&render_, nullptr, true, 1.0f, false);
    return render_.Canvas().PixelAt(x, y);
  }

  std::string Receive(uint32_t streamId, int32_t type) {
    // Asks for a 320x180 view. The engine's StartReceive record holds only the id and that size.
    const std::string answer = Call(kStreamService, "startReceiveView",
                                    "[" + std::to_string(streamId) + "," + std::to_string(type) + ",320,180]");
    // Recorded whatever the answer, so TearDown sends stopReceiveView even for a reception that
    // failed.
    received_.insert({streamId, type});
    return answer;
  }

  // addDivView of Alice's camera into `divId` of the test window.
  std::string AddAliceView(const std::string& divId, const std::string& extra = "") {
    // Parameters: div id, strech type 1, background colour 0, window, stream id as text, stream
    // type 1, then any extra arguments such as the optional index.
    return Call(kVideoStream, "addDivView",
                "[" + Quoted(divId) + ",1,0," + Quoted(kWindow) + "," + Quoted(std::to_string(kAlice)) + ",1" + extra +
                    "]");
  }

  static bool IsRegistered(const std::string& service, const std::string& function) {
    // Asks the central handler whether the service has this function. Used to watch registration
    // appear on join and disappear on quit.
    return J2NCenterHandler::Instance()->IsRegistered(service.c_str(), function.c_str());
  }

  // Its size matches the page handed to UpdateRenderDataAsync, so page and canvas pixels line up.
  veskhost::SoftwareRender render_{kCanvasWidth, kCanvasHeight};
  // (streamId, type) pairs that TearDown stops. As a set, a stream received twice is stopped once.
  std::set<std::pair<uint32_t, int32_t>> received_;
};

// ---- the function table ----

struct FunctionRow {
  const char* service;
  const char* function;
  // The fewest parameters the function takes. One fewer must be answered with kTooFew.
  uint32_t minParams;
};

// Every function of the seven services, in registration order.
const FunctionRow kFunctionTable[] = {
    {kStreamService, "registerEvent", 1},
    {kStreamService, "unregisterEvent", 3},
    {kStreamService, "getStreamList", 0},
    {kStreamService, "startReceiveView", 2},
    {kStreamService, "stopReceiveView", 1},
    {kStreamService, "startRenderView", 2},
    {kStreamService, "stopRenderView", 2},
    {kStreamService, "checkShare", 0},
    {kStreamService, "assignVideoToHardware", 2},
    {kStreamService, "queryVideoAssignedToHardware", 0},
    {kStreamService, "startCarousel", 0},
    {kStreamService, "stopCarousel", 0},
    {kStreamService, "queryCarouselStatus", 0},
    {kStreamService, "addStreamView", 9},
    {kStreamService, "removeStreamView", 4},
    {kVoiceService, "registerEvent", 1},
    {kVoiceService, "unregisterEvent", 2},
    {kVoiceService, "startVoip", 0},
    {kVoiceService, "startShareSystemSound", 0},
    {kVoiceService, "stopShareSystemSound", 0},
    {kVoiceService, "call", 1},
    {kVoiceService, "hangup", 1},
    {kVoiceService, "stopVoip", 0},
    {kVoiceService, "enableHearInMute", 1},
    {kVoiceService, "enableBroadcastTone", 1},
    {kVoiceService, "bindPhoneToUser", 2},
    {kVoiceService, "updatePhoneUserName", 2},
    {kVoiceService, "getVoiceInfo", 0},
    {kVoiceService, "muteAll", 0},
    {kVoiceService, "unmuteAll", 0},
    {kVoiceService, "muteUser", 1},
    {kVoiceService, "unmuteUser", 1},
    {kVoiceService, "enablePhoneUserHandUpSupport", 1},
    {kVoiceService, "updateAudioDeviceInfo", 0},
    {kVideoStream, "registerEvent", 1},
    {kVideoStream, "unregisterEvent", 2},
    {kVideoStream, "startShare", 1},
    {kVideoStream, "stopShare", 1},
    {kVideoStream, "setViewResolution", 5},
    {kVideoStream, "getStreamInfo", 1},
    {kVideoStream, "isVideoQualityLevelSupport", 1},
    {kVideoStream, "changeShareDevice", 2},
    {kVideoStream, "addDivView", 6},
    {kVideoStream, "removeDivView", 2},
    {kStreamService, "startImmersiveMode", 4},
    {kStreamService, "stopImmersiveMode", 3},
    {kStreamService, "updateImmersiveModeBackground", 3},
    {kVideoStream, "addImage2DivView", 5},
    {kVideoStream, "removeImageFromDivView", 2},
    {kVideoStream, "addImmersiveVideo", 5},
    {kVideoStream, "addImmersivePicture", 3},
    {kVideoStream, "removeImmersiveObject", 2},
    {kVideoStream, "updateRecordList", 1},
    {kVideoStream, "getVideoDevicesIdMap", 0},
    {kDesktopStream, "registerEvent", 1},
    {kDesktopStream, "unregisterEvent", 2},
    {kDesktopStream, "startShare", 4},
    {kDesktopStream, "stopShare", 0},
    {kDesktopStream, "getStreamInfo", 1},
    {kDesktopStream, "enableWatermark", 1},
    {kDesktopStream, "setWatermarkParams", 6},
    {kDesktopStream, "setWatermarkContent", 1},
    {kDesktopStream, "getScreenCount", 0},
    {kDesktopStream, "loadScreenInfo", 0},
    {kDesktopStream, "getScreenThumbnailFile", 1},
    {kDesktopStream, "getScreenInfo", 1},
    {kDesktopStream, "showUpdateThumbnail", 1},
    {kDesktopStream, "closeViewThumbnail", 0},
    {kDesktopStream, "getShareInstanceInfo", 0},
    {kDesktopStream, "composeDesktopCommentToFile", 4},
    {kDesktopStream, "getRelativeWindowInfo", 1},
    {kDesktopStream, "setMaxFrameRate", 1},
    {kIphone, "startIPhonePreView", 2},
    {kIphone, "stopIPhonePreView", 2},
    {kWhiteboardStream, "registerEvent", 1},
    {kWhiteboardStream, "unregisterEvent", 2},
    {kWhiteboardStream, "startShare", 3},
    {kWhiteboardStream, "startShareWithAttribute", 4},
    {kWhiteboardStream, "stopShare", 1},
    {kWhiteboardStream, "turnToPage", 2},
    {kWhiteboardStream, "addPage", 3},
    {kWhiteboardStream, "removePage", 2},
    {kWhiteboardStream, "getPageCount", 1},
    {kWhiteboardStream, "getCurrentPageId", 1},
    {kWhiteboardStream, "getStreamInfo", 1},
    {kWhiteboardStream, "startRecordWhiteboard", 2},
    {kWhiteboardStream, "stopRecordWhiteboard", 0},
    {kWhiteboardStream, "recordUserHead", 5},
    {kWhiteboardStream, "updateAttribute", 3},
    {kWhiteboardStream, "getCurrentAttribute", 1},
    {kStreamComment, "registerEvent", 1},
    {kStreamComment, "unregisterEvent", 2},
    {kStreamComment, "openComment", 2},
    {kStreamComment, "closeComment", 2},
    {kStreamComment, "showComment", 2},
    {kStreamComment, "clearPage", 3},
    {kStreamComment, "addGraffiti", 6},
    {kStreamComment, "addFigure", 3},
    {kStreamComment, "delFigure", 2},
    {kStreamComment, "addArrowLaser", 3},
    {kStreamComment, "delArrowLaser", 2},
    {kStreamComment, "cleanUndoData", 1},
    {kStreamComment, "canUndo", 1},
    {kStreamComment, "undo", 1},
    {kStreamComment, "canRedo", 1},
    {kStreamComment, "redo", 1},
    {kStreamComment, "pullFigure", 2},
    {kStreamComment, "getNextSerial", 0},
    {kStreamComment, "updateLaserPointer", 3},
    {kStreamComment, "delLaserPointer", 1},
    {kStreamComment, "resizePage", 4},
};

// Nulls(0) is "[]" and Nulls(3) is "[null,null,null]".
std::string Nulls(uint32_t count) {
  std::string list = "[";
  for (uint32_t i = 0; i < count; ++i) list += i == 0 ? "null" : ",null";
  return list + "]";
}

TEST_F(StreamServiceTest, RegistersEveryFunctionWithItsMinimumAndTakesThemOutWithTheMeeting) {
  // Checks the table itself first, so a row added or lost shows up before any service is checked.
  ASSERT_EQ(std::size(kFunctionTable), 111u);
  Join();
  for (const FunctionRow& row : kFunctionTable) {
    SCOPED_TRACE(std::string(row.service) + "/" + row.function);
    // This ASSERT ends the whole test at the first function not registered after Join.
    ASSERT_TRUE(IsRegistered(row.service, row.function));
    if (row.minParams > 0) {
      // One parameter short, e.g. "[]" when minParams is 1, must be refused before the function
      // runs.
      EXPECT_EQ(Call(row.service, row.function, Nulls(row.minParams - 1)), kTooFew);
    }
    // Parameters of the wrong type are read as defaults, never trusted.
    EXPECT_NE(Call(row.service, row.function, Nulls(row.minParams)), kTooFew);
  }
  // The engine's quit event for the meeting. After it, no function of the table may stay
  // registered.
  vesktest::NotifyEngine("Meeting", "OnQuit", "[0]");
  for (const FunctionRow& row : kFunctionTable) EXPECT_FALSE(IsRegistered(row.service, row.function)) << row.function;
}

// ---- without the engine's stream service ----

struct CallCase {
  const char* service;
  const char* function;
  const char* params;
};

// Reuses the full fixture, with one CallCase per instance.
class StreamServiceAbsentTest : public StreamServiceTest, public testing::WithParamInterface<CallCase> {};

TEST_P(StreamServiceAbsentTest, AnswersFailureWithoutData) {
  const CallCase& c = GetParam();
  // The helper makes the call with the engine's stream service absent and checks that the answer
  // is a failure carrying no data.
  ExpectFailsWithoutStreamService(c.service, c.function, c.params);
}

// A sample from five of the services, each call with parameters that would otherwise be accepted.
INSTANTIATE_TEST_SUITE_P(
    Functions, StreamServiceAbsentTest,
    testing::Values(CallCase{kStreamService, "getStreamList", "[]"},
                    CallCase{kStreamService, "startReceiveView", "[20002,1]"},
                    CallCase{kStreamService, "stopReceiveView", "[20002,1]"},
                    CallCase{kStreamService, "startCarousel", "[]"},
                    CallCase{kVideoStream, "addDivView", R"(["d",1,0,"w","20002",1])"},
                    CallCase{kVideoStream, "getStreamInfo", "[20002]"},
                    CallCase{kVoiceService, "startVoip", "[]"},
                    CallCase{kVoiceService, "getVoiceInfo", "[]"},
                    CallCase{kWhiteboardStream, "getStreamInfo", "[0]"},
                    CallCase{kDesktopStream, "setMaxFrameRate", "[10]"}));

// ---- stream records ----

TEST_F(StreamServiceTest, GetStreamListGivesOneRecordPerStreamWithTheKeysOfItsType) {
  // Services are registered only after Join, as the function-table test shows.
  Join();
  // The answer is an envelope object whose ResultData holds the list of records.
  CefRefPtr<CefValue> answer = CefParseJSON(Call(kStreamService, "getStreamList", "[]"), JSON_PARSER_RFC);
  ASSERT_TRUE(answer);
  CefRefPtr<CefListValue> records = answer->GetDictionary()->GetList("ResultData");
  ASSERT_TRUE(records);
  ASSERT_EQ(records->GetSize(), 7u);  // four cameras, desktop, whiteboard, voice

  // The desktop list below is these camera keys without deviceId.
  const std::vector<std::string> cameraKeys = {
      "commentId",   "deviceId",    "deviceStatus", "height",     "isCommentOn", "isHidden", "isWatermarkOn",
      "shareHeight", "shareId",     "shareLeft",    "shareTop",   "shareType",   "shareWidth", "sourceId",
      "streamId",    "type",        "width"};
  const std::vector<std::string> desktopKeys = {
      "commentId", "deviceStatus", "height",    "isCommentOn", "isHidden",   "isWatermarkOn", "shareHeight",
      "shareId",   "shareLeft",    "shareTop",  "shareType",   "shareWidth", "sourceId",      "streamId",
      "type",      "width"};
  const std::vector<std::string> whiteboardKeys = {
      "associateId", "commentId", "currentPage", "height", "isHidden", "pageCount",
      "pages",       "sourceId",  "strAttribute", "streamId", "type",   "width"};
  const std::vector<std::string> voiceKeys = {"isHidden", "sourceId", "streamId", "type"};

  // Record 1 is kAlice's camera in the simulated meeting. Its ids are read with GetDouble.
  CefRefPtr<CefDictionaryValue> alice = records->GetDictionary(1);
  EXPECT_EQ(KeysOf(alice), cameraKeys);
  EXPECT_EQ(alice->GetDouble("streamId"), kAlice);
  EXPECT_EQ(alice->GetDouble("sourceId"), 10002);
  EXPECT_EQ(KeysOf(records->GetDictionary(4)), desktopKeys);
  // Type 2 marks the desktop record, the same type addDivView uses for the desktop share.
  EXPECT_EQ(records->GetDictionary(4)->GetInt("type"), 2);
  CefRefPtr<CefDictionaryValue> whiteboard = records->GetDictionary(5);
  EXPECT_EQ(KeysOf(whiteboard), whiteboardKeys);
  // The whiteboard's single page as the simulated engine reports it.
  EXPECT_EQ(vesktest::ToJson(whiteboard->GetValue("pages")),
            R"([{"pageHeight":1080,"pageId":1,"pageWidth":1920}])");
  EXPECT_EQ(KeysOf(records->GetDictionary(6)), voiceKeys);
}

TEST_F(StreamServiceTest, GetStreamInfoAnswersTheRecordOfItsOwnTypeOnly) {
  Join();
  struct Case {
    const char* service;
    uint32_t streamId;
    bool found;
  };
  // Each service looks only among records of its own type. Stream 0 exists as camera, desktop and
  // whiteboard, kAlice only as a camera, and 777 as nothing.
  const Case cases[] = {{kVideoStream, kAlice, true},     {kVideoStream, 0, true},
                        {kDesktopStream, 0, true},        {kDesktopStream, kAlice, false},
                        {kWhiteboardStream, 0, true},     {kWhiteboardStream, 777, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.service) + " " + std::to_string(c.streamId));
    const std::string answer = Call(c.service, "getStreamInfo", "[" + std::to_string(c.streamId) + "]");
    if (!c.found) {
      EXPECT_EQ(answer, "null");  // nothing written: the page reads null
      continue;
    }
    CefRefPtr<CefValue> value = CefParseJSON(answer, JSON_PARSER_RFC);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->GetDictionary()->GetDictionary("ResultData")->GetDouble("streamId"), c.streamId);
  }
}

// ---- reception and div views ----

TEST_F(StreamServiceTest, AReceivedStreamReachesItsDivViewUntilTheViewAndTheReceptionEnd) {
  Join();
  vesksdk::IBrowserRenderWnd* window = AddWindow();
  // Receiving first creates the (20002,1) frame source in the shared registry, where addDivView
  // then finds it.
  EXPECT_EQ(Receive(kAlice, 1), kTrueTrue);
  EXPECT_EQ(EngineCalls("VideoStream", "StartReceive"), std::vector<std::string>{"[20002,320,180]"});
  ASSERT_TRUE(RenderMgrRegistry::Instance().GetStream(kAlice, 1));

  EXPECT_EQ(AddAliceView("alice"), kTrueTrue);
  vesksdk::IDivVideoView* view = window->FindView("alice");
  ASSERT_NE(view, nullptr);
  // The view covers the whole canvas, so the centre pixel read below falls inside it.
  view->UpdateRect({0, 0, kCanvasWidth, kCanvasHeight});
  // A frame of Alice's picture, as the engine's render thread delivers it.
  vesksim::SimImageBuffer* frame = vesksim::SimImageBuffer::Create(32, 18);
  std::fill(frame->Pixels(), frame->Pixels() + 32 * 18, kAliceRed);
  RenderMgrRegistry::Instance().GetStream(kAlice, 1)->DeliverFrame(frame);
  // The test drops its own reference once the frame is delivered.
  frame->Release();
  // The page is transparent, so the centre pixel is the delivered frame's colour.
  EXPECT_EQ(PaintAndRead(window, kCanvasWidth / 2, kCanvasHeight / 2), kAliceRed);

  EXPECT_EQ(Call(kVideoStream, "removeDivView", "[" + Quoted(kWindow) + ",\"alice\"]"), kTrueTrue);
  EXPECT_EQ(Call(kStreamService, "stopReceiveView", "[20002,1]"), kTrueTrue);
  // Already stopped, so TearDown must not stop it again.
  received_.clear();
  EXPECT_EQ(EngineCalls("VideoStream", "StopReceive"), std::vector<std::string>{"[20002]"});
  // Stopping reception also removed the frame source from the registry.
  EXPECT_FALSE(RenderMgrRegistry::Instance().GetStream(kAlice, 1));
}

TEST_F(StreamServiceTest, AddDivViewReadsTheIndexOnlyFromASeventhArgument) {
  Join();
  AddWindow();
  Receive(kAlice, 1);
  struct Case {
    const char* extra;
    const char* logged;
  };
  // No seventh argument logs index 1, a seventh of 5 logs index 5, and an eighth argument brings
  // index 1 back, so the index is read only when there are exactly seven.
  const Case cases[] = {{"", " , index: 1"}, {",5", " , index: 5"}, {",5,9", " , index: 1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    // Captures only the log lines of this case's call.
    LogCapture log;
    EXPECT_EQ(AddAliceView("alice", c.extra), kTrueTrue);
    EXPECT_TRUE(log.Contains(std::string("BrowserRenderWnd::AddVideoView , divId: alice") + ", bgColor:0, strechType:1" +
                             c.logged))
        << log.All();
  }
}

TEST_F(StreamServiceTest, AddDivViewLogsTheCallWithTheMeetingPrefix) {
  Join();
  AddWindow();
  LogCapture log;
  AddAliceView("alice");
  // The call's log line follows a bracketed prefix ending in "]", and the second check finds that
  // this prefix starts with "[meeting-".
  EXPECT_TRUE(log.Contains("] AddDivView , window name: stream-window, streamId: 20002, divId: alice, streamType: 1, "
                           "bgColor:0, strechType:1"));
  EXPECT_TRUE(log.Contains("[meeting-"));
}

TEST_F(StreamServiceTest, AddDivViewBeforeStartReceiveViewAddsNothing) {
  Join();
  vesksdk::IBrowserRenderWnd* window = AddWindow();
  // Without startReceiveView there is no frame source for (20002,1), so the call answers
  // kFalseTrue and makes no view.
  EXPECT_EQ(AddAliceView("alice"), kFalseTrue);
  EXPECT_EQ(window->FindView("alice"), nullptr);
}

TEST_F(StreamServiceTest, AddDivViewIntoAWindowThatDoesNotExistAnswersFalse) {
  Join();
  Receive(kAlice, 1);
  // The reception exists, but no window named stream-window was added.
  EXPECT_EQ(AddAliceView("alice"), kFalseTrue);
}

TEST_F(StreamServiceTest, StopReceiveViewOfAStreamNeverReceivedLeavesEverythingAsItWas) {
  Join();
  // Stream 20003 was never received: the answer is kFalseTrue, no StopReceive reaches the engine,
  // and the lookup creates no frame source.
  EXPECT_EQ(Call(kStreamService, "stopReceiveView", "[20003,1]"), kFalseTrue);
  EXPECT_TRUE(EngineCalls("VideoStream", "StopReceive").empty());
  EXPECT_FALSE(RenderMgrRegistry::Instance().GetStream(20003, 1));
}

TEST_F(StreamServiceTest, StopRenderViewEndsTheReceptionBeforeItDropsTheFrameSource) {
  Join();
  Receive(kAlice, 1);
  // The first call stops reception and drops the frame source. The second finds nothing left and
  // answers kFalseTrue.
  EXPECT_EQ(Call(kStreamService, "stopRenderView", R"([20002,1,"x"])"), kTrueTrue);
  received_.clear();
  EXPECT_EQ(EngineCalls("VideoStream", "StopReceive"), std::vector<std::string>{"[20002]"});
  EXPECT_EQ(Call(kStreamService, "stopRenderView", R"([20002,1,"x"])"), kFalseTrue);
}

// The engine delivers into frame sources by plain pointer: a stream that does not stop
// may go on delivering, so its source stays, and the page hears that nothing stopped.
TEST_F(StreamServiceTest, AFrameSourceWhoseStreamDoesNotStopIsKept) {
  Join();
  vesksdk::IBrowserRenderWnd* window = AddWindow();
  Receive(kAlice, 1);
  // Scripts the simulated engine's StopReceive to answer false.
  vesktest::ScriptEngine("VideoStream", "StopReceive", "false");
  EXPECT_EQ(Call(kStreamService, "stopRenderView", R"([20002,1,"x"])"), kFalseTrue);
  // After the failed stop the frame source is still registered.
  EXPECT_TRUE(RenderMgrRegistry::Instance().GetStream(kAlice, 1));

  // The same through the stream monitor's stop of a stream no view shows any more.
  vesktest::ScriptEngine("VideoStream", "StopView", "false");
  // With delay zero the monitor stops the stream as soon as the posted hand-over from its last
  // view runs.
  StreamMonitor::Instance()->SetDelayClosingTime(0);
  // addStreamView parameters: window, stream id, type, div id, a 0,0,64,36 rectangle and a final
  // 1.
  EXPECT_EQ(Call(kStreamService, "addStreamView", "[" + Quoted(kWindow) + ",20002,1,\"alice\",0,0,64,36,1]"),
            kTrueTrue);
  ASSERT_NE(window->FindView("alice"), nullptr);
  EXPECT_EQ(Call(kStreamService, "removeStreamView", "[" + Quoted(kWindow) + ",20002,1,\"alice\"]"), kTrueTrue);
  // The hand-over to the monitor is posted to the UI queue, so it runs only here.
  PumpUiQueue();
  EXPECT_EQ(EngineCalls("VideoStream", "StopView"), std::vector<std::string>{"[20002]"});
  // StopView answered false, so the monitor also keeps the frame source.
  EXPECT_TRUE(RenderMgrRegistry::Instance().GetStream(kAlice, 1));
}

TEST_F(StreamServiceTest, TheDesktopShareIsReceivedIntoOneSharedFrameSource) {
  Join();
  vesksdk::IBrowserRenderWnd* window = AddWindow();
  // Stream id "0" with type 2 is the desktop share. addDivView starts its reception itself, as the
  // StartReceive record below shows.
  EXPECT_EQ(Call(kVideoStream, "addDivView", "[\"screen\",1,0," + Quoted(kWindow) + ",\"0\",2]"), kTrueTrue);
  // Recorded by hand because Receive was not used, so TearDown stops (0,2).
  received_.insert({0, 2});
  EXPECT_NE(window->FindView("screen"), nullptr);
  EXPECT_EQ(EngineCalls("DesktopStream", "StartReceive"), std::vector<std::string>{"[0]"});
  EXPECT_EQ(Call(kDesktopStream, "enableWatermark", "[true]"), kTrueTrue);
}

// ---- stream ids given as text ----

struct StreamIdCase {
  const char* streamId;  // JSON
  // The exact JSON the call must answer.
  const char* answer;
};

class StreamIdTextTest : public StreamServiceTest, public testing::WithParamInterface<StreamIdCase> {};

TEST_P(StreamIdTextTest, AddDivViewAndAddImmersiveVideoAnswerEveryStreamId) {
  Join();
  AddWindow();
  const StreamIdCase& c = GetParam();
  // Both functions read the id the same way, so each case is checked against both.
  EXPECT_EQ(Call(kVideoStream, "addDivView", "[\"d\",1,0," + Quoted(kWindow) + "," + c.streamId + ",1]"), c.answer);
  EXPECT_EQ(Call(kVideoStream, "addImmersiveVideo", "[" + Quoted(kWindow) + "," + c.streamId + ",1,1,0]"), c.answer);
}

// Answer for text that is not a plain run of decimal digits, and for null.
const char kInvalid[] = R"({"ResultData":"invalid stream id","ResultStatus":false})";
// Answer for digit text outside 0..4294967295, including "-1".
const char kOutOfRange[] = R"({"ResultData":"stream id out of range","ResultStatus":false})";

// Text ids are read strictly as digits, so "1e3" and " 42" are refused even though they name
// numbers. JSON numbers such as 1e20 and -5 reach the lookup and fail only because no such stream
// is received.
INSTANTIATE_TEST_SUITE_P(Texts, StreamIdTextTest,
                         testing::Values(StreamIdCase{R"("abc")", kInvalid}, StreamIdCase{R"("")", kInvalid},
                                         StreamIdCase{R"("42x")", kInvalid}, StreamIdCase{R"(" 42")", kInvalid},
                                         StreamIdCase{R"("1e3")", kInvalid}, StreamIdCase{R"("-")", kInvalid},
                                         StreamIdCase{"null", kInvalid},
                                         StreamIdCase{R"("4294967296")", kOutOfRange},
                                         StreamIdCase{R"("99999999999999999999999")", kOutOfRange},
                                         StreamIdCase{R"("-1")", kOutOfRange},
                                         // Well-formed ids without a received stream.
                                         StreamIdCase{R"("4294967295")", kFalseTrue},
                                         StreamIdCase{R"("20003")", kFalseTrue},
                                         // Numbers are clamped like every numeric id.
                                         StreamIdCase{"1e20", kFalseTrue}, StreamIdCase{"-5", kFalseTrue}));

TEST_F(StreamServiceTest, AWindowNameOrDivIdHoldingANulNamesNothing) {
  Join();
  vesksdk::IBrowserRenderWnd* window = AddWindow();
  Receive(kAlice, 1);
  const std::string nulWindow = std::string(kWindow) + "\\u0000x";
  // Cut at the nul, this name would equal stream-window. kFalseTrue shows that the whole name, nul
  // included, is looked up.
  EXPECT_EQ(Call(kVideoStream, "addDivView", R"(["a",1,0,")" + nulWindow + R"(","20002",1])"), kFalseTrue);
  EXPECT_EQ(Call(kVideoStream, "addDivView", "[\"alice\\u0000x\",1,0," + Quoted(kWindow) + ",\"20002\",1]"),
            kFalseTrue);
  EXPECT_EQ(window->FindView("a"), nullptr);
  EXPECT_EQ(window->FindView("alice"), nullptr);

  EXPECT_EQ(AddAliceView("alice"), kTrueTrue);
  // Neither name containing a nul removes the real view; only the exact names below do.
  EXPECT_EQ(Call(kVideoStream, "removeDivView", "[" + Quoted(kWindow) + ",\"alice\\u0000x\"]"), kFalseTrue);
  EXPECT_EQ(Call(kVideoStream, "removeDivView", "[" + Quoted(nulWindow) + ",\"alice\"]"), kFalseTrue);
  EXPECT_NE(window->FindView("alice"), nullptr);
  EXPECT_EQ(Call(kVideoStream, "removeDivView", "[" + Quoted(kWindow) + ",\"alice\"]"), kTrueTrue);
}

// ---- pictures ----

TEST_F(StreamServiceTest, AddImage2DivViewShowsThePictureOrElseTheColourAndAnswersFalseForABadPicture) {
  Join();
  vesksdk::IBrowserRenderWnd* window = AddWindow();
  struct Case {
    const char* divId;
    std::string image;
    const char* answer;
    bool added;
  };
  // colourOnly sends an empty image and answers kTrueTrue. Every case adds its div, including
  // those whose picture fails.
  const Case cases[] = {{"png", BluePngBase64(), kTrueTrue, true},
                        {"notBase64", "!!!!****", kFalseTrue, true},
                        {"notAPicture", "bm90IGEgcGljdHVyZQ==", kFalseTrue, true},
                        {"truncated", BluePngBase64().substr(0, 40), kFalseTrue, true},
                        {"colourOnly", "", kTrueTrue, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.divId);
    // Parameters: div id, 1, background colour 4278190335, window, Base64 image.
    EXPECT_EQ(Call(kVideoStream, "addImage2DivView",
                   "[" + Quoted(c.divId) + ",1,4278190335," + Quoted(kWindow) + "," + Quoted(c.image) + "]"),
              c.answer);
    EXPECT_EQ(window->FindView(c.divId) != nullptr, c.added);
  }
  // A picture that did not decode leaves its div in the background colour.
  vesksdk::IDivVideoView* bad = window->FindView("notAPicture");
  ASSERT_NE(bad, nullptr);
  bad->UpdateRect({0, 0, kCanvasWidth, kCanvasHeight});
  // The background 4278190335 written in hex is 0xFF0000FF, the pixel expected at the centre.
  EXPECT_EQ(PaintAndRead(window, kCanvasWidth / 2, kCanvasHeight / 2), 0xFF0000FFu);
  EXPECT_EQ(Call(kVideoStream, "removeImageFromDivView", "[" + Quoted(kWindow) + ",\"png\"]"), kTrueTrue);
  EXPECT_EQ(window->FindView("png"), nullptr);
  // Bad Base64 answers kFalseTrue here too. The good picture below is sent with one argument fewer
  // and still answers kTrueTrue.
  EXPECT_EQ(Call(kVideoStream, "addImmersivePicture", "[" + Quoted(kWindow) + ",\"!!!!\",2,0]"), kFalseTrue);
  EXPECT_EQ(Call(kVideoStream, "addImmersivePicture", "[" + Quoted(kWindow) + "," + Quoted(BluePngBase64()) + ",2]"),
            kTrueTrue);
}

// ---- immersive mode ----

TEST_F(StreamServiceTest, AddImmersiveVideoOfARemoteCameraAsksFor640x360OncePerCall) {
  Join();
  AddWindow();
  Receive(kAlice, 1);
  LogCapture log;
  // Each call asks the engine again, which gives two identical SetViewResolution records.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Call(kVideoStream, "addImmersiveVideo", "[" + Quoted(kWindow) + ",\"20002\",1,1,0]"), kTrueTrue);
  }
  EXPECT_EQ(EngineCalls("VideoStream", "SetViewResolution"),
            std::vector<std::string>(2, R"([20002,"stream-window","immersiveVideoDiv",640,360])"));
  EXPECT_TRUE(log.Contains("AddImmersiveVideo , change resolution to 640*360, streamId: 20002"));
}

TEST_F(StreamServiceTest, AddImmersiveVideoWithoutAFrameSourceAnswersFalse) {
  Join();
  AddWindow();
  LogCapture log;
  // The local camera (owner 10001) would show its preview, which is not running.
  EXPECT_EQ(Call(kVideoStream, "addImmersiveVideo", "[" + Quoted(kWindow) + ",\"0\",1,1,0]"), kFalseTrue);
  EXPECT_TRUE(EngineCalls("VideoStream", "SetViewResolution").empty());
  // A remote camera is still asked for the immersive picture size.
  EXPECT_EQ(Call(kVideoStream, "addImmersiveVideo", "[" + Quoted(kWindow) + ",\"20003\",1,2,0]"), kFalseTrue);
  // Remote stream 20003 was never received, yet the resolution is requested before the frame
  // source lookup fails.
  EXPECT_EQ(EngineCalls("VideoStream", "SetViewResolution"),
            std::vector<std::string>{R"([20003,"stream-window","immersiveVideoDiv",640,360])"});
  EXPECT_TRUE(log.Contains("AddImmersiveVideo but no pRenderMgr, maybe js dont call start receive, window name: "
                           "stream-window"));
}

// ---- the older stream views and the stream monitor ----

TEST_F(StreamServiceTest, RemovingTheLastStreamViewHandsTheStreamToTheMonitor) {
  Join();
  vesksdk::IBrowserRenderWnd* window = AddWindow();
  Receive(kAlice, 1);
  // The same view is added and removed twice, so the parameter lists are built once.
  const std::string add = "[" + Quoted(kWindow) + ",20002,1,\"alice\",0,0,64,36,1]";
  const std::string remove = "[" + Quoted(kWindow) + ",20002,1,\"alice\"]";

  EXPECT_EQ(Call(kStreamService, "addStreamView", add), kTrueTrue);
  ASSERT_NE(window->FindView("alice"), nullptr);
  // The shared monitor may hold items from earlier tests, so counts are compared with this
  // baseline.
  const size_t pendingBefore = StreamMonitor::Instance()->pendingCount();
  EXPECT_EQ(Call(kStreamService, "removeStreamView", remove), kTrueTrue);
  // Removal hands the stream over through the UI queue, and PumpUiQueue runs that hand-over.
  PumpUiQueue();
  EXPECT_EQ(EngineCalls("VideoStream", "RemoveView"), std::vector<std::string>{R"([20002,"stream-window","alice"])"});
  EXPECT_EQ(StreamMonitor::Instance()->pendingCount(), pendingBefore + 1);
  // With the default delay, nothing is stopped yet.
  EXPECT_TRUE(EngineCalls("VideoStream", "StopView").empty());

  // Shown again within the delay: the pending stop is withdrawn.
  EXPECT_EQ(Call(kStreamService, "addStreamView", add), kTrueTrue);
  EXPECT_EQ(StreamMonitor::Instance()->pendingCount(), pendingBefore);

  // Without a delay the stream stops as its last view leaves.
  StreamMonitor::Instance()->SetDelayClosingTime(0);
  EXPECT_EQ(Call(kStreamService, "removeStreamView", remove), kTrueTrue);
  PumpUiQueue();
  EXPECT_EQ(EngineCalls("VideoStream", "StopView"), std::vector<std::string>{"[20002]"});
  // Here StopView succeeded, so the frame source is gone, unlike when the engine refuses the stop.
  EXPECT_FALSE(RenderMgrRegistry::Instance().GetStream(kAlice, 1));
}

TEST_F(StreamServiceTest, RemovingTheLastDesktopStreamViewStopsTheDesktopViewThroughTheMonitor) {
  Join();
  AddWindow();
  StreamMonitor::Instance()->SetDelayClosingTime(0);
  // Desktop stream 0 of type 2 is shown without a prior Receive.
  EXPECT_EQ(Call(kStreamService, "addStreamView", "[" + Quoted(kWindow) + ",0,2,\"screen\",0,0,64,36,1]"), kTrueTrue);
  EXPECT_EQ(Call(kStreamService, "removeStreamView", "[" + Quoted(kWindow) + ",0,2,\"screen\"]"), kTrueTrue);
  PumpUiQueue();
  EXPECT_EQ(EngineCalls("DesktopStream", "StopView"), std::vector<std::string>{"[0]"});
  // The desktop item goes to the desktop stream's StopView and never to the camera's.
  EXPECT_TRUE(EngineCalls("VideoStream", "StopView").empty());
}

TEST_F(StreamServiceTest, AddStreamViewOfACameraNotReceivedAnswersFalse) {
  Join();
  vesksdk::IBrowserRenderWnd* window = AddWindow();
  // Stream 20003 was never received, so there is no frame source and no view.
  EXPECT_EQ(Call(kStreamService, "addStreamView", "[" + Quoted(kWindow) + ",20003,1,\"bob\",0,0,64,36,1]"),
            kFalseTrue);
  EXPECT_EQ(window->FindView("bob"), nullptr);
}

// ---- voice ----

struct PhoneCase {
  const char* function;
  const char* params;
  const char* engineCall;  // the engine's record: audio stream id, then the phone list
  const char* answer;
};

class PhoneListTest : public StreamServiceTest, public testing::WithParamInterface<PhoneCase> {};

TEST_P(PhoneListTest, HandsTheEngineTheEntriesOfTheRightType) {
  Join();
  const PhoneCase& c = GetParam();
  // The cases name only call or hangup, so any name other than call means Hangup.
  const std::string operation = std::string(c.function) == "call" ? "Call" : "Hangup";
  EXPECT_EQ(Call(kVoiceService, c.function, c.params), c.answer);
  EXPECT_EQ(EngineCalls("AudioStream", operation), std::vector<std::string>{Normalized(c.engineCall)});
}

// call keeps only object entries: "skipped" and 7 are dropped, userID 1e12 becomes 4294967295, and
// a numeric phoneNum and a missing userName become "". A bare object instead of a list gives the
// engine an empty list and kFalseTrue. hangup keeps only text entries, as phone numbers with
// userID 0 and an empty name. An empty list still reaches the engine but answers kFalseTrue.
INSTANTIATE_TEST_SUITE_P(
    Lists, PhoneListTest,
    testing::Values(
        PhoneCase{"call", R"([[{"userID":5,"phoneNum":"123","userName":"Ann"},"skipped",7,{"userID":1e12,"phoneNum":8}]])",
                  R"([0,[{"userID":5,"phoneNum":"123","userName":"Ann"},{"userID":4294967295,"phoneNum":"","userName":""}]])",
                  kTrueTrue},
        PhoneCase{"call", R"([{"userID":5}])", "[0,[]]", kFalseTrue},
        PhoneCase{"hangup", R"([["555",3,{"phoneNum":"x"},"777"]])",
                  R"([0,[{"userID":0,"phoneNum":"555","userName":""},{"userID":0,"phoneNum":"777","userName":""}]])",
                  kTrueTrue},
        PhoneCase{"hangup", "[[]]", "[0,[]]", kFalseTrue}));

TEST_F(StreamServiceTest, VoiceFunctionsReachTheAudioStream) {
  Join();
  // Each voice call reaches the engine with audio stream id 0 first, as the records below show.
  const CallCase cases[] = {{kVoiceService, "muteUser", "[10002]"},
                            {kVoiceService, "bindPhoneToUser", R"(["555",10003])"},
                            {kVoiceService, "enableBroadcastTone", "[true]"}};
  for (const CallCase& c : cases) EXPECT_EQ(Call(c.service, c.function, c.params), kTrueTrue) << c.function;
  EXPECT_EQ(EngineCalls("AudioStream", "MuteUser"), std::vector<std::string>{"[0,10002]"});
  EXPECT_EQ(EngineCalls("AudioStream", "BindPhoneToUser"), std::vector<std::string>{R"([0,"555",10003])"});
  EXPECT_EQ(EngineCalls("AudioStream", "EnableBroadcastTone"), std::vector<std::string>{"[0,true]"});
  // getVoiceInfo's ResultData must hold exactly these seven keys.
  CefRefPtr<CefValue> info = CefParseJSON(Call(kVoiceService, "getVoiceInfo", "[]"), JSON_PARSER_RFC);
  ASSERT_TRUE(info);
  EXPECT_EQ(KeysOf(info->GetDictionary()->GetDictionary("ResultData")),
            (std::vector<std::string>{"lockAssociate", "muteAll", "muteAssociate", "muteOperator", "phoneLock",
                                      "phoneRecording", "recording"}));
}

// ---- events ----

using EventCase = vesktest::StreamEventCase;

class StreamEventTest : public StreamServiceTest, public testing::WithParamInterface<EventCase> {};

// The helper fires the engine event and checks what the listening page receives.
TEST_P(StreamEventTest, ReachesThePageWithItsPayload) { ExpectEventReachesPage(kStreamService, GetParam()); }

// Each case gives the engine event, its arguments, the page event name and the payload.
// OnEnableHearInMuteResult reaches the page as onEnableHeartInMuteResult. An event with no
// arguments arrives as true, and a single value arrives bare, as OnMuteFailed's 7 does.
INSTANTIATE_TEST_SUITE_P(
    Events, StreamEventTest,
    testing::Values(
        EventCase{"OnStreamRemoved", "[1,20003]", "onStreamRemoved", R"({"streamId":20003,"type":1})"},
        EventCase{"OnAssignVideoToHardwareResult", "[0,20002]", "onAssignVideoToHardwareResult",
                  R"({"result":0,"streamId":20002})"},
        EventCase{"OnQueryCarouselStatusResult", "[0,1]", "onQueryCarouselStatusResult", R"({"result":0,"status":1})"},
        EventCase{"OnVideoShareStarted", R"(["cam-1",0,true])", "onVideoShareStarted",
                  R"({"deviceId":"cam-1","streamId":0,"succeed":true})"},
        EventCase{"OnVideoDevicesIdMapChanged", R"(["cam-2",3])", "onVideoDevicesIdMapChanged",
                  R"({"deviceId":"cam-2","indexId":3})"},
        EventCase{"OnCallFailed", R"([-3,"555"])", "onCallFailed", R"({"errorCode":-3,"phoneNumber":"555"})"},
        EventCase{"OnEnableHearInMuteResult", "[0,true]", "onEnableHeartInMuteResult",
                  R"({"bEnable":true,"errorCode":0})"},
        EventCase{"OnCallSuccess", "[]", "onCallSuccess", "true"},
        EventCase{"OnMuteFailed", "[7]", "onMuteFailed", "7"}));

TEST_F(StreamServiceTest, AnAddedStreamReachesThePageAsAStreamRecord) {
  Join();
  // Registers a page callback for onStreamAdded on the video stream service.
  CefRefPtr<FakeCallback> page = Listen(kVideoStream, "onStreamAdded");
  // A command to the simulated engine adding stream 20009 with source 10009 and device cam-9.
  vesktest::Engine(R"({"cmd":"addStream","type":1,"streamId":20009,"sourceId":10009,"deviceId":"cam-9"})");
  // The event reaches the page through the UI queue.
  PumpUiQueue();
  ASSERT_EQ(page->successes.size(), 1u);
  CefRefPtr<CefValue> event = CefParseJSON(page->successes[0], JSON_PARSER_RFC);
  ASSERT_TRUE(event);
  // Event payloads sit under CallbackData, where answers use ResultData.
  CefRefPtr<CefDictionaryValue> record = event->GetDictionary()->GetDictionary("CallbackData");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetDouble("streamId"), 20009);
  EXPECT_EQ(record->GetDouble("sourceId"), 10009);
  EXPECT_EQ(record->GetString("deviceId").ToString(), "cam-9");
}

TEST_F(StreamServiceTest, AnsweredCallsReportTheirOutcomeAsEvents) {
  Join();
  CefRefPtr<FakeCallback> page = Listen(kVoiceService, "onCallSuccess");
  // The call answers at once. Its outcome event follows only when the UI queue is pumped.
  EXPECT_EQ(Call(kVoiceService, "call", R"([[{"userID":1,"phoneNum":"9"}]])"), kTrueTrue);
  PumpUiQueue();
  // The no-argument success event arrives as true under CallbackData.
  EXPECT_EQ(page->successes, std::vector<std::string>{R"({"CallbackData":true})"});
}

}  // namespace
