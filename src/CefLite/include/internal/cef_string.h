// CefString: a Unicode string with CEF's string interface, whose UTF-16 code units are
// what c_str(), length() and the comparisons see.
//
// The text is kept as UTF-8, the form the library and the JSON reader and writer work
// in, so a string that comes in and goes out as UTF-8 is never converted. UTF-16 code
// units are made on first demand and kept. Malformed UTF-8 becomes U+FFFD on the way
// in, as a conversion to UTF-16 would make it. UTF-16 text with unpaired surrogates,
// which UTF-8 cannot carry, keeps its exact code units beside the UTF-8 text (where
// they show as U+FFFD).
//
// Like std::string: concurrent const calls are safe, a call that changes the string
// needs exclusive access.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <utility>

#include "include/internal/cef_export.h"

class CEF_EXPORT CefString {
 public:
  CefString() = default;
  CefString(const char* utf8) { FromUtf8(utf8 ? std::string_view(utf8) : std::string_view()); }
  CefString(const std::string& utf8) { FromUtf8(utf8); }
  CefString(const char16_t* utf16) { FromUtf16(utf16 ? std::u16string_view(utf16) : std::u16string_view()); }
  CefString(const std::u16string& utf16) { FromUtf16(utf16); }
  CefString(const wchar_t* wide) { FromWide(wide ? std::wstring_view(wide) : std::wstring_view()); }
  CefString(const std::wstring& wide) { FromWide(wide); }
  CefString(const CefString& other);
  // Moves change both strings, which callers own exclusively: plain loads and stores
  // of the units pointer suffice, where an exchange would be a locked instruction.
  // Inline: values and dictionary entries move their strings by the thousand.
  CefString(CefString&& other) noexcept
      : utf8_(std::move(other.utf8_)), units_(other.TakeUnits()), exactUnits_(other.exactUnits_) {
    other.utf8_.clear();
    other.exactUnits_ = false;
  }
  CefString& operator=(const CefString& other);
  CefString& operator=(CefString&& other) noexcept {
    if (this == &other) return *this;
    utf8_ = std::move(other.utf8_);
    other.utf8_.clear();
    delete TakeUnits();
    units_.store(other.TakeUnits(), std::memory_order_relaxed);
    exactUnits_ = other.exactUnits_;
    other.exactUnits_ = false;
    return *this;
  }
  ~CefString() { delete units_.load(std::memory_order_relaxed); }

  bool empty() const { return utf8_.empty(); }
  // In UTF-16 code units.
  size_t length() const;
  size_t size() const { return length(); }
  const char16_t* c_str() const { return Units().c_str(); }
  void clear();

  std::string ToString() const& { return utf8_; }
  // A temporary's text is handed over rather than copied: GetString(...).ToString().
  std::string ToString() && { return std::move(utf8_); }
  std::wstring ToWString() const;
  std::u16string ToString16() const;
  void FromString(const std::string& utf8) { *this = CefString(utf8); }
  void FromWString(const std::wstring& wide) { *this = CefString(wide); }
  void FromString16(const std::u16string& utf16) { *this = CefString(utf16); }
  void FromASCII(const char* ascii) { *this = CefString(ascii); }

  // In UTF-16 code-unit order.
  int compare(const CefString& other) const;
  bool operator<(const CefString& other) const { return compare(other) < 0; }
  bool operator==(const CefString& other) const;
  bool operator!=(const CefString& other) const { return !(*this == other); }

  operator std::string() const { return utf8_; }
  operator std::u16string() const { return ToString16(); }

 private:
  void FromUtf8(std::string_view utf8);
  void FromUtf16(std::u16string_view utf16);
  void FromWide(std::wstring_view wide);
  // The UTF-16 code units, made from the UTF-8 text on first use.
  const std::u16string& Units() const;
  // Leaves the units unset and hands over what they were; needs exclusive access.
  std::u16string* TakeUnits() {
    std::u16string* units = units_.load(std::memory_order_relaxed);
    units_.store(nullptr, std::memory_order_relaxed);
    return units;
  }

  std::string utf8_;
  // Null until made; owned. Set once, so concurrent readers agree on it.
  mutable std::atomic<std::u16string*> units_{nullptr};
  // The code units hold unpaired surrogates: they, not the UTF-8 text, are the string.
  bool exactUnits_ = false;

  friend class CefStringAccess;
};
