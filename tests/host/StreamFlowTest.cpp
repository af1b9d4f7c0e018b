// Received video end to end through vesk-host --stdio: four participants' streams in
// a 2x2 grid of one composition window, painted and written to a PNG file whose pixels
// tell the streams apart; a removed view stopped by the stream monitor after its delay;
// and a camera preview that cannot be stopped while a div shows it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "PngFile.h"
#include "host/HostProcess.h"

namespace vesktest {
namespace {

using Clock = std::chrono::steady_clock;

const char kStreamService[] = "OvRoom4CEF.StreamService";
const char kVideoStream[] = "OvRoom4CEF.VideoStream";
const char kCamera[] = "OvRoom4CEF.Camera";
const char kTrueTrue[] = R"({"ResultData":true,"ResultStatus":true})";
const char kTrueFalse[] = R"({"ResultData":false,"ResultStatus":true})";
const char kSnapshot[] = "stream-flow-snapshot.png";

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 180;
constexpr int32_t kCellWidth = kWidth / 2;
constexpr int32_t kCellHeight = kHeight / 2;

// The simulated meeting's participants and their picture colours, plus one added by
// the test.
struct Participant {
  uint32_t streamId;
  uint32_t colour;
};
const Participant kParticipants[] = {
    {20002, 0xFFE53935u},  // Alice
    {20003, 0xFF43A047u},  // Bob
    {20004, 0xFF1E88E5u},  // Carol
    {20005, 0xFF8E24AAu},  // Dave, added below
};

std::string Request(const std::string& service, const std::string& function, const std::string& params) {
  return R"({"serviceName":")" + service + R"(","funcName":")" + function + R"(","params":)" + params + "}";
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Hex(uint32_t pixel) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", pixel);
  return text;
}

class StreamFlowTest : public testing::Test {
 protected:
  void SetUp() override {
    host_.Send(R"({"op":"init","first":"app","second":"cfg"})");
    ASSERT_EQ(Await("initialized"), R"({"op":"initialized","ok":true})");
    ASSERT_EQ(Ask(Request("OvRoom4CEF.Endpoint", "joinMeeting", R"(["room-9"])")),
              R"({"ResultData":1,"ResultStatus":true})");
    host_.SyncAndCollect();
    host_.Send(R"({"op":"addWindow","window":"main","browser":1,"width":320,"height":180})");
    ASSERT_EQ(Await("windowAdded"), R"({"op":"windowAdded","window":"main","ok":true})");
    // A page that is transparent everywhere: the video shows through.
    host_.Send(R"({"op":"pagePixels","window":"main","width":320,"height":180,"fill":"0x00000000"})");
    Await("pageUpdated");
  }

  void TearDown() override { std::remove(kSnapshot); }

  // The next line of operation `op`; lines of other operations (page events, messages
  // to the render process) are skipped.
  std::string Await(const std::string& op) {
    const std::string marker = R"({"op":")" + op + "\"";
    for (int skipped = 0; skipped < 100; ++skipped) {
      const std::string line = host_.ReadLine().value_or("");
      if (line.empty()) return "<no " + op + ">";
      if (line.rfind(marker, 0) == 0) return line;
    }
    return "<no " + op + ">";
  }

  // The result of a page query.
  std::string Ask(const std::string& request) {
    const long id = ++queryId_;
    host_.Send(QueryLine(1, id, request));
    const std::string head = R"({"op":"answer","id":)" + std::to_string(id) + R"(,"handled":true,"result":)";
    const std::string line = Await("answer");
    return line.rfind(head, 0) == 0 ? line.substr(head.size(), line.size() - head.size() - 1) : line;
  }

  std::string Engine(const std::string& command) {
    host_.Send(R"({"op":"engine",)" + command + "}");
    return Await("engineResult");
  }

  void PlaceDiv(const std::string& div, int32_t left, int32_t top, int32_t width, int32_t height) {
    host_.Send(R"({"op":"divRect","window":"main","div":")" + div + R"(","rect":[)" + std::to_string(left) + "," +
               std::to_string(top) + "," + std::to_string(width) + "," + std::to_string(height) + "]}");
    EXPECT_NE(Await("divRectSet").find(R"("found":true)"), std::string::npos) << div;
  }

  // Receives participant `index`'s stream into the grid cell of that index.
  void ShowInGrid(size_t index) {
    const Participant& participant = kParticipants[index];
    const std::string id = std::to_string(participant.streamId);
    const std::string div = "cell-" + std::to_string(index);
    ASSERT_EQ(Ask(Request(kStreamService, "startReceiveView", "[" + id + ",1,160,90]")), kTrueTrue) << id;
    ASSERT_EQ(Ask(Request(kVideoStream, "addDivView", "[" + Quoted(div) + R"(,1,0,"main",)" + Quoted(id) + ",1]")),
              kTrueTrue)
        << id;
    PlaceDiv(div, static_cast<int32_t>(index % 2) * kCellWidth, static_cast<int32_t>(index / 2) * kCellHeight,
             kCellWidth, kCellHeight);
  }

  // Paints now, writes the canvas and reads it back.
  const veskhost::PixelSurface& PaintAndSnapshot() {
    host_.Send(R"({"op":"paint","window":"main"})");
    Await("painted");
    host_.Send(std::string(R"({"op":"snapshot","window":"main","path":")") + kSnapshot + R"("})");
    Await("snapshotWritten");
    std::string error;
    EXPECT_TRUE(veskhost::ReadPng(kSnapshot, snapshot_, error)) << error;
    return snapshot_;
  }

  // Repaints until `done` holds for the snapshot (frames come from the engine's render
  // threads at their own pace), or a generous time passed.
  bool PaintUntil(const std::function<bool(const veskhost::PixelSurface&)>& done) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
      if (done(PaintAndSnapshot())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Waits until the engine's call log holds `call`, or a generous time passed.
  bool EngineEventuallyCalled(const std::string& call) {
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < deadline) {
      if (Engine(R"("cmd":"calls")").find(call) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  HostProcess host_;
  long queryId_ = 0;
  veskhost::PixelSurface snapshot_;
};

TEST_F(StreamFlowTest, FourParticipantsFillTheGridEachInItsOwnColour) {
  ASSERT_EQ(Engine(R"("cmd":"addStream","type":1,"streamId":20005,"sourceId":10005,"colour":"#8e24aa")"),
            R"({"op":"engineResult","result":{"ok":true}})");
  for (size_t i = 0; i < std::size(kParticipants); ++i) ShowInGrid(i);

  auto centreOf = [](const veskhost::PixelSurface& picture, size_t cell) {
    return picture.PixelAt(static_cast<int32_t>(cell % 2) * kCellWidth + kCellWidth / 2,
                           static_cast<int32_t>(cell / 2) * kCellHeight + kCellHeight / 2);
  };
  const bool allShown = PaintUntil([&](const veskhost::PixelSurface& picture) {
    for (size_t i = 0; i < std::size(kParticipants); ++i) {
      if (centreOf(picture, i) != kParticipants[i].colour) return false;
    }
    return true;
  });
  ASSERT_EQ(snapshot_.Width(), kWidth);
  for (size_t i = 0; i < std::size(kParticipants); ++i) {
    EXPECT_EQ(Hex(centreOf(snapshot_, i)), Hex(kParticipants[i].colour)) << "stream " << kParticipants[i].streamId;
  }
  EXPECT_TRUE(allShown);
}

TEST_F(StreamFlowTest, ARemovedViewStopsItsStreamOnlyAfterTheMonitorsDelay) {
  ASSERT_EQ(Ask(Request("OvRoom4CEF.Endpoint", "setStreamDelayClosingTime", "[1]")), kTrueTrue);
  ASSERT_EQ(Ask(Request(kStreamService, "startReceiveView", "[20003,1,160,90]")), kTrueTrue);
  // The older form of placing a stream hands it to the monitor when its view goes.
  ASSERT_EQ(Ask(Request(kStreamService, "addStreamView", R"(["main",20003,1,"bob",0,0,160,90,1])")), kTrueTrue);
  PlaceDiv("bob", 0, 0, kCellWidth, kCellHeight);
  ASSERT_TRUE(PaintUntil([](const veskhost::PixelSurface& picture) {
    return picture.PixelAt(kCellWidth / 2, kCellHeight / 2) == kParticipants[1].colour;
  }));

  Engine(R"("cmd":"clearCalls")");
  ASSERT_EQ(Ask(Request(kVideoStream, "removeDivView", R"(["main","bob"])")), kTrueTrue);
  const std::string stopView = R"({"object":"VideoStream","operation":"StopView","args":[20003]})";
  EXPECT_EQ(Engine(R"("cmd":"calls")").find(stopView), std::string::npos) << "stopped at once";
  EXPECT_TRUE(EngineEventuallyCalled(stopView));
}

TEST_F(StreamFlowTest, ACameraPreviewCannotStopWhileADivShowsIt) {
  ASSERT_EQ(Ask(Request(kCamera, "addPreviewView", R"(["preview",1,0,"main","sim-camera-0",1])")), kTrueTrue);
  EXPECT_EQ(Ask(Request(kCamera, "stopPreview", R"(["sim-camera-0","preview"])")), kTrueFalse);

  ASSERT_EQ(Ask(Request(kCamera, "removePreviewView", R"(["preview","main","x"])")), kTrueTrue);
  EXPECT_EQ(Ask(Request(kCamera, "stopPreview", R"(["sim-camera-0","preview"])")), kTrueTrue);
}

}  // namespace
}  // namespace vesktest
