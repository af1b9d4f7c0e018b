/*
 * Holds the simulated devices of each kind together with each kind's default, system-current and
 * listener state, and serves both the engine interface and the control API. Each engine-facing
 * call first records itself in the journal, whose scripted value can override the result. Control
 * API changes alter the per-kind device lists directly, but their notifications go through Later,
 * which posts them to the notification hub and drops them if the service has been destroyed in the
 * meantime. Notifications injected through the control API are routed by object name to an Emit
 * function, which casts that kind's listener to its event interface.
 */
#include "SimDeviceService.h"

#include <algorithm>

#include "EngineJournal.h"
#include "LiveService.h"
#include "NotificationArgs.h"
#include "NotificationHub.h"
#include "SimCamera.h"
#include "SimRtmpPlayer.h"

namespace vesksim {
namespace {

using OvRoomCore::DeviceKind;

const char kObject[] = "DeviceService";
// Objects whose notifications the control API emits to the listener of one kind.
const char kMicrophone[] = "Microphone";
const char kSpeaker[] = "Speaker";
const char kCamera[] = "Camera";
const char kSmartDevice[] = "SmartDevice";
const char kRtmpPlayer[] = "RtmpPlayer";

// Camera colours for cameras added without one, in turn.
constexpr uint32_t kCameraPalette[] = {0xFF43A047, 0xFFE53935, 0xFF00897B, 0xFFFDD835};

// Listing names of the kinds, by code.
const char* const kKindNames[] = {nullptr,      "microphone", "speaker", "camera", "smartDevice",
                                  "rtmpPlayer", "serial",     "display"};

EngineJournal& Journal() { return EngineJournal::Instance(); }

std::string Text(const char* text) { return text ? text : ""; }

// Valid codes run from microphone to display inclusive. Anything else, such as a negative kind
// from the control API, maps to no KindState.
bool IsKind(DeviceKind kind) { return kind >= OvRoomCore::kDeviceMicrophone && kind <= OvRoomCore::kDeviceDisplay; }

// The service the control API reaches, on the thread it lives on.
LiveService<SimDeviceService>& Registry() {
  // The registry is never deleted, so a service destroyed late in process teardown can still call
  // Clear on it.
  static auto* live = new LiveService<SimDeviceService>();  // lives as long as the process
  return *live;
}

}  // namespace

// alive_ exists before the body runs, so reports posted by devices created below already have a
// liveness flag to check.
SimDeviceService::SimDeviceService() : alive_(std::make_shared<bool>(true)) {
  Add(std::make_unique<SimMicrophone>("sim-mic-0", "Simulated Microphone", false));
  Add(std::make_unique<SimMicrophone>("sim-mic-1", "Stereo Mix (Simulated)", true));
  Add(std::make_unique<SimSpeaker>("sim-speaker-0", "Simulated Speakers"));
  Add(std::make_unique<SimSpeaker>("sim-speaker-1", "Simulated Headphones"));
  Add(MakeDevice(OvRoomCore::kDeviceCamera, "sim-camera-0", "Simulated Camera", 0xFF2E7DD7));
  Add(MakeDevice(OvRoomCore::kDeviceCamera, "sim-camera-1", "Simulated Document Camera", 0xFFE0762B));
  Add(std::make_unique<SimSmartDevice>(OvRoomCore::kDeviceSmartDevice, "sim-phone-0", "Simulated Phone"));
  // The RTMP player is given an empty id and no name, and MakeDevice ignores both for this kind
  // anyway.
  Add(MakeDevice(OvRoomCore::kDeviceRtmpPlayer, "", "", std::nullopt));
  Add(std::make_unique<SimDisplay>(OvRoomCore::kDeviceDisplay, "sim-display-0", "Simulated Display"));
  // Each port opened here becomes a serial device whose id is its path, which is what
  // AddSerialPort and RemoveSerialPort look up.
  for (auto& port : SerialPort::OpenSystemPorts()) Add(std::make_unique<SimSerialDevice>(std::move(port)));
  sysCurrentMicrophone_ = "sim-mic-0";
  sysCurrentSpeaker_ = "sim-speaker-0";

  NotificationHub& hub = NotificationHub::Instance();
  // Wraps a member function so that the hub's raw JSON is turned into NotificationArgs before
  // dispatch. One adapter serves all six objects.
  auto emitter = [this](void (SimDeviceService::*emit)(const std::string&, const NotificationArgs&)) {
    return [this, emit](const std::string& event, const rapidjson::Value& args) {
      (this->*emit)(event, NotificationArgs(args));
    };
  };
  hub.Add(kObject, this, {"OnDeviceAdded", "OnDeviceRemoved", "OnDeviceStatusChanged"},
          emitter(&SimDeviceService::EmitDeviceEvent));
  hub.Add(kMicrophone, this,
          {"OnMicrophoneVolumeReport", "OnMicrophoneRealtimeVolumeReport", "OnMicrophoneErrorCodeReport",
           "OnSysCurrentMicrophoneChanged", "OnAudioDeviceStatusChanged"},
          emitter(&SimDeviceService::EmitMicrophoneEvent));
  hub.Add(kSpeaker, this,
          {"OnSpeakerVolumeReport", "OnSpeakerRealtimeVolumeReport", "OnSpeakerErrorCodeReport",
           "OnSysCurrentSpeakerChanged"},
          emitter(&SimDeviceService::EmitSpeakerEvent));
  hub.Add(kCamera, this, {"OnCameraPreviewStarted", "OnFaceunityErrorReport"},
          emitter(&SimDeviceService::EmitCameraEvent));
  hub.Add(kSmartDevice, this, {"OnDeviceSizeChanged", "OnDevicePreviewStatus"},
          emitter(&SimDeviceService::EmitSmartDeviceEvent));
  hub.Add(kRtmpPlayer, this,
          {"OnRtmpPlayStatusReport", "OnRtmpInfoReport", "OnRtmpPlayPositionReport", "OnPlayRtmpErrorReport"},
          emitter(&SimDeviceService::EmitRtmpEvent));

  // Registering last means WithLive never hands the control API a half-built service.
  Registry().Set(this);
}

SimDeviceService::~SimDeviceService() {
  // Leaving the registry first stops new control commands from reaching the service during
  // teardown. Removing the hub subscriptions then stops injected notifications.
  Registry().Clear(this);
  for (const char* object : {kObject, kMicrophone, kSpeaker, kCamera, kSmartDevice, kRtmpPlayer}) {
    NotificationHub::Instance().Remove(object, this);
  }
  // Every feed ends before any device (or a sink the engine was given) goes away.
  for (KindState& state : kinds_) {
    for (auto& device : state.devices) device->Stop();
  }
}

void SimDeviceService::WithLive(const std::function<void(SimDeviceService*)>& task) { Registry().Run(task); }

// ---- state ----

SimDeviceService::KindState* SimDeviceService::State(DeviceKind kind) {
  // kinds_ is indexed directly by kind code, so slots below the microphone code are never reached.
  return IsKind(kind) ? &kinds_[kind] : nullptr;
}

const SimDeviceService::KindState* SimDeviceService::State(DeviceKind kind) const {
  return IsKind(kind) ? &kinds_[kind] : nullptr;
}

SimDeviceBase* SimDeviceService::Find(DeviceKind kind, const std::string& id) {
  KindState* state = State(kind);
  if (!state) return nullptr;
  for (auto& device : state->devices) {
    // Linear search by id within one kind. The RTMP player matches the empty id.
    if (device->id() == id) return device.get();
  }
  return nullptr;
}

void SimDeviceService::Add(std::unique_ptr<SimDeviceBase> device) {
  // Callers must pass a device of a valid kind. The first device of a kind becomes its default,
  // and later ones leave the default alone.
  KindState& state = *State(device->kind());
  state.devices.push_back(std::move(device));
  if (!state.defaultDevice) MakeDefault(state, state.devices.back().get());
}

void SimDeviceService::Remove(DeviceKind kind, const std::string& id) {
  KindState& state = *State(kind);
  auto it = std::find_if(state.devices.begin(), state.devices.end(),
                         [&id](const std::unique_ptr<SimDeviceBase>& device) { return device->id() == id; });
  if (it == state.devices.end()) return;
  (*it)->Stop();
  const bool wasDefault = it->get() == state.defaultDevice;
  state.devices.erase(it);
  if (wasDefault) {
    // The old default was just destroyed, so it is cleared first to keep MakeDefault from calling
    // SetDefault(false) on it.
    state.defaultDevice = nullptr;
    MakeDefault(state, state.devices.empty() ? nullptr : state.devices.front().get());
  }
  // The system moves to the default device when its current one goes.
  std::string* sysCurrent = kind == OvRoomCore::kDeviceMicrophone ? &sysCurrentMicrophone_
                            : kind == OvRoomCore::kDeviceSpeaker  ? &sysCurrentSpeaker_
                                                                  : nullptr;
  // For example, removing sim-mic-0 while it is both default and current makes sim-mic-1 both.
  // Removing the last microphone leaves the current id empty.
  if (sysCurrent && *sysCurrent == id) *sysCurrent = state.defaultDevice ? state.defaultDevice->id() : "";
}

void SimDeviceService::MakeDefault(KindState& state, SimDeviceBase* device) {
  // Keeps at most one device per kind flagged as default. A null device leaves the kind with no
  // default.
  if (state.defaultDevice) state.defaultDevice->SetDefault(false);
  state.defaultDevice = device;
  if (device) device->SetDefault(true);
}

template <class Listener>
Listener* SimDeviceService::ListenerOf(DeviceKind kind) {
  KindState* state = State(kind);
  // Subscribe's contract: the listener of this kind implements this kind's interface.
  return state ? static_cast<Listener*>(state->listener) : nullptr;
}

std::unique_ptr<SimDeviceBase> SimDeviceService::MakeDevice(DeviceKind kind, const std::string& id,
                                                            const std::string& name,
                                                            std::optional<uint32_t> colour) {
  switch (kind) {
    case OvRoomCore::kDeviceMicrophone: return std::make_unique<SimMicrophone>(id, name, false);
    case OvRoomCore::kDeviceSpeaker: return std::make_unique<SimSpeaker>(id, name);
    case OvRoomCore::kDeviceCamera:
      // The 0 fallback is not reached from AddDevice or the constructor, because both pass a
      // colour. The preview callback posts through Later, so the listener learns of the preview
      // only after the camera's own call has returned.
      return std::make_unique<SimCamera>(id, name, colour.value_or(0), [this](const std::string& deviceId) {
        Later([this, deviceId] {
          if (auto* listener = ListenerOf<OvRoomCore::IOvCameraEvent>(OvRoomCore::kDeviceCamera)) {
            listener->OnCameraPreviewStarted(deviceId.c_str());
          }
        });
      });
    case OvRoomCore::kDeviceSmartDevice: return std::make_unique<SimSmartDevice>(kind, id, name);
    case OvRoomCore::kDeviceRtmpPlayer:
      // The RTMP player takes neither id nor name. Its status changes reach the RTMP listener
      // later, in the same posted way.
      return std::make_unique<SimRtmpPlayer>([this](int32_t status) {
        Later([this, status] {
          if (auto* listener = ListenerOf<OvRoomCore::IOvRtmpEvent>(OvRoomCore::kDeviceRtmpPlayer)) {
            listener->OnRtmpPlayStatusReport(status);
          }
        });
      });
    case OvRoomCore::kDeviceDisplay: return std::make_unique<SimDisplay>(kind, id, name);
    default: return nullptr;  // serial devices come from opened ports
  }
}

// ---- IOvDeviceService ----

OvRoomCore::IOvDeviceCollection* SimDeviceService::EnumDevices(DeviceKind kind) {
  // The call is recorded before the kind is checked, so invalid kinds also appear in the journal.
  const ScriptedValue scripted = Journal().Record(kObject, "EnumDevices", static_cast<int32_t>(kind));
  KindState* state = State(kind);
  // The returned collection is the kind's persistent live view, so a caller that keeps it sees
  // later additions and removals.
  return state && !scripted.IsNull() ? &state->list : nullptr;
}

OvRoomCore::IOvDevice* SimDeviceService::GetDevice(DeviceKind kind, const char* deviceId) {
  const std::string id = Text(deviceId);
  if (Journal().Record(kObject, "GetDevice", static_cast<int32_t>(kind), id).IsNull()) return nullptr;
  KindState* state = State(kind);
  if (!state) return nullptr;
  // The empty id means the kind's current device (the RTMP player's own id is empty).
  SimDeviceBase* device = Find(kind, id);
  // At start, GetDevice(camera, "") therefore yields sim-camera-0. For the RTMP player, Find
  // already matches the empty id.
  if (!device && id.empty()) device = state->defaultDevice;
  return device ? device->AsDevice() : nullptr;
}

OvRoomCore::IOvDevice* SimDeviceService::GetDefaultDevice(DeviceKind kind) {
  if (Journal().Record(kObject, "GetDefaultDevice", static_cast<int32_t>(kind)).IsNull()) return nullptr;
  KindState* state = State(kind);
  return state && state->defaultDevice ? state->defaultDevice->AsDevice() : nullptr;
}

bool SimDeviceService::SetDefaultDevice(DeviceKind kind, const char* deviceId) {
  const std::string id = Text(deviceId);
  // The call is recorded, and its scripted result read, before the id is looked up. A scripted
  // false refuses even a known device.
  const bool ok = Journal().Record(kObject, "SetDefaultDevice", static_cast<int32_t>(kind), id).Bool(true);
  SimDeviceBase* device = Find(kind, id);
  if (!ok || !device) return false;  // an unknown device never becomes the default
  MakeDefault(*State(kind), device);
  return true;
}

bool SimDeviceService::ResetDefaultDevice(DeviceKind kind) {
  KindState* state = State(kind);
  // The default result is false for an invalid kind, which matches what the call returns anyway.
  const bool ok = Journal().Record(kObject, "ResetDefaultDevice", static_cast<int32_t>(kind)).Bool(state != nullptr);
  if (!ok || !state) return false;
  // Resets to the first listed device. After removals, this need not be the device that was first
  // at start.
  MakeDefault(*state, state->devices.empty() ? nullptr : state->devices.front().get());
  return true;
}

const char* SimDeviceService::GetSysCurrentDeviceId(DeviceKind kind) {
  const ScriptedValue scripted = Journal().Record(kObject, "GetSysCurrentDeviceId", static_cast<int32_t>(kind));
  if (scripted.present()) {
    // Kept in a member so the returned pointer stays valid until the next scripted call.
    // Unscripted calls return the tracked ids instead.
    scriptedText_ = scripted.Text("");
    return scriptedText_.c_str();
  }
  if (kind == OvRoomCore::kDeviceMicrophone) return sysCurrentMicrophone_.c_str();
  if (kind == OvRoomCore::kDeviceSpeaker) return sysCurrentSpeaker_.c_str();
  const KindState* state = State(kind);
  // Kinds other than microphone and speaker report their default device's id, or an empty text
  // when there is no default.
  return state && state->defaultDevice ? state->defaultDevice->id().c_str() : "";
}

void SimDeviceService::Subscribe(DeviceKind kind, OvRoomCore::IOvDeviceEvent* listener) {
  Journal().Record(kObject, "Subscribe", static_cast<int32_t>(kind), listener != nullptr);
  // A null listener clears the kind's listener. An invalid kind is recorded and otherwise ignored.
  if (KindState* state = State(kind)) state->listener = listener;
}

void SimDeviceService::Unsubscribe(DeviceKind kind, OvRoomCore::IOvDeviceEvent* listener) {
  Journal().Record(kObject, "Unsubscribe", static_cast<int32_t>(kind), listener != nullptr);
  KindState* state = State(kind);
  // Only the current listener can unsubscribe, so a late Unsubscribe from a replaced listener
  // leaves the newer one in place.
  if (state && state->listener == listener) state->listener = nullptr;
}

// ---- control API ----

bool SimDeviceService::AddDevice(DeviceKind kind, const std::string& id, const std::string& name,
                                 std::optional<uint32_t> colour, std::string& error) {
  // The RTMP player and serial devices are excluded here. Serial devices are added through
  // AddSerialPort.
  const bool addable = kind == OvRoomCore::kDeviceMicrophone || kind == OvRoomCore::kDeviceSpeaker ||
                       kind == OvRoomCore::kDeviceCamera || kind == OvRoomCore::kDeviceSmartDevice ||
                       kind == OvRoomCore::kDeviceDisplay;
  if (!addable) {
    error = "kind must be 1, 2, 3, 4 or 7";
    return false;
  }
  if (Find(kind, id)) {
    error = "device already present: " + id;
    return false;
  }
  if (kind == OvRoomCore::kDeviceCamera && !colour) {
    // Each palette-coloured camera advances the counter: the first gets 0xFF43A047, and the fifth
    // wraps back to that colour.
    colour = kCameraPalette[camerasAdded_++ % (sizeof kCameraPalette / sizeof kCameraPalette[0])];
  }
  Add(MakeDevice(kind, id, name, colour));
  // The listener learns of the device only after this call returns, through a posted report.
  ReportAdded(kind, id);
  return true;
}

bool SimDeviceService::RemoveDevice(DeviceKind kind, const std::string& id, std::string& error) {
  // Refusing the RTMP and serial kinds leaves serial ports to RemoveSerialPort. An invalid kind
  // fails Find and gets the same error.
  if (kind == OvRoomCore::kDeviceRtmpPlayer || kind == OvRoomCore::kDeviceSerial || !Find(kind, id)) {
    error = "no such device: " + id;
    return false;
  }
  // True means the removal is queued: the device stays listed until the posted report has run.
  RemoveAfterReport(kind, id);
  return true;
}

bool SimDeviceService::AddSerialPort(const std::string& path, std::string& error) {
  if (Find(OvRoomCore::kDeviceSerial, path)) {
    error = "serial port already present: " + path;
    return false;
  }
  // Open receives `error`, and the caller answers with it when no port comes back.
  std::unique_ptr<SerialPort> port = SerialPort::Open(path, error);
  if (!port) return false;
  Add(std::make_unique<SimSerialDevice>(std::move(port)));
  ReportAdded(OvRoomCore::kDeviceSerial, path);
  return true;
}

bool SimDeviceService::RemoveSerialPort(const std::string& path, std::string& error) {
  if (!Find(OvRoomCore::kDeviceSerial, path)) {
    error = "no such serial port: " + path;
    return false;
  }
  RemoveAfterReport(OvRoomCore::kDeviceSerial, path);  // closes the port
  return true;
}

void SimDeviceService::Describe(JsonWriter& writer) const {
  writer.StartObject();
  // Walks every kind from the microphone code up and names each array through kKindNames, which
  // must stay aligned with the kind codes.
  for (size_t kind = OvRoomCore::kDeviceMicrophone; kind < kKindSlots; ++kind) {
    writer.Key(kKindNames[kind]);
    writer.StartArray();
    for (const auto& device : kinds_[kind].devices) {
      writer.StartObject();
      writer.Key("id");
      writer.String(device->id().c_str());
      writer.Key("name");
      writer.String(device->name().c_str());
      writer.Key("default");
      writer.Bool(device->isDefault());
      writer.Key("available");
      // Every listed device is reported as available. Device-specific members are added by
      // DescribeState.
      writer.Bool(true);
      device->DescribeState(writer);
      writer.EndObject();
    }
    writer.EndArray();
  }
  writer.EndObject();
}

// ---- notifications ----

void SimDeviceService::Later(std::function<void()> report) {
  // Only a weak reference is captured. Once the service and alive_ are destroyed, the lock fails
  // and the report is dropped instead of touching freed state.
  std::weak_ptr<bool> alive = alive_;
  NotificationHub::Instance().Post([alive, report = std::move(report)] {
    if (alive.lock()) report();
  });
}

void SimDeviceService::ReportAdded(DeviceKind kind, const std::string& id) {
  Later([this, kind, id] {
    // The listener is looked up when the report runs, not when the device was added, so a listener
    // that unsubscribed in between hears nothing.
    if (KindState* state = State(kind); state && state->listener) state->listener->OnDeviceAdded(kind, id.c_str());
  });
}

// The notification names a device that is going: the listener can still look it up
// (a serial device is reported with its record), and it is dropped right after. A
// second removal asked for before the report finds it gone and reports nothing.
void SimDeviceService::RemoveAfterReport(DeviceKind kind, const std::string& id) {
  Later([this, kind, id] {
    if (!Find(kind, id)) return;
    if (KindState* state = State(kind); state && state->listener) state->listener->OnDeviceRemoved(kind, id.c_str());
    // Removal follows the callback so that a listener calling GetDevice from OnDeviceRemoved still
    // finds the device.
    Remove(kind, id);
  });
}

// Notifications asked for through the control API, each to the listener of its kind.
// Arguments:
//   DeviceService  OnDeviceAdded, OnDeviceRemoved [kind, deviceId]; OnDeviceStatusChanged
//                  [kind, deviceId, groupId, status] (the devices themselves do not change)
//   Microphone     OnMicrophoneVolumeReport, OnMicrophoneRealtimeVolumeReport [volume],
//                  OnMicrophoneErrorCodeReport [code], OnSysCurrentMicrophoneChanged
//                  [from, to] (the system's current microphone becomes `to`),
//                  OnAudioDeviceStatusChanged [status]
//   Speaker        OnSpeakerVolumeReport, OnSpeakerRealtimeVolumeReport [volume],
//                  OnSpeakerErrorCodeReport [code], OnSysCurrentSpeakerChanged [from, to]
//   Camera         OnCameraPreviewStarted [deviceId], OnFaceunityErrorReport [code]
//   SmartDevice    OnDeviceSizeChanged [width, height], OnDevicePreviewStatus
//                  [deviceId, status, errorCode]
//   RtmpPlayer     OnRtmpPlayStatusReport [status], OnRtmpInfoReport [type, totalDuration],
//                  OnRtmpPlayPositionReport [position], OnPlayRtmpErrorReport [code]
void SimDeviceService::EmitDeviceEvent(const std::string& event, const NotificationArgs& args) {
  // Argument 0 selects the kind. An unknown kind, or a kind without a listener, drops the event.
  const auto kind = static_cast<DeviceKind>(args.Int(0));
  KindState* state = State(kind);
  if (!state || !state->listener) return;
  if (event == "OnDeviceAdded") {
    state->listener->OnDeviceAdded(kind, args.Text(1));
  } else if (event == "OnDeviceRemoved") {
    state->listener->OnDeviceRemoved(kind, args.Text(1));
  } else if (event == "OnDeviceStatusChanged") {
    state->listener->OnDeviceStatusChanged(kind, args.Text(1), args.Int(2), args.Int(3));
  }
}

void SimDeviceService::EmitMicrophoneEvent(const std::string& event, const NotificationArgs& args) {
  // Updated before the listener check, so the tracked current microphone follows the event even
  // when nobody is subscribed. GetSysCurrentDeviceId then reports `to`.
  if (event == "OnSysCurrentMicrophoneChanged") sysCurrentMicrophone_ = args.Text(1);
  auto* listener = ListenerOf<OvRoomCore::IOvMicrophoneEvent>(OvRoomCore::kDeviceMicrophone);
  if (!listener) return;
  if (event == "OnMicrophoneVolumeReport") {
    listener->OnMicrophoneVolumeReport(args.Int(0));
  } else if (event == "OnMicrophoneRealtimeVolumeReport") {
    listener->OnMicrophoneRealtimeVolumeReport(args.Int(0));
  } else if (event == "OnMicrophoneErrorCodeReport") {
    listener->OnMicrophoneErrorCodeReport(args.UInt(0));
  } else if (event == "OnSysCurrentMicrophoneChanged") {
    listener->OnSysCurrentMicrophoneChanged(args.Text(0), args.Text(1));
  } else if (event == "OnAudioDeviceStatusChanged") {
    listener->OnAudioDeviceStatusChanged(args.Int(0));
  }
}

void SimDeviceService::EmitSpeakerEvent(const std::string& event, const NotificationArgs& args) {
  // As with microphones, the current speaker becomes argument 1 whether or not a listener exists.
  if (event == "OnSysCurrentSpeakerChanged") sysCurrentSpeaker_ = args.Text(1);
  auto* listener = ListenerOf<OvRoomCore::IOvSpeakerEvent>(OvRoomCore::kDeviceSpeaker);
  if (!listener) return;
  if (event == "OnSpeakerVolumeReport") {
    listener->OnSpeakerVolumeReport(args.Int(0));
  } else if (event == "OnSpeakerRealtimeVolumeReport") {
    listener->OnSpeakerRealtimeVolumeReport(args.Int(0));
  } else if (event == "OnSpeakerErrorCodeReport") {
    listener->OnSpeakerErrorCodeReport(args.UInt(0));
  } else if (event == "OnSysCurrentSpeakerChanged") {
    listener->OnSysCurrentSpeakerChanged(args.Text(0), args.Text(1));
  }
}

void SimDeviceService::EmitCameraEvent(const std::string& event, const NotificationArgs& args) {
  // Each per-kind Emit casts the kind's listener through ListenerOf, relying on it having
  // subscribed with that kind's interface.
  auto* listener = ListenerOf<OvRoomCore::IOvCameraEvent>(OvRoomCore::kDeviceCamera);
  if (!listener) return;
  if (event == "OnCameraPreviewStarted") {
    listener->OnCameraPreviewStarted(args.Text(0));
  } else if (event == "OnFaceunityErrorReport") {
    listener->OnFaceunityErrorReport(args.UInt(0));
  }
}

void SimDeviceService::EmitSmartDeviceEvent(const std::string& event, const NotificationArgs& args) {
  auto* listener = ListenerOf<OvRoomCore::IOvSmartDeviceEvent>(OvRoomCore::kDeviceSmartDevice);
  if (!listener) return;
  if (event == "OnDeviceSizeChanged") {
    listener->OnDeviceSizeChanged(args.Int(0), args.Int(1));
  } else if (event == "OnDevicePreviewStatus") {
    listener->OnDevicePreviewStatus(args.Text(0), args.Int(1), args.Int(2));
  }
}

void SimDeviceService::EmitRtmpEvent(const std::string& event, const NotificationArgs& args) {
  // An event name that matches none of the branches is ignored.
  auto* listener = ListenerOf<OvRoomCore::IOvRtmpEvent>(OvRoomCore::kDeviceRtmpPlayer);
  if (!listener) return;
  if (event == "OnRtmpPlayStatusReport") {
    listener->OnRtmpPlayStatusReport(args.Int(0));
  } else if (event == "OnRtmpInfoReport") {
    listener->OnRtmpInfoReport(args.UInt(0), args.UInt(1));
  } else if (event == "OnRtmpPlayPositionReport") {
    listener->OnRtmpPlayPositionReport(args.UInt(0));
  } else if (event == "OnPlayRtmpErrorReport") {
    listener->OnPlayRtmpErrorReport(args.UInt(0));
  }
}

}  // namespace vesksim
