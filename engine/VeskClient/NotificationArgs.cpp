/*
 * Reads a notification's JSON argument array by position. Each getter goes through At, which
 * yields null when the arguments are not an array or the index is past the end, and then returns
 * 0, false or "" for a missing or mistyped element. JsonToVariant turns one JSON value into a
 * Variant, recursing into arrays.
 */
#include "NotificationArgs.h"

namespace vesksim {

const rapidjson::Value* NotificationArgs::At(size_t index) const {
  if (!args_.IsArray() || index >= args_.Size()) return nullptr;
  return &args_[static_cast<rapidjson::SizeType>(index)];
}

const char* NotificationArgs::Text(size_t index) const {
  const rapidjson::Value* value = At(index);
  // The returned text points into the JSON held by reference, so it lasts only as long as that
  // value.
  return value && value->IsString() ? value->GetString() : "";
}

int32_t NotificationArgs::Int(size_t index) const {
  const rapidjson::Value* value = At(index);
  return value && value->IsInt() ? value->GetInt() : 0;
}

uint32_t NotificationArgs::UInt(size_t index) const {
  const rapidjson::Value* value = At(index);
  if (value && value->IsUint()) return value->GetUint();
  // A negative int wraps: -1 reads as 4294967295.
  if (value && value->IsInt()) return static_cast<uint32_t>(value->GetInt());
  return 0;
}

uint64_t NotificationArgs::UInt64(size_t index) const {
  const rapidjson::Value* value = At(index);
  return value && value->IsUint64() ? value->GetUint64() : 0;
}

bool NotificationArgs::Bool(size_t index) const {
  const rapidjson::Value* value = At(index);
  return value && value->IsBool() && value->GetBool();
}

vesksdk::Variant NotificationArgs::VariantAt(size_t index) const {
  const rapidjson::Value* value = At(index);
  return value ? JsonToVariant(*value) : vesksdk::Variant();
}

vesksdk::Variant JsonToVariant(const rapidjson::Value& value) {
  using vesksdk::Variant;
  if (value.IsBool()) return Variant::FromBool(value.GetBool());
  // Checks run from the narrowest type up: 5 becomes an int, 3000000000 a uint, -3000000000 an
  // int64 and 2.5 a double.
  if (value.IsInt()) return Variant::FromInt(value.GetInt());
  if (value.IsUint()) return Variant::FromUInt(value.GetUint());
  if (value.IsInt64()) return Variant::FromInt64(value.GetInt64());
  if (value.IsUint64()) return Variant::FromUInt64(value.GetUint64());
  if (value.IsNumber()) return Variant::FromDouble(value.GetDouble());
  if (value.IsString()) return Variant::FromString(value.GetString());
  if (value.IsArray() && !value.Empty()) {
    Variant first = JsonToVariant(value[0]);
    // A nested array, or a first element that converts to nothing (such as null), makes the whole
    // array an empty Variant.
    if (first.IsSet() || first.vt == vesksdk::VT_EMPTY) return Variant();
    Variant set = Variant::EmptySet(first.vt);
    for (const auto& element : value.GetArray()) set.InsertElement(JsonToVariant(element));
    return set;
  }
  // Null, objects and empty arrays read as an empty Variant.
  return Variant();
}

}  // namespace vesksim
