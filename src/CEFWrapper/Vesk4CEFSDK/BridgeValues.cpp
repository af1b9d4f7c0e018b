/*
 * Converts the engine's Variant values into CEF values for the page, into log text, and into
 * property-change records. ConvertVariant holds the single type switch and writes through a sink,
 * so the same rules serve a standalone CefValue (VariantToCefValue passes the value itself as the
 * sink) and a dictionary entry (SetVariant passes an EntrySink). Set elements go back through
 * VariantToCefValue one by one. MakePropertyChange builds its three keys with SetVariant, so an
 * unconvertible old or new value still appears, as null.
 */
#include "Vesk4CEFSDK/BridgeValues.h"

#include <sstream>

namespace vesksdk {

const char kPropName[] = "PropName";
const char kPropOldValue[] = "PropOldValue";
const char kPropNewValue[] = "PropNewValue";

namespace {

// Hands what `variant` holds to `sink`, which sets it: Bool, Int, Double, String or List
// (a set, as a list in the set's order). False, and nothing set, for empty and unknown
// types and sets of other elements: the value is null then.
template <class Sink>
bool ConvertVariant(const Variant& variant, Sink& sink) {
  if (variant.IsSet()) {
    // This range check depends on the enum order: only element types from VT_BOOL to VT_STRING
    // count as convertible, and a set of anything else ends up null.
    if (variant.ElementType() < VT_BOOL || variant.ElementType() > VT_STRING) return false;
    CefRefPtr<CefListValue> list = CefListValue::Create();
    const size_t count = variant.Count();
    // One Variant is reused for every element; ElementAt overwrites it on each pass.
    Variant element;
    for (size_t i = 0; i < count; ++i) {
      variant.ElementAt(i, element);
      list->SetValue(i, VariantToCefValue(element));
    }
    sink.SetList(std::move(list));
    return true;
  }
  switch (variant.vt) {
    case VT_BOOL: sink.SetBool(variant.value.boolVal); return true;
    case VT_INT: sink.SetInt(variant.value.intVal); return true;
    // Unsigned 32-bit values go to double because CEF's int is signed: 3000000000 fits a double
    // exactly but not an int.
    case VT_UINT: sink.SetDouble(variant.value.uintVal); return true;
    // Above 2^53 a double cannot hold every integer, so 9007199254740993 arrives as
    // 9007199254740992; the same applies to the 64-bit unsigned case.
    case VT_INT64: sink.SetDouble(static_cast<double>(variant.value.int64Val)); return true;
    case VT_UINT64: sink.SetDouble(static_cast<double>(variant.value.uint64Val)); return true;
    case VT_FLOAT: sink.SetDouble(variant.value.floatVal); return true;
    case VT_DOUBLE: sink.SetDouble(variant.value.doubleVal); return true;
    // A null string pointer becomes an empty string, not null.
    case VT_STRING: sink.SetString(CefString(variant.value.strVal ? variant.value.strVal : "")); return true;
    default: return false;
  }
}

// Sets one entry of a dictionary.
class EntrySink {
 public:
  // Keeps references to the dictionary and the key, so it must not outlive either; SetVariant uses
  // it only inside its own call.
  EntrySink(CefDictionaryValue& dictionary, const CefString& key) : dictionary_(dictionary), key_(key) {}
  void SetBool(bool value) { dictionary_.SetBool(key_, value); }
  void SetInt(int value) { dictionary_.SetInt(key_, value); }
  void SetDouble(double value) { dictionary_.SetDouble(key_, value); }
  void SetString(CefString&& value) { dictionary_.SetString(key_, std::move(value)); }
  void SetList(CefRefPtr<CefListValue> value) { dictionary_.SetList(key_, std::move(value)); }

 private:
  CefDictionaryValue& dictionary_;
  const CefString& key_;
};

}  // namespace

CefRefPtr<CefValue> VariantToCefValue(const Variant& variant) {
  CefRefPtr<CefValue> value = CefValue::Create();
  // When conversion fails the value keeps the type it was created with, which the header documents
  // as null.
  ConvertVariant(variant, *value);
  return value;
}

void SetVariant(CefDictionaryValue& dictionary, const CefString& key, const Variant& variant) {
  EntrySink sink(dictionary, key);
  // The key is set explicitly to null so that it is present rather than missing.
  if (!ConvertVariant(variant, sink)) dictionary.SetNull(key);
}

std::string VariantToString(const Variant& variant) {
  // A set is logged by its size only, not its elements.
  if (variant.IsSet()) return "(set size=" + std::to_string(variant.Count()) + ")";
  std::ostringstream text;
  switch (variant.vt) {
    case VT_EMPTY: return "empty";
    case VT_BOOL: return variant.value.boolVal ? "true" : "false";
    case VT_INT: return std::to_string(variant.value.intVal);
    case VT_UINT: return std::to_string(variant.value.uintVal);
    case VT_INT64: return std::to_string(variant.value.int64Val);
    case VT_UINT64: return std::to_string(variant.value.uint64Val);
    // The stream gives six significant digits without trailing zeros, so 0.1f prints "0.1" where
    // std::to_string would give "0.100000".
    case VT_FLOAT: text << variant.value.floatVal; return text.str();
    case VT_DOUBLE: text << variant.value.doubleVal; return text.str();
    case VT_STRING: return variant.value.strVal ? variant.value.strVal : "";
    default: return "unknown vt";
  }
}

CefRefPtr<CefDictionaryValue> MakePropertyChange(const char* propName, const Variant& oldValue,
                                                 const Variant& newValue) {
  CefRefPtr<CefDictionaryValue> change = CefDictionaryValue::Create();
  // A null name is stored as an empty string.
  change->SetString(kPropName, propName ? propName : "");
  SetVariant(*change, kPropOldValue, oldValue);
  SetVariant(*change, kPropNewValue, newValue);
  return change;
}

}  // namespace vesksdk
