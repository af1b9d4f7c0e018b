// The value of a JSON number text, as the JSON reader stores it.
#pragma once

#include <string_view>

struct JsonNumber {
  bool isInt = false;  // integral text that fits a signed 32-bit integer
  int intValue = 0;
  double doubleValue = 0;
};

// Reads a number text the JSON grammar already accepted. Every other number is the
// double nearest to the text (zero digits give a zero of the text's sign, tiny numbers
// round to zero); false when it is too large for a double.
bool ReadJsonNumber(std::string_view text, JsonNumber& number);
