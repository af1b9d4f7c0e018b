/*
 * Reads page parameters defensively. Each integer reader goes through Double and then
 * TruncateToRange, so a value of any type or size gets a defined result.
 */
#include "Vesk4CEFSDK/ParamReader.h"

#include <cmath>
#include <limits>

namespace vesksdk {

int64_t TruncateToRange(double value, int64_t minimum, int64_t maximum) {
  if (std::isnan(value)) return 0;
  double truncated = std::trunc(value);
  // Comparing in double lets the bounds catch infinities and values past the int64 ends. For
  // example, 1e19 is at or above 2^63, the double form of the int64 maximum, so it returns the
  // maximum rather than reaching an undefined cast.
  if (truncated <= static_cast<double>(minimum)) return minimum;
  if (truncated >= static_cast<double>(maximum)) return maximum;
  return static_cast<int64_t>(truncated);
}

std::string ParamReader::String(size_t index) const {
  // Checking the type first makes a missing index or a number read as "".
  return TypeAt(index) == VTYPE_STRING ? params_->GetString(index).ToString() : std::string();
}

// Anything but a true boolean, including the number 1, reads as false.
bool ParamReader::Bool(size_t index) const { return TypeAt(index) == VTYPE_BOOL && params_->GetBool(index); }

double ParamReader::Double(size_t index) const { return IsNumber(index) ? params_->GetDouble(index) : 0; }

int32_t ParamReader::Int(size_t index) const {
  return static_cast<int32_t>(
      TruncateToRange(Double(index), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t ParamReader::UInt(size_t index) const {
  // Negative input clamps to 0 and 5e9 clamps to 4294967295; 7.9 gives 7.
  return static_cast<uint32_t>(TruncateToRange(Double(index), 0, std::numeric_limits<uint32_t>::max()));
}

int64_t ParamReader::Int64(size_t index) const {
  return TruncateToRange(Double(index), std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

// With a null list these readers give nullptr; otherwise they return the list's own answer.
CefRefPtr<CefValue> ParamReader::Value(size_t index) const { return params_ ? params_->GetValue(index) : nullptr; }

CefRefPtr<CefDictionaryValue> ParamReader::Dictionary(size_t index) const {
  return params_ ? params_->GetDictionary(index) : nullptr;
}

CefRefPtr<CefListValue> ParamReader::List(size_t index) const { return params_ ? params_->GetList(index) : nullptr; }

}  // namespace vesksdk
