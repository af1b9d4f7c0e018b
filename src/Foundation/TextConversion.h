// Conversions between UTF-8 (inside the library), UTF-16 (CEF strings) and wide
// strings (UTF-32 on Linux). Invalid input never fails: each malformed sequence
// becomes U+FFFD, and nothing is read past the end of the source.
#pragma once

#include <string>
#include <string_view>

#include "Foundation/Export.h"

namespace vesksdk {

// True when the text holds no malformed sequence, so that it converts to UTF-16 and
// back unchanged.
VESK_FOUNDATION_EXPORT bool IsValidUtf8(std::string_view utf8);
VESK_FOUNDATION_EXPORT std::u16string Utf8ToUtf16(std::string_view utf8);
VESK_FOUNDATION_EXPORT std::string Utf16ToUtf8(std::u16string_view utf16);
// The same conversion into `out`, replacing its text and reusing its storage.
VESK_FOUNDATION_EXPORT void Utf16ToUtf8(std::u16string_view utf16, std::string& out);
VESK_FOUNDATION_EXPORT std::wstring Utf16ToWide(std::u16string_view utf16);
VESK_FOUNDATION_EXPORT std::u16string WideToUtf16(std::wstring_view wide);
VESK_FOUNDATION_EXPORT std::string WideToUtf8(std::wstring_view wide);
VESK_FOUNDATION_EXPORT std::wstring Utf8ToWide(std::string_view utf8);

}  // namespace vesksdk
