/*
 * Relays the engine's device callbacks to page events through the N2JCallbackHandler singleton.
 * The DeviceListener template implements the added, removed and status callbacks once for every
 * listener interface, choosing the event name from one of three kind tables; each concrete
 * listener adds its interface's own callbacks, which fire one event carrying a number or a
 * dictionary, most of them logged first. Listeners owns one instance of each listener plus the
 * kind-to-listener pairs; the relay's constructor subscribes every pair and its destructor
 * unsubscribes the same pairs, so subscriptions never outlive the listeners. Displays are handled
 * by the serial listener.
 */
#include "Vesk4CEFSDK/Room/DeviceEventRelay.h"

#include <utility>

#include <glog/logging.h>

#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "Vesk4CEFSDK/Room/DeviceRecords.h"
#include "Vesk4CEFSDK/StreamMonitor.h"

namespace OvRoom4CEF {
namespace {

using OvRoomCore::DeviceKind;

// Events of the device callbacks, by kind.
const char kOnMicrophoneAdded[] = "onMicrophoneAdded";
const char kOnSpeakerAdded[] = "onSpeakerAdded";
const char kOnCameraAdded[] = "onCameraAdded";
const char kOnSmartDeviceAdded[] = "onSmartDeviceAdded";
const char kOnSerialDeviceAdded[] = "onSerialDeviceAdded";
const char kOnDisplayAdded[] = "onDisplayAdded";
const char kOnMicrophoneRemoved[] = "onMicrophoneRemoved";
const char kOnSpeakerRemoved[] = "onSpeakerRemoved";
const char kOnCameraRemoved[] = "onCameraRemoved";
const char kOnSmartDeviceRemoved[] = "onSmartDeviceRemoved";
const char kOnSerialDeviceRemoved[] = "onSerialDeviceRemoved";
const char kOnDisplayRemoved[] = "onDisplayRemoved";
const char kOnMicrophoneStatusChanged[] = "onMicrophoneStatusChanged";
const char kOnSpeakerStatusChanged[] = "onSpeakerStatusChanged";
const char kOnCameraStatusChanged[] = "onCameraStatusChanged";
const char kOnSmartStatusChanged[] = "onSmartStatusChanged";
const char kOnDisplayMetricsChanged[] = "onDisplayMetricsChanged";

// Events of the kinds' own callbacks.
const char kOnMicrophoneVolumeReport[] = "onMicrophoneVolumeReport";
const char kOnMicrophoneRealtimeVolumeReport[] = "onMicrophoneRealtimeVolumeReport";
const char kOnMicrophoneErrorReport[] = "onMicrophoneErrorReport";
const char kOnSysCurrentMicrophoneChanged[] = "onSysCurrentMicrophoneChanged";
const char kOnAudioDeviceStatusChanged[] = "onAudioDeviceStatusChanged";
const char kOnSpeakerVolumeReport[] = "onSpeakerVolumeReport";
const char kOnSpeakerRealtimeVolumeReport[] = "onSpeakerRealtimeVolumeReport";
const char kOnSpeakerErrorReport[] = "onSpeakerErrorReport";
const char kOnSysCurrentSpeakerChanged[] = "onSysCurrentSpeakerChanged";
const char kOnCameraPreviewStarted[] = "onCameraPreviewStarted";
const char kOnFaceunityErrorReport[] = "onFaceunityErrorReport";
const char kOnDeviceSizeChanged[] = "onDeviceSizeChanged";
const char kOnDevicePreviewStatus[] = "onDevicePreviewStatus";
const char kOnRtmpPlayStatusReport[] = "onRtmpPlayStatusReport";
const char kOnRtmpInfoReport[] = "onRtmpInfoReport";
const char kOnPlayCurrentDurationReport[] = "onPlayCurrentDurationReport";
const char kOnPlayRtmpErrorReport[] = "onPlayRtmpErrorReport";

// Payload keys.
const char kDeviceId[] = "deviceId";
const char kGroupId[] = "groupId";
const char kStatus[] = "status";
const char kFrom[] = "from";
const char kTo[] = "to";
const char kWidth[] = "width";
const char kHeight[] = "height";
const char kErrorCode[] = "errorcode";
const char kType[] = "type";
const char kTotalDuration[] = "totalDuration";

// The event names of one device callback for the kinds 1 to 7; null where a kind fires
// nothing or is reported as a record instead of its id.
struct KindEvents {
  // Indexed by the DeviceKind value; indices 0, 5 and 6 are null, so those kinds fire nothing from
  // this table.
  const char* byKind[8];
  const char* operator[](DeviceKind kind) const {
    // A kind outside 0 to 7, e.g. -1 or 8, gives null instead of reading past the array, and
    // callers then fire nothing.
    return kind >= 0 && kind < 8 ? byKind[kind] : nullptr;
  }
};

constexpr KindEvents kAddedEvents = {
    {nullptr, kOnMicrophoneAdded, kOnSpeakerAdded, kOnCameraAdded, kOnSmartDeviceAdded, nullptr, nullptr,
     kOnDisplayAdded}};
constexpr KindEvents kRemovedEvents = {
    {nullptr, kOnMicrophoneRemoved, kOnSpeakerRemoved, kOnCameraRemoved, kOnSmartDeviceRemoved, nullptr, nullptr,
     kOnDisplayRemoved}};
constexpr KindEvents kStatusEvents = {
    {nullptr, kOnMicrophoneStatusChanged, kOnSpeakerStatusChanged, kOnCameraStatusChanged, kOnSmartStatusChanged,
     nullptr, nullptr, kOnDisplayMetricsChanged}};

// Every event in this file goes through this singleton.
N2JCallbackHandler* Events() { return N2JCallbackHandler::Instance(); }

// Builds the {"from", "to"} payload of the system-current-device changes.
CefRefPtr<CefDictionaryValue> FromTo(const char* from, const char* to) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetString(kFrom, DeviceText(from));
  payload->SetString(kTo, DeviceText(to));
  return payload;
}

// The device callbacks every listener shares.
template <class Interface>
class DeviceListener : public Interface {
 public:
  // The service is used only to look up serial devices by id; it must outlive the listener.
  explicit DeviceListener(OvRoomCore::IOvDeviceService& devices) : devices_(devices) {}

  void OnDeviceAdded(DeviceKind kind, const char* deviceId) override {
    // Serial is checked before the table, so it is reported as a record rather than by its id.
    if (kind == OvRoomCore::kDeviceSerial) {
      FireSerialRecord(kOnSerialDeviceAdded, deviceId);
      return;
    }
    // A null table entry means the kind fires nothing.
    if (const char* event = kAddedEvents[kind]) Events()->FireEvent(event, DeviceText(deviceId));
  }

  void OnDeviceRemoved(DeviceKind kind, const char* deviceId) override {
    if (kind == OvRoomCore::kDeviceSerial) {
      FireSerialRecord(kOnSerialDeviceRemoved, deviceId);
      return;
    }
    // A camera that is gone has no preview left to stop later.
    if (kind == OvRoomCore::kDeviceCamera) StreamMonitor::Instance()->RemoveVideoPreviewCheck(DeviceText(deviceId));
    // The preview check is withdrawn before the page hears of the removal.
    if (const char* event = kRemovedEvents[kind]) Events()->FireEvent(event, DeviceText(deviceId));
  }

  void OnDeviceStatusChanged(DeviceKind kind, const char* deviceId, int32_t groupId, int32_t status) override {
    // Status changes of kinds without an entry are dropped before any payload is built.
    const char* event = kStatusEvents[kind];
    if (!event) return;
    CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
    payload->SetString(kDeviceId, DeviceText(deviceId));
    payload->SetInt(kGroupId, groupId);
    payload->SetInt(kStatus, status);
    Events()->FireEvent(event, payload);
  }

 private:
  // A serial device the engine does not know (any more) is not reported.
  void FireSerialRecord(const char* event, const char* deviceId) {
    // dynamic_cast yields null when GetDevice returns null or a device that is not an IOvSerial,
    // and then nothing is fired.
    auto* serial =
        dynamic_cast<OvRoomCore::IOvSerial*>(devices_.GetDevice(OvRoomCore::kDeviceSerial, DeviceText(deviceId)));
    if (serial) Events()->FireEvent(event, BasicDeviceRecord(*serial));
  }

  // Held by reference; DeviceEventRelay keeps the same service for its own lifetime.
  OvRoomCore::IOvDeviceService& devices_;
};

class MicrophoneListener final : public DeviceListener<OvRoomCore::IOvMicrophoneEvent> {
 public:
  using DeviceListener::DeviceListener;

  void OnMicrophoneVolumeReport(int32_t volume) override {
    LOG(INFO) << "OnMicrophoneVolumeReport:" << volume;
    // The volume is passed as an int to select FireEvent's integer form.
    Events()->FireEvent(kOnMicrophoneVolumeReport, static_cast<int>(volume));
  }
  void OnMicrophoneRealtimeVolumeReport(int32_t volume) override {
    LOG(INFO) << "OnMicrophoneRealtimeVolumeReport:" << volume;
    Events()->FireEvent(kOnMicrophoneRealtimeVolumeReport, static_cast<int>(volume));
  }
  void OnMicrophoneErrorCodeReport(uint32_t errorCode) override {
    LOG(INFO) << "OnMicrophoneErrorCodeReport:" << errorCode;
    // The error code is passed on as uint32_t, unlike the camera's error code, which is cast to
    // int.
    Events()->FireEvent(kOnMicrophoneErrorReport, errorCode);
  }
  void OnSysCurrentMicrophoneChanged(const char* fromId, const char* toId) override {
    LOG(INFO) << "OnSysCurrentMicrophoneChanged from:" << DeviceText(fromId) << ", to:" << DeviceText(toId);
    // Both ids go through DeviceText in the payload as well as in the log.
    Events()->FireEvent(kOnSysCurrentMicrophoneChanged, FromTo(fromId, toId));
  }
  void OnAudioDeviceStatusChanged(int32_t status) override {
    LOG(INFO) << "OnAudioDeviceStatusChanged status:" << status;
    Events()->FireEvent(kOnAudioDeviceStatusChanged, static_cast<int>(status));
  }
};

class SpeakerListener final : public DeviceListener<OvRoomCore::IOvSpeakerEvent> {
 public:
  using DeviceListener::DeviceListener;

  void OnSpeakerVolumeReport(int32_t volume) override {
    LOG(INFO) << "OnSpeakerVolumeReport:" << volume;
    Events()->FireEvent(kOnSpeakerVolumeReport, static_cast<int>(volume));
  }
  void OnSpeakerRealtimeVolumeReport(int32_t volume) override {
    LOG(INFO) << "OnSpeakerRealtimeVolumeReport volume: [ " << volume << " ].";
    Events()->FireEvent(kOnSpeakerRealtimeVolumeReport, static_cast<int>(volume));
  }
  void OnSpeakerErrorCodeReport(uint32_t errorCode) override {
    LOG(INFO) << "OnSpeakerErrorCodeReport:" << errorCode;
    Events()->FireEvent(kOnSpeakerErrorReport, errorCode);
  }
  void OnSysCurrentSpeakerChanged(const char* fromId, const char* toId) override {
    LOG(INFO) << "OnSysCurrentSpeakerChanged from:" << DeviceText(fromId) << ", to:" << DeviceText(toId);
    Events()->FireEvent(kOnSysCurrentSpeakerChanged, FromTo(fromId, toId));
  }
};

class CameraListener final : public DeviceListener<OvRoomCore::IOvCameraEvent> {
 public:
  using DeviceListener::DeviceListener;

  void OnCameraPreviewStarted(const char* deviceId) override {
    // Fired with the bare device id, without a log line.
    Events()->FireEvent(kOnCameraPreviewStarted, DeviceText(deviceId));
  }
  void OnFaceunityErrorReport(uint32_t errorCode) override {
    LOG(INFO) << "OnFaceunityErrorReport uErrorCode:" << errorCode;
    Events()->FireEvent(kOnFaceunityErrorReport, static_cast<int>(errorCode));
  }
};

class SmartDeviceListener final : public DeviceListener<OvRoomCore::IOvSmartDeviceEvent> {
 public:
  using DeviceListener::DeviceListener;

  void OnDeviceSizeChanged(int32_t width, int32_t height) override {
    CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
    payload->SetInt(kWidth, width);
    payload->SetInt(kHeight, height);
    // Width and height are sent as given, with no device id.
    Events()->FireEvent(kOnDeviceSizeChanged, payload);
  }
  void OnDevicePreviewStatus(const char* deviceId, int32_t status, int32_t errorCode) override {
    CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
    payload->SetString(kDeviceId, DeviceText(deviceId));
    payload->SetInt(kStatus, status);
    payload->SetInt(kErrorCode, errorCode);
    // The payload carries deviceId, status and errorcode.
    Events()->FireEvent(kOnDevicePreviewStatus, payload);
  }
};

class RtmpListener final : public DeviceListener<OvRoomCore::IOvRtmpEvent> {
 public:
  using DeviceListener::DeviceListener;

  void OnRtmpPlayStatusReport(int32_t status) override {
    LOG(INFO) << "OnRtmpPlayStatusReport nStatus:" << status;
    Events()->FireEvent(kOnRtmpPlayStatusReport, static_cast<int>(status));
  }
  void OnRtmpInfoReport(uint32_t type, uint32_t totalDuration) override {
    LOG(INFO) << "OnRtmpInfoReport uType:" << type << ", uTotalDuration" << totalDuration;
    CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
    // Values above 2147483647 come out negative after the cast to int.
    payload->SetInt(kType, static_cast<int>(type));
    payload->SetInt(kTotalDuration, static_cast<int>(totalDuration));
    Events()->FireEvent(kOnRtmpInfoReport, payload);
  }
  void OnRtmpPlayPositionReport(uint32_t position) override {
    LOG(INFO) << "OnRtmpInfoReport uPlayPos:" << position;
    // The play position is fired under the current-duration event name.
    Events()->FireEvent(kOnPlayCurrentDurationReport, position);
  }
  void OnPlayRtmpErrorReport(uint32_t errorCode) override {
    LOG(INFO) << "OnPlayRtmpErrorReport uErrorCode:" << errorCode;
    Events()->FireEvent(kOnPlayRtmpErrorReport, errorCode);
  }
};

// Adds no callbacks of its own; it carries only the shared added, removed and status handling,
// which is why displays can share it.
class SerialListener final : public DeviceListener<OvRoomCore::IOvSerialEvent> {
 public:
  using DeviceListener::DeviceListener;
};

}  // namespace

// byKind points into this struct's own members, so it lives behind a unique_ptr, whose heap
// address stays fixed.
struct DeviceEventRelay::Listeners {
  // byKind is declared last, so it is initialised after every listener it points to.
  explicit Listeners(OvRoomCore::IOvDeviceService& devices)
      : microphone(devices),
        speaker(devices),
        camera(devices),
        smartDevice(devices),
        rtmp(devices),
        serial(devices),
        byKind{{OvRoomCore::kDeviceMicrophone, &microphone}, {OvRoomCore::kDeviceSpeaker, &speaker},
               {OvRoomCore::kDeviceCamera, &camera},         {OvRoomCore::kDeviceSmartDevice, &smartDevice},
               {OvRoomCore::kDeviceRtmpPlayer, &rtmp},       {OvRoomCore::kDeviceSerial, &serial},
               {OvRoomCore::kDeviceDisplay, &serial}} {}

  MicrophoneListener microphone;
  SpeakerListener speaker;
  CameraListener camera;
  SmartDeviceListener smartDevice;
  RtmpListener rtmp;
  SerialListener serial;
  // The subscriptions, kinds 1 to 7.
  const std::pair<DeviceKind, OvRoomCore::IOvDeviceEvent*> byKind[7];
};

// Subscribes all seven pairs in byKind order; each listener is live before its subscription
// because listeners_ is built first.
DeviceEventRelay::DeviceEventRelay(OvRoomCore::IOvDeviceService& devices)
    : devices_(devices), listeners_(std::make_unique<Listeners>(devices)) {
  for (const auto& [kind, listener] : listeners_->byKind) devices_.Subscribe(kind, listener);
}

DeviceEventRelay::~DeviceEventRelay() {
  // Unsubscribes exactly the pairs subscribed; this body runs before listeners_ is freed, since
  // members are destroyed after it.
  for (const auto& [kind, listener] : listeners_->byKind) devices_.Unsubscribe(kind, listener);
}

}  // namespace OvRoom4CEF
