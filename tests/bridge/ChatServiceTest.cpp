// The chat service of a joined meeting, through the SDK's exports and the simulated
// engine: sends, received messages and captions as page events.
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
using vesktest::kTooFew;
using vesktest::kTrueTrue;

// The page-side object names: chat functions go to kChat, and joining a meeting goes to kEndpoint.
const char kChat[] = "OvRoom4CEF.Chat";
const char kEndpoint[] = "OvRoom4CEF.Endpoint";

// The answer to a send when the engine's chat manager returns false.
const char kFalseStatus[] = R"({"ResultStatus":false})";

using vesktest::Engine;
using vesktest::EngineCalls;
using vesktest::Normalized;
using vesktest::PumpUiQueue;

// A joined meeting's chat seen from one page.
class ChatServiceTest : public vesktest::SdkPageTest {
 protected:
  ChatServiceTest() : SdkPageTest(0x7101) {}

  // Every chat test starts inside a joined meeting.
  void SetUp() override {
    SdkPageTest::SetUp();
    Join();
  }

  // Calls `function` on the chat object with a JSON array of parameters and returns the answer
  // text.
  std::string Chat(const std::string& function, const std::string& params) { return Call(kChat, function, params); }
  CefRefPtr<FakeCallback> Listen(const std::string& event) { return SdkPageTest::Listen(kChat, event); }
  // Makes the simulated engine's ChatMgr raise `event` with the given JSON arguments, as an engine
  // notification.
  static void Notify(const std::string& event, const std::string& argsJson) {
    vesktest::NotifyEngine("ChatMgr", event, argsJson);
  }
};

// ---- sends ----

struct SendCase {
  const char* function;
  const char* params;
  const char* operation;  // of the engine's chat manager
  const char* engineArgs;
};

class ChatSendTest : public ChatServiceTest, public testing::WithParamInterface<SendCase> {};

TEST_P(ChatSendTest, PassesBothTextsAndAnswersTheEngineFlag) {
  const SendCase& c = GetParam();
  // Clearing first leaves only this send among the recorded calls, so exactly one call with the
  // normalized arguments is expected; the [5,{}] case shows that parameters that are not strings
  // reach the engine as empty strings.
  Engine(R"({"cmd":"clearCalls"})");
  EXPECT_EQ(Chat(c.function, c.params), kTrueTrue);
  EXPECT_EQ(EngineCalls("ChatMgr", c.operation), std::vector<std::string>{Normalized(c.engineArgs)});

  // With the manager's result set to false, the same call answers kFalseStatus, so the answer
  // follows the engine's flag.
  Engine(R"({"cmd":"setResult","object":"ChatMgr","operation":")" + std::string(c.operation) + R"(","value":false})");
  EXPECT_EQ(Chat(c.function, c.params), kFalseStatus);
}

// The chat message crosses to the engine as UTF-16 (the engine's log shows it converted
// back), so characters outside the basic plane must survive the trip.
INSTANTIATE_TEST_SUITE_P(
    Functions, ChatSendTest,
    testing::Values(
        SendCase{"sendMessage", "[\"all\",\"h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80\"]", "SendChatMessage",
                 "[\"all\",\"h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80\"]"},
        SendCase{"sendMessage", R"(["10002",""])", "SendChatMessage", R"(["10002",""])"},
        SendCase{"sendMessage", R"([5,{}])", "SendChatMessage", R"(["",""])"},
        SendCase{"sendCustomMsg", "[\"10002\",\"{\\\"k\\\":\\\"\xC3\xBC\\\"}\"]", "SendCustomMsg",
                 "[\"10002\",\"{\\\"k\\\":\\\"\xC3\xBC\\\"}\"]"},
        SendCase{"sendWaitingRoomMessage", R"(["waiting","please hold"])", "SendWaitingRoomMessage",
                 R"(["waiting","please hold"])"}));

TEST_F(ChatServiceTest, TooFewParametersNeverReachTheEngine) {
  Engine(R"({"cmd":"clearCalls"})");
  // Each of these needs more than one parameter, and registerEvent needs at least one; the empty
  // call list confirms that none of them reached the engine.
  for (const char* function : {"sendMessage", "sendCustomMsg", "sendWaitingRoomMessage", "unregisterEvent"}) {
    EXPECT_EQ(Chat(function, R"(["only"])"), kTooFew) << function;
  }
  EXPECT_EQ(Chat("registerEvent", "[]"), kTooFew);
  EXPECT_EQ(Engine(R"({"cmd":"calls"})"), R"({"ok":true,"calls":[]})");
}

TEST_F(ChatServiceTest, SaveMessagesCallsNothingAndAnswersNothing) {
  Engine(R"({"cmd":"clearCalls"})");
  // saveMessages answers JSON null with or without parameters and makes no engine call.
  EXPECT_EQ(Chat("saveMessages", "[]"), "null");
  EXPECT_EQ(Chat("saveMessages", R"(["file.txt",1])"), "null");
  EXPECT_EQ(Engine(R"({"cmd":"calls"})"), R"({"ok":true,"calls":[]})");
}

// ---- events ----

struct MessageCase {
  const char* notification;
  const char* event;
  bool captions;  // speech-to-text events carry the two languages
};

class ChatEventTest : public ChatServiceTest, public testing::WithParamInterface<MessageCase> {};

TEST_P(ChatEventTest, ReceivedMessageBecomesItsRecord) {
  const MessageCase& c = GetParam();
  auto listener = Listen(c.event);
  // The arguments in order are stamp, sender id, sender name, receiver id, receiver name, content,
  // source language and target language; only caption events put the last two into the record.
  Notify(c.notification, R"(["12:00:01",10002,"Alice",4000000000,"Everyone","hi \u00fc","zh","en"])");
  const std::string languages = c.captions ? R"("dstLang":"en",)" : "";
  const std::string source = c.captions ? R"("srcLang":"zh",)" : "";
  // Ids are 32-bit integers, so an unsigned id above 2^31 arrives negative.
  const std::string record = std::string(R"({"content":"hi )") + "\xC3\xBC" + R"(",)" + languages +
                             R"("receiverID":-294967296,"receiverName":"Everyone","senderID":10002,)" +
                             R"("senderName":"Alice",)" + source + R"("stamp":"12:00:01"})";
  // 4000000000 − 4294967296 = −294967296; the record's keys come out in alphabetical order under
  // CallbackData.
  EXPECT_EQ(listener->successes, std::vector<std::string>{R"({"CallbackData":)" + record + "}"});
}

INSTANTIATE_TEST_SUITE_P(Notifications, ChatEventTest,
                         testing::Values(MessageCase{"OnRecvChatMessage", "onRecvChatMessage", false},
                                         MessageCase{"OnRecvChatCustomMsg", "onRecvChatCustomMsg", false},
                                         MessageCase{"OnRecvWaitingRoomChatMessage", "onRecvWaitingRoomChatMessage",
                                                     false},
                                         MessageCase{"OnRecvSttData", "onRecvSttData", true},
                                         MessageCase{"OnRecvSttTransData", "onRecvSttTransData", true}));

TEST_F(ChatServiceTest, MessageWithMissingFieldsStillHasEveryKey) {
  auto captions = Listen("onRecvSttData");
  // With no arguments every key is still present, with empty texts and ids of 0.
  Notify("OnRecvSttData", "[]");
  EXPECT_EQ(captions->successes,
            std::vector<std::string>{R"({"CallbackData":{"content":"","dstLang":"","receiverID":0,"receiverName":"",)"
                                     R"("senderID":0,"senderName":"","srcLang":"","stamp":""}})"});
}

TEST_F(ChatServiceTest, UnregisteredPageHearsNoMore) {
  auto messages = Listen("onRecvChatMessage");
  Notify("OnRecvChatMessage", R"(["t",1,"a",2,"b","one"])");
  // After unregistering, the second notification is not delivered, so only "one" was heard.
  EXPECT_EQ(Chat("unregisterEvent", R"(["onRecvChatMessage",false,0])"), kTrueTrue);
  Notify("OnRecvChatMessage", R"(["t",1,"a",2,"b","two"])");
  EXPECT_EQ(messages->successes.size(), 1u);
}

TEST_F(ChatServiceTest, SendingDoesNotEchoAsAReceivedMessage) {
  auto messages = Listen("onRecvChatMessage");
  EXPECT_EQ(Chat("sendMessage", R"(["all","hello"])"), kTrueTrue);
  // Pumping the UI queue delivers anything queued, so an echo would have arrived before the check.
  PumpUiQueue();
  EXPECT_TRUE(messages->successes.empty());
}

// ---- life cycle ----

TEST_F(ChatServiceTest, LogsItsMeetingAtBirthAndDeathAndDetaches) {
  LogCapture log;
  Engine(R"({"cmd":"clearCalls"})");
  // The simulated meeting quits, and pumping the queue lets the chat handler be destroyed.
  Engine(R"({"cmd":"notify","object":"Meeting","event":"OnQuit","args":[0]})");
  PumpUiQueue();
  EXPECT_TRUE(log.Contains("[meeting-1001] ChatHandler dtor. meetingID:1001")) << log.All();
  // Detaching passes false to the chat manager's SetEventHandler.
  EXPECT_EQ(EngineCalls("ChatMgr", "SetEventHandler"), std::vector<std::string>{"[false]"});

  // Rejoining makes meeting 1002; the calls were not cleared again, so the list shows the earlier
  // false followed by the new true.
  Call(kEndpoint, "joinMeeting", R"(["again"])");
  PumpUiQueue();
  EXPECT_TRUE(log.Contains("[meeting-1002] ChatHandler ctor. meetingID:1002")) << log.All();
  EXPECT_EQ(EngineCalls("ChatMgr", "SetEventHandler"), (std::vector<std::string>{"[false]", "[true]"}));
}

}  // namespace
