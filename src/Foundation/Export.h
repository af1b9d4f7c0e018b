// What the foundation library exports. It is built with hidden visibility: the
// libraries and programs that link it see only the declarations marked so.
//
//   VESK_FOUNDATION_EXPORT std::string FormatString(const char* format, ...);
//   class VESK_FOUNDATION_EXPORT Timer { ... };
#pragma once

#define VESK_FOUNDATION_EXPORT __attribute__((visibility("default")))
