/*
 * Parses control API requests that change devices, checks their members, and hands the work to the
 * live device service. Each command validates its JSON members first and answers with an error
 * without touching the service when one is wrong. Otherwise it runs a lambda through
 * OnServiceThread, which writes the answer only if a service exists, so the default error stands
 * when there is none. Range checks on kinds and duplicate or unknown ids are left to the service,
 * which explains each refusal through its `refused` text.
 */
#include "SimDeviceControl.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <optional>

#include "ControlAnswers.h"
#include "SimDeviceService.h"

namespace vesksim {
namespace {

using OvRoomCore::DeviceKind;

constexpr size_t kMaxTextLength = 1024;

// Runs `command` on the device service's thread: the service is not thread-safe.
std::string OnServiceThread(const std::function<std::string(SimDeviceService&)>& command) {
  // This stays the answer when WithLive finds no service. The lambda may write it by reference
  // because WithLive waits for the task to finish.
  std::string answer = ErrorAnswer("no device service");
  SimDeviceService::WithLive([&](SimDeviceService* service) {
    if (service) answer = command(*service);
  });
  return answer;
}

// Runs `change` on the device service's thread: ok, or the reason the service refused.
std::string ChangeOnServiceThread(const std::function<bool(SimDeviceService&, std::string& refused)>& change) {
  return OnServiceThread([&](SimDeviceService& service) {
    std::string refused;
    return change(service, refused) ? std::string(kOkAnswer) : ErrorAnswer(refused);
  });
}

bool ReadKind(const rapidjson::Value& request, DeviceKind& kind, std::string& error) {
  auto it = request.FindMember("kind");
  if (it == request.MemberEnd() || !it->value.IsInt()) {
    error = "kind must be an integer";
    return false;
  }
  // Any integer is accepted here. The service rejects codes that are no device kind, or kinds the
  // command does not allow.
  kind = static_cast<DeviceKind>(it->value.GetInt());
  return true;
}

// A member text: required ones must be present and not empty; all are bounded.
bool ReadText(const rapidjson::Value& request, const char* key, bool required, std::string& text,
              std::string& error) {
  auto it = request.FindMember(key);
  // An absent optional member leaves `text` as it was, and callers always start it empty.
  if (it == request.MemberEnd() && !required) return true;
  if (it == request.MemberEnd() || !it->value.IsString() || (required && it->value.GetStringLength() == 0) ||
      it->value.GetStringLength() > kMaxTextLength) {
    error = std::string(key) + (required ? " must be a non-empty text" : " must be a text");
    return false;
  }
  text.assign(it->value.GetString(), it->value.GetStringLength());
  return true;
}

// "#rrggbb" as an opaque 0xAARRGGBB colour; absent gives none.
bool ReadColour(const rapidjson::Value& request, std::optional<uint32_t>& colour, std::string& error) {
  std::string text;
  if (!ReadText(request, "color", false, text, error)) return false;
  // An empty "color" counts the same as an absent one, which lets the service pick a palette
  // colour for cameras.
  if (text.empty()) return true;
  auto isHexDigit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  const bool wellFormed = text.size() == 7 && text[0] == '#' && std::all_of(text.begin() + 1, text.end(), isHexDigit);
  if (!wellFormed) {
    error = "color must be \"#rrggbb\"";
    return false;
  }
  // The six digits parse as 0xRRGGBB and the alpha byte is forced opaque: "#2e7dd7" gives
  // 0x2E7DD7, which becomes 0xFF2E7DD7.
  colour = 0xFF000000u | static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
  return true;
}

using SerialPortChange = bool (SimDeviceService::*)(const std::string& path, std::string& refused);

// addSerialPort and removeSerialPort: the required "path", handed to the service.
std::string SerialPortCommand(const rapidjson::Value& request, SerialPortChange change) {
  std::string path;
  std::string error;
  if (!ReadText(request, "path", true, path, error)) return ErrorAnswer(error);
  return ChangeOnServiceThread(
      [&](SimDeviceService& service, std::string& refused) { return (service.*change)(path, refused); });
}

}  // namespace

std::string AddDeviceCommand(const rapidjson::Value& request) {
  DeviceKind kind{};
  std::string id;
  std::string name;
  std::optional<uint32_t> colour;
  std::string error;
  if (!ReadKind(request, kind, error) || !ReadText(request, "deviceId", true, id, error) ||
      !ReadText(request, "name", false, name, error) || !ReadColour(request, colour, error)) {
    return ErrorAnswer(error);
  }
  // A missing or empty name falls back to the id, so {"deviceId":"cam-9"} is listed with the name
  // cam-9.
  if (name.empty()) name = id;
  return ChangeOnServiceThread([&](SimDeviceService& service, std::string& refused) {
    return service.AddDevice(kind, id, name, colour, refused);
  });
}

std::string RemoveDeviceCommand(const rapidjson::Value& request) {
  DeviceKind kind{};
  std::string id;
  std::string error;
  if (!ReadKind(request, kind, error) || !ReadText(request, "deviceId", true, id, error)) return ErrorAnswer(error);
  return ChangeOnServiceThread(
      [&](SimDeviceService& service, std::string& refused) { return service.RemoveDevice(kind, id, refused); });
}

std::string AddSerialPortCommand(const rapidjson::Value& request) {
  return SerialPortCommand(request, &SimDeviceService::AddSerialPort);
}

std::string RemoveSerialPortCommand(const rapidjson::Value& request) {
  return SerialPortCommand(request, &SimDeviceService::RemoveSerialPort);
}

std::string ListDevicesCommand(const rapidjson::Value&) {
  // The listing runs on the service thread like every change, since the service is not
  // thread-safe.
  return OnServiceThread([](SimDeviceService& service) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("ok");
    writer.Bool(true);
    writer.Key("devices");
    service.Describe(writer);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
  });
}

}  // namespace vesksim
