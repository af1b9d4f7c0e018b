// printf-style formatting into strings, for log and label texts.
#pragma once

#include <cstdarg>
#include <string>

#include "Foundation/Export.h"

namespace vesksdk {

// Grows its buffer from 512 characters by doubling; output longer than 1,048,576
// characters is cut to fit. A null format or a formatting error gives "".
VESK_FOUNDATION_EXPORT std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
VESK_FOUNDATION_EXPORT std::string FormatStringV(const char* format, va_list args);

// Wide variant; the result holds exactly what the format produces, however long. A
// null format or a formatting error gives L"".
VESK_FOUNDATION_EXPORT std::wstring FormatWideString(const wchar_t* format, ...);

}  // namespace vesksdk
