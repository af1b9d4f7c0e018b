// The simulated engine's device service, reached as the SDK reaches it: through the
// meeting group's device service, with the control API driving the devices.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "support/NullFrameSink.h"
#include "support/SdkTestSupport.h"
#include "vesk/engine/IImageBuffer.h"
#include "vesk/engine/IMeetingGroup.h"
#include "vesk/engine/IOvDeviceService.h"

namespace {

using namespace OvRoomCore;
using vesktest::Engine;
using vesktest::EngineCalls;
using vesktest::PumpUiQueue;
using vesktest::QuietGroupListener;
using vesktest::ScriptEngine;

// Generous: a loaded machine still delivers a few frames long before this.
constexpr auto kFrameTimeout = std::chrono::seconds(20);

// Frames received, and the colour in the middle of the latest.
class FrameSink : public vesktest::NullFrameSink {
 public:
  // Called on whichever thread the engine delivers frames from. The middle pixel is read before
  // taking the lock, and no reference to the buffer is kept after the call. For a 320x180 frame
  // the offset is (90 * 320 + 160) * 4 = 115840 bytes: row 90, column 160, at four bytes per
  // pixel.
  void DeliverFrame(vesksdk::IImageBuffer* buffer) override {
    uint32_t middle = 0;
    const size_t offset =
        (static_cast<size_t>(buffer->GetHeight() / 2) * buffer->GetWidth() + buffer->GetWidth() / 2) * 4;
    // The four bytes are read as one native integer. On a little-endian host byte 3 lands in the
    // top bits, giving the 0xAARRGGBB form that the colour checks below, such as 0xFF2E7DD7,
    // compare against.
    std::memcpy(&middle, buffer->GetData() + offset, sizeof middle);
    std::lock_guard<std::mutex> lock(mutex_);
    ++frames_;
    middle_ = middle;
    // Notifying while the lock is held wakes any WaitForMore, which then sees the updated count.
    arrived_.notify_all();
  }
  // True once `count` more frames than now have arrived.
  bool WaitForMore(size_t count) {
    // The target is fixed under the same lock that guards the count, so frames arriving between
    // the call and the wait still count toward it.
    std::unique_lock<std::mutex> lock(mutex_);
    // With 7 frames already in and a count of 3, the wait ends once frames_ reaches 10, or returns
    // false after kFrameTimeout.
    const size_t target = frames_ + count;
    return arrived_.wait_for(lock, kFrameTimeout, [&] { return frames_ >= target; });
  }
  size_t frames() {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
  }
  uint32_t middle() {
    std::lock_guard<std::mutex> lock(mutex_);
    return middle_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  size_t frames_ = 0;
  uint32_t middle_ = 0;
};

// One object listening to every kind, as the SDK's device handler does: each kind's
// calls must arrive through that kind's own interface.
class DeviceListener : public IOvMicrophoneEvent,
                       public IOvSpeakerEvent,
                       public IOvCameraEvent,
                       public IOvSmartDeviceEvent,
                       public IOvRtmpEvent,
                       public IOvSerialEvent {
 public:
  void OnDeviceAdded(DeviceKind kind, const char* id) override { Note("OnDeviceAdded", kind, id); }
  void OnDeviceRemoved(DeviceKind kind, const char* id) override {
    Note("OnDeviceRemoved", kind, id);
    // Records the id only when the service still resolves the device while its removal is being
    // reported. AddedAndRemovedDevicesAreReported expects exactly that id in listedWhenRemoved.
    if (lookup != nullptr && lookup->GetDevice(kind, id) != nullptr) listedWhenRemoved.push_back(id);
  }
  void OnDeviceStatusChanged(DeviceKind kind, const char* id, int32_t group, int32_t status) override {
    Note("OnDeviceStatusChanged", kind, id, group, status);
  }
  void OnMicrophoneVolumeReport(int32_t v) override { Note("OnMicrophoneVolumeReport", v); }
  void OnMicrophoneRealtimeVolumeReport(int32_t v) override { Note("OnMicrophoneRealtimeVolumeReport", v); }
  void OnMicrophoneErrorCodeReport(uint32_t c) override { Note("OnMicrophoneErrorCodeReport", c); }
  void OnSysCurrentMicrophoneChanged(const char* f, const char* t) override {
    Note("OnSysCurrentMicrophoneChanged", f, t);
  }
  void OnAudioDeviceStatusChanged(int32_t s) override { Note("OnAudioDeviceStatusChanged", s); }
  void OnSpeakerVolumeReport(int32_t v) override { Note("OnSpeakerVolumeReport", v); }
  void OnSpeakerRealtimeVolumeReport(int32_t v) override { Note("OnSpeakerRealtimeVolumeReport", v); }
  void OnSpeakerErrorCodeReport(uint32_t c) override { Note("OnSpeakerErrorCodeReport", c); }
  void OnSysCurrentSpeakerChanged(const char* f, const char* t) override { Note("OnSysCurrentSpeakerChanged", f, t); }
  void OnCameraPreviewStarted(const char* id) override { Note("OnCameraPreviewStarted", id); }
  void OnFaceunityErrorReport(uint32_t c) override { Note("OnFaceunityErrorReport", c); }
  void OnDeviceSizeChanged(int32_t w, int32_t h) override { Note("OnDeviceSizeChanged", w, h); }
  void OnDevicePreviewStatus(const char* id, int32_t s, int32_t e) override { Note("OnDevicePreviewStatus", id, s, e); }
  void OnRtmpPlayStatusReport(int32_t s) override { Note("OnRtmpPlayStatusReport", s); }
  void OnRtmpInfoReport(uint32_t t, uint32_t d) override { Note("OnRtmpInfoReport", t, d); }
  void OnRtmpPlayPositionReport(uint32_t p) override { Note("OnRtmpPlayPositionReport", p); }
  void OnPlayRtmpErrorReport(uint32_t c) override { Note("OnPlayRtmpErrorReport", c); }

  // The interface the service is given for `kind`.
  IOvDeviceEvent* For(DeviceKind kind) {
    // Each static_cast yields a different base subobject address, so the service sees a separate
    // listener per kind even though one object receives everything.
    switch (kind) {
      case kDeviceMicrophone: return static_cast<IOvMicrophoneEvent*>(this);
      case kDeviceSpeaker: return static_cast<IOvSpeakerEvent*>(this);
      case kDeviceCamera: return static_cast<IOvCameraEvent*>(this);
      case kDeviceSmartDevice: return static_cast<IOvSmartDeviceEvent*>(this);
      case kDeviceRtmpPlayer: return static_cast<IOvRtmpEvent*>(this);
      // Serial and display, and any other kind, all get the IOvSerialEvent subobject, so those
      // kinds share one pointer for Subscribe and Unsubscribe.
      default: return static_cast<IOvSerialEvent*>(this);
    }
  }

  // Lines are appended in arrival order, without a lock. The tests read this only after
  // PumpUiQueue and expect every callback to arrive on the constructing thread.
  std::vector<std::string> heard;
  // Stays true once any callback arrives on a thread other than the one that built the listener.
  // It is never reset.
  bool offUiThread = false;
  // When set, the ids a removal names that `lookup` still finds while it is reported.
  IOvDeviceService* lookup = nullptr;
  std::vector<std::string> listedWhenRemoved;

 private:
  // A null string prints as "(null)", and a DeviceKind prints as its integer value, so kinds
  // appear as numbers in `heard`.
  static std::string Text(const char* text) { return text ? text : "(null)"; }
  static std::string Text(int32_t value) { return std::to_string(value); }
  static std::string Text(uint32_t value) { return std::to_string(value); }
  static std::string Text(DeviceKind kind) { return std::to_string(static_cast<int32_t>(kind)); }

  template <class... Args>
  void Note(const char* event, Args... args) {
    // Compared against uiThread_ on every event, so even one callback from a foreign thread is
    // caught.
    if (std::this_thread::get_id() != uiThread_) offUiThread = true;
    // The fold appends each argument after a space. For example, Note("OnDeviceStatusChanged",
    // kind 3, "sim-camera-0", 2, 5) produces "OnDeviceStatusChanged 3 sim-camera-0 2 5". An empty
    // id leaves a trailing space, as in "OnDeviceAdded 5 ".
    std::string line = event;
    ((line += " " + Text(args)), ...);
    heard.push_back(line);
  }

  // Captured at construction. listener_ is a fixture member built on the test thread, the same
  // thread that calls PumpUiQueue.
  const std::thread::id uiThread_ = std::this_thread::get_id();
};

// All seven kinds are used by SubscribeAll and TearDown. Display is included even though For maps
// it to the serial listener.
const DeviceKind kAllKinds[] = {kDeviceMicrophone, kDeviceSpeaker, kDeviceCamera, kDeviceSmartDevice,
                                kDeviceRtmpPlayer, kDeviceSerial,     kDeviceDisplay};

class SimDeviceServiceTest : public testing::Test {
 protected:
  // The call log is cleared first, so every EngineCalls lookup in a test sees only that test's
  // calls. An ASSERT failure here abandons the test body.
  void SetUp() override {
    Engine(R"({"cmd":"clearCalls"})");
    group_ = CreateMeetingGroup(nullptr, &groupListener_);
    ASSERT_NE(group_, nullptr);
    service_ = group_->GetDeviceService();
    ASSERT_NE(service_, nullptr);
  }
  // Unsubscribes every kind, including kinds never subscribed, before shutting the group down.
  // clearResults drops scripted answers so they cannot leak into the next test, and the final pump
  // drains callbacks still queued.
  void TearDown() override {
    for (DeviceKind kind : kAllKinds) service_->Unsubscribe(kind, listener_.For(kind));
    group_->ShutDown();
    Engine(R"({"cmd":"clearResults"})");
    PumpUiQueue();
  }

  void SubscribeAll() {
    for (DeviceKind kind : kAllKinds) service_->Subscribe(kind, listener_.For(kind));
  }
  // A null collection, as scripted in ScriptedNullHidesDevices, yields an empty list rather than a
  // crash.
  std::vector<std::string> Ids(DeviceKind kind) {
    std::vector<std::string> ids;
    IOvDeviceCollection* devices = service_->EnumDevices(kind);
    for (uint32_t i = 0; devices && i < devices->GetCount(); ++i) ids.push_back(devices->GetDevice(i)->GetDeviceId());
    return ids;
  }
  template <class Interface>
  Interface* Device(DeviceKind kind, const char* id) {
    // Returns null both for an unknown id and for a device of another kind, so a test never casts
    // to the wrong interface.
    IOvDevice* device = service_->GetDevice(kind, id);
    return device && device->GetKind() == kind ? static_cast<Interface*>(device) : nullptr;
  }
  // Lets a camera preview deliver a few frames elsewhere: time for a stopped feed to
  // have shown itself if it were still running.
  void LetFramesFlow() {
    // Uses a different camera in share mode with its own sink. Waiting for three frames there
    // spans enough time for a feed that should have stopped to have shown more frames. An ASSERT
    // failure here returns only from this helper.
    FrameSink elsewhere;
    auto* camera = Device<IOvCamera>(kDeviceCamera, "sim-camera-1");
    ASSERT_EQ(camera->StartPreview(&elsewhere, OvPreviewParam(), kPreviewModeShare), 1);
    EXPECT_TRUE(elsewhere.WaitForMore(3));
    camera->StopPreview("", kPreviewModeShare);
  }

  QuietGroupListener groupListener_;
  vesksdk::IMeetingGroup* group_ = nullptr;
  IOvDeviceService* service_ = nullptr;
  DeviceListener listener_;
};

TEST_F(SimDeviceServiceTest, EnumeratesEachKindInOrder) {
  const struct {
    DeviceKind kind;
    std::vector<std::string> ids;
    std::vector<std::string> names;
  } cases[] = {
      {kDeviceMicrophone, {"sim-mic-0", "sim-mic-1"}, {"Simulated Microphone", "Stereo Mix (Simulated)"}},
      {kDeviceSpeaker, {"sim-speaker-0", "sim-speaker-1"}, {"Simulated Speakers", "Simulated Headphones"}},
      {kDeviceCamera, {"sim-camera-0", "sim-camera-1"}, {"Simulated Camera", "Simulated Document Camera"}},
      {kDeviceSmartDevice, {"sim-phone-0"}, {"Simulated Phone"}},
      {kDeviceRtmpPlayer, {""}, {"Simulated RTMP Player"}},
      {kDeviceDisplay, {"sim-display-0"}, {"Simulated Display"}},
  };
  // Devices must come back in the listed order. Only index 0 is default, and an index one past the
  // end gives null.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    IOvDeviceCollection* devices = service_->EnumDevices(c.kind);
    ASSERT_NE(devices, nullptr);
    ASSERT_EQ(devices->GetCount(), c.ids.size());
    for (uint32_t i = 0; i < devices->GetCount(); ++i) {
      IOvDevice* device = devices->GetDevice(i);
      EXPECT_EQ(device->GetKind(), c.kind);
      EXPECT_EQ(device->GetDeviceId(), c.ids[i]);
      EXPECT_EQ(device->GetName(), c.names[i]);
      EXPECT_EQ(device->IsDefault(), i == 0);
      EXPECT_TRUE(device->IsAvailable());
    }
    EXPECT_EQ(devices->GetDevice(devices->GetCount()), nullptr);
    // The latest EnumDevices record is the kind as an integer, for example "[3]" for the camera.
    EXPECT_EQ(EngineCalls("DeviceService", "EnumDevices").back(), "[" + std::to_string(c.kind) + "]");
  }
  // Kind 9 is outside the known kinds and yields a null collection. Serial ports are left out of
  // the cases because they depend on the machine; the loop after this only checks a path prefix,
  // using rfind at position 0, which matches only at the start.
  EXPECT_EQ(service_->EnumDevices(static_cast<DeviceKind>(9)), nullptr);
  // Serial ports are the machine's own: whatever is listed is a terminal device path.
  for (const std::string& path : Ids(kDeviceSerial)) EXPECT_EQ(path.rfind("/dev/", 0), 0u) << path;
}

TEST_F(SimDeviceServiceTest, DeviceDataOfEachKind) {
  auto* stereoMix = Device<IOvMicrophone>(kDeviceMicrophone, "sim-mic-1");
  ASSERT_NE(stereoMix, nullptr);
  // Only sim-mic-1 is a stereo mix, and it must have a non-empty topology id.
  EXPECT_TRUE(stereoMix->IsStereoMix());
  EXPECT_STRNE(stereoMix->GetTopologyId(), "");
  EXPECT_FALSE(Device<IOvMicrophone>(kDeviceMicrophone, "sim-mic-0")->IsStereoMix());
  auto* phone = Device<IOvSmartDevice>(kDeviceSmartDevice, "sim-phone-0");
  ASSERT_NE(phone, nullptr);
  // A smart device's unique id and localized name match its device id and display name.
  EXPECT_STREQ(phone->GetUniquedId(), "sim-phone-0");
  EXPECT_STREQ(phone->GetLocalizedName(), "Simulated Phone");
}

// A scripted "null" makes each of the three lookups return nothing, even for a device that exists.
TEST_F(SimDeviceServiceTest, ScriptedNullHidesDevices) {
  ScriptEngine("DeviceService", "EnumDevices", "null");
  ScriptEngine("DeviceService", "GetDevice", "null");
  ScriptEngine("DeviceService", "GetDefaultDevice", "null");
  EXPECT_EQ(service_->EnumDevices(kDeviceCamera), nullptr);
  EXPECT_EQ(service_->GetDevice(kDeviceCamera, "sim-camera-0"), nullptr);
  EXPECT_EQ(service_->GetDefaultDevice(kDeviceCamera), nullptr);
}

// For each kind the first device starts as default, and a successful set moves the default to the
// second. An unknown or null id is refused and leaves the default unchanged. Reset returns to the
// first device.
TEST_F(SimDeviceServiceTest, DefaultsFollowSetAndReset) {
  const struct {
    DeviceKind kind;
    const char* first;
    const char* second;
  } cases[] = {
      {kDeviceMicrophone, "sim-mic-0", "sim-mic-1"},
      {kDeviceSpeaker, "sim-speaker-0", "sim-speaker-1"},
      {kDeviceCamera, "sim-camera-0", "sim-camera-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_STREQ(service_->GetDefaultDevice(c.kind)->GetDeviceId(), c.first);
    EXPECT_TRUE(service_->SetDefaultDevice(c.kind, c.second));
    EXPECT_STREQ(service_->GetDefaultDevice(c.kind)->GetDeviceId(), c.second);
    // An empty id resolves to the current default, here the one just set.
    EXPECT_STREQ(service_->GetDevice(c.kind, "")->GetDeviceId(), c.second);  // the current device
    EXPECT_FALSE(service_->GetDevice(c.kind, c.first)->IsDefault());
    EXPECT_TRUE(service_->GetDevice(c.kind, c.second)->IsDefault());

    EXPECT_FALSE(service_->SetDefaultDevice(c.kind, "no-such-device"));
    EXPECT_FALSE(service_->SetDefaultDevice(c.kind, nullptr));
    EXPECT_STREQ(service_->GetDefaultDevice(c.kind)->GetDeviceId(), c.second);

    EXPECT_TRUE(service_->ResetDefaultDevice(c.kind));
    EXPECT_STREQ(service_->GetDefaultDevice(c.kind)->GetDeviceId(), c.first);
  }
  // The microphone case runs first, so the earliest recorded set is kind 1 with "sim-mic-1".
  EXPECT_EQ(EngineCalls("DeviceService", "SetDefaultDevice").front(), R"([1,"sim-mic-1"])");
  // After the loop's resets, the system-current ids are back to the first microphone and the first
  // speaker.
  EXPECT_STREQ(service_->GetSysCurrentDeviceId(kDeviceMicrophone), "sim-mic-0");
  EXPECT_STREQ(service_->GetSysCurrentDeviceId(kDeviceSpeaker), "sim-speaker-0");
  // The RTMP player has an empty id, so an empty-id lookup finds it.
  EXPECT_STREQ(service_->GetDevice(kDeviceRtmpPlayer, "")->GetName(), "Simulated RTMP Player");
}

TEST_F(SimDeviceServiceTest, DeviceOperationsAreRecordedWithTheDeviceId) {
  auto* mic = Device<IOvMicrophone>(kDeviceMicrophone, "sim-mic-0");
  auto* speaker = Device<IOvSpeaker>(kDeviceSpeaker, "sim-speaker-1");
  auto* camera = Device<IOvCamera>(kDeviceCamera, "sim-camera-0");
  auto* player = Device<IOvRtmpService>(kDeviceRtmpPlayer, "");
  // A single ASSERT covers all four, so the lambdas below never touch a null device.
  ASSERT_TRUE(mic && speaker && camera && player);
  // Cases run in order and share device state. GetVolume reads the 55 set just before it. The
  // speaker is set to 130 and expected to read back 100. A null StartPlay sink is recorded as
  // false and the call fails.
  const struct {
    const char* object;
    const char* operation;
    std::function<void()> call;
    const char* args;
  } cases[] = {
      {"Microphone", "SetVolume", [&] { EXPECT_TRUE(mic->SetVolume(55)); }, R"(["sim-mic-0",55])"},
      {"Microphone", "GetVolume", [&] { EXPECT_EQ(mic->GetVolume(), 55); }, R"(["sim-mic-0"])"},
      {"Microphone", "SetDeviceMuteStatus", [&] { EXPECT_TRUE(mic->SetDeviceMuteStatus(true)); },
       R"(["sim-mic-0",true])"},
      {"Microphone", "GetDeviceMuteStatus", [&] { EXPECT_TRUE(mic->GetDeviceMuteStatus()); }, R"(["sim-mic-0"])"},
      {"Microphone", "EnableAGC", [&] { EXPECT_TRUE(mic->EnableAGC(false)); }, R"(["sim-mic-0",false])"},
      {"Microphone", "IsAGCEnable", [&] { EXPECT_FALSE(mic->IsAGCEnable()); }, R"(["sim-mic-0"])"},
      {"Microphone", "SetAec3Level", [&] { EXPECT_TRUE(mic->SetAec3Level(2)); }, R"(["sim-mic-0",2])"},
      {"Microphone", "StartRealtimeVolumeReport", [&] { EXPECT_TRUE(mic->StartRealtimeVolumeReport()); },
       R"(["sim-mic-0"])"},
      {"Speaker", "SetVolume", [&] { EXPECT_TRUE(speaker->SetVolume(130)); }, R"(["sim-speaker-1",130])"},
      {"Speaker", "GetVolume", [&] { EXPECT_EQ(speaker->GetVolume(), 100); }, R"(["sim-speaker-1"])"},
      {"Speaker", "StartPlaySound", [&] { EXPECT_TRUE(speaker->StartPlaySound("ring.wav", true)); },
       R"(["sim-speaker-1","ring.wav",true])"},
      {"Speaker", "StopPlaySound", [&] { EXPECT_TRUE(speaker->StopPlaySound()); }, R"(["sim-speaker-1"])"},
      {"Speaker", "SetSystemOutputMute", [&] { EXPECT_TRUE(speaker->SetSystemOutputMute(true)); },
       R"(["sim-speaker-1",true])"},
      {"Speaker", "GetSystemOutputMute", [&] { EXPECT_TRUE(speaker->GetSystemOutputMute()); },
       R"(["sim-speaker-1"])"},
      {"Camera", "EnableMirrorUpDown", [&] { EXPECT_TRUE(camera->EnableMirrorUpDown(true, false)); },
       R"(["sim-camera-0",true,false])"},
      {"Camera", "IsMirrorUpDown", [&] { EXPECT_TRUE(camera->IsMirrorUpDown()); }, R"(["sim-camera-0"])"},
      {"Camera", "IsMirrorLeftRight", [&] { EXPECT_FALSE(camera->IsMirrorLeftRight()); }, R"(["sim-camera-0"])"},
      {"Camera", "Rotation", [&] { EXPECT_TRUE(camera->Rotation(90)); }, R"(["sim-camera-0",90])"},
      {"Camera", "SetPreviewResolution", [&] { EXPECT_TRUE(camera->SetPreviewResolution(320, 180)); },
       R"(["sim-camera-0",320,180])"},
      {"Camera", "UvcSetPanPosition", [&] { EXPECT_FALSE(camera->UvcSetPanPosition(7)); }, R"(["sim-camera-0",7])"},
      {"Camera", "UvcIsUvcCtrl", [&] { EXPECT_FALSE(camera->UvcIsUvcCtrl()); }, R"(["sim-camera-0"])"},
      {"RtmpPlayer", "ChangeCycle", [&] { EXPECT_TRUE(player->ChangeCycle(true)); }, R"(["",true])"},
      {"RtmpPlayer", "ShowPng", [&] { EXPECT_TRUE(player->ShowPng("logo.png")); }, R"(["","logo.png"])"},
      {"RtmpPlayer", "StartPlay", [&] { EXPECT_FALSE(player->StartPlay(nullptr, "rtmp://x", 0)); },
       R"(["",false,"rtmp://x",0])"},
  };
  // Each case is checked against the newest record for its object and operation. The device id
  // always comes first, and an empty string stands for the RTMP player.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.object) + "." + c.operation);
    c.call();
    const std::vector<std::string> calls = EngineCalls(c.object, c.operation);
    // A missing record ends the whole test, because calls.back() on an empty list is not allowed.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), c.args);
  }
}

// A scripted "false" makes SetVolume fail. Without scripting, the microphone's volume reads 80,
// and the refused 10 must not replace it.
TEST_F(SimDeviceServiceTest, ScriptedResultsReplaceTheDefaults) {
  auto* mic = Device<IOvMicrophone>(kDeviceMicrophone, "sim-mic-0");
  ScriptEngine("Microphone", "SetVolume", "false");
  EXPECT_FALSE(mic->SetVolume(10));
  EXPECT_EQ(mic->GetVolume(), 80);  // a refused change leaves the state alone
  ScriptEngine("Microphone", "GetVolume", "33");
  EXPECT_EQ(mic->GetVolume(), 33);
  // A scripted value is JSON, so a string result is written with quotes.
  ScriptEngine("DeviceService", "GetSysCurrentDeviceId", R"("usb-mic")");
  EXPECT_STREQ(service_->GetSysCurrentDeviceId(kDeviceMicrophone), "usb-mic");
}

// Each effect answers 0 on its own and -7 once scripted. Each call is recorded, so every operation
// shows exactly two records. Scripts persist until TearDown's clearResults.
TEST_F(SimDeviceServiceTest, EffectsAnswerTheScriptedCode) {
  auto* camera = Device<IOvCamera>(kDeviceCamera, "sim-camera-1");
  const struct {
    const char* operation;
    std::function<int32_t()> call;
  } cases[] = {
      {"SetAiResPath", [&] { return camera->SetAiResPath("/ai"); }},
      {"EnableVirtualBg", [&] { return camera->EnableVirtualBg(true, "bg.png", 1); }},
      {"EnableGreenBackground", [&] { return camera->EnableGreenBackground(true, 1, 2, 3, "text", 4); }},
      {"EnableGesture", [&] { return camera->EnableGesture(true, "/res", 1); }},
      {"EnableFaceMask", [&] { return camera->EnableFaceMask(true, "/res", 1); }},
      {"EnableVideoDecorate", [&] { return camera->EnableVideoDecorate(true, "/res", 1); }},
      {"EnableBeauty", [&] { return camera->EnableBeauty(true, "/res", 1, 2, 3, 4); }},
      {"EnableBlur", [&] { return camera->EnableBlur(true); }},
      {"EnablePropSticker", [&] { return camera->EnablePropSticker(false, nullptr, 0); }},
      {"EnableTransparentBg", [&] { return camera->EnableTransparentBg(true); }},
      {"EnableTransparentBg1", [&] { return camera->EnableTransparentBg1(true); }},
      {"SetRotationForTransform", [&] { return camera->SetRotationForTransform(180); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    EXPECT_EQ(c.call(), 0);
    ScriptEngine("Camera", c.operation, "-7");
    EXPECT_EQ(c.call(), -7);
    EXPECT_EQ(EngineCalls("Camera", c.operation).size(), 2u);
  }
  EXPECT_EQ(EngineCalls("Camera", "EnableBeauty").back(), R"(["sim-camera-1",true,"/res",1,2,3,4])");
}

TEST_F(SimDeviceServiceTest, PreviewDeliversTheCameraColourUntilStopped) {
  // The added camera's colour #102030 should arrive as 0xFF102030: the RGB digits with full alpha.
  Engine(R"({"cmd":"addDevice","kind":3,"deviceId":"cam-x","name":"X","color":"#102030"})");
  const struct {
    const char* id;
    uint32_t colour;
  } cases[] = {{"sim-camera-0", 0xFF2E7DD7}, {"sim-camera-1", 0xFFE0762B}, {"cam-x", 0xFF102030}};
  SubscribeAll();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto* camera = Device<IOvCamera>(kDeviceCamera, c.id);
    ASSERT_NE(camera, nullptr);
    FrameSink sink;
    OvPreviewParam param;
    // These two values appear in the recorded StartPreview arguments right after the empty string,
    // which the check below relies on.
    param.values[0] = 20;
    param.values[1] = 4;
    // StartPreview reports success as 1, not as a boolean.
    ASSERT_EQ(camera->StartPreview(&sink, param, kPreviewModeView), 1);
    ASSERT_TRUE(sink.WaitForMore(3));
    EXPECT_EQ(sink.middle(), c.colour);

    EXPECT_EQ(camera->StopPreview("", kPreviewModeView), 1);
    // The count is taken right after the stop. LetFramesFlow then gives time for stray frames, and
    // the count must not have moved.
    const size_t stoppedAt = sink.frames();
    LetFramesFlow();
    EXPECT_EQ(sink.frames(), stoppedAt);
    // The log is cleared at the end of each iteration, so front() is this camera's start. Its
    // arguments are the id, true for a non-null sink, an empty string and the parameter values.
    EXPECT_EQ(EngineCalls("Camera", "StartPreview").front(), "[\"" + std::string(c.id) + "\",true,\"\",20,4,0,0,1]");
    Engine(R"({"cmd":"clearCalls"})");
  }
  // Start notices are still queued until this pump, which is why the check for them comes after
  // the loop.
  PumpUiQueue();
  for (const auto& c : cases) {
    const std::string started = "OnCameraPreviewStarted " + std::string(c.id);
    EXPECT_NE(std::find(listener_.heard.begin(), listener_.heard.end(), started), listener_.heard.end()) << started;
  }
}

// The view and share previews of one camera run as separate feeds: stopping the view must leave
// the share delivering.
TEST_F(SimDeviceServiceTest, EachPreviewModeHasItsOwnFeed) {
  auto* camera = Device<IOvCamera>(kDeviceCamera, "sim-camera-0");
  FrameSink view;
  FrameSink share;
  ASSERT_EQ(camera->StartPreview(&view, OvPreviewParam(), kPreviewModeView), 1);
  ASSERT_EQ(camera->StartPreview(&share, OvPreviewParam(), kPreviewModeShare), 1);
  ASSERT_TRUE(view.WaitForMore(2));
  EXPECT_EQ(camera->StopPreview("", kPreviewModeView), 1);
  const size_t stoppedAt = view.frames();
  EXPECT_TRUE(share.WaitForMore(3));  // the share keeps running
  EXPECT_EQ(view.frames(), stoppedAt);
  EXPECT_EQ(camera->StopPreview("", kPreviewModeShare), 1);
}

// Removing the camera must stop its running preview. The pump lets the removal take effect before
// the frame count is sampled.
TEST_F(SimDeviceServiceTest, RemovingACameraEndsItsPreview) {
  auto* camera = Device<IOvCamera>(kDeviceCamera, "sim-camera-0");
  FrameSink sink;
  ASSERT_EQ(camera->StartPreview(&sink, OvPreviewParam(), kPreviewModePage), 1);
  ASSERT_TRUE(sink.WaitForMore(1));
  EXPECT_EQ(Engine(R"({"cmd":"removeDevice","kind":3,"deviceId":"sim-camera-0"})"), R"({"ok":true})");
  PumpUiQueue();
  const size_t removedAt = sink.frames();
  LetFramesFlow();
  EXPECT_EQ(sink.frames(), removedAt);
}

TEST_F(SimDeviceServiceTest, RtmpPlayerDeliversFramesWhilePlaying) {
  SubscribeAll();
  auto* player = Device<IOvRtmpService>(kDeviceRtmpPlayer, "");
  FrameSink sink;
  ASSERT_TRUE(player->StartPlay(&sink, "rtmp://live/stream", 2));
  ASSERT_TRUE(sink.WaitForMore(3));
  // The player's frames carry their own fixed colour, 0xFF8E24AA.
  EXPECT_EQ(sink.middle(), 0xFF8E24AAu);

  // While paused no frames arrive. A seek then resume restarts them. After a stop, resuming fails.
  EXPECT_TRUE(player->PausePlay());
  const size_t pausedAt = sink.frames();
  LetFramesFlow();
  EXPECT_EQ(sink.frames(), pausedAt);
  EXPECT_TRUE(player->SeekToPlayPosition(42));
  EXPECT_TRUE(player->ResumPlay());
  EXPECT_TRUE(sink.WaitForMore(2));

  EXPECT_TRUE(player->StopPlay());
  const size_t stoppedAt = sink.frames();
  LetFramesFlow();
  EXPECT_EQ(sink.frames(), stoppedAt);
  EXPECT_FALSE(player->ResumPlay());

  // `heard` is cleared so that only what this pump delivers is compared. The status sequence 1, 2,
  // 1, 0 for start, pause, resume and stop is expected to be still queued at this point.
  listener_.heard.clear();
  PumpUiQueue();
  const std::vector<std::string> statuses = {"OnRtmpPlayStatusReport 1", "OnRtmpPlayStatusReport 2",
                                             "OnRtmpPlayStatusReport 1", "OnRtmpPlayStatusReport 0"};
  std::vector<std::string> heardStatuses;
  for (const std::string& line : listener_.heard) {
    if (line.rfind("OnRtmpPlayStatusReport", 0) == 0) heardStatuses.push_back(line);
  }
  EXPECT_EQ(heardStatuses, statuses);
}

// Each notify must wait for the UI queue and then produce exactly one line, built on the test
// thread. The system-current-device events also update what GetSysCurrentDeviceId returns.
TEST_F(SimDeviceServiceTest, EveryListenerCallbackReachesItsKindOnTheUiThread) {
  SubscribeAll();
  PumpUiQueue();
  listener_.heard.clear();
  const struct {
    const char* object;
    const char* event;
    const char* args;
    const char* heard;
  } cases[] = {
      {"DeviceService", "OnDeviceAdded", R"([1,"mic-x"])", "OnDeviceAdded 1 mic-x"},
      {"DeviceService", "OnDeviceRemoved", R"([4,"phone-x"])", "OnDeviceRemoved 4 phone-x"},
      {"DeviceService", "OnDeviceStatusChanged", R"([3,"sim-camera-0",2,5])",
       "OnDeviceStatusChanged 3 sim-camera-0 2 5"},
      {"DeviceService", "OnDeviceAdded", R"([5,""])", "OnDeviceAdded 5 "},
      {"DeviceService", "OnDeviceAdded", R"([6,"/dev/ttyUSB9"])", "OnDeviceAdded 6 /dev/ttyUSB9"},
      {"DeviceService", "OnDeviceRemoved", R"([7,"display-2"])", "OnDeviceRemoved 7 display-2"},
      {"Microphone", "OnMicrophoneVolumeReport", "[40]", "OnMicrophoneVolumeReport 40"},
      {"Microphone", "OnMicrophoneRealtimeVolumeReport", "[12]", "OnMicrophoneRealtimeVolumeReport 12"},
      {"Microphone", "OnMicrophoneErrorCodeReport", "[3]", "OnMicrophoneErrorCodeReport 3"},
      {"Microphone", "OnSysCurrentMicrophoneChanged", R"(["sim-mic-0","sim-mic-1"])",
       "OnSysCurrentMicrophoneChanged sim-mic-0 sim-mic-1"},
      {"Microphone", "OnAudioDeviceStatusChanged", "[2]", "OnAudioDeviceStatusChanged 2"},
      {"Speaker", "OnSpeakerVolumeReport", "[70]", "OnSpeakerVolumeReport 70"},
      {"Speaker", "OnSpeakerRealtimeVolumeReport", "[9]", "OnSpeakerRealtimeVolumeReport 9"},
      {"Speaker", "OnSpeakerErrorCodeReport", "[4]", "OnSpeakerErrorCodeReport 4"},
      {"Speaker", "OnSysCurrentSpeakerChanged", R"(["a","b"])", "OnSysCurrentSpeakerChanged a b"},
      {"Camera", "OnCameraPreviewStarted", R"(["sim-camera-1"])", "OnCameraPreviewStarted sim-camera-1"},
      {"Camera", "OnFaceunityErrorReport", "[8]", "OnFaceunityErrorReport 8"},
      {"SmartDevice", "OnDeviceSizeChanged", "[720,1280]", "OnDeviceSizeChanged 720 1280"},
      {"SmartDevice", "OnDevicePreviewStatus", R"(["sim-phone-0",1,0])", "OnDevicePreviewStatus sim-phone-0 1 0"},
      {"RtmpPlayer", "OnRtmpPlayStatusReport", "[1]", "OnRtmpPlayStatusReport 1"},
      {"RtmpPlayer", "OnRtmpInfoReport", "[2,600]", "OnRtmpInfoReport 2 600"},
      {"RtmpPlayer", "OnRtmpPlayPositionReport", "[30]", "OnRtmpPlayPositionReport 30"},
      {"RtmpPlayer", "OnPlayRtmpErrorReport", "[6]", "OnPlayRtmpErrorReport 6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    // Builds a command such as
    // {"cmd":"notify","object":"Microphone","event":"OnMicrophoneVolumeReport","args":[40]}.
    EXPECT_EQ(Engine(std::string(R"({"cmd":"notify","object":")") + c.object + R"(","event":")" + c.event +
                     R"(","args":)" + c.args + "}"),
              R"({"ok":true})");
    EXPECT_TRUE(listener_.heard.empty());  // delivered later, from the UI queue
    PumpUiQueue();
    ASSERT_EQ(listener_.heard.size(), 1u);
    EXPECT_EQ(listener_.heard[0], c.heard);
    listener_.heard.clear();
  }
  EXPECT_FALSE(listener_.offUiThread);
  // The earlier OnSysCurrentMicrophoneChanged and OnSysCurrentSpeakerChanged events set these ids
  // to their second argument.
  EXPECT_STREQ(service_->GetSysCurrentDeviceId(kDeviceMicrophone), "sim-mic-1");
  EXPECT_STREQ(service_->GetSysCurrentDeviceId(kDeviceSpeaker), "b");
}

// Unsubscribing with another kind's listener leaves the microphone subscribed. `heard` is compared
// straight after NotifyEngine, with no PumpUiQueue here, so the test relies on NotifyEngine having
// delivered the events.
TEST_F(SimDeviceServiceTest, UnsubscribedKindsHearNothing) {
  SubscribeAll();
  service_->Unsubscribe(kDeviceCamera, listener_.For(kDeviceCamera));
  service_->Unsubscribe(kDeviceMicrophone, listener_.For(kDeviceSpeaker));  // not the microphone's listener
  listener_.heard.clear();
  vesktest::NotifyEngine("Camera", "OnFaceunityErrorReport", "[1]");
  vesktest::NotifyEngine("Microphone", "OnMicrophoneVolumeReport", "[1]");
  EXPECT_EQ(listener_.heard, std::vector<std::string>{"OnMicrophoneVolumeReport 1"});
}

// Kinds 5 and 6 are skipped because addDevice refuses them (see BadDeviceCommandsAreRefused). An
// added device is never default, and its addition is only heard after a pump.
TEST_F(SimDeviceServiceTest, AddedAndRemovedDevicesAreReported) {
  SubscribeAll();
  listener_.lookup = service_;
  PumpUiQueue();
  listener_.heard.clear();
  for (int kind : {1, 2, 3, 4, 7}) {
    SCOPED_TRACE(kind);
    const std::string k = std::to_string(kind);
    EXPECT_EQ(Engine(R"({"cmd":"addDevice","kind":)" + k + R"(,"deviceId":"new-)" + k + R"(","name":"New"})"),
              R"({"ok":true})");
    IOvDevice* device = service_->GetDevice(static_cast<DeviceKind>(kind), ("new-" + k).c_str());
    ASSERT_NE(device, nullptr);
    EXPECT_STREQ(device->GetName(), "New");
    EXPECT_FALSE(device->IsDefault());
    EXPECT_TRUE(listener_.heard.empty());
    PumpUiQueue();
    EXPECT_EQ(listener_.heard, std::vector<std::string>{"OnDeviceAdded " + k + " new-" + k});
    listener_.heard.clear();

    // A removal is reported while the device can still be looked up; it goes after.
    EXPECT_EQ(Engine(R"({"cmd":"removeDevice","kind":)" + k + R"(,"deviceId":"new-)" + k + R"("})"),
              R"({"ok":true})");
    // Straight after removeDevice the device is still found, and it stays so while OnDeviceRemoved
    // is delivered. Only after the pump does the lookup return null.
    EXPECT_NE(service_->GetDevice(static_cast<DeviceKind>(kind), ("new-" + k).c_str()), nullptr);
    PumpUiQueue();
    EXPECT_EQ(listener_.heard, std::vector<std::string>{"OnDeviceRemoved " + k + " new-" + k});
    EXPECT_EQ(listener_.listedWhenRemoved, std::vector<std::string>{"new-" + k});
    EXPECT_EQ(service_->GetDevice(static_cast<DeviceKind>(kind), ("new-" + k).c_str()), nullptr);
    listener_.heard.clear();
    listener_.listedWhenRemoved.clear();
  }
}

// Removing the default promotes the next device, for both the default and the system-current id.
// Removing the last one leaves no default and an empty collection that is not null.
TEST_F(SimDeviceServiceTest, RemovingTheDefaultMakesTheNextOneDefault) {
  ASSERT_EQ(Engine(R"({"cmd":"removeDevice","kind":1,"deviceId":"sim-mic-0"})"), R"({"ok":true})");
  PumpUiQueue();
  EXPECT_STREQ(service_->GetDefaultDevice(kDeviceMicrophone)->GetDeviceId(), "sim-mic-1");
  EXPECT_STREQ(service_->GetSysCurrentDeviceId(kDeviceMicrophone), "sim-mic-1");
  ASSERT_EQ(Engine(R"({"cmd":"removeDevice","kind":1,"deviceId":"sim-mic-1"})"), R"({"ok":true})");
  PumpUiQueue();
  EXPECT_EQ(service_->GetDefaultDevice(kDeviceMicrophone), nullptr);
  EXPECT_EQ(service_->GetDevice(kDeviceMicrophone, ""), nullptr);
  EXPECT_EQ(service_->EnumDevices(kDeviceMicrophone)->GetCount(), 0u);
}

// Each command is refused for one reason: a string kind, kind 5 or 6, a missing, empty or
// non-string id, a non-string name, a five-digit or non-hex colour, a duplicate id, an unknown id,
// a fractional kind, or a missing kind.
TEST_F(SimDeviceServiceTest, BadDeviceCommandsAreRefused) {
  const char* const commands[] = {
      R"({"cmd":"addDevice","kind":"3","deviceId":"x"})",
      R"({"cmd":"addDevice","kind":5,"deviceId":"x"})",
      R"({"cmd":"addDevice","kind":6,"deviceId":"x"})",
      R"({"cmd":"addDevice","kind":3})",
      R"({"cmd":"addDevice","kind":3,"deviceId":""})",
      R"({"cmd":"addDevice","kind":3,"deviceId":7})",
      R"({"cmd":"addDevice","kind":3,"deviceId":"x","name":1})",
      R"({"cmd":"addDevice","kind":3,"deviceId":"x","color":"#12345"})",
      R"({"cmd":"addDevice","kind":3,"deviceId":"x","color":"#12345g"})",
      R"({"cmd":"addDevice","kind":3,"deviceId":"sim-camera-0"})",
      R"({"cmd":"removeDevice","kind":3,"deviceId":"no-such-camera"})",
      R"({"cmd":"removeDevice","kind":5,"deviceId":""})",
      R"({"cmd":"removeDevice","kind":1.5,"deviceId":"sim-mic-0"})",
      R"({"cmd":"removeDevice","deviceId":"sim-mic-0"})",
  };
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    rapidjson::Document answer;
    answer.Parse(Engine(command).c_str());
    ASSERT_TRUE(answer.IsObject());
    EXPECT_FALSE(answer["ok"].GetBool());
    EXPECT_TRUE(answer["error"].IsString());
  }
  // The refused commands must have changed nothing: both kinds still list their two built-in
  // devices.
  EXPECT_EQ(service_->EnumDevices(kDeviceCamera)->GetCount(), 2u);
  EXPECT_EQ(service_->EnumDevices(kDeviceMicrophone)->GetCount(), 2u);
}

TEST_F(SimDeviceServiceTest, DevicesCommandListsEveryKind) {
  auto* camera = Device<IOvCamera>(kDeviceCamera, "sim-camera-1");
  FrameSink sink;
  ASSERT_EQ(camera->StartPreview(&sink, OvPreviewParam(), kPreviewModeView), 1);
  rapidjson::Document answer;
  // The snapshot is taken while sim-camera-1 is previewing. Stopping right after does not change
  // the parsed answer, so its previewing flag reads true.
  answer.Parse(Engine(R"({"cmd":"devices"})").c_str());
  camera->StopPreview("", kPreviewModeView);
  ASSERT_TRUE(answer.IsObject() && answer["ok"].GetBool());
  const rapidjson::Value& devices = answer["devices"];
  for (const char* kind : {"microphone", "speaker", "camera", "smartDevice", "rtmpPlayer", "serial", "display"}) {
    EXPECT_TRUE(devices.HasMember(kind) && devices[kind].IsArray()) << kind;
  }
  const rapidjson::Value& first = devices["camera"][0];
  EXPECT_STREQ(first["id"].GetString(), "sim-camera-0");
  // Colours are listed in lowercase hex without alpha, matching the 0xFF2E7DD7 frames this camera
  // delivers.
  EXPECT_STREQ(first["color"].GetString(), "#2e7dd7");
  EXPECT_TRUE(first["default"].GetBool());
  EXPECT_FALSE(first["previewing"].GetBool());
  const rapidjson::Value& second = devices["camera"][1];
  EXPECT_STREQ(second["color"].GetString(), "#e0762b");
  EXPECT_TRUE(second["previewing"].GetBool());
  EXPECT_STREQ(devices["rtmpPlayer"][0]["id"].GetString(), "");
  EXPECT_FALSE(devices["rtmpPlayer"][0]["playing"].GetBool());
  EXPECT_TRUE(devices["microphone"][1]["stereoMix"].GetBool());
}

TEST_F(SimDeviceServiceTest, GroupHandsOutOneServiceForDevicesAndSerialControl) {
  // The serial control port is the same object as the device service, compared by pointer.
  EXPECT_EQ(group_->GetSerialCameraCtrlPort(), service_);
}

}  // namespace
