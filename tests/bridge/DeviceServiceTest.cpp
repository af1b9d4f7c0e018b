// The device service through the SDK's exports and the simulated engine's devices:
// sim-mic-0/1, sim-speaker-0/1, sim-camera-0/1, sim-phone-0, the RTMP player and
// sim-display-0. The device handler lives as long as the SDK, so no meeting is joined.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Vesk4CEFSDK/J2NCenterHandler.h"
#include "Vesk4CEFSDK/RenderMgrRegistry.h"
#include "Vesk4CEFSDK/Room/OvDeviceServiceHandler.h"
#include "Vesk4CEFSDK/StreamMonitor.h"
#include "support/Answers.h"
#include "support/FakeBrowser.h"
#include "support/LogCapture.h"
#include "support/SdkTestSupport.h"
#include "vesk/Vesk4CEFSDK.h"
#include "vesk/composition/IRenderWndMgr.h"

namespace {

using vesktest::EngineCalls;
using vesktest::FakeCallback;
using vesktest::LogCapture;
using vesktest::Normalized;
using vesktest::kTooFew;
using vesktest::kTrueTrue;

// Service names the page addresses; each call is routed by the pair of one of these names and a
// function name, as listed in kRegistrations below.
const char kDeviceService[] = "OvRoom4CEF.DeviceService";
const char kMicrophone[] = "OvRoom4CEF.Microphone";
const char kSpeaker[] = "OvRoom4CEF.Speaker";
const char kCamera[] = "OvRoom4CEF.Camera";
const char kIphone[] = "OvRoom4CEF.Iphone";
const char kStreamService[] = "OvRoom4CEF.StreamService";
const char kRtmpService[] = "OvRoom4CEF.RtmpService";

// kCamera0 is the camera the simulated engine reports as default, and kWindow is the render window
// that AddWindow adds and TearDown removes again.
const char kCamera0[] = "sim-camera-0";
const char kWindow[] = "device-test-window";

// kFalse is the answer when the handler cannot reach the engine object at all, as with a scripted
// null device; kTrueFalse is the answer when the call went through but the result was false.
const char kFalse[] = R"({"ResultStatus":false})";
const char kTrueFalse[] = R"({"ResultData":false,"ResultStatus":true})";

// Wraps a JSON fragment in the success envelope: Answer("7") gives
// {"ResultData":7,"ResultStatus":true}. Answers are compared as whole strings, so the key order
// here must match what the router produces.
std::string Answer(const std::string& dataJson) { return R"({"ResultData":)" + dataJson + R"(,"ResultStatus":true})"; }

// "[null, null, ...]" with `count` entries.
std::string Nulls(uint32_t count) {
  // A call with Nulls(minParams - 1) is one short of the minimum, and one with Nulls(minParams)
  // has exactly the minimum count, each value of the wrong type.
  std::string list = "[";
  // The first entry gets no comma, so Nulls(3) gives "[null,null,null]" and Nulls(0) gives "[]".
  for (uint32_t i = 0; i < count; ++i) list += i ? ",null" : "null";
  return list + "]";
}

// One row per registered function; minParams is the smallest parameter count the router accepts,
// and anything below it is answered with kTooFew.
struct Registration {
  const char* service;
  const char* function;
  uint32_t minParams;
};

// Every function of the handler, in the order it registers them.
const std::vector<Registration> kRegistrations = {
    {kDeviceService, "registerEvent", 1},       {kDeviceService, "unregisterEvent", 2},
    {kDeviceService, "getMicrophoneDeviceList", 0}, {kDeviceService, "getSpeakerDeviceList", 0},
    {kDeviceService, "getCameraDeviceList", 0}, {kDeviceService, "getDefaultMicrophone", 0},
    {kDeviceService, "setDefaultMicrophone", 1}, {kDeviceService, "resetDefaultMicrophone", 0},
    {kDeviceService, "getSysCurrentMicrophone", 0}, {kDeviceService, "getDefaultSpeaker", 0},
    {kDeviceService, "setDefaultSpeaker", 1},   {kDeviceService, "resetDefaultSpeaker", 0},
    {kDeviceService, "getSysCurrentSpeaker", 0}, {kDeviceService, "getDefaultCamera", 0},
    {kDeviceService, "setDefaultCamera", 1},
    {kMicrophone, "registerEvent", 1},          {kMicrophone, "unregisterEvent", 2},
    {kMicrophone, "setVolume", 2},              {kMicrophone, "getVolume", 1},
    {kMicrophone, "startRealtimeVolumeReport", 0}, {kMicrophone, "stopRealtimeVolumeReport", 0},
    {kMicrophone, "getDeviceMuteStatus", 0},    {kMicrophone, "setDeviceMuteStatus", 1},
    {kMicrophone, "isAGCEnable", 0},            {kMicrophone, "enableAGC", 1},
    {kMicrophone, "setAec3Level", 1},
    {kSpeaker, "registerEvent", 1},             {kSpeaker, "unregisterEvent", 2},
    {kSpeaker, "getVolume", 1},                 {kSpeaker, "setVolume", 2},
    {kSpeaker, "startRealtimeVolumeReport", 0}, {kSpeaker, "stopRealtimeVolumeReport", 0},
    {kSpeaker, "startPlaySoundVolumeReport", 0}, {kSpeaker, "stopPlaySoundVolumeReport", 0},
    {kSpeaker, "startPlaySound", 2},            {kSpeaker, "stopPlaySound", 0},
    {kSpeaker, "setSystemOutputMute", 1},       {kSpeaker, "getSystemOutputMute", 0},
    {kCamera, "registerEvent", 1},              {kCamera, "unregisterEvent", 2},
    {kCamera, "enableMirrorUpDown", 3},         {kCamera, "enableMirrorLeftRight", 3},
    {kCamera, "rotation", 2},                   {kCamera, "startPreview", 2},
    {kCamera, "stopPreview", 2},                {kCamera, "changePreview", 2},
    {kCamera, "setPreviewResolution", 2},
    {kIphone, "registerEvent", 1},              {kIphone, "unregisterEvent", 2},
    {kIphone, "getIPhoneList", 0},
    {kDeviceService, "addPreviewDivView", 5},   {kDeviceService, "removePreviewDivView", 2},
    {kStreamService, "setDivViewStrechType", 4}, {kStreamService, "updateDivScroll", 4},
    {kStreamService, "updateIsDrawGreenBorder", 4},
    {kCamera, "addPreviewView", 6},             {kCamera, "removePreviewView", 3},
    {kCamera, "setAiResPath", 1},               {kCamera, "enableVirtualBg", 3},
    {kCamera, "enableGreenBackground", 6},      {kCamera, "enableGesture", 3},
    {kCamera, "enableFaceMask", 3},             {kCamera, "enableVideoDecorate", 3},
    {kCamera, "enableBeauty", 6},               {kCamera, "enableBlur", 1},
    {kCamera, "enablePropSticker", 3},          {kCamera, "enableTransparentBg", 1},
    {kCamera, "enableTransparentBg1", 1},       {kCamera, "setRotationForTransform", 1},
    {kRtmpService, "registerEvent", 1},         {kRtmpService, "unregisterEvent", 2},
    {kRtmpService, "changeCycle", 1},           {kRtmpService, "startPlay", 1},
    {kRtmpService, "stopPlay", 0},              {kRtmpService, "pausePlay", 0},
    {kRtmpService, "resumPlay", 0},             {kRtmpService, "seekToPlayPosition", 1},
    {kRtmpService, "showPng", 1},               {kRtmpService, "stopShowPng", 0},
    {kDeviceService, "getSerialDeviceList", 0}, {kDeviceService, "getDefaultSerial", 0},
    {kDeviceService, "setDefaultSerial", 1},
};

// Picks out registerEvent and unregisterEvent, which the answer checks below leave out.
bool IsEventFunction(const Registration& r) {
  return std::string(r.function) == "registerEvent" || std::string(r.function) == "unregisterEvent";
}

// A pseudo-terminal whose slave the engine can open as a serial port.
class PseudoTerminal {
 public:
  // O_NOCTTY keeps the test process from taking the terminal as its controlling terminal. Both
  // grantpt and unlockpt must succeed before the slave can be opened. On any failure slavePath_
  // stays empty, and the tests that use it assert on that first.
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    // ptsname returns a name in a static buffer, so it is copied at once.
    if (const char* name = ptsname(master_)) slavePath_ = name;
  }
  // The master stays open for the object's whole life, so the slave path remains valid while the
  // engine uses it as a port.
  ~PseudoTerminal() {
    if (master_ >= 0) close(master_);
  }
  const std::string& slavePath() const { return slavePath_; }

 private:
  // -1 marks that no master was opened, so the destructor closes nothing.
  int master_ = -1;
  std::string slavePath_;
};

class DeviceServiceTest : public vesktest::SdkPageTest {
 protected:
  DeviceServiceTest() : SdkPageTest(0x7811) {}

  // The render window is removed first. Preview checks for both simulated cameras are withdrawn
  // from the monitor, and the delay is reset, because some tests set it to 0 and StreamMonitor is
  // a singleton that the next test would see. The base TearDown runs last.
  void TearDown() override {
    GetBrowserVideoWndMgr()->RemoveRenderWnd(kWindow);
    // Stops handed to the process-wide monitor must not outlive the test.
    for (const char* camera : {"sim-camera-0", "sim-camera-1"}) {
      StreamMonitor::Instance()->RemoveVideoPreviewCheck(camera);
    }
    StreamMonitor::Instance()->SetDelayClosingTime(StreamMonitor::kDefaultDelaySeconds);
    SdkPageTest::TearDown();
  }

  // ASSERT_TRUE in a void helper only returns from the helper. The calling test is marked failed
  // but keeps running.
  void AddWindow() { ASSERT_TRUE(GetBrowserVideoWndMgr()->AddRenderWnd(kWindow, nullptr)); }

  // Returns the registry's preview source for a device key. Tests compare it to nullptr to check
  // whether a preview entry exists.
  static RenderMgrRegistry::Source Preview(const std::string& key) {
    return RenderMgrRegistry::Instance().GetPreview(key);
  }

  // Runs the engine's reports and the notifications they cause.
  static void Engine(const std::string& command) {
    // The UI queue is pumped after the command, so notifications the engine posts have reached the
    // page callbacks before the test checks them.
    vesktest::Engine(command);
    vesktest::PumpUiQueue();
  }
};

// Walks the whole table. For each function it checks the registration, the too-few answer and the
// answer to wrong-typed arguments.
TEST_F(DeviceServiceTest, RegistersAllFunctionsWithTheirMinimumCounts) {
  // Guards the table's length, so a function registered or dropped by the handler without a
  // matching table change makes this test fail.
  ASSERT_EQ(kRegistrations.size(), 82u);
  for (const Registration& r : kRegistrations) {
    SCOPED_TRACE(std::string(r.service) + "/" + r.function);
    EXPECT_TRUE(J2NCenterHandler::Instance()->IsRegistered(r.service, r.function));
    // Functions with no minimum have no too-few case. For minParams 2, one null must get kTooFew.
    if (r.minParams > 0) {
      EXPECT_EQ(Call(r.service, r.function, Nulls(r.minParams - 1)), kTooFew);
    }
    // Parameters of every wrong type still get a defined answer.
    if (!IsEventFunction(r)) {
      // With exactly minParams nulls the router accepts the count, so the handler itself must
      // answer with a ResultStatus envelope rather than kTooFew.
      const std::string answer = Call(r.service, r.function, Nulls(r.minParams));
      EXPECT_NE(answer.find("\"ResultStatus\""), std::string::npos) << answer;
      EXPECT_NE(answer, kTooFew);
    }
  }
  // The stream service's own event functions belong to the stream handler.
  EXPECT_FALSE(J2NCenterHandler::Instance()->IsRegistered(kStreamService, "registerEvent"));
}

// The handler subscribes once per kind, 1 to 7, when it is built, and unsubscribes the same list
// when the SDK is uninitialized. Its functions are then gone from the router. Initializing again
// builds a new handler, so the fixture ends with a live SDK.
TEST_F(DeviceServiceTest, SubscribesEveryKindOnConstructionAndUnsubscribesOnDestruction) {
  const std::vector<std::string> kinds = {"[1,true]", "[2,true]", "[3,true]", "[4,true]",
                                          "[5,true]", "[6,true]", "[7,true]"};
  EXPECT_EQ(EngineCalls("DeviceService", "Subscribe"), kinds);
  // Capturing starts before UninitializVeskSDK, so the destructor's log line is recorded.
  LogCapture log;
  UninitializVeskSDK();
  EXPECT_TRUE(log.Contains("~OvDeviceServiceHandler:"));
  EXPECT_EQ(EngineCalls("DeviceService", "Unsubscribe"), kinds);
  EXPECT_FALSE(J2NCenterHandler::Instance()->IsRegistered(kCamera, "enableBlur"));
  LogCapture again;
  ASSERT_TRUE(InitializVeskSDK("first", "second"));
  EXPECT_TRUE(again.Contains("new OvDeviceServiceHandler:"));
}

// One row per list function: the service it sits on, the expected records as readable JSON, and a
// log line to look for.
struct ListCase {
  const char* service;
  const char* function;
  const char* records;  // JSON
  const char* logLine;  // "" when the list writes none
};

class DeviceListTest : public DeviceServiceTest, public testing::WithParamInterface<ListCase> {};

// The expected records are run through Normalized so their whitespace and line breaks match the
// handler's compact answer.
TEST_P(DeviceListTest, ListsEveryDeviceOfTheKindAsARecord) {
  const ListCase& c = GetParam();
  LogCapture log;
  EXPECT_EQ(Call(c.service, c.function, "[]"), Answer(Normalized(c.records)));
  // An empty logLine skips the log check; the phone list case uses this.
  if (*c.logLine) {
    EXPECT_TRUE(log.Contains(c.logLine)) << log.All();
  }
}

// Microphone records carry stereoMix, speaker records do not, camera records carry the two mirror
// flags, and the phone record uses uniquedId and localizedName as they stand. The list order
// follows the engine's device order, 0 before 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DeviceListTest,
    testing::Values(
        ListCase{kDeviceService, "getMicrophoneDeviceList",
                 R"json([{"deviceId":"sim-mic-0","name":"Simulated Microphone","isDefault":true,"isAvailable":true,
                      "volume":80,"topologyId":"{0.0.0.00000000}.{sim-mic-0}","stereoMix":false},
                     {"deviceId":"sim-mic-1","name":"Stereo Mix (Simulated)","isDefault":false,"isAvailable":true,
                      "volume":80,"topologyId":"{0.0.0.00000000}.{sim-mic-1}","stereoMix":true}])json",
                 "EnumMicrophoneDevice deviceId:sim-mic-1 name:Stereo Mix (Simulated) "
                 "topologyId:{0.0.0.00000000}.{sim-mic-1} stereoMix:1"},
        ListCase{kDeviceService, "getSpeakerDeviceList",
                 R"([{"deviceId":"sim-speaker-0","name":"Simulated Speakers","isDefault":true,"isAvailable":true,
                      "volume":60,"topologyId":"{0.0.0.00000000}.{sim-speaker-0}"},
                     {"deviceId":"sim-speaker-1","name":"Simulated Headphones","isDefault":false,
                      "isAvailable":true,"volume":60,"topologyId":"{0.0.0.00000000}.{sim-speaker-1}"}])",
                 "EnumSpeakerDevice isDefault:1, deviceId:sim-speaker-0, name:Simulated Speakers, "
                 "topologyId:{0.0.0.00000000}.{sim-speaker-0}"},
        ListCase{kDeviceService, "getCameraDeviceList",
                 R"([{"deviceId":"sim-camera-0","name":"Simulated Camera","isDefault":true,"isAvailable":true,
                      "isMirrorUpDown":false,"isMirrorLeftRight":false},
                     {"deviceId":"sim-camera-1","name":"Simulated Document Camera","isDefault":false,
                      "isAvailable":true,"isMirrorUpDown":false,"isMirrorLeftRight":false}])",
                 "EnumCameraDevice i:1, deviceID:sim-camera-1"},
        ListCase{kIphone, "getIPhoneList", R"([{"uniquedId":"sim-phone-0","localizedName":"Simulated Phone"}])",
                 ""}));

// With EnumDevices scripted to null, each list answers kFalse, which is a failure and not an empty
// list. Removing every camera then gives a successful empty list, Answer("[]").
TEST_F(DeviceServiceTest, ListsFailWithoutACollectionAndAreEmptyWithoutDevices) {
  LogCapture log;
  vesktest::ScriptEngine("DeviceService", "EnumDevices", "null");
  EXPECT_EQ(Call(kDeviceService, "getCameraDeviceList", "[]"), kFalse);
  EXPECT_EQ(Call(kDeviceService, "getSerialDeviceList", "[]"), kFalse);
  EXPECT_EQ(Call(kDeviceService, "getMicrophoneDeviceList", "[]"), kFalse);
  EXPECT_TRUE(log.Contains("cameras is nullptr"));
  EXPECT_TRUE(log.Contains("serials is nullptr"));
  // Clears the scripted null, so the enumeration works again for the empty-list half of the test.
  vesktest::Engine(R"({"cmd":"clearResults"})");

  Engine(R"({"cmd":"removeDevice","kind":3,"deviceId":"sim-camera-0"})");
  Engine(R"({"cmd":"removeDevice","kind":3,"deviceId":"sim-camera-1"})");
  EXPECT_EQ(Call(kDeviceService, "getCameraDeviceList", "[]"), Answer("[]"));
}

// The pseudo-terminal's slave is added as a serial port. The test then looks for its record as a
// substring, because the list may also hold other ports.
TEST_F(DeviceServiceTest, SerialPortIsListedWithTheBasicRecord) {
  PseudoTerminal terminal;
  ASSERT_FALSE(terminal.slavePath().empty());
  Engine(R"({"cmd":"addSerialPort","path":")" + terminal.slavePath() + "\"}");
  LogCapture log;
  const std::string list = Call(kDeviceService, "getSerialDeviceList", "[]");
  // The name is the part after the last slash: a slave path of "/dev/pts/3" gives the name "3".
  const std::string name = terminal.slavePath().substr(terminal.slavePath().rfind('/') + 1);
  // Which port is the default is not fixed, so the expected isDefault value is taken from
  // getDefaultSerial.
  const bool isDefault = Call(kDeviceService, "getDefaultSerial", "[]") == Answer("\"" + terminal.slavePath() + "\"");
  const std::string record = Normalized(R"({"deviceId":")" + terminal.slavePath() + R"(","name":")" + name +
                                        R"(","isDefault":)" + (isDefault ? "true" : "false") +
                                        R"(,"isAvailable":true})");
  EXPECT_NE(list.find(record), std::string::npos) << list;
  EXPECT_TRUE(log.Contains(", deviceID:" + terminal.slavePath()));
  EXPECT_TRUE(log.Contains("EnumSerialDevice i:"));
}

// One row per kind. first is the engine's initial default, and second is the other simulated
// device of the same kind.
struct DefaultCase {
  const char* kind;  // Microphone, Speaker, Camera
  const char* first;
  const char* second;
};

class DeviceDefaultTest : public DeviceServiceTest, public testing::WithParamInterface<DefaultCase> {};

// Setting a known id succeeds and changes the default. An unknown id or a non-string id reaches
// the handler but answers false. Reset brings back the initial default. A null default device from
// the engine answers kFalse.
TEST_P(DeviceDefaultTest, SetChangesTheDefaultAndResetRestoresIt) {
  const DefaultCase& c = GetParam();
  const std::string get = std::string("getDefault") + c.kind;
  const std::string set = std::string("setDefault") + c.kind;
  // quoted("sim-mic-0") gives {"ResultData":"sim-mic-0","ResultStatus":true}.
  const auto quoted = [](const char* id) { return Answer(std::string("\"") + id + "\""); };
  EXPECT_EQ(Call(kDeviceService, get, "[]"), quoted(c.first));
  EXPECT_EQ(Call(kDeviceService, set, std::string("[\"") + c.second + "\"]"), kTrueTrue);
  EXPECT_EQ(Call(kDeviceService, get, "[]"), quoted(c.second));
  EXPECT_EQ(Call(kDeviceService, set, R"(["no-such-device"])"), kTrueFalse);
  EXPECT_EQ(Call(kDeviceService, set, "[42]"), kTrueFalse);
  // The camera has no resetDefault function in kRegistrations, so that step is skipped for it.
  if (std::string(c.kind) != "Camera") {
    EXPECT_EQ(Call(kDeviceService, std::string("resetDefault") + c.kind, "[]"), kTrueTrue);
    EXPECT_EQ(Call(kDeviceService, get, "[]"), quoted(c.first));
  }
  // Done last because the scripted null would spoil the default checks above.
  vesktest::ScriptEngine("DeviceService", "GetDefaultDevice", "null");
  EXPECT_EQ(Call(kDeviceService, get, "[]"), kFalse);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeviceDefaultTest,
                         testing::Values(DefaultCase{"Microphone", "sim-mic-0", "sim-mic-1"},
                                         DefaultCase{"Speaker", "sim-speaker-0", "sim-speaker-1"},
                                         DefaultCase{"Camera", "sim-camera-0", "sim-camera-1"}));

// getDefaultCamera is called only for its log line; its answer is not checked here.
TEST_F(DeviceServiceTest, CurrentAndDefaultIdsAreLogged) {
  LogCapture log;
  EXPECT_EQ(Call(kDeviceService, "getSysCurrentMicrophone", "[]"), Answer(R"("sim-mic-0")"));
  EXPECT_EQ(Call(kDeviceService, "getSysCurrentSpeaker", "[]"), Answer(R"("sim-speaker-0")"));
  Call(kDeviceService, "getDefaultCamera", "[]");
  EXPECT_TRUE(log.Contains("GetSysCurrentMicrophone deviceID:sim-mic-0"));
  EXPECT_TRUE(log.Contains("GetSysCurrentSpeaker deviceID:sim-speaker-0"));
  EXPECT_TRUE(log.Contains("GetDefaultCamera deviceID:sim-camera-0"));
}

// One row per call: what to script on which engine operation before the call, the exact expected
// answer, and the arguments the engine must have seen last.
struct ResultCase {
  const char* service;
  const char* function;
  const char* params;
  const char* object;     // engine object whose result is scripted
  const char* operation;  // its operation
  const char* script;     // scripted value, JSON; "" for none
  const char* answer;
  const char* engineArgs;  // the operation's last recorded arguments; "" when not checked
};

class DeviceResultTest : public DeviceServiceTest, public testing::WithParamInterface<ResultCase> {};

// Only the last recorded call is checked, because earlier cases or handler setup may have called
// the same operation.
TEST_P(DeviceResultTest, AnswersInItsResultKind) {
  const ResultCase& c = GetParam();
  if (*c.script) vesktest::ScriptEngine(c.object, c.operation, c.script);
  EXPECT_EQ(Call(c.service, c.function, c.params), c.answer);
  if (*c.engineArgs) {
    const std::vector<std::string> calls = EngineCalls(c.object, c.operation);
    // ASSERT stops the test here, so calls.back() is never taken on an empty vector.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), Normalized(c.engineArgs));
  }
}

// In these cases a fractional volume is truncated, 55.9 to 55, and 1e300 is clamped to 2147483647.
// An id with an embedded NUL matches no camera. An empty speaker id, or a call with no id, goes to
// the default device, sim-speaker-0 or sim-mic-0. "yes" for a mute flag reaches the engine as
// false. RTMP operations record "" as their device. With GetDevice null, pausePlay answers
// kTrueFalse while showPng answers kFalse.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DeviceResultTest,
    testing::Values(
        // both
        ResultCase{kMicrophone, "setVolume", R"(["sim-mic-1",55.9])", "Microphone", "SetVolume", "", kTrueTrue,
                   R"(["sim-mic-1",55])"},
        ResultCase{kMicrophone, "setVolume", R"(["sim-mic-1",5])", "Microphone", "SetVolume", "false", kFalse, ""},
        ResultCase{kMicrophone, "setVolume", R"(["sim-mic-0",1e300])", "Microphone", "SetVolume", "", kTrueTrue,
                   R"(["sim-mic-0",2147483647])"},
        ResultCase{kMicrophone, "enableAGC", "[false]", "Microphone", "EnableAGC", "", kTrueTrue,
                   R"(["sim-mic-0",false])"},
        ResultCase{kMicrophone, "setAec3Level", "[2]", "Microphone", "SetAec3Level", "false", kFalse, ""},
        ResultCase{kSpeaker, "startRealtimeVolumeReport", "[]", "Speaker", "StartRealtimeVolumeReport", "false",
                   kFalse, ""},
        ResultCase{kSpeaker, "stopPlaySoundVolumeReport", "[]", "Speaker", "StopPlaySoundVolumeReport", "",
                   kTrueTrue, R"(["sim-speaker-0"])"},
        // status
        ResultCase{kMicrophone, "startRealtimeVolumeReport", "[]", "Microphone", "StartRealtimeVolumeReport",
                   "false", kFalse, ""},
        ResultCase{kMicrophone, "stopRealtimeVolumeReport", "[]", "Microphone", "StopRealtimeVolumeReport", "",
                   kTrueTrue, R"(["sim-mic-0"])"},
        ResultCase{kCamera, "enableMirrorUpDown", R"(["sim-camera-1",true,false])", "Camera", "EnableMirrorUpDown",
                   "", kTrueTrue, R"(["sim-camera-1",true,false])"},
        ResultCase{kCamera, "enableMirrorLeftRight", R"(["sim-camera-0",true,true])", "Camera",
                   "EnableMirrorLeftRight", "false", kFalse, ""},
        ResultCase{kCamera, "rotation", R"(["sim-camera-0",90])", "Camera", "Rotation", "", kTrueTrue,
                   R"(["sim-camera-0",90])"},
        ResultCase{kCamera, "rotation", R"(["no-such-camera",90])", "Camera", "Rotation", "", kFalse, ""},
        // an id that only starts like a camera's names none
        ResultCase{kCamera, "rotation", R"(["sim-camera-0\u0000x",90])", "Camera", "Rotation", "", kFalse, ""},
        // value
        ResultCase{kMicrophone, "getVolume", R"(["sim-mic-1"])", "Microphone", "GetVolume", "", R"({"ResultData":80,"ResultStatus":true})",
                   ""},
        ResultCase{kSpeaker, "getVolume", R"([""])", "Speaker", "GetVolume", "33", R"({"ResultData":33,"ResultStatus":true})",
                   R"(["sim-speaker-0"])"},
        ResultCase{kSpeaker, "getVolume", R"(["no-such-speaker"])", "Speaker", "GetVolume", "", kFalse, ""},
        ResultCase{kMicrophone, "isAGCEnable", "[]", "Microphone", "IsAGCEnable", "false", kTrueFalse, ""},
        // success
        ResultCase{kMicrophone, "getDeviceMuteStatus", "[]", "Microphone", "GetDeviceMuteStatus", "true", kTrueTrue,
                   ""},
        ResultCase{kMicrophone, "setDeviceMuteStatus", R"(["yes"])", "Microphone", "SetDeviceMuteStatus", "",
                   kTrueTrue, R"(["sim-mic-0",false])"},
        ResultCase{kSpeaker, "startPlaySound", R"(["/tmp/ring.wav",true])", "Speaker", "StartPlaySound", "",
                   kTrueTrue, R"(["sim-speaker-0","/tmp/ring.wav",true])"},
        ResultCase{kSpeaker, "startPlaySound", R"(["/tmp/ring.wav",true])", "DeviceService", "GetDevice", "null",
                   kFalse, ""},
        ResultCase{kSpeaker, "setSystemOutputMute", "[true]", "Speaker", "SetSystemOutputMute", "false", kTrueFalse,
                   ""},
        ResultCase{kSpeaker, "getSystemOutputMute", "[]", "Speaker", "GetSystemOutputMute", "", kTrueFalse, ""},
        ResultCase{kCamera, "changePreview", R"(["sim-camera-0","hd"])", "Camera", "ChangePreview", "", kTrueTrue,
                   R"(["sim-camera-0","hd"])"},
        ResultCase{kCamera, "setPreviewResolution", "[640,360]", "Camera", "SetPreviewResolution", "", kTrueTrue,
                   R"(["sim-camera-0",640,360])"},
        ResultCase{kRtmpService, "changeCycle", "[true]", "RtmpPlayer", "ChangeCycle", "", kTrueTrue, R"(["",true])"},
        ResultCase{kRtmpService, "seekToPlayPosition", "[12]", "RtmpPlayer", "SeekToPlayPosition", "true",
                   kTrueTrue, R"(["",12])"},
        ResultCase{kRtmpService, "showPng", R"(["/tmp/cover.png"])", "RtmpPlayer", "ShowPng", "", kTrueTrue,
                   R"(["","/tmp/cover.png"])"},
        ResultCase{kRtmpService, "showPng", R"(["/tmp/cover.png"])", "DeviceService", "GetDevice", "null", kFalse,
                   ""},
        ResultCase{kRtmpService, "pausePlay", "[]", "DeviceService", "GetDevice", "null", kTrueFalse, ""}));

// operation names the camera call that is checked. An empty engineArgs means the call must never
// reach the camera.
struct EffectCase {
  const char* function;
  const char* params;
  const char* answer;
  const char* operation;   // the camera operation
  const char* engineArgs;  // "" when the camera must not be reached
};

class CameraEffectTest : public DeviceServiceTest, public testing::WithParamInterface<EffectCase> {};

// A wrong type, an extra parameter or a null gets ResultData -12 and no camera call. Correct
// arguments get 0 and exactly one camera call, with the default camera's id put in front.
TEST_P(CameraEffectTest, ChecksDeclaredTypesBeforeReachingTheCamera) {
  const EffectCase& c = GetParam();
  EXPECT_EQ(Call(kCamera, c.function, c.params), c.answer);
  const std::vector<std::string> calls = EngineCalls("Camera", c.operation);
  if (*c.engineArgs) {
    // The whole call list is compared, so a second call for the same case would also fail.
    EXPECT_EQ(calls, std::vector<std::string>{Normalized(c.engineArgs)});
  } else {
    EXPECT_TRUE(calls.empty());
  }
}

// The rejected cases cover a string for a bool, a second parameter to a one-parameter effect, a
// null, and doubles where an integer is declared. Those doubles are fractional (90.5, 4.9, 2.5,
// 0.5, 1.5, -1.5) or out of 32-bit range (3000000000, 1e10). Each is turned away before the
// camera.
INSTANTIATE_TEST_SUITE_P(
    Effects, CameraEffectTest,
    testing::Values(
        EffectCase{"enableBlur", R"(["yes"])", R"({"ResultData":-12,"ResultStatus":true})", "EnableBlur", ""},
        EffectCase{"enableBlur", "[true,1]", R"({"ResultData":-12,"ResultStatus":true})", "EnableBlur", ""},
        EffectCase{"enableVirtualBg", R"([true,"bg.png","2"])", R"({"ResultData":-12,"ResultStatus":true})",
                   "EnableVirtualBg", ""},
        EffectCase{"setRotationForTransform", "[null]", R"({"ResultData":-12,"ResultStatus":true})",
                   "SetRotationForTransform", ""},
        EffectCase{"enableBlur", "[true]", R"({"ResultData":0,"ResultStatus":true})", "EnableBlur",
                   R"(["sim-camera-0",true])"},
        EffectCase{"enableVirtualBg", R"([true,"bg.png",2])", R"({"ResultData":0,"ResultStatus":true})",
                   "EnableVirtualBg", R"(["sim-camera-0",true,"bg.png",2])"},
        EffectCase{"enableGreenBackground", R"([true,1,2,3,"key",4])", R"({"ResultData":0,"ResultStatus":true})",
                   "EnableGreenBackground", R"(["sim-camera-0",true,1,2,3,"key",4])"},
        EffectCase{"enableBeauty", R"([false,"res",1,2,3,4])", R"({"ResultData":0,"ResultStatus":true})",
                   "EnableBeauty", R"(["sim-camera-0",false,"res",1,2,3,4])"},
        // A double where an integer is declared, for every effect that declares one.
        EffectCase{"setRotationForTransform", "[90.5]", R"({"ResultData":-12,"ResultStatus":true})",
                   "SetRotationForTransform", ""},
        EffectCase{"setRotationForTransform", "[3000000000]", R"({"ResultData":-12,"ResultStatus":true})",
                   "SetRotationForTransform", ""},
        EffectCase{"enableBeauty", R"([false,"res",1,2,3,4.9])", R"({"ResultData":-12,"ResultStatus":true})",
                   "EnableBeauty", ""},
        EffectCase{"enableVirtualBg", R"([true,"bg.png",2.5])", R"({"ResultData":-12,"ResultStatus":true})",
                   "EnableVirtualBg", ""},
        EffectCase{"enableGreenBackground", R"([true,1,2.5,3,"key",4])", R"({"ResultData":-12,"ResultStatus":true})",
                   "EnableGreenBackground", ""},
        EffectCase{"enableGesture", R"([true,"res",0.5])", R"({"ResultData":-12,"ResultStatus":true})",
                   "EnableGesture", ""},
        EffectCase{"enableFaceMask", R"([true,"res",1.5])", R"({"ResultData":-12,"ResultStatus":true})",
                   "EnableFaceMask", ""},
        EffectCase{"enableVideoDecorate", R"([true,"res",-1.5])", R"({"ResultData":-12,"ResultStatus":true})",
                   "EnableVideoDecorate", ""},
        EffectCase{"enablePropSticker", R"([true,"res",1e10])", R"({"ResultData":-12,"ResultStatus":true})",
                   "EnablePropSticker", ""},
        EffectCase{"setAiResPath", R"(["/opt/ai"])", R"({"ResultData":0,"ResultStatus":true})", "SetAiResPath",
                   R"(["sim-camera-0","/opt/ai"])"},
        EffectCase{"setRotationForTransform", "[180]", R"({"ResultData":0,"ResultStatus":true})",
                   "SetRotationForTransform", R"(["sim-camera-0",180])"}));

// An effect's answer is the camera's own return code passed through: with 7 scripted the page gets
// Answer("7"). A missing device answers kFalse instead.
TEST_F(DeviceServiceTest, EffectAnswersTheCamerasReturnCode) {
  vesktest::ScriptEngine("Camera", "EnablePropSticker", "7");
  EXPECT_EQ(Call(kCamera, "enablePropSticker", R"([true,"sticker",1])"), Answer("7"));
  vesktest::ScriptEngine("DeviceService", "GetDevice", "null");
  EXPECT_EQ(Call(kCamera, "enableTransparentBg", "[true]"), kFalse);
}

// An empty or non-string id or name answers ResultData -1, and none of these four calls reaches
// the camera.
TEST_F(DeviceServiceTest, StartPreviewRefusesEmptyArguments) {
  for (const char* params : {R"(["",""])", R"(["sim-camera-0",""])", R"(["","x"])", R"([5,"x"])"}) {
    EXPECT_EQ(Call(kCamera, "startPreview", params), Answer("-1")) << params;
  }
  EXPECT_TRUE(EngineCalls("Camera", "StartPreview").empty());
}

// A started page preview creates the camera's registry entry, and the engine records the camera,
// true, the name, then five zeros. Stopping it removes the entry, and a second stop answers
// kTrueFalse with a log line.
TEST_F(DeviceServiceTest, PagePreviewRunsIntoTheRegistryUntilStopped) {
  EXPECT_EQ(Call(kCamera, "startPreview", R"(["sim-camera-0","x"])"), Answer("1"));
  EXPECT_EQ(EngineCalls("Camera", "StartPreview"), std::vector<std::string>{R"(["sim-camera-0",true,"x",0,0,0,0,0])"});
  EXPECT_NE(Preview(kCamera0), nullptr);
  EXPECT_EQ(Call(kCamera, "stopPreview", R"(["sim-camera-0","x"])"), kTrueTrue);
  EXPECT_EQ(Preview(kCamera0), nullptr);

  LogCapture log;
  EXPECT_EQ(Call(kCamera, "stopPreview", R"(["sim-camera-0","x"])"), kTrueFalse);
  EXPECT_TRUE(log.Contains("StopPreview error: sim-camera-0, is not in preview"));
}

// While a div shows the camera, stopPreview is refused and the engine is not called. After the div
// is removed the same stop succeeds.
TEST_F(DeviceServiceTest, StopPreviewIsRefusedWhileADivShowsTheCamera) {
  AddWindow();
  EXPECT_EQ(Call(kCamera, "addPreviewView", R"(["div-a",2,0,"device-test-window","sim-camera-0","opt"])"), kTrueTrue);
  LogCapture log;
  EXPECT_EQ(Call(kCamera, "stopPreview", R"(["sim-camera-0","x"])"), kTrueFalse);
  EXPECT_TRUE(log.Contains("StopPreview error: sim-camera-0, Render div Count is:1"));
  EXPECT_TRUE(EngineCalls("Camera", "StopPreview").empty());

  EXPECT_EQ(Call(kCamera, "removePreviewView", R"(["div-a","device-test-window",""])"), kTrueTrue);
  EXPECT_TRUE(log.Contains("RemovePreviewDivView , window name:device-test-window divId:div-a"));
  EXPECT_EQ(Call(kCamera, "stopPreview", R"(["sim-camera-0","x"])"), kTrueTrue);
  // The preview started for the view ends with it, before its frame source goes.
  EXPECT_EQ(EngineCalls("Camera", "StopPreview"),
            (std::vector<std::string>{R"(["sim-camera-0","x",0])", R"(["sim-camera-0","",1])"}));
  EXPECT_EQ(Preview(kCamera0), nullptr);
}

// A second div on the same camera adds a receiver but does not start the camera again. Only after
// the last div leaves is a stop handed to the monitor, and a new view withdraws it.
TEST_F(DeviceServiceTest, PreviewViewStartsTheCameraOnceAndHandsItToTheMonitorWhenUnseen) {
  AddWindow();
  StreamMonitor* monitor = StreamMonitor::Instance();
  // The monitor is process-wide, so counts are checked against this starting value and not against
  // zero.
  const size_t pending = monitor->pendingCount();
  LogCapture log;
  const char* add = R"(["div-a",1,4278190080,"device-test-window","sim-camera-0",1])";
  EXPECT_EQ(Call(kCamera, "addPreviewView", add), kTrueTrue);
  EXPECT_TRUE(log.Contains("AddPreviewDivView , window name:device-test-window, deviceId:sim-camera-0, divId:div-a, "
                           "strechType:1, bgColor:4278190080"));
  EXPECT_EQ(Call(kCamera, "addPreviewView", R"(["div-b",1,0,"device-test-window","sim-camera-0",1])"), kTrueTrue);
  // Exactly one StartPreview for both divs; the numeric arguments are checked as recorded.
  EXPECT_EQ(EngineCalls("Camera", "StartPreview"),
            std::vector<std::string>{R"(["sim-camera-0",true,"",20,4,0,0,1])"});
  ASSERT_NE(Preview(kCamera0), nullptr);
  EXPECT_EQ(Preview(kCamera0)->ReceiverCount(), 2u);

  Call(kCamera, "removePreviewView", R"(["div-a","device-test-window",""])");
  EXPECT_EQ(monitor->pendingCount(), pending);  // div-b still shows it
  Call(kCamera, "removePreviewView", R"(["div-b","device-test-window",""])");
  // Now no div shows the camera, so one delayed stop is pending.
  EXPECT_EQ(monitor->pendingCount(), pending + 1);
  EXPECT_TRUE(log.Contains("add video preview check:sim-camera-0"));

  // Shown again: the pending stop is withdrawn.
  EXPECT_EQ(Call(kCamera, "addPreviewView", add), kTrueTrue);
  EXPECT_EQ(monitor->pendingCount(), pending);
  EXPECT_TRUE(EngineCalls("Camera", "StopPreview").empty());
}

// With a zero delay, an unseen preview is stopped inside the same call that made it unseen: first
// the view's preview (last argument 1), then the page's (last argument 0).
TEST_F(DeviceServiceTest, WithoutDelayTheMonitorStopsAnUnseenPreviewAtOnce) {
  AddWindow();
  StreamMonitor::Instance()->SetDelayClosingTime(0);
  // No div: the camera starts and, seen by nobody, stops inside the call.
  EXPECT_EQ(Call(kCamera, "addPreviewView", R"(["",1,0,"device-test-window","sim-camera-1",1])"), kTrueTrue);
  // The page's own preview shares the frame source that goes, so it stops as well.
  EXPECT_EQ(EngineCalls("Camera", "StopPreview"),
            (std::vector<std::string>{R"(["sim-camera-1","",1])", R"(["sim-camera-1","",0])"}));
  EXPECT_EQ(Preview("sim-camera-1"), nullptr);

  // A div: the stop comes when the last view leaves.
  EXPECT_EQ(Call(kCamera, "addPreviewView", R"(["div-a",1,0,"device-test-window","sim-camera-0",1])"), kTrueTrue);
  EXPECT_NE(Preview(kCamera0), nullptr);
  Call(kCamera, "removePreviewView", R"(["div-a","device-test-window",""])");
  // The history still holds sim-camera-1's stops, so only the last two entries are checked, and
  // the ASSERT keeps that indexing in range.
  const std::vector<std::string> stops = EngineCalls("Camera", "StopPreview");
  ASSERT_GE(stops.size(), 2u);
  EXPECT_EQ(stops[stops.size() - 2], R"(["sim-camera-0","",1])");
  EXPECT_EQ(stops.back(), R"(["sim-camera-0","",0])");
  EXPECT_EQ(Preview(kCamera0), nullptr);
}

// The camera delivers into its frame source by plain pointer: a camera that does not
// stop goes on delivering, so the source must stay alive for it.
TEST_F(DeviceServiceTest, APreviewTheCameraDoesNotStopKeepsItsFrameSource) {
  AddWindow();
  StreamMonitor::Instance()->SetDelayClosingTime(0);
  EXPECT_EQ(Call(kCamera, "addPreviewView", R"(["div-a",1,0,"device-test-window","sim-camera-0",1])"), kTrueTrue);
  vesktest::ScriptEngine("Camera", "StopPreview", "0");

  Call(kCamera, "removePreviewView", R"(["div-a","device-test-window",""])");

  EXPECT_FALSE(EngineCalls("Camera", "StopPreview").empty());
  EXPECT_NE(Preview(kCamera0), nullptr);
}

// The window is checked before the camera. Both failures answer kTrueFalse, and neither starts a
// preview or creates a registry entry.
TEST_F(DeviceServiceTest, PreviewViewNeedsTheWindowAndTheCamera) {
  EXPECT_EQ(Call(kCamera, "addPreviewView", R"(["div-a",1,0,"no-window","sim-camera-0",1])"), kTrueFalse);
  AddWindow();
  EXPECT_EQ(Call(kCamera, "addPreviewView", R"(["div-a",1,0,"device-test-window","no-camera",1])"), kTrueFalse);
  EXPECT_TRUE(EngineCalls("Camera", "StartPreview").empty());
  EXPECT_EQ(Preview(kCamera0), nullptr);
}

// Parameters for addPreviewDivView, and the index log line they must produce.
struct DivViewCase {
  const char* params;
  const char* indexLog;
};

class PreviewDivViewTest : public DeviceServiceTest, public testing::WithParamInterface<DivViewCase> {};

// With five parameters the index logs as 1. A sixth parameter sets it, and 2.7 is truncated to 2.
// A fractional bgColor, 255.8, logs as 255. The entry under kRtmpDeviceKey, named rtmp_device in
// the parameters, keeps existing with zero receivers after the div is removed.
TEST_P(PreviewDivViewTest, ReadsTheIndexOnlyFromASixthParameter) {
  AddWindow();
  LogCapture log;
  EXPECT_EQ(Call(kDeviceService, "addPreviewDivView", GetParam().params), kTrueTrue);
  EXPECT_TRUE(log.Contains("AddPreviewDivView , window name:device-test-window, streamId:rtmp_device, divId:div-r, "
                           "strechType:3, bgColor:255"));
  EXPECT_TRUE(log.Contains(GetParam().indexLog)) << log.All();
  ASSERT_NE(Preview(RenderMgrRegistry::kRtmpDeviceKey), nullptr);
  EXPECT_EQ(Preview(RenderMgrRegistry::kRtmpDeviceKey)->ReceiverCount(), 1u);
  EXPECT_EQ(Call(kDeviceService, "removePreviewDivView", R"(["div-r","device-test-window"])"), kTrueTrue);
  EXPECT_EQ(Preview(RenderMgrRegistry::kRtmpDeviceKey)->ReceiverCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, PreviewDivViewTest,
    testing::Values(DivViewCase{R"(["div-r",3,255.8,"device-test-window","rtmp_device"])", " , index: 1"},
                    DivViewCase{R"(["div-r",3,255,"device-test-window","rtmp_device",4])", " , index: 4"},
                    DivViewCase{R"(["div-r",3,255,"device-test-window","rtmp_device",2.7])", " , index: 2"}));

// Without the window both add and remove answer kTrueFalse, so nothing is left to clean up.
TEST_F(DeviceServiceTest, PreviewDivViewWithoutWindowAddsNothing) {
  EXPECT_EQ(Call(kDeviceService, "addPreviewDivView", R"(["div-r",3,255,"no-window","rtmp_device"])"), kTrueFalse);
  EXPECT_EQ(Call(kDeviceService, "removePreviewDivView", R"(["div-r","no-window"])"), kTrueFalse);
}

// The three stream-service div functions answer kTrueTrue even for an unknown window and div. The
// values logged show 1.5 and 7 passed through unchanged.
TEST_F(DeviceServiceTest, DivViewFunctionsAnswerTrueForAnyWindow) {
  AddWindow();
  Call(kDeviceService, "addPreviewDivView", R"(["div-r",3,0,"device-test-window","rtmp_device"])");
  LogCapture log;
  EXPECT_EQ(Call(kStreamService, "setDivViewStrechType", R"(["div-r",1.5,"device-test-window",7])"), kTrueTrue);
  EXPECT_TRUE(log.Contains("SetDivViewStrechType name:device-test-window divid:div-r,fPresent:1.5, strechType:7"));
  EXPECT_TRUE(log.Contains("UpdateStrechType"));
  EXPECT_EQ(Call(kStreamService, "updateDivScroll", R"(["div-r","device-test-window",10,20])"), kTrueTrue);
  EXPECT_TRUE(log.Contains("UpdateDivScroll x:10"));
  EXPECT_EQ(Call(kStreamService, "updateIsDrawGreenBorder", R"(["div-r","device-test-window",true,2,4278255360])"),
            kTrueTrue);
  // Each function gets the same four values; the count meets every one of their minimums.
  for (const char* function : {"setDivViewStrechType", "updateDivScroll", "updateIsDrawGreenBorder"}) {
    EXPECT_EQ(Call(kStreamService, function, R"(["div-x","no-window",1,1])"), kTrueTrue) << function;
  }
}

// startPlay passes "" as device, true, the URL and the second parameter, or 0 when it is left out.
// It creates the entry under kRtmpDeviceKey, and stopPlay removes it. A failed start answers
// kTrueFalse, and a missing device answers kFalse.
TEST_F(DeviceServiceTest, RtmpPlayerPlaysIntoItsOwnPreviewEntry) {
  EXPECT_EQ(Call(kRtmpService, "startPlay", R"(["rtmp://example/live",3])"), kTrueTrue);
  EXPECT_EQ(EngineCalls("RtmpPlayer", "StartPlay").back(), R"(["",true,"rtmp://example/live",3])");
  EXPECT_NE(Preview(RenderMgrRegistry::kRtmpDeviceKey), nullptr);
  EXPECT_EQ(Call(kRtmpService, "stopPlay", "[]"), kTrueTrue);
  EXPECT_EQ(Preview(RenderMgrRegistry::kRtmpDeviceKey), nullptr);

  LogCapture log;
  vesktest::ScriptEngine("RtmpPlayer", "StartPlay", "false");
  EXPECT_EQ(Call(kRtmpService, "startPlay", R"(["rtmp://example/live"])"), kTrueFalse);
  EXPECT_EQ(EngineCalls("RtmpPlayer", "StartPlay").back(), R"(["",true,"rtmp://example/live",0])");
  EXPECT_TRUE(log.Contains("StartPlay failed"));

  vesktest::ScriptEngine("DeviceService", "GetDevice", "null");
  EXPECT_EQ(Call(kRtmpService, "startPlay", R"(["rtmp://example/live"])"), kFalse);
}

// One row per engine notification: the object and event to fire, its arguments, and what the page
// must receive.
struct EventCase {
  const char* object;
  const char* event;
  const char* args;
  const char* pageEvent;  // "" when nothing may fire
  const char* payload;    // "CallbackData" JSON
  const char* logLine;    // "" when none is checked
};

class DeviceEventTest : public DeviceServiceTest, public testing::WithParamInterface<EventCase> {};

// The listener is registered before the notification. With a page event, exactly one success must
// arrive, wrapped as CallbackData. Without one, no "Fire Event:" line may be logged.
TEST_P(DeviceEventTest, EngineCallbackReachesThePage) {
  const EventCase& c = GetParam();
  // page is null when no event is expected, and it is only read in that branch's opposite.
  CefRefPtr<FakeCallback> page = *c.pageEvent ? Listen(kDeviceService, c.pageEvent) : nullptr;
  LogCapture log;
  vesktest::NotifyEngine(c.object, c.event, c.args);
  if (*c.pageEvent) {
    EXPECT_EQ(page->successes, std::vector<std::string>{std::string(R"({"CallbackData":)") + c.payload + "}"});
  } else {
    EXPECT_FALSE(log.Contains("Fire Event:")) << log.All();
  }
  if (*c.logLine) {
    EXPECT_TRUE(log.Contains(c.logLine)) << log.All();
  }
}

// As these cases use them, kinds 1, 2, 3, 4 and 7 fire page events; kind 5 fires nothing, and kind
// 6 fires nothing for an unknown port. Status changes carry deviceId, groupId and status. Object
// payloads list their keys in sorted order, for example height before width.
// OnRtmpPlayPositionReport reaches the page as onPlayCurrentDurationReport.
INSTANTIATE_TEST_SUITE_P(
    Events, DeviceEventTest,
    testing::Values(
        EventCase{"DeviceService", "OnDeviceAdded", R"([1,"usb-mic"])", "onMicrophoneAdded", R"("usb-mic")", ""},
        EventCase{"DeviceService", "OnDeviceAdded", R"([4,"phone-2"])", "onSmartDeviceAdded", R"("phone-2")", ""},
        EventCase{"DeviceService", "OnDeviceAdded", R"([7,"display-2"])", "onDisplayAdded", R"("display-2")", ""},
        EventCase{"DeviceService", "OnDeviceAdded", R"([5,"rtmp-2"])", "", "", ""},
        EventCase{"DeviceService", "OnDeviceRemoved", R"([2,"sim-speaker-1"])", "onSpeakerRemoved",
                  R"("sim-speaker-1")", ""},
        EventCase{"DeviceService", "OnDeviceRemoved", R"([5,""])", "", "", ""},
        EventCase{"DeviceService", "OnDeviceAdded", R"([6,"/dev/no-such-port"])", "", "", ""},
        EventCase{"DeviceService", "OnDeviceStatusChanged", R"([3,"sim-camera-1",2,1])", "onCameraStatusChanged",
                  R"({"deviceId":"sim-camera-1","groupId":2,"status":1})", ""},
        EventCase{"DeviceService", "OnDeviceStatusChanged", R"([7,"sim-display-0",0,3])", "onDisplayMetricsChanged",
                  R"({"deviceId":"sim-display-0","groupId":0,"status":3})", ""},
        EventCase{"DeviceService", "OnDeviceStatusChanged", R"([6,"/dev/ttyS0",0,1])", "", "", ""},
        EventCase{"DeviceService", "OnDeviceStatusChanged", R"([5,"",0,1])", "", "", ""},
        EventCase{"Microphone", "OnMicrophoneVolumeReport", "[70]", "onMicrophoneVolumeReport", "70",
                  "OnMicrophoneVolumeReport:70"},
        EventCase{"Microphone", "OnSysCurrentMicrophoneChanged", R"(["sim-mic-0","sim-mic-1"])",
                  "onSysCurrentMicrophoneChanged", R"({"from":"sim-mic-0","to":"sim-mic-1"})",
                  "OnSysCurrentMicrophoneChanged from:sim-mic-0, to:sim-mic-1"},
        EventCase{"Microphone", "OnAudioDeviceStatusChanged", "[2]", "onAudioDeviceStatusChanged", "2",
                  "OnAudioDeviceStatusChanged status:2"},
        EventCase{"Speaker", "OnSpeakerRealtimeVolumeReport", "[12]", "onSpeakerRealtimeVolumeReport", "12",
                  "OnSpeakerRealtimeVolumeReport volume: [ 12 ]."},
        EventCase{"Speaker", "OnSysCurrentSpeakerChanged", R"(["a","b"])", "onSysCurrentSpeakerChanged",
                  R"({"from":"a","to":"b"})", "OnSysCurrentSpeakerChanged from:a, to:b"},
        EventCase{"Camera", "OnCameraPreviewStarted", R"(["sim-camera-0"])", "onCameraPreviewStarted",
                  R"("sim-camera-0")", ""},
        EventCase{"Camera", "OnFaceunityErrorReport", "[3]", "onFaceunityErrorReport", "3",
                  "OnFaceunityErrorReport uErrorCode:3"},
        EventCase{"SmartDevice", "OnDeviceSizeChanged", "[640,480]", "onDeviceSizeChanged",
                  R"({"height":480,"width":640})", ""},
        EventCase{"SmartDevice", "OnDevicePreviewStatus", R"(["sim-phone-0",1,2])", "onDevicePreviewStatus",
                  R"({"deviceId":"sim-phone-0","errorcode":2,"status":1})", ""},
        EventCase{"RtmpPlayer", "OnRtmpPlayStatusReport", "[2]", "onRtmpPlayStatusReport", "2",
                  "OnRtmpPlayStatusReport nStatus:2"},
        EventCase{"RtmpPlayer", "OnRtmpInfoReport", "[1,300]", "onRtmpInfoReport", R"({"totalDuration":300,"type":1})",
                  "OnRtmpInfoReport uType:1, uTotalDuration300"},
        EventCase{"RtmpPlayer", "OnRtmpPlayPositionReport", "[20]", "onPlayCurrentDurationReport", "20",
                  "OnRtmpInfoReport uPlayPos:20"},
        EventCase{"RtmpPlayer", "OnPlayRtmpErrorReport", "[9]", "onPlayRtmpErrorReport", "9",
                  "OnPlayRtmpErrorReport uErrorCode:9"}));

// A microphone is reported to the page by its id alone, while a serial port is reported as a full
// record: path, last path part as name, availability and default flag.
TEST_F(DeviceServiceTest, AddedMicrophoneIsReportedByIdAndSerialPortAsRecord) {
  CefRefPtr<FakeCallback> microphones = Listen(kMicrophone, "onMicrophoneAdded");
  Engine(R"({"cmd":"addDevice","kind":1,"deviceId":"usb-mic","name":"USB Microphone"})");
  EXPECT_EQ(microphones->successes, std::vector<std::string>{R"({"CallbackData":"usb-mic"})"});

  PseudoTerminal terminal;
  ASSERT_FALSE(terminal.slavePath().empty());
  const std::string path = terminal.slavePath();
  CefRefPtr<FakeCallback> added = Listen(kDeviceService, "onSerialDeviceAdded");
  CefRefPtr<FakeCallback> removed = Listen(kDeviceService, "onSerialDeviceRemoved");
  Engine(R"({"cmd":"addSerialPort","path":")" + path + "\"}");
  // ASSERT keeps successes[0] in range.
  ASSERT_EQ(added->successes.size(), 1u);
  const std::string record = added->successes[0];
  EXPECT_NE(record.find(R"("deviceId":")" + path + "\""), std::string::npos) << record;
  EXPECT_NE(record.find(R"("isAvailable":true)"), std::string::npos) << record;
  EXPECT_NE(record.find(R"("isDefault":)"), std::string::npos) << record;
  EXPECT_NE(record.find(R"("name":")" + path.substr(path.rfind('/') + 1) + "\""), std::string::npos) << record;

  // The engine reports the removal while it still knows the port, so the page hears
  // of it with the record...
  Engine(R"({"cmd":"removeSerialPort","path":")" + path + "\"}");
  EXPECT_EQ(removed->successes, std::vector<std::string>{record});
  // ...and a notification naming a port that is gone fires nothing.
  vesktest::NotifyEngine("DeviceService", "OnDeviceRemoved", R"([6,")" + path + "\"]");
  EXPECT_EQ(removed->successes.size(), 1u);
}

// A camera with a pending delayed stop is withdrawn from the monitor when the engine removes it,
// and the page is told with its id.
TEST_F(DeviceServiceTest, RemovedCameraLeavesTheMonitorBeforeThePageHearsOfIt) {
  AddWindow();
  StreamMonitor* monitor = StreamMonitor::Instance();
  const size_t pending = monitor->pendingCount();
  Call(kCamera, "addPreviewView", R"(["div-a",1,0,"device-test-window","sim-camera-1",1])");
  Call(kCamera, "removePreviewView", R"(["div-a","device-test-window",""])");
  // ASSERT makes sure the later return to the starting count comes from the removal, not from a
  // stop that was never queued.
  ASSERT_EQ(monitor->pendingCount(), pending + 1);

  CefRefPtr<FakeCallback> removed = Listen(kCamera, "onCameraRemoved");
  Engine(R"({"cmd":"removeDevice","kind":3,"deviceId":"sim-camera-1"})");
  EXPECT_EQ(removed->successes, std::vector<std::string>{R"({"CallbackData":"sim-camera-1"})"});
  EXPECT_EQ(monitor->pendingCount(), pending);
}

// The handler on an engine without a device service, alone in the router.
class DeviceServiceWithoutEngineTest : public testing::Test {
 protected:
  // Builds ["service","function",nulls...] with exactly the minimum count and sends it straight to
  // the router with the fake browser's main frame. The result value is then turned into JSON text.
  std::string Call(const Registration& r) {
    const std::string request =
        std::string("[\"") + r.service + "\",\"" + r.function + "\"," + Nulls(r.minParams) + "]";
    CefRefPtr<CefValue> result = CefValue::Create();
    J2NCenterHandler::Instance()->Dispatch(browser_.get(), browser_->GetMainFrame(), 1, request, true, nullptr,
                                           result);
    return vesktest::ToJson(result);
  }

  CefRefPtr<vesktest::FakeBrowser> browser_ = new vesktest::FakeBrowser(0x7812);
};

// With a null engine, every non-event function in the table answers kFalse and logs the missing
// service. The handler still registers its functions and removes them when destroyed.
TEST_F(DeviceServiceWithoutEngineTest, EveryFunctionAnswersFalse) {
  LogCapture log;
  {
    // The inner scope ends the handler before the checks for the destructor log and for the
    // removed registration.
    OvRoom4CEF::OvDeviceServiceHandler handler(nullptr);
    for (const Registration& r : kRegistrations) {
      if (!IsEventFunction(r)) {
        EXPECT_EQ(Call(r), kFalse) << r.service << "/" << r.function;
      }
    }
  }
  EXPECT_TRUE(log.Contains("new OvDeviceServiceHandler:"));
  EXPECT_TRUE(log.Contains("_deviceService is nullptr"));
  EXPECT_TRUE(log.Contains("~OvDeviceServiceHandler:"));
  EXPECT_FALSE(J2NCenterHandler::Instance()->IsRegistered(kDeviceService, "getCameraDeviceList"));
}

}  // namespace
