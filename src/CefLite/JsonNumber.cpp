#include "JsonNumber.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include <locale.h>

namespace {

// Up to 19 digits always fit in 64 bits.
constexpr int kMaxExactDigits = 19;
// Integers up to 2^53 and powers of ten up to 10^22 are exact doubles, so one
// multiplication or division of them is correctly rounded.
constexpr uint64_t kMaxExactInteger = uint64_t{1} << 53;
constexpr int kMaxExactPowerOfTen = 22;
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The C library's correctly rounded conversion, independent of the process locale.
double ConvertWithCLocale(std::string_view text) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  const std::string terminated(text);
  return cLocale ? strtod_l(terminated.c_str(), nullptr, cLocale) : std::strtod(terminated.c_str(), nullptr);
}

}  // namespace

bool ReadJsonNumber(std::string_view text, JsonNumber& number) {
  size_t pos = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++pos;

  uint64_t significand = 0;
  int digits = 0;         // significant digits read into `significand`
  bool dropped = false;   // a nonzero digit did not fit
  int exponent = 0;       // power of ten applied to `significand`
  bool integral = true;
  for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
    if (digits < kMaxExactDigits) {
      significand = significand * 10 + static_cast<unsigned>(text[pos] - '0');
      if (significand != 0) ++digits;
    } else {
      ++exponent;
      dropped = dropped || text[pos] != '0';
    }
  }
  if (pos < text.size() && text[pos] == '.') {
    integral = false;
    for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos) {
      if (digits < kMaxExactDigits) {
        significand = significand * 10 + static_cast<unsigned>(text[pos] - '0');
        if (significand != 0) ++digits;
        --exponent;
      } else {
        dropped = dropped || text[pos] != '0';
      }
    }
  }
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    integral = false;
    ++pos;
    const bool negativeExponent = pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) ++pos;
    int written = 0;
    // Any exponent beyond this range makes a nonzero number overflow or vanish.
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
      if (written < 100000) written = written * 10 + (text[pos] - '0');
    }
    exponent += negativeExponent ? -written : written;
  }

  if (integral && !dropped && exponent == 0) {
    // The range is checked on the magnitude, before any sign is applied: 19 digits may
    // exceed every signed 64-bit value, and -9223372036854775808 has no positive twin.
    const uint64_t limit = negative ? uint64_t{1} << 31 : uint64_t{std::numeric_limits<int32_t>::max()};
    if (significand <= limit) {
      const int64_t magnitude = static_cast<int64_t>(significand);
      number.isInt = true;
      number.intValue = static_cast<int>(negative ? -magnitude : magnitude);
      return true;
    }
  }
  number.isInt = false;
  if (significand == 0 && !dropped) {
    number.doubleValue = negative ? -0.0 : 0.0;
    return true;
  }
  double magnitude;
  if (!dropped && significand <= kMaxExactInteger && exponent >= -kMaxExactPowerOfTen &&
      exponent <= kMaxExactPowerOfTen) {
    magnitude = static_cast<double>(significand);
    magnitude = exponent < 0 ? magnitude / kPowersOfTen[-exponent] : magnitude * kPowersOfTen[exponent];
    number.doubleValue = negative ? -magnitude : magnitude;
  } else {
    number.doubleValue = ConvertWithCLocale(text);
  }
  return std::isfinite(number.doubleValue);
}
