/*
 * Reads typed entries of a page dictionary by key, each reader answering its default when the
 * entry cannot be read as its type.
 */
#include "Vesk4CEFSDK/DictionaryReader.h"

#include <limits>

#include "Vesk4CEFSDK/ParamReader.h"

namespace vesksdk {

std::string DictionaryReader::String(const char* key) const {
  return TypeAt(key) == VTYPE_STRING ? dictionary_->GetString(key).ToString() : std::string();
}

double DictionaryReader::Double(const char* key) const { return IsNumber(key) ? dictionary_->GetDouble(key) : 0; }

int32_t DictionaryReader::Int(const char* key) const {
  // Int and UInt both go through Double, so int and double entries read alike: -2.7 reads as -2
  // and 5e9 as 2147483647, while UInt reads -5 as 0.
  return static_cast<int32_t>(
      TruncateToRange(Double(key), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t DictionaryReader::UInt(const char* key) const {
  return static_cast<uint32_t>(TruncateToRange(Double(key), 0, std::numeric_limits<uint32_t>::max()));
}

CefRefPtr<CefDictionaryValue> DictionaryReader::Dictionary(const char* key) const {
  return dictionary_ ? dictionary_->GetDictionary(key) : nullptr;
}

CefRefPtr<CefListValue> DictionaryReader::List(const char* key) const {
  return dictionary_ ? dictionary_->GetList(key) : nullptr;
}

}  // namespace vesksdk
