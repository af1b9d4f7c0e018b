// The control API: one JSON command in, one JSON answer out.
#include "VeskEngineControl.h"

#include <functional>
#include <map>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "ControlAnswers.h"
#include "EngineJournal.h"
#include "NotificationHub.h"
#include "SimDeviceControl.h"
#include "SimMeetingGroup.h"
#include "SimStreamControl.h"

namespace {

using vesksim::EngineJournal;
using vesksim::ErrorAnswer;
using vesksim::kOkAnswer;
using vesksim::StringMember;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Lists the engine journal's calls in the order it returns them, each with its object, operation
// and argument list, under "calls" beside ok:true.
std::string ListCalls(const rapidjson::Value&) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  writer.Key("ok");
  writer.Bool(true);
  writer.Key("calls");
  writer.StartArray();
  for (const auto& call : EngineJournal::Instance().Calls()) {
    writer.StartObject();
    writer.Key("object");
    writer.String(call.object.c_str());
    writer.Key("operation");
    writer.String(call.operation.c_str());
    writer.Key("args");
    // The argument text is copied in unparsed, so it must already be a JSON array for the answer
    // to stay valid JSON.
    writer.RawValue(call.argsJson.c_str(), call.argsJson.size(), rapidjson::kArrayType);
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
  return buffer.GetString();
}

// Answers with the notification hub's catalogue as a JSON object keyed by object name, each
// holding that object's event names as an array of strings.
std::string ListObjects(const rapidjson::Value&) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  writer.Key("ok");
  writer.Bool(true);
  writer.Key("objects");
  writer.StartObject();
  for (const auto& [object, events] : vesksim::NotificationHub::Instance().Catalogue()) {
    writer.Key(object.c_str());
    writer.StartArray();
    for (const auto& event : events) writer.String(event.c_str());
    writer.EndArray();
  }
  writer.EndObject();
  writer.EndObject();
  return buffer.GetString();
}

std::string SetResult(const rapidjson::Value& request) {
  const std::string object = StringMember(request, "object");
  const std::string operation = StringMember(request, "operation");
  auto value = request.FindMember("value");
  // A missing or non-text object or operation reads as empty and is rejected. The value may be any
  // JSON type, null included, which CreateMeetingGroup reads as a group that cannot be made.
  if (object.empty() || operation.empty() || value == request.MemberEnd()) {
    return ErrorAnswer("setResult needs object, operation and value");
  }
  EngineJournal::Instance().SetResult(object, operation, value->value);
  return kOkAnswer;
}

std::string Notify(const rapidjson::Value& request) {
  // This static empty array is used when args is absent or not an array, so the hub always
  // receives a list.
  static const rapidjson::Value kNoArgs(rapidjson::kArrayType);
  auto args = request.FindMember("args");
  const rapidjson::Value& list = args != request.MemberEnd() && args->value.IsArray() ? args->value : kNoArgs;
  std::string error;
  // Missing object or event names arrive as empty strings. The hub decides whether to accept them
  // and fills error, which becomes the answer's message.
  if (!vesksim::NotificationHub::Instance().Notify(StringMember(request, "object"), StringMember(request, "event"),
                                                   list, error)) {
    return ErrorAnswer(error);
  }
  return kOkAnswer;
}

std::string FailJoin(const rapidjson::Value& request) {
  auto code = request.FindMember("code");
  // A missing or non-integer code reads as 0, the same value clearResults passes when it resets
  // scripting.
  vesksim::ScriptJoinFailure(code != request.MemberEnd() && code->value.IsInt() ? code->value.GetInt() : 0);
  return kOkAnswer;
}

// Maps each command name to a handler that takes the whole parsed request. Lookup is exact and
// case-sensitive, and any name not listed gets "unknown cmd".
const std::map<std::string, std::function<std::string(const rapidjson::Value&)>> kCommands = {
    {"calls", ListCalls},
    {"clearCalls", [](const rapidjson::Value&) { EngineJournal::Instance().ClearCalls(); return std::string(kOkAnswer); }},
    {"setResult", SetResult},
    {"clearResults",
     [](const rapidjson::Value&) {
       EngineJournal::Instance().ClearResults();
       // Clearing results also resets the scripted join failure, as failJoin without a code would.
       vesksim::ScriptJoinFailure(0);
       return std::string(kOkAnswer);
     }},
    {"failJoin", FailJoin},
    {"notify", Notify},
    {"objects", ListObjects},
    {"addStream", vesksim::AddStreamCommand},
    {"removeStream", vesksim::RemoveStreamCommand},
    {"streams", vesksim::ListStreamsCommand},
    {"addDevice", vesksim::AddDeviceCommand},
    {"removeDevice", vesksim::RemoveDeviceCommand},
    {"addSerialPort", vesksim::AddSerialPortCommand},
    {"removeSerialPort", vesksim::RemoveSerialPortCommand},
    {"devices", vesksim::ListDevicesCommand},
};

}  // namespace

std::string VeskEngineControl(const std::string& requestJson) {
  rapidjson::Document request;
  request.Parse(requestJson.c_str(), requestJson.size());
  // Parse failures and any JSON that is not an object, such as an array, are rejected before a
  // handler runs.
  if (request.HasParseError() || !request.IsObject()) return ErrorAnswer("not a JSON object");
  // A missing or non-text cmd reads as an empty name, which matches no entry.
  auto command = kCommands.find(StringMember(request, "cmd"));
  if (command == kCommands.end()) return ErrorAnswer("unknown cmd");
  return command->second(request);
}
