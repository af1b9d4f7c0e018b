// The meeting service of a joined meeting, through the SDK's exports and the simulated
// engine: answers, engine calls, engine notifications turned into page events, and the
// life cycle of the meeting, chat and hands-up handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/TaskQueue.h"
#include "VeskEngineControl.h"
#include "Vesk4CEFSDK/J2NCenterHandler.h"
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

// Service names the page addresses through the router; the meeting, chat and hands-up services
// exist only while a meeting is joined.
const char kMeeting[] = "OvRoom4CEF.Meeting";
const char kChat[] = "OvRoom4CEF.Chat";
const char kHandsupMgr[] = "OvRoom4CEF.HandsupMgr";
const char kEndpoint[] = "OvRoom4CEF.Endpoint";

// The answer when the engine reports failure: there is no ResultData, only a false status.
const char kFalseStatus[] = R"({"ResultStatus":false})";
// What Call leaves as the answer when no service handles the call;
// QuitFiresOnQuitThenEveryMeetingFunctionIsUnknown pairs it with a cleared found flag.
const char kUntouched[] = "null";

// The ids the simulated meeting group gives its first and second joined meeting.
const char kFirstMeetingId[] = "1001";
const char kSecondMeetingId[] = "1002";

// Every function the meeting service routes; the tests check that each is registered after a join
// and that none is after a quit.
const std::vector<std::string> kMeetingFunctions = {
    "leaveConf", "endConf", "reconnect", "id", "lock", "unlock", "sendCustomMessage", "querySTTStatusMessage",
    "setConfigDataItem", "getConfigDataItem", "startRecord", "stopRecord", "queryRecordTime", "setRecordPassword",
    "callMCU", "hungupMCU", "updateMCULayout", "setConferenceContinued", "getPropertyValue", "registerEvent",
    "setIsCommentConfigOpen", "startLive", "stopLive", "getLiveStatus", "changeLiveLayout", "pauseLive",
    "resumeLive", "changeLiveUser", "getSetting", "updateSetting", "setWaitingRoomStatus",
    "queryWaitingRoomUserList", "dropUserToWaitingRoom", "admitWaitingRoomUserToMeeting", "interactiveDataToBMS",
    "setFollowMuteForMcu"};
const std::vector<std::string> kChatFunctions = {
    "registerEvent", "unregisterEvent",     "sendMessage",   "sendCustomMsg",   "sendWaitingRoomMessage",
    "saveMessages",  "setBulletChatConfig", "addBulletChat", "clearBulletChat", "setBulletChatOffsetX"};
const std::vector<std::string> kHandsupFunctions = {
    "registerEvent",          "unregisterEvent",       "getHandsupMembers",    "requestHandsup",     "cancelHandsup",
    "allowClientMemberSpeak", "allowPhoneMemberSpeak", "allowLiveMemberSpeak", "inviteMemberToSpeak"};

using vesktest::Engine;
using vesktest::EngineCalls;
using vesktest::Normalized;
using vesktest::PumpUiQueue;
using vesktest::RecordedCall;
using vesktest::ToJson;

// "object.operation args" of every listener attachment to the meeting, chat and hands-up
// objects and of every manager lookup, in order.
std::vector<std::string> WiringCalls() {
  // Only the three handler objects and the three wiring operations are kept, so other recorded
  // engine calls cannot disturb the ordered comparisons made on this list.
  std::vector<std::string> wiring;
  for (const RecordedCall& call : vesktest::RecordedEngineCalls()) {
    const bool ours = call.object == "Meeting" || call.object == "ChatMgr" || call.object == "HandsupMgr";
    const bool wiringOperation =
        call.operation == "SetEventHandler" || call.operation == "GetChatMgr" || call.operation == "GetHandsupMgr";
    if (ours && wiringOperation) {
      wiring.push_back(call.object + "." + call.operation + " " + call.args);
    }
  }
  return wiring;
}

// Position of the first log line containing `text` in `log`, or npos.
size_t LogPosition(const LogCapture& log, const std::string& text) { return log.All().find(text); }

// A joined meeting seen from one page.
class MeetingServiceTest : public vesktest::SdkPageTest {
 protected:
  // The base fixture receives the number as given.
  MeetingServiceTest() : SdkPageTest(0x7001) {}

  void SetUp() override {
    // Join runs after the base SetUp, so every test starts with the first meeting joined and its
    // meeting, chat and hands-up services registered.
    SdkPageTest::SetUp();
    Join();
  }

  // The default "[]" calls the function with no arguments.
  std::string Meeting(const std::string& function, const std::string& params = "[]") {
    return Call(kMeeting, function, params);
  }

  // Asks the router without calling the function (some functions end the meeting).
  static bool IsRegistered(const std::string& service, const std::string& function) {
    // Reads the router's registry, which gains entries when a meeting joins and loses them when it
    // quits.
    return J2NCenterHandler::Instance()->IsRegistered(service.c_str(), function.c_str());
  }

  // The returned callback's successes collect each fired answer as JSON text, in firing order.
  CefRefPtr<FakeCallback> Listen(const std::string& event) { return SdkPageTest::Listen(kMeeting, event); }
  // The event tests read listener results straight after Notify with no queue pump, so these
  // notifications reach page callbacks before Notify returns.
  static void Notify(const std::string& object, const std::string& event, const std::string& argsJson) {
    vesktest::NotifyEngine(object, event, argsJson);
  }
  // Scripted answers stay in force until the engine's clearResults command, which is why
  // MissingManagersLeaveTheirServicesOut clears them for each case.
  static void Script(const std::string& object, const std::string& operation, const std::string& valueJson) {
    vesktest::ScriptEngine(object, operation, valueJson);
  }

  // Built with the fixture, before SetUp, so it also holds the lines written while the first
  // meeting joins.
  LogCapture log_;
};

// ---- functions ----

struct FlagCase {
  const char* function;
  const char* params;
  const char* operation;  // of the engine's meeting
  // Engine arguments as the call log records them; they are compared after Normalized.
  const char* engineArgs;
};

class MeetingFlagTest : public MeetingServiceTest, public testing::WithParamInterface<FlagCase> {};

TEST_P(MeetingFlagTest, PassesParametersAndAnswersTheEngineFlag) {
  const FlagCase& c = GetParam();
  // Clearing first leaves only this test's call in the log, so the comparison below expects
  // exactly one entry.
  Engine(R"({"cmd":"clearCalls"})");
  EXPECT_EQ(Meeting(c.function, c.params), kTrueTrue);
  EXPECT_EQ(EngineCalls("Meeting", c.operation), std::vector<std::string>{Normalized(c.engineArgs)});

  // The same call, with the engine now answering false, must turn into kFalseStatus.
  Script("Meeting", c.operation, "false");
  EXPECT_EQ(Meeting(c.function, c.params), kFalseStatus);
}

// Worked conversions: 7.9 becomes 7 and 3.7 becomes 3; -3 and non-numbers such as {} become 0, and
// [] becomes ""; startRecord with no argument sends 0; setConferenceContinued sends false for the
// number 1; the recorded password is "[set]", not its text; updateMCULayout adds an empty second
// argument; changeLiveUser sends nothing; both waiting-room functions use MoveWaitingRoomUsers,
// adding 1 for drop and 0 for admit; ids clamp, so "x", -1 and null give 0, 1e20 gives 4294967295,
// and a non-list gives [].
INSTANTIATE_TEST_SUITE_P(
    Functions, MeetingFlagTest,
    testing::Values(FlagCase{"lock", "[]", "Lock", "[]"}, FlagCase{"unlock", "[]", "Unlock", "[]"},
                    FlagCase{"sendCustomMessage", R"([7.9,"hi"])", "SendCustomMessage", R"([[7],"hi"])"},
                    FlagCase{"sendCustomMessage", R"([-3,"hi"])", "SendCustomMessage", R"([[0],"hi"])"},
                    FlagCase{"sendCustomMessage", R"([{},[]])", "SendCustomMessage", R"([[0],""])"},
                    FlagCase{"querySTTStatusMessage", "[]", "QuerySTTStatusMessage", "[]"},
                    FlagCase{"setConfigDataItem", R"([3.7,"v"])", "SetConfigDataItem", R"([3,"v"])"},
                    FlagCase{"startRecord", "[2]", "StartRecord", "[2]"},
                    FlagCase{"startRecord", "[]", "StartRecord", "[0]"},
                    FlagCase{"stopRecord", "[5]", "StopRecord", "[5]"},
                    FlagCase{"queryRecordTime", "[]", "QueryRecordTime", "[]"},
                    FlagCase{"setRecordPassword", R"(["pw"])", "SetRecordPassword", R"(["[set]"])"},
                    FlagCase{"callMCU", R"(["sip:mcu"])", "CallMCU", R"(["sip:mcu"])"},
                    FlagCase{"hungupMCU", R"(["sip:mcu"])", "HungupMCU", R"(["sip:mcu"])"},
                    FlagCase{"updateMCULayout", R"(["grid"])", "UpdateMCULayout", R"(["grid",""])"},
                    FlagCase{"setConferenceContinued", "[true]", "SetConferenceContinued", "[true]"},
                    FlagCase{"setConferenceContinued", "[1]", "SetConferenceContinued", "[false]"},
                    FlagCase{"startLive", R"(["url","key"])", "StartLive", R"(["url","key"])"},
                    FlagCase{"stopLive", "[]", "StopLive", "[]"},
                    FlagCase{"getLiveStatus", "[]", "GetLiveStatus", "[]"},
                    FlagCase{"changeLiveLayout", R"(["pip"])", "ChangeLiveLayout", R"(["pip"])"},
                    FlagCase{"pauseLive", "[]", "PauseLive", "[]"}, FlagCase{"resumeLive", "[]", "ResumeLive", "[]"},
                    FlagCase{"changeLiveUser", "[1,2]", "ChangeLiveUser", "[]"},
                    FlagCase{"updateSetting", R"(["k","v"])", "UpdateSetting", R"(["k","v"])"},
                    FlagCase{"setWaitingRoomStatus", "[true]", "SetWaitingRoomStatus", "[true]"},
                    FlagCase{"queryWaitingRoomUserList", "[]", "QueryWaitingRoomUserList", "[]"},
                    FlagCase{"dropUserToWaitingRoom", "[[5,6.7]]", "MoveWaitingRoomUsers", "[[5,6],1]"},
                    FlagCase{"dropUserToWaitingRoom", R"([["x",-1,1e20,null]])", "MoveWaitingRoomUsers",
                             "[[0,0,4294967295,0],1]"},
                    FlagCase{"dropUserToWaitingRoom", "[5]", "MoveWaitingRoomUsers", "[[],1]"},
                    FlagCase{"admitWaitingRoomUserToMeeting", "[[]]", "MoveWaitingRoomUsers", "[[],0]"},
                    FlagCase{"admitWaitingRoomUserToMeeting", "[[10002]]", "MoveWaitingRoomUsers", "[[10002],0]"},
                    FlagCase{"interactiveDataToBMS", R"(["{}"])", "InteractiveDataToBMS", R"(["{}"])"},
                    FlagCase{"setFollowMuteForMcu", "[true]", "SetFollowMuteForMcu", "[true]"}));

TEST_F(MeetingServiceTest, TooFewParametersNeverReachTheEngine) {
  struct Case {
    const char* function;
    const char* params;
  };
  // Each entry passes fewer arguments than its function reads in the tests above.
  const Case cases[] = {{"sendCustomMessage", "[1]"},      {"setConfigDataItem", "[1]"},
                        {"getConfigDataItem", "[]"},       {"setRecordPassword", "[]"},
                        {"callMCU", "[]"},                 {"hungupMCU", "[]"},
                        {"updateMCULayout", "[]"},         {"setConferenceContinued", "[]"},
                        {"getPropertyValue", "[]"},        {"registerEvent", "[]"},
                        {"setIsCommentConfigOpen", "[]"},  {"startLive", R"(["a"])"},
                        {"changeLiveLayout", "[]"},        {"updateSetting", R"(["a"])"},
                        {"setWaitingRoomStatus", "[]"},    {"dropUserToWaitingRoom", "[]"},
                        {"admitWaitingRoomUserToMeeting", "[]"}, {"interactiveDataToBMS", "[]"},
                        {"setFollowMuteForMcu", "[]"}};
  Engine(R"({"cmd":"clearCalls"})");
  for (const Case& c : cases) EXPECT_EQ(Meeting(c.function, c.params), kTooFew) << c.function;
  // The empty call log shows the count check answers before any engine call, manager lookups
  // included.
  EXPECT_TRUE(vesktest::RecordedEngineCalls().empty());
}

TEST_F(MeetingServiceTest, PagesUnregisterMeetingEventsThroughOtherServices) {
  // Chat and hands-up register unregisterEvent, but the meeting service does not.
  EXPECT_FALSE(IsRegistered(kMeeting, "unregisterEvent"));
  for (const std::string& function : kMeetingFunctions) EXPECT_TRUE(IsRegistered(kMeeting, function)) << function;
}

TEST_F(MeetingServiceTest, LeaveAndEndAnswerDoneAndTheMeetingQuits) {
  // leaveConf runs first; each pass rejoins at its end so that endConf finds a meeting.
  for (const char* function : {"leaveConf", "endConf"}) {
    // A new listener each pass keeps the previous pass's onQuit out of successes.
    auto quit = Listen("onQuit");
    EXPECT_EQ(Meeting(function), kTrueTrue) << function;
    // The answer comes back at once, but onQuit fires only once the UI queue is pumped.
    PumpUiQueue();
    EXPECT_EQ(quit->successes, std::vector<std::string>{R"({"CallbackData":0})"}) << function;
    EXPECT_FALSE(IsRegistered(kMeeting, "id")) << function;
    Call(kEndpoint, "joinMeeting", R"(["again"])");
    PumpUiQueue();
  }
  // Each operation reaches the engine exactly once, although the loop made two quitting calls.
  EXPECT_EQ(EngineCalls("Meeting", "LeaveConf").size(), 1u);
  EXPECT_EQ(EngineCalls("Meeting", "EndConf").size(), 1u);
}

TEST_F(MeetingServiceTest, CommentConfigAnswersDoneWhateverTheEngine) {
  Engine(R"({"cmd":"clearCalls"})");
  EXPECT_EQ(Meeting("setIsCommentConfigOpen", "[true]"), kTrueTrue);
  // The non-boolean "yes" reaches the engine as false, and the answer is still done.
  EXPECT_EQ(Meeting("setIsCommentConfigOpen", R"(["yes"])"), kTrueTrue);
  EXPECT_EQ(EngineCalls("Meeting", "SetIsCommentConfigOpen"), (std::vector<std::string>{"[true]", "[false]"}));
}

TEST_F(MeetingServiceTest, ReconnectAlwaysSucceedsAndCarriesTheEngineOutcome) {
  EXPECT_EQ(Meeting("reconnect"), kTrueTrue);
  Script("Meeting", "Reconnect", "false");
  // The status stays true, and the engine's false travels in ResultData.
  EXPECT_EQ(Meeting("reconnect"), R"({"ResultData":false,"ResultStatus":true})");
}

TEST_F(MeetingServiceTest, IdIsTheNumberOfTheLogPrefix) {
  EXPECT_EQ(Meeting("id"), std::string(R"({"ResultData":)") + kFirstMeetingId + R"(,"ResultStatus":true})");
  EXPECT_TRUE(log_.Contains(std::string("[meeting-") + kFirstMeetingId + "] new MeetingHandler:")) << log_.All();
  Script("Meeting", "GetId", "4294967295");
  // The full unsigned maximum comes back unchanged, with no sign wrap.
  EXPECT_EQ(Meeting("id"), R"({"ResultData":4294967295,"ResultStatus":true})");
}

TEST_F(MeetingServiceTest, ConfigDataItemsRoundTripAndAMissingOneAnswersAnEmptyFailure) {
  EXPECT_EQ(Meeting("setConfigDataItem", R"([4,"blue"])"), kTrueTrue);
  EXPECT_EQ(Meeting("getConfigDataItem", "[4]"), R"({"ResultData":"blue","ResultStatus":true})");
  // Item 5 was never set, so the answer is empty text with a false status.
  EXPECT_EQ(Meeting("getConfigDataItem", "[5]"), R"({"ResultData":"","ResultStatus":false})");
  Script("Meeting", "GetConfigDataItem", "null");
  // A null engine answer also reads as a failure with empty text.
  EXPECT_EQ(Meeting("getConfigDataItem", "[4]"), R"({"ResultData":"","ResultStatus":false})");
  Script("Meeting", "GetConfigDataItem", R"("")");
  // An empty but present item succeeds, so only the status tells it apart from a missing one.
  EXPECT_EQ(Meeting("getConfigDataItem", "[4]"), R"({"ResultData":"","ResultStatus":true})");
}

TEST_F(MeetingServiceTest, PropertyValuesAreConvertedAndLoggedOnlyWhenFound) {
  struct Case {
    const char* name;
    const char* answer;
  };
  // Values keep their JSON types: text, number or boolean; names the engine does not know give
  // kFalseStatus with no data.
  const Case cases[] = {
      {"subject", R"({"ResultData":"Simulated meeting","ResultStatus":true})"},
      {"id", R"({"ResultData":1001,"ResultStatus":true})"},
      {"locked", R"({"ResultData":false,"ResultStatus":true})"},
      {"nothing", kFalseStatus},
      {"subject\\u0000x", kFalseStatus},  // a name that only starts like a property's names none
  };
  for (const Case& c : cases) EXPECT_EQ(Meeting("getPropertyValue", "[\"" + std::string(c.name) + "\"]"), c.answer);
  EXPECT_TRUE(log_.Contains("[meeting-1001] do.it OvRoom4CEF.Meeting, func:getPropertyValue, name:subject, "
                            "val:Simulated meeting, browser:"))
      << log_.All();
  EXPECT_FALSE(log_.Contains("name:nothing"));
  // The router writes no "do.it" line of its own for property reads.
  EXPECT_FALSE(log_.Contains("func:getPropertyValue, param:"));
}

TEST_F(MeetingServiceTest, SettingIsAlwaysAText) {
  // With no script the engine gives the text "{}", which comes back as text and is not parsed into
  // an object.
  EXPECT_EQ(Meeting("getSetting"), R"({"ResultData":"{}","ResultStatus":true})");
  Script("Meeting", "GetSetting", R"("{\"mic\":1}")");
  // The scripted JSON text comes back escaped as a string, not as a nested object.
  EXPECT_EQ(Meeting("getSetting"), R"({"ResultData":"{\"mic\":1}","ResultStatus":true})");
}

TEST_F(MeetingServiceTest, RecordPasswordReachesNeitherLogNorCallLog) {
  EXPECT_EQ(Meeting("setRecordPassword", R"(["hunter2-secret"])"), kTrueTrue);
  // The password text appears in neither the log nor the engine call log, while the call itself is
  // still logged.
  EXPECT_FALSE(log_.Contains("hunter2-secret")) << log_.All();
  EXPECT_EQ(Engine(R"({"cmd":"calls"})").find("hunter2-secret"), std::string::npos);
  EXPECT_TRUE(log_.Contains("func:setRecordPassword"));
}

// ---- events ----

struct EventCase {
  const char* notification;
  const char* args;
  const char* event;
  const char* callbackData;
};

class MeetingEventTest : public MeetingServiceTest, public testing::WithParamInterface<EventCase> {};

TEST_P(MeetingEventTest, EngineNotificationBecomesThePageEvent) {
  const EventCase& c = GetParam();
  auto listener = Listen(c.event);
  Notify("Meeting", c.notification, c.args);
  // Each fired event wraps the expected value as CallbackData, and exactly one firing is expected.
  EXPECT_EQ(listener->successes, std::vector<std::string>{std::string(R"({"CallbackData":)") + c.callbackData + "}"});
}

// Worked mappings: OnPropertyChanged arguments name, old, new become PropName, PropOldValue,
// PropNewValue with their JSON types kept; unsigned values above INT32_MAX, such as 4294967295 and
// 4000000000, stay unsigned; OnQueryConferenceContinued, OnNetWorkWarning and OnBeforeQuit carry
// no arguments and fire the fixed values true, 1 and true.
INSTANTIATE_TEST_SUITE_P(
    Notifications, MeetingEventTest,
    testing::Values(
        EventCase{"OnPropertyChanged", R"(["subject","a","b"])", "onMeetingPropertyChanged",
                  R"({"PropName":"subject","PropNewValue":"b","PropOldValue":"a"})"},
        EventCase{"OnPropertyChanged", R"(["locked",false,true])", "onMeetingPropertyChanged",
                  R"({"PropName":"locked","PropNewValue":true,"PropOldValue":false})"},
        EventCase{"OnReciveCustomMessage", R"([7,"hi"])", "onReciveCustomMessage", R"({"from":7,"message":"hi"})"},
        EventCase{"OnConfigDataChanged", R"([2,"o","n"])", "onConfigDataChanged",
                  R"({"index":2,"new":"n","old":"o"})"},
        EventCase{"OnStartRecordResult", "[4294967295]", "onStartRecordResult", "4294967295"},
        EventCase{"OnStopRecordResult", "[3]", "onStopRecordResult", "3"},
        EventCase{"OnCallMCUResult", R"([1,"addr","cfg"])", "onCallMCUResult",
                  R"({"address":"addr","config":"cfg","status":1})"},
        EventCase{"OnHungupMCUResult", R"([-2,"addr","cfg"])", "onHungupMCUResult",
                  R"({"address":"addr","config":"cfg","status":-2})"},
        EventCase{"OnUpdateLayoutMCUResult", "[5]", "onUpdateLayoutMCUResult", R"({"status":5})"},
        EventCase{"OnQueryConferenceContinued", "[]", "onQueryConferenceContinued", "true"},
        EventCase{"OnNetWorkWarning", "[]", "onNetWorkWarning", "1"},
        EventCase{"OnBeforeQuit", "[]", "onBeforeQuit", "true"},
        EventCase{"OnSettingChanged", R"([4000000000,"mic"])", "onSettingChanged",
                  R"({"changedSetting":"mic","userID":4000000000})"},
        EventCase{"OnLiveOperationFailed", "[2,-7]", "onLiveOperationFailed", R"({"errorID":-7,"type":2})"},
        EventCase{"OnSetWaitingRoomStatusChanged", "[true,4000000000]", "onSetWaitingRoomStatusChanged",
                  R"({"isOpen":true,"userId":4000000000})"},
        EventCase{"OnQueryWaitingStatus", "[false]", "onQueryWaitingStatus", R"({"isSucceed":false})"},
        EventCase{"OnReciveSTTStatusMessage", "[3]", "onReciveSTTStatusMessage", R"({"sttStatus":3})"},
        EventCase{"OnQuit", "[9]", "onQuit", "9"}));

TEST_F(MeetingServiceTest, ReservedNotificationsRaiseNothing) {
  // A local capture starts after the join, so only lines written by these two notifications are
  // checked.
  LogCapture log;
  Notify("Meeting", "OnReserved13", "[1,2,3]");
  Notify("Meeting", "OnReserved14", "[1,2,3]");
  EXPECT_FALSE(log.Contains("Fire Event:")) << log.All();
}

TEST_F(MeetingServiceTest, WarningsAreLoggedBeforeTheyFire) {
  Notify("Meeting", "OnQueryConferenceContinued", "[]");
  Notify("Meeting", "OnNetWorkWarning", "[]");
  EXPECT_TRUE(log_.Contains("[meeting-1001] MeetingHandler::OnQueryConferenceContinued"));
  EXPECT_TRUE(log_.Contains("[meeting-1001] MeetingHandler::OnNetWorkWarning"));
}

TEST_F(MeetingServiceTest, StatusChangesReachTheSpeechToTextService) {
  struct Case {
    const char* args;
    std::vector<std::string> notified;  // NotifyMeetingStatus arguments
  };
  // Among these cases only a numeric "status" change from 1 to 2 (true) or from 2 to 1 (false)
  // reaches NotifyMeetingStatus; a 3, the text "2", the name "Status" or another property do not.
  const Case cases[] = {
      {R"(["status",1,2])", {"[true]"}},
      {R"(["status",2,1])", {"[false]"}},
      {R"(["status",1,3])", {}},
      {R"(["status",1,"2"])", {}},
      {R"(["Status",1,2])", {}},
      {R"(["subject",1,2])", {}},
  };
  auto changed = Listen("onMeetingPropertyChanged");
  for (const Case& c : cases) {
    Engine(R"({"cmd":"clearCalls"})");
    Notify("Meeting", "OnPropertyChanged", c.args);
    EXPECT_EQ(EngineCalls("SttService", "NotifyMeetingStatus"), c.notified) << c.args;
  }
  // The page event fires for every case, including those the speech-to-text service never hears.
  EXPECT_EQ(changed->successes.size(), std::size(cases));
}

TEST_F(MeetingServiceTest, StatusChangeWithoutSpeechToTextIsLoggedAndStillFired) {
  auto changed = Listen("onMeetingPropertyChanged");
  // With no speech-to-text service, the status change is logged as an error, and the page still
  // receives its event.
  Script("Meeting", "GetSttService", "null");
  Notify("Meeting", "OnPropertyChanged", R"(["status",1,2])");
  EXPECT_TRUE(log_.Contains("[meeting-1001] do.it OnPropertyChanged pSttService is nullptr", google::GLOG_ERROR));
  EXPECT_EQ(changed->successes.size(), 1u);
}

// ---- life cycle ----

TEST_F(MeetingServiceTest, HandlersAreWiredInOrderAndUnwiredInReverse) {
  // Clearing leaves only the rejoin's calls for WiringCalls to read.
  Engine(R"({"cmd":"clearCalls"})");
  // A local capture starts here, so the positions below come only from the rejoin.
  LogCapture log;
  // A second joined report replaces the meeting and its handlers.
  Notify("MeetingGroup", "OnMeetingJoined", "[false]");
  // Detaching passes [false]: the meeting first, then hands-up, then chat. Attaching passes
  // [true]: the meeting, then each manager is looked up right before its handler attaches.
  EXPECT_EQ(WiringCalls(), (std::vector<std::string>{
                               "Meeting.SetEventHandler [false]", "HandsupMgr.SetEventHandler [false]",
                               "ChatMgr.SetEventHandler [false]", "Meeting.SetEventHandler [true]",
                               "Meeting.GetChatMgr []", "ChatMgr.SetEventHandler [true]", "Meeting.GetHandsupMgr []",
                               "HandsupMgr.SetEventHandler [true]"}));
  const size_t oldGone = LogPosition(log, "[meeting-1001] ~MeetingHandler:");
  const size_t oldChatGone = LogPosition(log, "[meeting-1001] ChatHandler dtor. meetingID:1001");
  const size_t newMade = LogPosition(log, "[meeting-1002] new MeetingHandler:");
  const size_t newChatMade = LogPosition(log, "[meeting-1002] ChatHandler ctor. meetingID:1002");
  // npos is the largest size_t, so a missing earlier line makes one of the EXPECT_LT checks fail;
  // only a missing last line would pass them all, hence this assert.
  ASSERT_NE(newChatMade, std::string::npos) << log.All();
  EXPECT_LT(oldGone, oldChatGone);
  EXPECT_LT(oldChatGone, newMade);
  EXPECT_LT(newMade, newChatMade);
  // The service now answers for the second meeting.
  EXPECT_EQ(Meeting("id"), std::string(R"({"ResultData":)") + kSecondMeetingId + R"(,"ResultStatus":true})");
}

TEST_F(MeetingServiceTest, QuitFiresOnQuitThenEveryMeetingFunctionIsUnknown) {
  auto quit = Listen("onQuit");
  auto message = Listen("onReciveCustomMessage");
  Notify("Meeting", "OnQuit", "[5]");
  EXPECT_EQ(quit->successes, std::vector<std::string>{R"({"CallbackData":5})"});
  // Each service is paired with its function list, so one loop covers all three.
  const std::pair<const char*, const std::vector<std::string>*> services[] = {
      {kMeeting, &kMeetingFunctions}, {kChat, &kChatFunctions}, {kHandsupMgr, &kHandsupFunctions}};
  for (const auto& [service, functions] : services) {
    for (const std::string& function : *functions) {
      bool found = true;
      // Four arguments are passed, and the found flag, not the answer alone, shows the router had
      // no handler.
      EXPECT_EQ(Call(service, function, R"(["x","y","z","w"])", nullptr, &found), kUntouched) << function;
      EXPECT_FALSE(found) << service << " " << function;
    }
  }
  EXPECT_TRUE(log_.Contains("[meeting-1001] ~MeetingHandler:"));

  // The next meeting gets fresh handlers, and the page's registrations still hear them.
  EXPECT_EQ(Call(kEndpoint, "joinMeeting", R"(["again"])"), R"({"ResultData":1,"ResultStatus":true})");
  PumpUiQueue();
  for (const auto& [service, functions] : services) {
    for (const std::string& function : *functions) EXPECT_TRUE(IsRegistered(service, function)) << function;
  }
  Notify("Meeting", "OnReciveCustomMessage", R"([3,"back"])");
  // The listener registered before the quit still hears the new meeting's event.
  EXPECT_EQ(message->successes, std::vector<std::string>{R"({"CallbackData":{"from":3,"message":"back"}})"});
}

TEST_F(MeetingServiceTest, MissingManagersLeaveTheirServicesOut) {
  struct Case {
    const char* absent;  // engine operation scripted to answer null
    bool chat;
    bool handsup;
  };
  const Case cases[] = {{"GetChatMgr", false, true}, {"GetHandsupMgr", true, false}};
  for (const Case& c : cases) {
    // Clearing drops the previous case's script, so only one manager is missing in each case.
    Engine(R"({"cmd":"clearResults"})");
    Script("Meeting", c.absent, "null");
    // A rejoin makes the lookups again with the scripted null in place.
    Notify("MeetingGroup", "OnMeetingJoined", "[false]");
    // The meeting service registers even when a manager is missing.
    EXPECT_TRUE(IsRegistered(kMeeting, "id")) << c.absent;
    EXPECT_EQ(IsRegistered(kChat, "sendMessage"), c.chat) << c.absent;
    EXPECT_EQ(IsRegistered(kHandsupMgr, "getHandsupMembers"), c.handsup) << c.absent;
  }
}

TEST_F(MeetingServiceTest, AJoinedMeetingHasChatAndHandsUpOutOfTheBox) {
  // The SetUp join alone registers every chat and hands-up function.
  for (const std::string& function : kChatFunctions) EXPECT_TRUE(IsRegistered(kChat, function)) << function;
  for (const std::string& function : kHandsupFunctions) EXPECT_TRUE(IsRegistered(kHandsupMgr, function)) << function;
}

}  // namespace
