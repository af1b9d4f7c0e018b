// The value classes' and the JSON code's way into CefString's UTF-8 text, without the
// copy of ToString() and without validating text that is valid by construction.
// Internal to this library.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "include/internal/cef_string.h"

class CefStringAccess {
 public:
  static const std::string& Utf8(const CefString& text) { return text.utf8_; }

  // As CefString(std::string(utf8)), without the intermediate copy.
  static CefString FromUtf8(std::string_view utf8) {
    CefString text;
    text.FromUtf8(utf8);
    return text;
  }
  // Sets an empty string to `utf8`, as FromUtf8 makes it.
  static void AssignUtf8(CefString& text, std::string_view utf8) { text.FromUtf8(utf8); }
  // Sets an empty string to `utf8`, which must be valid UTF-8 (vesksdk::IsValidUtf8).
  static void AssignValidUtf8(CefString& text, std::string_view utf8) { text.utf8_.assign(utf8); }

  // `utf8` must be valid UTF-8 (vesksdk::IsValidUtf8).
  static CefString FromValidUtf8(std::string utf8) {
    CefString text;
    text.utf8_ = std::move(utf8);
    return text;
  }
};
