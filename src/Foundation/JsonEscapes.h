// Escaped lone surrogates in JSON text.
//
// RapidJSON refuses an escaped high surrogate that no escaped low surrogate follows
// ("\ud800"), and reads an escaped lone low surrogate ("\udc00") as the three bytes of
// an encoded surrogate, which UTF-8 text may not hold. Readers of JSON from outside
// rewrite every such escape to "\uFFFD", which has the same length, before reading:
// each lone surrogate then reads as one U+FFFD, as an unpaired surrogate of UTF-16
// text converts, and the reader passes on only valid UTF-8.
//
//   std::vector<size_t> lone = FindLoneSurrogateEscapes(text);
//   if (!lone.empty()) { std::string copy(text); ReplaceLoneSurrogateEscapes(copy, lone); ... }
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Export.h"

namespace vesksdk {

// The positions of the escapes in `json` that stand for a lone surrogate.
VESK_FOUNDATION_EXPORT std::vector<size_t> FindLoneSurrogateEscapes(std::string_view json);
// Rewrites the escapes at `positions` (from FindLoneSurrogateEscapes on this text) to "\uFFFD".
VESK_FOUNDATION_EXPORT void ReplaceLoneSurrogateEscapes(std::string& json, const std::vector<size_t>& positions);

}  // namespace vesksdk
