#include "Foundation/JsonEscapes.h"

namespace vesksdk {
namespace {

constexpr std::string_view kReplacementEscape = "\\uFFFD";
constexpr size_t kEscapeLength = 6;  // "\uXXXX"

// The code unit of the escape "\uXXXX" at `at`, or -1 when there is none.
int EscapedUnit(std::string_view text, size_t at) {
  if (text.size() - at < kEscapeLength || text[at] != '\\' || text[at + 1] != 'u') return -1;
  int unit = 0;
  for (size_t i = at + 2; i < at + kEscapeLength; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

bool IsHighSurrogate(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

// Every backslash of valid JSON starts an escape inside a string, so the escapes are
// found by skipping from one backslash to the next. In invalid JSON whatever is found
// makes no difference: one valid escape becomes another, and the reader still refuses
// the text.
std::vector<size_t> FindLoneSurrogateEscapes(std::string_view json) {
  std::vector<size_t> found;
  for (size_t at = json.find('\\'); at != std::string_view::npos;) {
    const int unit = EscapedUnit(json, at);
    if (unit < 0) {
      at = json.find('\\', at + 2);
      continue;
    }
    size_t next = at + kEscapeLength;
    if (IsHighSurrogate(unit) && IsLowSurrogate(EscapedUnit(json, next))) {
      next += kEscapeLength;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      found.push_back(at);
    }
    at = json.find('\\', next);
  }
  return found;
}

void ReplaceLoneSurrogateEscapes(std::string& json, const std::vector<size_t>& positions) {
  for (const size_t at : positions) json.replace(at, kEscapeLength, kReplacementEscape);
}

}  // namespace vesksdk
