#include "include/internal/cef_string.h"

#include <algorithm>

#include "Foundation/TextConversion.h"

namespace {

bool HasUnpairedSurrogate(std::u16string_view units) {
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit < 0xD800 || unit > 0xDFFF) continue;
    const bool pairs = unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
    if (!pairs) return true;
    ++i;
  }
  return false;
}

// The UTF-16 length of valid UTF-8: one unit per character, two beyond U+FFFF (lead
// bytes from 0xF0).
size_t Utf16Length(std::string_view utf8) {
  size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    units += static_cast<size_t>((byte & 0xC0) != 0x80) + static_cast<size_t>(byte >= 0xF0);
  }
  return units;
}

bool IsLeadOfHighBmp(unsigned char byte) { return byte == 0xEE || byte == 0xEF; }  // U+E000..U+FFFF
bool IsLeadOfSupplementary(unsigned char byte) { return byte >= 0xF0; }            // beyond U+FFFF

// Valid UTF-8 in the order of its UTF-16 code units. Byte order is code point order,
// which UTF-16 follows except that surrogate pairs (beyond U+FFFF) sort before
// U+E000..U+FFFF; the first differing byte tells both cases apart, because the
// characters before it are the same and continuation bytes never look like leads.
int CompareInUtf16Order(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  const auto differ = std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(common), b.begin());
  if (differ.first == a.begin() + static_cast<std::ptrdiff_t>(common)) {
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
  }
  const auto x = static_cast<unsigned char>(*differ.first);
  const auto y = static_cast<unsigned char>(*differ.second);
  if ((IsLeadOfHighBmp(x) && IsLeadOfSupplementary(y)) || (IsLeadOfSupplementary(x) && IsLeadOfHighBmp(y))) {
    return IsLeadOfSupplementary(x) ? -1 : 1;
  }
  return x < y ? -1 : 1;
}

}  // namespace

CefString::CefString(const CefString& other) : utf8_(other.utf8_), exactUnits_(other.exactUnits_) {
  if (exactUnits_) units_.store(new std::u16string(other.Units()), std::memory_order_relaxed);
}

CefString& CefString::operator=(const CefString& other) {
  if (this == &other) return *this;
  utf8_ = other.utf8_;  // reuses this string's buffer
  delete TakeUnits();
  if (other.exactUnits_) units_.store(new std::u16string(other.Units()), std::memory_order_relaxed);
  exactUnits_ = other.exactUnits_;
  return *this;
}

size_t CefString::length() const { return exactUnits_ ? Units().size() : Utf16Length(utf8_); }

void CefString::clear() {
  utf8_.clear();
  delete TakeUnits();
  exactUnits_ = false;
}

std::wstring CefString::ToWString() const { return vesksdk::Utf8ToWide(utf8_); }

std::u16string CefString::ToString16() const {
  if (const std::u16string* units = units_.load(std::memory_order_acquire)) return *units;
  return vesksdk::Utf8ToUtf16(utf8_);
}

int CefString::compare(const CefString& other) const {
  if (!exactUnits_ && !other.exactUnits_) return CompareInUtf16Order(utf8_, other.utf8_);
  return Units().compare(other.Units());
}

bool CefString::operator==(const CefString& other) const {
  // Exact units hold an unpaired surrogate, which no other kind of string can hold.
  if (exactUnits_ != other.exactUnits_) return false;
  return exactUnits_ ? Units() == other.Units() : utf8_ == other.utf8_;
}

void CefString::FromUtf8(std::string_view utf8) {
  if (vesksdk::IsValidUtf8(utf8)) {
    utf8_.append(utf8);  // the string is new and empty: cheaper than assign
  } else {
    utf8_ = vesksdk::Utf16ToUtf8(vesksdk::Utf8ToUtf16(utf8));
  }
}

void CefString::FromUtf16(std::u16string_view utf16) {
  vesksdk::Utf16ToUtf8(utf16, utf8_);
  if (HasUnpairedSurrogate(utf16)) {
    units_.store(new std::u16string(utf16), std::memory_order_relaxed);
    exactUnits_ = true;
  }
}

void CefString::FromWide(std::wstring_view wide) { utf8_ = vesksdk::WideToUtf8(wide); }

const std::u16string& CefString::Units() const {
  std::u16string* units = units_.load(std::memory_order_acquire);
  if (units) return *units;
  auto* made = new std::u16string(vesksdk::Utf8ToUtf16(utf8_));
  if (units_.compare_exchange_strong(units, made, std::memory_order_acq_rel, std::memory_order_acquire)) {
    return *made;
  }
  delete made;  // another thread made them first
  return *units;
}
