// A composition window end to end through vesk-host --stdio: a window over a page with a
// transparent hole, a background in the hole, bullet chat from a joined meeting's chat
// service over the page, painted and written to a PNG file whose pixels are checked.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PngFile.h"
#include "host/HostProcess.h"
#include "support/Base64Encode.h"
#include "support/Colours.h"

namespace vesktest {
namespace {

const char kDone[] = R"({"ResultData":true,"ResultStatus":true})";
constexpr int32_t kWidth = 64;
constexpr int32_t kHeight = 32;

std::string Request(const std::string& service, const std::string& function, const std::string& params) {
  return R"({"serviceName":")" + service + R"(","funcName":")" + function + R"(","params":)" + params + "}";
}

std::string AnswerLine(long id, const std::string& result) {
  return R"({"op":"answer","id":)" + std::to_string(id) + R"(,"handled":true,"result":)" + result + "}";
}

const char kJoined[] = R"({"ResultData":1,"ResultStatus":true})";

// A solid red message picture of width x height as a page sends it: PNG in Base64.
std::string RedMessage(int32_t width, int32_t height) {
  const std::string path = "composition-flow-message.png";
  veskhost::PixelSurface picture;
  picture.Reset(width, height);
  picture.Fill({0, 0, width, height}, kRed);
  std::string error;
  EXPECT_TRUE(veskhost::WritePng(path, picture.View(), error)) << error;
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  return Base64Encode(bytes);
}

class CompositionFlowTest : public testing::Test {
 protected:
  void SetUp() override {
    host_.Send(R"({"op":"init","first":"app","second":"cfg"})");
    ASSERT_EQ(host_.ReadLine().value_or(""), R"({"op":"initialized","ok":true})");
    ASSERT_EQ(Ask(Request("OvRoom4CEF.Endpoint", "joinMeeting", R"(["room-7"])")), kJoined);
    host_.SyncAndCollect();
  }

  void TearDown() override { std::remove(kSnapshot); }

  // The result of a handled query, or the whole line when it is not that query's answer.
  std::string Ask(const std::string& request) {
    host_.Send(QueryLine(1, ++queryId_, request));
    const std::string line = host_.ReadLine().value_or("<no answer>");
    const std::string prefix = AnswerLine(queryId_, "");
    const std::string head = prefix.substr(0, prefix.size() - 1);
    return line.rfind(head, 0) == 0 && line.back() == '}' ? line.substr(head.size(), line.size() - head.size() - 1)
                                                          : line;
  }
  std::string Chat(const std::string& function, const std::string& params) {
    return Ask(Request("OvRoom4CEF.Chat", function, params));
  }
  std::string Exchange(const std::string& line) {
    host_.Send(line);
    return host_.ReadLine().value_or("<no answer>");
  }

  // A 64 x 32 page, opaque white with a transparent hole (8, 8, 24, 16) showing a blue
  // background.
  void OpenWindowWithHole() {
    ASSERT_EQ(Exchange(R"({"op":"addWindow","window":"main","browser":1,"width":64,"height":32})"),
              R"({"op":"windowAdded","window":"main","ok":true})");
    ASSERT_EQ(Exchange(R"({"op":"pagePixels","window":"main","width":64,"height":32,"fill":"0xFFFFFFFF",)"
                       R"("rects":[{"rect":[8,8,24,16],"color":0}]})"),
              R"({"op":"pageUpdated","window":"main","width":64,"height":32})");
    ASSERT_EQ(Exchange(R"({"op":"setBackground","window":"main","rect":[8,8,24,16],"color":"0xFF0000FF"})"),
              R"({"op":"backgroundSet","window":"main"})");
  }

  // Paints now, writes the canvas and reads it back.
  const veskhost::PixelSurface& PaintAndSnapshot() {
    const std::string painted = Exchange(R"({"op":"paint","window":"main"})");
    EXPECT_NE(painted.find(R"("op":"painted")"), std::string::npos) << painted;
    const std::string written = Exchange(std::string(R"({"op":"snapshot","window":"main","path":")") + kSnapshot +
                                         R"("})");
    EXPECT_NE(written.find(R"("op":"snapshotWritten")"), std::string::npos) << written;
    std::string error;
    EXPECT_TRUE(veskhost::ReadPng(kSnapshot, snapshot_, error)) << error;
    return snapshot_;
  }

  static constexpr char kSnapshot[] = "composition-flow-snapshot.png";
  HostProcess host_;
  long queryId_ = 0;
  veskhost::PixelSurface snapshot_;
};

TEST_F(CompositionFlowTest, TheBackgroundShowsThroughTheHoleAndThePageCoversTheRest) {
  OpenWindowWithHole();
  const veskhost::PixelSurface& snapshot = PaintAndSnapshot();
  ASSERT_EQ(snapshot.Width(), kWidth);
  ASSERT_EQ(snapshot.Height(), kHeight);
  EXPECT_EQ(snapshot.PixelAt(16, 16), kBlue);
  EXPECT_EQ(snapshot.PixelAt(8, 8), kBlue);
  EXPECT_EQ(snapshot.PixelAt(31, 23), kBlue);
  EXPECT_EQ(snapshot.PixelAt(7, 8), kWhite);
  EXPECT_EQ(snapshot.PixelAt(32, 16), kWhite);
  EXPECT_EQ(snapshot.PixelAt(60, 30), kWhite);
}

// Speed 0 keeps the item where it enters: two columns left of the background's right
// edge (8 + 24), at its lane's top, over the page.
TEST_F(CompositionFlowTest, BulletChatFromTheChatServiceIsPaintedOverThePage) {
  OpenWindowWithHole();
  ASSERT_EQ(Chat("setBulletChatConfig", "[30,0]"), kDone);
  ASSERT_EQ(Chat("addBulletChat", R"(["main","m1",2,")" + RedMessage(6, 3) + R"("])"), kDone);
  const veskhost::PixelSurface& snapshot = PaintAndSnapshot();
  EXPECT_EQ(snapshot.PixelAt(30, 2), kRed);
  EXPECT_EQ(snapshot.PixelAt(31, 4), kRed);
  EXPECT_EQ(snapshot.PixelAt(29, 2), kWhite);
  EXPECT_EQ(snapshot.PixelAt(32, 2), kWhite);
  EXPECT_EQ(snapshot.PixelAt(30, 5), kWhite);
  EXPECT_EQ(snapshot.PixelAt(16, 16), kBlue);

  ASSERT_EQ(Chat("clearBulletChat", R"(["main"])"), kDone);
  EXPECT_EQ(PaintAndSnapshot().PixelAt(30, 2), kWhite);
}

TEST_F(CompositionFlowTest, BulletChatForAWindowTheHostDoesNotHaveIsIgnored) {
  OpenWindowWithHole();
  EXPECT_EQ(Chat("addBulletChat", R"(["elsewhere","m1",2,")" + RedMessage(6, 3) + R"("])"),
            kDone);
  EXPECT_EQ(Chat("setBulletChatOffsetX", R"(["elsewhere",4])"), kDone);
  EXPECT_EQ(PaintAndSnapshot().PixelAt(30, 2), kWhite);
}

TEST_F(CompositionFlowTest, AWindowComesAndGoesWithTheRegistry) {
  OpenWindowWithHole();
  EXPECT_EQ(Exchange(R"({"op":"divRect","window":"main","div":"remote-1","rect":[0,0,8,8]})"),
            R"({"op":"divRectSet","window":"main","div":"remote-1","found":false,"rect":[0,0,8,8]})");
  EXPECT_EQ(Exchange(R"({"op":"removeWindow","window":"main"})"), R"({"op":"windowRemoved","window":"main","ok":true})");
  EXPECT_EQ(Exchange(R"({"op":"addWindow","window":"main","browser":1,"width":8,"height":8})"),
            R"({"op":"windowAdded","window":"main","ok":true})");
  host_.Send(R"({"op":"engine","cmd":"notify","object":"Meeting","event":"OnQuit","args":[0]})");
  host_.SyncAndCollect();
  EXPECT_EQ(host_.CloseAndWait(), 0);  // the open window goes with the session
}

}  // namespace
}  // namespace vesktest
