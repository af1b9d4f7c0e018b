/*
 * Checks the readers that turn page JSON into typed values, each with a default. DictionaryReader
 * reads keyed entries; ParamReader supplies a list's items by position. ForwardParams reads each
 * parameter in order as the operation's argument type, calls the member function on the engine
 * object and returns its flag. Out-of-range numbers clamp, fractions truncate, and wrong types or
 * absent values fall back to zero, empty text or null.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Vesk4CEFSDK/DictionaryReader.h"
#include "Vesk4CEFSDK/EngineForward.h"
#include "Vesk4CEFSDK/ParamReader.h"
#include "include/cef_parser.h"

namespace vesksdk {
namespace {

CefRefPtr<CefDictionaryValue> DictionaryOf(const char* json) {
  return CefParseJSON(json, JSON_PARSER_RFC)->GetDictionary();
}

CefRefPtr<CefListValue> ListOf(const char* json) { return CefParseJSON(json, JSON_PARSER_RFC)->GetList(); }

struct EntryCase {
  const char* json;  // the value of key "v"
  int32_t asInt;
  uint32_t asUInt;
  const char* asString;
};

TEST(DictionaryReaderTest, EachEntryReadsAsItsTypeOrTheDefault) {
  // Worked reads: -7.9 gives Int -7 but UInt 0; ±1e300 clamp to the limits; 4294967295 fits UInt
  // but clamps to INT32_MAX as Int; the text "12" is never converted to a number; other types read
  // as defaults.
  const EntryCase cases[] = {
      {"7", 7, 7, ""},
      {"-7.9", -7, 0, ""},
      {"1e300", INT32_MAX, UINT32_MAX, ""},
      {"-1e300", INT32_MIN, 0, ""},
      {"4294967295", INT32_MAX, UINT32_MAX, ""},
      {R"("12")", 0, 0, "12"},
      {"true", 0, 0, ""},
      {"null", 0, 0, ""},
      {"[1]", 0, 0, ""},
      {R"({"a":1})", 0, 0, ""},
  };
  for (const EntryCase& c : cases) {
    const DictionaryReader reader(DictionaryOf((std::string(R"({"v":)") + c.json + "}").c_str()));
    EXPECT_EQ(reader.Int("v"), c.asInt) << c.json;
    EXPECT_EQ(reader.UInt("v"), c.asUInt) << c.json;
    EXPECT_EQ(reader.String("v"), c.asString) << c.json;
  }
}

TEST(DictionaryReaderTest, MissingKeysAndANullDictionaryReadAsDefaults) {
  // A null dictionary reads the same as a missing key.
  for (const DictionaryReader& reader :
       {DictionaryReader(nullptr), DictionaryReader(DictionaryOf(R"({"other":1})"))}) {
    EXPECT_EQ(reader.TypeAt("v"), VTYPE_INVALID);
    EXPECT_EQ(reader.Int("v"), 0);
    EXPECT_EQ(reader.UInt("v"), 0u);
    EXPECT_EQ(reader.Double("v"), 0);
    EXPECT_EQ(reader.String("v"), "");
    EXPECT_FALSE(reader.Dictionary("v"));
    EXPECT_FALSE(reader.List("v"));
  }
}

TEST(DictionaryReaderTest, NestedContainersAreHandedOver) {
  const DictionaryReader reader(DictionaryOf(R"({"d":{"x":2},"l":[1,2,3]})"));
  EXPECT_EQ(DictionaryReader(reader.Dictionary("d")).Int("x"), 2);
  ASSERT_TRUE(reader.List("l"));
  EXPECT_EQ(reader.List("l")->GetSize(), 3u);
  // Asking for a list where the entry is a dictionary gives null.
  EXPECT_FALSE(reader.List("d"));
}

// An engine object whose operation records what it was given.
class RecordingEngine {
 public:
  bool Operate(int32_t number, const char* text, uint32_t id, bool flag) {
    // Records every argument as text joined with "|", so each case compares one string.
    seen = std::to_string(number) + "|" + text + "|" + std::to_string(id) + "|" + (flag ? "true" : "false");
    return answer;
  }
  bool answer = true;
  std::string seen;
};

TEST(ForwardParamsTest, ParametersAreReadInOrderAsTheOperationsArgumentTypes) {
  const struct {
    const char* params;
    // -2.5 truncates to -2, 4294967296 clamps to 4294967295, and missing or mistyped parameters,
    // including the number 1 given for the flag, read as defaults.
    const char* seen;
  } cases[] = {
      {R"([3, "a", 9, true])", "3|a|9|true"},
      {R"([-2.5, "", 4294967296, false])", "-2||4294967295|false"},
      {R"([])", "0||0|false"},
      {R"(["3", 7, "9", 1])", "0||0|false"},
  };
  for (const auto& c : cases) {
    RecordingEngine engine;
    EXPECT_TRUE(ForwardParams(engine, &RecordingEngine::Operate, ParamReader(ListOf(c.params))));
    EXPECT_EQ(engine.seen, c.seen) << c.params;
  }
}

TEST(ForwardParamsTest, TheOperationsFlagIsReturned) {
  RecordingEngine engine;
  engine.answer = false;
  // A null reader still calls the operation, with all defaults, and its false answer is passed
  // back.
  EXPECT_FALSE(ForwardParams(engine, &RecordingEngine::Operate, ParamReader(nullptr)));
  EXPECT_EQ(engine.seen, "0||0|false");
}

}  // namespace
}  // namespace vesksdk
