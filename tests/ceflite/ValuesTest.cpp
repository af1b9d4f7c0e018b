// Dictionaries keep their keys in UTF-8 byte order however they were filled, and
// values may be released on another thread than the one that made them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "include/cef_parser.h"
#include "include/cef_values.h"

namespace {

// Collects the keys in the order GetKeys reports them, as UTF-8, so tests can compare the order
// directly.
std::vector<std::string> Keys(const CefRefPtr<CefDictionaryValue>& dictionary) {
  CefDictionaryValue::KeyList keys;
  dictionary->GetKeys(keys);
  std::vector<std::string> utf8;
  for (const CefString& key : keys) utf8.push_back(key.ToString());
  return utf8;
}

// Wraps the dictionary in a CefValue because CefWriteJSON takes a value; the JSON text shows the
// key order the writer sees.
std::string Json(const CefRefPtr<CefDictionaryValue>& dictionary) {
  CefRefPtr<CefValue> value = CefValue::Create();
  value->SetDictionary(dictionary);
  return CefWriteJSON(value, JSON_WRITER_DEFAULT).ToString();
}

// Each key is set to its position in the list.
CefRefPtr<CefDictionaryValue> Filled(const std::vector<std::string>& keys) {
  CefRefPtr<CefDictionaryValue> dictionary = CefDictionaryValue::Create();
  for (size_t i = 0; i < keys.size(); ++i) dictionary->SetInt(keys[i], static_cast<int>(i));
  return dictionary;
}

struct FillCase {
  const char* label;
  std::vector<std::string> keys;
  std::vector<std::string> sorted;
};

class DictionaryOrderTest : public testing::TestWithParam<FillCase> {};

// Checks both directions: the sorted order out of GetKeys, and, for each key in fill order, the
// position it was given.
TEST_P(DictionaryOrderTest, KeysComeOutInByteOrderAndEachFindsItsValue) {
  const FillCase& c = GetParam();
  CefRefPtr<CefDictionaryValue> dictionary = Filled(c.keys);
  EXPECT_EQ(Keys(dictionary), c.sorted);
  for (size_t i = 0; i < c.keys.size(); ++i) {
    EXPECT_EQ(dictionary->GetInt(c.keys[i]), static_cast<int>(i)) << c.keys[i];
  }
  EXPECT_FALSE(dictionary->HasKey("absent"));
}

TEST_P(DictionaryOrderTest, EqualsTheSameEntriesFilledInKeyOrder) {
  const FillCase& c = GetParam();
  CefRefPtr<CefDictionaryValue> dictionary = Filled(c.keys);
  CefRefPtr<CefDictionaryValue> inOrder = CefDictionaryValue::Create();
  for (const std::string& key : c.sorted) inOrder->SetValue(key, dictionary->GetValue(key));
  EXPECT_TRUE(dictionary->IsEqual(inOrder));
  EXPECT_TRUE(dictionary->Copy(false)->IsEqual(dictionary));
  EXPECT_EQ(Json(inOrder), Json(dictionary));
}

// utf8_bytes fixes the order as unsigned bytes: the empty key comes first, then 'A' before 'z',
// and the key beginning with 0xC3 comes last, where a signed comparison would put it first.
// shared_prefixes requires each prefix to sort before its extensions.
INSTANTIATE_TEST_SUITE_P(
    Fills, DictionaryOrderTest,
    testing::Values(FillCase{"empty", {}, {}}, FillCase{"in_order", {"a", "b", "c"}, {"a", "b", "c"}},
                    FillCase{"reversed", {"c", "b", "a"}, {"a", "b", "c"}},
                    FillCase{"shared_prefixes", {"extra1", "extra", "extra10", "ex"}, {"ex", "extra", "extra1", "extra10"}},
                    FillCase{"utf8_bytes", {"\xC3\xBC", "z", "A", ""}, {"", "A", "z", "\xC3\xBC"}}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.label); });

// Large dictionaries filled in any order of keys, some of them twice, with reads in
// between or not: the same keys, values and JSON as an ordered map filled alike.
struct LargeFillCase {
  const char* label;
  std::vector<std::string> keys;
  size_t readEvery;  // 0: no reads while filling
};

// Decimal keys compare as strings, so ascending numbers are not ascending keys: "10" sorts before
// "2".
std::vector<std::string> DecimalKeys(size_t count, bool descending) {
  std::vector<std::string> keys;
  for (size_t i = 0; i < count; ++i) keys.push_back(std::to_string(descending ? count - 1 - i : i));
  return keys;
}

// A Fisher–Yates shuffle driven by a fixed-seed linear congruential step, so every run gets the
// same order; each index uses bits above the lowest eight of the state.
std::vector<std::string> ShuffledKeys(size_t count) {
  std::vector<std::string> keys = DecimalKeys(count, false);
  uint32_t state = 12345;
  for (size_t i = keys.size(); i > 1; --i) {
    state = state * 1103515245u + 12345u;
    std::swap(keys[i - 1], keys[(state >> 8) % i]);
  }
  return keys;
}

// Appends a copy of the whole list, so every key is set a second time after all the others; each
// later SetInt must replace the value and leave the size unchanged.
std::vector<std::string> Twice(std::vector<std::string> keys) {
  const std::vector<std::string> again = keys;
  keys.insert(keys.end(), again.begin(), again.end());
  return keys;
}

class LargeDictionaryTest : public testing::TestWithParam<LargeFillCase> {};

// model is a std::map, which orders std::string keys the way memcmp does; this matches the byte
// order the dictionary must keep, so its keys, values and JSON serve as the reference.
TEST_P(LargeDictionaryTest, MatchesAnOrderedMapFilledAlike) {
  const LargeFillCase& c = GetParam();
  CefRefPtr<CefDictionaryValue> dictionary = CefDictionaryValue::Create();
  std::map<std::string, int> model;
  for (size_t i = 0; i < c.keys.size(); ++i) {
    dictionary->SetInt(c.keys[i], static_cast<int>(i));
    model[c.keys[i]] = static_cast<int>(i);
    // When readEvery is set, reads are mixed with writes: every readEvery inserts, the size is
    // checked along with the key at index i / 2, which was set earlier in the fill and must still
    // be found.
    if (c.readEvery != 0 && i % c.readEvery == 0) {
      ASSERT_EQ(dictionary->GetSize(), model.size());
      ASSERT_EQ(dictionary->GetInt(c.keys[i / 2]), model[c.keys[i / 2]]);
    }
  }
  std::vector<std::string> modelKeys;
  CefRefPtr<CefDictionaryValue> inOrder = CefDictionaryValue::Create();
  // inOrder is filled in sorted order, giving a reference for the JSON and equality checks against
  // the dictionary filled out of order.
  for (const auto& [key, value] : model) {
    modelKeys.push_back(key);
    inOrder->SetInt(key, value);
  }
  EXPECT_EQ(dictionary->GetSize(), model.size());
  EXPECT_EQ(Keys(dictionary), modelKeys);
  EXPECT_EQ(Json(dictionary), Json(inOrder));
  EXPECT_TRUE(dictionary->IsEqual(inOrder));
  for (const auto& [key, value] : model) ASSERT_EQ(dictionary->GetInt(key), value) << key;

  // Removing and adding again after the fill.
  for (size_t i = 0; i < c.keys.size(); i += 3) {
    dictionary->Remove(c.keys[i]);
    model.erase(c.keys[i]);
  }
  dictionary->SetInt("added-last", -1);
  model["added-last"] = -1;
  EXPECT_EQ(dictionary->GetSize(), model.size());
  for (const auto& [key, value] : model) ASSERT_EQ(dictionary->GetInt(key), value) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Fills, LargeDictionaryTest,
    testing::Values(LargeFillCase{"descending", DecimalKeys(3000, true), 0},
                    LargeFillCase{"ascending_numbers", DecimalKeys(3000, false), 0},
                    LargeFillCase{"shuffled", ShuffledKeys(3000), 0},
                    LargeFillCase{"shuffled_with_reads", ShuffledKeys(3000), 97},
                    LargeFillCase{"descending_twice", Twice(DecimalKeys(1000, true)), 0},
                    LargeFillCase{"shuffled_twice_with_reads", Twice(ShuffledKeys(1000)), 31},
                    LargeFillCase{"at_the_limit", DecimalKeys(65, true), 1}),
    [](const testing::TestParamInfo<LargeFillCase>& info) { return std::string(info.param.label); });

TEST(DictionaryTest, SettingAKeyAgainReplacesItsValue) {
  // Filled gives b=0 and a=1. Overwriting a with a string keeps the size at 2 and changes both
  // type and value, and the JSON still lists a before b.
  CefRefPtr<CefDictionaryValue> dictionary = Filled({"b", "a"});
  dictionary->SetString("a", "text");
  EXPECT_EQ(dictionary->GetSize(), 2u);
  EXPECT_EQ(dictionary->GetString("a").ToString(), "text");
  EXPECT_EQ(Json(dictionary), R"({"a":"text","b":0})");
}

TEST(DictionaryTest, ReservingKeepsTheEntriesAndTheirOrder) {
  CefRefPtr<CefDictionaryValue> dictionary = Filled({"c", "a"});
  // Entries and order survive Reserve(100), and keys inserted afterwards still land in their
  // sorted positions.
  dictionary->Reserve(100);
  dictionary->Reserve(1);  // below the size: no change
  for (const char* key : {"b", "e", "d"}) dictionary->SetBool(key, true);
  EXPECT_EQ(Keys(dictionary), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(dictionary->GetInt("c"), 0);
  EXPECT_EQ(dictionary->GetInt("a"), 1);
  EXPECT_TRUE(dictionary->GetBool("d"));
}

TEST(DictionaryTest, RemovingKeepsTheOtherEntriesFindable) {
  // The positions are d=0, b=1, e=2, a=3, c=4. After b is removed the others keep their values,
  // and re-adding b puts it back between a and c.
  CefRefPtr<CefDictionaryValue> dictionary = Filled({"d", "b", "e", "a", "c"});
  EXPECT_TRUE(dictionary->Remove("b"));
  // A second Remove of the same key finds nothing and returns false.
  EXPECT_FALSE(dictionary->Remove("b"));
  EXPECT_EQ(Keys(dictionary), (std::vector<std::string>{"a", "c", "d", "e"}));
  EXPECT_EQ(dictionary->GetInt("d"), 0);
  EXPECT_EQ(dictionary->GetInt("e"), 2);
  EXPECT_EQ(dictionary->GetInt("a"), 3);
  EXPECT_EQ(dictionary->GetInt("c"), 4);
  dictionary->SetInt("b", 9);
  EXPECT_EQ(Json(dictionary), R"({"a":3,"b":9,"c":4,"d":0,"e":2})");
  dictionary->Clear();
  EXPECT_EQ(dictionary->GetSize(), 0u);
  EXPECT_EQ(Json(dictionary), "{}");
}

TEST(DictionaryTest, CopyCanLeaveOutEmptyChildren) {
  CefRefPtr<CefDictionaryValue> dictionary = Filled({"z", "a"});
  dictionary->SetList("list", CefListValue::Create());
  dictionary->SetDictionary("dict", CefDictionaryValue::Create());
  // Copy(true) drops the empty list and the empty dictionary; Copy(false) keeps both.
  EXPECT_EQ(Keys(dictionary->Copy(true)), (std::vector<std::string>{"a", "z"}));
  EXPECT_EQ(Keys(dictionary->Copy(false)), (std::vector<std::string>{"a", "dict", "list", "z"}));
}

// A dictionary holds its simple values in place: what GetValue gives is a copy, and a
// value set by SetValue is taken over when nobody else holds it and copied otherwise.
// A container stays the one object, whichever way it goes in or out.
TEST(DictionaryTest, SimpleValuesAreCopiedInAndOutAndContainersAreShared) {
  CefRefPtr<CefDictionaryValue> dictionary = CefDictionaryValue::Create();
  CefRefPtr<CefValue> kept = CefValue::Create();
  kept->SetString("before");
  // The test still holds kept, so the dictionary must copy it; changing kept afterwards does not
  // reach the stored string.
  dictionary->SetValue("kept", kept);
  EXPECT_EQ(kept->GetString().ToString(), "before");  // still the caller's
  kept->SetString("after");
  EXPECT_EQ(dictionary->GetString("kept").ToString(), "before");
  EXPECT_EQ(kept->GetString().ToString(), "after");

  // GetValue returns a copy of a simple value, so turning the copy into an int leaves the stored
  // string alone.
  CefRefPtr<CefValue> out = dictionary->GetValue("kept");
  ASSERT_TRUE(out);
  out->SetInt(1);
  EXPECT_EQ(dictionary->GetType("kept"), VTYPE_STRING);

  CefRefPtr<CefValue> handedOver = CefValue::Create();
  handedOver->SetDouble(2.5);
  // After the move the dictionary is the only holder, which is the case where the value may be
  // taken over; either way the stored double is 2.5.
  dictionary->SetValue("handed", std::move(handedOver));
  EXPECT_EQ(dictionary->GetDouble("handed"), 2.5);

  CefRefPtr<CefListValue> list = CefListValue::Create();
  CefRefPtr<CefValue> holder = CefValue::Create();
  // The list goes in through a CefValue holder. Writes through the original list and through a
  // fetched list both appear, so all three refer to one list object.
  holder->SetList(list);
  dictionary->SetValue("list", holder);
  list->SetInt(0, 7);
  dictionary->GetValue("list")->GetList()->SetInt(1, 8);
  EXPECT_EQ(dictionary->GetList("list"), list);
  EXPECT_EQ(Json(dictionary), R"({"handed":2.5,"kept":"before","list":[7,8]})");
  // SetValue refuses a null value and adds no key.
  EXPECT_FALSE(dictionary->SetValue("null", nullptr));
  EXPECT_FALSE(dictionary->HasKey("null"));
}

TEST(ValuesTest, TreesMadeOnOneThreadAreReleasedOnAnother) {
  // Many more values than one thread's recycled blocks hold, so both paths run.
  constexpr int kRecords = 3000;
  constexpr int kKeys = 12;
  CefRefPtr<CefListValue> list = CefListValue::Create();
  // The records are built on the maker thread and their last reference is dropped on the releaser
  // thread, so every value is freed on a thread other than the one that made it.
  std::thread maker([&list] {
    for (int r = 0; r < kRecords; ++r) {
      CefRefPtr<CefDictionaryValue> record = CefDictionaryValue::Create();
      // Keys go in from key12 down to key1, so each record is also filled out of order.
      for (int k = kKeys; k > 0; --k) record->SetString("key" + std::to_string(k), "value " + std::to_string(r));
      list->SetDictionary(static_cast<size_t>(r), record);
    }
  });
  maker.join();
  // kRecords - 1 is 2999, hence "value 2999" under key3 of the last record.
  EXPECT_EQ(list->GetDictionary(kRecords - 1)->GetString("key3").ToString(), "value 2999");
  // Moving list into the lambda leaves this thread without a reference, so assigning nullptr there
  // drops the tree on the releaser thread.
  std::thread releaser([taken = std::move(list)]() mutable { taken = nullptr; });
  releaser.join();
  // This thread makes values again from its own blocks.
  EXPECT_EQ(Keys(Filled({"y", "x"})), (std::vector<std::string>{"x", "y"}));
}

}  // namespace
