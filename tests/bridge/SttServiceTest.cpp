// The speech-to-text service of a joined meeting, through the SDK's exports and the
// simulated engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/TaskQueue.h"
#include "VeskEngineControl.h"
#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "include/cef_parser.h"
#include "support/Answers.h"
#include "support/FakeBrowser.h"
#include "support/SdkTestSupport.h"
#include "support/LogCapture.h"
#include "vesk/Vesk4CEFSDK.h"

namespace {

using vesktest::FakeBrowser;
using vesktest::FakeCallback;
using vesktest::LogCapture;
using vesktest::kFalseTrue;
using vesktest::kTrueTrue;

const char kSttService[] = "OvRoom4CEF.SttService";

using vesktest::Engine;
using vesktest::PumpUiQueue;

// "Operation[args]" of every call the engine received on `object` (all operations when
// `operation` is empty), in order.
std::vector<std::string> EngineCalls(const std::string& object, const std::string& operation) {
  // Unlike the vesktest::EngineCalls the stream tests compare with bare argument lists, each entry
  // here is the operation name joined to its arguments, e.g. SetEventHandler[true], so a single
  // list can check order across operations.
  std::vector<std::string> found;
  for (const vesktest::RecordedCall& call : vesktest::RecordedEngineCalls()) {
    if (call.object == object && (operation.empty() || call.operation == operation)) {
      found.push_back(call.operation + call.args);
    }
  }
  return found;
}

// The SDK, and a meeting when a test joins one; the meeting ends before the SDK goes down.
class SttServiceTest : public vesktest::SdkPageTest {
 protected:
  SttServiceTest() : SdkPageTest(0x7801) {}

  // Raises the engine's meeting-quit notification, which ends the meeting and with it the speech
  // service's handler.
  static void Quit() { vesktest::NotifyEngine("Meeting", "OnQuit", "[0]"); }

  std::string Stt(const std::string& function, const std::string& params = "[]") {
    return Call(kSttService, function, params);
  }

  // Calls with one dummy argument and no callback only to learn, through the out flag, whether the
  // SDK knows the function; the answer itself is discarded.
  bool IsRegistered(const std::string& function) {
    bool found = false;
    Call(kSttService, function, "[\"x\"]", nullptr, &found);
    return found;
  }

  static void Script(const std::string& object, const std::string& operation, const std::string& valueJson) {
    vesktest::ScriptEngine(object, operation, valueJson);
  }
};

struct SttCallCase {
  const char* function;
  const char* params;
  const char* engineCall;  // operation and arguments as the engine recorded them
};

class SttServiceCallTest : public SttServiceTest, public testing::WithParamInterface<SttCallCase> {};

TEST_P(SttServiceCallTest, ReachesTheEngineAndAnswersItsVerdictAsData) {
  const SttCallCase& c = GetParam();
  Join();
  // Cuts the operation name off at the first bracket, e.g. SetSourceLang["en-US"] gives
  // SetSourceLang.
  const std::string operation = std::string(c.engineCall).substr(0, std::string(c.engineCall).find('['));
  EXPECT_EQ(Stt(c.function, c.params), kTrueTrue);
  EXPECT_EQ(EngineCalls("SttService", operation), std::vector<std::string>{c.engineCall});
  // Scripting the same operation to return false shows the answer carries the engine's verdict as
  // data while the call itself still succeeds.
  Script("SttService", operation, "false");
  EXPECT_EQ(Stt(c.function, c.params), kFalseTrue);
}

TEST_P(SttServiceCallTest, WithoutTheServiceAnswersFalseDataAndCallsNothing) {
  const SttCallCase& c = GetParam();
  // Without the service the answer is false data, not the failure without data that a missing
  // stream service gives, and no engine operation is touched.
  Script("Meeting", "GetSttService", "null");
  Join();
  EXPECT_EQ(Stt(c.function, c.params), kFalseTrue);
  EXPECT_TRUE(EngineCalls("SttService", "").empty());
}

INSTANTIATE_TEST_SUITE_P(Functions, SttServiceCallTest,
                         testing::Values(SttCallCase{"setSourceLang", R"(["en-US"])", R"(SetSourceLang["en-US"])"},
                                         SttCallCase{"setSourceLang", "[]", R"(SetSourceLang[""])"},
                                         SttCallCase{"setSourceLang", "[42]", R"(SetSourceLang[""])"},
                                         SttCallCase{"startSubtitle", "[true]", "StartSubtitle[true]"},
                                         SttCallCase{"startSubtitle", "[]", "StartSubtitle[false]"},
                                         SttCallCase{"stopSubtitle", "[]", "StopSubtitle[]"},
                                         SttCallCase{"startTranslate", R"(["\u4e2d\u6587"])",
                                                     "StartTranslate[\"\xE4\xB8\xAD\xE6\x96\x87\"]"},
                                         SttCallCase{"stopTranslate", R"(["ignored"])", "StopTranslate[]"}));

TEST_F(SttServiceTest, RegistersItsFunctionsWithoutMinimumsAndNoUnregisterEvent) {
  Join();
  for (const char* function : {"setSourceLang", "startSubtitle", "stopSubtitle", "startTranslate", "stopTranslate"}) {
    // Each function called with no arguments gets past the argument-count check; registerEvent
    // needs at least one, and unregisterEvent is not exported at all.
    EXPECT_NE(Stt(function), R"({"ResultData":"too few params","ResultStatus":false})") << function;
  }
  EXPECT_EQ(Stt("registerEvent"), R"({"ResultData":"too few params","ResultStatus":false})");
  EXPECT_FALSE(IsRegistered("unregisterEvent"));
}

TEST_F(SttServiceTest, AttachesOnJoinAndDetachesFromTheServiceTheMeetingHoldsAtTheEnd) {
  LogCapture log;
  Join();
  EXPECT_TRUE(log.Contains("OvSttServiceHandler ctor."));
  EXPECT_FALSE(log.Contains("_sttService is nullptr"));
  // Joining attaches the handler exactly once.
  EXPECT_EQ(EngineCalls("SttService", "SetEventHandler"), std::vector<std::string>{"SetEventHandler[true]"});

  Quit();
  EXPECT_TRUE(log.Contains("OvSttServiceHandler dtor."));
  EXPECT_EQ(EngineCalls("SttService", "SetEventHandler"),
            (std::vector<std::string>{"SetEventHandler[true]", "SetEventHandler[false]"}));
  // GetSttService is asked on join and again on quit, so detaching uses whatever service the
  // meeting holds at that moment.
  EXPECT_EQ(EngineCalls("Meeting", "GetSttService").size(), 2u);  // asked again on the way out
  // After the quit the service's functions are no longer registered.
  EXPECT_FALSE(IsRegistered("startSubtitle"));
}

TEST_F(SttServiceTest, MeetingWithoutTheServiceIsLoggedAndNeverAttached) {
  Script("Meeting", "GetSttService", "null");
  LogCapture log;
  Join();
  EXPECT_TRUE(log.Contains("_sttService is nullptr"));
  Quit();
  EXPECT_TRUE(log.Contains("OvSttServiceHandler dtor."));
  // The handler is still destroyed on quit, but with no service it never calls SetEventHandler or
  // any other operation.
  EXPECT_TRUE(EngineCalls("SttService", "").empty());
}

TEST_F(SttServiceTest, ChargeMessageReachesThePageAsText) {
  Join();
  CefRefPtr<FakeCallback> charged = new FakeCallback();
  Call(kSttService, "registerEvent", R"(["onSendChargeMessage"])", charged);
  // Each notification is pumped through the UI queue before the next one, so the single recorded
  // success belongs to the first text.
  for (const char* args : {R"(["2 minutes used"])", R"([""])", "[null]", "[]"}) {
    Engine(R"({"cmd":"notify","object":"SttService","event":"OnSendChargeMessage","args":)" + std::string(args) +
           "}");
    PumpUiQueue();
  }
  // Empty and missing texts fire nothing.
  EXPECT_EQ(charged->successes, std::vector<std::string>{R"({"CallbackData":"2 minutes used"})"});
}

}  // namespace
