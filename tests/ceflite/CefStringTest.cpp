// CefString keeps UTF-8 text and makes UTF-16 code units on demand; whichever form a
// string came in, it must answer as a string of UTF-16 code units would.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "include/internal/cef_string.h"

namespace {

// Checks that CefString behaves as a sequence of UTF-16 code units, however it was built. It
// covers ordering and equality, length and c_str, copies and moves, clear, and c_str called from
// two threads at once. Text holds one input and builds it either from UTF-8 or from UTF-16, so a
// single case can pair a UTF-8 string with a UTF-16 one. Each expected order is computed from the
// two texts' code units rather than written out. kLoneHigh is one unpaired high surrogate, which
// only a UTF-16 input can carry.
const std::u16string kLoneHigh(1, char16_t(0xD800));

// A string made from UTF-8 or from UTF-16, as a case says.
struct Text {
  std::string utf8;
  std::u16string utf16;
  // Chooses which member Make and Units read; the other member stays empty.
  bool fromUtf16;

  CefString Make() const { return fromUtf16 ? CefString(utf16) : CefString(utf8); }
  // Gives the reference code units. UTF-16 input is used exactly as given. UTF-8 input goes
  // through CefString's own conversion, so for UTF-8 inputs the ordering is checked against that
  // conversion.
  std::u16string Units() const { return fromUtf16 ? utf16 : CefString(utf8).ToString16(); }
};

Text Utf8(std::string text) { return Text{std::move(text), {}, false}; }
Text Utf16(std::u16string units) { return Text{{}, std::move(units), true}; }

// compare only promises a sign, so results are reduced to -1, 0 or 1 before being matched: Sign(7)
// is 1, Sign(-3) is -1, Sign(0) is 0.
int Sign(int value) { return (value > 0) - (value < 0); }

struct OrderCase {
  const char* label;
  Text a;
  Text b;
};

class CefStringOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(CefStringOrderTest, FollowsUtf16CodeUnits) {
  const OrderCase& c = GetParam();
  // std::u16string::compare orders char16_t values as unsigned units, so a surrogate unit sorts
  // below any higher BMP unit; this is the order every CefString comparison below must match.
  const int expected = Sign(c.a.Units().compare(c.b.Units()));
  const CefString a = c.a.Make();
  const CefString b = c.b.Make();
  EXPECT_EQ(Sign(a.compare(b)), expected);
  // Swapping the operands must flip the sign, which catches a compare that ignores argument order.
  EXPECT_EQ(Sign(b.compare(a)), -expected);
  // Each operator must agree with compare, since they could be implemented apart from it.
  EXPECT_EQ(a < b, expected < 0);
  EXPECT_EQ(a == b, expected == 0);
  EXPECT_EQ(a != b, expected != 0);
}

// Each label becomes the test's name, so labels must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Pairs, CefStringOrderTest,
    testing::Values(
        OrderCase{"equal_ascii", Utf8("abc"), Utf8("abc")},
        OrderCase{"prefix", Utf8("ab"), Utf8("abc")},
        OrderCase{"empty", Utf8(""), Utf8("a")},
        OrderCase{"ascii", Utf8("abd"), Utf8("abc")},
        // Byte order puts U+FFFD after U+1F600; UTF-16 puts the surrogate pair first.
        OrderCase{"supplementary_before_high_bmp", Utf8("x\xF0\x9F\x98\x80"), Utf8("x\xEF\xBF\xBD")},
        OrderCase{"supplementary_after_low_bmp", Utf8("\xF0\x9F\x98\x80"), Utf8("\xED\x9F\xBF")},
        OrderCase{"two_supplementary", Utf8("\xF0\x9F\x98\x80"), Utf8("\xF0\x9F\x98\x81")},
        OrderCase{"high_bmp_pair", Utf8("\xEE\x80\x80"), Utf8("\xEF\xBF\xBD")},
        OrderCase{"utf8_and_utf16_equal", Utf8("a\xC3\xBC"), Utf16(u"a\u00FC")},
        OrderCase{"utf8_and_utf16_differ", Utf8("\xEF\xBF\xBD"), Utf16(u"\U0001F600")},
        // An unpaired surrogate is kept exactly; U+FFFD stands for it only in UTF-8.
        OrderCase{"lone_surrogate_and_its_replacement", Utf16(kLoneHigh), Utf8("\xEF\xBF\xBD")},
        OrderCase{"lone_surrogate_and_ascii", Utf16(kLoneHigh), Utf8("a")},
        OrderCase{"two_lone_surrogates", Utf16(kLoneHigh), Utf16(std::u16string(1, char16_t(0xDC00)))}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.label); });

struct UnitsCase {
  const char* label;
  Text text;
  size_t length;
};

class CefStringUnitsTest : public testing::TestWithParam<UnitsCase> {};

TEST_P(CefStringUnitsTest, LengthAndCStrAreInUtf16CodeUnits) {
  const UnitsCase& c = GetParam();
  const CefString text = c.text.Make();
  // length and size both count UTF-16 units, not UTF-8 bytes.
  EXPECT_EQ(text.length(), c.length);
  EXPECT_EQ(text.size(), c.length);
  // The buffer from c_str must hold the same units that ToString16 returns.
  EXPECT_EQ(std::u16string(text.c_str(), text.length()), text.ToString16());
  // c_str must be terminated exactly at index length, with no extra units before the terminator.
  EXPECT_EQ(text.c_str()[c.length], u'\0');
}

TEST_P(CefStringUnitsTest, CopiesAndMovesKeepTheUnits) {
  const CefString text = GetParam().text.Make();
  CefString copy(text);
  EXPECT_EQ(copy.ToString16(), text.ToString16());
  CefString assigned;
  assigned = copy;
  CefString moved(std::move(copy));
  EXPECT_EQ(moved.ToString16(), text.ToString16());
  EXPECT_EQ(assigned, text);
  // Move-assignment onto a string that already holds the text must leave the moved units in place.
  assigned = std::move(moved);
  EXPECT_EQ(assigned.ToString16(), text.ToString16());
}

// Lengths count UTF-16 units. A supplementary code point takes two units, so "a" plus one gives 1
// + 2 = 3. A lone surrogate counts as one unit, so "a" plus kLoneHigh gives 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, CefStringUnitsTest,
    testing::Values(UnitsCase{"empty", Utf8(""), 0}, UnitsCase{"ascii", Utf8("abc"), 3},
                    UnitsCase{"two_and_three_byte", Utf8("\xC3\xBC\xE2\x82\xAC"), 2},
                    UnitsCase{"supplementary", Utf8("a\xF0\x9F\x98\x80"), 3},
                    UnitsCase{"from_utf16", Utf16(u"a\U0001F600"), 3},
                    UnitsCase{"lone_surrogate", Utf16(u"a" + kLoneHigh), 2}),
    [](const testing::TestParamInfo<UnitsCase>& info) { return std::string(info.param.label); });

TEST(CefStringTest, ClearEmptiesEveryForm) {
  // Built from UTF-16 holding a lone surrogate, so clear has to drop that form as well; afterwards
  // the string must equal a default CefString.
  CefString text(u"a" + kLoneHigh);
  text.clear();
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.length(), 0u);
  EXPECT_EQ(text, CefString());
}

TEST(CefStringTest, ThreadsReadingTheUnitsAtOnceAgree) {
  // Built from UTF-8, so the UTF-16 units do not exist until c_str is first asked for.
  const CefString text("shared text \xC3\xBC");
  const char16_t* first = nullptr;
  const char16_t* second = nullptr;
  // Both threads call c_str on the same const string. Equal pointers mean one shared buffer was
  // made, not one per caller. join orders the write to first before it is read.
  std::thread other([&] { first = text.c_str(); });
  second = text.c_str();
  other.join();
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::u16string(first), u"shared text \u00FC");
}

}  // namespace
