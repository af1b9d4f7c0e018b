// The simulated engine's stream service, driven through the engine's interfaces and
// its control API as the SDK and the test harness drive it.
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Foundation/TaskQueue.h"
#include "VeskEngineControl.h"
#include "engine/FakeFrameSink.h"
#include "vesk/engine/VeskEngine.h"

namespace {

using namespace OvRoomCore;
using vesktest::FakeFrameSink;

// Notifications from the simulated engine are posted to the calling thread's task queue, so
// callbacks run only when the test pumps it here.
void Pump() { vesksdk::TaskQueue::ForCurrentThread()->RunUntilIdle(); }

// Writes the value without whitespace, so call arguments and listing entries can be compared as
// exact text such as [20002,320,180].
std::string Compact(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return buffer.GetString();
}

// The argument lists of the engine's calls of object.operation, in order.
std::vector<std::string> Calls(const std::string& object, const std::string& operation) {
  // The log holds calls since the last clearCalls, and the filter keeps their order.
  rapidjson::Document answer;
  answer.Parse(VeskEngineControl(R"({"cmd":"calls"})").c_str());
  std::vector<std::string> args;
  for (const auto& call : answer["calls"].GetArray()) {
    if (object == call["object"].GetString() && operation == call["operation"].GetString()) {
      args.push_back(Compact(call["args"]));
    }
  }
  return args;
}

// The "streams" listing entry of (type, streamId) as compact JSON, or "" when absent.
std::string Listed(int32_t type, uint32_t streamId) {
  // Compares type and stream id with the listing's integer fields and returns the first entry that
  // matches.
  rapidjson::Document answer;
  answer.Parse(VeskEngineControl(R"({"cmd":"streams"})").c_str());
  for (const auto& stream : answer["streams"].GetArray()) {
    if (stream["type"].GetInt() == type && stream["streamId"].GetUint() == streamId) return Compact(stream);
  }
  return "";
}

// Every listener of the stream service, writing down what it hears and whether it
// heard it on the test's (UI) thread.
class Recorder final : public IOvStreamEvent,
                       public IOvVideoStreamEvent,
                       public IOvAudioStreamEvent,
                       public IOvDesktopStreamEvent,
                       public IOvShareEvent,
                       public IOvWhiteboardStreamEvent,
                       public IOvCommentEvent {
 public:
  // One line per callback: the event name followed by its arguments, space-separated.
  std::vector<std::string> heard;
  // Set by any callback that runs on a thread other than the one that built the recorder. TearDown
  // fails the test when it is set.
  bool offThread = false;

  void OnStreamAdded(IOvStream* s) override { Hear("OnStreamAdded", s->GetType(), s->GetStreamId()); }
  void OnStreamRemoved(int32_t type, uint32_t id) override { Hear("OnStreamRemoved", type, id); }
  void OnAssignVideoToHardwareResult(int32_t r, uint32_t id) override { Hear("OnAssignVideoToHardwareResult", r, id); }
  void OnQueryVideoAssignedToHardwareResult(int32_t r, uint32_t id) override {
    Hear("OnQueryVideoAssignedToHardwareResult", r, id);
  }
  void OnStartCarouselResult(int32_t r) override { Hear("OnStartCarouselResult", r); }
  void OnStopCarouselResult(int32_t r) override { Hear("OnStopCarouselResult", r); }
  void OnQueryCarouselStatusResult(int32_t r, int32_t s) override { Hear("OnQueryCarouselStatusResult", r, s); }
  void OnVideoShareStarted(const char* d, uint32_t id, bool ok) override { Hear("OnVideoShareStarted", d, id, ok); }
  void OnVideoShareStopped(uint32_t id, bool ok) override { Hear("OnVideoShareStopped", id, ok); }
  void OnVideoShareError(const char* d, uint32_t id) override { Hear("OnVideoShareError", d, id); }
  void OnVideoViewStarted(uint32_t id, bool ok) override { Hear("OnVideoViewStarted", id, ok); }
  void OnViewResolutionChanged(uint32_t id, bool ok) override { Hear("OnViewResolutionChanged", id, ok); }
  void OnImmersiveShareStarted(uint32_t id, bool ok) override { Hear("OnImmersiveShareStarted", id, ok); }
  void OnImmersiveShareStopped(uint32_t id, bool ok) override { Hear("OnImmersiveShareStopped", id, ok); }
  void OnVideoDevicesIdMapChanged(const char* d, int32_t i) override { Hear("OnVideoDevicesIdMapChanged", d, i); }
  void OnCallSuccess() override { Hear("OnCallSuccess"); }
  void OnCallFailed(int32_t e, const char* p) override { Hear("OnCallFailed", e, p); }
  void OnEnableHearInMuteResult(int32_t e, bool b) override { Hear("OnEnableHearInMuteResult", e, b); }
  void OnEnableBroadcastToneResult(int32_t e, bool b) override { Hear("OnEnableBroadcastToneResult", e, b); }
  void OnSetPhoneUserHandUpStatus(int32_t s) override { Hear("OnSetPhoneUserHandUpStatus", s); }
  void OnSpeakingStatus(uint32_t u, bool b) override { Hear("OnSpeakingStatus", u, b); }
  void OnShareSystemSound(bool b) override { Hear("OnShareSystemSound", b); }
  void OnMicrophoneAccess(bool b) override { Hear("OnMicrophoneAccess", b); }
  void OnMuteFailed(int32_t e) override { Hear("OnMuteFailed", e); }
  void OnDesktopShareStarted(int32_t r, uint32_t op, uint32_t id, int32_t kind, uint32_t share) override {
    Hear("OnDesktopShareStarted", r, op, id, kind, share);
  }
  void OnDesktopShareStopped(uint32_t id) override { Hear("OnDesktopShareStopped", id); }
  void OnDesktopShareStopFailed(int32_t r, uint32_t owner, uint32_t id) override {
    Hear("OnDesktopShareStopFailed", r, owner, id);
  }
  void OnDesktopDeviceStatus(uint32_t id, int32_t s) override { Hear("OnDesktopDeviceStatus", id, s); }
  void OnDesktopShareRect(uint32_t id, int32_t l, int32_t t, int32_t w, int32_t h) override {
    Hear("OnDesktopShareRect", id, l, t, w, h);
  }
  void OnDesktopViewSize(uint32_t id, int32_t w, int32_t h) override { Hear("OnDesktopViewSize", id, w, h); }
  void OnRobShareStatus(int32_t s) override { Hear("OnRobShareStatus", s); }
  void OnInstanceHidden(uint32_t id, bool b) override { Hear("OnInstanceHidden", id, b); }
  void OnWhiteboardInstanceAdded(IOvWhiteboardStream* w) override { Hear("OnWhiteboardInstanceAdded", w->GetStreamId()); }
  void OnWhiteboardWiteAttributeInstanceAdded(IOvWhiteboardStream* w) override {
    Hear("OnWhiteboardWiteAttributeInstanceAdded", w->GetStreamId());
  }
  void OnWhiteboardInstanceRemoved(uint32_t id) override { Hear("OnWhiteboardInstanceRemoved", id); }
  void OnWhiteboardInstanceAttributeUpdated(uint32_t id, const char* a) override {
    Hear("OnWhiteboardInstanceAttributeUpdated", id, a);
  }
  void OnPageAdded(int32_t s, uint32_t op, uint32_t id, int32_t page, int32_t w, int32_t h) override {
    Hear("OnPageAdded", s, op, id, page, w, h);
  }
  void OnPageRemoved(int32_t s, uint32_t op, uint32_t id, int32_t page) override { Hear("OnPageRemoved", s, op, id, page); }
  void OnTurnToPage(int32_t s, uint32_t op, uint32_t id, int32_t page) override { Hear("OnTurnToPage", s, op, id, page); }
  // A figure is written as its figure id, page id and data.
  void OnAddFigure(const OvFigure& f) override { Hear("OnAddFigure", f.figureId, f.pageId, f.data); }
  // Only the number of figures is written, so "OnAddFigures 1" means one figure came back.
  void OnAddFigures(const std::vector<OvFigure>& figures) override { Hear("OnAddFigures", figures.size()); }
  void OnClear(int32_t page, uint32_t id) override { Hear("OnClear", page, id); }
  void OnDelFigure(uint32_t id, const std::vector<int32_t>& ids) override {
    // Written as the stream id, the first deleted figure id (or -1 when none) and the count, so
    // [0,[12,13]] gives "OnDelFigure 0 12 2".
    Hear("OnDelFigure", id, ids.empty() ? -1 : ids.front(), ids.size());
  }
  void OnUpdateLaserPointer(uint32_t id, uint32_t u) override { Hear("OnUpdateLaserPointer", id, u); }
  void OnDeleteLaserPointer(uint32_t id, uint32_t u) override { Hear("OnDeleteLaserPointer", id, u); }
  void OnCommentOpened(bool ok, uint32_t id, uint32_t op, int32_t w, int32_t h) override {
    Hear("OnCommentOpened", ok, id, op, w, h);
  }
  void OnCommentClosed(uint32_t id) override { Hear("OnCommentClosed", id); }
  void OnResize(int32_t page, uint32_t id, int32_t w, int32_t h) override { Hear("OnResize", page, id, w, h); }
  void OnCanUndoChanged(uint32_t id, bool b) override { Hear("OnCanUndoChanged", id, b); }
  void OnCanRedoChanged(uint32_t id, bool b) override { Hear("OnCanRedoChanged", id, b); }

  // Everything heard since the last call.
  std::vector<std::string> Take() {
    // Pumping first delivers every queued notification before the lines are taken, and swapping
    // leaves heard empty for the next step.
    Pump();
    std::vector<std::string> taken;
    taken.swap(heard);
    return taken;
  }

 private:
  // Strings are written as they are, a null C string as "null", bool as true or false, and every
  // other argument through std::to_string. The plain bool overload wins over the template for bool
  // arguments.
  static std::string Text(const std::string& value) { return value; }
  static std::string Text(const char* value) { return value ? value : "null"; }
  static std::string Text(bool value) { return value ? "true" : "false"; }
  template <class T>
  static std::string Text(T value) {
    return std::to_string(value);
  }

  template <class... Args>
  void Hear(const char* event, const Args&... args) {
    // The line is still recorded when it arrives on another thread, so the event list stays
    // complete and the failure shows up in TearDown.
    if (std::this_thread::get_id() != uiThread_) offThread = true;
    std::string line = event;
    ((line += " " + Text(args)), ...);
    heard.push_back(line);
  }

  // Taken when the recorder is built. The recorder is a fixture member, so this is the test's
  // thread, the one that pumps the UI queue.
  const std::thread::id uiThread_ = std::this_thread::get_id();
};

class JoinedListener final : public vesksdk::IMeetingGroupEvent {
 public:
  vesksdk::IMeeting* meeting = nullptr;
  // Join results arrive through the UI queue, so meeting is set only after SetUp pumps.
  void OnMeetingJoined(vesksdk::IMeeting* joined, bool) override { meeting = joined; }
  void OnJoinFailed(const char*, int32_t, const char*) override {}
  void OnPeriodicTick() override {}
};

class PhoneList final : public vesksdk::IPhoneInfoList {
 public:
  struct Entry {
    uint32_t userId;
    std::string phone;
    std::string name;
  };
  explicit PhoneList(std::vector<Entry> entries) : entries_(std::move(entries)) {}
  uint32_t GetCount() const override { return static_cast<uint32_t>(entries_.size()); }
  // An index past the end gives user id 0 and null strings instead of reading outside the list.
  uint32_t GetUserId(uint32_t i) const override { return i < entries_.size() ? entries_[i].userId : 0; }
  const char* GetPhoneNum(uint32_t i) const override { return i < entries_.size() ? entries_[i].phone.c_str() : nullptr; }
  const char* GetUserName(uint32_t i) const override { return i < entries_.size() ? entries_[i].name.c_str() : nullptr; }

 private:
  std::vector<Entry> entries_;
};

// A joined meeting of the simulated engine with every stream listener attached.
class SimStreamServiceTest : public testing::Test {
 protected:
  // clearResults removes results scripted by an earlier test before the meeting is created. The
  // pump after Join delivers OnMeetingJoined, without which no meeting or stream service is
  // available.
  void SetUp() override {
    VeskEngineControl(R"({"cmd":"clearResults"})");
    group_ = CreateMeetingGroup(nullptr, &joined_);
    group_->Join("room");
    Pump();
    ASSERT_NE(nullptr, joined_.meeting);
    service_ = joined_.meeting->GetStreamService();
    ASSERT_NE(nullptr, service_);
    service_->SetStreamEventHandler(&recorder_);
    service_->SetVideoStreamEventHandler(&recorder_);
    service_->SetAudioStreamEventHandler(&recorder_);
    service_->SetDesktopStreamEventHandler(&recorder_);
    service_->SetWhiteboardStreamEventHandler(&recorder_);
    service_->SetShareEventHandler(&recorder_);
    service_->SetCommentEventHandler(&recorder_);
    // Cleared after the handlers are set, so Calls sees only calls made by the test body. That is
    // why the first test finds exactly one GetStreamList.
    VeskEngineControl(R"({"cmd":"clearCalls"})");
  }

  void TearDown() override {
    // group_ is null when a test has already shut the meeting down itself.
    if (group_) group_->ShutDown();  // stops every feed with the meeting
    Pump();
    // Pumping delivers notifications still queued, and clearing results keeps scripted answers
    // from reaching the next test.
    VeskEngineControl(R"({"cmd":"clearResults"})");
    EXPECT_FALSE(recorder_.offThread) << "a notification arrived off the UI thread";
  }

  IOvVideoStream* Video(uint32_t id) {
    // Type 1 is video. An unknown id gives null, and then no cast is attempted.
    IOvStream* stream = service_->GetStream(1, id);
    return stream ? stream->AsVideoStream() : nullptr;
  }
  // Relies on the meeting's whiteboard with type 3 and id 0 being listed, because GetStream's
  // result is used without a check.
  IOvWhiteboardStream* Whiteboard() { return service_->GetStream(3, 0)->AsWhiteboardStream(); }

  JoinedListener joined_;
  Recorder recorder_;
  vesksdk::IMeetingGroup* group_ = nullptr;
  IOvStreamService* service_ = nullptr;
};

TEST_F(SimStreamServiceTest, ListsTheMeetingsStreamsInAStableOrder) {
  struct Expected {
    int32_t type;
    uint32_t streamId;
    uint32_t sourceId;
    const char* colour;
  };
  // The joined meeting starts with video stream 0 for source 10001 and videos 20002 to 20004 for
  // sources 10002 to 10004, then one desktop (type 2), one whiteboard (type 3) and one audio
  // stream (type 4), always in this order.
  const Expected expected[] = {{1, 0, 10001, "#fdd835"},     {1, 20002, 10002, "#e53935"},
                               {1, 20003, 10003, "#43a047"}, {1, 20004, 10004, "#1e88e5"},
                               {2, 0, 0, "#00897b"},         {3, 0, 10001, "#ffffff"},
                               {4, 0, 10001, "#000000"}};
  std::vector<IOvStream*> streams;
  ASSERT_TRUE(service_->GetStreamList(streams));
  ASSERT_EQ(std::size(expected), streams.size());
  for (size_t i = 0; i < streams.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i].type, streams[i]->GetType());
    EXPECT_EQ(expected[i].streamId, streams[i]->GetStreamId());
    EXPECT_EQ(expected[i].sourceId, streams[i]->GetSourceId());
    EXPECT_EQ(streams[i], service_->GetStream(expected[i].type, expected[i].streamId));
    // Each entry's colour is written as lower-case #rrggbb, and a substring check is enough to
    // find it.
    EXPECT_NE(std::string::npos, Listed(expected[i].type, expected[i].streamId).find(expected[i].colour));
  }
  // An untouched video is listed at 1280x720, 25 fps, with no receiver attached.
  EXPECT_EQ(R"({"type":1,"streamId":20002,"sourceId":10002,"colour":"#e53935","width":1280,"height":720,)"
            R"("fps":25,"receiving":0})",
            Listed(1, 20002));
  EXPECT_NE(nullptr, streams[0]->AsVideoStream());
  EXPECT_NE(nullptr, streams[4]->AsDesktopStream());
  EXPECT_NE(nullptr, streams[5]->AsWhiteboardStream());
  EXPECT_NE(nullptr, streams[6]->AsAudioStream());
  EXPECT_EQ(nullptr, streams[6]->AsVideoStream());
  EXPECT_EQ(nullptr, service_->GetStream(1, 42));
  // Only GetStreamList calls are counted here, and the test makes exactly one after the log is
  // cleared.
  EXPECT_EQ(1u, Calls("StreamService", "GetStreamList").size());
}

// Receiving at 320x180 delivers frames of that size whose centre is the participant's colour
// #e53935 with full alpha. The listing shows receiving 1 while the sink is attached.
TEST_F(SimStreamServiceTest, ReceivedVideoShowsTheParticipantsColourUntilStopped) {
  FakeFrameSink sink;
  IOvVideoStream* alice = Video(20002);
  ASSERT_TRUE(alice->StartReceive(&sink, 320, 180));
  EXPECT_NE(std::string::npos, Listed(1, 20002).find(R"("receiving":1)"));
  ASSERT_TRUE(sink.WaitFor(2));
  EXPECT_EQ(320, sink.last().width);
  EXPECT_EQ(180, sink.last().height);
  EXPECT_EQ(0xFFE53935u, sink.last().centre);
  EXPECT_TRUE(alice->StopReceive(&sink));
  const int delivered = sink.count();
  EXPECT_NE(std::string::npos, Listed(1, 20002).find(R"("receiving":0)"));
  // A second StopReceive for a sink that is no longer attached returns false.
  EXPECT_FALSE(alice->StopReceive(&sink));
  // No frame arrives after StopReceive returns, so its feed has already stopped.
  EXPECT_EQ(delivered, sink.count());
  // The call log records the stream id, then the requested width and height.
  EXPECT_EQ((std::vector<std::string>{"[20002,320,180]"}), Calls("VideoStream", "StartReceive"));
}

TEST_F(SimStreamServiceTest, FeedsStopWhenTheMeetingGoes) {
  FakeFrameSink sink;
  // A requested size of 0x0 falls back to the native 1280x720.
  ASSERT_TRUE(Video(20003)->StartReceive(&sink, 0, 0));
  ASSERT_TRUE(sink.WaitFor(1));
  EXPECT_EQ(1280, sink.last().width);
  // The sink dies with this test body: a feed outliving the meeting would write into
  // it (caught by the sanitizer builds).
  group_->ShutDown();
  // Clearing group_ keeps TearDown from shutting the meeting down a second time.
  group_ = nullptr;
}

// Names the operation to script and the JSON value it should answer. call runs the operation and
// turns its result into text, which must match unscripted before the script and scripted after it.
struct ScriptCase {
  const char* object;
  const char* operation;
  const char* value;
  std::function<std::string(IOvStreamService&)> call;
  std::string unscripted;
  std::string scripted;
};

class SimStreamScriptTest : public SimStreamServiceTest, public testing::WithParamInterface<ScriptCase> {};

TEST_P(SimStreamScriptTest, AnswersTheScriptedResult) {
  const ScriptCase& c = GetParam();
  auto run = [&] { return c.call(*service_); };
  EXPECT_EQ(c.unscripted, run());
  // The value is put into the JSON unquoted, so it must be a JSON literal. For the screen count
  // this sends
  // {"cmd":"setResult","object":"DesktopStream","operation":"GetScreenCount","value":5}.
  VeskEngineControl(std::string(R"({"cmd":"setResult","object":")") + c.object + R"(","operation":")" + c.operation +
                    R"(","value":)" + c.value + "}");
  EXPECT_EQ(c.scripted, run());
}

// Turns results into the same text as the recorder does, so null pointers compare as "null".
std::string Flag(bool value) { return value ? "true" : "false"; }
std::string Text(const char* value) { return value ? value : "null"; }

INSTANTIATE_TEST_SUITE_P(
    SimStream, SimStreamScriptTest,
    testing::Values(
        ScriptCase{"StreamService", "GetStream", "null",
                   [](IOvStreamService& s) { return Flag(s.GetStream(1, 20002) != nullptr); }, "true", "false"},
        ScriptCase{"StreamService", "GetNextSerial", "77",
                   [](IOvStreamService& s) { return std::to_string(s.GetNextSerial()); }, "1", "77"},
        ScriptCase{"VideoStream", "StartShare", "false",
                   [](IOvStreamService& s) { return Flag(s.GetStream(1, 0)->AsVideoStream()->StartShare("cam-1")); },
                   "true", "false"},
        ScriptCase{"DesktopStream", "GetScreenCount", "5",
                   [](IOvStreamService& s) { return std::to_string(s.GetStream(2, 0)->AsDesktopStream()->GetScreenCount()); },
                   "2", "5"},
        ScriptCase{"DesktopStream", "GetScreenThumbnailFile", "null",
                   [](IOvStreamService& s) {
                     return Text(s.GetStream(2, 0)->AsDesktopStream()->GetScreenThumbnailFile(1));
                   },
                   "thumbnails/screen-1.bmp", "null"},
        ScriptCase{"WhiteboardStream", "GetPageCount", "9",
                   [](IOvStreamService& s) {
                     return std::to_string(s.GetStream(3, 0)->AsWhiteboardStream()->GetPageCount());
                   },
                   "1", "9"},
        ScriptCase{"AudioStream", "MuteAll", "false",
                   [](IOvStreamService& s) { return Flag(s.GetStream(4, 0)->AsAudioStream()->MuteAll()); }, "true",
                   "false"}));

TEST_F(SimStreamServiceTest, NotificationsReachTheListenersOnTheUiThread) {
  struct Case {
    const char* event;
    const char* args;
    const char* heard;
  };
  // The notify args form a JSON array that is mapped onto the callback's parameters in order.
  // Stream ids in OnStreamAdded and OnWhiteboardInstanceAdded are looked up in the service so the
  // handler gets the stream object, a figure is given as an object, and the figure-id list stays
  // an array.
  const Case cases[] = {
      {"OnStreamAdded", "[1,20003]", "OnStreamAdded 1 20003"},
      {"OnStreamRemoved", "[2,5]", "OnStreamRemoved 2 5"},
      {"OnVideoShareError", R"(["cam-9",0])", "OnVideoShareError cam-9 0"},
      {"OnCallFailed", R"([3,"+15550100"])", "OnCallFailed 3 +15550100"},
      {"OnDesktopShareRect", "[0,1,2,3,4]", "OnDesktopShareRect 0 1 2 3 4"},
      {"OnRobShareStatus", "[2]", "OnRobShareStatus 2"},
      {"OnWhiteboardInstanceAdded", "[3,0]", "OnWhiteboardInstanceAdded 0"},
      {"OnPageAdded", "[0,10002,0,4,800,600]", "OnPageAdded 0 10002 0 4 800 600"},
      {"OnAddFigure", R"([{"figureId":12,"pageId":1,"data":"line"}])", "OnAddFigure 12 1 line"},
      {"OnDelFigure", "[0,[12,13]]", "OnDelFigure 0 12 2"},
      {"OnCanRedoChanged", "[0,true]", "OnCanRedoChanged 0 true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    EXPECT_EQ(R"({"ok":true})", VeskEngineControl(std::string(R"({"cmd":"notify","object":"StreamService","event":")") +
                                                  c.event + R"(","args":)" + c.args + "}"));
    // The notify command only queues the callback, so nothing is heard until Take pumps the queue.
    EXPECT_TRUE(recorder_.heard.empty());  // delivered later, from the UI queue
    EXPECT_EQ(std::vector<std::string>{c.heard}, recorder_.Take());
  }
  // A stream the engine does not know cannot be handed over.
  VeskEngineControl(R"({"cmd":"notify","object":"StreamService","event":"OnStreamAdded","args":[1,99]})");
  // Stream 99 of type 1 is not listed, so no stream object can be passed and no callback runs at
  // all.
  EXPECT_TRUE(recorder_.Take().empty());
  EXPECT_NE(std::string::npos,
            VeskEngineControl(R"({"cmd":"notify","object":"StreamService","event":"OnNothing"})").find("unknown event"));
}

TEST_F(SimStreamServiceTest, AddedDesktopStreamDeliversItsGradientUntilRemoved) {
  // A stream added through the control API is announced with OnStreamAdded. Its listing keeps the
  // given size and colour and shows 15 fps, since no rate was given.
  EXPECT_EQ(R"({"ok":true})",
            VeskEngineControl(
                R"({"cmd":"addStream","type":2,"streamId":7,"sourceId":10003,"width":64,"height":36,"colour":"#102030"})"));
  EXPECT_EQ(std::vector<std::string>{"OnStreamAdded 2 7"}, recorder_.Take());
  EXPECT_EQ(R"({"type":2,"streamId":7,"sourceId":10003,"colour":"#102030","width":64,"height":36,"fps":15,)"
            R"("receiving":0})",
            Listed(2, 7));
  FakeFrameSink sink;
  // Desktop receiving takes only the sink, and frames come at the stream's own size.
  ASSERT_TRUE(service_->GetStream(2, 7)->AsDesktopStream()->StartReceive(&sink));
  ASSERT_TRUE(sink.WaitFor(1));
  EXPECT_EQ(64, sink.last().width);
  EXPECT_NE(0xFF102030u, sink.last().centre);  // a gradient, darker than the colour in the middle

  EXPECT_EQ(R"({"ok":true})", VeskEngineControl(R"({"cmd":"removeStream","type":2,"streamId":7})"));
  // The count is taken right after removeStream returns, and it must not grow afterwards, so
  // removing the stream also stops its feed.
  const int delivered = sink.count();
  EXPECT_EQ(std::vector<std::string>{"OnStreamRemoved 2 7"}, recorder_.Take());
  EXPECT_EQ(nullptr, service_->GetStream(2, 7));
  EXPECT_EQ("", Listed(2, 7));
  EXPECT_EQ(delivered, sink.count());
}

TEST_F(SimStreamServiceTest, AddedWhiteboardIsAnnouncedAsAWhiteboardToo) {
  EXPECT_EQ(R"({"ok":true})", VeskEngineControl(R"({"cmd":"addStream","type":3,"streamId":8,"sourceId":10002})"));
  // A whiteboard stream raises both the generic stream event and the whiteboard event, generic
  // first, both when added and when removed.
  EXPECT_EQ((std::vector<std::string>{"OnStreamAdded 3 8", "OnWhiteboardInstanceAdded 8"}), recorder_.Take());
  EXPECT_EQ(R"({"ok":true})", VeskEngineControl(R"({"cmd":"removeStream","type":3,"streamId":8})"));
  EXPECT_EQ((std::vector<std::string>{"OnStreamRemoved 3 8", "OnWhiteboardInstanceRemoved 8"}), recorder_.Take());
}

TEST_F(SimStreamServiceTest, StreamCommandsRefuseBadInput) {
  // Each request breaks one rule: type missing, not a number or not a known type; stream id
  // negative; source id missing; colour not #rrggbb hex; width not an integer; height zero; device
  // id not a string; stream already listed; or a removal without an id or of an unknown stream.
  const char* const requests[] = {
      R"({"cmd":"addStream","streamId":1,"sourceId":1})",
      R"({"cmd":"addStream","type":"1","streamId":1,"sourceId":1})",
      R"({"cmd":"addStream","type":9,"streamId":1,"sourceId":1})",
      R"({"cmd":"addStream","type":1,"streamId":-1,"sourceId":1})",
      R"({"cmd":"addStream","type":1,"streamId":1})",
      R"({"cmd":"addStream","type":1,"streamId":1,"sourceId":1,"colour":"red"})",
      R"({"cmd":"addStream","type":1,"streamId":1,"sourceId":1,"colour":"#-12345"})",
      R"({"cmd":"addStream","type":1,"streamId":1,"sourceId":1,"width":1.5})",
      R"({"cmd":"addStream","type":1,"streamId":1,"sourceId":1,"height":0})",
      R"({"cmd":"addStream","type":1,"streamId":1,"sourceId":1,"deviceId":3})",
      R"({"cmd":"addStream","type":1,"streamId":20002,"sourceId":1})",  // exists
      R"({"cmd":"removeStream","type":1})",
      R"({"cmd":"removeStream","type":1,"streamId":42})",  // unknown
  };
  for (const char* request : requests) {
    SCOPED_TRACE(request);
    // find returning 0 means the answer starts with the refusal prefix.
    EXPECT_EQ(0u, VeskEngineControl(request).find(R"({"ok":false,"error":")"));
  }
  // A refused request sends no notification.
  EXPECT_TRUE(recorder_.Take().empty());
}

TEST_F(SimStreamServiceTest, LocalSharesReportStartAndStop) {
  IOvVideoStream* camera = Video(0);
  // Starting a share records the device id on the stream. Changing the device reports a new start
  // for cam-2, and StopShare succeeds only once.
  EXPECT_TRUE(camera->StartShare("cam-1"));
  EXPECT_STREQ("cam-1", camera->GetDeviceId());
  EXPECT_TRUE(camera->ChangeShareDevice("cam-2"));
  EXPECT_TRUE(camera->StopShare());
  EXPECT_FALSE(camera->StopShare());
  EXPECT_EQ((std::vector<std::string>{"OnVideoShareStarted cam-1 0 true", "OnVideoShareStarted cam-2 0 true",
                                      "OnVideoShareStopped 0 true"}),
            recorder_.Take());

  IOvDesktopStream* desktop = service_->GetStream(2, 0)->AsDesktopStream();
  int32_t status = -1;
  // The outputs start at values the call must overwrite, so the zeros show nothing is being
  // shared.
  uint32_t previous = 1;
  ASSERT_TRUE(service_->CheckShare(status, previous));
  EXPECT_EQ(0, status);
  EXPECT_EQ(0u, previous);
  // Sharing takes the local user's id 10001 as the stream's source, and CheckShare then reports
  // status 1 with that user as the sharer.
  ASSERT_TRUE(desktop->StartShare(1, 0, 0));
  EXPECT_EQ(10001u, desktop->GetSourceId());
  ASSERT_TRUE(service_->CheckShare(status, previous));
  EXPECT_EQ(1, status);
  EXPECT_EQ(10001u, previous);
  std::vector<IOvStream*> shares;
  ASSERT_TRUE(service_->GetShareInstances(shares));
  EXPECT_EQ(std::vector<IOvStream*>{desktop}, shares);
  EXPECT_TRUE(desktop->StopShare());
  EXPECT_EQ(0u, desktop->GetSourceId());
  const std::vector<std::string> heard = recorder_.Take();
  ASSERT_EQ(2u, heard.size());
  // Only the result, operator 10001, stream id and the kind 1 passed to StartShare are checked;
  // the last field is left open.
  EXPECT_EQ(0u, heard[0].find("OnDesktopShareStarted 0 10001 0 1 "));
  EXPECT_EQ("OnDesktopShareStopped 0", heard[1]);
  // The call log puts the stream id first, followed by the three StartShare arguments.
  EXPECT_EQ((std::vector<std::string>{"[0,1,0,0]"}), Calls("DesktopStream", "StartShare"));
}

TEST_F(SimStreamServiceTest, CommentLayerOpensAndCloses) {
  IOvStream* bob = service_->GetStream(1, 20003);
  // ShowComment tells whether the comment layer is open. OpenComment and CloseComment each succeed
  // only when they change that state.
  EXPECT_FALSE(bob->ShowComment());
  EXPECT_TRUE(bob->OpenComment());
  EXPECT_TRUE(bob->ShowComment());
  OvShareInfo info;
  ASSERT_TRUE(bob->GetShareInfo(info));
  EXPECT_TRUE(info.isCommentOn);
  EXPECT_TRUE(bob->CloseComment());
  EXPECT_FALSE(bob->CloseComment());
  // The opening reports the local user 10001 as operator and the stream's 1280x720 size.
  EXPECT_EQ((std::vector<std::string>{"OnCommentOpened true 20003 10001 1280 720", "OnCommentClosed 20003"}),
            recorder_.Take());
  // The audio stream (type 4) refuses a comment layer.
  EXPECT_FALSE(service_->GetStream(4, 0)->OpenComment());
}

TEST_F(SimStreamServiceTest, WhiteboardUndoAndRedoReportWhatChanged) {
  IOvWhiteboardStream* board = Whiteboard();
  EXPECT_FALSE(board->CanUndo());
  // The call log adds the stream id 0 in front, shows the colour 0xFF0000 as 16711680 and the
  // rectangle as an array.
  ASSERT_TRUE(board->AddGraffiti(1, 0xFF0000, 1, 3, {0, 0, 10, 10}));
  EXPECT_TRUE(board->CanUndo());
  EXPECT_EQ(std::vector<std::string>{"OnCanUndoChanged 0 true"}, recorder_.Take());
  EXPECT_EQ((std::vector<std::string>{"[0,1,16711680,1,3,[0,0,10,10]]"}), Calls("WhiteboardStream", "AddGraffiti"));

  // Undoing the only figure reports the undo and redo state changes first, then the figure's
  // deletion.
  ASSERT_TRUE(board->Undo());
  EXPECT_FALSE(board->CanUndo());
  EXPECT_TRUE(board->CanRedo());
  const std::vector<std::string> undone = recorder_.Take();
  ASSERT_EQ(3u, undone.size());
  EXPECT_EQ("OnCanUndoChanged 0 false", undone[0]);
  EXPECT_EQ("OnCanRedoChanged 0 true", undone[1]);
  EXPECT_EQ(0u, undone[2].find("OnDelFigure 0 "));

  ASSERT_TRUE(board->Redo());
  // After one undo and one redo, nothing more is left to redo.
  EXPECT_FALSE(board->Redo());
  const std::vector<std::string> redone = recorder_.Take();
  ASSERT_EQ(3u, redone.size());
  EXPECT_EQ(0u, redone[2].find("OnAddFigure "));

  // PullFigure reports the page's figures in a single OnAddFigures, here the one graffiti on page
  // 1.
  ASSERT_TRUE(board->PullFigure(1));
  EXPECT_EQ(std::vector<std::string>{"OnAddFigures 1"}, recorder_.Take());
  ASSERT_TRUE(board->ClearPage(1, 0));
  ASSERT_TRUE(board->Undo());  // brings the cleared graffiti back
  ASSERT_TRUE(board->PullFigure(1));
  const std::vector<std::string> restored = recorder_.Take();
  // Clearing and undoing also send notifications, so only the last line, the pull's answer, is
  // checked.
  EXPECT_EQ("OnAddFigures 1", restored.back());
  // CleanUndoData forgets both history directions.
  ASSERT_TRUE(board->CleanUndoData());
  EXPECT_FALSE(board->CanUndo());
  EXPECT_FALSE(board->CanRedo());
}

TEST_F(SimStreamServiceTest, WhiteboardPagesAndAttribute) {
  IOvWhiteboardStream* board = Whiteboard();
  // Pages are numbered from 1, so the first added page becomes page 2.
  ASSERT_TRUE(board->AddPage(800, 600));
  ASSERT_TRUE(board->TurnToPage(2));
  EXPECT_EQ(2, board->GetCurrentPageId());
  ASSERT_TRUE(board->ResizePage(2, 640, 480));
  ASSERT_TRUE(board->RemovePage(2));
  // Page 1 is the only page left, and the board refuses to remove its last page.
  EXPECT_FALSE(board->RemovePage(1));  // the last page stays
  ASSERT_TRUE(board->UpdateAttribute(1, "mode=grid"));
  EXPECT_STREQ("mode=grid", board->GetCurrentAttribute());
  OvWhiteboardInfo info;
  ASSERT_TRUE(board->GetWhiteboardInfo(info));
  EXPECT_EQ(1, info.pageCount);
  // Removing the current page 2 makes page 1 current again.
  EXPECT_EQ(1, info.currentPage);
  EXPECT_EQ("mode=grid", info.strAttribute);
  // The other page events carry status, operator, stream id and page, while OnResize gives the
  // page, then the stream id, then the new size.
  EXPECT_EQ((std::vector<std::string>{"OnPageAdded 0 10001 0 2 800 600", "OnTurnToPage 0 10001 0 2",
                                      "OnResize 2 0 640 480", "OnPageRemoved 0 10001 0 2",
                                      "OnWhiteboardInstanceAttributeUpdated 0 mode=grid"}),
            recorder_.Take());
}

TEST_F(SimStreamServiceTest, WhiteboardCountsRecordedFramesFromThePaintThread) {
  IOvWhiteboardStream* board = Whiteboard();
  // One 8x4 page of four bytes per pixel, 128 bytes in all.
  const std::vector<uint8_t> page(8 * 4 * 4);
  board->DeliverRecordFrame(page.data(), static_cast<uint32_t>(page.size()), 8, 4);  // not recording yet
  ASSERT_TRUE(board->StartRecord());
  // Frames come from another thread, as a paint thread would deliver them. Only the five full
  // frames count: the one before StartRecord, the three-byte one and the null one are ignored.
  std::thread painter([&] {
    for (int i = 0; i < 5; ++i) board->DeliverRecordFrame(page.data(), static_cast<uint32_t>(page.size()), 8, 4);
    board->DeliverRecordFrame(page.data(), 3, 8, 4);  // too short: ignored
    board->DeliverRecordFrame(nullptr, 128, 8, 4);
  });
  painter.join();
  ASSERT_TRUE(board->StopRecord());
  EXPECT_NE(std::string::npos, Listed(3, 0).find(R"("recordedFrames":5)"));
  // Recorded frames are counted in the listing and never appear in the call log.
  EXPECT_TRUE(Calls("WhiteboardStream", "DeliverRecordFrame").empty());
}

TEST_F(SimStreamServiceTest, CallRecordsThePhoneList) {
  IOvAudioStream* voice = service_->GetStream(4, 0)->AsAudioStream();
  const PhoneList members({{10004, "+15550100", "Carol"}, {0, "+15550101", ""}});
  // The call log records the stream id 0 and every list entry with its user id, number and name,
  // an empty name and user id 0 included.
  ASSERT_TRUE(voice->Call(&members));
  const PhoneList none({});
  // Hanging up with an empty list fails and leaves no trace in the call log or the notifications.
  EXPECT_FALSE(voice->Hangup(&none));
  EXPECT_EQ((std::vector<std::string>{R"([0,[{"userID":10004,"phoneNum":"+15550100","userName":"Carol"},)"
                                      R"({"userID":0,"phoneNum":"+15550101","userName":""}]])"}),
            Calls("AudioStream", "Call"));
  EXPECT_EQ(std::vector<std::string>{"OnCallSuccess"}, recorder_.Take());
  // Muting everyone records the local user 10001 as the operator in the voice info.
  ASSERT_TRUE(voice->MuteAll());
  OvVoiceInfo info;
  ASSERT_TRUE(voice->GetVoiceInfo(info));
  EXPECT_TRUE(info.muteAll);
  EXPECT_EQ(10001u, info.muteOperator);
}

TEST_F(SimStreamServiceTest, ServiceOperationsReportTheirResultsLater) {
  // Each operation returns true at once and reports its result with code 0 later through the
  // queue, in call order. The query reports 20002, the stream assigned just before, and the
  // carousel status is 1 while it runs.
  ASSERT_TRUE(service_->AssignVideoToHardware(20002, 1));
  ASSERT_TRUE(service_->QueryVideoAssignedToHardware());
  ASSERT_TRUE(service_->StartCarousel());
  ASSERT_TRUE(service_->QueryCarouselStatus());
  ASSERT_TRUE(service_->StopCarousel());
  EXPECT_EQ((std::vector<std::string>{"OnAssignVideoToHardwareResult 0 20002",
                                      "OnQueryVideoAssignedToHardwareResult 0 20002", "OnStartCarouselResult 0",
                                      "OnQueryCarouselStatusResult 0 1", "OnStopCarouselResult 0"}),
            recorder_.Take());
  EXPECT_EQ((std::vector<std::string>{"[20002,1]"}), Calls("StreamService", "AssignVideoToHardware"));
}

}  // namespace
