// Lenient Base64 decoding of picture data sent by pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Foundation/Export.h"

namespace vesksdk {

// Decodes the standard alphabet up to the first "=", the first character outside the
// alphabet, or the end; whatever follows is ignored. A length of 0 with a non-null
// text means the text is NUL-terminated. Never fails: bad input decodes to a prefix.
VESK_FOUNDATION_EXPORT std::vector<uint8_t> Base64Decode(const char* text, size_t length);

}  // namespace vesksdk
