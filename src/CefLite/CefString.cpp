#include "include/internal/cef_string.h"

#include "Foundation/TextConversion.h"

std::string CefString::ToString() const { return vesksdk::Utf16ToUtf8(str_); }
std::wstring CefString::ToWString() const { return vesksdk::Utf16ToWide(str_); }
void CefString::FromUtf8(std::string_view utf8) { str_ = vesksdk::Utf8ToUtf16(utf8); }
void CefString::FromWString(const std::wstring& wide) { str_ = vesksdk::WideToUtf16(wide); }
