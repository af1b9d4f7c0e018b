// A user record holds "id" and the engine's properties under the page's keys, for every
// mix of property names the users of one meeting bring, one user after another.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Vesk4CEFSDK/Room/UserRecord.h"
#include "support/SdkTestSupport.h"

namespace {

using OvRoomCore::IOvNameList;
using vesksdk::Variant;

// A user whose name list gives `names` (a null entry gives no name) and who answers
// GetProperty for `values` only.
class FakeUser final : public OvRoomCore::IOvUser {
 public:
  FakeUser(uint32_t id, std::vector<const char*> names, std::vector<std::pair<std::string, Variant>> values)
      : id_(id), names_(std::move(names)), values_(std::move(values)) {}

  uint32_t GetId() override { return id_; }
  void Reserved1() override {}
  void Reserved2() override {}
  void Reserved3() override {}
  void Reserved4() override {}
  void Reserved5() override {}
  void Reserved6() override {}
  void Reserved7() override {}
  bool GetProperty(const char* name, Variant& value) override {
    for (const auto& [key, stored] : values_) {
      if (key == name) {
        value = stored;
        return true;
      }
    }
    return false;
  }
  IOvNameList* GetPropertyNames() override {
    return new Names(names_, reportedCount_.value_or(static_cast<uint32_t>(names_.size())));
  }
  // Makes the name list report `count` names, whatever it holds.
  void ReportNameCount(uint32_t count) { reportedCount_ = count; }

 private:
  class Names final : public IOvNameList {
   public:
    Names(const std::vector<const char*>& names, uint32_t count) : names_(names), count_(count) {}
    uint32_t GetCount() override { return count_; }
    void Reserved1() override {}
    const char* GetName(uint32_t index) override { return index < names_.size() ? names_[index] : nullptr; }
    void Reserved3() override {}
    void Release() override { delete this; }

   private:
    const std::vector<const char*>& names_;
    uint32_t count_;
  };

  uint32_t id_;
  std::optional<uint32_t> reportedCount_;
  std::vector<const char*> names_;
  std::vector<std::pair<std::string, Variant>> values_;
};

std::string RecordJson(FakeUser& user) {
  CefRefPtr<CefValue> value = CefValue::Create();
  value->SetDictionary(OvRoom4CEF::MakeUserRecord(&user));
  return vesktest::ToJson(value);
}

TEST(UserRecordTest, EachUserGetsItsOwnPropertiesWhateverTheUserBefore) {
  FakeUser plain(7, {"userName", "index", "role"},
                 {{"userName", Variant::FromString("Ann")}, {"index", Variant::FromInt(2)},
                  {"role", Variant::FromString("host")}});
  FakeUser other(8, {"zeta", "alpha"}, {{"zeta", Variant::FromBool(true)}, {"alpha", Variant::FromInt(1)}});
  FakeUser fewer(9, {"userName"}, {{"userName", Variant::FromString("Bo")}});
  const char kPlain[] = R"({"id":7,"name":"Ann","role":"host","rowIndex":2})";
  EXPECT_EQ(RecordJson(plain), kPlain);
  EXPECT_EQ(RecordJson(plain), kPlain);  // the same names again
  EXPECT_EQ(RecordJson(other), R"({"alpha":1,"id":8,"zeta":true})");
  EXPECT_EQ(RecordJson(fewer), R"({"id":9,"name":"Bo"})");
  EXPECT_EQ(RecordJson(plain), kPlain);
}

TEST(UserRecordTest, OfKeysThatFallTogetherTheLaterNameWins) {
  FakeUser named(3, {"name", "userName", "id"},
                 {{"name", Variant::FromString("first")}, {"userName", Variant::FromString("second")},
                  {"id", Variant::FromString("engine id")}});
  EXPECT_EQ(RecordJson(named), R"({"id":"engine id","name":"second"})");
  FakeUser reversed(4, {"userName", "name"},
                    {{"userName", Variant::FromString("second")}, {"name", Variant::FromString("first")}});
  EXPECT_EQ(RecordJson(reversed), R"({"id":4,"name":"first"})");
}

TEST(UserRecordTest, MissingNamesAreSkippedAndUnreadablePropertiesAreNull) {
  FakeUser gaps(5, {"a", nullptr, "b"}, {{"a", Variant::FromInt(1)}});
  EXPECT_EQ(RecordJson(gaps), R"({"a":1,"b":null,"id":5})");
  FakeUser sameNamesNoGap(6, {"a", "x", "b"}, {{"x", Variant::FromInt(2)}});
  EXPECT_EQ(RecordJson(sameNamesNoGap), R"({"a":null,"b":null,"id":6,"x":2})");
}

// Beyond its real names a list gives null names, which are gaps; a count far beyond
// them costs a bounded walk, not an allocation of its size.
TEST(UserRecordTest, AHugeNameCountIsWalkedOnlyUpToTheCap) {
  FakeUser user(5, {"a", "b"}, {{"a", Variant::FromInt(1)}});
  user.ReportNameCount(0xFFFFFFFFu);
  EXPECT_EQ(RecordJson(user), R"({"a":1,"b":null,"id":5})");
}

}  // namespace
