#include "Foundation/Format.h"

#include <cwchar>
#include <vector>

namespace vesksdk {
namespace {
constexpr size_t kInitialSize = 512;
constexpr size_t kSizeLimit = 2097152;  // doubling stops before reaching this
}  // namespace

std::string FormatStringV(const char* format, va_list args) {
  if (!format) return {};
  std::vector<char> buffer(kInitialSize);
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    int written = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
    va_end(copy);
    if (written < 0) return {};
    if (static_cast<size_t>(written) < buffer.size()) return std::string(buffer.data(), written);
    if (buffer.size() * 2 >= kSizeLimit) return std::string(buffer.data(), buffer.size() - 1);
    buffer.resize(buffer.size() * 2);
  }
}

std::string FormatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatStringV(format, args);
  va_end(args);
  return text;
}

std::wstring FormatWideString(const wchar_t* format, ...) {
  if (!format) return {};
  // vswprintf cannot count without a buffer, so grow until the text fits; it also
  // returns -1 on an encoding error, which the size cap turns into "".
  std::vector<wchar_t> buffer(kInitialSize);
  for (;;) {
    va_list args;
    va_start(args, format);
    int written = std::vswprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    if (written >= 0) return std::wstring(buffer.data(), written);
    if (buffer.size() * 2 >= kSizeLimit) return {};
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace vesksdk
