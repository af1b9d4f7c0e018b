// The comment functions of the stream service (comment layers, drawing, undo, laser
// pointers) and the comment events, through the SDK's exports and the simulated engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/StreamTestSupport.h"
#include "support/LogCapture.h"

namespace {

using vesktest::EngineCalls;
using vesktest::kFalseTrue;
using vesktest::kTrueTrue;
using vesktest::LogCapture;

// Service name through which every comment function and event below is addressed.
const char kStreamComment[] = "OvRoom4CEF.StreamComment";

class StreamCommentTest : public vesktest::StreamPageTest {
 protected:
  StreamCommentTest() : StreamPageTest(0x7a04) {}

  // Sends a call to the comment service; tests compare its returned answer with expected JSON
  // text.
  std::string Comment(const std::string& function, const std::string& params) {
    return Call(kStreamComment, function, params);
  }
};

struct CommentCallCase {
  const char* function;
  const char* params;
  // Which engine object should record the call, e.g. VideoStream, DesktopStream, WhiteboardStream
  // or StreamService.
  const char* object;  // engine object and operation reached
  const char* operation;
  // The arguments the engine should record after the page arguments were converted.
  const char* engineArgs;
  const char* answer;
};

class CommentCallTest : public StreamCommentTest, public testing::WithParamInterface<CommentCallCase> {};

// Each case must reach its engine object and operation with the converted arguments, and answer
// the engine's value.
TEST_P(CommentCallTest, ReachesTheEngineWithThePageArgumentsAndAnswersItsValue) {
  const CommentCallCase& c = GetParam();
  ExpectCallReachesEngine(kStreamComment, c.object, c);
}

// The same calls must answer false by themselves when no stream service is present.
TEST_P(CommentCallTest, WithoutTheStreamServiceAnswersFalseAlone) {
  const CommentCallCase& c = GetParam();
  ExpectFailsWithoutStreamService(kStreamComment, c.function, c.params);
}

// For openComment and closeComment the second param picks the object, 1 to VideoStream and 2 to
// DesktopStream, and is not forwarded; showComment with 2.5 also picks DesktopStream. Numbers are
// truncated toward zero, so 10.9 becomes 10 and -20.9 becomes -20. Graffiti points drop
// non-numeric entries, so [10,20.5,"x",30,null,40,50] becomes [10,20,30,40].
INSTANTIATE_TEST_SUITE_P(
    Functions, CommentCallTest,
    testing::Values(
        CommentCallCase{"openComment", "[20002, 1]", "VideoStream", "OpenComment", "[20002]", kTrueTrue},
        CommentCallCase{"openComment", "[0, 2]", "DesktopStream", "OpenComment", "[0]", kTrueTrue},
        CommentCallCase{"showComment", "[0, 2.5]", "DesktopStream", "ShowComment", "[0]", kFalseTrue},
        CommentCallCase{"closeComment", "[20003, 0]", "VideoStream", "CloseComment", "[20003]", kFalseTrue},
        CommentCallCase{"clearPage", "[0, 1, 0]", "WhiteboardStream", "ClearPage", "[0,1,0]", kTrueTrue},
        CommentCallCase{"addGraffiti", R"([0, 1, 4278190335, 2, 3, [10, 20.5, "x", 30, null, 40, 50]])",
                        "WhiteboardStream", "AddGraffiti", "[0,1,4278190335,2,3,[10,20,30,40]]", kTrueTrue},
        CommentCallCase{"addFigure", R"([0, 5, "{\"kind\":\"line\"}"])", "WhiteboardStream", "AddFigure",
                        R"([0,5,"{\"kind\":\"line\"}"])", kTrueTrue},
        CommentCallCase{"delFigure", "[0, 5]", "WhiteboardStream", "DelFigure", "[0,5]", kFalseTrue},
        CommentCallCase{"addArrowLaser", R"([0, 6, "arrow"])", "WhiteboardStream", "AddArrowLaser",
                        R"([0,6,"arrow"])", kTrueTrue},
        CommentCallCase{"delArrowLaser", "[0, 6]", "WhiteboardStream", "DelArrowLaser", "[0,6]", kFalseTrue},
        CommentCallCase{"cleanUndoData", "[0]", "WhiteboardStream", "CleanUndoData", "[0]", kTrueTrue},
        CommentCallCase{"canUndo", "[0]", "WhiteboardStream", "CanUndo", "[0]", kFalseTrue},
        CommentCallCase{"undo", "[0]", "WhiteboardStream", "Undo", "[0]", kFalseTrue},
        CommentCallCase{"canRedo", "[0]", "WhiteboardStream", "CanRedo", "[0]", kFalseTrue},
        CommentCallCase{"redo", "[0]", "WhiteboardStream", "Redo", "[0]", kFalseTrue},
        CommentCallCase{"pullFigure", "[0, 1]", "WhiteboardStream", "PullFigure", "[0,1]", kTrueTrue},
        CommentCallCase{"getNextSerial", "[]", "StreamService", "GetNextSerial", "[]",
                        R"({"ResultData":1,"ResultStatus":true})"},
        CommentCallCase{"updateLaserPointer", "[0, 10.9, -20.9]", "WhiteboardStream", "UpdateLaserPointer",
                        "[0,10,-20]", kTrueTrue},
        CommentCallCase{"delLaserPointer", "[0]", "WhiteboardStream", "DelLaserPointer", "[0]", kFalseTrue},
        CommentCallCase{"resizePage", "[0, 1, 800, 600]", "WhiteboardStream", "ResizePage", "[0,1,800,600]",
                        kTrueTrue}));

// Drawing followed by undo queries must land on the whiteboard that drew, so undo and redo
// availability change.
TEST_F(StreamCommentTest, UndoAfterDrawingAsksTheWhiteboardThatDrewIt) {
  Join();
  ASSERT_EQ(Comment("addGraffiti", "[0, 1, 255, 1, 2, [0, 0, 5, 5]]"), kTrueTrue);
  EXPECT_EQ(Comment("canUndo", "[0]"), kTrueTrue);
  EXPECT_EQ(Comment("undo", "[0]"), kTrueTrue);
  EXPECT_EQ(Comment("canRedo", "[0]"), kTrueTrue);
}

// The log line names the renderer by type: 2 gives the desktop line, while 1 and 6 give the video
// line.
TEST_F(StreamCommentTest, CloseCommentOfAnUnknownStreamLogsTheLineOfItsType) {
  Join();
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"[999, 2]", "OvStreamServiceHandler::CloseComment, why _desktopRender is nil? streamID:999"},
      {"[999, 1]", "OvStreamServiceHandler::CloseComment, why _videoRender is nil? streamID:999"},
      {"[999, 6]", "OvStreamServiceHandler::CloseComment, why _videoRender is nil? streamID:999"},
      {"[1e12, 2]", "OvStreamServiceHandler::CloseComment, why _desktopRender is nil? streamID:4294967295"}};
  for (const auto& [params, line] : cases) {
    LogCapture log;
    EXPECT_EQ(Comment("closeComment", params), kFalseTrue) << params;
    EXPECT_TRUE(log.Contains(line)) << params << "\n" << log.All();
  }
}

// Unknown whiteboard id 999 answers kFalseTrue, and the engine records no WhiteboardStream call at
// all.
TEST_F(StreamCommentTest, FunctionsOfAnUnknownWhiteboardAnswerTrueWithFalseData) {
  Join();
  for (const auto& [function, params] : std::vector<std::pair<const char*, const char*>>{
           {"clearPage", "[999, 1, 0]"},
           {"addGraffiti", "[999, 1, 0, 0, 0, [1, 2]]"},
           {"addFigure", R"([999, 1, "f"])"},
           {"undo", "[999]"},
           {"resizePage", "[999, 1, 2, 3]"}}) {
    EXPECT_EQ(Comment(function, params), kFalseTrue) << function;
  }
  EXPECT_TRUE(EngineCalls("WhiteboardStream", "").empty());
}

// Points given as a string, as an object or as a list of 65537 entries are rejected before the
// engine is called.
TEST_F(StreamCommentTest, GraffitiPointsThatAreNotABoundedListNeverReachTheEngine) {
  Join();
  // A leading 0 plus 65536 ",1" entries makes 65537 points.
  std::string tooLong = "[0, 1, 0, 0, 0, [0";
  for (int i = 0; i < 1 << 16; ++i) tooLong += ",1";
  tooLong += "]]";
  for (const std::string& params :
       {std::string(R"([0, 1, 0, 0, 0, "1,2,3,4"])"), std::string("[0, 1, 0, 0, 0, {}]"), tooLong}) {
    // Only the first 30 characters are printed on failure, to keep the huge case readable.
    EXPECT_EQ(Comment("addGraffiti", params), kFalseTrue) << params.substr(0, 30);
  }
  EXPECT_TRUE(EngineCalls("WhiteboardStream", "AddGraffiti").empty());
}

TEST_F(StreamCommentTest, FiguresAndArrowLasersAreLoggedWithStreamAndGraphicIds) {
  Join();
  LogCapture log;
  Comment("addFigure", R"([0, 5, "f"])");
  Comment("addArrowLaser", R"([0, 6, "a"])");
  // The log text, including its leading space and " , " spacing, is matched exactly.
  EXPECT_TRUE(log.Contains(" OvStreamServiceHandler::AddFigure, streamID: 0 , graphicID 5"));
  EXPECT_TRUE(log.Contains(" OvStreamServiceHandler::AddArrowLaser, streamID: 0 , graphicID 6"));
}

using CommentEventCase = vesktest::StreamEventCase;

class CommentEventTest : public StreamCommentTest, public testing::WithParamInterface<CommentEventCase> {};

// The engine event is fired and the page listener must receive the named event with the expected
// record.
TEST_P(CommentEventTest, ReachesThePageWithItsKeys) { ExpectEventReachesPage(kStreamComment, GetParam()); }

#define FIGURE_ARGS                                                                                           \
  R"({"streamId":0,"type":2,"figureId":9,"userId":10002,"pageId":1,"data":"d","color":4278190335,"style":1,)" \
  R"("width":3,"points":[1,2,3,4]})"
// The same figure as FIGURE_ARGS with its keys in sorted order, matching how the record is
// written.
#define FIGURE_RECORD                                                                                       \
  R"({"color":4278190335,"data":"d","figureId":9,"pageId":1,"points":[1,2,3,4],"streamId":0,"style":1,)" \
  R"("type":2,"userId":10002,"width":3})"

// OnAddFigures delivers several figures as one onAddFigure event with a "figures" array. The other
// events map their positional engine arguments onto named keys, e.g. OnResize [1,5,800,600]
// becomes pageId 1, streamId 5, width 800, height 600.
INSTANTIATE_TEST_SUITE_P(
    Events, CommentEventTest,
    testing::Values(
        CommentEventCase{"OnAddFigure", "[" FIGURE_ARGS "]", "onAddFigure", FIGURE_RECORD},
        CommentEventCase{"OnAddFigures", "[[" FIGURE_ARGS "," FIGURE_ARGS "]]", "onAddFigure",
                         R"({"figures":[)" FIGURE_RECORD "," FIGURE_RECORD "]}"},
        CommentEventCase{"OnClear", "[1, 5]", "onClear", R"({"pageId":1,"streamId":5})"},
        CommentEventCase{"OnDelFigure", "[5, [9, 10]]", "onDelFigure", R"({"figureIds":[9,10],"streamId":5})"},
        CommentEventCase{"OnUpdateLaserPointer", "[5, 10002]", "onUpdateLaserPointer",
                         R"({"streamId":5,"userId":10002})"},
        CommentEventCase{"OnDeleteLaserPointer", "[5, 10002]", "onDeleteLaserPointer",
                         R"({"streamId":5,"userId":10002})"},
        CommentEventCase{"OnCommentOpened", "[true, 5, 10002, 1920, 1080]", "onOpened",
                         R"({"operatorId":10002,"pageHeight":1080,"pageWidth":1920,"streamId":5})"},
        CommentEventCase{"OnCommentClosed", "[5]", "onClosed", R"({"streamId":5})"},
        CommentEventCase{"OnResize", "[1, 5, 800, 600]", "onResize",
                         R"({"height":600,"pageId":1,"streamId":5,"width":800})"},
        CommentEventCase{"OnCanUndoChanged", "[5, true]", "onCanUndoChanged", R"({"canUndo":true,"streamId":5})"},
        CommentEventCase{"OnCanRedoChanged", "[5, false]", "onCanRedoChanged",
                         R"({"canRedo":false,"streamId":5})"}));

// An unsuccessful OnCommentOpened fires no onOpened event; it only logs the failure with the
// operator and desktop stream ids.
TEST_F(StreamCommentTest, FailedOpeningIsLoggedAndFiresNothing) {
  Join();
  CefRefPtr<vesktest::FakeCallback> listener = Listen(kStreamComment, "onOpened");
  LogCapture log;
  // The leading false marks the opening as failed; the other values still appear in the log.
  vesktest::NotifyEngine("StreamService", "OnCommentOpened", "[false, 5, 10002, 0, 0]");
  EXPECT_TRUE(listener->successes.empty());
  EXPECT_TRUE(log.Contains("OnDesktopCommentOpened failed: "));
  EXPECT_TRUE(log.Contains(", operatorId: 10002, desktop streamId: 5"));
}

}  // namespace
