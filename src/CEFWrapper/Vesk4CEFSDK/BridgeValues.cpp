#include "Vesk4CEFSDK/BridgeValues.h"

#include <sstream>

namespace vesksdk {

const char kPropName[] = "PropName";
const char kPropOldValue[] = "PropOldValue";
const char kPropNewValue[] = "PropNewValue";

CefRefPtr<CefValue> VariantToCefValue(const Variant& variant) {
  CefRefPtr<CefValue> value = CefValue::Create();
  if (variant.IsSet()) {
    if (variant.ElementType() < VT_BOOL || variant.ElementType() > VT_STRING) return value;
    CefRefPtr<CefListValue> list = CefListValue::Create();
    const size_t count = variant.Count();
    Variant element;
    for (size_t i = 0; i < count; ++i) {
      variant.ElementAt(i, element);
      list->SetValue(i, VariantToCefValue(element));
    }
    value->SetList(list);
    return value;
  }
  switch (variant.vt) {
    case VT_BOOL: value->SetBool(variant.value.boolVal); break;
    case VT_INT: value->SetInt(variant.value.intVal); break;
    case VT_UINT: value->SetDouble(variant.value.uintVal); break;
    case VT_INT64: value->SetDouble(static_cast<double>(variant.value.int64Val)); break;
    case VT_UINT64: value->SetDouble(static_cast<double>(variant.value.uint64Val)); break;
    case VT_FLOAT: value->SetDouble(variant.value.floatVal); break;
    case VT_DOUBLE: value->SetDouble(variant.value.doubleVal); break;
    case VT_STRING: value->SetString(variant.value.strVal ? variant.value.strVal : ""); break;
    default: break;  // empty or unknown: stays null
  }
  return value;
}

std::string VariantToString(const Variant& variant) {
  if (variant.IsSet()) return "(set size=" + std::to_string(variant.Count()) + ")";
  std::ostringstream text;
  switch (variant.vt) {
    case VT_EMPTY: return "empty";
    case VT_BOOL: return variant.value.boolVal ? "true" : "false";
    case VT_INT: return std::to_string(variant.value.intVal);
    case VT_UINT: return std::to_string(variant.value.uintVal);
    case VT_INT64: return std::to_string(variant.value.int64Val);
    case VT_UINT64: return std::to_string(variant.value.uint64Val);
    case VT_FLOAT: text << variant.value.floatVal; return text.str();
    case VT_DOUBLE: text << variant.value.doubleVal; return text.str();
    case VT_STRING: return variant.value.strVal ? variant.value.strVal : "";
    default: return "unknown vt";
  }
}

CefRefPtr<CefDictionaryValue> MakePropertyChange(const char* propName, const Variant& oldValue,
                                                 const Variant& newValue) {
  CefRefPtr<CefDictionaryValue> change = CefDictionaryValue::Create();
  change->SetString(kPropName, propName ? propName : "");
  change->SetValue(kPropOldValue, VariantToCefValue(oldValue));
  change->SetValue(kPropNewValue, VariantToCefValue(newValue));
  return change;
}

}  // namespace vesksdk
