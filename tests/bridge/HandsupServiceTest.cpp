// The hands-up service of a joined meeting, through the SDK's exports and the simulated
// engine: the raised hands, requests, cancellations, permissions and their events.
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
#include "vesk/Vesk4CEFSDK.h"

namespace {

using vesktest::FakeBrowser;
using vesktest::FakeCallback;
using vesktest::kTooFew;
using vesktest::kTrueTrue;

const char kHandsupMgr[] = "OvRoom4CEF.HandsupMgr";
const char kEndpoint[] = "OvRoom4CEF.Endpoint";

// What a refused or empty call answers: ResultStatus false and no ResultData key at all.
const char kFalseStatus[] = R"({"ResultStatus":false})";

// The hands the simulated meeting starts with, as a page receives them: Bob (a client
// user), Carol (by phone) and a live-stream viewer. Stamps lie above 2^32.
const char kBob[] =
    R"({"allowSpeakStamp":0,"content":"May I speak?","email":"","extend":"","faceURL":"","handsupStamp":1700000000000,)"
    R"("liveID":"","name":"Bob","operType":0,"phoneNum":"","status":1,"type":1,"userID":10003})";
// A phone member: userID 0, identified by phoneNum, type 3.
const char kCarol[] =
    R"({"allowSpeakStamp":0,"content":"","email":"","extend":"","faceURL":"","handsupStamp":1700000000001,)"
    R"("liveID":"","name":"Carol","operType":0,"phoneNum":"+15550100","status":1,"type":3,"userID":0})";
// A live viewer: userID 0, identified by liveID, type 2.
const char kViewer[] =
    R"({"allowSpeakStamp":0,"content":"","email":"","extend":"","faceURL":"","handsupStamp":1700000000002,)"
    R"("liveID":"live-viewer-1","name":"Live viewer","operType":0,"phoneNum":"","status":1,"type":2,"userID":0})";

// A member object as a notification carries it, and its record as the page gets it.
const char kNotifiedMember[] =
    R"({"type":1,"operType":4,"userID":4000000000,"status":2,"phoneNum":"p","name":"n","liveID":"l","faceURL":"f",)"
    R"("email":"e","extend":"x","content":"c","handsupStamp":9007199254740992,"allowSpeakStamp":5000000000})";
// The same member with keys sorted and every number kept whole: userID above 2^31, handsupStamp at
// 2^53, allowSpeakStamp above 2^32.
const char kNotifiedRecord[] =
    R"({"allowSpeakStamp":5000000000,"content":"c","email":"e","extend":"x","faceURL":"f",)"
    R"("handsupStamp":9007199254740992,"liveID":"l","name":"n","operType":4,"phoneNum":"p","status":2,"type":1,)"
    R"("userID":4000000000})";

using vesktest::Engine;
using vesktest::Normalized;
using vesktest::PumpUiQueue;
using vesktest::ToJson;

// Wraps comma-joined records as a successful list answer; Members(kCarol) is a one-member list.
std::string Members(const std::string& records) { return R"({"ResultData":[)" + records + R"(],"ResultStatus":true})"; }
// The shape each listener records for one event.
std::string Event(const std::string& data) { return R"({"CallbackData":)" + data + "}"; }

// Every argument list the engine received for `operation` of the hands-up manager.
std::vector<std::string> EngineCalls(const std::string& operation) {
  return vesktest::EngineCalls("HandsupMgr", operation);
}

// A joined meeting's raised hands seen from one page.
class HandsupServiceTest : public vesktest::SdkPageTest {
 protected:
  // A window handle of its own, so its registrations do not mix with other pages.
  HandsupServiceTest() : SdkPageTest(0x7201) {}

  // Every test starts in a joined meeting with the three seeded hands raised.
  void SetUp() override {
    SdkPageTest::SetUp();
    Join();
  }

  std::string Hands(const std::string& function, const std::string& params = "[]") {
    return Call(kHandsupMgr, function, params);
  }
  CefRefPtr<FakeCallback> Listen(const std::string& event) { return SdkPageTest::Listen(kHandsupMgr, event); }
  // Makes the simulated engine raise `event` with `argsJson`; listeners receive it without a queue
  // pump, as HandsupEventTest shows.
  static void Notify(const std::string& event, const std::string& argsJson) {
    vesktest::NotifyEngine("HandsupMgr", event, argsJson);
  }
  // Sets what the engine answers for `operation` until results are cleared, e.g. "false" to refuse
  // or "0" as a count.
  static void Script(const std::string& operation, const std::string& valueJson) {
    vesktest::ScriptEngine("HandsupMgr", operation, valueJson);
  }
};

// ---- the list ----

TEST_F(HandsupServiceTest, RaisedHandsOfEveryKindAreListedInOrder) {
  // Clears the call log so only this listing is compared: one count call, then one fetch per index
  // 0 to 2.
  Engine(R"({"cmd":"clearCalls"})");
  EXPECT_EQ(Hands("getHandsupMembers"), Members(std::string(kBob) + "," + kCarol + "," + kViewer));
  EXPECT_EQ(EngineCalls("GetHandsupMemberCount"), std::vector<std::string>{"[]"});
  EXPECT_EQ(EngineCalls("GetHandsupMember"), (std::vector<std::string>{"[0]", "[1]", "[2]"}));
}

TEST_F(HandsupServiceTest, NoRaisedHandAnswersFailureRatherThanAnEmptyList) {
  // A count of 0 answers failure and skips every member fetch.
  Script("GetHandsupMemberCount", "0");
  EXPECT_EQ(Hands("getHandsupMembers"), kFalseStatus);
  EXPECT_TRUE(EngineCalls("GetHandsupMember").empty());
}

// A count beyond the members the engine has stops at the first one it cannot hand
// out, however large the count.
TEST_F(HandsupServiceTest, ListingStopsAtTheFirstMemberTheEngineCannotHandOut) {
  // Counts of 4, above 2^31 and up to the uint32 maximum all stop after fetching index 3, the
  // first the engine cannot hand out.
  for (const char* count : {"4", "2147483648", "4294967295"}) {
    Engine(R"({"cmd":"clearCalls"})");
    Script("GetHandsupMemberCount", count);
    EXPECT_EQ(Hands("getHandsupMembers"), Members(std::string(kBob) + "," + kCarol + "," + kViewer)) << count;
    EXPECT_EQ(EngineCalls("GetHandsupMember"), (std::vector<std::string>{"[0]", "[1]", "[2]", "[3]"})) << count;
  }
}

// ---- requests and their outcomes ----

TEST_F(HandsupServiceTest, RequestRaisesTheLocalHandOnceAndReportsLater) {
  auto raised = Listen("onRequestHandsupNotify");
  auto refused = Listen("onRequestHandsupErr");
  EXPECT_EQ(Hands("requestHandsup", R"(["let me talk"])"), kTrueTrue);
  EXPECT_TRUE(raised->successes.empty());  // reported after the call has returned
  // The report is queued, so it appears only after pumping; the local hand gets the next stamp
  // after the seeded ones, ...0003.
  PumpUiQueue();
  const std::string local =
      R"({"allowSpeakStamp":0,"content":"let me talk","email":"","extend":"","faceURL":"",)"
      R"("handsupStamp":1700000000003,"liveID":"","name":"Local User","operType":0,"phoneNum":"","status":1,)"
      R"("type":1,"userID":10001})";
  EXPECT_EQ(raised->successes, std::vector<std::string>{Event(R"({"fromLive":false,"member":)" + local + "}")});
  EXPECT_EQ(Hands("getHandsupMembers"), Members(std::string(kBob) + "," + kCarol + "," + kViewer + "," + local));

  // A second request while the local hand is up still answers true and reaches the engine, but is
  // reported through onRequestHandsupErr with errorID 1.
  EXPECT_EQ(Hands("requestHandsup", R"(["again"])"), kTrueTrue);
  PumpUiQueue();
  EXPECT_EQ(refused->successes, std::vector<std::string>{Event(R"({"errorID":1,"member":)" + local + "}")});
  EXPECT_EQ(EngineCalls("RequestHandsup"), (std::vector<std::string>{R"(["let me talk"])", R"(["again"])"}));
}

TEST_F(HandsupServiceTest, CancelSortsMembersByKind) {
  struct Case {
    const char* members;
    const char* engineArgs;  // user ids, phone numbers, live ids
  };
  // Type 1 contributes userID, 3 phoneNum, 2 liveID. Numbers are truncated (1.9→1, 7.8→7), while
  // negative or missing user ids become 0 and non-string or missing phone and live ids become "".
  // Unknown types like 9, string types and non-object entries are skipped.
  const Case cases[] = {
      {R"([{"type":1,"userID":7},{"type":3,"phoneNum":"+1"},{"type":9,"userID":8}])", R"([[7],["+1"],[]])"},
      {R"([{"type":2,"liveID":"live-viewer-1"}])", R"([[],[],["live-viewer-1"]])"},
      {R"([{"type":1.9,"userID":7.8},{"type":1,"userID":-4},{"type":1}])", R"([[7,0,0],[],[]])"},
      {R"([{"type":3,"phoneNum":5},{"type":2}])", R"([[],[""],[""]])"},
      {R"([{"type":"1","userID":7},"x",5,null,{"type":3,"phoneNum":"+2"}])", R"([[],["+2"],[]])"},
  };
  for (const Case& c : cases) {
    Engine(R"({"cmd":"clearCalls"})");
    EXPECT_EQ(Hands("cancelHandsup", "[" + std::string(c.members) + "]"), kTrueTrue) << c.members;
    EXPECT_EQ(EngineCalls("CancelHandsup"), std::vector<std::string>{Normalized(c.engineArgs)}) << c.members;
  }
}

TEST_F(HandsupServiceTest, CancelWithoutAnyIdAnswersFailureWithoutTheEngine) {
  Engine(R"({"cmd":"clearCalls"})");
  // When no entry yields an id, including an empty list, a non-list argument or bare numbers, the
  // call fails before the engine is asked.
  for (const char* params : {"[[]]", R"([[{"type":9,"userID":1},{"type":0}]])", R"(["not a list"])", "[[1,2]]"}) {
    EXPECT_EQ(Hands("cancelHandsup", params), kFalseStatus) << params;
  }
  EXPECT_TRUE(EngineCalls("CancelHandsup").empty());
}

TEST_F(HandsupServiceTest, CancelLowersHandsAndReportsThem) {
  auto lowered = Listen("onCancelHandsup");
  auto failed = Listen("onCancelHandsupErr");
  EXPECT_EQ(Hands("cancelHandsup", R"([[{"type":1,"userID":10003},{"type":2,"liveID":"live-viewer-1"}]])"),
            kTrueTrue);
  PumpUiQueue();
  // Both lowered hands come in one event, in the order passed, leaving Carol alone in the list.
  EXPECT_EQ(lowered->successes, std::vector<std::string>{Event("[" + std::string(kBob) + "," + kViewer + "]")});
  EXPECT_EQ(Hands("getHandsupMembers"), Members(kCarol));

  // Bob's hand is already down, so the second cancel reports errorID 2 with an empty member list.
  EXPECT_EQ(Hands("cancelHandsup", R"([[{"type":1,"userID":10003}]])"), kTrueTrue);
  PumpUiQueue();
  EXPECT_EQ(failed->successes, std::vector<std::string>{Event(R"({"errorID":2,"members":[]})")});
}

// A seeded member's record once allowed to speak at `stamp`.
std::string Allowed(std::string record, const std::string& stamp) {
  // The lengths 19 and 10 are those of the matched texts, so both finds must succeed; each seeded
  // record holds allowSpeakStamp 0 and status 1.
  record.replace(record.find(R"("allowSpeakStamp":0)"), 19, R"("allowSpeakStamp":)" + stamp);
  record.replace(record.find(R"("status":1)"), 10, R"("status":2)");
  return record;
}

TEST_F(HandsupServiceTest, AllowingSpeechPassesTheIdAndReportsTheMemberItself) {
  struct Case {
    const char* function;
    const char* params;
    const char* operation;
    const char* engineArgs;
    std::string allowed;  // the record reported
  };
  // The client id 10003.9 reaches the engine as 10003; the allowance stamps continue after the
  // seeded ...0002, one per call.
  const Case cases[] = {
      {"allowClientMemberSpeak", "[10003.9]", "AllowClientMemberSpeak", "[10003]", Allowed(kBob, "1700000000003")},
      {"allowPhoneMemberSpeak", R"(["+15550100"])", "AllowPhoneMemberSpeak", R"(["+15550100"])",
       Allowed(kCarol, "1700000000004")},
      {"allowLiveMemberSpeak", R"(["live-viewer-1"])", "AllowLiveMemberSpeak", R"(["live-viewer-1"])",
       Allowed(kViewer, "1700000000005")},
  };
  for (const Case& c : cases) {
    auto allowed = Listen("onAllowToSpeakNotify");
    Engine(R"({"cmd":"clearCalls"})");
    EXPECT_EQ(Hands(c.function, c.params), kTrueTrue) << c.function;
    EXPECT_EQ(EngineCalls(c.operation), std::vector<std::string>{Normalized(c.engineArgs)});
    PumpUiQueue();
    EXPECT_EQ(allowed->successes, std::vector<std::string>{Event(c.allowed)}) << c.function;
    // All-clear drops this round's listener, so the next round's new listener is the only one
    // receiving.
    Call(kHandsupMgr, "unregisterEvent", R"(["onAllowToSpeakNotify",true])");
  }
}

TEST_F(HandsupServiceTest, AllowingAnUnknownMemberReportsAnError) {
  auto failed = Listen("onAllowToSpeakErr");
  // An unknown phone number still answers true; the error event carries an empty record holding
  // only the type and the number.
  EXPECT_EQ(Hands("allowPhoneMemberSpeak", R"(["+0"])"), kTrueTrue);
  PumpUiQueue();
  EXPECT_EQ(failed->successes,
            std::vector<std::string>{Event(R"({"errorID":2,"member":{"allowSpeakStamp":0,"content":"","email":"",)"
                                           R"("extend":"","faceURL":"","handsupStamp":0,"liveID":"","name":"",)"
                                           R"("operType":0,"phoneNum":"+0","status":0,"type":3,"userID":0}})")});
}

TEST_F(HandsupServiceTest, InvitationsAreReportedFromTheLocalUser) {
  auto invited = Listen("onInviteToSpeakNotify");
  auto failed = Listen("onInviteToSpeakErr");
  EXPECT_EQ(Hands("inviteMemberToSpeak", "[10002]"), kTrueTrue);
  // A non-numeric id reaches the engine as 0 and is reported as an error; the valid invitation
  // names local user 10001 as its sender.
  EXPECT_EQ(Hands("inviteMemberToSpeak", R"(["nobody"])"), kTrueTrue);
  PumpUiQueue();
  EXPECT_EQ(EngineCalls("InviteMemberToSpeak"), (std::vector<std::string>{"[10002]", "[0]"}));
  EXPECT_EQ(invited->successes, std::vector<std::string>{Event(R"({"fromID":10001,"invitedID":10002})")});
  EXPECT_EQ(failed->successes, std::vector<std::string>{Event(R"({"errorID":2,"invitedID":0})")});
}

TEST_F(HandsupServiceTest, RefusedCallsChangeNothingAndReportNothing) {
  struct Case {
    const char* function;
    const char* params;
    const char* operation;
  };
  const Case cases[] = {
      {"requestHandsup", R"(["x"])", "RequestHandsup"},
      {"cancelHandsup", R"([[{"type":1,"userID":10003}]])", "CancelHandsup"},
      {"allowClientMemberSpeak", "[10003]", "AllowClientMemberSpeak"},
      {"allowPhoneMemberSpeak", R"(["+15550100"])", "AllowPhoneMemberSpeak"},
      {"allowLiveMemberSpeak", R"(["live-viewer-1"])", "AllowLiveMemberSpeak"},
      {"inviteMemberToSpeak", "[10002]", "InviteMemberToSpeak"},
  };
  std::vector<CefRefPtr<FakeCallback>> listeners;
  for (const char* event : {"onRequestHandsupNotify", "onRequestHandsupErr", "onCancelHandsup", "onCancelHandsupErr",
                            "onAllowToSpeakNotify", "onAllowToSpeakErr", "onInviteToSpeakNotify", "onInviteToSpeakErr"}) {
    listeners.push_back(Listen(event));
  }
  for (const Case& c : cases) {
    // Each operation is scripted to refuse, which turns the page answer into plain failure.
    Script(c.operation, "false");
    EXPECT_EQ(Hands(c.function, c.params), kFalseStatus) << c.function;
  }
  PumpUiQueue();
  for (const auto& listener : listeners) EXPECT_TRUE(listener->successes.empty());
  // Clearing the scripted results restores normal answers, and the unchanged list shows no refused
  // call took effect.
  Engine(R"({"cmd":"clearResults"})");
  EXPECT_EQ(Hands("getHandsupMembers"), Members(std::string(kBob) + "," + kCarol + "," + kViewer));
}

TEST_F(HandsupServiceTest, TooFewParametersNeverReachTheEngine) {
  Engine(R"({"cmd":"clearCalls"})");
  for (const char* function : {"requestHandsup", "cancelHandsup", "allowClientMemberSpeak", "allowPhoneMemberSpeak",
                               "allowLiveMemberSpeak", "inviteMemberToSpeak", "registerEvent"}) {
    // Each of these needs at least one parameter, while unregisterEvent needs two.
    EXPECT_EQ(Hands(function, "[]"), kTooFew) << function;
  }
  EXPECT_EQ(Hands("unregisterEvent", R"(["x"])"), kTooFew);
  // No call at all was logged, so the parameter check runs before any engine access.
  EXPECT_EQ(Engine(R"({"cmd":"calls"})"), R"({"ok":true,"calls":[]})");
}

// ---- engine notifications ----

struct EventCase {
  const char* notification;
  // The notification's arguments as the engine passes them, in JSON.
  std::string args;
  const char* event;
  std::string callbackData;
};

class HandsupEventTest : public HandsupServiceTest, public testing::WithParamInterface<EventCase> {};

TEST_P(HandsupEventTest, EngineNotificationBecomesThePageEvent) {
  const EventCase& c = GetParam();
  auto listener = Listen(c.event);
  Notify(c.notification, c.args);
  EXPECT_EQ(listener->successes, std::vector<std::string>{Event(c.callbackData)});
}

// Numbers beyond int32, like 4294967295 and 3000000000, arrive unchanged, and an argument-less
// notification reports true. The cancel event delivers a bare array of records, while its error
// variant wraps them with the errorID, even when empty.
INSTANTIATE_TEST_SUITE_P(
    Notifications, HandsupEventTest,
    testing::Values(
        EventCase{"OnHandsupUserListSucceed", "[]", "onHandsupUserListSucceed", "true"},
        EventCase{"OnHandsupUserListFailed", "[4294967295]", "onHandsupUserListFailed", "4294967295"},
        EventCase{"OnRequestHandsupNotify", "[" + std::string(kNotifiedMember) + ",true]", "onRequestHandsupNotify",
                  R"({"fromLive":true,"member":)" + std::string(kNotifiedRecord) + "}"},
        EventCase{"OnRequestHandsupErr", "[" + std::string(kNotifiedMember) + ",3000000000]", "onRequestHandsupErr",
                  R"({"errorID":3000000000,"member":)" + std::string(kNotifiedRecord) + "}"},
        EventCase{"OnCancelHandsup", "[[" + std::string(kNotifiedMember) + "," + kNotifiedMember + "]]",
                  "onCancelHandsup", "[" + std::string(kNotifiedRecord) + "," + kNotifiedRecord + "]"},
        EventCase{"OnCancelHandsupErr", "[[" + std::string(kNotifiedMember) + "],6]", "onCancelHandsupErr",
                  R"({"errorID":6,"members":[)" + std::string(kNotifiedRecord) + "]}"},
        EventCase{"OnCancelHandsupErr", "[[],6]", "onCancelHandsupErr", R"({"errorID":6,"members":[]})"},
        EventCase{"OnAllowToSpeakNotify", "[" + std::string(kNotifiedMember) + "]", "onAllowToSpeakNotify",
                  kNotifiedRecord},
        EventCase{"OnAllowToSpeakErr", "[" + std::string(kNotifiedMember) + ",8]", "onAllowToSpeakErr",
                  R"({"errorID":8,"member":)" + std::string(kNotifiedRecord) + "}"},
        EventCase{"OnInviteToSpeakNotify", "[10001,4000000000]", "onInviteToSpeakNotify",
                  R"({"fromID":10001,"invitedID":4000000000})"},
        EventCase{"OnInviteToSpeakErr", "[10002,9]", "onInviteToSpeakErr", R"({"errorID":9,"invitedID":10002})"}));

TEST_F(HandsupServiceTest, EmptyCancellationRaisesNoEvent) {
  auto lowered = Listen("onCancelHandsup");
  // An empty member list, or no arguments at all, raises no cancel event.
  Notify("OnCancelHandsup", "[[]]");
  Notify("OnCancelHandsup", "[]");
  EXPECT_TRUE(lowered->successes.empty());
}

TEST_F(HandsupServiceTest, NotifiedHandsKeepTheListInStep) {
  // A notified request with missing fields is appended with empty and zero defaults; the notified
  // cancel then removes Bob and Carol, leaving the viewer ahead of Alice.
  Notify("OnRequestHandsupNotify", R"([{"type":1,"userID":10002,"name":"Alice","status":1},false])");
  Notify("OnCancelHandsup", R"([[{"type":1,"userID":10003},{"type":3,"phoneNum":"+15550100"}]])");
  const std::string alice =
      R"({"allowSpeakStamp":0,"content":"","email":"","extend":"","faceURL":"","handsupStamp":0,"liveID":"",)"
      R"("name":"Alice","operType":0,"phoneNum":"","status":1,"type":1,"userID":10002})";
  EXPECT_EQ(Hands("getHandsupMembers"), Members(std::string(kViewer) + "," + alice));
}

}  // namespace
