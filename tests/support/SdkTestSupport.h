// Shared pieces of the service tests: JSON helpers, the simulated engine's control,
// and a fixture with the SDK up and one page calling it.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "include/cef_values.h"
#include "support/FakeBrowser.h"
#include "vesk/engine/IMeetingGroup.h"

namespace vesktest {

std::string ToJson(const CefRefPtr<CefValue>& value);
// The same JSON with sorted keys and compact numbers, as the SDK writes it.
std::string Normalized(const std::string& json);
// Runs what the engine queued for the UI thread (the test's thread).
void PumpUiQueue();

std::string Engine(const std::string& command);
// Emits an engine notification and delivers it.
void NotifyEngine(const std::string& object, const std::string& event, const std::string& argsJson);
// Scripts the return value of an engine operation.
void ScriptEngine(const std::string& object, const std::string& operation, const std::string& valueJson);

// A meeting-group listener for tests that create a group directly and ignore its reports.
class QuietGroupListener : public vesksdk::IMeetingGroupEvent {
 public:
  void OnMeetingJoined(vesksdk::IMeeting*, bool) override {}
  void OnJoinFailed(const char*, int32_t, const char*) override {}
  void OnPeriodicTick() override {}
};

struct RecordedCall {
  std::string object;
  std::string operation;
  std::string args;  // normalised JSON
};
// Every call the engine received, in order.
std::vector<RecordedCall> RecordedEngineCalls();
// The argument lists of the calls of `object`.`operation`, in order.
std::vector<std::string> EngineCalls(const std::string& object, const std::string& operation);

// The SDK initialised, seen from one page in its own window. Any meeting the test
// joined ends before the SDK goes down, as in the client.
class SdkPageTest : public testing::Test {
 protected:
  explicit SdkPageTest(cef_window_handle_t window) : browser_(new FakeBrowser(window)) {}

  void SetUp() override;
  void TearDown() override;

  // Joins a meeting and lets the engine report it.
  void Join();

  // The result value the call left, as JSON ("null" when it wrote nothing).
  std::string Call(const std::string& service, const std::string& function, const std::string& params,
                   CefRefPtr<CefMessageRouterBrowserSide::Callback> callback = nullptr, bool* found = nullptr);
  // Registers for `event` through `service` with a persistent query.
  CefRefPtr<FakeCallback> Listen(const std::string& service, const std::string& event);

  CefRefPtr<FakeBrowser> browser_;
  int64 queryId_ = 0;
};

}  // namespace vesktest
