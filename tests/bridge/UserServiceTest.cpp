// The user service of a joined meeting, through the SDK's exports and the simulated
// engine: answers, engine calls, and engine notifications turned into page events.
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
using vesktest::kTooFew;
using vesktest::kTrueTrue;

// The object names a page addresses: Call takes one of them, a function name and a JSON parameter
// list, and returns the answer as JSON text.
const char kUserService[] = "OvRoom4CEF.UserService";
const char kEndpoint[] = "OvRoom4CEF.Endpoint";

// An answer with a false status and no ResultData, expected both when the engine refuses and when
// there is nothing to return, such as getSelf with no local user or getUserByID for an unknown id.
const char kFalseStatus[] = R"({"ResultStatus":false})";

// The local user as the simulated engine describes it, as a page receives it.
const char kSelfRecord[] =
    R"({"audioState":1,"id":10001,"isHandsUp":false,"isOnline":true,"isPhoneUser":false,"isSelf":true,)"
    R"("joinTime":1700000010001,"name":"Local User","powers":[1,2,3,4],"role":"host","rowIndex":0,)"
    R"("terminalType":"pc","videoState":1})";

using vesktest::Engine;
using vesktest::EngineCalls;
using vesktest::Normalized;
using vesktest::PumpUiQueue;
using vesktest::ToJson;

// A joined meeting with its room services, seen from one page.
class UserServiceTest : public vesktest::SdkPageTest {
 protected:
  UserServiceTest() : SdkPageTest(0x7701) {}

  // Every test starts inside a joined meeting, so the user service functions are registered before
  // the test body runs; tests that quit call Join again themselves.
  void SetUp() override {
    SdkPageTest::SetUp();
    Join();
  }

  // Sends `function` to the user service with `params` as JSON array text, an empty list by
  // default.
  std::string Users(const std::string& function, const std::string& params = "[]") {
    return Call(kUserService, function, params);
  }

  // Only the found flag that Call fills in matters here, not the answer, so a function that
  // answers kTooFew to an empty list still counts as registered.
  bool IsRegistered(const std::string& function) {
    bool found = false;
    Call(kUserService, function, "[]", nullptr, &found);
    return found;
  }

  CefRefPtr<FakeCallback> Listen(const std::string& event) { return SdkPageTest::Listen(kUserService, event); }
  // Makes the simulated engine fire `event` on its UserService object, with `argsJson` as the
  // argument list, e.g. "[10002,{}]".
  static void Notify(const std::string& event, const std::string& argsJson) {
    vesktest::NotifyEngine("UserService", event, argsJson);
  }
  // Sets what the simulated engine returns for `operation` on `object`: "false" makes a call
  // refuse, "null" makes a getter return no object, and a number replaces a count.
  static void Script(const std::string& object, const std::string& operation, const std::string& valueJson) {
    vesktest::ScriptEngine(object, operation, valueJson);
  }

  // The ids of a list of records, in order.
  static std::vector<int> RecordIds(const std::string& answerJson) {
    CefRefPtr<CefValue> answer = CefParseJSON(CefString(answerJson), JSON_PARSER_RFC);
    CefRefPtr<CefListValue> records = answer->GetDictionary()->GetList("ResultData");
    std::vector<int> ids;
    // The `records &&` check lets a false-status answer, which has no ResultData list, give an
    // empty vector instead of failing.
    for (size_t i = 0; records && i < records->GetSize(); ++i) {
      ids.push_back(static_cast<int>(records->GetDictionary(i)->GetDouble("id")));
    }
    return ids;
  }
};

// ---- registration ----

TEST_F(UserServiceTest, EveryFunctionDemandsItsMinimumParameterCount) {
  struct Minimum {
    const char* function;
    // For example setPowers needs two parameters, so "[1]" is one short, and
    // updateUserStoreAttribute needs three, so "[1,\"a\"]" is one short.
    const char* tooFew;  // one parameter fewer than the minimum
  };
  const Minimum minimums[] = {
      {"kickoutUserByID", "[]"},       {"getUserByID", "[]"},         {"getUsersProperty", "[]"},
      {"setPowers", "[1]"},            {"addPowers", "[[1]]"},        {"removePowers", "[[1]]"},
      {"switchPower", "[1,2]"},        {"recoverPower", "[1]"},       {"registerEvent", "[]"},
      {"updateUserRawData", "[1]"},    {"updateUserCustomStr", "[]"}, {"updateUserStoreAttribute", "[1,\"a\"]"},
  };
  for (const Minimum& m : minimums) EXPECT_EQ(Users(m.function, m.tooFew), kTooFew) << m.function;
  // These functions take no parameters, so an empty list must never be rejected for its count.
  for (const char* function : {"getUserCount", "getOnlineUserCount", "getOnlineUsers", "getPhoneUserCount",
                               "getSelf", "getUsers"}) {
    EXPECT_NE(Users(function), kTooFew) << function;
  }
  // The service offers registerEvent but no unregisterEvent at all.
  EXPECT_FALSE(IsRegistered("unregisterEvent"));
}

TEST_F(UserServiceTest, HandlerAttachesLogsAndLeavesWithTheMeeting) {
  // The meeting's id is read from the first entry of getMeetingIds, to build the "[meeting-<id>]"
  // tag the handler's log lines carry.
  const std::string meetingIds = Call(kEndpoint, "getMeetingIds", "[]");
  const std::string id = std::to_string(static_cast<int>(
      CefParseJSON(CefString(meetingIds), JSON_PARSER_RFC)->GetDictionary()->GetList("ResultData")->GetInt(0)));
  // Joining attaches the handler to the engine exactly once, seen as one SetEventHandler call with
  // true.
  EXPECT_EQ(EngineCalls("UserService", "SetEventHandler"), std::vector<std::string>{"[true]"});

  LogCapture log;
  Engine(R"({"cmd":"notify","object":"Meeting","event":"OnQuit","args":[0]})");
  // The teardown that follows the engine's OnQuit runs on the UI queue, so the queue is pumped
  // before anything is checked.
  PumpUiQueue();
  EXPECT_TRUE(log.Contains("[meeting-" + id + "] ~OvUserServiceHandler:")) << log.All();
  // Detaching shows up as a second SetEventHandler call with false; after it neither reading nor
  // event functions stay registered.
  EXPECT_EQ(EngineCalls("UserService", "SetEventHandler"), (std::vector<std::string>{"[true]", "[false]"}));
  EXPECT_FALSE(IsRegistered("getUsers"));
  EXPECT_FALSE(IsRegistered("registerEvent"));

  LogCapture rejoin;
  Join();
  // A rejoin builds a fresh handler, logged as new, and the functions come back.
  EXPECT_TRUE(rejoin.Contains("] new OvUserServiceHandler:")) << rejoin.All();
  EXPECT_TRUE(IsRegistered("getUsers"));
}

TEST_F(UserServiceTest, MeetingWithoutUserServiceHasNoUserFunctions) {
  Engine(R"({"cmd":"notify","object":"Meeting","event":"OnQuit","args":[0]})");
  PumpUiQueue();
  // With GetUserService scripted to return null, the next join has no user service to attach to,
  // so no user function is registered.
  Script("Meeting", "GetUserService", "null");
  Join();
  EXPECT_FALSE(IsRegistered("getUsers"));
}

// ---- reading users ----

TEST_F(UserServiceTest, CountsComeFromTheEngine) {
  EXPECT_EQ(Users("getUserCount"), R"({"ResultData":4,"ResultStatus":true})");
  EXPECT_EQ(Users("getOnlineUserCount"), R"({"ResultData":4,"ResultStatus":true})");
  EXPECT_EQ(Users("getPhoneUserCount"), R"({"ResultData":1,"ResultStatus":true})");
  // 4294967295 is the largest 32-bit unsigned value; it comes back exactly, not wrapped to -1.
  Script("UserService", "GetPhoneUserCount", "4294967295");
  EXPECT_EQ(Users("getPhoneUserCount"), R"({"ResultData":4294967295,"ResultStatus":true})");
}

TEST_F(UserServiceTest, SelfIsARecordWithRenamedIndexAndName) {
  EXPECT_EQ(Users("getSelf"), std::string(R"({"ResultData":)") + kSelfRecord + R"(,"ResultStatus":true})");
  const std::string self = Users("getSelf");
  // The engine's "index" and "userName" reach the page only as "rowIndex" and "name".
  EXPECT_EQ(self.find("\"index\""), std::string::npos);
  EXPECT_EQ(self.find("\"userName\""), std::string::npos);

  Script("UserService", "GetSelf", "null");
  EXPECT_EQ(Users("getSelf"), kFalseStatus);
}

TEST_F(UserServiceTest, UserByIdTruncatesTheIdAndAnswersFalseForStrangers) {
  // 10001.9 is truncated to 10001 before the lookup; the engine log below shows the ids each call
  // actually passed.
  EXPECT_EQ(Users("getUserByID", "[10001.9]"), std::string(R"({"ResultData":)") + kSelfRecord +
                                                   R"(,"ResultStatus":true})");
  EXPECT_EQ(Users("getUserByID", "[424242]"), kFalseStatus);
  EXPECT_EQ(Users("getUserByID", R"(["10001"])"), kFalseStatus);  // not a number: id 0
  EXPECT_EQ(EngineCalls("UserService", "GetUserByID"), (std::vector<std::string>{"[10001]", "[424242]", "[0]"}));
}

TEST_F(UserServiceTest, UsersAreListedInRowOrder) {
  const std::string users = Users("getUsers");
  EXPECT_EQ(RecordIds(users), (std::vector<int>{10001, 10002, 10003, 10004}));
  CefRefPtr<CefListValue> records =
      CefParseJSON(CefString(users), JSON_PARSER_RFC)->GetDictionary()->GetList("ResultData");
  for (size_t i = 0; i < records->GetSize(); ++i) EXPECT_EQ(records->GetDictionary(i)->GetInt("rowIndex"), int(i));
  EXPECT_EQ(records->GetDictionary(3)->GetString("name").ToString(), "Carol");
  // Listing asks the engine for each index from 0 to the count minus one, once each, in order.
  EXPECT_EQ(EngineCalls("UserService", "GetUserByIndex"), (std::vector<std::string>{"[0]", "[1]", "[2]", "[3]"}));
}

TEST_F(UserServiceTest, NoUsersMeansFailureForListsButAnEmptyOnlineList) {
  Script("UserService", "GetUserCount", "0");
  EXPECT_EQ(Users("getUsers"), kFalseStatus);
  EXPECT_EQ(Users("getUsersProperty", R"(["role"])"), kFalseStatus);
  // With a count of zero, both listings fail without asking the engine for a single user.
  EXPECT_TRUE(EngineCalls("UserService", "GetUserByIndex").empty());

  for (int id : {10001, 10002, 10003, 10004}) {
    Notify("OnUserPropertiesChanged", "[" + std::to_string(id) + R"(,{"isOnline":false}])");
  }
  // Once every user is marked offline, getOnlineUsers answers success with an empty list, where
  // getUsers and getUsersProperty answered false.
  EXPECT_EQ(Users("getOnlineUsers"), R"({"ResultData":[],"ResultStatus":true})");
}

// A count beyond the users the engine has stops at the first one it cannot hand out,
// however large the count.
TEST_F(UserServiceTest, ListingStopsAtTheFirstUserTheEngineCannotReturn) {
  // 6 is two beyond the four users and 2147483648 is just past the largest 32-bit signed value;
  // both must end the walk at the same place.
  for (const char* count : {"6", "2147483648"}) {
    Script("UserService", "GetUserCount", count);  // more than the engine can hand out
    for (const char* function : {"getUsers", "getUsersProperty"}) {
      // Clearing the call log per function makes the size below count only that listing's lookups.
      Engine(R"({"cmd":"clearCalls"})");
      // An empty property name gives full records, so RecordIds reads both answers the same way.
      const std::string answer = function == std::string("getUsers") ? Users(function) : Users(function, R"([""])");
      EXPECT_EQ(RecordIds(answer), (std::vector<int>{10001, 10002, 10003, 10004})) << count << function;
      // Five lookups: indices 0 to 3 return users and index 4 returns none, which ends the walk
      // whatever the count claims.
      EXPECT_EQ(EngineCalls("UserService", "GetUserByIndex").size(), 5u) << count << function;
    }
  }
}

TEST_F(UserServiceTest, OnlineUsersLeaveOutOfflineOnes) {
  // The added user is offline, so it joins the end of getUsers but not getOnlineUsers.
  Notify("OnUserAdded", R"([[{"id":20001,"isOnline":false}]])");
  EXPECT_EQ(RecordIds(Users("getOnlineUsers")), (std::vector<int>{10001, 10002, 10003, 10004}));
  EXPECT_EQ(RecordIds(Users("getUsers")), (std::vector<int>{10001, 10002, 10003, 10004, 20001}));
}

TEST_F(UserServiceTest, UsersPropertyGivesFullRecordsOrIdTextWithOneProperty) {
  EXPECT_EQ(Users("getUsersProperty", R"([""])"), Users("getUsers"));
  // With a property named, each record holds only the id, as text, and that property under the
  // engine's own name, with no renaming to "name".
  EXPECT_EQ(Users("getUsersProperty", R"(["userName"])"),
            Normalized(R"({"ResultStatus":true,"ResultData":[{"id":"10001","userName":"Local User"},)"
                       R"({"id":"10002","userName":"Alice"},{"id":"10003","userName":"Bob"},)"
                       R"({"id":"10004","userName":"Carol"}]})"));
  // A property nobody has reads as null; a number where the name belongs reads as "".
  const std::string missing = Users("getUsersProperty", R"(["shoeSize"])");
  // Searched as a substring because every user's record carries the same null.
  EXPECT_NE(missing.find(R"({"id":"10001","shoeSize":null})"), std::string::npos) << missing;
  // A number in place of the name reads as an empty name, which gives the full records.
  EXPECT_EQ(Users("getUsersProperty", "[5]"), Users("getUsers"));
}

// ---- changing users ----

struct EngineCallCase {
  const char* function;
  const char* params;
  const char* operation;
  // The arguments the engine is expected to log, after the bridge converts the page's parameters.
  const char* engineArgs;
  const char* answer;          // engine agrees
  const char* refusedAnswer;   // engine refuses (scripted false)
};

class UserServiceEngineCallTest : public UserServiceTest, public testing::WithParamInterface<EngineCallCase> {};

// On success the engine logs exactly one call with the converted arguments; after scripting the
// operation to "false", the same call gives the refused answer.
TEST_P(UserServiceEngineCallTest, PassesParametersAndAnswersWithTheEnginesVerdict) {
  const EngineCallCase& c = GetParam();
  EXPECT_EQ(Users(c.function, c.params), c.answer);
  EXPECT_EQ(EngineCalls("UserService", c.operation), std::vector<std::string>{Normalized(c.engineArgs)});
  Script("UserService", c.operation, "false");
  EXPECT_EQ(Users(c.function, c.params), c.refusedAnswer);
}

// Worked conversions: 2.7 truncates to 2, "all" or an object becomes an empty list, -1 becomes 0
// in a power list, -3.9 becomes -3, 1e20 becomes 4294967295, and a missing user id becomes 0; the
// power functions answer kFalseTrue when refused, the others kFalseStatus.
INSTANTIATE_TEST_SUITE_P(
    Functions, UserServiceEngineCallTest,
    testing::Values(
        EngineCallCase{"kickoutUserByID", "[10003]", "KickoutUserByID", "[10003]", kTrueTrue, kFalseStatus},
        EngineCallCase{"setPowers", "[10002,[1,2.7]]", "SetPowers", "[10002,[1,2]]", kTrueTrue, kFalseTrue},
        EngineCallCase{"setPowers", R"([10002,"all"])", "SetPowers", "[10002,[]]", kTrueTrue, kFalseTrue},
        EngineCallCase{"addPowers", "[[10002,10003],[5]]", "AddPowers", "[[10002,10003],[5]]", kTrueTrue,
                       kFalseTrue},
        EngineCallCase{"addPowers", "[{},null]", "AddPowers", "[[],[]]", kTrueTrue, kFalseTrue},
        EngineCallCase{"removePowers", "[[10002],[2,-1]]", "RemovePowers", "[[10002],[2,0]]", kTrueTrue,
                       kFalseTrue},
        EngineCallCase{"switchPower", "[1,2.5,-3.9]", "SwitchPower", "[1,2,-3]", kTrueTrue, kFalseTrue},
        EngineCallCase{"recoverPower", "[1e20,-7]", "RecoverPower", "[4294967295,-7]", kTrueTrue, kFalseTrue},
        EngineCallCase{"updateUserRawData", R"([10002,"{\"k\":1}"])", "UpdateUserRawData", R"([10002,"{\"k\":1}"])",
                       kTrueTrue, kFalseStatus},
        EngineCallCase{"updateUserCustomStr", R"(["busy"])", "UpdateUserCustomStr", R"(["busy",0])", kTrueTrue,
                       kFalseStatus},
        EngineCallCase{"updateUserCustomStr", R"(["busy",10003])", "UpdateUserCustomStr", R"(["busy",10003])",
                       kTrueTrue, kFalseStatus},
        EngineCallCase{"updateUserStoreAttribute", R"([10002,"seat","\u00e9"])", "UpdateUserStoreAttribute",
                       R"([10002,"seat","\u00e9"])", kTrueTrue, kFalseStatus}));

TEST_F(UserServiceTest, GrantedPowersComeBackAsAPropertyChange) {
  auto changed = Listen("onUserPropertiesChanged");
  EXPECT_EQ(Users("setPowers", "[10002,[1,2]]"), kTrueTrue);
  // The engine reports the change only after the call returns, through the UI queue, so nothing
  // has arrived before the pump.
  EXPECT_TRUE(changed->successes.empty());  // the engine reports after the call
  PumpUiQueue();
  EXPECT_EQ(changed->successes,
            std::vector<std::string>{R"({"CallbackData":{"update":[{"PropName":"powers","PropNewValue":[1,2],)"
                                     R"("PropOldValue":[2]}],"user":10002}})"});
}

TEST_F(UserServiceTest, KickedOutUserLeavesTheList) {
  auto removed = Listen("onUserRemoved");
  EXPECT_EQ(Users("kickoutUserByID", "[10003]"), kTrueTrue);
  PumpUiQueue();
  EXPECT_EQ(removed->successes, std::vector<std::string>{R"({"CallbackData":[10003]})"});
  EXPECT_EQ(RecordIds(Users("getUsers")), (std::vector<int>{10001, 10002, 10004}));
  // The second kickout fails because the user is no longer in the meeting.
  EXPECT_EQ(Users("kickoutUserByID", "[10003]"), kFalseStatus);  // no longer there
}

// ---- engine notifications ----

struct NotificationCase {
  const char* event;
  const char* args;
  const char* pageEvent;
  // When set, the page must receive exactly one event whose CallbackData equals it after
  // normalising.
  const char* callbackData;  // null: no event reaches the page
};

class UserServiceNotificationTest : public UserServiceTest, public testing::WithParamInterface<NotificationCase> {};

TEST_P(UserServiceNotificationTest, BecomesThePageEvent) {
  const NotificationCase& c = GetParam();
  auto listener = Listen(c.pageEvent);
  Notify(c.event, c.args);
  if (!c.callbackData) {
    EXPECT_TRUE(listener->successes.empty());
    return;
  }
  ASSERT_EQ(listener->successes.size(), 1u);
  EXPECT_EQ(listener->successes[0], Normalized(std::string(R"({"CallbackData":)") + c.callbackData + "}"));
}

// An empty property change gives no page event, a null role list drops the "roles" key, and
// 4000000000, above the 32-bit signed range, passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Events, UserServiceNotificationTest,
    testing::Values(
        NotificationCase{"OnUserRemoved", "[[10002,10003]]", "onUserRemoved", "[10002,10003]"},
        NotificationCase{"OnUserRemoved", "[[]]", "onUserRemoved", "[]"},
        NotificationCase{"OnWaitingRoomUserRemoved", "[[4000000000]]", "onWaitingRoomUserRemoved", "[4000000000]"},
        NotificationCase{"OnUserPropertiesChanged", R"([10002,{"audioState":0,"role":"host"}])",
                         "onUserPropertiesChanged",
                         R"({"user":10002,"update":[{"PropName":"audioState","PropOldValue":1,"PropNewValue":0},)"
                         R"({"PropName":"role","PropOldValue":"presenter","PropNewValue":"host"}]})"},
        NotificationCase{"OnUserPropertiesChanged", "[10002,{}]", "onUserPropertiesChanged", nullptr},
        NotificationCase{"OnRoleLost", "[10001,[1,2]]", "onRoleLost", R"({"operator":10001,"roles":[1,2]})"},
        NotificationCase{"OnRoleLost", "[10001,[]]", "onRoleLost", R"({"operator":10001,"roles":[]})"},
        NotificationCase{"OnRoleLost", "[10001,null]", "onRoleLost", R"({"operator":10001})"},
        NotificationCase{"OnSwitchRoleFailed", "[3,1,2,[4]]", "onSwitchRoleFailed",
                         R"({"error":3,"from":1,"to":2,"roles":[4]})"},
        NotificationCase{"OnSwitchRoleFailed", "[3,1,2,null]", "onSwitchRoleFailed", R"({"error":3,"from":1,"to":2})"},
        NotificationCase{"OnRecoverRoleFailed", "[4294967295,1,[7]]", "onRecoverRoleFailed",
                         R"({"error":4294967295,"from":1,"roles":[7]})"},
        NotificationCase{"OnRecoverRoleFailed", "[3,1,null]", "onRecoverRoleFailed", R"({"error":3,"from":1})"}));

TEST_F(UserServiceTest, ArrivingUsersComeAsRecordsAndJoinTheList) {
  auto added = Listen("onUserAdded");
  // One arrival carries a full object and one a bare id; each becomes a record from an engine
  // lookup by id.
  Notify("OnUserAdded", R"([[{"id":20001,"userName":"Dan","role":"attendee","seat":"B2"},20002]])");
  ASSERT_EQ(added->successes.size(), 1u);
  CefRefPtr<CefListValue> records =
      CefParseJSON(CefString(added->successes[0]), JSON_PARSER_RFC)->GetDictionary()->GetList("CallbackData");
  ASSERT_EQ(records->GetSize(), 2u);
  CefRefPtr<CefDictionaryValue> dan = records->GetDictionary(0);
  EXPECT_EQ(dan->GetDouble("id"), 20001);
  EXPECT_EQ(dan->GetString("name").ToString(), "Dan");
  EXPECT_EQ(dan->GetString("seat").ToString(), "B2");
  // The first new user takes row 4, after the four users already present.
  EXPECT_EQ(dan->GetInt("rowIndex"), 4);
  EXPECT_FALSE(dan->HasKey("userName"));
  // The bare id gets the name the simulated engine gives an unknown user.
  EXPECT_EQ(records->GetDictionary(1)->GetString("name").ToString(), "User 20002");
  EXPECT_EQ(Users("getUserCount"), R"({"ResultData":6,"ResultStatus":true})");
  EXPECT_EQ(EngineCalls("UserService", "GetUserByID"), (std::vector<std::string>{"[20001]", "[20002]"}));
}

TEST_F(UserServiceTest, RemovedUsersCloseTheirRowGap) {
  Notify("OnUserRemoved", "[[10002]]");
  // The remaining users are renumbered 0 to 2, so no row index is left unused; a named property
  // keeps its engine name "index".
  EXPECT_EQ(Users("getUsersProperty", R"(["index"])"),
            Normalized(R"({"ResultStatus":true,"ResultData":[{"id":"10001","index":0},{"id":"10003","index":1},)"
                       R"({"id":"10004","index":2}]})"));
}

TEST_F(UserServiceTest, WaitingRoomArrivalsComeAsRecords) {
  auto added = Listen("onWaitingRoomUserAdded");
  Notify("OnWaitingRoomUserAdded", R"([[{"id":30001,"userName":"Eve"}]])");
  ASSERT_EQ(added->successes.size(), 1u);
  EXPECT_NE(added->successes[0].find(R"("name":"Eve")"), std::string::npos) << added->successes[0];
  // Waiting-room arrivals are looked up through GetWaitingRoomUserByID rather than GetUserByID.
  EXPECT_EQ(EngineCalls("UserService", "GetWaitingRoomUserByID"), std::vector<std::string>{"[30001]"});
  // Waiting-room users are not participants.
  EXPECT_EQ(Users("getUserCount"), R"({"ResultData":4,"ResultStatus":true})");
}

}  // namespace
