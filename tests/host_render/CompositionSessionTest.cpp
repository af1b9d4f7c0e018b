/*
 * Tests CompositionSession, which takes JSON messages about named render windows and answers each
 * with JSON lines. The fixture builds a session over a fake one-window registry, a per-test
 * temporary folder, a collector for reply lines and a handle lookup that maps browser 7 to
 * kHandleOfBrowser7. Each test sends messages through Run, which parses the JSON, calls one
 * handler and returns only the lines that call wrote. Most tests first add a 4 × 3 window named
 * "main". The mocks check the calls the session makes into the SDK window and view, while the fake
 * registry exposes the host the session registered so tests can invalidate it directly and then
 * drain the current thread's task queue.
 */
#include "CompositionSession.h"

#include <unistd.h>

#include <filesystem>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Foundation/TaskQueue.h"
#include "../support/Pixels.h"
#include "PngFile.h"
#include "vesk/composition/IBrowserRenderWnd.h"
#include "vesk/composition/IDivVideoView.h"
#include "vesk/composition/IRender.h"
#include "vesk/composition/IRenderWndHost.h"
#include "vesk/composition/IRenderWndMgr.h"

namespace veskhost {
namespace {

using testing::_;
using testing::NiceMock;
using testing::Return;
using vesksdk::IDivVideoView;
using vesksdk::IImageBuffer;
using vesksdk::IMemeoryRender;
using vesksdk::IRender;
using vesksdk::IRenderWndHost;
using vesksdk::RenderRect;

// Stands in for the SDK window the registry returns; tests set expectations on it to see which
// calls each message turns into.
class MockWindow : public vesksdk::IBrowserRenderWnd {
 public:
  MOCK_METHOD(void, UpdateRenderDataAsync, (IRender*, int32_t, int32_t, const uint8_t*, uint32_t), (override));
  MOCK_METHOD(void, UpdateRenderDataSync, (IRender*, int32_t, int32_t, const uint8_t*, uint32_t, void*), (override));
  MOCK_METHOD(void, UpdateRenderDataFromHandle, (IRender*, void*), (override));
  MOCK_METHOD(void, OnPaint, (IRender*, void*, bool, float, bool), (override));
  MOCK_METHOD(IDivVideoView*, AddVideoView, (IMemeoryRender*, const char*, int32_t, int32_t, uint32_t, uint32_t),
              (override));
  MOCK_METHOD(bool, RemoveVideoView, (const char*), (override));
  MOCK_METHOD(bool, IsImmersiveMode, (), (override));
  MOCK_METHOD(void, ClearRenderResource, (), (override));
  MOCK_METHOD(void, SetBackground, (int32_t, int32_t, int32_t, int32_t, uint32_t), (override));
  MOCK_METHOD(IDivVideoView*, FindView, (const char*), (override));
  MOCK_METHOD(void, onClose, (), (override));
  MOCK_METHOD(void, Invalidate, (const RenderRect&), (override));
  MOCK_METHOD(uint32_t, RegisterDataCallback, (vesksdk::PageDataCallback), (override));
  MOCK_METHOD(void, UpdatePageData, (int32_t, int32_t, const uint8_t*, uint32_t), (override));
  MOCK_METHOD(bool, UnRegisterDataCallback, (uint32_t), (override));
  MOCK_METHOD(uint32_t, GetHwnd, (), (override));
  MOCK_METHOD(void, SetHwnd, (uint32_t), (override));
  MOCK_METHOD(void, SetBulletChatConfig, (uint32_t, uint32_t), (override));
  MOCK_METHOD(bool, AddBulletChat, (int32_t, const char*, int32_t, int32_t, const uint8_t*, uint32_t), (override));
  MOCK_METHOD(void, ClearBulletChat, (), (override));
  MOCK_METHOD(void, SetBulletChatOffset, (int32_t), (override));
  MOCK_METHOD(bool, StartImmersiveMode, (const char*, const char*, uint32_t), (override));
  MOCK_METHOD(void, StopImmersiveMode, (), (override));
  MOCK_METHOD(bool, UpdateImmersiveModeBackground, (const char*, const char*), (override));
  MOCK_METHOD(bool, AddImageView,
              (const char*, int32_t, uint32_t, int32_t, int32_t, const uint8_t*, uint32_t, uint32_t), (override));
  MOCK_METHOD(bool, RemoveImageView, (const char*), (override));
  MOCK_METHOD(void, GetImmersiveRect, (RenderRect&), (override));
  MOCK_METHOD(bool, AddImmersiveVideo, (uint32_t, IMemeoryRender*, int32_t, uint32_t), (override));
  MOCK_METHOD(bool, AddImmersivePicture, (uint32_t, int32_t, int32_t, int32_t, const uint8_t*, uint32_t, uint32_t),
              (override));
  MOCK_METHOD(bool, RemoveImmersiveObject, (uint32_t), (override));
  MOCK_METHOD(uint32_t, RegisterImmersiveModeDataCallback, (vesksdk::ImmersiveDataCallback), (override));
  MOCK_METHOD(bool, UnRegisterMixDataCallback, (uint32_t), (override));
};

// Returned by FindView so a test can check that DivRect forwards the rect to the view of the named
// div.
class MockView : public IDivVideoView {
 public:
  MOCK_METHOD(const char*, GetName, (), (override));
  MOCK_METHOD(void, UpdateRect, (const RenderRect&), (override));
  MOCK_METHOD(void, UpdateStrechType, (int32_t, double), (override));
  MOCK_METHOD(void, UpdateDivScroll, (double, double), (override));
  MOCK_METHOD(void, UpdateAttribute, (IMemeoryRender*, int32_t, int32_t, uint32_t), (override));
  MOCK_METHOD(void, Draw, (IRender*, void*, float), (override));
  MOCK_METHOD(void, ClearRenderResource, (), (override));
  MOCK_METHOD(void, UpdatePicData, (int32_t, int32_t, const uint8_t*, uint32_t), (override));
  MOCK_METHOD(void, SetLayoutObserver, (vesksdk::ViewLayoutObserver), (override));
  MOCK_METHOD(void, SetGreenBorder, (bool, int32_t, uint32_t), (override));
};

// A registry of one mock window, recording the host it was given.
class FakeWindows : public vesksdk::IRenderWndMgr {
 public:
  vesksdk::IBrowserRenderWnd* GetRenderWnd(const char* name) override { return name == name_ ? &window : nullptr; }
  bool AddRenderWnd(const char* name, IRenderWndHost* host) override {
    // Only one window can be registered at a time, so any second add fails whatever its name;
    // AddWindowWithATakenNameAnswersNotOk relies on this to get ok:false for "other".
    if (!name_.empty()) return false;
    name_ = name;
    host_ = host;
    return true;
  }
  bool RemoveRenderWnd(const char* name) override {
    if (name != name_) return false;
    // Counts successful removals so tests can check that the session removed its window exactly
    // once, whether by message or from its destructor.
    ++removals;
    name_.clear();
    host_ = nullptr;
    return true;
  }
  bool SetBulletChatConfig(uint32_t, uint32_t) override { return true; }

  // Tests call Invalidate on this host the way a render thread would; it is null again after
  // removal.
  IRenderWndHost* Host() const { return host_; }

  NiceMock<MockWindow> window;
  int removals = 0;

 private:
  std::string name_;
  IRenderWndHost* host_ = nullptr;
};

// The handle the session's lookup gives for browser 7, which AddWindow must pass to SetHwnd.
constexpr uint32_t kHandleOfBrowser7 = 0x7007;

class CompositionSessionTest : public testing::Test {
 protected:
  // The folder name joins the process id and the test name, so concurrent runs and separate tests
  // never share files.
  CompositionSessionTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("vesk_composition_" + std::to_string(::getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(folder_);
    // The session writes every reply line through the first lambda into lines_; the lookup returns
    // 0 for any browser but 7.
    session_ = std::make_unique<CompositionSession>(
        windows_, folder_, [this](const std::string& line) { lines_.push_back(line); },
        [](int browser) { return browser == 7 ? kHandleOfBrowser7 : 0u; });
  }
  ~CompositionSessionTest() override {
    // The session goes first so that it removes its windows, and the queue is drained while the
    // fake registry still exists, so tasks the session posted (such as paints) run before the
    // folder is deleted.
    session_.reset();
    vesksdk::TaskQueue::ForCurrentThread()->RunUntilIdle();
    std::filesystem::remove_all(folder_);
  }

  // Handles one message through `op` and returns the lines it wrote.
  std::vector<std::string> Run(void (CompositionSession::*op)(const rapidjson::Value&), const std::string& json) {
    rapidjson::Document message;
    message.Parse(json.c_str());
    // Cleared before the call so that the returned lines answer this message only.
    lines_.clear();
    (session_.get()->*op)(message);
    return lines_;
  }
  // A failed ASSERT here ends only this helper, not the calling test, so later expectations in
  // that test still run.
  void AddMainWindow() {
    ASSERT_EQ(Run(&CompositionSession::AddWindow, R"({"window":"main","browser":7,"width":4,"height":3})"),
              std::vector<std::string>{R"({"op":"windowAdded","window":"main","ok":true})"});
  }

  std::filesystem::path folder_;
  FakeWindows windows_;
  std::vector<std::string> lines_;
  std::unique_ptr<CompositionSession> session_;
};

TEST_F(CompositionSessionTest, AddWindowRegistersAHostAndSetsHandleAndBackground) {
  EXPECT_CALL(windows_.window, SetHwnd(kHandleOfBrowser7));
  // For a 4 × 3 window the background covers the whole window, from the origin, with colour 0.
  EXPECT_CALL(windows_.window, SetBackground(0, 0, 4, 3, 0u));
  AddMainWindow();
  EXPECT_NE(windows_.Host(), nullptr);
}

TEST_F(CompositionSessionTest, AddWindowWithATakenNameAnswersNotOk) {
  AddMainWindow();
  // Refused because FakeWindows already holds "main", so the registry's add fails and the session
  // reports ok:false.
  EXPECT_THAT(Run(&CompositionSession::AddWindow, R"({"window":"other","width":4,"height":3})"),
              testing::ElementsAre(R"({"op":"windowAdded","window":"other","ok":false})"));
  // Reusing a name the session already has gives a different reply, one whose text mentions
  // "exists".
  EXPECT_THAT(Run(&CompositionSession::AddWindow, R"({"window":"main","width":4,"height":3})"),
              testing::ElementsAre(testing::HasSubstr("exists")));
}

TEST_F(CompositionSessionTest, BadMessagesAnswerErrors) {
  AddMainWindow();
  // Each message breaks one rule: a zero width, a height of 4294967299 (2^32 + 3, outside 32
  // bits), no window name, an unknown window, a negative width, a fill that is not a colour, a
  // rect of two numbers, a rect holding a string, a DivRect without a div, and a paint or removal
  // of an unknown window. Each one must produce exactly one line, an error.
  const std::vector<std::pair<void (CompositionSession::*)(const rapidjson::Value&), std::string>> cases = {
      {&CompositionSession::AddWindow, R"({"window":"x","width":0,"height":3})"},
      {&CompositionSession::AddWindow, R"({"window":"x","width":4,"height":4294967299})"},
      {&CompositionSession::AddWindow, R"({"width":4,"height":3})"},
      {&CompositionSession::PagePixels, R"({"window":"nope","width":4,"height":3})"},
      {&CompositionSession::PagePixels, R"({"window":"main","width":-4,"height":3})"},
      {&CompositionSession::PagePixels, R"({"window":"main","width":4,"height":3,"fill":"green"})"},
      {&CompositionSession::PagePixels, R"({"window":"main","width":4,"height":3,"rects":[{"rect":[1,2]}]})"},
      {&CompositionSession::SetBackground, R"({"window":"main","rect":[0,0,"4",3]})"},
      {&CompositionSession::DivRect, R"({"window":"main","rect":[0,0,4,3]})"},
      {&CompositionSession::Paint, R"({"window":"nope"})"},
      {&CompositionSession::RemoveWindow, R"({"window":"nope"})"},
  };
  for (const auto& [op, json] : cases) {
    EXPECT_THAT(Run(op, json), testing::ElementsAre(testing::HasSubstr(R"("op":"error")"))) << json;
  }
}

TEST_F(CompositionSessionTest, PagePixelsFeedsATransparentPageWithItsOpaqueRects) {
  AddMainWindow();
  std::vector<uint32_t> fed;
  // 4 × 3 pixels of 4 bytes each make the 48 bytes expected.
  EXPECT_CALL(windows_.window, UpdateRenderDataAsync(_, 4, 3, _, 48u))
      .WillOnce([&](IRender* render, int32_t, int32_t, const uint8_t* pixels, uint32_t size) {
        EXPECT_NE(render, nullptr);
        fed.assign(reinterpret_cast<const uint32_t*>(pixels), reinterpret_cast<const uint32_t*>(pixels + size));
      });
  // Colours come either as hex text or as a number; 4278190335 is 0xFF0000FF. The rect [3,2,1,1]
  // covers pixel index 2 × 4 + 3 = 11, the last one.
  EXPECT_THAT(Run(&CompositionSession::PagePixels,
                  R"({"window":"main","width":4,"height":3,"fill":"0x00000000",
                      "rects":[{"rect":[0,0,4,1],"color":"0xFFFF0000"},{"rect":[3,2,1,1],"color":4278190335}]})"),
              testing::ElementsAre(R"({"op":"pageUpdated","window":"main","width":4,"height":3})"));
  const uint32_t red = 0xFFFF0000, blue = 0xFF0000FF;
  // The first rect paints the whole top row red, the second paints only the last pixel, and every
  // other pixel keeps the transparent fill.
  EXPECT_EQ(fed, (std::vector<uint32_t>{red, red, red, red, 0, 0, 0, 0, 0, 0, 0, blue}));
}

TEST_F(CompositionSessionTest, PagePixelsFileFeedsTheDecodedPicture) {
  AddMainWindow();
  const std::vector<uint32_t> picture{0xFF102030, 0x00000000};
  std::string error;
  // The row stride is 8 bytes (2 pixels of 4), and the PNG is written into the session's folder
  // because message paths are taken relative to it.
  ASSERT_TRUE(WritePng((folder_ / "page.png").string(), {picture.data(), 2, 1, 8}, error)) << error;
  std::vector<uint32_t> fed;
  // A 2 × 1 picture is fed as 8 bytes.
  EXPECT_CALL(windows_.window, UpdateRenderDataAsync(_, 2, 1, _, 8u))
      .WillOnce([&](IRender*, int32_t, int32_t, const uint8_t* pixels, uint32_t) {
        fed.assign(reinterpret_cast<const uint32_t*>(pixels), reinterpret_cast<const uint32_t*>(pixels) + 2);
      });
  EXPECT_THAT(Run(&CompositionSession::PagePixelsFile, R"({"window":"main","path":"page.png"})"),
              testing::ElementsAre(R"({"op":"pageUpdated","window":"main","width":2,"height":1})"));
  // The transparent pixel comes back as 0, so the decoded page equals the premultiplied picture
  // that was written.
  EXPECT_EQ(fed, picture);
}

TEST_F(CompositionSessionTest, SetBackgroundTakesARectAndATextColour) {
  AddMainWindow();
  EXPECT_CALL(windows_.window, SetBackground(1, 2, 3, 1, 0xFF112233u));
  EXPECT_THAT(Run(&CompositionSession::SetBackground, R"({"window":"main","rect":[1,2,3,1],"color":"0xFF112233"})"),
              testing::ElementsAre(R"({"op":"backgroundSet","window":"main"})"));
}

TEST_F(CompositionSessionTest, DivRectUpdatesTheViewOfThatDiv) {
  AddMainWindow();
  MockView view;
  EXPECT_CALL(windows_.window, FindView(testing::StrEq("video1"))).WillOnce(Return(&view));
  EXPECT_CALL(windows_.window, FindView(testing::StrEq("other"))).WillOnce(Return(nullptr));
  // The div's view receives the rect from the message unchanged, and the reply repeats that rect
  // back.
  EXPECT_CALL(view, UpdateRect(RenderRect{10, 20, 320, 180}));
  EXPECT_THAT(Run(&CompositionSession::DivRect, R"({"window":"main","div":"video1","rect":[10,20,320,180]})"),
              testing::ElementsAre(
                  R"({"op":"divRectSet","window":"main","div":"video1","found":true,"rect":[10,20,320,180]})"));
  EXPECT_THAT(Run(&CompositionSession::DivRect, R"({"window":"main","div":"other","rect":[0,0,1,1]})"),
              testing::ElementsAre(testing::HasSubstr(R"("found":false)")));
}

TEST_F(CompositionSessionTest, PaintThenSnapshotWritesTheComposedCanvas) {
  AddMainWindow();
  // The paint handler draws through the render the session passes in, so the green it fills at
  // (1,1) and (2,1) must show up in the snapshot written next.
  EXPECT_CALL(windows_.window, OnPaint(_, _, true, 1.0f, false)).WillOnce([](IRender* render, void*, bool, float, bool) {
    render->FillRect({1, 1, 2, 1}, 0xFF00FF00);
  });
  EXPECT_THAT(Run(&CompositionSession::Paint, R"({"window":"main"})"),
              testing::ElementsAre(R"({"op":"painted","window":"main","paints":1})"));
  EXPECT_THAT(Run(&CompositionSession::Snapshot, R"({"window":"main","path":"shot.png"})"),
              testing::ElementsAre(R"({"op":"snapshotWritten","path":"shot.png","width":4,"height":3,"paints":1})"));
  PixelSurface shot;
  std::string error;
  ASSERT_TRUE(ReadPng((folder_ / "shot.png").string(), shot, error)) << error;
  EXPECT_EQ(shot.PixelAt(0, 0), 0xFF000000u);  // unpainted window pixels are black
  EXPECT_EQ(shot.PixelAt(1, 1), 0xFF00FF00u);
  EXPECT_EQ(shot.PixelAt(2, 1), 0xFF00FF00u);
  EXPECT_EQ(shot.PixelAt(3, 1), 0xFF000000u);
}

TEST_F(CompositionSessionTest, FilePathsMustStayInsideTheFilesFolder) {
  AddMainWindow();
  // A name no other program writes beside the files folder, so its absence proves the refusal.
  const std::string outside = "outside-" + folder_.filename().string() + ".png";
  const std::string absolute = (folder_.parent_path() / outside).string();
  // The paths cover four refusals: an empty path, an absolute path, a direct escape through "..",
  // and an escape that first goes down and then climbs out. Snapshot and PagePixelsFile each
  // answer every one with a line that mentions "relative".
  for (const std::string& path : {std::string(), absolute, "../" + outside, "a/../../" + outside}) {
    const std::string json = R"({"window":"main","path":")" + path + "\"}";
    EXPECT_THAT(Run(&CompositionSession::Snapshot, json), testing::ElementsAre(testing::HasSubstr("relative")))
        << path;
    EXPECT_THAT(Run(&CompositionSession::PagePixelsFile, json), testing::ElementsAre(testing::HasSubstr("relative")))
        << path;
  }
  // An accepted absolute snapshot would have created this file, so its absence shows the snapshot
  // was never written.
  EXPECT_FALSE(std::filesystem::exists(absolute));
}

TEST_F(CompositionSessionTest, InvalidationsFromAnyThreadPostOnePaintToTheUiQueue) {
  AddMainWindow();
  EXPECT_CALL(windows_.window, OnPaint(_, _, true, 1.0f, false)).Times(1);
  // Three invalidations made on another thread before the UI queue runs must merge into a single
  // paint, and the empty rect must not add one.
  std::thread renderThread([host = windows_.Host()] {
    for (int i = 0; i < 3; ++i) host->Invalidate(0, {0, 0, 2, 2});
    host->Invalidate(0, {0, 0, 0, 0});  // empty: ignored
  });
  renderThread.join();
  vesksdk::TaskQueue::ForCurrentThread()->RunUntilIdle();
  // Checks the single paint now and clears the expectation, so the next step is judged on its own.
  testing::Mock::VerifyAndClearExpectations(&windows_.window);

  EXPECT_CALL(windows_.window, OnPaint(_, _, _, _, _)).Times(1);
  // After the first paint has run, a new invalidation must schedule a fresh paint, so the pending
  // state is reset once a paint is done.
  windows_.Host()->Invalidate(0, {1, 1, 1, 1});
  vesksdk::TaskQueue::ForCurrentThread()->RunUntilIdle();
}

TEST_F(CompositionSessionTest, APaintPostedForARemovedWindowDoesNothing) {
  AddMainWindow();
  EXPECT_CALL(windows_.window, OnPaint(_, _, _, _, _)).Times(0);
  // The paint is posted here but runs only after the window is removed; when it runs it must find
  // no window and skip OnPaint.
  windows_.Host()->Invalidate(0, {0, 0, 1, 1});
  EXPECT_THAT(Run(&CompositionSession::RemoveWindow, R"({"window":"main"})"),
              testing::ElementsAre(R"({"op":"windowRemoved","window":"main","ok":true})"));
  vesksdk::TaskQueue::ForCurrentThread()->RunUntilIdle();
  EXPECT_EQ(windows_.removals, 1);
  // The name is free again after removal, so a paint message reports the window as missing.
  EXPECT_THAT(Run(&CompositionSession::Paint, R"({"window":"main"})"),
              testing::ElementsAre(testing::HasSubstr("no window main")));
}

TEST_F(CompositionSessionTest, EndingTheSessionRemovesItsWindows) {
  AddMainWindow();
  // Destroying the session with a window still registered must remove that window from the
  // registry.
  session_.reset();
  EXPECT_EQ(windows_.removals, 1);
}

}  // namespace
}  // namespace veskhost
