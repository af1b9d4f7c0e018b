// The simulated engine's call log keeps only the most recent calls, so that a
// long-running host does not grow without bound.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/SdkTestSupport.h"

namespace {

using vesktest::Engine;

constexpr uint32_t kKeptCalls = 10000;

TEST(EngineJournalTest, KeepsTheMostRecentCalls) {
  Engine(R"({"cmd":"clearCalls"})");
  vesktest::QuietGroupListener listener;
  vesksdk::IMeetingGroup* group = CreateMeetingGroup(nullptr, &listener);
  ASSERT_TRUE(group);
  // Cancelling meetings the group does not have is recorded and changes nothing.
  const uint32_t total = kKeptCalls + 5;
  for (uint32_t i = 0; i < total; ++i) group->Cancel(i);
  const std::vector<std::string> cancels = vesktest::EngineCalls("MeetingGroup", "Cancel");
  ASSERT_EQ(cancels.size(), kKeptCalls);  // the group's creation and the first five went
  EXPECT_EQ(cancels.front(), "[5]");
  EXPECT_EQ(cancels.back(), "[" + std::to_string(total - 1) + "]");
  group->ShutDown();
  Engine(R"({"cmd":"clearCalls"})");
  EXPECT_TRUE(vesktest::RecordedEngineCalls().empty());
}

}  // namespace
