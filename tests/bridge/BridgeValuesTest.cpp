/*
 * Unit tests for the variant value type and its bridge helpers. They cover copying, clearing, set
 * insertion and element access on Variant, conversion to CEF values and dictionary entries, text
 * rendering, and property-change records. They also cover Base64 decoding and printf-style
 * formatting into narrow and wide strings. Each parameterised suite names its cases by their
 * label, and CEF values are compared through their default JSON text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Foundation/Format.h"
#include "Foundation/Base64.h"
#include "Vesk4CEFSDK/BridgeValues.h"
#include "include/cef_parser.h"
#include "vesk/Variant.h"

namespace vesksdk {
namespace {

// The default writer's text is the form every comparison uses; dictionary keys come out in
// alphabetical order, as the expected strings below show.
std::string ToJson(CefRefPtr<CefValue> value) { return CefWriteJSON(value, JSON_WRITER_DEFAULT).ToString(); }

// The dictionary is wrapped in a CefValue first because the writer takes a CefValue.
std::string ToJson(CefRefPtr<CefDictionaryValue> dict) {
  CefRefPtr<CefValue> value = CefValue::Create();
  value->SetDictionary(dict);
  return ToJson(value);
}

// Elements go in one at a time through InsertElement, so the resulting order and the dropping of
// duplicates come from the set itself, not from the order given.
Variant SetOf(uint16_t elementType, const std::vector<Variant>& elements) {
  Variant set = Variant::EmptySet(elementType);
  for (const Variant& element : elements) set.InsertElement(element);
  return set;
}

// Only vt is set; the value keeps what the default constructor gives it, which the string case
// below treats as a null text pointer.
Variant Unknown(uint16_t vt) {
  Variant variant;
  variant.vt = vt;
  return variant;
}

// ---- Variant operations ----

TEST(VariantTest, CopyOfStringOwnsItsText) {
  Variant original = Variant::FromString("abc");
  Variant copy = original;
  // Distinct pointers show that the copy duplicated the text instead of sharing it; writing 'X'
  // into the original must then leave the copy reading "abc".
  ASSERT_NE(copy.value.strVal, original.value.strVal);
  original.value.strVal[0] = 'X';
  EXPECT_STREQ(copy.value.strVal, "abc");

  Variant assigned = Variant::FromInt(1);
  // Assigning over an int variant must take the string, including the 'X' written into the
  // original.
  assigned = original;
  EXPECT_STREQ(assigned.value.strVal, "Xbc");
  assigned = assigned;  // self-assignment keeps the text
  EXPECT_STREQ(assigned.value.strVal, "Xbc");
}

TEST(VariantTest, CopyOfSetIsDeep) {
  Variant original = SetOf(VT_STRING, {Variant::FromString("a")});
  Variant copy = original;
  // The set storage is a separate allocation in the copy, and so is each element's text (checked
  // below), so growing the original to 2 leaves the copy at 1.
  ASSERT_NE(copy.value.setVal, original.value.setVal);
  original.InsertElement(Variant::FromString("b"));
  EXPECT_EQ(original.Count(), 2u);
  EXPECT_EQ(copy.Count(), 1u);
  Variant element;
  ASSERT_TRUE(copy.ElementAt(0, element));
  EXPECT_NE(element.value.strVal, (*original.value.setVal)[0].value.strVal);
}

TEST(VariantTest, ClearEmptiesEveryKind) {
  // The loop variable is a by-value copy; a cleared variant counts 1 like any scalar, not 0 like
  // an empty set.
  for (Variant variant : {Variant::FromString("x"), SetOf(VT_INT, {Variant::FromInt(1)}), Variant::FromDouble(2),
                          Variant::EmptySet(VT_STRING)}) {
    variant.Clear();
    EXPECT_EQ(variant.vt, VT_EMPTY);
    EXPECT_EQ(variant.value.uint64Val, 0u);
    EXPECT_EQ(variant.Count(), 1u);
  }
}

TEST(VariantTest, CountIsOneForScalarsAndSizeForSets) {
  EXPECT_EQ(Variant().Count(), 1u);
  EXPECT_EQ(Variant::FromInt(5).Count(), 1u);
  // An empty string is still a scalar, so it counts 1, while an empty set counts 0.
  EXPECT_EQ(Variant::FromString("").Count(), 1u);
  EXPECT_EQ(Variant::EmptySet(VT_INT).Count(), 0u);
  EXPECT_EQ(SetOf(VT_INT, {Variant::FromInt(3), Variant::FromInt(1), Variant::FromInt(2)}).Count(), 3u);
}

TEST(VariantTest, InsertKeepsAscendingOrderAndDropsDuplicates) {
  // Five inserts, two of them repeats, leave three elements, read back as -1, 2, 3.
  Variant ints = SetOf(VT_INT, {Variant::FromInt(3), Variant::FromInt(-1), Variant::FromInt(3), Variant::FromInt(2),
                                Variant::FromInt(-1)});
  ASSERT_EQ(ints.Count(), 3u);
  const int expected[] = {-1, 2, 3};
  for (size_t i = 0; i < 3; ++i) {
    Variant element;
    ASSERT_TRUE(ints.ElementAt(i, element));
    EXPECT_EQ(element.vt, VT_INT);
    EXPECT_EQ(element.value.intVal, expected[i]);
  }

  Variant texts = SetOf(VT_STRING, {Variant::FromString("b"), Variant::FromString("a"), Variant::FromString("b")});
  EXPECT_EQ(texts.Count(), 2u);
  // String elements sort by text, so "b", "a", "b" becomes ["a","b"].
  EXPECT_EQ(ToJson(VariantToCefValue(texts)), R"(["a","b"])");
}

TEST(VariantTest, InsertRefusesScalarsAndOtherTypes) {
  Variant ints = Variant::EmptySet(VT_INT);
  // The element type must match exactly: an int set refuses an unsigned 1 just as it refuses the
  // text "1", and it stays empty.
  EXPECT_FALSE(ints.InsertElement(Variant::FromUInt(1)));
  EXPECT_FALSE(ints.InsertElement(Variant::FromString("1")));
  EXPECT_EQ(ints.Count(), 0u);
  Variant scalar = Variant::FromInt(1);
  // A scalar refuses any insert and keeps its value.
  EXPECT_FALSE(scalar.InsertElement(Variant::FromInt(2)));
  EXPECT_EQ(scalar.value.intVal, 1);
}

TEST(VariantTest, ElementAtOnSetsAndScalars) {
  Variant set = SetOf(VT_STRING, {Variant::FromString("x")});
  Variant out = Variant::FromString("old");

  // An index past the end answers false and resets out to VT_EMPTY, wiping the "old" string; an
  // empty set does the same for index 0.
  EXPECT_FALSE(set.ElementAt(1, out));
  EXPECT_EQ(out.vt, VT_EMPTY);
  EXPECT_FALSE(Variant::EmptySet(VT_INT).ElementAt(0, out));
  EXPECT_EQ(out.vt, VT_EMPTY);

  ASSERT_TRUE(set.ElementAt(0, out));
  EXPECT_EQ(out.vt, VT_STRING);
  EXPECT_STREQ(out.value.strVal, "x");

  // On a scalar the whole value is copied, and the answer is false.
  Variant scalar = Variant::FromString("whole");
  EXPECT_FALSE(scalar.ElementAt(0, out));
  EXPECT_EQ(out.vt, VT_STRING);
  ASSERT_NE(out.value.strVal, scalar.value.strVal);
  EXPECT_STREQ(out.value.strVal, "whole");
  // The index plays no part on a scalar: index 3 still copies the value 7.
  EXPECT_FALSE(Variant::FromUInt64(7).ElementAt(3, out));
  EXPECT_EQ(out.value.uint64Val, 7u);
}

// ---- VariantToCefValue ----

struct CefValueCase {
  // Used as the generated test's name.
  const char* label;
  // Builds a fresh variant for each use, so each test and each SetVariant call gets its own value.
  std::function<Variant()> make;
  CefValueType type;
  std::string json;
};

class VariantToCefValueTest : public testing::TestWithParam<CefValueCase> {};

TEST_P(VariantToCefValueTest, ConvertsByType) {
  const CefValueCase& c = GetParam();
  CefRefPtr<CefValue> value = VariantToCefValue(c.make());
  ASSERT_TRUE(value);
  EXPECT_EQ(value->GetType(), c.type);
  EXPECT_EQ(ToJson(value), c.json);
}

// Stored straight into a dictionary, a variant gives the value VariantToCefValue gives,
// also over an earlier value of another type.
TEST_P(VariantToCefValueTest, SetVariantStoresTheSameValue) {
  const CefValueCase& c = GetParam();
  CefRefPtr<CefDictionaryValue> dictionary = CefDictionaryValue::Create();
  // "fresh" is written to a missing key, while "replaced" first holds a string, so the test also
  // covers overwriting a value of another type.
  SetVariant(*dictionary, "fresh", c.make());
  dictionary->SetString("replaced", "earlier");
  SetVariant(*dictionary, "replaced", c.make());
  for (const char* key : {"fresh", "replaced"}) {
    EXPECT_EQ(dictionary->GetType(key), c.type) << key;
    EXPECT_EQ(ToJson(dictionary->GetValue(key)), c.json) << key;
  }
}

// The cases show the mapping. Bool and int32 keep their types. Unsigned, 64-bit and float values
// all become doubles, so 4294967295 stays exact but 2^53 + 1 = 9007199254740993 rounds to
// 9007199254740992. Sets become sorted lists. Unknown types, a bare VT_SET flag and VT_SET
// combined with type 9 all become null.
INSTANTIATE_TEST_SUITE_P(
    Variants, VariantToCefValueTest,
    testing::Values(
        CefValueCase{"empty", [] { return Variant(); }, VTYPE_NULL, "null"},
        CefValueCase{"bool", [] { return Variant::FromBool(true); }, VTYPE_BOOL, "true"},
        CefValueCase{"int", [] { return Variant::FromInt(-5); }, VTYPE_INT, "-5"},
        CefValueCase{"int_min", [] { return Variant::FromInt(std::numeric_limits<int32_t>::min()); }, VTYPE_INT,
                     "-2147483648"},
        CefValueCase{"uint_max", [] { return Variant::FromUInt(4294967295u); }, VTYPE_DOUBLE, "4294967295"},
        CefValueCase{"int64_2_pow_53_plus_1", [] { return Variant::FromInt64((int64_t{1} << 53) + 1); },
                     VTYPE_DOUBLE, "9007199254740992"},
        CefValueCase{"int64_negative", [] { return Variant::FromInt64(-3); }, VTYPE_DOUBLE, "-3"},
        CefValueCase{"uint64", [] { return Variant::FromUInt64(1u << 31); }, VTYPE_DOUBLE, "2147483648"},
        CefValueCase{"float", [] { return Variant::FromFloat(1.5f); }, VTYPE_DOUBLE, "1.5"},
        CefValueCase{"double", [] { return Variant::FromDouble(0.25); }, VTYPE_DOUBLE, "0.25"},
        CefValueCase{"string", [] { return Variant::FromString("h\xC3\xA9llo"); }, VTYPE_STRING,
                     "\"h\xC3\xA9llo\""},
        CefValueCase{"string_set",
                     [] { return SetOf(VT_STRING, {Variant::FromString("b"), Variant::FromString("a")}); }, VTYPE_LIST,
                     R"(["a","b"])"},
        CefValueCase{"int_set", [] { return SetOf(VT_INT, {Variant::FromInt(2), Variant::FromInt(-1)}); }, VTYPE_LIST,
                     "[-1,2]"},
        CefValueCase{"uint_set", [] { return SetOf(VT_UINT, {Variant::FromUInt(4294967295u)}); }, VTYPE_LIST,
                     "[4294967295]"},
        CefValueCase{"bool_set", [] { return SetOf(VT_BOOL, {Variant::FromBool(true), Variant::FromBool(false)}); },
                     VTYPE_LIST, "[false,true]"},
        CefValueCase{"empty_int_set", [] { return Variant::EmptySet(VT_INT); }, VTYPE_LIST, "[]"},
        CefValueCase{"unknown_type", [] { return Unknown(9); }, VTYPE_NULL, "null"},
        CefValueCase{"set_of_empty", [] { return Unknown(VT_SET); }, VTYPE_NULL, "null"},
        CefValueCase{"set_of_unknown", [] { return Unknown(VT_SET | 9); }, VTYPE_NULL, "null"}),
    [](const testing::TestParamInfo<CefValueCase>& info) { return std::string(info.param.label); });

TEST(VariantToCefValueTest, StringWithoutTextBecomesEmptyString) {
  Variant variant = Unknown(VT_STRING);  // a null text pointer
  // Both conversions read a missing text as empty instead of failing.
  EXPECT_EQ(ToJson(VariantToCefValue(variant)), "\"\"");
  EXPECT_EQ(VariantToString(variant), "");
}

// ---- VariantToString ----

struct StringCase {
  const char* label;
  std::function<Variant()> make;
  std::string text;
};

class VariantToStringTest : public testing::TestWithParam<StringCase> {};

TEST_P(VariantToStringTest, RendersByType) { EXPECT_EQ(VariantToString(GetParam().make()), GetParam().text); }

// Doubles come out with six significant digits, as %g would write them: 1/3 gives 0.333333 and
// 1e20 switches to exponent form, 1e+20. Sets show only their size, and an unknown type gives
// "unknown vt".
INSTANTIATE_TEST_SUITE_P(
    Variants, VariantToStringTest,
    testing::Values(
        StringCase{"empty", [] { return Variant(); }, "empty"},
        StringCase{"true", [] { return Variant::FromBool(true); }, "true"},
        StringCase{"false", [] { return Variant::FromBool(false); }, "false"},
        StringCase{"int", [] { return Variant::FromInt(-7); }, "-7"},
        StringCase{"uint_max", [] { return Variant::FromUInt(4294967295u); }, "4294967295"},
        StringCase{"int64_min", [] { return Variant::FromInt64(std::numeric_limits<int64_t>::min()); },
                   "-9223372036854775808"},
        StringCase{"uint64_max", [] { return Variant::FromUInt64(std::numeric_limits<uint64_t>::max()); },
                   "18446744073709551615"},
        StringCase{"float", [] { return Variant::FromFloat(1.5f); }, "1.5"},
        StringCase{"double_six_digits", [] { return Variant::FromDouble(1.0 / 3.0); }, "0.333333"},
        StringCase{"double_large", [] { return Variant::FromDouble(1e20); }, "1e+20"},
        StringCase{"string", [] { return Variant::FromString("abc"); }, "abc"},
        StringCase{"empty_int_set", [] { return Variant::EmptySet(VT_INT); }, "(set size=0)"},
        StringCase{"string_set", [] { return SetOf(VT_STRING, {Variant::FromString("a"), Variant::FromString("b")}); },
                   "(set size=2)"},
        StringCase{"unknown", [] { return Unknown(9); }, "unknown vt"}),
    [](const testing::TestParamInfo<StringCase>& info) { return std::string(info.param.label); });

// ---- MakePropertyChange ----

TEST(MakePropertyChangeTest, CarriesNameOldAndNewValue) {
  // The unsigned maximum appears as a plain number, the double it converts to.
  EXPECT_EQ(ToJson(MakePropertyChange("volume", Variant::FromInt(1), Variant::FromUInt(4294967295u))),
            R"({"PropName":"volume","PropNewValue":4294967295,"PropOldValue":1})");
  EXPECT_EQ(ToJson(MakePropertyChange("tags", Variant(), SetOf(VT_STRING, {Variant::FromString("z")}))),
            R"({"PropName":"tags","PropNewValue":["z"],"PropOldValue":null})");
  // A null name becomes the empty string.
  EXPECT_EQ(ToJson(MakePropertyChange(nullptr, Variant(), Variant())),
            R"({"PropName":"","PropNewValue":null,"PropOldValue":null})");
}

// ---- Base64 ----

struct Base64Case {
  const char* label;
  std::string text;  // decoded with its exact length unless `terminated`
  bool terminated;   // pass length 0: the text is NUL-terminated
  // The expected decoded bytes.
  std::vector<uint8_t> bytes;
};

class Base64Test : public testing::TestWithParam<Base64Case> {};

TEST_P(Base64Test, DecodesUpToTheFirstCharacterOutsideTheAlphabet) {
  const Base64Case& c = GetParam();
  // An exactly sized heap copy, so a read past the given length is caught.
  std::vector<char> input(c.text.begin(), c.text.end());
  if (c.terminated) input.push_back('\0');
  // A length of 0 with a terminator selects NUL-terminated reading; otherwise the exact size of
  // the text is passed.
  EXPECT_EQ(Base64Decode(input.data(), c.terminated ? 0 : c.text.size()), c.bytes);
}

// A group of four characters gives three bytes, a trailing two or three characters give one or
// two, and a lone leftover character gives none. Decoding stops at '=', a newline, a byte above
// 0x7F, any other character outside the alphabet, or an embedded NUL even inside the given length.
// "/+/+" is 63, 62, 63, 62, whose bits regroup into 0xFF, 0xEF, 0xFE.
INSTANTIATE_TEST_SUITE_P(
    Texts, Base64Test,
    testing::Values(Base64Case{"four_chars", "TWFu", false, {'M', 'a', 'n'}},
                    Base64Case{"three_then_pad", "TWE=", false, {'M', 'a'}},
                    Base64Case{"two_chars", "TQ", false, {'M'}},
                    Base64Case{"two_then_bad_then_more", "TQ!TWFu", false, {'M'}},
                    Base64Case{"two_then_pads", "TQ==", false, {'M'}},
                    Base64Case{"one_leftover", "TWFuT", false, {'M', 'a', 'n'}},
                    Base64Case{"single_char", "T", false, {}},
                    Base64Case{"pad_then_more", "TWFu=TWFu", false, {'M', 'a', 'n'}},
                    Base64Case{"newline_stops", "TWFu\nTWFu", false, {'M', 'a', 'n'}},
                    Base64Case{"all_bits", "/+/+", false, {0xFF, 0xEF, 0xFE}},
                    Base64Case{"high_byte_stops", "TQ\xFFTWFu", false, {'M'}},
                    Base64Case{"garbage", "!!!!", false, {}},
                    Base64Case{"embedded_nul_stops", std::string("TWFu\0TWFu", 9), false, {'M', 'a', 'n'}},
                    Base64Case{"two_groups", "TWFuTWFu", false, {'M', 'a', 'n', 'M', 'a', 'n'}},
                    Base64Case{"nul_terminated", "TWFuTWFu", true, {'M', 'a', 'n', 'M', 'a', 'n'}},
                    Base64Case{"nul_terminated_empty", "", true, {}}),
    [](const testing::TestParamInfo<Base64Case>& info) { return std::string(info.param.label); });

TEST(Base64DecodeTest, ExplicitLengthLimitsTheInput) {
  const char text[] = "TWFuTWFu";
  // Length 4 takes one whole group; length 3 leaves "TWF", a three-character tail worth two bytes.
  EXPECT_EQ(Base64Decode(text, 4), (std::vector<uint8_t>{'M', 'a', 'n'}));
  EXPECT_EQ(Base64Decode(text, 3), (std::vector<uint8_t>{'M', 'a'}));
}

TEST(Base64DecodeTest, NullTextDecodesToNothing) {
  // A null pointer gives nothing even with a nonzero length.
  EXPECT_TRUE(Base64Decode(nullptr, 0).empty());
  EXPECT_TRUE(Base64Decode(nullptr, 16).empty());
}

TEST(Base64DecodeTest, LongInputDecodesCompletely) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "TWFu";
  // 100 000 groups of four characters give 3 bytes each, 300 000 in all.
  EXPECT_EQ(Base64Decode(text.c_str(), text.size()).size(), 300000u);
}

// ---- formatting ----

class FormatLengthTest : public testing::TestWithParam<size_t> {};

TEST_P(FormatLengthTest, ResultsUpToTheLimitAreIntact) {
  const std::string text(GetParam(), 'x');
  EXPECT_EQ(FormatString("%s", text.c_str()), text);
}

// 511 fits the first buffer; 512 and 600 need one doubling; 1,048,575 is the longest
// text the largest buffer holds with its terminator.
INSTANTIATE_TEST_SUITE_P(Lengths, FormatLengthTest,
                         testing::Values(size_t{0}, size_t{1}, size_t{511}, size_t{512}, size_t{600}, size_t{1024},
                                         size_t{70000}, size_t{1048575}));

// The largest buffer is 1,048,576 bytes with its terminator, so longer output is cut to a prefix
// of 1,048,575 or 1,048,576 characters.
TEST(FormatStringTest, LongerOutputIsCutToTheLargestBuffer) {
  for (size_t length : {size_t{1048576}, size_t{3000000}}) {
    const std::string text(length, 'y');
    const std::string formatted = FormatString("%s", text.c_str());
    EXPECT_GE(formatted.size(), 1048575u) << length;
    EXPECT_LE(formatted.size(), 1048576u) << length;
    EXPECT_EQ(formatted, text.substr(0, formatted.size())) << length;
  }
}

TEST(FormatStringTest, FormatsArguments) {
  EXPECT_EQ(FormatString("%s\\%d.bmp", "/tmp/dir", 42), "/tmp/dir\\42.bmp");
  // 1.005 has no exact binary form and is stored slightly below it, so %.2f rounds it to 1.00.
  EXPECT_EQ(FormatString("%lld|%.2f|%c", -5LL, 1.005, 'z'), "-5|1.00|z");
}

TEST(FormatStringTest, NullFormatGivesEmptyText) {
  const char* format = nullptr;
  EXPECT_EQ(FormatString(format, 0), "");
}

TEST(FormatStringTest, FormattingErrorGivesEmptyText) {
  // A wide character that the C locale cannot encode makes the formatter fail.
  const wchar_t unencodable[] = {static_cast<wchar_t>(0x100), 0};
  EXPECT_EQ(FormatString("%ls", unencodable), "");
}

TEST(FormatWideStringTest, FormatsArgumentsExactly) {
  EXPECT_EQ(FormatWideString(L"%d-%ls", 5, L"ab"), L"5-ab");
  EXPECT_EQ(FormatWideString(L""), L"");
  // An empty format and a null format both give empty wide text.
  EXPECT_EQ(FormatWideString(nullptr), L"");
}

TEST(FormatWideStringTest, LongResultsAreIntact) {
  for (size_t length : {size_t{511}, size_t{512}, size_t{600}, size_t{100000}, size_t{1500000}}) {
    const std::wstring text(length, L'w');
    const std::wstring formatted = FormatWideString(L"%ls", text.c_str());
    // Unlike the narrow formatter, the wide one keeps 1 500 000 characters whole, more than the 1
    // 048 575 the narrow one is cut to.
    EXPECT_EQ(formatted.size(), length);
    EXPECT_TRUE(formatted == text) << "length " << length;
  }
}

}  // namespace
}  // namespace vesksdk
