// The whiteboard recorder on its own: a composition window of a private registry, a
// small fake stream service and a whiteboard that knows when the engine freed it.
#include "Vesk4CEFSDK/Room/WhiteboardRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "VideoComposition/RenderWndMgr.h"
#include "include/cef_parser.h"
#include "support/Answers.h"
#include "vesk/composition/IBrowserRenderWnd.h"

using vesktest::kTrueTrue;

namespace {

using OvRoom4CEF::StreamContext;
using OvRoom4CEF::WhiteboardRecorder;

// Counts the page pictures it receives; a picture after `freed` is set would have
// reached freed memory in the engine.
class FakeWhiteboard final : public OvRoomCore::IOvWhiteboardStream {
 public:
  // Both are atomic because pictures can arrive from a painter thread while the test thread reads
  // them.
  std::atomic<int> frames{0};
  std::atomic<bool> freed{false};

  // Reports a failure for any picture that arrives after the test marked the whiteboard freed.
  void DeliverRecordFrame(const uint8_t*, uint32_t, int32_t, int32_t) override {
    if (freed) ADD_FAILURE() << "a picture reached a freed whiteboard";
    ++frames;
  }
  bool StartRecord() override { return true; }
  bool StopRecord() override { return true; }
  // Returns itself, so the recorder can reach the whiteboard interface from a generic stream.
  IOvWhiteboardStream* AsWhiteboardStream() override { return this; }

  // These values match the only pair FakeStreamService answers for in GetStream.
  int32_t GetType() override { return 3; }
  uint32_t GetStreamId() override { return 7; }
  uint32_t GetSourceId() override { return 0; }
  const char* GetDeviceId() override { return ""; }
  bool IsHidden() override { return false; }
  bool GetShareInfo(OvRoomCore::OvShareInfo&) override { return false; }
  bool OpenComment() override { return false; }
  bool CloseComment() override { return false; }
  bool ShowComment() override { return false; }
  OvRoomCore::IOvVideoStream* AsVideoStream() override { return nullptr; }
  OvRoomCore::IOvAudioStream* AsAudioStream() override { return nullptr; }
  OvRoomCore::IOvDesktopStream* AsDesktopStream() override { return nullptr; }
  bool GetWhiteboardInfo(OvRoomCore::OvWhiteboardInfo&) override { return false; }
  bool StartView() override { return false; }
  bool StopView() override { return false; }
  bool StartShare(int32_t, int32_t, int32_t) override { return false; }
  bool StartShareWithAttribute(int32_t, int32_t, int32_t, const char*) override { return false; }
  bool StopShare() override { return false; }
  bool TurnToPage(int32_t) override { return false; }
  bool AddPage(int32_t, int32_t) override { return false; }
  bool RemovePage(int32_t) override { return false; }
  int32_t GetPageCount() override { return 0; }
  int32_t GetCurrentPageId() override { return 0; }
  bool RecordUserHead(int32_t, int32_t, int32_t, const char*) override { return false; }
  bool UpdateAttribute(int32_t, const char*) override { return false; }
  const char* GetCurrentAttribute() override { return ""; }
  bool ClearPage(int32_t, int32_t) override { return false; }
  bool AddGraffiti(int32_t, uint32_t, int32_t, int32_t, const std::vector<int32_t>&) override { return false; }
  bool AddFigure(int32_t, const char*) override { return false; }
  bool DelFigure(int32_t) override { return false; }
  bool AddArrowLaser(int32_t, const char*) override { return false; }
  bool DelArrowLaser(int32_t) override { return false; }
  bool CleanUndoData() override { return false; }
  bool CanUndo() override { return false; }
  bool Undo() override { return false; }
  bool CanRedo() override { return false; }
  bool Redo() override { return false; }
  bool PullFigure(int32_t) override { return false; }
  bool UpdateLaserPointer(int32_t, int32_t) override { return false; }
  bool DelLaserPointer() override { return false; }
  bool ResizePage(int32_t, int32_t, int32_t) override { return false; }
};

// Knows whiteboard 7 while `board` is set.
class FakeStreamService final : public OvRoomCore::IOvStreamService {
 public:
  // Clearing this makes GetStream return null, as if the engine had freed the whiteboard.
  OvRoomCore::IOvWhiteboardStream* board = nullptr;

  OvRoomCore::IOvStream* GetStream(int32_t type, uint32_t streamId) override {
    return type == 3 && streamId == 7 ? board : nullptr;
  }

  void SetStreamEventHandler(OvRoomCore::IOvStreamEvent*) override {}
  void SetVideoStreamEventHandler(OvRoomCore::IOvVideoStreamEvent*) override {}
  void SetAudioStreamEventHandler(OvRoomCore::IOvAudioStreamEvent*) override {}
  void SetDesktopStreamEventHandler(OvRoomCore::IOvDesktopStreamEvent*) override {}
  void SetWhiteboardStreamEventHandler(OvRoomCore::IOvWhiteboardStreamEvent*) override {}
  void SetShareEventHandler(OvRoomCore::IOvShareEvent*) override {}
  void SetCommentEventHandler(OvRoomCore::IOvCommentEvent*) override {}
  bool GetStreamList(std::vector<OvRoomCore::IOvStream*>&) override { return false; }
  bool GetShareInstances(std::vector<OvRoomCore::IOvStream*>&) override { return false; }
  bool CheckShare(int32_t&, uint32_t&) override { return false; }
  bool AssignVideoToHardware(uint32_t, int32_t) override { return false; }
  bool QueryVideoAssignedToHardware() override { return false; }
  bool StartCarousel() override { return false; }
  bool StopCarousel() override { return false; }
  bool QueryCarouselStatus() override { return false; }
  bool StartIPhonePreView(const char*, const char*) override { return false; }
  bool StopIPhonePreView(const char*, const char*) override { return false; }
  bool GetVideoDevicesIdMap(std::vector<OvRoomCore::OvVideoDeviceIndex>&) override { return false; }
  int32_t GetNextSerial() override { return 0; }
};

class WhiteboardRecorderTest : public testing::Test {
 protected:
  WhiteboardRecorderTest() : context_(&streams_, nullptr, 10001, 1), recorder_(context_, &windows_) {
    // The registry knows a window named "page" before any test starts recording from it.
    streams_.board = &board_;
    windows_.AddRenderWnd("page", nullptr);
  }

  // Starts recording the window "page" into whiteboard stream 7.
  std::string Start() { return Answer(&WhiteboardRecorder::StartRecordWhiteboard, R"(["page", 7])"); }
  std::string Stop() { return Answer(&WhiteboardRecorder::StopRecordWhiteboard, "[]"); }

  void FeedPage() {
    // A 2 by 2 picture at 4 bytes per pixel, exactly 16 bytes.
    static const std::vector<uint8_t> pixels(2 * 2 * 4, 0x40);
    windows_.GetRenderWnd("page")->UpdatePageData(2, 2, pixels.data(), static_cast<uint32_t>(pixels.size()));
  }

  // Calls a recorder method with the parsed parameter list and null or zero for its other
  // arguments, and returns the result it writes as JSON text.
  template <class Member>
  std::string Answer(Member member, const std::string& params) {
    CefRefPtr<CefValue> parsed = CefParseJSON(CefString(params), JSON_PARSER_RFC);
    CefRefPtr<CefValue> result = CefValue::Create();
    (recorder_.*member)(parsed->GetList(), nullptr, nullptr, 0, false, nullptr, result);
    return CefWriteJSON(result, JSON_WRITER_DEFAULT).ToString();
  }

  // Declaration order matters: context_ and windows_ are built before recorder_, which is built
  // from them, and are destroyed after it.
  FakeWhiteboard board_;
  FakeStreamService streams_;
  const StreamContext context_;
  vesksdk::RenderWndMgr windows_;
  WhiteboardRecorder recorder_;
};

TEST_F(WhiteboardRecorderTest, PicturesFedFromAnotherThreadReachTheWhiteboardUntilTheRecordingStops) {
  ASSERT_EQ(Start(), kTrueTrue);
  // The painter thread is joined before the count is read, so all three pictures have been
  // delivered.
  std::thread painter([this] {
    for (int i = 0; i < 3; ++i) FeedPage();
  });
  painter.join();
  EXPECT_EQ(board_.frames, 3);

  EXPECT_EQ(Stop(), kTrueTrue);
  // After recording stops the engine may free the whiteboard, so any later picture would trip the
  // failure in DeliverRecordFrame.
  board_.freed = true;  // the engine may free it once recording stopped
  std::thread([this] { FeedPage(); }).join();
  EXPECT_FALSE(recorder_.recording());
}

TEST_F(WhiteboardRecorderTest, PictureFedOnTheUiThreadAfterTheEngineDroppedTheWhiteboardIsNotHandedOn) {
  ASSERT_EQ(Start(), kTrueTrue);
  FeedPage();
  EXPECT_EQ(board_.frames, 1);

  // Freed by the engine; its removal report has not arrived yet.
  streams_.board = nullptr;
  board_.freed = true;
  FeedPage();
  // The picture is dropped because the whiteboard can no longer be found, so the count stays at 1.
  EXPECT_EQ(board_.frames, 1);

  // Forgetting stream 7, the one being recorded, ends the recording.
  recorder_.ForgetWhiteboard(7);
  EXPECT_FALSE(recorder_.recording());
}

TEST_F(WhiteboardRecorderTest, ForgettingAnotherWhiteboardKeepsTheRecording) {
  ASSERT_EQ(Start(), kTrueTrue);
  // Stream 8 is not the recorded one, so recording and delivery go on.
  recorder_.ForgetWhiteboard(8);
  EXPECT_TRUE(recorder_.recording());
  FeedPage();
  EXPECT_EQ(board_.frames, 1);
}

TEST_F(WhiteboardRecorderTest, IncompletePicturesAreNotHandedOn) {
  ASSERT_EQ(Start(), kTrueTrue);
  // One byte short of the 16 a 2 by 2 picture needs; neither this nor the null, empty buffer below
  // reaches the whiteboard.
  const std::vector<uint8_t> shortPixels(2 * 2 * 4 - 1, 0);
  windows_.GetRenderWnd("page")->UpdatePageData(2, 2, shortPixels.data(), static_cast<uint32_t>(shortPixels.size()));
  windows_.GetRenderWnd("page")->UpdatePageData(2, 2, nullptr, 0);
  EXPECT_EQ(board_.frames, 0);
}

}  // namespace
