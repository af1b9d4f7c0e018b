// Typed reads of the members of one protocol message, with a fallback for members
// that are missing or of another type.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include <rapidjson/document.h>

#include "vesk/composition/RenderTypes.h"

namespace veskhost {

inline std::string StringMember(const rapidjson::Value& message, const char* key) {
  auto it = message.FindMember(key);
  return it != message.MemberEnd() && it->value.IsString()
             ? std::string(it->value.GetString(), it->value.GetStringLength())
             : std::string();
}

inline int64_t IntMember(const rapidjson::Value& message, const char* key, int64_t fallback) {
  auto it = message.FindMember(key);
  return it != message.MemberEnd() && it->value.IsInt64() ? it->value.GetInt64() : fallback;
}

inline bool BoolMember(const rapidjson::Value& message, const char* key) {
  auto it = message.FindMember(key);
  return it != message.MemberEnd() && it->value.IsBool() && it->value.GetBool();
}

// A rect given as [left, top, width, height] of 32-bit integers.
inline std::optional<vesksdk::RenderRect> RectOf(const rapidjson::Value& value) {
  if (!value.IsArray() || value.Size() != 4) return std::nullopt;
  for (const auto& number : value.GetArray()) {
    if (!number.IsInt()) return std::nullopt;
  }
  return vesksdk::RenderRect{value[0].GetInt(), value[1].GetInt(), value[2].GetInt(), value[3].GetInt()};
}

inline std::optional<vesksdk::RenderRect> RectMember(const rapidjson::Value& message, const char* key) {
  auto it = message.FindMember(key);
  return it != message.MemberEnd() ? RectOf(it->value) : std::nullopt;
}

// A colour 0xAARRGGBB given as a number or as text ("0xFF00FF00" or decimal).
inline std::optional<uint32_t> ColourOf(const rapidjson::Value& value) {
  if (value.IsUint()) return value.GetUint();
  if (!value.IsString()) return std::nullopt;
  const std::string text(value.GetString(), value.GetStringLength());
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const unsigned long long number = std::strtoull(text.c_str(), &end, 0);
  if (*end != '\0' || number > 0xFFFFFFFFull || text[0] == '-') return std::nullopt;
  return static_cast<uint32_t>(number);
}

// A colour member; `fallback` when the member is missing, nothing when it is malformed.
inline std::optional<uint32_t> ColourMember(const rapidjson::Value& message, const char* key, uint32_t fallback) {
  auto it = message.FindMember(key);
  return it != message.MemberEnd() ? ColourOf(it->value) : std::optional<uint32_t>(fallback);
}

}  // namespace veskhost
