// The "OvRoom4CEF.TeamService" service through the SDK exports and the simulated
// engine: function table, parameter reading, every answer kind and every event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "support/Answers.h"
#include "support/FakeBrowser.h"
#include "support/LogCapture.h"
#include "support/SdkTestSupport.h"
#include "vesk/Vesk4CEFSDK.h"

namespace {

using vesktest::FakeBrowser;
using vesktest::FakeCallback;
using vesktest::kTooFew;
using vesktest::kTrueTrue;

// Tests the team service end to end: each page call goes through SdkPageTest::Call into the
// router, and the simulated engine records what the service asked of it, returns scripted results
// and fires notifications on demand. Tests usually clear the engine's call log with "clearCalls"
// before a call and then compare the recorded arguments, in normalized JSON, with the expected
// ones. Scripted results are written per engine operation and stay in effect across calls until
// "clearResults" drops them. Events reach the page through callbacks registered with
// registerEvent, and each FakeCallback collects every payload it receives in its successes list.
const char kTeams[] = "OvRoom4CEF.TeamService";

// The call succeeded but the engine answered false: the status stays true and the engine's bool is
// carried as the data.
const char kTrueFalse[] = R"({"ResultData":false,"ResultStatus":true})";
// Status false with no data. Flag calls answer this when the engine says false, and readers answer
// it when the engine has nothing to give.
const char kFailure[] = R"({"ResultStatus":false})";

using vesktest::Engine;
using vesktest::Normalized;
using vesktest::PumpUiQueue;

// Sets what the engine returns for one operation. The getTeamsInfo test relies on two scripted
// results holding at the same time.
void Script(const std::string& operation, const std::string& valueJson) {
  vesktest::ScriptEngine("TeamService", operation, valueJson);
}

// Fires an engine notification with positional arguments. In these tests listeners have the page
// event before Notify returns, with no queue pump.
void Notify(const std::string& event, const std::string& argsJson) {
  vesktest::NotifyEngine("TeamService", event, argsJson);
}

// The arguments of every call the team service received under `operation`, in order.
std::vector<std::string> EngineCalls(const std::string& operation) {
  return vesktest::EngineCalls("TeamService", operation);
}

// The team service lives as long as the endpoint, so these tests join no meeting.
class TeamServiceTest : public vesktest::SdkPageTest {
 protected:
  // The lifecycle tests use the neighbouring values 0x7e02 and 0x7e03 for their own browsers.
  TeamServiceTest() : SdkPageTest(0x7e01) {}

  // The result value the call left, as JSON.
  std::string Call(const std::string& function, const std::string& paramsJson,
                   CefRefPtr<CefMessageRouterBrowserSide::Callback> callback = nullptr) {
    // Stays false when the router has no such function. The sentinel text lets the table test tell
    // an unknown function apart from any real answer, including "null".
    bool found = false;
    const std::string answer = SdkPageTest::Call(kTeams, function, paramsJson, callback, &found);
    return found ? answer : "<unknown function>";
  }

  // Registers a callback for one page event and returns it, so the test holds the reference and
  // can read its successes after each notification.
  CefRefPtr<FakeCallback> Listen(const std::string& event) {
    CefRefPtr<FakeCallback> callback = new FakeCallback();
    Call("registerEvent", "[\"" + event + "\"]", callback.get());
    return callback;
  }

  // Starts two teams, "t1" (the local user and user 7) and "t2" (user 8), and lets the
  // engine report.
  void StartTwoTeams() {
    // User 10001 is the local user of the simulated meeting, so the local user is preset into
    // "t1".
    ASSERT_EQ(Call("startTeams", R"([{"teamType":1,"setting":{"groupMeetingduration":30},"teamList":[
                    {"id":"t1","name":"Red","users":[7,10001]},{"id":"t2","name":"Blue","users":[8]}]}])"),
              kTrueTrue);
    // Lets the engine's start reports run, so that teams count as started; getTeamsStatus reads
    // status 1 only after this.
    PumpUiQueue();
  }
};

// ---- the function table ----

struct Registration {
  const char* function;
  // The fewest parameters the function takes. Any call with fewer is answered with kTooFew and
  // never reaches the engine.
  int minParams;
};

// Also drives the hostile-parameter test, so each function listed here gets both the count check
// and the bad-value check.
const Registration kRegistrations[] = {
    {"registerEvent", 1}, {"unregisterEvent", 2}, {"setServerInfo", 3}, {"startTeams", 1},
    {"stopTeams", 0}, {"updateTeamsInfo", 1}, {"getTeamsInfo", 0}, {"getTeamsType", 0},
    {"getTeamsSetting", 0}, {"getCurrentTeamInfo", 0}, {"isTeamsStart", 0}, {"setTeamsWaittingStop", 0},
    {"getTeamsStatus", 0}, {"updateTeamName", 2}, {"addTeam", 2}, {"removeTeam", 1},
    {"assignUserToTeam", 2}, {"removeUserFromTeam", 2}, {"switchAssignedUserToTeam", 4}, {"joinTeam", 1},
    {"leaveTeam", 0}, {"ignoreUserInvite", 1}, {"acceptUserInvite", 1}, {"teamChatMessage", 2},
    {"getTeamName", 1}, {"inviteUserToTeam", 2}, {"randomGenerateTeam", 2}, {"getTeamMembers", 0},
    {"getHostUserID", 0}, {"getHostCurrentTeamId", 0}, {"getSelfPresetTeamId", 0}, {"getMainMeetingSelf", 0},
    {"updateUserRawData", 2}, {"getMainMeetingSetting", 0}, {"updateMainMeetingSetting", 2},
    {"setMainMeetingConfigDataItem", 2}, {"getMainMeetingHost", 0}, {"teamSendCustomMessage", 2},
};

// Zero-minimum functions cannot be called with too few parameters, so for them the test only
// checks that the router knows them.
TEST_F(TeamServiceTest, RegistersThirtyEightFunctionsWithTheirMinimumCounts) {
  ASSERT_EQ(std::size(kRegistrations), 38u);
  for (const Registration& r : kRegistrations) {
    if (r.minParams == 0) {
      EXPECT_NE(Call(r.function, "[]"), "<unknown function>") << r.function;
      continue;
    }
    // Builds minParams-1 zeros: for 3 it gives "[0,0]", and for 1 the loop never runs and gives
    // "[]".
    std::string tooFew = "[";
    for (int i = 1; i < r.minParams; ++i) tooFew += i == 1 ? "0" : ",0";
    tooFew += "]";
    EXPECT_EQ(Call(r.function, tooFew), kTooFew) << r.function;
  }
}

// Runs without the fixture so it controls initialization itself. The lambda returns whether the
// dispatch was handled, not the engine's answer, so false after teardown means the function is
// gone.
TEST(TeamServiceLifecycleTest, LivesWithTheEndpointAndListensToTheEngineMeanwhile) {
  CefRefPtr<FakeBrowser> browser = new FakeBrowser(0x7e02);
  auto isTeamsStart = [&] {
    CefRefPtr<CefValue> result = CefValue::Create();
    return J2NFunctionDispatch(browser.get(), browser->GetMainFrame(), 1,
                               R"(["OvRoom4CEF.TeamService","isTeamsStart",[]])", false, nullptr, result);
  };
  // Cleared before initialization so the SetEventHandler log holds only the attach at init and the
  // detach at teardown.
  Engine(R"({"cmd":"clearCalls"})");
  vesktest::LogCapture log;
  ASSERT_TRUE(InitializVeskSDK("a", "b"));
  EXPECT_TRUE(log.Contains("new OvTeamServiceHandler:")) << log.All();
  EXPECT_TRUE(isTeamsStart());
  UninitializVeskSDK();
  // Runs any teardown work still queued before the handled check.
  PumpUiQueue();
  EXPECT_FALSE(isTeamsStart());
  EXPECT_EQ(EngineCalls("SetEventHandler"), (std::vector<std::string>{"[true]", "[false]"}));
}

// startTeams queues the engine's success report, and teardown comes before the queue runs, so the
// persistent listener must get nothing.
TEST(TeamServiceLifecycleTest, NotificationsPendingAtTeardownReachNobody) {
  CefRefPtr<FakeBrowser> browser = new FakeBrowser(0x7e03);
  ASSERT_TRUE(InitializVeskSDK("a", "b"));
  CefRefPtr<FakeCallback> started = new FakeCallback();
  CefRefPtr<CefValue> result = CefValue::Create();
  J2NFunctionDispatch(browser.get(), browser->GetMainFrame(), 1,
                      R"(["OvRoom4CEF.TeamService","registerEvent",["onStartTeamsSucceed"]])", true, started, result);
  J2NFunctionDispatch(browser.get(), browser->GetMainFrame(), 2,
                      R"(["OvRoom4CEF.TeamService","startTeams",[{"teamList":[{"id":"t"}]}]])", false, nullptr,
                      CefValue::Create());
  UninitializVeskSDK();  // before the engine's reports have run
  PumpUiQueue();
  EXPECT_TRUE(started->successes.empty());
  // The callback registry is a singleton that outlives the SDK, so this test drops its browser's
  // entries itself to keep them out of later tests.
  N2JCallbackHandler::Instance()->ClearBrowserCallbackEvent(browser.get());
}

// ---- calls answered with the engine's bool as data ----

struct OutcomeCase {
  // The page function and its parameters as the page sends them.
  const char* function;
  const char* params;
  // The engine operation and the arguments it should record, which Normalized brings to the same
  // form as the log.
  const char* operation;
  const char* engineArgs;
};

const OutcomeCase kOutcomeCases[] = {
    {"stopTeams", "[]", "StopTeams", "[]"},
    {"updateTeamsInfo", R"([[{"id":"t1","name":"A","users":[1]},5,{"name":"\u00fc"}]])", "UpdateTeamsInfo",
     R"([[{"id":"t1","name":"A","users":[],"tempUsers":[]},{"id":"","name":"\u00fc","users":[],"tempUsers":[]}]])"},
    {"isTeamsStart", "[]", "IsTeamsStart", "[]"},
    {"setTeamsWaittingStop", "[]", "SetTeamsWaittingStop", "[]"},
    {"updateTeamName", R"(["t1","Gr\u00fcn"])", "UpdateTeamName", R"(["t1","Gr\u00fcn"])"},
    {"addTeam", R"(["t3","Green"])", "AddTeam", R"(["t3","Green"])"},
    {"removeTeam", R"(["t1"])", "RemoveTeam", R"(["t1"])"},
    {"assignUserToTeam", R"([7.9,"t1"])", "AssignUserToTeam", R"([7,"t1"])"},
    {"removeUserFromTeam", R"([-3,"t1"])", "RemoveUserFromTeam", R"([0,"t1"])"},
    {"switchAssignedUserToTeam", R"([3,4.2,"a","b"])", "SwitchAssignedUserToTeam", R"([3,4,"a","b"])"},
    {"joinTeam", R"(["t2"])", "JoinTeam", R"(["t2"])"},
    {"leaveTeam", "[]", "LeaveTeam", "[]"},
    {"ignoreUserInvite", "[5]", "IgnoreUserInvite", "[5]"},
    {"acceptUserInvite", "[5.7]", "AcceptUserInvite", "[5]"},
    {"teamChatMessage", R"([5,"hi"])", "TeamChatMessage", R"([[5],"hi"])"},
    {"teamChatMessage", R"([-1,"hi"])", "TeamChatMessage", R"([[4294967295],"hi"])"},
    {"inviteUserToTeam", R"([9,"t2"])", "InviteUserToTeam", R"([9,"t2"])"},
    {"updateUserRawData", R"([9,"data"])", "UpdateUserRawData", R"([9,"data"])"},
    {"teamSendCustomMessage", R"([6.5,"x"])", "TeamSendCustomMessage", R"([[6],"x"])"},
    {"startTeams", R"([{"teamType":2.9,"setting":{"allowNotJoinGroupMeeting":1,"custdownOfEndOpen":8}}])",
     "StartTeams", "[2,1,0,0,0,0,0,0,8,[]]"},
};

TEST_F(TeamServiceTest, OutcomeCallsPassTheirParametersAndAnswerTheEngineBoolAsData) {
  for (const OutcomeCase& c : kOutcomeCases) {
    // Both engine answers are tried, so the test shows the data is passed on and not fixed by the
    // service.
    for (const bool engineResult : {true, false}) {
      Engine(R"({"cmd":"clearCalls"})");
      Script(c.operation, engineResult ? "true" : "false");
      EXPECT_EQ(Call(c.function, c.params), engineResult ? kTrueTrue : kTrueFalse) << c.function;
      EXPECT_EQ(EngineCalls(c.operation), std::vector<std::string>{Normalized(c.engineArgs)}) << c.function;
    }
  }
}

TEST_F(TeamServiceTest, FlagCallsAnswerTheEngineBoolAsStatus) {
  struct Case {
    const char* function;
    const char* params;
    const char* operation;
    const char* engineArgs;
  };
  const Case cases[] = {
      {"updateMainMeetingSetting", R"(["a","b"])", "UpdateMainMeetingSetting", R"(["a","b"])"},
      {"setMainMeetingConfigDataItem", R"([-1.7,"v"])", "SetMainMeetingConfigDataItem", R"([-1,"v"])"},
  };
  for (const Case& c : cases) {
    for (const bool engineResult : {true, false}) {
      Engine(R"({"cmd":"clearCalls"})");
      Script(c.operation, engineResult ? "true" : "false");
      EXPECT_EQ(Call(c.function, c.params), engineResult ? kTrueTrue : kFailure) << c.function;
      EXPECT_EQ(EngineCalls(c.operation), std::vector<std::string>{Normalized(c.engineArgs)}) << c.function;
    }
  }
}

// ---- parameter reading ----

TEST_F(TeamServiceTest, SetServerInfoNeedsExactlyThreeParameters) {
  // 1.9 truncates to 1. A fourth parameter is rejected before the engine is asked, so only the
  // first call is logged.
  EXPECT_EQ(Call("setServerInfo", R"(["srv",1.9,2])"), kTrueTrue);
  EXPECT_EQ(Call("setServerInfo", R"(["srv",1,2,3])"), kFailure);
  EXPECT_EQ(EngineCalls("SetServerInfo"), std::vector<std::string>{R"(["srv",1,2])"});
}

// Each case checks only how parameters are read, and a missing or mistyped part falls back to
// zeros, "" or an empty list.
TEST_F(TeamServiceTest, StartTeamsReadsTeamsSettingAndMemberSets) {
  struct Case {
    const char* params;
    const char* engineArgs;
  };
  const Case cases[] = {
      // Member lists become ascending sets; non-numbers are skipped, fractions truncated.
      {R"([{"teamType":3,"teamNumber":9,"teamList":[{"id":"a","name":"A","users":[3,1,3],"tempUsers":[2.5,"x"]}]}])",
       R"([3,0,0,0,0,0,0,0,0,[{"id":"a","name":"A","users":[1,3],"tempUsers":[2]}]])"},
      // Every setting key in order.
      {R"([{"setting":{"allowNotJoinGroupMeeting":1,"allowReturnToMainMeeting":2,"groupMeetingduration":3,
           "groupMeetingdurationOpen":4,"notifyTimeOfEnd":5,"notifyTimeOfEndOpen":6,"custdownOfEnd":7,
           "custdownOfEndOpen":8}}])",
       "[0,1,2,3,4,5,6,7,8,[]]"},
      // Elements that are no dictionaries and a missing id or name.
      {R"([{"teamList":[null,{"users":[4]},"t"]}])", R"([0,0,0,0,0,0,0,0,0,[{"id":"","name":"","users":[4],"tempUsers":[]}]])"},
      // Not a dictionary at all.
      {R"(["teams"])", "[0,0,0,0,0,0,0,0,0,[]]"},
  };
  for (const Case& c : cases) {
    Engine(R"({"cmd":"clearCalls"})");
    // A scripted false makes every answer kTrueFalse, so only the recorded arguments differ
    // between cases.
    Script("StartTeams", "false");
    EXPECT_EQ(Call("startTeams", c.params), kTrueFalse) << c.params;
    EXPECT_EQ(EngineCalls("StartTeams"), std::vector<std::string>{Normalized(c.engineArgs)}) << c.params;
  }
}

// The receiver must be a whole number in signed 32-bit range: -2147483648 passes, while
// 3000000000, 5.5, a quoted number and null are refused with kFailure and no engine call. An
// accepted -1 is then passed on as 4294967295, as in the outcome table.
TEST_F(TeamServiceTest, TeamChatMessageNeedsAnIntegerReceiver) {
  struct Case {
    const char* receiver;
    bool sent;
  };
  const Case cases[] = {{"5", true},  {"0", true},         {"-1", true},         {"-2147483648", true},
                        {"5.5", false}, {"3000000000", false}, {"\"5\"", false}, {"null", false}};
  for (const Case& c : cases) {
    Engine(R"({"cmd":"clearCalls"})");
    EXPECT_EQ(Call("teamChatMessage", std::string("[") + c.receiver + R"(,"hello"])"), c.sent ? kTrueTrue : kFailure)
        << c.receiver;
    EXPECT_EQ(EngineCalls("TeamChatMessage").size(), c.sent ? 1u : 0u) << c.receiver;
  }
}

// Event registration is left out, since it takes callbacks rather than plain values. Every other
// function must give an answer other than JSON null for each mix of nulls, empty containers,
// extremes and wrong shapes.
TEST_F(TeamServiceTest, HostileParametersGetAnswersWithoutCrashing) {
  const char* params[] = {R"([null,null,null,null])", R"([{},[],{},[]])", R"([1e308,-1e308,"x",true])",
                          R"([[[[]]],{"teamList":{"0":1}},[{"users":"x"}],{"setting":[]}])"};
  for (const Registration& r : kRegistrations) {
    if (std::string(r.function) == "registerEvent" || std::string(r.function) == "unregisterEvent") continue;
    for (const char* p : params) EXPECT_NE(Call(r.function, p), "null") << r.function << " " << p;
  }
  // Runs the reports those calls queued while this test still owns the page.
  PumpUiQueue();
}

// ---- reading teams back ----

TEST_F(TeamServiceTest, TeamsInfoTypeAndSettingFollowTheEngine) {
  // Before any start, all three readers fail rather than answer empty teams.
  EXPECT_EQ(Call("getTeamsInfo", "[]"), kFailure);  // no teams yet
  EXPECT_EQ(Call("getTeamsType", "[]"), kFailure);
  EXPECT_EQ(Call("getTeamsSetting", "[]"), kFailure);
  StartTwoTeams();

  const std::string setting =
      R"({"allowNotJoinGroupMeeting":0,"allowReturnToMainMeeting":0,"custdownOfEnd":0,"custdownOfEndOpen":0,
          "groupMeetingduration":30,"groupMeetingdurationOpen":0,"notifyTimeOfEnd":0,"notifyTimeOfEndOpen":0})";
  const std::string teamList = R"([{"id":"t1","name":"Red","tempUsers":[],"users":[7,10001]},
                                   {"id":"t2","name":"Blue","tempUsers":[],"users":[8]}])";
  EXPECT_EQ(Call("getTeamsInfo", "[]"),
            Normalized(R"({"ResultStatus":true,"ResultData":{"teamNumber":2,"teamType":1,"teamList":)" + teamList +
                       R"(,"setting":)" + setting + "}}"));
  EXPECT_EQ(Call("getTeamsType", "[]"), R"({"ResultData":1,"ResultStatus":true})");
  EXPECT_EQ(Call("getTeamsSetting", "[]"), Normalized(R"({"ResultStatus":true,"ResultData":)" + setting + "}"));

  // Either half is enough; the missing half reads as empty.
  Script("GetTeamsSetting", "false");
  // With only the settings half missing, teamNumber and teamType read 0 as well, so they come from
  // that half and not from the team list.
  EXPECT_EQ(Call("getTeamsInfo", "[]"),
            Normalized(R"({"ResultStatus":true,"ResultData":{"teamNumber":0,"teamType":0,"teamList":)" + teamList +
                       R"(,"setting":)" + std::string(R"({"allowNotJoinGroupMeeting":0,"allowReturnToMainMeeting":0,
                       "custdownOfEnd":0,"custdownOfEndOpen":0,"groupMeetingduration":0,"groupMeetingdurationOpen":0,
                       "notifyTimeOfEnd":0,"notifyTimeOfEndOpen":0})") + "}}"));
  // With both halves scripted false nothing is left, so the answer is a failure.
  Script("GetTeamList", "false");
  EXPECT_EQ(Call("getTeamsInfo", "[]"), kFailure);
}

// operatorId and timeStamp are answered as texts. Without an engine status every field reads zero,
// but the status stays true.
TEST_F(TeamServiceTest, TeamsStatusIsAlwaysAnsweredWithZerosWhenTheEngineHasNone) {
  EXPECT_EQ(Call("getTeamsStatus", "[]"),
            R"({"ResultData":{"operatorId":"0","status":0,"timeStamp":"0"},"ResultStatus":true})");
  StartTwoTeams();
  EXPECT_EQ(Call("getTeamsStatus", "[]"),
            R"({"ResultData":{"operatorId":"10001","status":1,"timeStamp":"1"},"ResultStatus":true})");
  Script("GetTeamsStatus", "false");
  EXPECT_EQ(Call("getTeamsStatus", "[]"),
            R"({"ResultData":{"operatorId":"0","status":0,"timeStamp":"0"},"ResultStatus":true})");
}

// An empty name counts as a failure just like an unknown id, yet every lookup still reaches the
// engine, as the log check shows.
TEST_F(TeamServiceTest, TeamNameIsTextAndAnEmptyNameIsAFailure) {
  StartTwoTeams();
  EXPECT_EQ(Call("getTeamName", R"(["t2"])"), R"({"ResultData":"Blue","ResultStatus":true})");
  EXPECT_EQ(Call("getTeamName", R"(["nope"])"), kFailure);
  EXPECT_EQ(Call("addTeam", R"(["t3",""])"), kTrueTrue);
  EXPECT_EQ(Call("getTeamName", R"(["t3"])"), kFailure);
  EXPECT_EQ(EngineCalls("GetTeamName"), (std::vector<std::string>{R"(["t2"])", R"(["nope"])", R"(["t3"])"}));
}

TEST_F(TeamServiceTest, RandomGenerateTeamAnswersListsOfIdsAndFailsWithoutTeams) {
  struct Case {
    // A null entry leaves the engine's own split in place; any other entry is scripted as the
    // engine's result.
    const char* scripted;  // null: the engine's own split
    const char* params;
    const char* answer;
  };
  const Case cases[] = {
      {nullptr, R"([[1,2,3,4,5],2])", R"({"ResultData":[[1,3,5],[2,4]],"ResultStatus":true})"},
      {nullptr, R"([[1,"x",2.7],5.9])", R"({"ResultData":[[1],[2]],"ResultStatus":true})"},
      {nullptr, R"([[1,2],0])", kFailure},
      {"[]", R"([[1,2],2])", kFailure},
      {"false", R"([[1,2],2])", kFailure},
      {"[[4000000000],[]]", R"([[1],1])", R"({"ResultData":[[4000000000],[]],"ResultStatus":true})"},
  };
  for (const Case& c : cases) {
    // Drops earlier scripts so the null cases see the engine's own split. The call log is kept, so
    // index 1 below is the second case's call.
    Engine(R"({"cmd":"clearResults"})");
    if (c.scripted) Script("RandomGenerateTeam", c.scripted);
    EXPECT_EQ(Call("randomGenerateTeam", c.params), c.answer) << c.params;
  }
  EXPECT_EQ(EngineCalls("RandomGenerateTeam")[1], "[[1,2],5]");
}

// After joining "t2", the local user 10001 shows under tempUsers while the preset users stay [8].
// Before any join, both readers fail.
TEST_F(TeamServiceTest, CurrentTeamAndMembersFollowJoiningAndLeaving) {
  StartTwoTeams();
  EXPECT_EQ(Call("getCurrentTeamInfo", "[]"), kFailure);
  EXPECT_EQ(Call("getTeamMembers", "[]"), kFailure);
  EXPECT_EQ(Call("joinTeam", R"(["t2"])"), kTrueTrue);
  PumpUiQueue();
  EXPECT_EQ(Call("getCurrentTeamInfo", "[]"),
            R"({"ResultData":{"id":"t2","name":"Blue","tempUsers":[10001],"users":[8]},"ResultStatus":true})");
  EXPECT_EQ(Call("getTeamMembers", "[]"),
            Normalized(R"({"ResultStatus":true,"ResultData":[{"id":8,"name":"User 8","rowIndex":1},
                                                            {"id":10001,"name":"Local User","rowIndex":0}]})"));
  EXPECT_EQ(Call("leaveTeam", "[]"), kTrueTrue);
  PumpUiQueue();
  EXPECT_EQ(Call("getCurrentTeamInfo", "[]"), kFailure);
}

// The local user hosts the simulated main meeting.
TEST_F(TeamServiceTest, HostAndSelfOfTheMainMeeting) {
  // The scripted 4000000000 comes back unchanged, so the host id is not narrowed to a signed
  // 32-bit value.
  EXPECT_EQ(Call("getHostUserID", "[]"), R"({"ResultData":10001,"ResultStatus":true})");
  Script("GetHostUserID", "4000000000");
  EXPECT_EQ(Call("getHostUserID", "[]"), R"({"ResultData":4000000000,"ResultStatus":true})");

  const char kLocalUser[] = R"({"ResultData":{"id":10001,"name":"Local User","rowIndex":0},"ResultStatus":true})";
  EXPECT_EQ(Call("getMainMeetingHost", "[]"), kLocalUser);
  EXPECT_EQ(Call("getMainMeetingSelf", "[]"), kLocalUser);
  // A null from the engine turns both host and self into failures.
  Script("GetMainMeetingHost", "null");
  Script("GetMainMeetingSelf", "null");
  EXPECT_EQ(Call("getMainMeetingHost", "[]"), kFailure);
  EXPECT_EQ(Call("getMainMeetingSelf", "[]"), kFailure);

  // The setting is answered as a JSON text. When the engine has none, the text is empty and the
  // status stays true.
  EXPECT_EQ(Call("getMainMeetingSetting", "[]"), R"({"ResultData":"{}","ResultStatus":true})");
  Script("GetMainMeetingSetting", "null");
  EXPECT_EQ(Call("getMainMeetingSetting", "[]"), R"({"ResultData":"","ResultStatus":true})");
}

// Both ids fail before teams start. After the start, the preset id is "t1" from StartTwoTeams, and
// the host's current team follows the local user's join and leave without a queue pump.
TEST_F(TeamServiceTest, HostAndPresetTeamIdsAreTextsOrFailures) {
  EXPECT_EQ(Call("getHostCurrentTeamId", "[]"), kFailure);
  EXPECT_EQ(Call("getSelfPresetTeamId", "[]"), kFailure);
  StartTwoTeams();
  EXPECT_EQ(Call("getSelfPresetTeamId", "[]"), R"({"ResultData":"t1","ResultStatus":true})");
  Call("joinTeam", R"(["t2"])");
  EXPECT_EQ(Call("getHostCurrentTeamId", "[]"), R"({"ResultData":"t2","ResultStatus":true})");
  Call("leaveTeam", "[]");
  EXPECT_EQ(Call("getHostCurrentTeamId", "[]"), kFailure);
  Script("GetHostCurrentTeamId", R"("scripted")");
  EXPECT_EQ(Call("getHostCurrentTeamId", "[]"), R"({"ResultData":"scripted","ResultStatus":true})");
}

// ---- events ----

struct EventCase {
  const char* notification;
  const char* args;
  const char* event;
  // Compared after wrapping it as {"CallbackData": data} and normalizing.
  const char* data;  // the CallbackData
};

// Events without arguments carry true. Ids up to 4000000000 pass through unchanged, property
// triples become PropName/PropOldValue/PropNewValue objects, and team info gets teamNumber from
// its list length, sorted users and zero-filled settings.
const EventCase kEventCases[] = {
    {"OnStartTeamsSucceed", "[]", "onStartTeamsSucceed", "true"},
    {"OnStartTeamsFailed", "[12]", "onStartTeamsFailed", "12"},
    {"OnTeamsStatusChanged", "[4000000000]", "onTeamsStatusChanged", "4000000000"},
    {"OnStopTeamsSucceed", "[]", "onStopTeamsSucceed", "true"},
    {"OnStopTeamsFailed", "[]", "onStopTeamsFailed", "true"},
    {"OnAssignUserToTeamReceived", R"([7,"t1"])", "onAssignUserToTeamReceived", R"({"userID":7,"teamID":"t1"})"},
    {"OnRemoveUserFromTeamReceived", R"([3000000000,"t\u00fc"])", "onRemoveUserFromTeamReceived",
     R"({"userID":3000000000,"teamID":"t\u00fc"})"},
    {"OnSwitchAssignedUserToTeamReceived", R"([7,"a","b"])", "onSwitchAssignedUserToTeamReceived",
     R"({"userID":7,"srcTeamID":"a","dstTeamID":"b"})"},
    {"OnMainUserPropertiesChanged", R"([9,[["mute",false,true],["level",1,2.5]]])", "onMainUserPropertiesChanged",
     R"({"user":9,"update":[{"PropName":"mute","PropOldValue":false,"PropNewValue":true},
                            {"PropName":"level","PropOldValue":1,"PropNewValue":2.5}]})"},
    {"OnJoinTeamSucceed", "[]", "onJoinTeamSucceed", "true"},
    {"OnJoinTeamFailed", "[3]", "onJoinTeamFailed", "3"},
    {"OnLeaveTeamSucceed", "[]", "onLeaveTeamSucceed", "true"},
    {"OnLeaveTeamFailed", "[4]", "onLeaveTeamFailed", "4"},
    {"OnInviteUserToTeamReceived", R"([2,"t1"])", "onInviteUserToTeamReceived", R"({"userID":2,"teamID":"t1"})"},
    {"OnIgnoreUserInviteReceived", "[5]", "onIgnoreUserInviteReceived", "5"},
    {"OnAcceptUserInviteReceived", "[6]", "onAcceptUserInviteReceived", "6"},
    // The service met user 9 first, in the property change above.
    {"OnUserJoinedTeam", R"([10002,"t1"])", "onUserJoinedTeam",
     R"({"teamID":"t1","userInfo":{"id":10002,"name":"Alice","rowIndex":1}})"},
    {"OnUserLeftTeam", R"([1,"t1"])", "onUserLeftTeam", R"({"userID":1,"teamID":"t1"})"},
    {"OnUserLeaveMeeting", "[11]", "onUserLeaveMeeting", "11"},
    {"OnTeamChatMessageReceived", R"([5,"hi \u00fc"])", "onTeamChatMessageReceived",
     R"({"userID":5,"msg":"hi \u00fc"})"},
    {"OnTeamsInfoChanged", R"([{"teamType":2,"setting":{"notifyTimeOfEnd":5},"teamList":[{"id":"x","users":[4,2]}]}])",
     "onTeamsInfoChanged",
     R"({"teamNumber":1,"teamType":2,"teamList":[{"id":"x","name":"","users":[2,4],"tempUsers":[]}],
         "setting":{"allowNotJoinGroupMeeting":0,"allowReturnToMainMeeting":0,"groupMeetingduration":0,
         "groupMeetingdurationOpen":0,"notifyTimeOfEnd":5,"notifyTimeOfEndOpen":0,"custdownOfEnd":0,
         "custdownOfEndOpen":0}})"},
};

// Each case adds a fresh listener and expects exactly one payload on it, so no event may be sent
// twice.
TEST_F(TeamServiceTest, EveryEngineNotificationBecomesItsPageEvent) {
  ASSERT_EQ(std::size(kEventCases), 21u);
  for (const EventCase& c : kEventCases) {
    CefRefPtr<FakeCallback> listener = Listen(c.event);
    Notify(c.notification, c.args);
    EXPECT_EQ(listener->successes, std::vector<std::string>{Normalized(std::string(R"({"CallbackData":)") + c.data +
                                                                       "}")})
        << c.notification;
  }
}

// An empty or null property list sends no event. A null user still sends the join with an empty
// userInfo, and a null message becomes "".
TEST_F(TeamServiceTest, IncompleteNotificationsAreHandledSoundly) {
  CefRefPtr<FakeCallback> properties = Listen("onMainUserPropertiesChanged");
  Notify("OnMainUserPropertiesChanged", "[9,[]]");
  Notify("OnMainUserPropertiesChanged", "[9,null]");
  EXPECT_TRUE(properties->successes.empty());

  CefRefPtr<FakeCallback> joined = Listen("onUserJoinedTeam");
  Notify("OnUserJoinedTeam", R"([null,"t1"])");
  EXPECT_EQ(joined->successes, std::vector<std::string>{R"({"CallbackData":{"teamID":"t1","userInfo":{}}})"});

  CefRefPtr<FakeCallback> chat = Listen("onTeamChatMessageReceived");
  Notify("OnTeamChatMessageReceived", "[5,null]");
  EXPECT_EQ(chat->successes, std::vector<std::string>{R"({"CallbackData":{"msg":"","userID":5}})"});
}

// The service keeps the last raw data per user: the first change reports a null old value, and the
// second reports "first".
TEST_F(TeamServiceTest, RawDataUpdateIsReportedAsAMainUserPropertyChange) {
  CefRefPtr<FakeCallback> properties = Listen("onMainUserPropertiesChanged");
  EXPECT_EQ(Call("updateUserRawData", R"([1,"first"])"), kTrueTrue);
  EXPECT_EQ(Call("updateUserRawData", R"([1,"second"])"), kTrueTrue);
  EXPECT_TRUE(properties->successes.empty());  // reported after the calls returned
  PumpUiQueue();
  EXPECT_EQ(properties->successes,
            (std::vector<std::string>{
                R"({"CallbackData":{"update":[{"PropName":"rawData","PropNewValue":"first","PropOldValue":null}],"user":1}})",
                R"({"CallbackData":{"update":[{"PropName":"rawData","PropNewValue":"second","PropOldValue":"first"}],"user":1}})"}));
}

}  // namespace
