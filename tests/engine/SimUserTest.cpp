// A simulated participant's property reads: by the names its own list hands out, in
// any order, and by other texts of the same name.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/SdkTestSupport.h"
#include "vesk/engine/IMeeting.h"
#include "vesk/engine/IMeetingGroup.h"
#include "vesk/engine/IOvUserService.h"

namespace {

using vesksdk::Variant;

class JoinedListener final : public vesktest::QuietGroupListener {
 public:
  void OnMeetingJoined(vesksdk::IMeeting* joined, bool) override { meeting = joined; }
  vesksdk::IMeeting* meeting = nullptr;
};

// A property's value as text, or "none" when it cannot be read.
std::string Read(OvRoomCore::IOvUser& user, const char* name) {
  Variant value;
  if (!user.GetProperty(name, value)) return "none";
  switch (value.vt) {
    case vesksdk::VT_INT: return std::to_string(value.value.intVal);
    case vesksdk::VT_UINT: return std::to_string(value.value.uintVal);
    case vesksdk::VT_BOOL: return value.value.boolVal ? "true" : "false";
    case vesksdk::VT_STRING: return value.value.strVal;
    default: return "other";
  }
}

class SimUserTest : public testing::Test {
 protected:
  void SetUp() override {
    group_ = CreateMeetingGroup(nullptr, &joined_);
    group_->Join("room");
    vesktest::PumpUiQueue();
    ASSERT_NE(joined_.meeting, nullptr);
    user_ = joined_.meeting->GetUserService()->GetSelf();
    ASSERT_NE(user_, nullptr);
  }
  void TearDown() override {
    if (group_) group_->ShutDown();
    vesktest::PumpUiQueue();
  }

  JoinedListener joined_;
  vesksdk::IMeetingGroup* group_ = nullptr;
  OvRoomCore::IOvUser* user_ = nullptr;
};

TEST_F(SimUserTest, ListedNamesReadTheirOwnValuesInAnyOrder) {
  OvRoomCore::IOvNameList* names = user_->GetPropertyNames();
  ASSERT_NE(names, nullptr);
  const uint32_t count = names->GetCount();
  ASSERT_GE(count, 3u);
  // The expected values, read by copies of the names' texts.
  std::vector<std::string> expected;
  for (uint32_t i = 0; i < count; ++i) expected.push_back(Read(*user_, std::string(names->GetName(i)).c_str()));
  // In list order, backwards, each twice, and skipping about.
  std::vector<uint32_t> order;
  for (uint32_t i = 0; i < count; ++i) order.push_back(i);
  for (uint32_t i = count; i-- > 0;) order.insert(order.end(), {i, i});
  order.insert(order.end(), {count - 1, 0, 2, 1, count - 1});
  for (uint32_t i : order) EXPECT_EQ(Read(*user_, names->GetName(i)), expected[i]) << names->GetName(i);
  EXPECT_EQ(Read(*user_, "no such property"), "none");
  EXPECT_EQ(Read(*user_, nullptr), "none");
  names->Release();
}

}  // namespace
