// The whiteboard functions of the stream service, the recording of a page into a
// whiteboard and the whiteboard events, through the SDK's exports and the simulated
// engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "VideoComposition/RenderWndMgr.h"
#include "bridge/StreamTestSupport.h"
#include "include/cef_parser.h"
#include "support/LogCapture.h"
#include "vesk/composition/IBrowserRenderWnd.h"

namespace {

using vesktest::EngineCalls;
using vesktest::kFalseTrue;
using vesktest::kTrueTrue;
using vesktest::LogCapture;

// Page-side service name that every whiteboard call and event listener in this file uses.
const char kWhiteboardStream[] = "OvRoom4CEF.WhiteboardStream";

// Name of the render window the recording tests open and record from; the same text appears inside
// several expected log lines.
const char kWindow[] = "whiteboard-page";
constexpr uint32_t kBoard = 7;  // a whiteboard the test adds; 0 is the local one

class StreamWhiteboardTest : public vesktest::StreamPageTest {
 protected:
  // Forwards its value to SdkPageTest's constructor, as the share fixture does, with a value of
  // its own.
  StreamWhiteboardTest() : StreamPageTest(0x7a03) {}

  // RenderWndMgr is reached through Instance(), so a window left open would outlive the test. It
  // is removed before the base teardown, also in tests that already removed it themselves.
  void TearDown() override {
    vesksdk::RenderWndMgr::Instance()->RemoveRenderWnd(kWindow);
    SdkPageTest::TearDown();
  }

  std::string Board(const std::string& function, const std::string& params) {
    return Call(kWhiteboardStream, function, params);
  }

  // Asks the simulated engine to add a stream of type 3, the type RecordedFrames reads as a
  // whiteboard, with source 10002. It then pumps the UI queue so the SDK has seen the new stream
  // before a recording is started on it.
  static void AddWhiteboard(uint32_t streamId) {
    vesktest::Engine(R"({"cmd":"addStream","type":3,"streamId":)" + std::to_string(streamId) +
                     R"(,"sourceId":10002})");
    vesktest::PumpUiQueue();
  }

  // Registers the window under kWindow with a null second argument and returns the manager's
  // lookup of it; callers mostly ignore the pointer and work by name.
  static vesksdk::IBrowserRenderWnd* OpenWindow() {
    vesksdk::RenderWndMgr::Instance()->AddRenderWnd(kWindow, nullptr);
    return vesksdk::RenderWndMgr::Instance()->GetRenderWnd(kWindow);
  }

  // One 4x2 page picture, as the host hands it to the window.
  static void FeedPage() {
    // Four by two pixels at four bytes each is 32 bytes, all 0x7f. The buffer is static, so every
    // call hands the same memory to UpdatePageData.
    static const std::vector<uint8_t> pixels(4 * 2 * 4, 0x7f);
    vesksdk::RenderWndMgr::Instance()->GetRenderWnd(kWindow)->UpdatePageData(
        4, 2, pixels.data(), static_cast<uint32_t>(pixels.size()));
  }

  // The page pictures whiteboard `streamId` received while recording (-1 without it).
  static int RecordedFrames(uint32_t streamId) {
    // Reads the engine's stream list as strict JSON; if parsing fails, the list stays null, the
    // loop never runs and the answer is -1.
    CefRefPtr<CefValue> answer =
        CefParseJSON(CefString(vesktest::Engine(R"({"cmd":"streams"})")), JSON_PARSER_RFC);
    CefRefPtr<CefListValue> streams = answer ? answer->GetDictionary()->GetList("streams") : nullptr;
    for (size_t i = 0; streams && i < streams->GetSize(); ++i) {
      CefRefPtr<CefDictionaryValue> stream = streams->GetDictionary(i);
      // Only a type-3 stream with a matching id counts; the id is read as int and cast, so it
      // compares as the unsigned value the caller passed.
      if (stream->GetInt("type") == 3 && static_cast<uint32_t>(stream->GetInt("streamId")) == streamId) {
        return stream->GetInt("recordedFrames");
      }
    }
    return -1;
  }

  // Builds the page arguments with the window name first, then the group id, e.g.
  // ["whiteboard-page",7] for kBoard; the engine's StartRecord then receives [7].
  std::string StartRecording(uint32_t groupId) {
    return Board("startRecordWhiteboard", std::string("[\"") + kWindow + "\"," + std::to_string(groupId) + "]");
  }
};

// One row of the whiteboard call table. There is no service or object column because every row
// targets the same page service and engine object.
struct WhiteboardCallCase {
  const char* function;
  const char* params;
  const char* operation;
  const char* engineArgs;  // as the engine recorded them: the stream id first
  const char* answer;
};

class WhiteboardCallTest : public StreamWhiteboardTest, public testing::WithParamInterface<WhiteboardCallCase> {};

TEST_P(WhiteboardCallTest, ReachesTheWhiteboardWithTruncatedNumbersAndAnswersItsValue) {
  const WhiteboardCallCase& c = GetParam();
  ExpectCallReachesEngine(kWhiteboardStream, "WhiteboardStream", c);
}

// The engine columns are unused here: every row, valid or not, answers kNoService once the meeting
// offers no stream service.
TEST_P(WhiteboardCallTest, WithoutTheStreamServiceAnswersFalseAlone) {
  const WhiteboardCallCase& c = GetParam();
  ExpectFailsWithoutStreamService(kWhiteboardStream, c.function, c.params);
}

// Numbers reach the engine truncated toward zero (2.9 becomes 2, -3.9 becomes -3, and 0.9 selects
// whiteboard 0). For startShare and startShareWithAttribute, stream id 0 is put ahead of the
// page's values. Answers are the engine's own values for the local whiteboard, which holds one
// page, so page count and current page id are both 1.
INSTANTIATE_TEST_SUITE_P(
    Functions, WhiteboardCallTest,
    testing::Values(
        WhiteboardCallCase{"startShare", "[1, 2.9, -3.9]", "StartShare", "[0,1,2,-3]", kTrueTrue},
        WhiteboardCallCase{"startShareWithAttribute", R"([1, 2, 3, "mode=a"])", "StartShareWithAttribute",
                           R"([0,1,2,3,"mode=a"])", kTrueTrue},
        WhiteboardCallCase{"stopShare", "[0]", "StopShare", "[0]", kFalseTrue},  // it was not shared
        WhiteboardCallCase{"turnToPage", "[0, 1.5]", "TurnToPage", "[0,1]", kTrueTrue},
        WhiteboardCallCase{"addPage", "[0.9, 800, 600]", "AddPage", "[0,800,600]", kTrueTrue},
        WhiteboardCallCase{"removePage", "[0, 42]", "RemovePage", "[0,42]", kFalseTrue},
        WhiteboardCallCase{"getPageCount", "[0]", "GetPageCount", "[0]", R"({"ResultData":1,"ResultStatus":true})"},
        WhiteboardCallCase{"getCurrentPageId", "[0]", "GetCurrentPageId", "[0]",
                           R"({"ResultData":1,"ResultStatus":true})"},
        WhiteboardCallCase{"recordUserHead", R"([0, 1, 2, 3, "head"])", "RecordUserHead", R"([0,1,2,3,"head"])",
                           kTrueTrue},
        WhiteboardCallCase{"updateAttribute", R"([0, 5, "a=1"])", "UpdateAttribute", R"([0,5,"a=1"])", kTrueTrue},
        WhiteboardCallCase{"getCurrentAttribute", "[0]", "GetCurrentAttribute", "[0]",
                           R"({"ResultData":"","ResultStatus":true})"},
        // Untrusted input: wrong types read as 0 or "", huge numbers clamp.
        WhiteboardCallCase{"turnToPage", R"([0, "2"])", "TurnToPage", "[0,0]", kFalseTrue},
        WhiteboardCallCase{"addPage", "[0, 1e300, -1e300]", "AddPage", "[0,2147483647,-2147483648]", kTrueTrue},
        WhiteboardCallCase{"updateAttribute", "[0, null, 12]", "UpdateAttribute", R"([0,0,""])", kTrueTrue}));

// Whiteboard 999 does not exist, so every call answers with false data and none reaches any
// WhiteboardStream operation.
TEST_F(StreamWhiteboardTest, MissingWhiteboardAnswersTrueWithFalseData) {
  Join();
  for (const auto& [function, params] : std::vector<std::pair<const char*, const char*>>{
           {"stopShare", "[999]"},
           {"turnToPage", "[999, 1]"},
           {"addPage", "[999, 1, 1]"},
           {"getPageCount", "[999]"},
           {"getCurrentAttribute", "[999]"},
           {"recordUserHead", R"([999, 1, 2, 3, "x"])"}}) {
    EXPECT_EQ(Board(function, params), kFalseTrue) << function;
  }
  EXPECT_TRUE(EngineCalls("WhiteboardStream", "").empty());
}

// The whiteboard, then the window, then the recording: starting a recording needs both the named
// window and the whiteboard whose id is the group.
TEST_F(StreamWhiteboardTest, RecordingHandsEveryPagePictureToTheWhiteboardUntilStopped) {
  Join();
  AddWhiteboard(kBoard);
  OpenWindow();
  LogCapture log;

  // One StartRecord call carries the group id, and the log then reports the callback registration
  // on the window.
  EXPECT_EQ(StartRecording(kBoard), kTrueTrue);
  EXPECT_EQ(EngineCalls("WhiteboardStream", "StartRecord"), std::vector<std::string>{"[7]"});
  EXPECT_TRUE(log.Contains("do.it whiteboard StartRecordWhiteboard name:[whiteboard-page] GroupID:[7]"));
  EXPECT_TRUE(log.Contains("StartRecordWhiteboard RegisterDataCallback id:"));
  FeedPage();
  FeedPage();
  // Two pictures fed, two frames recorded: each UpdatePageData reaches the registered callback
  // once.
  EXPECT_EQ(RecordedFrames(kBoard), 2);

  // Stop takes no arguments, because the recording remembers the window and callback id it started
  // with.
  EXPECT_EQ(Board("stopRecordWhiteboard", "[]"), kTrueTrue);
  EXPECT_EQ(EngineCalls("WhiteboardStream", "StopRecord"), std::vector<std::string>{"[7]"});
  EXPECT_TRUE(log.Contains("do.it whiteboard StopRecordWhiteboard name:whiteboard-page, recordCallbackID:"));
  EXPECT_TRUE(log.Contains("StopRecordWhiteboard UnRegisterDataCallback id:"));
  FeedPage();
  // The count is still 2 after the third picture, so the callback was really taken off the window.
  EXPECT_EQ(RecordedFrames(kBoard), 2);
}

TEST_F(StreamWhiteboardTest, RecordingTwiceLeavesExactlyOneCallback) {
  Join();
  AddWhiteboard(kBoard);
  OpenWindow();
  ASSERT_EQ(StartRecording(kBoard), kTrueTrue);
  FeedPage();

  LogCapture log;
  // Starting again over a running recording first unregisters the old callback, then registers the
  // new one.
  ASSERT_EQ(StartRecording(kBoard), kTrueTrue);
  EXPECT_TRUE(log.Contains("StartRecordWhiteboard UnRegisterDataCallback id:"));
  // The window's callback count after the new registration.
  EXPECT_TRUE(log.Contains(", size:1"));
  EXPECT_FALSE(log.Contains(", size:2"));
  const int before = RecordedFrames(kBoard);  // the window hands the last page to a new callback
  FeedPage();
  // Exactly one more frame per picture shows a single callback; a leftover second one would add
  // two.
  EXPECT_EQ(RecordedFrames(kBoard), before + 1);
}

TEST_F(StreamWhiteboardTest, StopAfterTheWindowWasRemovedClearsTheRecordingWithoutError) {
  Join();
  AddWhiteboard(kBoard);
  OpenWindow();
  ASSERT_EQ(StartRecording(kBoard), kTrueTrue);
  // With the window gone, the stop below has no window to unregister from and logs no
  // unregistration.
  vesksdk::RenderWndMgr::Instance()->RemoveRenderWnd(kWindow);

  LogCapture log;
  // The first stop still answers true and clears the remembered window name and callback id, which
  // the second stop logs as empty and 0.
  EXPECT_EQ(Board("stopRecordWhiteboard", "[]"), kTrueTrue);
  EXPECT_FALSE(log.Contains("StopRecordWhiteboard UnRegisterDataCallback"));
  EXPECT_EQ(Board("stopRecordWhiteboard", "[]"), kFalseTrue);  // nothing left to stop
  EXPECT_TRUE(log.Contains("StopRecordWhiteboard name:, recordCallbackID:0"));
  EXPECT_TRUE(log.Contains("err! whiteboard is nullptr"));
}

TEST_F(StreamWhiteboardTest, RecordingNeedsTheWindowAWhiteboardAndANonZeroGroup) {
  Join();
  AddWhiteboard(kBoard);
  OpenWindow();
  // Rejected in turn: an unknown window, a group with no whiteboard, group 0, and the two
  // arguments in swapped order; each logs an error with the whiteboard pointer it looked up.
  for (const char* params : {R"(["no-such-window", 7])", R"(["whiteboard-page", 999])", R"(["whiteboard-page", 0])",
                             R"([7, "whiteboard-page"])"}) {
    LogCapture log;
    EXPECT_EQ(Board("startRecordWhiteboard", params), kFalseTrue) << params;
    EXPECT_TRUE(log.Contains("err! StartRecordWhiteboard whiteboard:0x")) << params;
  }
  // No rejected start reaches StartRecord, so each of these checks happens before the engine is
  // asked.
  EXPECT_TRUE(EngineCalls("WhiteboardStream", "StartRecord").empty());
}

TEST_F(StreamWhiteboardTest, RefusedRecordingRegistersNoCallback) {
  Join();
  AddWhiteboard(kBoard);
  OpenWindow();
  // The engine refuses the recording. The bridge answers with false data and, because registration
  // only follows the engine's consent, registers no callback on the window.
  vesktest::ScriptEngine("WhiteboardStream", "StartRecord", "false");
  LogCapture log;
  EXPECT_EQ(StartRecording(kBoard), kFalseTrue);
  EXPECT_TRUE(log.Contains("err! StartRecordWhiteboard false"));
  EXPECT_FALSE(log.Contains("RegisterDataCallback id:"));
}

// The engine frees a removed whiteboard at once and reports the removal later: a page
// picture painted in between must not reach it, and the report ends the recording.
TEST_F(StreamWhiteboardTest, WhiteboardRemovedWhileRecordingIsNeverFedAgain) {
  Join();
  AddWhiteboard(kBoard);
  OpenWindow();
  ASSERT_EQ(StartRecording(kBoard), kTrueTrue);

  // The engine drops whiteboard 7 at once, but its removal report waits on the UI queue until the
  // pump below.
  vesktest::Engine(R"({"cmd":"removeStream","type":3,"streamId":7})");
  FeedPage();  // before the removal is reported
  LogCapture log;
  // Delivering the report ends the recording and unregisters its callback from the window.
  vesktest::PumpUiQueue();
  EXPECT_TRUE(log.Contains("UnRegisterDataCallback id:"));
  FeedPage();
  // The recording is already gone, so stop has nothing to stop and logs the missing whiteboard.
  EXPECT_EQ(Board("stopRecordWhiteboard", "[]"), kFalseTrue);
  EXPECT_TRUE(log.Contains("err! whiteboard is nullptr"));
}

TEST_F(StreamWhiteboardTest, MeetingEndDuringARecordingUnregistersTheCallback) {
  Join();
  AddWhiteboard(kBoard);
  OpenWindow();
  ASSERT_EQ(StartRecording(kBoard), kTrueTrue);
  LogCapture log;
  // Ending the meeting unregisters the recording's callback without any stop call from the page.
  vesktest::NotifyEngine("Meeting", "OnQuit", "[0]");
  EXPECT_TRUE(log.Contains("UnRegisterDataCallback id:"));
  FeedPage();  // reaches nobody
}

using WhiteboardEventCase = vesktest::StreamEventCase;

class WhiteboardEventTest : public StreamWhiteboardTest, public testing::WithParamInterface<WhiteboardEventCase> {};

TEST_P(WhiteboardEventTest, ReachesThePageWithItsKeys) { ExpectEventReachesPage(kWhiteboardStream, GetParam()); }

// The instance-added events carry only two arguments. The rest of the payload, such as the single
// 1920x1080 page and the 10001 ids, comes from the engine's whiteboard 0, and the attribute
// variant adds an empty strAttribute. Page events map by position: [0, 10002, 5, 2, 800, 600]
// becomes status 0, operatorId 10002, streamId 5, pageId 2, 800 wide and 600 high. A removed
// instance is reported as the bare id, 4000000000 kept intact.
INSTANTIATE_TEST_SUITE_P(
    Events, WhiteboardEventTest,
    testing::Values(
        WhiteboardEventCase{"OnWhiteboardInstanceAdded", "[3, 0]", "onWhiteboardInstanceAdded",
                            R"({"associateId":10001,"currentPage":1,"pageCount":1,)"
                            R"("pages":[{"pageHeight":1080,"pageId":1,"pageWidth":1920}],)"
                            R"("providerId":10001,"streamId":0})"},
        WhiteboardEventCase{"OnWhiteboardWiteAttributeInstanceAdded", "[3, 0]",
                            "onWhiteboardWiteAttributeInstanceAdded",
                            R"({"associateId":10001,"currentPage":1,"pageCount":1,)"
                            R"("pages":[{"pageHeight":1080,"pageId":1,"pageWidth":1920}],)"
                            R"("providerId":10001,"strAttribute":"","streamId":0})"},
        WhiteboardEventCase{"OnWhiteboardInstanceRemoved", "[4000000000]", "onWhiteboardInstanceRemoved",
                            "4000000000"},
        WhiteboardEventCase{"OnWhiteboardInstanceAttributeUpdated", R"([5, "mode=b"])",
                            "onWhiteboardInstanceAttributeUpdated", R"({"strAttribute":"mode=b","streamId":5})"},
        WhiteboardEventCase{"OnPageAdded", "[0, 10002, 5, 2, 800, 600]", "onPageAdded",
                            R"({"operatorId":10002,"pageHeight":600,"pageId":2,"pageWidth":800,"status":0,)"
                            R"("streamId":5})"},
        WhiteboardEventCase{"OnPageRemoved", "[1, 10002, 5, 2]", "onPageRemoved",
                            R"({"operatorId":10002,"pageId":2,"status":1,"streamId":5})"},
        WhiteboardEventCase{"OnTurnToPage", "[0, 10002, 5, 3]", "onTurnToPage",
                            R"({"operatorId":10002,"pageId":3,"status":0,"streamId":5})"}));

}  // namespace
