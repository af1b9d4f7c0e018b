// The camera-share, phone-preview and desktop-capture functions of the stream service
// and the desktop-share events, through the SDK's exports and the simulated engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/StreamTestSupport.h"
#include "support/LogCapture.h"

namespace {

using vesktest::EngineCalls;
using vesktest::kFalseTrue;
using vesktest::kNoService;
using vesktest::kTrueTrue;
using vesktest::LogCapture;


class StreamShareTest : public vesktest::StreamPageTest {
 protected:
  // Forwards its value unchanged to SdkPageTest's constructor, which StreamPageTest inherits; the
  // whiteboard fixture passes a value of its own.
  StreamShareTest() : StreamPageTest(0x7a02) {}
};

// One row of the share-call table: ExpectCallReachesEngine reads function, params, operation,
// engineArgs and answer from it, while service and object are passed as separate arguments, and
// the no-service check uses only service, function and params.
struct ShareCallCase {
  const char* service;
  const char* function;
  const char* params;
  const char* object;  // engine object and operation reached
  const char* operation;
  const char* engineArgs;
  const char* answer;
};

class ShareCallTest : public StreamShareTest, public testing::WithParamInterface<ShareCallCase> {};

// Each row runs in a freshly joined meeting, so the single engine call the helper demands can only
// come from this one page call.
TEST_P(ShareCallTest, ReachesTheEngineWithThePageArgumentsAndAnswersItsVerdict) {
  const ShareCallCase& c = GetParam();
  ExpectCallReachesEngine(c.service, c.object, c);
}

// With GetStreamService scripted to null, every row answers kNoService whatever its arguments, so
// the engine columns play no part here.
TEST_P(ShareCallTest, WithoutTheStreamServiceAnswersFalseAlone) {
  const ShareCallCase& c = GetParam();
  ExpectFailsWithoutStreamService(c.service, c.function, c.params);
}

// The rows show how page arguments become engine arguments: video-stream operations get a leading
// 0 ahead of the page's values, and fractional ids truncate (20002.9 becomes 20002). A non-string
// device or preview name becomes an empty string ([17] gives [0,""], ["phone", 3] gives
// ["phone",""]). The five-entry record list reaches the engine with three entries, 20003.7 cut to
// 20003. The answer is the engine's own verdict, for instance false for stopping a share that
// never started.
INSTANTIATE_TEST_SUITE_P(
    Functions, ShareCallTest,
    testing::Values(
        ShareCallCase{"OvRoom4CEF.VideoStream", "startShare", R"(["cam-1"])", "VideoStream", "StartShare",
                      R"([0,"cam-1"])", kTrueTrue},
        ShareCallCase{"OvRoom4CEF.VideoStream", "startShare", "[17]", "VideoStream", "StartShare", R"([0,""])",
                      kFalseTrue},
        ShareCallCase{"OvRoom4CEF.VideoStream", "stopShare", "[20002.9]", "VideoStream", "StopShare", "[20002]",
                      kFalseTrue},  // not shared
        ShareCallCase{"OvRoom4CEF.VideoStream", "changeShareDevice", R"([0, "cam-2"])", "VideoStream",
                      "ChangeShareDevice", R"([0,"cam-2"])", kFalseTrue},  // not shared
        ShareCallCase{"OvRoom4CEF.VideoStream", "updateRecordList", R"([[20002, 20003.7, "x", null, -1]])",
                      "VideoStream", "UpdateRecordList", "[0,[20002,20003,0]]", kTrueTrue},
        ShareCallCase{"OvRoom4CEF.Iphone", "startIPhonePreView", R"(["phone", "main"])", "StreamService",
                      "StartIPhonePreView", R"(["phone","main"])", kTrueTrue},
        ShareCallCase{"OvRoom4CEF.Iphone", "stopIPhonePreView", R"(["phone", 3])", "StreamService",
                      "StopIPhonePreView", R"(["phone",""])", kTrueTrue}));

// Stream 999 is unknown to the engine, so both calls succeed as calls but carry false data, unlike
// kNoService. Nothing at all is recorded on the VideoStream object, since the empty operation
// filter matches every operation.
TEST_F(StreamShareTest, StreamThatDoesNotExistAnswersTrueWithFalseData) {
  Join();
  EXPECT_EQ(Call("OvRoom4CEF.VideoStream", "stopShare", "[999]"), kFalseTrue);
  EXPECT_EQ(Call("OvRoom4CEF.VideoStream", "changeShareDevice", R"([999, "cam"])"), kFalseTrue);
  EXPECT_TRUE(EngineCalls("VideoStream", "").empty());
}

TEST_F(StreamShareTest, RecordListThatIsNotAListOfBoundedLengthNeverReachesTheEngine) {
  Join();
  // Builds a list of 1025 ones, the leading 1 plus 1024 appended, long enough that the bridge
  // rejects it.
  std::string tooLong = "[[1";
  for (int i = 0; i < 1024; ++i) tooLong += ",1";
  tooLong += "]]";
  // The four rejected shapes are a bare number, a string that only looks like a list, an object
  // and the overlong list; a failure message shows only the first 20 characters so the long one
  // stays readable.
  for (const std::string& params : {std::string("[7]"), std::string(R"(["1,2"])"), std::string("[{}]"), tooLong}) {
    EXPECT_EQ(Call("OvRoom4CEF.VideoStream", "updateRecordList", params), kFalseTrue) << params.substr(0, 20);
  }
  EXPECT_TRUE(EngineCalls("VideoStream", "UpdateRecordList").empty());
}

// These desktop-capture and share-check functions answer kNoService even though this meeting has a
// stream service. Each gets the same mixed argument list, and no DesktopStream operation and no
// CheckShare is ever recorded.
TEST_F(StreamShareTest, DesktopCaptureFunctionsAnswerFalseWithoutReachingTheEngine) {
  Join();
  const std::vector<std::pair<const char*, const char*>> functions = {
      {"OvRoom4CEF.StreamService", "checkShare"},
      {"OvRoom4CEF.DesktopStream", "startShare"},
      {"OvRoom4CEF.DesktopStream", "stopShare"},
      {"OvRoom4CEF.DesktopStream", "getScreenCount"},
      {"OvRoom4CEF.DesktopStream", "loadScreenInfo"},
      {"OvRoom4CEF.DesktopStream", "getScreenThumbnailFile"},
      {"OvRoom4CEF.DesktopStream", "getScreenInfo"},
      {"OvRoom4CEF.DesktopStream", "showUpdateThumbnail"},
      {"OvRoom4CEF.DesktopStream", "closeViewThumbnail"},
      {"OvRoom4CEF.DesktopStream", "getShareInstanceInfo"},
      {"OvRoom4CEF.DesktopStream", "composeDesktopCommentToFile"},
      {"OvRoom4CEF.DesktopStream", "getRelativeWindowInfo"}};
  for (const auto& [service, function] : functions) {
    EXPECT_EQ(Call(service, function, R"([1, 0, 0, "x"])"), kNoService) << function;
  }
  EXPECT_TRUE(EngineCalls("DesktopStream", "").empty());
  EXPECT_TRUE(EngineCalls("StreamService", "CheckShare").empty());
}

using ShareEventCase = vesktest::StreamEventCase;

class ShareEventTest : public StreamShareTest, public testing::WithParamInterface<ShareEventCase> {};

// Every engine event in this table is raised on the StreamService object yet delivered to
// listeners of the page's DesktopStream service.
TEST_P(ShareEventTest, ReachesThePageWithItsKeys) { ExpectEventReachesPage("OvRoom4CEF.DesktopStream", GetParam()); }

// Arguments map to payload keys by position: [1, 10002, 3, 10, 44] becomes result 1, operatorId
// 10002, streamId 3, shareType 10 and shareId 44. A stopped share carries the bare stream id
// rather than an object, and a negative left edge stays negative. A stream id of 4000000000,
// beyond the signed 32-bit range, is kept intact.
INSTANTIATE_TEST_SUITE_P(
    Events, ShareEventTest,
    testing::Values(
        ShareEventCase{"OnDesktopShareStarted", "[1, 10002, 3, 10, 44]", "onDesktopShareStarted",
                       R"({"operatorId":10002,"result":1,"shareId":44,"shareType":10,"streamId":3})"},
        ShareEventCase{"OnDesktopShareStopped", "[3]", "onDesktopShareStopped", "3"},
        ShareEventCase{"OnDesktopShareStopFailed", "[-2, 10003, 3]", "onDesktopShareStopFailed",
                       R"({"ownerId":10003,"result":-2,"streamId":3})"},
        ShareEventCase{"OnDesktopDeviceStatus", "[3, 2]", "onDesktopDeviceStatus", R"({"status":2,"streamId":3})"},
        ShareEventCase{"OnDesktopShareRect", "[3, -10, 20, 640, 480]", "onDesktopShareRect",
                       R"({"height":480,"left":-10,"streamId":3,"top":20,"width":640})"},
        ShareEventCase{"OnDesktopViewSize", "[4000000000, 1920, 1080]", "onDesktopViewSize",
                       R"({"height":1080,"streamId":4000000000,"width":1920})"},
        ShareEventCase{"OnRobShareStatus", "[1]", "onRobShareStatus", R"({"status":1})"},
        ShareEventCase{"OnInstanceHidden", "[3, true]", "onInstanceHidden", R"({"isHidden":true,"streamId":3})"}));

TEST_F(StreamShareTest, DesktopDeviceStatusIsLogged) {
  Join();
  LogCapture log;
  // The status event is checked in the log rather than on the page, so no listener is registered
  // for it.
  vesktest::NotifyEngine("StreamService", "OnDesktopDeviceStatus", "[3, 2]");
  EXPECT_TRUE(log.Contains("OnDesktopDeviceStatus: 3, status: 2"));
}

}  // namespace
