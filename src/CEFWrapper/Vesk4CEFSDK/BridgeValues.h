// Conversions of the engine's `Variant` into CEF values, log text and property-change
// payloads.
#pragma once

#include <string>

#include "include/cef_values.h"
#include "vesk/Variant.h"

namespace vesksdk {

extern const char kPropName[];
extern const char kPropOldValue[];
extern const char kPropNewValue[];

// Only the int type becomes a JSON integer; every other number becomes a double.
// Empty and unknown types give a null value; sets give lists in ascending order.
CefRefPtr<CefValue> VariantToCefValue(const Variant& variant);
// Stores the value of `variant` under `key`, as VariantToCefValue converts it, without
// a value object of its own in between.
void SetVariant(CefDictionaryValue& dictionary, const CefString& key, const Variant& variant);
std::string VariantToString(const Variant& variant);
// {"PropName": name, "PropOldValue": old, "PropNewValue": new}
CefRefPtr<CefDictionaryValue> MakePropertyChange(const char* propName, const Variant& oldValue,
                                                 const Variant& newValue);

}  // namespace vesksdk
