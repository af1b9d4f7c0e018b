// The meeting, chat and hands-up services end to end through vesk-host --stdio: a
// page call reaches the simulated engine with its arguments, an engine notification
// reaches the page as its event, and the services live and die with the meeting.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/HostProcess.h"

namespace vesktest {
namespace {

// Service names used in the requests; the engine side uses its own object names, such as Meeting
// and ChatMgr.
const char kEndpoint[] = "OvRoom4CEF.Endpoint";
const char kMeeting[] = "OvRoom4CEF.Meeting";
const char kChat[] = "OvRoom4CEF.Chat";
const char kHandsupMgr[] = "OvRoom4CEF.HandsupMgr";

// The result that a successful call or registration answers with.
const char kTrueTrue[] = R"({"ResultData":true,"ResultStatus":true})";

// Every function of the three services. After the meeting quits, each must answer unhandled.
const std::vector<std::pair<const char*, std::vector<std::string>>> kServiceFunctions = {
    {kMeeting,
     {"leaveConf", "endConf", "reconnect", "id", "lock", "unlock", "sendCustomMessage", "querySTTStatusMessage",
      "setConfigDataItem", "getConfigDataItem", "startRecord", "stopRecord", "queryRecordTime", "setRecordPassword",
      "callMCU", "hungupMCU", "updateMCULayout", "setConferenceContinued", "getPropertyValue", "registerEvent",
      "setIsCommentConfigOpen", "startLive", "stopLive", "getLiveStatus", "changeLiveLayout", "pauseLive",
      "resumeLive", "changeLiveUser", "getSetting", "updateSetting", "setWaitingRoomStatus",
      "queryWaitingRoomUserList", "dropUserToWaitingRoom", "admitWaitingRoomUserToMeeting", "interactiveDataToBMS",
      "setFollowMuteForMcu"}},
    {kChat, {"registerEvent", "unregisterEvent", "sendMessage", "sendCustomMsg", "sendWaitingRoomMessage",
             "saveMessages"}},
    {kHandsupMgr,
     {"registerEvent", "unregisterEvent", "getHandsupMembers", "requestHandsup", "cancelHandsup",
      "allowClientMemberSpeak", "allowPhoneMemberSpeak", "allowLiveMemberSpeak", "inviteMemberToSpeak"}},
};

// Names are pasted in without escaping, and params must already be JSON text.
std::string Request(const std::string& service, const std::string& function, const std::string& params) {
  return R"({"serviceName":")" + service + R"(","funcName":")" + function + R"(","params":)" + params + "}";
}

// Produces the exact member order the host writes. For example, (7,"null",false) gives
// {"op":"answer","id":7,"handled":false,"result":null}.
std::string AnswerLine(long id, const std::string& result, bool handled = true) {
  return R"({"op":"answer","id":)" + std::to_string(id) + R"(,"handled":)" + (handled ? "true" : "false") +
         R"(,"result":)" + result + "}";
}

// The page's view of a success line: its query id and the event text.
std::pair<long, std::string> Delivery(const std::string& line) {
  rapidjson::Document document = ParseLine(line);
  // A line that is not an object, or has no response, is returned whole with id -1 so that it
  // shows in a failure message. When response exists, id is taken to be present.
  if (!document.IsObject() || !document.HasMember("response")) return {-1, line};
  return {document["id"].GetInt64(), document["response"].GetString()};
}

using Deliveries = std::vector<std::pair<long, std::string>>;

// One page in a joined meeting.
class MeetingFlowTest : public testing::Test {
 protected:
  void SetUp() override {
    host_.Send(R"({"op":"init","first":"app","second":"cfg"})");
    ASSERT_EQ(host_.ReadLine().value_or(""), R"({"op":"initialized","ok":true})");
    // Joining in SetUp means every test starts inside a meeting.
    Join(1);
  }

  void Join(long id) {
    // joinMeeting answers with ResultData 1.
    ASSERT_EQ(Ask(id, Request(kEndpoint, "joinMeeting", R"(["room-7"])")),
              AnswerLine(id, R"({"ResultData":1,"ResultStatus":true})"));
    // No event is registered yet, so the join must produce no extra lines.
    ASSERT_EQ(host_.SyncAndCollect(), std::vector<std::string>{});
  }

  std::string Ask(long id, const std::string& request, bool persistent = false) {
    host_.Send(QueryLine(1, id, request, persistent));
    return host_.ReadLine().value_or("<no answer>");
  }

  // Registers a persistent query for `event` through `service`.
  void Listen(long id, const char* service, const std::string& event) {
    // Builds ["event"] and makes the query persistent, so later events arrive under this id.
    ASSERT_EQ(Ask(id, Request(service, "registerEvent", "[\"" + event + "\"]"), true), AnswerLine(id, kTrueTrue));
  }

  // Sends an engine command and returns its result line.
  std::string Engine(const std::string& command) {
    // command is member text without braces, so "cmd":"calls" becomes
    // {"op":"engine","cmd":"calls"}.
    host_.Send(R"({"op":"engine",)" + command + "}");
    return host_.ReadLine().value_or("<no answer>");
  }

  // The engine's answer and the page events it causes may come in either order, so
  // both are read by `Collect`.
  void Notify(const std::string& object, const std::string& event, const std::string& args) {
    // Nothing is read here; the engineResult line is left for Collect to filter out.
    host_.Send(R"({"op":"engine","cmd":"notify","object":")" + object + R"(","event":")" + event + R"(","args":)" +
               args + "}");
  }

  // Every page event since the last call; accepted notifications are dropped, anything
  // else shows up as an id of -1.
  Deliveries Collect() {
    Deliveries deliveries;
    for (const std::string& line : host_.SyncAndCollect()) {
      // Only the exact accepted result is dropped; a rejected notification stays and appears with
      // id -1.
      if (line != R"({"op":"engineResult","result":{"ok":true}})") deliveries.push_back(Delivery(line));
    }
    return deliveries;
  }

  bool EngineWasCalled(const std::string& callJson) {
    // The check is a plain substring search over the engine's call list.
    return Engine(R"("cmd":"calls")").find(callJson) != std::string::npos;
  }

  HostProcess host_;
};

TEST_F(MeetingFlowTest, CustomMessageGoesOutAndComesBack) {
  Listen(10, kMeeting, "onReciveCustomMessage");
  EXPECT_EQ(Ask(11, Request(kMeeting, "sendCustomMessage", R"([10002.5,"hello"])")), AnswerLine(11, kTrueTrue));
  // The page passed 10002.5, and the engine is expected to receive it as [10002].
  EXPECT_TRUE(EngineWasCalled(R"({"object":"Meeting","operation":"SendCustomMessage","args":[[10002],"hello"]})"));

  Notify("Meeting", "OnReciveCustomMessage", R"([10002,"hi back"])");
  // The two notification arguments become the from and message members.
  EXPECT_EQ(Collect(), (Deliveries{{10, R"({"CallbackData":{"from":10002,"message":"hi back"}})"}}));
}

TEST_F(MeetingFlowTest, WaitingRoomStatusIsReportedToThePage) {
  Listen(10, kMeeting, "onSetWaitingRoomStatusChanged");
  EXPECT_EQ(Ask(11, Request(kMeeting, "setWaitingRoomStatus", "[true]")), AnswerLine(11, kTrueTrue));
  EXPECT_TRUE(EngineWasCalled(R"({"object":"Meeting","operation":"SetWaitingRoomStatus","args":[true]})"));
  Notify("Meeting", "OnSetWaitingRoomStatusChanged", "[true,10001]");
  EXPECT_EQ(Collect(), (Deliveries{{10, R"({"CallbackData":{"isOpen":true,"userId":10001}})"}}));
}

TEST_F(MeetingFlowTest, ChatMessageGoesOutAndAReplyComesIn) {
  Listen(20, kChat, "onRecvChatMessage");
  EXPECT_EQ(Ask(21, Request(kChat, "sendMessage", R"(["10002","hello Alice"])")), AnswerLine(21, kTrueTrue));
  EXPECT_TRUE(EngineWasCalled(R"({"object":"ChatMgr","operation":"SendChatMessage","args":["10002","hello Alice"]})"));
  // Collect must be empty because the chat send produces no event of its own.
  EXPECT_EQ(Collect(), Deliveries{});  // sending does not echo

  Notify("ChatMgr", "OnRecvChatMessage", R"(["09:30",10002,"Alice",10001,"Local User","hi"])");
  EXPECT_EQ(Collect(), (Deliveries{{20, R"({"CallbackData":{"content":"hi","receiverID":10001,)"
                                        R"("receiverName":"Local User","senderID":10002,"senderName":"Alice",)"
                                        R"("stamp":"09:30"}})"}}));
}

TEST_F(MeetingFlowTest, RaisedHandIsReportedByTheEngineAfterTheCall) {
  Listen(30, kHandsupMgr, "onRequestHandsupNotify");
  Listen(31, kHandsupMgr, "onInviteToSpeakNotify");
  EXPECT_EQ(Ask(32, Request(kHandsupMgr, "requestHandsup", R"(["may I?"])")), AnswerLine(32, kTrueTrue));
  // requestHandsup raises onRequestHandsupNotify without any notify command. The content and user
  // are checked by substring, not as the full text.
  const Deliveries raised = Collect();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].first, 30);
  EXPECT_NE(raised[0].second.find(R"("content":"may I?")"), std::string::npos) << raised[0].second;
  EXPECT_NE(raised[0].second.find(R"("userID":10001})"), std::string::npos) << raised[0].second;
  EXPECT_TRUE(EngineWasCalled(R"({"object":"HandsupMgr","operation":"RequestHandsup","args":["may I?"]})"));

  Notify("HandsupMgr", "OnInviteToSpeakNotify", "[10002,10001]");
  EXPECT_EQ(Collect(), (Deliveries{{31, R"({"CallbackData":{"fromID":10002,"invitedID":10001}})"}}));
}

TEST_F(MeetingFlowTest, QuitRemovesTheServicesAndTheNextMeetingReachesTheSameRegistrations) {
  Listen(40, kMeeting, "onQuit");
  Listen(41, kChat, "onRecvChatMessage");
  Listen(42, kHandsupMgr, "onHandsupUserListSucceed");
  // OnQuit's argument, 4, reaches the page, and the quit removes the three services.
  Notify("Meeting", "OnQuit", "[4]");
  EXPECT_EQ(Collect(), (Deliveries{{40, R"({"CallbackData":4})"}}));

  // Ids start at 101. Each function, called with mixed parameters, must answer unhandled while no
  // meeting exists.
  long id = 100;
  for (const auto& [service, functions] : kServiceFunctions) {
    for (const std::string& function : functions) {
      ++id;
      EXPECT_EQ(Ask(id, Request(service, function, R"(["x",1,true,[]])")), AnswerLine(id, "null", false))
          << service << " " << function;
    }
  }

  // Joining again brings the services back; the meeting id is now expected to be 1002.
  Join(200);
  EXPECT_EQ(Ask(201, Request(kMeeting, "id", "[]")), AnswerLine(201, R"({"ResultData":1002,"ResultStatus":true})"));
  // Registrations 41 and 42, made before the quit, must still receive events in the new meeting.
  Notify("ChatMgr", "OnRecvChatMessage", R"(["t",1,"a",2,"b","again"])");
  Notify("HandsupMgr", "OnHandsupUserListSucceed", "[]");
  EXPECT_EQ(Collect(), (Deliveries{{41, R"({"CallbackData":{"content":"again","receiverID":2,"receiverName":"b",)"
                                        R"("senderID":1,"senderName":"a","stamp":"t"}})"},
                                   {42, R"({"CallbackData":true})"}}));
}

TEST_F(MeetingFlowTest, RecordPasswordStaysOutOfLogsAndCallLog) {
  EXPECT_EQ(Ask(50, Request(kMeeting, "setRecordPassword", R"(["hunter2-record"])")), AnswerLine(50, kTrueTrue));
  // The call log must name the operation but must not contain the password.
  const std::string calls = Engine(R"("cmd":"calls")");
  EXPECT_NE(calls.find(R"("operation":"SetRecordPassword")"), std::string::npos);
  EXPECT_EQ(calls.find("hunter2-record"), std::string::npos);

  Notify("Meeting", "OnQuit", "[0]");
  // Collect drains the quit event and its engineResult before stdin is closed.
  Collect();
  EXPECT_EQ(host_.CloseAndWait(), 0);
  const std::string log = host_.StandardError();
  // The log must name the function call but must not contain the password.
  EXPECT_NE(log.find("do.it OvRoom4CEF.Meeting, func:setRecordPassword"), std::string::npos);
  EXPECT_EQ(log.find("hunter2-record"), std::string::npos);
}

}  // namespace
}  // namespace vesktest
