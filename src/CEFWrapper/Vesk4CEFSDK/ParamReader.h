// Typed readers of a page call's positional parameters.
//
// Pages are untrusted: every reader accepts a null list, a missing index and a value
// of another type, and answers the reader's default then. Numbers may arrive as
// integers or doubles; integer readers truncate doubles toward zero and clamp values
// outside the target range (NaN reads as 0), so no conversion is undefined.
#pragma once

#include <cstdint>
#include <string>

#include "include/cef_values.h"

namespace vesksdk {

class ParamReader {
 public:
  explicit ParamReader(CefRefPtr<CefListValue> params) : params_(std::move(params)) {}

  size_t Count() const { return params_ ? params_->GetSize() : 0; }
  CefValueType TypeAt(size_t index) const { return params_ ? params_->GetType(index) : VTYPE_INVALID; }
  bool IsNumber(size_t index) const { return TypeAt(index) == VTYPE_INT || TypeAt(index) == VTYPE_DOUBLE; }

  // UTF-8 text of a string parameter; "" otherwise.
  std::string String(size_t index) const;
  bool Bool(size_t index) const;
  double Double(size_t index) const;
  int32_t Int(size_t index) const;
  uint32_t UInt(size_t index) const;
  int64_t Int64(size_t index) const;
  CefRefPtr<CefValue> Value(size_t index) const;
  CefRefPtr<CefDictionaryValue> Dictionary(size_t index) const;
  CefRefPtr<CefListValue> List(size_t index) const;

 private:
  CefRefPtr<CefListValue> params_;
};

// True when page text holds a NUL. Such text would reach a C-string interface cut
// short and name something else there, so as a name it names nothing.
inline bool HoldsNul(const std::string& text) { return text.find('\0') != std::string::npos; }

// Truncates toward zero and clamps into [minimum, maximum]; NaN gives 0.
int64_t TruncateToRange(double value, int64_t minimum, int64_t maximum);

}  // namespace vesksdk
