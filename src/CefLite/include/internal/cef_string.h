// CefString: a UTF-16 string, as CEF's default string type.
#pragma once

#include <string>
#include <string_view>
#include <utility>

class CefString {
 public:
  CefString() = default;
  CefString(const char* utf8) { FromUtf8(utf8 ? std::string_view(utf8) : std::string_view()); }
  CefString(const std::string& utf8) { FromUtf8(utf8); }
  CefString(const char16_t* utf16) : str_(utf16 ? utf16 : u"") {}
  CefString(const std::u16string& utf16) : str_(utf16) {}
  CefString(std::u16string&& utf16) : str_(std::move(utf16)) {}
  CefString(const wchar_t* wide) { FromWString(wide ? std::wstring(wide) : std::wstring()); }
  CefString(const std::wstring& wide) { FromWString(wide); }

  bool empty() const { return str_.empty(); }
  size_t length() const { return str_.length(); }
  size_t size() const { return str_.size(); }
  const char16_t* c_str() const { return str_.c_str(); }
  void clear() { str_.clear(); }

  std::string ToString() const;
  std::wstring ToWString() const;
  std::u16string ToString16() const { return str_; }
  void FromString(const std::string& utf8) { FromUtf8(utf8); }
  void FromWString(const std::wstring& wide);
  void FromString16(const std::u16string& utf16) { str_ = utf16; }
  void FromASCII(const char* ascii) { FromUtf8(ascii ? std::string_view(ascii) : std::string_view()); }

  int compare(const CefString& other) const { return str_.compare(other.str_); }
  bool operator<(const CefString& other) const { return str_ < other.str_; }
  bool operator==(const CefString& other) const { return str_ == other.str_; }
  bool operator!=(const CefString& other) const { return str_ != other.str_; }

  operator std::string() const { return ToString(); }
  operator std::u16string() const { return str_; }

 private:
  void FromUtf8(std::string_view utf8);

  std::u16string str_;
};
