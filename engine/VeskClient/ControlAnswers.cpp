/*
 * Builds the control API's fixed success text and its error answers, and reads optional text
 * members from a request, giving an empty string when a member is absent or not text.
 */
#include "ControlAnswers.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace vesksim {

const char kOkAnswer[] = "{\"ok\":true}";

std::string ErrorAnswer(const std::string& message) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("ok");
  writer.Bool(false);
  writer.Key("error");
  // RapidJSON's writer escapes the message, so quotes or control characters still give valid JSON.
  writer.String(message.c_str());
  writer.EndObject();
  return buffer.GetString();
}

std::string StringMember(const rapidjson::Value& request, const char* key) {
  auto it = request.FindMember(key);
  return it != request.MemberEnd() && it->value.IsString() ? it->value.GetString() : std::string();
}

}  // namespace vesksim
