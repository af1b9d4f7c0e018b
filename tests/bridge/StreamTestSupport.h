// Shared pieces of the stream-service tests: the answers the stream functions give,
// and the checks their tables of page calls and engine events run.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Answers.h"
#include "support/SdkTestSupport.h"

namespace vesktest {

// Failure without data: the answer of every stream function without the engine's
// stream service.
inline constexpr char kNoService[] = R"({"ResultStatus":false})";

// An engine notification and the page event it becomes.
struct StreamEventCase {
  const char* engineEvent;
  const char* args;
  const char* pageEvent;
  const char* payload;  // "CallbackData", sorted keys
};

class StreamPageTest : public SdkPageTest {
 protected:
  using SdkPageTest::SdkPageTest;

  // In a joined meeting, `service`.`c.function` with `c.params` answers `c.answer` and
  // reaches the engine's `object`.`c.operation` exactly once, with `c.engineArgs`.
  template <class CallCase>
  void ExpectCallReachesEngine(const std::string& service, const std::string& object, const CallCase& c) {
    Join();
    EXPECT_EQ(Call(service, c.function, c.params), c.answer);
    EXPECT_EQ(EngineCalls(object, c.operation), std::vector<std::string>{c.engineArgs});
  }

  // In a meeting whose engine offers no stream service, the call fails without data.
  void ExpectFailsWithoutStreamService(const std::string& service, const std::string& function,
                                       const std::string& params) {
    ScriptEngine("Meeting", "GetStreamService", "null");
    Join();
    EXPECT_EQ(Call(service, function, params), kNoService);
  }

  // In a joined meeting, the engine's `c.engineEvent` reaches the page's listener of
  // `service`.`c.pageEvent` once, carrying `c.payload`.
  void ExpectEventReachesPage(const std::string& service, const StreamEventCase& c) {
    Join();
    CefRefPtr<FakeCallback> listener = Listen(service, c.pageEvent);
    NotifyEngine("StreamService", c.engineEvent, c.args);
    EXPECT_EQ(listener->successes, std::vector<std::string>{std::string(R"({"CallbackData":)") + c.payload + "}"});
  }
};

}  // namespace vesktest
