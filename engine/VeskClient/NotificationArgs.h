// Typed reads of a notification's JSON arguments; missing or mistyped ones read as
// zero, false or "".
#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "vesk/Variant.h"

namespace vesksim {

class NotificationArgs {
 public:
  explicit NotificationArgs(const rapidjson::Value& args) : args_(args) {}

  const char* Text(size_t index) const;
  int32_t Int(size_t index) const;
  uint32_t UInt(size_t index) const;
  uint64_t UInt64(size_t index) const;
  bool Bool(size_t index) const;
  // A JSON scalar as a Variant: booleans, integers (int when they fit), doubles, texts;
  // an array becomes a set of its first element's type.
  vesksdk::Variant VariantAt(size_t index) const;

 private:
  const rapidjson::Value* At(size_t index) const;
  const rapidjson::Value& args_;
};

vesksdk::Variant JsonToVariant(const rapidjson::Value& value);

}  // namespace vesksim
