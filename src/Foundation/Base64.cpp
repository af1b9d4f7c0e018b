/*
 * Decodes standard-alphabet Base64 text into bytes. Base64Decode looks each character up in a
 * table built at compile time and packs every four sextets into three bytes through AppendGroup.
 * It stops at the first character outside the alphabet, "=" included. A final group of two or
 * three sextets gives one or two bytes.
 */
#include "Foundation/Base64.h"

#include <array>
#include <cstring>

namespace vesksdk {
namespace {

constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> MakeDecodeTable() {
  std::array<int, 256> table{};
  for (auto& entry : table) entry = kNotInAlphabet;
  const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
  return table;
}

constexpr std::array<int, 256> kDecodeTable = MakeDecodeTable();

void AppendGroup(const int (&sextets)[4], size_t bytes, std::vector<uint8_t>& out) {
  uint32_t bits = (sextets[0] << 18) | (sextets[1] << 12) | (sextets[2] << 6) | sextets[3];
  const uint8_t decoded[3] = {static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits)};
  out.insert(out.end(), decoded, decoded + bytes);
}

}  // namespace

std::vector<uint8_t> Base64Decode(const char* text, size_t length) {
  std::vector<uint8_t> out;
  if (!text) return out;
  // A zero length means the text runs to its terminating NUL.
  if (length == 0) length = std::strlen(text);
  out.reserve(length / 4 * 3 + 3);

  int group[4] = {0, 0, 0, 0};
  size_t collected = 0;
  for (size_t i = 0; i < length; ++i) {
    int sextet = kDecodeTable[static_cast<unsigned char>(text[i])];
    if (sextet == kNotInAlphabet) break;  // "=" is outside the alphabet too
    group[collected++] = sextet;
    if (collected == 4) {
      AppendGroup(group, 3, out);
      collected = 0;
      group[0] = group[1] = group[2] = group[3] = 0;
    }
  }
  // One leftover sextet holds only 6 bits, less than a byte, so it is dropped; "QQ" gives sextets
  // 16, 16, bits 0x410000, one byte 0x41.
  if (collected > 1) AppendGroup(group, collected - 1, out);
  return out;
}

}  // namespace vesksdk
