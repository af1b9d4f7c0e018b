/*
 * Checks the conversions between UTF-8, UTF-16 and wide strings, and the CefString wrapper that
 * uses them. Well-formed texts must convert both ways unchanged and pass validation. Malformed
 * UTF-8, lone UTF-16 surrogates and wide values outside Unicode must each turn into U+FFFD rather
 * than fail or be dropped. Malformed inputs go through ExactBytes, so a converter that reads one
 * byte too far trips the address sanitizer. Results go through CollapseReplacements, so a bad
 * sequence may yield one replacement or several.
 */
#include "Foundation/TextConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "include/internal/cef_string.h"

namespace vesksdk {
namespace {

// U+FFFD, the replacement character that every converter here is expected to emit for input it
// cannot decode.
constexpr char16_t kReplacement16 = 0xFFFD;

// Bytes in a heap block of exactly their size, so a read past the end is caught by
// the address sanitizer (a std::string would hide it behind its terminating zero).
class ExactBytes {
 public:
  // The copy has no terminator: for "ab\xC3" bytes_ holds exactly 3 bytes, so nothing readable
  // follows the truncated lead byte.
  explicit ExactBytes(const std::string& bytes) : bytes_(bytes.begin(), bytes.end()) {}
  // The view points into bytes_, so it is only valid while this object lives; each test keeps its
  // ExactBytes alive for the whole call.
  std::string_view view() const { return std::string_view(bytes_.data(), bytes_.size()); }

 private:
  std::vector<char> bytes_;
};

// Runs of U+FFFD collapse into one, so tests do not depend on how many replacements a
// malformed sequence yields.
std::u16string CollapseReplacements(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    // Example: FFFD FFFD 'A' FFFD becomes FFFD 'A' FFFD. Only adjacent replacements merge, so a
    // replacement separated by another character stays separate.
    if (c == kReplacement16 && !out.empty() && out.back() == kReplacement16) continue;
    out += c;
  }
  return out;
}

// One well-formed text in both encodings; label becomes the test name through the name lambda in
// the instantiation.
struct RoundTripCase {
  const char* label;
  std::string utf8;
  std::u16string utf16;
};

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, Utf8AndUtf16ConvertBothWays) {
  const RoundTripCase& c = GetParam();
  EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
  EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
  // Going to UTF-8 and back must give the same units, so a surrogate pair such as the emoji case
  // is rebuilt rather than split.
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(c.utf16)), c.utf16);
}

TEST_P(RoundTripTest, WideStringsHoldOneCodePointPerCharacter) {
  const RoundTripCase& c = GetParam();
  // These tests expect one wchar_t per code point, so a supplementary character is a single wide
  // element and not a pair.
  const std::wstring wide = Utf16ToWide(c.utf16);
  EXPECT_EQ(WideToUtf16(wide), c.utf16);
  EXPECT_EQ(WideToUtf8(wide), c.utf8);
  EXPECT_EQ(Utf8ToWide(c.utf8), wide);
}

TEST_P(RoundTripTest, WellFormedUtf8IsValidAndKeptByCefString) {
  const RoundTripCase& c = GetParam();
  EXPECT_TRUE(IsValidUtf8(c.utf8));
  // CefString built from UTF-8 must keep the exact bytes, including the embedded NUL that the case
  // supplies by explicit length.
  EXPECT_EQ(CefString(c.utf8).ToString(), c.utf8);
  EXPECT_EQ(CefString(c.utf8).ToString16(), c.utf16);
}

// Both strings in embedded_nul are built with explicit lengths, because a pointer-only constructor
// would stop at the \0. The cases cover each UTF-8 sequence length and the boundaries: the last
// BMP code point, the first supplementary one and U+10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Texts, RoundTripTest,
    testing::Values(RoundTripCase{"empty", "", u""}, RoundTripCase{"ascii", "abc", u"abc"},
                    RoundTripCase{"embedded_nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                    RoundTripCase{"two_byte", "\xC3\xBC", u"\u00FC"},
                    RoundTripCase{"three_byte", "\xE2\x82\xAC", u"\u20AC"},
                    RoundTripCase{"bmp_last", "\xEF\xBF\xBF", u"\uFFFF"},
                    RoundTripCase{"emoji", "\xF0\x9F\x98\x80", u"\U0001F600"},
                    RoundTripCase{"first_supplementary", "\xF0\x90\x80\x80", u"\U00010000"},
                    RoundTripCase{"last_code_point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                    RoundTripCase{"mixed", "a\xC3\xBC\xF0\x9F\x98\x80z", u"a\u00FC\U0001F600z"}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.label); });

TEST(TextConversionTest, SupplementaryCharacterIsOneWideCharacter) {
  EXPECT_EQ(Utf16ToWide(u"\U0001F600"), std::wstring(1, static_cast<wchar_t>(0x1F600)));
  EXPECT_EQ(Utf8ToWide("\xF0\x9F\x98\x80"), std::wstring(1, static_cast<wchar_t>(0x1F600)));
}

struct InvalidUtf8Case {
  const char* label;
  std::string bytes;
  std::u16string expected;  // with runs of U+FFFD collapsed
};

class InvalidUtf8Test : public testing::TestWithParam<InvalidUtf8Case> {};

TEST_P(InvalidUtf8Test, MalformedSequencesBecomeReplacementCharacters) {
  const InvalidUtf8Case& c = GetParam();
  // ExactBytes holds the bytes, so a decoder that looks past a truncated sequence at the end for
  // continuation bytes reads outside the block.
  const ExactBytes input(c.bytes);
  EXPECT_EQ(CollapseReplacements(Utf8ToUtf16(input.view())), c.expected);
  // The wide converter decodes the same way.
  std::u16string fromWide = WideToUtf16(Utf8ToWide(input.view()));
  EXPECT_EQ(CollapseReplacements(fromWide), c.expected);
}

TEST_P(InvalidUtf8Test, OutputIsValidUtf8AfterARoundTrip) {
  const ExactBytes input(GetParam().bytes);
  // clean is the output of a lossy decode; encoding and decoding it again must be stable, because
  // it now contains only valid characters and U+FFFD.
  const std::string clean = Utf16ToUtf8(Utf8ToUtf16(input.view()));
  // Converting clean text again changes nothing.
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(clean)), clean);
  // ED A0 is how the high_surrogate_encoded and surrogate_pair_encoded inputs begin; the decoder
  // must replace those bytes rather than copy them through.
  EXPECT_EQ(clean.find("\xED\xA0"), std::string::npos);  // no encoded surrogate survives
}

TEST_P(InvalidUtf8Test, IsNotValidAndCefStringHoldsTheCleanText) {
  const ExactBytes input(GetParam().bytes);
  // IsValidUtf8 reads the same exact-size view, so it too must stop at the end of the input.
  EXPECT_FALSE(IsValidUtf8(input.view()));
  const std::string bytes(input.view());
  // CefString's UTF-8 constructor must replace bad bytes the same way the free functions do: its
  // text equals a decode and re-encode of the input.
  EXPECT_EQ(CefString(bytes).ToString(), Utf16ToUtf8(Utf8ToUtf16(input.view())));
}

// Expected values are given after collapsing; continuations_only has three stray bytes but expects
// a single U+FFFD. Literals such as "\xE2\x82" "A" are split because a hex escape would otherwise
// absorb the following A. In truncated_then_ascii and bad_continuation_keeps_next_char, the byte
// that ends a bad sequence must be decoded again as its own character.
INSTANTIATE_TEST_SUITE_P(
    Sequences, InvalidUtf8Test,
    testing::Values(
        InvalidUtf8Case{"truncated_two_byte_at_end", "ab\xC3", u"ab\uFFFD"},
        InvalidUtf8Case{"truncated_three_byte_at_end", "ab\xE2\x82", u"ab\uFFFD"},
        InvalidUtf8Case{"truncated_four_byte_at_end", "ab\xF0\x9F\x98", u"ab\uFFFD"},
        InvalidUtf8Case{"lead_byte_only", "\xF0", u"\uFFFD"},
        InvalidUtf8Case{"truncated_then_ascii", "\xE2\x82" "A", u"\uFFFDA"},
        InvalidUtf8Case{"lone_continuation", "a\x80z", u"a\uFFFDz"},
        InvalidUtf8Case{"continuations_only", "\x80\xBF\x80", u"\uFFFD"},
        InvalidUtf8Case{"overlong_nul", "\xC0\x80", u"\uFFFD"},
        InvalidUtf8Case{"overlong_slash", "\xE0\x80\xAF", u"\uFFFD"},
        InvalidUtf8Case{"overlong_four_byte", "\xF0\x82\x82\xAC", u"\uFFFD"},
        InvalidUtf8Case{"high_surrogate_encoded", "\xED\xA0\x80", u"\uFFFD"},
        InvalidUtf8Case{"low_surrogate_encoded", "x\xED\xBF\xBFy", u"x\uFFFDy"},
        InvalidUtf8Case{"surrogate_pair_encoded", "\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD"},
        InvalidUtf8Case{"above_last_code_point", "\xF4\x90\x80\x80", u"\uFFFD"},
        InvalidUtf8Case{"five_byte_lead", "\xF8\x88\x80\x80\x80", u"\uFFFD"},
        InvalidUtf8Case{"ff_and_fe", "\xFF\xFE", u"\uFFFD"},
        InvalidUtf8Case{"bad_continuation_keeps_next_char", "\xC3" "A", u"\uFFFDA"}),
    [](const testing::TestParamInfo<InvalidUtf8Case>& info) { return std::string(info.param.label); });

struct InvalidUtf16Case {
  const char* label;
  std::u16string units;
  std::string expectedUtf8;
};

class InvalidUtf16Test : public testing::TestWithParam<InvalidUtf16Case> {};

TEST_P(InvalidUtf16Test, LoneSurrogatesBecomeReplacementCharacters) {
  const InvalidUtf16Case& c = GetParam();
  EXPECT_EQ(Utf16ToUtf8(c.units), c.expectedUtf8);
  // The second path goes through a wide string, so the lone surrogate must come out as U+FFFD on
  // that path as well.
  EXPECT_EQ(WideToUtf8(Utf16ToWide(c.units)), c.expectedUtf8);
}

// Each unpaired surrogate gives one EF BF BD, the UTF-8 form of U+FFFD. reversed_pair yields two,
// because a low unit before a high one pairs with nothing. In high_then_pair, the lone high unit
// must not swallow the next high surrogate, so the valid pair after it is still decoded.
INSTANTIATE_TEST_SUITE_P(
    Units, InvalidUtf16Test,
    testing::Values(
        InvalidUtf16Case{"lone_high", std::u16string(1, 0xD800), "\xEF\xBF\xBD"},
        InvalidUtf16Case{"lone_low", std::u16string(1, 0xDC00), "\xEF\xBF\xBD"},
        InvalidUtf16Case{"high_at_end", std::u16string(u"a") + char16_t(0xDBFF), "a\xEF\xBF\xBD"},
        InvalidUtf16Case{"reversed_pair", std::u16string{char16_t(0xDC00), char16_t(0xD800)},
                         "\xEF\xBF\xBD\xEF\xBF\xBD"},
        InvalidUtf16Case{"high_then_pair",
                         std::u16string{char16_t(0xD800), char16_t(0xD83D), char16_t(0xDE00)},
                         "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        InvalidUtf16Case{"high_then_ascii", std::u16string{char16_t(0xD800), u'x'}, "\xEF\xBF\xBDx"}),
    [](const testing::TestParamInfo<InvalidUtf16Case>& info) { return std::string(info.param.label); });

TEST(TextConversionTest, WideCharactersOutsideUnicodeBecomeReplacementCharacters) {
  // 0x110000 is one past the last code point and 0xD800 is a surrogate; each out-of-range or
  // surrogate value becomes one U+FFFD, while 'a' passes through.
  const std::wstring wide{static_cast<wchar_t>(0x110000), L'a', static_cast<wchar_t>(0xD800),
                          static_cast<wchar_t>(0x7FFFFFFF)};
  EXPECT_EQ(WideToUtf16(wide), (std::u16string{kReplacement16, u'a', kReplacement16, kReplacement16}));
  EXPECT_EQ(WideToUtf8(wide), "\xEF\xBF\xBD" "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextConversionTest, CefStringConvertsThroughTheSameRules) {
  // The input ends in a lone lead byte: the emoji becomes the pair D83D DE00, and the truncated
  // tail becomes one U+FFFD.
  CefString fromUtf8(std::string("\xF0\x9F\x98\x80\xC3"));
  EXPECT_EQ(fromUtf8.ToString16(), (std::u16string{char16_t(0xD83D), char16_t(0xDE00), kReplacement16}));
  CefString fromUtf16(std::u16string(1, 0xDC00));
  EXPECT_EQ(fromUtf16.ToString(), "\xEF\xBF\xBD");
  // The test expects a null char pointer to produce an empty string.
  EXPECT_EQ(CefString(static_cast<const char*>(nullptr)).ToString(), "");
}

TEST(TextConversionTest, LongTextConvertsCompletely) {
  std::string utf8;
  // Each repeat is 'a' plus a 4-byte emoji, which makes 1 + 2 = 3 UTF-16 units; 100000 repeats
  // give 300000. A converter that stops early or sizes its buffer wrongly fails the count.
  for (int i = 0; i < 100000; ++i) utf8 += "a\xF0\x9F\x98\x80";
  const std::u16string utf16 = Utf8ToUtf16(utf8);
  EXPECT_EQ(utf16.size(), 300000u);
  EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
}

}  // namespace
}  // namespace vesksdk
