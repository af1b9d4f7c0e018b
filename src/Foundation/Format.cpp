/*
 * Builds formatted strings: the narrow variant retries vsnprintf into a doubling buffer, and the
 * wide variant writes into a memory stream that grows to fit, with FormatString forwarding its
 * arguments to FormatStringV.
 */
#include "Foundation/Format.h"

#include <cstdio>
#include <cstdlib>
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
    // vsnprintf consumes the va_list, so each attempt gets its own copy and a retry starts again
    // from the first argument.
    va_copy(copy, args);
    int written = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
    va_end(copy);
    if (written < 0) return {};
    if (static_cast<size_t>(written) < buffer.size()) return std::string(buffer.data(), written);
    // Starting at 512, the buffer reaches 1048576, whose doubling would reach 2097152; the text is
    // then cut to the 1048575 characters written before the NUL.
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
  // A memory stream holds exactly what the format produces, however long.
  wchar_t* text = nullptr;
  size_t length = 0;
  FILE* stream = open_wmemstream(&text, &length);
  if (!stream) return {};
  va_list args;
  va_start(args, format);
  const int written = std::vfwprintf(stream, format, args);
  va_end(args);
  // Closing the stream flushes it, after which text and length hold the output; the buffer still
  // has to be freed.
  std::fclose(stream);
  std::wstring result = written < 0 || !text ? std::wstring() : std::wstring(text, length);
  std::free(text);
  return result;
}

}  // namespace vesksdk
