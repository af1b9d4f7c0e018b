// The user and speech-to-text services end to end through vesk-host --stdio: a page
// call reaches the simulated engine with its arguments, and the engine's notifications
// come back to the page as events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostProcess.h"

namespace vesktest {
namespace {

std::string Request(const std::string& service, const std::string& function, const std::string& params) {
  return R"({"serviceName":")" + service + R"(","funcName":")" + function + R"(","params":)" + params + "}";
}

std::string AnswerLine(long id, const std::string& result) {
  return R"({"op":"answer","id":)" + std::to_string(id) + R"(,"handled":true,"result":)" + result + "}";
}

// `response` holds JSON text inside a JSON string, so callers pass it with its quotes already
// escaped as \".
std::string EventLine(long id, const std::string& escapedResponse) {
  return R"({"op":"success","id":)" + std::to_string(id) + R"(,"response":")" + escapedResponse + R"("})";
}

const char kUserService[] = "OvRoom4CEF.UserService";
const char kSttService[] = "OvRoom4CEF.SttService";
// Also the answer of any call whose result is true, not only of registrations.
const char kRegistered[] = R"({"ResultData":true,"ResultStatus":true})";

// A host with the SDK up and a joined meeting; the meeting quits before input ends.
class UserFlowTest : public testing::Test {
 protected:
  // The join answer is not checked; SyncAndCollect then drains the join's output so each test's
  // comparisons see only its own events.
  void SetUp() override {
    host_.Send(R"({"op":"init","first":"app","second":"cfg"})");
    ASSERT_EQ(host_.ReadLine().value_or(""), R"({"op":"initialized","ok":true})");
    Ask(1, Request("OvRoom4CEF.Endpoint", "joinMeeting", R"(["room-7"])"));
    host_.SyncAndCollect();
  }

  // Quits the meeting before closing input, then expects exit code 0, printing up to 4000
  // characters of standard error on failure.
  void TearDown() override {
    Engine(R"("cmd":"notify","object":"Meeting","event":"OnQuit","args":[0])");
    host_.SyncAndCollect();
    EXPECT_EQ(host_.CloseAndWait(), 0) << host_.StandardError().substr(0, 4000);
  }

  // Takes the next output line as the answer, so pending events must be drained first.
  std::string Ask(long id, const std::string& request, bool persistent = false) {
    host_.Send(QueryLine(1, id, request, persistent));
    return host_.ReadLine().value_or("<no answer>");
  }

  // Takes the next line as the engine's reply, so it relies on that reply coming before any event
  // the command triggers.
  std::string Engine(const std::string& members) {
    host_.Send(R"({"op":"engine",)" + members + "}");
    return host_.ReadLine().value_or("<no answer>");
  }

  // Substring search of the whole call log, which is not cleared between checks.
  bool EngineReceived(const std::string& call) {
    return Engine(R"("cmd":"calls")").find(call) != std::string::npos;
  }

  HostProcess host_;
};

TEST_F(UserFlowTest, ArrivingChangingAndLeavingUsersReachThePage) {
  EXPECT_EQ(Ask(10, Request(kUserService, "registerEvent", R"(["onUserAdded"])"), true), AnswerLine(10, kRegistered));
  EXPECT_EQ(Ask(11, Request(kUserService, "registerEvent", R"(["onUserPropertiesChanged"])"), true),
            AnswerLine(11, kRegistered));
  EXPECT_EQ(Ask(12, Request(kUserService, "registerEvent", R"(["onUserRemoved"])"), true),
            AnswerLine(12, kRegistered));

  // A user arrives.
  Engine(R"("cmd":"notify","object":"UserService","event":"OnUserAdded","args":[[{"id":20001,"userName":"Dan"}]])");
  // Fields the engine left out are filled in the event, e.g. role attendee, terminalType pc and
  // empty powers; the user count below becomes 5.
  EXPECT_EQ(host_.SyncAndCollect(),
            std::vector<std::string>{EventLine(
                10, R"({\"CallbackData\":[{\"audioState\":0,\"id\":20001,\"isHandsUp\":false,\"isOnline\":true,)"
                    R"(\"isPhoneUser\":false,\"isSelf\":false,\"joinTime\":1700000020001,\"name\":\"Dan\",)"
                    R"(\"powers\":[],\"role\":\"attendee\",\"rowIndex\":4,\"terminalType\":\"pc\",\"videoState\":0}]})")});
  EXPECT_EQ(Ask(20, Request(kUserService, "getUserCount", "[]")),
            AnswerLine(20, R"({"ResultData":5,"ResultStatus":true})"));

  // The page grants a power: the engine is called, then reports the property change.
  EXPECT_EQ(Ask(21, Request(kUserService, "setPowers", "[20001,[3]]")), AnswerLine(21, kRegistered));
  // The property event reports powers going from [] to [3]; the call log is checked only
  // afterwards.
  EXPECT_EQ(host_.SyncAndCollect(),
            std::vector<std::string>{EventLine(
                11, R"({\"CallbackData\":{\"update\":[{\"PropName\":\"powers\",\"PropNewValue\":[3],)"
                    R"(\"PropOldValue\":[]}],\"user\":20001}})")});
  EXPECT_TRUE(EngineReceived(R"({"object":"UserService","operation":"SetPowers","args":[20001,[3]]})"));

  // The page removes the user.
  EXPECT_EQ(Ask(22, Request(kUserService, "kickoutUserByID", "[20001]")), AnswerLine(22, kRegistered));
  // Removal produces the onUserRemoved event with the id list, and the count drops from 5 to 4.
  EXPECT_EQ(host_.SyncAndCollect(), std::vector<std::string>{EventLine(12, R"({\"CallbackData\":[20001]})")});
  EXPECT_TRUE(EngineReceived(R"({"object":"UserService","operation":"KickoutUserByID","args":[20001]})"));
  EXPECT_EQ(Ask(23, Request(kUserService, "getUserCount", "[]")),
            AnswerLine(23, R"({"ResultData":4,"ResultStatus":true})"));
}

TEST_F(UserFlowTest, RoleFailuresReachThePage) {
  Ask(10, Request(kUserService, "registerEvent", R"(["onSwitchRoleFailed"])"), true);
  EXPECT_EQ(Ask(11, Request(kUserService, "switchPower", "[10002,10003,1]")), AnswerLine(11, kRegistered));
  EXPECT_TRUE(EngineReceived(R"({"object":"UserService","operation":"SwitchPower","args":[10002,10003,1]})"));
  // Of the four args, 5, 1 and 2 become error, from and to; the null fourth does not appear in the
  // event.
  Engine(R"("cmd":"notify","object":"UserService","event":"OnSwitchRoleFailed","args":[5,1,2,null])");
  EXPECT_EQ(host_.SyncAndCollect(),
            std::vector<std::string>{EventLine(10, R"({\"CallbackData\":{\"error\":5,\"from\":1,\"to\":2}})")});
}

TEST_F(UserFlowTest, SubtitlesStartAndTheChargeMessageReachesThePage) {
  EXPECT_EQ(Ask(10, Request(kSttService, "registerEvent", R"(["onSendChargeMessage"])"), true),
            AnswerLine(10, kRegistered));
  // Both calls answer true and reach the engine with their arguments unchanged.
  EXPECT_EQ(Ask(11, Request(kSttService, "setSourceLang", R"(["en-US"])")), AnswerLine(11, kRegistered));
  EXPECT_EQ(Ask(12, Request(kSttService, "startSubtitle", "[true]")), AnswerLine(12, kRegistered));
  EXPECT_TRUE(EngineReceived(R"({"object":"SttService","operation":"SetSourceLang","args":["en-US"]})"));
  EXPECT_TRUE(EngineReceived(R"({"object":"SttService","operation":"StartSubtitle","args":[true]})"));

  // A string argument comes through as a string CallbackData.
  Engine(R"("cmd":"notify","object":"SttService","event":"OnSendChargeMessage","args":["subtitles are charged"])");
  EXPECT_EQ(host_.SyncAndCollect(),
            std::vector<std::string>{EventLine(10, R"({\"CallbackData\":\"subtitles are charged\"})")});

  // setResult makes the engine's StopSubtitle return false; the page then gets ResultData false
  // while ResultStatus stays true.
  Engine(R"("cmd":"setResult","object":"SttService","operation":"StopSubtitle","value":false)");
  EXPECT_EQ(Ask(13, Request(kSttService, "stopSubtitle", "[]")),
            AnswerLine(13, R"({"ResultData":false,"ResultStatus":true})"));
}

}  // namespace
}  // namespace vesktest
