#include "Foundation/TextConversion.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vesksdk {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsScalarValue(char32_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

// Decodes one well-formed code point starting at `pos` into `c`, advancing `pos` past
// it; false, leaving `pos`, when the sequence there is malformed.
bool DecodeWellFormedUtf8(std::string_view in, size_t& pos, char32_t& c) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(in[i]); };
  unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    c = lead;
    return true;
  }
  size_t length;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 2; c = lead & 0x1F; minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3; c = lead & 0x0F; minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4; c = lead & 0x07; minimum = 0x10000;
  } else {
    return false;
  }
  if (in.size() - pos < length) return false;
  for (size_t i = 1; i < length; ++i) {
    unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return false;
    c = (c << 6) | (next & 0x3F);
  }
  if (c < minimum || !IsScalarValue(c)) return false;
  pos += length;
  return true;
}

// Decodes one code point starting at `pos`, advancing it past what was consumed.
// A malformed sequence consumes its first byte only (the usual maximal-subpart rule
// is not needed here: one replacement per bad byte is enough and is safe).
char32_t DecodeUtf8(std::string_view in, size_t& pos) {
  char32_t c;
  if (DecodeWellFormedUtf8(in, pos, c)) return c;
  ++pos;
  return kReplacement;
}

char32_t DecodeUtf16(std::u16string_view in, size_t& pos) {
  char16_t unit = in[pos++];
  if (unit < 0xD800 || unit > 0xDFFF) return unit;
  if (unit <= 0xDBFF && pos < in.size() && in[pos] >= 0xDC00 && in[pos] <= 0xDFFF) {
    char32_t c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (in[pos] - 0xDC00);
    ++pos;
    return c;
  }
  return kReplacement;  // lone surrogate
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

char32_t SanitiseWide(wchar_t w) {
  char32_t c = static_cast<char32_t>(w);
  return IsScalarValue(c) ? c : kReplacement;
}

// Copies the leading run of ASCII units of `in` to `out` (room for all of them) and
// returns its length; the decoders take over from the first non-ASCII unit. Whole
// blocks are checked and copied at once, which the compiler vectorises.
template <class Unit, class OutUnit>
size_t CopyAsciiPrefix(std::basic_string_view<Unit> in, OutUnit* out) {
  constexpr size_t kBlock = 16;
  size_t i = 0;
  for (; i + kBlock <= in.size(); i += kBlock) {
    uint32_t bits = 0;
    for (size_t k = 0; k < kBlock; ++k) bits |= static_cast<std::make_unsigned_t<Unit>>(in[i + k]);
    if (bits >= 0x80) break;
    for (size_t k = 0; k < kBlock; ++k) out[i + k] = static_cast<OutUnit>(in[i + k]);
  }
  for (; i < in.size() && static_cast<std::make_unsigned_t<Unit>>(in[i]) < 0x80; ++i) {
    out[i] = static_cast<OutUnit>(in[i]);
  }
  return i;
}

// The length of the leading run of ASCII bytes, checked a block at a time.
size_t SkipAscii(std::string_view in) {
  constexpr size_t kBlock = 16;
  size_t i = 0;
  for (; i + kBlock <= in.size(); i += kBlock) {
    uint32_t bits = 0;
    for (size_t k = 0; k < kBlock; ++k) bits |= static_cast<unsigned char>(in[i + k]);
    if (bits >= 0x80) break;
  }
  // Keys and short texts mostly end within one more word of 8 bytes.
  if (i + sizeof(uint64_t) <= in.size()) {
    uint64_t word;
    std::memcpy(&word, in.data() + i, sizeof word);
    if ((word & 0x8080808080808080u) == 0) i += sizeof word;
  }
  while (i < in.size() && static_cast<unsigned char>(in[i]) < 0x80) ++i;
  return i;
}

}  // namespace

bool IsValidUtf8(std::string_view utf8) {
  size_t pos = SkipAscii(utf8);
  char32_t c;
  while (pos < utf8.size()) {
    if (!DecodeWellFormedUtf8(utf8, pos, c)) return false;
  }
  return true;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out(utf8.size(), u'\0');
  const size_t prefix = CopyAsciiPrefix(utf8, out.data());
  out.resize(prefix);
  for (size_t pos = prefix; pos < utf8.size();) AppendUtf16(out, DecodeUtf8(utf8, pos));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  Utf16ToUtf8(utf16, out);
  return out;
}

void Utf16ToUtf8(std::u16string_view utf16, std::string& out) {
  out.resize(utf16.size());
  const size_t prefix = CopyAsciiPrefix(utf16, out.data());
  out.resize(prefix);
  for (size_t pos = prefix; pos < utf16.size();) AppendUtf8(out, DecodeUtf16(utf16, pos));
}

std::wstring Utf16ToWide(std::u16string_view utf16) {
  std::wstring out;
  out.reserve(utf16.size());
  for (size_t pos = 0; pos < utf16.size();) out += static_cast<wchar_t>(DecodeUtf16(utf16, pos));
  return out;
}

std::u16string WideToUtf16(std::wstring_view wide) {
  std::u16string out;
  out.reserve(wide.size());
  for (wchar_t w : wide) AppendUtf16(out, SanitiseWide(w));
  return out;
}

std::string WideToUtf8(std::wstring_view wide) {
  std::string out;
  out.reserve(wide.size());
  for (wchar_t w : wide) AppendUtf8(out, SanitiseWide(w));
  return out;
}

std::wstring Utf8ToWide(std::string_view utf8) {
  std::wstring out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) out += static_cast<wchar_t>(DecodeUtf8(utf8, pos));
  return out;
}

}  // namespace vesksdk
