// End-to-end tests of vesk-host --stdio: page queries in, answers, events and engine
// calls out, through a real child process.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "host/HostProcess.h"

namespace vesktest {
namespace {

// The service and function names are pasted in without escaping, and params must already be JSON
// text. For example, ("S","f","[1]") gives {"serviceName":"S","funcName":"f","params":[1]}.
std::string Request(const std::string& service, const std::string& function, const std::string& params) {
  return R"({"serviceName":")" + service + R"(","funcName":")" + function + R"(","params":)" + params + "}";
}

const char kEndpoint[] = "OvRoom4CEF.Endpoint";

// host_ is a member, so each test starts a fresh child process, which SetUp initializes.
class HostProtocolTest : public testing::Test {
 protected:
  void SetUp() override {
    host_.Send(R"({"op":"init","first":"app","second":"cfg"})");
    // If init fails, ASSERT stops the test there; value_or("") turns a timeout into a mismatch
    // rather than an exception.
    ASSERT_EQ(host_.ReadLine().value_or(""), R"({"op":"initialized","ok":true})");
  }

  // Sends a query and returns its answer line.
  std::string Ask(long id, const std::string& request, bool persistent = false, int browser = 1) {
    // The next line is taken as the answer, so any event the host writes before it would be
    // misread as the answer.
    host_.Send(QueryLine(browser, id, request, persistent));
    return host_.ReadLine().value_or("<no answer>");
  }

  HostProcess host_;
};

TEST_F(HostProtocolTest, JoinFlowReachesEngineAndFiresJoinedEvent) {
  // persistent is true, so query 1 stays open and can later carry the joined event as a success
  // line.
  EXPECT_EQ(Ask(1, Request(kEndpoint, "registerEvent", R"(["onJoinedSuccess"])"), true),
            R"({"op":"answer","id":1,"handled":true,"result":{"ResultData":true,"ResultStatus":true}})");
  EXPECT_EQ(Ask(2, Request(kEndpoint, "joinMeeting", R"(["room-42"])")),
            R"({"op":"answer","id":2,"handled":true,"result":{"ResultData":1,"ResultStatus":true}})");
  // The event comes after the join answer and is only collected by sync. Its response is a JSON
  // string holding CallbackData.
  EXPECT_EQ(host_.SyncAndCollect(),
            std::vector<std::string>{R"({"op":"success","id":1,"response":"{\"CallbackData\":true}"})"});

  host_.Send(R"({"op":"engine","cmd":"calls"})");
  const std::string calls = host_.ReadLine().value_or("");
  // The init arguments from SetUp, "app" and "cfg", must have reached the engine's Create call.
  EXPECT_NE(calls.find(R"({"object":"MeetingGroup","operation":"Create","args":["app","cfg"]})"), std::string::npos);
  EXPECT_NE(calls.find(R"({"object":"MeetingGroup","operation":"Join","args":["room-42"]})"), std::string::npos);
}

TEST_F(HostProtocolTest, ScriptedJoinFailureFiresJoinFailedWithCode) {
  Ask(1, Request(kEndpoint, "registerEvent", R"(["onJoinFailed"])"), true);
  // Scripts the next join to fail with code 7, which the page must receive as CallbackData.
  host_.Send(R"({"op":"engine","cmd":"failJoin","code":7})");
  EXPECT_EQ(host_.ReadLine().value_or(""), R"({"op":"engineResult","result":{"ok":true}})");
  Ask(2, Request(kEndpoint, "joinMeeting", R"(["room"])"));
  EXPECT_EQ(host_.SyncAndCollect(),
            std::vector<std::string>{R"({"op":"success","id":1,"response":"{\"CallbackData\":7}"})"});
}

TEST_F(HostProtocolTest, EngineNotificationThroughControlReachesPage) {
  Ask(1, Request(kEndpoint, "registerEvent", R"(["onJoinFailed"])"), true);
  host_.Send(R"({"op":"engine","cmd":"notify","object":"MeetingGroup","event":"OnJoinFailed","args":["x",12,"r"]})");
  // The engineResult acknowledgement is skipped. The test expects the second notification
  // argument, 12, to become CallbackData.
  host_.ReadLine();
  EXPECT_EQ(host_.SyncAndCollect(),
            std::vector<std::string>{R"({"op":"success","id":1,"response":"{\"CallbackData\":12}"})"});
  // An object the engine does not know is rejected with an error naming it.
  host_.Send(R"({"op":"engine","cmd":"notify","object":"Nobody","event":"OnX"})");
  EXPECT_EQ(host_.ReadLine().value_or(""),
            R"({"op":"engineResult","result":{"ok":false,"error":"unknown object: Nobody"}})");
}

TEST_F(HostProtocolTest, RoomEventsTargetOneWindowAndCancelledQueriesHearNothing) {
  // Binds browser 2 to window handle 4242; the acknowledgement line is skipped.
  host_.Send(R"({"op":"browser","browser":2,"hwnd":4242})");
  host_.ReadLine();
  const std::string registration = Request("OvRoom4CEF.Event", "registerEvent", R"(["notice"])");
  Ask(10, registration, true, 1);
  Ask(20, registration, true, 2);

  // Because the event names hwnd 4242, only browser 2's registration (id 20) gets it; browser 1's
  // id 10 does not. The n2jResult follows the delivery.
  host_.Send(R"({"op":"n2j","name":"notice","data":{"k":1},"hwnd":4242})");
  EXPECT_EQ(host_.SyncAndCollect(),
            (std::vector<std::string>{R"({"op":"success","id":20,"response":"{\"CallbackData\":{\"k\":1}}"})",
                                      R"({"op":"n2jResult","delivered":true})"}));

  // After id 10 is cancelled, an event without hwnd still reaches only id 20.
  host_.Send(R"({"op":"cancel","id":10})");
  host_.ReadLine();
  host_.Send(R"({"op":"n2j","name":"notice","data":"all"})");
  EXPECT_EQ(host_.SyncAndCollect(),
            (std::vector<std::string>{R"({"op":"success","id":20,"response":"{\"CallbackData\":\"all\"}"})",
                                      R"({"op":"n2jResult","delivered":true})"}));
}

TEST_F(HostProtocolTest, DivFunctionsReportProcessMessagesEvenWhenUnknown) {
  // The request here is a JSON array, not the object form that Request builds. The host still
  // sends a processMessage to browser 1 before its unhandled answer.
  host_.Send(QueryLine(1, 5, R"(["OvRoom4CEF.StreamService","removeStreamView",["div9"]])"));
  EXPECT_EQ(host_.ReadLine().value_or(""),
            R"({"op":"processMessage","browser":1,"name":"UnregisterDIV","args":["div9"]})");
  EXPECT_EQ(host_.ReadLine().value_or(""), R"({"op":"answer","id":5,"handled":false,"result":null})");
}

TEST_F(HostProtocolTest, HostileInputGetsDefinedAnswers) {
  struct Case {
    std::string line;
    std::string answer;
  };
  // Each line must get exactly one answer, with nothing left over for the next case.
  const Case cases[] = {
      {"not json", R"({"op":"error","message":"not a JSON object"})"},
      {R"({"op":"fly"})", R"({"op":"error","message":"unknown op: fly"})"},
      {QueryLine(1, 1, "{broken"), R"({"op":"answer","id":1,"handled":false,"result":null})"},
      {QueryLine(1, 2, std::string(100000, '[')), R"({"op":"answer","id":2,"handled":false,"result":null})"},
      {QueryLine(1, 3, Request(kEndpoint, "cancelMeeting", "[1e308]")),
       R"({"op":"answer","id":3,"handled":true,"result":{"ResultData":false,"ResultStatus":true}})"},
      {QueryLine(1, 4, Request(kEndpoint, "startTimer", R"([{},[],null])")),
       R"({"op":"answer","id":4,"handled":true,"result":{"ResultStatus":false}})"},
      {QueryLine(1, 5, Request(kEndpoint, "joinMeeting", "[]")),
       R"({"op":"answer","id":5,"handled":true,"result":{"ResultData":"too few params","ResultStatus":false}})"},
  };
  for (const Case& c : cases) {
    host_.Send(c.line);
    EXPECT_EQ(host_.ReadLine().value_or("<none>"), c.answer) << c.line.substr(0, 80);
  }
  // Invalid UTF-8 inside a JSON string of the protocol line itself.
  host_.Send(std::string(R"({"op":"query","browser":1,"id":6,"request":")") + "\xff\xfe" + "\"}");
  EXPECT_NE(host_.ReadLine().value_or(""), "");
  EXPECT_EQ(host_.SyncAndCollect(), std::vector<std::string>{});
}

TEST_F(HostProtocolTest, SecretsStayOutOfTheLogAndTimersPrintToStderr) {
  // The second parameter is the password that must stay out of the log.
  Ask(1, Request("OvRoom4CEF.NetworkConnService", "setUsernameAndPassword", R"(["wifi","hunter2","guid"])"));
  Ask(2, Request(kEndpoint, "startTimer", R"(["beat",0,1])"));
  // A delay-0 timer fires at once, on the timer thread, onto stderr.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // stderr is polled every 5 ms for up to 10 s. The loop ends either way, and the TimerCallback
  // check below decides the outcome.
  while (host_.StandardError().find(" beat\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  host_.Send(R"({"op":"uninit"})");
  EXPECT_EQ(host_.ReadLine().value_or(""), R"({"op":"uninitialized"})");
  // After uninit, queries are no longer handled.
  EXPECT_EQ(Ask(3, Request(kEndpoint, "getVersion", "[]")),
            R"({"op":"answer","id":3,"handled":false,"result":null})");
  // Closing stdin must end the host with status 0; only then is the log read, so it is complete.
  EXPECT_EQ(host_.CloseAndWait(), 0);

  const std::string log = host_.StandardError();
  EXPECT_NE(log.find("do.it OvRoom4CEF.NetworkConnService, func:setUsernameAndPassword"), std::string::npos);
  EXPECT_EQ(log.find("hunter2"), std::string::npos);
  EXPECT_NE(log.find("TimerCallback: "), std::string::npos);
}

}  // namespace
}  // namespace vesktest
