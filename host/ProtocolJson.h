// Small helpers for writing protocol lines with RapidJSON.
#pragma once

#include <string>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Foundation/TextConversion.h"

namespace veskhost {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Builds one JSON object line: `fill` writes the members after "op".
template <class Fill>
std::string MakeLine(const char* op, Fill fill) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.StartObject();
  writer.Key("op");
  writer.String(op);
  fill(writer);
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

// A JSON value as compact text.
inline std::string JsonText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

// Texts from input lines may hold invalid UTF-8 (raw bytes, or an escaped lone
// surrogate); every sequence that is not valid is written as U+FFFD, so that every
// line the host writes is valid UTF-8.
inline void WriteString(JsonWriter& writer, const std::string& text) {
  if (vesksdk::IsValidUtf8(text)) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return;
  }
  const std::string valid = vesksdk::Utf16ToUtf8(vesksdk::Utf8ToUtf16(text));
  writer.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
}

}  // namespace veskhost
