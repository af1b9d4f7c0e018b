/*
 * Exercises the JSON layer: CefParseJSON over a byte buffer or a CefString, CefWriteJSON, and the
 * CefValue, list, dictionary and binary containers they build and read. The helpers just below
 * wrap the two parse entry points and the writer, so each test states only its input and expected
 * result. Parsing tests pin which texts the strict and trailing-comma options accept, how numbers
 * become int or double, the 200-level nesting bound, and how lone surrogates become U+FFFD.
 * Writing tests compare against fixed compact text and against RapidJSON's own writers. Container
 * tests pin the defaults getters give for missing keys, wrong types and bad indexes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "include/cef_parser.h"

namespace {

// Passes an explicit size, so texts may hold NUL bytes. The default JSON_PARSER_RFC option is
// strict, and any rejected text yields a null pointer.
CefRefPtr<CefValue> ParseBytes(const std::string& text, cef_json_parser_options_t options = JSON_PARSER_RFC) {
  return CefParseJSON(text.data(), text.size(), options);
}

// Differs from ParseBytes only by accepting a comma after the last element or member.
CefRefPtr<CefValue> ParseRelaxed(const std::string& text) {
  return ParseBytes(text, JSON_PARSER_ALLOW_TRAILING_COMMAS);
}

// Returns the written text as UTF-8. The tests below expect an empty string whenever the writer
// cannot write the value: a null pointer, an unomitted binary value, or nesting that is too deep.
std::string Write(CefRefPtr<CefValue> value, cef_json_writer_options_t options = JSON_WRITER_DEFAULT) {
  return CefWriteJSON(value, options).ToString();
}

// SetDouble makes the value VTYPE_DOUBLE even for an integral number, so writer tests see the
// double 2.0, not the int 2.
CefRefPtr<CefValue> DoubleValue(double number) {
  CefRefPtr<CefValue> value = CefValue::Create();
  value->SetDouble(number);
  return value;
}

// ---- parsing ----

struct TrailingCommaCase {
  const char* text;
  // Whether the trailing-comma option must accept the text; the strict option must reject every
  // case.
  bool parsesRelaxed;
};

class TrailingCommaTest : public testing::TestWithParam<TrailingCommaCase> {};

TEST_P(TrailingCommaTest, AllowedOnlyWithTheOption) {
  const TrailingCommaCase& c = GetParam();
  EXPECT_EQ(ParseRelaxed(c.text) != nullptr, c.parsesRelaxed) << c.text;
  EXPECT_EQ(ParseBytes(c.text), nullptr) << c.text;
}

// A single comma after the last element or member is accepted at any depth. Doubled commas and a
// comma with no element at all are rejected even in relaxed mode.
INSTANTIATE_TEST_SUITE_P(Texts, TrailingCommaTest,
                         testing::Values(TrailingCommaCase{"[1,2,]", true}, TrailingCommaCase{"{\"a\":1,}", true},
                                         TrailingCommaCase{"[[1,],{\"b\":[],},]", true},
                                         TrailingCommaCase{"[1,,2]", false}, TrailingCommaCase{"[,]", false},
                                         TrailingCommaCase{"{,}", false}, TrailingCommaCase{"[1,2,,]", false}));

TEST(JsonParseTest, TrailingCommaDoesNotAddAnElement) {
  // The trailing comma adds no null element, so the list has exactly two entries.
  CefRefPtr<CefValue> value = ParseRelaxed("[1,2,]");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->GetList()->GetSize(), 2u);
}

struct NumberCase {
  const char* text;
  CefValueType type;
  double number;
};

class NumberTypingTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTypingTest, IntegersThatFitInt32AreIntEverythingElseDouble) {
  const NumberCase& c = GetParam();
  CefRefPtr<CefValue> value = ParseBytes(c.text);
  ASSERT_TRUE(value) << c.text;
  EXPECT_EQ(value->GetType(), c.type) << c.text;
  EXPECT_EQ(value->GetDouble(), c.number) << c.text;
}

// Only integer text with no fraction or exponent that fits in int32 becomes INT: 2147483647 is INT
// and 2147483648 is DOUBLE. "2.0" and "1e2" are DOUBLE although integral, while "-0" is INT 0.
// Integers past 2^53 round to the nearest double, so 9007199254740993 reads as 9007199254740992.
// Text beyond the int64 range still parses as a double, so -9223372036854775809 rounds to -2^63.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberTypingTest,
    testing::Values(NumberCase{"2", VTYPE_INT, 2}, NumberCase{"-2", VTYPE_INT, -2}, NumberCase{"0", VTYPE_INT, 0},
                    NumberCase{"2.0", VTYPE_DOUBLE, 2}, NumberCase{"2.5", VTYPE_DOUBLE, 2.5},
                    NumberCase{"1e2", VTYPE_DOUBLE, 100}, NumberCase{"2147483647", VTYPE_INT, 2147483647.0},
                    NumberCase{"-2147483648", VTYPE_INT, -2147483648.0},
                    NumberCase{"2147483648", VTYPE_DOUBLE, 2147483648.0},
                    NumberCase{"-2147483649", VTYPE_DOUBLE, -2147483649.0},
                    NumberCase{"4294967295", VTYPE_DOUBLE, 4294967295.0},
                    NumberCase{"9007199254740993", VTYPE_DOUBLE, 9007199254740992.0},
                    NumberCase{"1e308", VTYPE_DOUBLE, 1e308}, NumberCase{"-1e308", VTYPE_DOUBLE, -1e308},
                    NumberCase{"0.1", VTYPE_DOUBLE, 0.1},
                    NumberCase{"4.9e-324", VTYPE_DOUBLE, 4.9e-324},
                    NumberCase{"2.2250738585072011e-308", VTYPE_DOUBLE, 2.2250738585072011e-308},
                    NumberCase{"1.7976931348623157e308", VTYPE_DOUBLE, 1.7976931348623157e308},
                    NumberCase{"123456789012345678901234567890", VTYPE_DOUBLE, 1.2345678901234568e29},
                    NumberCase{"0.30000000000000004", VTYPE_DOUBLE, 0.30000000000000004},
                    NumberCase{"9007199254740993.0", VTYPE_DOUBLE, 9007199254740992.0},
                    NumberCase{"-0", VTYPE_INT, 0},
                    NumberCase{"-9223372036854775808", VTYPE_DOUBLE, -9223372036854775808.0},
                    NumberCase{"9223372036854775808", VTYPE_DOUBLE, 9223372036854775808.0},
                    NumberCase{"-9223372036854775809", VTYPE_DOUBLE, -9223372036854775808.0},
                    NumberCase{"-9999999999999999999", VTYPE_DOUBLE, -1e19},
                    NumberCase{"9999999999999999999", VTYPE_DOUBLE, 1e19}));

struct ZeroCase {
  const char* text;
  // Whether the parsed zero must carry the sign bit.
  bool negative;
};

class ZeroNumberTest : public testing::TestWithParam<ZeroCase> {};

TEST_P(ZeroNumberTest, ParsesToZeroOfTheTextsSign) {
  const ZeroCase& c = GetParam();
  // Wrapped in a list so each case is read through CefListValue::GetType and GetDouble.
  CefRefPtr<CefValue> value = ParseBytes(std::string("[") + c.text + "]");
  ASSERT_TRUE(value) << c.text;
  CefRefPtr<CefListValue> list = value->GetList();
  // A zero written with a fraction or exponent is DOUBLE, unlike "-0", which is INT.
  ASSERT_EQ(list->GetType(0), VTYPE_DOUBLE) << c.text;
  EXPECT_EQ(list->GetDouble(0), 0.0) << c.text;
  // EXPECT_EQ cannot tell -0.0 from 0.0, so the sign is checked with signbit. "1e-400" underflows
  // to zero and parses, while "-1e400" overflows and is rejected by RejectedTextTest.
  EXPECT_EQ(std::signbit(list->GetDouble(0)), c.negative) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Numbers, ZeroNumberTest,
                         testing::Values(ZeroCase{"0e308", false}, ZeroCase{"0.000e308", false},
                                         ZeroCase{"-0e5", true}, ZeroCase{"0E+308", false},
                                         ZeroCase{"-0.0", true}, ZeroCase{"0.0e-400", false},
                                         ZeroCase{"1e-400", false}, ZeroCase{"-1e-400", true}));

TEST(JsonParseTest, IntegerReadsAsDoubleButDoubleNotAsInteger) {
  CefRefPtr<CefValue> list = ParseBytes("[3, 3.5]");
  ASSERT_TRUE(list);
  // Reading an int as a double widens 3 to 3.0.
  EXPECT_EQ(list->GetList()->GetDouble(0), 3.0);
  // Reading a double as an int gives the default 0; 3.5 is not truncated to 3.
  EXPECT_EQ(list->GetList()->GetInt(1), 0);
}

class RejectedTextTest : public testing::TestWithParam<std::string> {};

TEST_P(RejectedTextTest, ParsesToNull) {
  EXPECT_EQ(ParseRelaxed(GetParam()), nullptr);
  EXPECT_EQ(ParseBytes(GetParam()), nullptr);
}

// Empty or whitespace-only text, NaN and infinity literals, content after the single top-level
// value, unterminated input, unquoted or single-quoted keys, numbers overflowing to infinity, a
// leading zero, byte sequences the parser must refuse inside strings, and a raw tab inside a
// string are all rejected. So is 100000-deep nesting, with or without closers, which must fail
// without running out of stack.
INSTANTIATE_TEST_SUITE_P(
    Texts, RejectedTextTest,
    testing::Values(std::string(""), std::string("   "), std::string("NaN"), std::string("[NaN]"),
                    std::string("Infinity"), std::string("[-Infinity]"), std::string("abc"), std::string("[1] x"),
                    std::string("[1][2]"), std::string("{"), std::string("[\"open"), std::string("{\"a\" 1}"),
                    std::string("{a:1}"), std::string("'x'"), std::string("-1e400"), std::string("[1e999]"), std::string("[10e308]"),
                    std::string("01"), std::string("[\"\xFF\"]"), std::string("[\"a\xC3\"]"),
                    std::string("[\"\xED\xA0\x80\"]"), std::string("[\"\xC0\x80\"]"),
                    std::string("[\"tab\there\"]"), std::string(100000, '['),
                    std::string(100000, '[') + std::string(100000, ']'),
                    std::string(100000, '{'), std::string("[") + std::string(50000, '{')));

// A null buffer with a nonzero size must give null rather than be read.
TEST(JsonParseTest, NullBufferIsRejected) { EXPECT_EQ(CefParseJSON(nullptr, 5, JSON_PARSER_RFC), nullptr); }

TEST(JsonParseTest, NestingUpTo200LevelsParsesAndDeeperIsRejected) {
  // Depth counts open brackets, so nested(200) is 200 '[' followed by 200 ']' and is accepted,
  // while nested(201) is rejected.
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(ParseBytes(nested(200)));
  EXPECT_EQ(ParseBytes(nested(201)), nullptr) << "201 levels are deeper than 200";
  EXPECT_EQ(ParseBytes(nested(202)), nullptr);
}

TEST(JsonParseTest, Utf16TextIsConvertedBeforeParsing) {
  // The CefString overload converts UTF-16 before parsing; non-ASCII and supplementary characters
  // must read back as the same units.
  CefRefPtr<CefValue> value = CefParseJSON(CefString(u"[\"\u00FC\U0001F600\"]"), JSON_PARSER_RFC);
  ASSERT_TRUE(value);
  EXPECT_EQ(value->GetList()->GetString(0).ToString16(), u"\u00FC\U0001F600");
}

TEST(JsonParseTest, LoneSurrogateInUtf16TextBecomesReplacementCharacter) {
  std::u16string text = u"[\"a";
  text += char16_t(0xD800);
  text += u"\"]";
  // The raw unpaired surrogate comes from the UTF-16 input, not from an escape. It is replaced
  // during conversion and the parse still succeeds.
  CefRefPtr<CefValue> value = CefParseJSON(CefString(text), JSON_PARSER_RFC);
  ASSERT_TRUE(value);
  EXPECT_EQ(value->GetList()->GetString(0).ToString16(), u"a\uFFFD");
}

TEST(JsonParseTest, EscapedSurrogatesNeverCrash) {
  // Parsing may succeed or fail for these texts; it must not crash, and any success must be a
  // list.
  for (const char* text : {"[\"\\ud83d\\ude00\"]", "[\"\\ud800\"]", "[\"\\udc00\"]", "[\"\\ud800x\"]"}) {
    CefRefPtr<CefValue> value = ParseBytes(text);
    if (value) {
      EXPECT_EQ(value->GetType(), VTYPE_LIST) << text;
    }
  }
  // A complete escaped pair must combine into one supplementary code point.
  CefRefPtr<CefValue> pair = ParseBytes("[\"\\ud83d\\ude00\"]");
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->GetList()->GetString(0).ToString16(), u"\U0001F600");
}

struct LoneSurrogateCase {
  const char* escaped;   // inside a JSON string
  const char16_t* read;  // the text read
};

class LoneSurrogateTest : public testing::TestWithParam<LoneSurrogateCase> {};

// Every lone surrogate reads as one U+FFFD, in values and keys, through both entry points.
TEST_P(LoneSurrogateTest, ReadsAsOneReplacementCharacter) {
  const LoneSurrogateCase& c = GetParam();
  // Builds {"E":["E"]} with the same escape E as key and as string value, so both decode paths are
  // checked at once.
  const std::string text = std::string("{\"") + c.escaped + "\":[\"" + c.escaped + "\"]}";
  // Bytes through ParseBytes and the same text as a CefString must both give the replacement.
  for (CefRefPtr<CefValue> value : {ParseBytes(text), CefParseJSON(CefString(text), JSON_PARSER_RFC)}) {
    ASSERT_TRUE(value) << text;
    CefRefPtr<CefDictionaryValue> dict = value->GetDictionary();
    CefDictionaryValue::KeyList keys;
    dict->GetKeys(keys);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].ToString16(), c.read) << text;
    EXPECT_EQ(dict->GetList(keys[0])->GetString(0).ToString16(), c.read) << text;
  }
}

// Covers a high or low surrogate alone, a lone one between letters, a low then a high (giving two
// U+FFFD), a lone high before or after a valid pair, and a high followed by an escaped ASCII
// letter. The last case has a double backslash, which is an escaped backslash followed by plain
// text, so no surrogate escape is present.
INSTANTIATE_TEST_SUITE_P(
    Escapes, LoneSurrogateTest,
    testing::Values(LoneSurrogateCase{"\\ud800", u"\uFFFD"}, LoneSurrogateCase{"\\udc00", u"\uFFFD"},
                    LoneSurrogateCase{"a\\uDBFFb", u"a\uFFFDb"}, LoneSurrogateCase{"\\udfff\\ud800", u"\uFFFD\uFFFD"},
                    LoneSurrogateCase{"\\ud800\\ud83d\\ude00", u"\uFFFD\U0001F600"},
                    LoneSurrogateCase{"\\ud83d\\ude00\\udc00", u"\U0001F600\uFFFD"},
                    LoneSurrogateCase{"\\ud800\\u0041", u"\uFFFDA"},
                    LoneSurrogateCase{"\\\\ud800", u"\\ud800"}));

TEST(JsonParseTest, EscapedLoneSurrogateInAKeyGivesTheKeyItsStringValueWouldHave) {
  CefRefPtr<CefValue> value = ParseBytes(R"({"a\udc00":"a\udc00"})");
  ASSERT_TRUE(value);
  CefRefPtr<CefDictionaryValue> dict = value->GetDictionary();
  CefDictionaryValue::KeyList keys;
  dict->GetKeys(keys);
  ASSERT_EQ(keys.size(), 1u);
  // Key and value decode the same, so looking up the decoded key finds a value equal to it.
  EXPECT_EQ(keys[0], dict->GetString(keys[0]));
  // Only the first two units are pinned, since the test fixes the replacement, not what follows
  // it.
  EXPECT_EQ(keys[0].ToString16().substr(0, 2), u"a\uFFFD");
}

// A CefString is read in place, a byte buffer through a validating stream: both read
// the same values.
class EntryPointTest : public testing::TestWithParam<std::string> {};

TEST_P(EntryPointTest, StringAndBytesReadTheSame) {
  const std::string& text = GetParam();
  // Parsed relaxed through both entry points, because one case ends in a trailing comma.
  CefRefPtr<CefValue> fromBytes = ParseRelaxed(text);
  CefRefPtr<CefValue> fromString = CefParseJSON(CefString(text), JSON_PARSER_ALLOW_TRAILING_COMMAS);
  ASSERT_TRUE(fromBytes) << text;
  ASSERT_TRUE(fromString) << text;
  // Both equality and the written text are compared, so a difference in int or double typing or in
  // key order also shows.
  EXPECT_TRUE(fromString->IsEqual(fromBytes)) << text;
  EXPECT_EQ(Write(fromString), Write(fromBytes)) << text;
}

// Cases cover a message-shaped object; escapes in keys and values, -0, and a trailing comma;
// escaped surrogates; a raw multi-byte UTF-8 key; integers beyond int32; and a duplicate key,
// which both entry points must resolve the same way.
INSTANTIATE_TEST_SUITE_P(
    Texts, EntryPointTest,
    testing::Values(std::string(R"({"serviceName":"S","funcName":"f","params":["a",1,2.5,true,null,[],{}]})"),
                    std::string(R"({"k\"ey":"v\u00e9\n","n":{"a\tb":[{"c":-0}],"z":1e3},"e":"",})"),
                    std::string(R"({"a\udc00":"a\udc00","\ud83d\ude00":"\ud83d\ude00"})"),
                    std::string("{\"\xED\x95\x9C\":\"\xED\x95\x9C\"}"),
                    std::string(R"([12345678901,-2147483648,2147483648,0.1,"x",])"),
                    std::string(R"({"dup":1,"dup":2,"b":[[[["deep"]]]]})")));

TEST(JsonParseTest, AFailedParseLeavesNothingForTheNext) {
  const auto parse = [](const std::string& text) {
    return CefParseJSON(CefString(text), JSON_PARSER_ALLOW_TRAILING_COMMAS);
  };
  // Truncated texts fail part-way through nested containers; the parse that follows must not see
  // anything they left behind.
  EXPECT_EQ(parse(R"([1,[2,{"a":[3,)"), nullptr);
  EXPECT_EQ(parse(R"({"k":[1,2,{"m":)"), nullptr);
  EXPECT_EQ(Write(parse(R"({"k":[4,5]})")), R"({"k":[4,5]})");
  // A text far larger than the reader keeps between requests, then a small one.
  std::string large = "[";
  // Each item is followed by a comma and the closing 0 follows the last one, so the text ends
  // without a trailing comma and holds 20000 strings plus 0, which is 20001 elements.
  for (int i = 0; i < 20000; ++i) large += "\"item " + std::to_string(i) + "\",";
  large += "0]";
  CefRefPtr<CefValue> many = parse(large);
  ASSERT_TRUE(many);
  EXPECT_EQ(many->GetList()->GetSize(), 20001u);
  EXPECT_EQ(many->GetList()->GetString(19999).ToString(), "item 19999");
  // A small relaxed text after the large one must still parse and drop its trailing comma.
  EXPECT_EQ(Write(parse("[true,]")), "[true]");
}

TEST(JsonParseTest, ObjectsListsAndScalarsKeepTheirTypes) {
  // One member of each JSON kind; each must keep its own VTYPE, and the dictionary must hold all
  // five.
  CefRefPtr<CefValue> value = ParseBytes(R"({"s":"x","b":true,"n":null,"l":[1],"d":{"k":false}})");
  ASSERT_TRUE(value);
  CefRefPtr<CefDictionaryValue> dict = value->GetDictionary();
  ASSERT_TRUE(dict);
  EXPECT_EQ(dict->GetType("s"), VTYPE_STRING);
  EXPECT_EQ(dict->GetType("b"), VTYPE_BOOL);
  EXPECT_EQ(dict->GetType("n"), VTYPE_NULL);
  EXPECT_EQ(dict->GetType("l"), VTYPE_LIST);
  EXPECT_EQ(dict->GetType("d"), VTYPE_DICTIONARY);
  EXPECT_EQ(dict->GetSize(), 5u);
}

// ---- writing ----

struct WriteCase {
  const char* label;
  std::string json;      // parsed, then written
  std::string expected;  // compact, keys sorted
};

class WriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteTest, WritesCompactJson) {
  const WriteCase& c = GetParam();
  CefRefPtr<CefValue> value = ParseBytes(c.json);
  ASSERT_TRUE(value) << c.json;
  // The default writer is compact and sorts keys.
  EXPECT_EQ(Write(value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, WriteTest,
    testing::Values(WriteCase{"compact", "{ \"a\" : [ 1 , true , null , \"x\" ] }", "{\"a\":[1,true,null,\"x\"]}"},
                    WriteCase{"sorted_keys", R"({"b":1,"a":2,"B":3,"aa":4})", R"({"B":3,"a":2,"aa":4,"b":1})"},
                    WriteCase{"nested_sorted", R"({"z":{"y":1,"x":2}})", R"({"z":{"x":2,"y":1}})"},
                    WriteCase{"empty_containers", R"([{},[]])", "[{},[]]"},
                    WriteCase{"integral_double", "2.0", "2"},
                    WriteCase{"negative_integral_double", "-7.0", "-7"},
                    WriteCase{"uint32_max", "4294967295", "4294967295"},
                    WriteCase{"beyond_2_pow_53", "9007199254740993", "9007199254740992"},
                    WriteCase{"fraction", "2.5", "2.5"}, WriteCase{"small_fraction", "-0.125", "-0.125"},
                    WriteCase{"escapes", R"(["q\"b\\n\nt\tc\u0001"])", R"(["q\"b\\n\nt\tc\u0001"])"},
                    WriteCase{"unicode_kept", "[\"\\u00fc\"]", "[\"\xC3\xBC\"]"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.label); });

struct DoubleCase {
  double number;
  // With expected null, only the write-then-parse round trip is checked.
  const char* expected;  // null: only the round trip is checked
};

class WriteDoubleTest : public testing::TestWithParam<DoubleCase> {};

TEST_P(WriteDoubleTest, IntegralDoublesHaveNoFractionAndOthersRoundTrip) {
  const DoubleCase& c = GetParam();
  const std::string text = Write(DoubleValue(c.number));
  if (c.expected) {
    EXPECT_EQ(text, c.expected);
  }
  // Integral text such as "2" parses back as an INT; GetDouble widens it, so the exact comparison
  // still holds.
  CefRefPtr<CefValue> back = ParseBytes(text);
  ASSERT_TRUE(back) << text;
  EXPECT_EQ(back->GetDouble(), c.number) << text;
}

// Covers integral values past int32 and up to 2^53, fractions, subnormals down to denorm_min, the
// largest finite double, and 2^63. Each must be written with enough digits to parse back to the
// identical double.
INSTANTIATE_TEST_SUITE_P(Numbers, WriteDoubleTest,
                         testing::Values(DoubleCase{2.0, "2"}, DoubleCase{0.0, "0"}, DoubleCase{1.0, "1"},
                                         DoubleCase{4294967295.0, "4294967295"},
                                         DoubleCase{-4294967296.0, "-4294967296"},
                                         DoubleCase{9007199254740992.0, "9007199254740992"},
                                         DoubleCase{0.1, nullptr}, DoubleCase{1.5, "1.5"},
                                         DoubleCase{-2.5e-7, nullptr}, DoubleCase{1e300, nullptr},
                                         DoubleCase{0.30000000000000004, nullptr},
                                         DoubleCase{2.2250738585072014e-308, nullptr}, DoubleCase{5e-324, nullptr},
                                         DoubleCase{1.7976931348623157e308, nullptr},
                                         DoubleCase{-123456.78901234567, nullptr}, DoubleCase{1e23, nullptr},
                                         DoubleCase{-1e300, nullptr}, DoubleCase{9223372036854775808.0, nullptr},
                                         DoubleCase{std::numeric_limits<double>::denorm_min(), nullptr}));

TEST(JsonWriteTest, LongTextsWriteWhole) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  // 70000 characters, written whole; the second element checks that quotes inside it are escaped.
  const std::string text(70000, 'x');
  list->SetString(0, text);
  list->SetString(1, "\"quoted\"");
  CefRefPtr<CefValue> value = CefValue::Create();
  value->SetList(list);
  const std::string written = Write(value);
  EXPECT_EQ(written, "[\"" + text + "\",\"\\\"quoted\\\"\"]");
  // The written text must parse and write back unchanged.
  EXPECT_EQ(Write(ParseBytes(written)), written);
}

// Texts with characters JSON escapes at their start, middle and end, runs of them, and
// characters that stay as they are, written as keys and as values: the texts must be
// the ones RapidJSON's own writer gives, compact and pretty.
TEST(JsonWriteTest, TextsAreEscapedAsRapidJsonEscapesThem) {
  const std::vector<std::string> texts = {
      "",         "plain",      "\"start",  "end\\",   "mid\ndle", "\t\r\n\b\f", std::string("nul\0byte", 8),
      "\x01\x1f", "slash/kept", "del\x7f",  "\xC3\xBC\xE2\x82\xAC", "a\"\\\"b", std::string(40, '"')};
  CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
  // Each text is both key and value, so keys and values go through the same escaping.
  for (const std::string& text : texts) dict->SetString(text, text);
  CefRefPtr<CefValue> value = CefValue::Create();
  value->SetDictionary(dict);

  // Checked once compact and once with JSON_WRITER_PRETTY_PRINT against the matching RapidJSON
  // writer.
  for (const bool pretty : {false, true}) {
    rapidjson::StringBuffer expected;
    // Generic lambda so Writer and PrettyWriter share one body. The keys are sorted with
    // std::sort, because the writer under test sorts keys and the reference must match that order.
    auto writeAll = [&texts](auto& writer) {
      std::vector<std::string> keys = texts;
      std::sort(keys.begin(), keys.end());
      writer.StartObject();
      for (const std::string& key : keys) {
        // Key and String take explicit lengths, so the NUL byte and the empty text are written
        // exactly.
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writer.String(key.data(), static_cast<rapidjson::SizeType>(key.size()));
      }
      writer.EndObject();
    };
    if (pretty) {
      rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(expected);
      writeAll(writer);
    } else {
      rapidjson::Writer<rapidjson::StringBuffer> writer(expected);
      writeAll(writer);
    }
    EXPECT_EQ(Write(value, pretty ? JSON_WRITER_PRETTY_PRINT : JSON_WRITER_DEFAULT), expected.GetString());
  }
}

TEST(JsonWriteTest, NonFiniteDoublesAreWrittenAsNull) {
  // JSON has no literal for NaN or infinity, so both are written as null; the parser in turn
  // rejects NaN and Infinity.
  EXPECT_EQ(Write(DoubleValue(std::nan(""))), "null");
  EXPECT_EQ(Write(DoubleValue(std::numeric_limits<double>::infinity())), "null");
}

TEST(JsonWriteTest, BinaryValueMakesTheWholeWriteEmptyUnlessOmitted) {
  const unsigned char bytes[] = {1, 2, 3};
  CefRefPtr<CefValue> binary = CefValue::Create();
  binary->SetBinary(CefBinaryValue::Create(bytes, sizeof(bytes)));
  // A binary value cannot be written, and without JSON_WRITER_OMIT_BINARY_VALUES the whole output
  // is empty, not just that part.
  EXPECT_EQ(Write(binary), "");

  CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
  dict->SetInt("a", 1);
  dict->SetBinary("bin", CefBinaryValue::Create(bytes, sizeof(bytes)));
  CefRefPtr<CefValue> holder = CefValue::Create();
  holder->SetDictionary(dict);
  EXPECT_EQ(Write(holder), "");
  // With the option, the binary member is dropped and the rest is written.
  EXPECT_EQ(Write(holder, JSON_WRITER_OMIT_BINARY_VALUES), "{\"a\":1}");

  CefRefPtr<CefListValue> list = CefListValue::Create();
  list->SetBinary(0, CefBinaryValue::Create(bytes, sizeof(bytes)));
  list->SetInt(1, 2);
  CefRefPtr<CefValue> listHolder = CefValue::Create();
  listHolder->SetList(list);
  EXPECT_EQ(Write(listHolder), "");
  // In a list the binary element is dropped and no null is left in its place, so [binary, 2]
  // becomes [2].
  EXPECT_EQ(Write(listHolder, JSON_WRITER_OMIT_BINARY_VALUES), "[2]");
}

TEST(JsonWriteTest, NullPointerAndNullValue) {
  EXPECT_EQ(Write(nullptr), "");
  // A null pointer writes nothing, while a created value with nothing set writes "null".
  EXPECT_EQ(Write(CefValue::Create()), "null");
}

TEST(JsonWriteTest, LoneSurrogateInStringIsWrittenAsReplacementCharacter) {
  CefRefPtr<CefValue> value = CefValue::Create();
  // The lone low surrogate can only come from UTF-16 input; it is written as U+FFFD encoded in
  // UTF-8.
  value->SetString(CefString(std::u16string{u'a', char16_t(0xDFFF)}));
  EXPECT_EQ(Write(value), "\"a\xEF\xBF\xBD\"");
}

TEST(JsonWriteTest, DeeplyNestedValueBuiltInCodeNeverCrashes) {
  CefRefPtr<CefListValue> outer = CefListValue::Create();
  CefRefPtr<CefListValue> current = outer;
  // Builds 100000 nested lists below outer, deeper than the parser's bound and deep enough to
  // threaten the stack if walked recursively.
  for (int i = 0; i < 100000; ++i) {
    CefRefPtr<CefListValue> inner = CefListValue::Create();
    current->SetList(0, inner);
    current = inner;
  }
  CefRefPtr<CefValue> value = CefValue::Create();
  value->SetList(outer);
  // Too deep to write, so the result is the empty failure string rather than a crash.
  EXPECT_EQ(Write(value), "");
  // Unwind iteratively so the destruction of the chain does not recurse 100000 deep.
  while (outer->GetSize() > 0) {
    // next holds its own reference to the child, so clearing outer does not destroy the rest of
    // the chain at once; each step frees one level.
    CefRefPtr<CefListValue> next = outer->GetList(0);
    outer->Clear();
    outer = next;
  }
}

// ---- values and containers ----

TEST(CefValueTest, TypedGettersAnswerDefaultsOnAnotherType) {
  CefRefPtr<CefValue> text = CefValue::Create();
  text->SetString("7");
  // Getters do not convert between types; the string "7" reads as int 0, not 7.
  EXPECT_EQ(text->GetInt(), 0);
  EXPECT_EQ(text->GetDouble(), 0);
  EXPECT_FALSE(text->GetBool());
  EXPECT_FALSE(text->GetList());
  EXPECT_FALSE(text->GetDictionary());
  EXPECT_FALSE(text->GetBinary());

  CefRefPtr<CefValue> number = CefValue::Create();
  number->SetInt(7);
  // An int reads as a double, but no other type is converted.
  EXPECT_EQ(number->GetDouble(), 7.0);
  EXPECT_TRUE(number->GetString().empty());
  number->SetDouble(7.9);
  // SetDouble replaced the int; reading 7.9 as an int gives the default 0, not 7.
  EXPECT_EQ(number->GetInt(), 0);
  EXPECT_EQ(number->GetType(), VTYPE_DOUBLE);
}

TEST(CefValueTest, SettingNullContainersIsRefused) {
  CefRefPtr<CefValue> value = CefValue::Create();
  value->SetInt(3);
  // Each null container is refused and returns false, and the earlier value 3 stays in place.
  EXPECT_FALSE(value->SetList(nullptr));
  EXPECT_FALSE(value->SetDictionary(nullptr));
  EXPECT_FALSE(value->SetBinary(nullptr));
  EXPECT_EQ(value->GetInt(), 3);
}

TEST(CefDictionaryValueTest, MissingKeyAndWrongTypeAnswerDefaults) {
  CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
  dict->SetString("s", "text");
  // A missing key and a key of the wrong type give the same defaults.
  for (const char* key : {"missing", "s"}) {
    EXPECT_EQ(dict->GetInt(key), 0) << key;
    EXPECT_EQ(dict->GetDouble(key), 0) << key;
    EXPECT_FALSE(dict->GetBool(key)) << key;
    EXPECT_FALSE(dict->GetList(key)) << key;
    EXPECT_FALSE(dict->GetDictionary(key)) << key;
    EXPECT_FALSE(dict->GetBinary(key)) << key;
  }
  EXPECT_EQ(dict->GetType("missing"), VTYPE_INVALID);
  EXPECT_FALSE(dict->GetValue("missing"));
  EXPECT_TRUE(dict->GetString("missing").empty());
  EXPECT_FALSE(dict->HasKey("missing"));
  EXPECT_FALSE(dict->Remove("missing"));
  // A null value is refused, and no key is created for it.
  EXPECT_FALSE(dict->SetValue("k", nullptr));
  EXPECT_FALSE(dict->HasKey("k"));
}

TEST(CefListValueTest, OutOfRangeIndexAnswersDefaults) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  list->SetInt(0, 1);
  // Indices just past the end, far past it, and SIZE_MAX must all give defaults, and Remove must
  // fail without changing the size.
  for (size_t index : {size_t{1}, size_t{1000}, static_cast<size_t>(-1)}) {
    EXPECT_EQ(list->GetType(index), VTYPE_INVALID);
    EXPECT_FALSE(list->GetValue(index));
    EXPECT_EQ(list->GetInt(index), 0);
    EXPECT_EQ(list->GetDouble(index), 0);
    EXPECT_FALSE(list->GetBool(index));
    EXPECT_TRUE(list->GetString(index).empty());
    EXPECT_FALSE(list->GetList(index));
    EXPECT_FALSE(list->GetDictionary(index));
    EXPECT_FALSE(list->Remove(index));
  }
  EXPECT_EQ(list->GetSize(), 1u);
}

TEST(CefListValueTest, SettingPastTheEndGrowsWithNulls) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  // Setting index 3 on an empty list grows it to four entries, filling indices 0 to 2 with null
  // values.
  EXPECT_TRUE(list->SetString(3, "x"));
  ASSERT_EQ(list->GetSize(), 4u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(list->GetType(i), VTYPE_NULL) << i;
  EXPECT_EQ(list->GetString(3).ToString(), "x");
  CefRefPtr<CefValue> holder = CefValue::Create();
  holder->SetList(list);
  EXPECT_EQ(Write(holder), "[null,null,null,\"x\"]");

  // SetSize truncates; index 0 keeps its null.
  EXPECT_TRUE(list->SetSize(1));
  EXPECT_EQ(list->GetSize(), 1u);
  // A null value is refused even past the end, and the list does not grow.
  EXPECT_FALSE(list->SetValue(5, nullptr));
  EXPECT_EQ(list->GetSize(), 1u);
}

TEST(CefContainerTest, ChildrenAreHeldByReferenceAndCopiesAreIndependent) {
  CefRefPtr<CefValue> value = ParseBytes(R"({"list":[1],"dict":{"k":"v"}})");
  ASSERT_TRUE(value);
  // Copy is taken before the changes below, so it must stay as parsed.
  CefRefPtr<CefValue> copy = value->Copy();

  // A child obtained from a container is the one it holds.
  value->GetDictionary()->GetList("list")->SetInt(1, 2);
  value->GetDictionary()->GetDictionary("dict")->SetString("k", "changed");
  // Keys come out sorted, so "dict" is written before "list".
  EXPECT_EQ(Write(value), R"({"dict":{"k":"changed"},"list":[1,2]})");
  EXPECT_EQ(Write(copy), R"({"dict":{"k":"v"},"list":[1]})");
  EXPECT_FALSE(copy->IsEqual(value));
  EXPECT_TRUE(copy->IsEqual(ParseBytes(R"({"list":[1],"dict":{"k":"v"}})")));

  // A list copied on its own is also independent of its source.
  CefRefPtr<CefListValue> listCopy = value->GetDictionary()->GetList("list")->Copy();
  listCopy->SetInt(0, 99);
  EXPECT_EQ(value->GetDictionary()->GetList("list")->GetInt(0), 1);
}

TEST(CefContainerTest, DictionaryCopyCanExcludeEmptyChildren) {
  CefRefPtr<CefValue> value = ParseBytes(R"({"a":[],"b":{},"c":[0],"d":0})");
  ASSERT_TRUE(value);
  CefRefPtr<CefValue> holder = CefValue::Create();
  // Copy(true) drops the empty list and the empty dictionary, but keeps a list holding 0 and the
  // number 0.
  holder->SetDictionary(value->GetDictionary()->Copy(true));
  EXPECT_EQ(Write(holder), R"({"c":[0],"d":0})");
}

TEST(CefBinaryValueTest, GetDataCopiesWithinBounds) {
  const unsigned char bytes[] = {10, 20, 30, 40};
  CefRefPtr<CefBinaryValue> binary = CefBinaryValue::Create(bytes, sizeof(bytes));
  unsigned char out[8] = {};
  // GetData copies the smaller of the buffer size and the bytes after the offset: from offset 1
  // that is 4 - 1 = 3 bytes, so out[0] is 20 and out[2] is 40.
  EXPECT_EQ(binary->GetData(out, sizeof(out), 1), 3u);
  EXPECT_EQ(out[0], 20);
  EXPECT_EQ(out[2], 40);
  // A two-byte buffer caps the copy at 2.
  EXPECT_EQ(binary->GetData(out, 2, 0), 2u);
  // An offset equal to the size leaves nothing to copy, and a null buffer copies nothing.
  EXPECT_EQ(binary->GetData(out, sizeof(out), 4), 0u);
  EXPECT_EQ(binary->GetData(nullptr, 8, 0), 0u);
  // Create refuses a null pointer with a nonzero size but makes an empty value from a null pointer
  // with size 0.
  EXPECT_FALSE(CefBinaryValue::Create(nullptr, 4));
  EXPECT_EQ(CefBinaryValue::Create(nullptr, 0)->GetSize(), 0u);
  EXPECT_TRUE(binary->Copy()->IsEqual(binary));
}

}  // namespace
