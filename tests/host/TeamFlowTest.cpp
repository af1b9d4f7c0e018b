// Breakout-team flows through vesk-host --stdio: a page call, the engine call it makes,
// the engine's notification and the page event it becomes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/HostProcess.h"

namespace vesktest {
namespace {

const char kTeams[] = "OvRoom4CEF.TeamService";

// Splices the arguments in as they are, so `params` must already be a JSON array text and the
// names must need no escaping.
std::string Request(const std::string& service, const std::string& function, const std::string& params) {
  return R"({"serviceName":")" + service + R"(","funcName":")" + function + R"(","params":)" + params + "}";
}

// The whole answer line expected for query `id`; tests compare lines byte for byte, so key order
// and spacing here must match what the host prints.
std::string Answer(long id, const std::string& result) {
  return R"({"op":"answer","id":)" + std::to_string(id) + R"(,"handled":true,"result":)" + result + "}";
}

// (query id, response text) of each event line, in order.
using Events = std::vector<std::pair<long, std::string>>;

class TeamFlowTest : public testing::Test {
 protected:
  void SetUp() override {
    host_.Send(R"({"op":"init","first":"app","second":"cfg"})");
    ASSERT_EQ(host_.ReadLine().value_or(""), R"({"op":"initialized","ok":true})");
  }

  // Returns the very next output line, so an event line still waiting ahead of the answer would be
  // taken for it; an empty read gives "<no answer>".
  std::string Ask(long id, const std::string& service, const std::string& function, const std::string& params,
                  bool persistent = false) {
    host_.Send(QueryLine(1, id, Request(service, function, params), persistent));
    return host_.ReadLine().value_or("<no answer>");
  }

  std::string AskTeams(long id, const std::string& function, const std::string& params) {
    return Ask(id, kTeams, function, params);
  }

  // Registers `event` through the team service on a persistent query `id`.
  void Listen(long id, const std::string& event) {
    // `persistent` keeps the query open after its answer, so later events for this name come back
    // as success lines with this same id, which CollectEvents pairs with their responses.
    ASSERT_EQ(Ask(id, kTeams, "registerEvent", "[\"" + event + "\"]", true),
              Answer(id, R"({"ResultData":true,"ResultStatus":true})"));
  }

  // The engine's answer; event lines that were still on their way are kept for
  // CollectEvents.
  std::string Engine(const std::string& members) {
    // `members` is spliced inside the object, so it must be comma-separated JSON members without
    // braces, as in the calls below.
    host_.Send(R"({"op":"engine",)" + members + "}");
    // Lines ahead of the engine's answer are events delivered meanwhile; they are kept in arrival
    // order so CollectEvents still reports them before later ones.
    while (std::optional<std::string> line = host_.ReadLine()) {
      if (line->rfind(R"({"op":"engineResult")", 0) == 0) return *line;
      unread_.push_back(*line);
    }
    return "<no engine answer>";
  }

  // Every event delivered until the host is idle.
  Events CollectEvents() {
    std::vector<std::string> lines = std::move(unread_);
    // A moved-from vector is valid but unspecified, so it is cleared before it is filled again.
    unread_.clear();
    // Lines the host emits until idle go after the buffered ones, keeping delivery order.
    for (std::string& line : host_.SyncAndCollect()) lines.push_back(std::move(line));
    Events events;
    for (const std::string& line : lines) {
      rapidjson::Document message = ParseLine(line);
      // Only success lines are events; answers, other operations and unparsable lines are dropped.
      if (!message.IsObject() || std::string(message["op"].GetString()) != "success") continue;
      events.emplace_back(message["id"].GetInt64(), message["response"].GetString());
    }
    return events;
  }

  // True when the engine's call log holds this call.
  bool EngineReceived(const std::string& operation, const std::string& args) {
    // Matches the exact serialized call, e.g. AssignUserToTeam with args [3,"t2"] is searched as
    // {"object":"TeamService","operation":"AssignUserToTeam","args":[3,"t2"]}; the log is not
    // cleared, so a matching call made earlier in the test also counts.
    const std::string calls = Engine(R"("cmd":"calls")");
    return calls.find(R"({"object":"TeamService","operation":")" + operation + R"(","args":)" + args + "}") !=
           std::string::npos;
  }

  HostProcess host_;
  std::vector<std::string> unread_;
};

TEST_F(TeamFlowTest, StartingAndAssigningReachTheEngineAndComeBackAsEvents) {
  Listen(1, "onStartTeamsSucceed");
  Listen(2, "onTeamsStatusChanged");
  Listen(3, "onTeamsInfoChanged");
  Listen(4, "onAssignUserToTeamReceived");

  EXPECT_EQ(AskTeams(10, "startTeams",
                     R"([{"teamType":1,"setting":{"groupMeetingduration":45,"groupMeetingdurationOpen":1},
                         "teamList":[{"id":"t1","name":"Red","users":[3,1,3]},{"id":"t2","name":"Blue"}]}])"),
            Answer(10, R"({"ResultData":true,"ResultStatus":true})"));
  // The page's user list [3,1,3] reaches the engine as [1,3], duplicates dropped and ids
  // ascending, and team t2 without users gets empty users and tempUsers.
  EXPECT_TRUE(EngineReceived("StartTeams", R"([1,0,0,45,1,0,0,0,0,[{"id":"t1","name":"Red","users":[1,3],)"
                                           R"("tempUsers":[]},{"id":"t2","name":"Blue","users":[],"tempUsers":[]}]])"));
  const std::string setting =
      R"("setting":{"allowNotJoinGroupMeeting":0,"allowReturnToMainMeeting":0,"custdownOfEnd":0,)"
      R"("custdownOfEndOpen":0,"groupMeetingduration":45,"groupMeetingdurationOpen":1,"notifyTimeOfEnd":0,)"
      R"("notifyTimeOfEndOpen":0})";
  // One event per registration, in order on ids 1, 2 and 3; the info event fills setting fields
  // the page left out with 0, writes keys in alphabetical order and counts two teams in
  // teamNumber.
  EXPECT_EQ(CollectEvents(),
            (Events{{1, R"({"CallbackData":true})"},
                    {2, R"({"CallbackData":1})"},
                    {3, R"({"CallbackData":{)" + setting +
                            R"(,"teamList":[{"id":"t1","name":"Red","tempUsers":[],"users":[1,3]},)"
                            R"({"id":"t2","name":"Blue","tempUsers":[],"users":[]}],"teamNumber":2,"teamType":1}})"}}));

  EXPECT_EQ(AskTeams(11, "assignUserToTeam", R"([3.6,"t2"])"),
            Answer(11, R"({"ResultData":true,"ResultStatus":true})"));
  // The fractional user id 3.6 sent above reaches the engine as 3.
  EXPECT_TRUE(EngineReceived("AssignUserToTeam", R"([3,"t2"])"));
  const Events events = CollectEvents();
  // Two events: the assignment on id 4, then an info change on id 3 where user 3 has left t1's
  // users and joined t2's.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (std::pair<long, std::string>{4, R"({"CallbackData":{"teamID":"t2","userID":3}})"}));
  EXPECT_EQ(events[1].first, 3);
  EXPECT_NE(events[1].second.find(R"({"id":"t1","name":"Red","tempUsers":[],"users":[1]})"), std::string::npos);
  EXPECT_NE(events[1].second.find(R"({"id":"t2","name":"Blue","tempUsers":[],"users":[3]})"), std::string::npos);

  EXPECT_EQ(AskTeams(12, "isTeamsStart", "[]"), Answer(12, R"({"ResultData":true,"ResultStatus":true})"));
  EXPECT_EQ(AskTeams(13, "stopTeams", "[]"), Answer(13, R"({"ResultData":true,"ResultStatus":true})"));
  // Stopping reports status 0 on the status registration, id 2, and nothing else.
  EXPECT_EQ(CollectEvents(), (Events{{2, R"({"CallbackData":0})"}}));
  EXPECT_EQ(AskTeams(14, "getTeamsStatus", "[]"),
            Answer(14, R"({"ResultData":{"operatorId":"10001","status":0,"timeStamp":"2"},"ResultStatus":true})"));
}

TEST_F(TeamFlowTest, AcceptedInvitationPutsTheClientIntoTheTeam) {
  // Its answer and events are not checked; CollectEvents drains them so they cannot show up in the
  // comparisons below.
  AskTeams(1, "startTeams", R"([{"teamList":[{"id":"t1","name":"Red","users":[5]}]}])");
  CollectEvents();
  Listen(2, "onInviteUserToTeamReceived");
  Listen(3, "onJoinTeamSucceed");
  Listen(4, "onUserJoinedTeam");

  // The args [2,"t1"] become the invitation event on id 2 with userID 2 and teamID t1.
  EXPECT_EQ(Engine(R"("cmd":"notify","object":"TeamService","event":"OnInviteUserToTeamReceived","args":[2,"t1"])"),
            R"({"op":"engineResult","result":{"ok":true}})");
  EXPECT_EQ(CollectEvents(), (Events{{2, R"({"CallbackData":{"teamID":"t1","userID":2}})"}}));

  EXPECT_EQ(AskTeams(10, "acceptUserInvite", "[2]"), Answer(10, R"({"ResultData":true,"ResultStatus":true})"));
  EXPECT_TRUE(EngineReceived("AcceptUserInvite", "[2]"));
  // Accepting emits join success on id 3, then the local user 10001 joining t1 on id 4.
  EXPECT_EQ(CollectEvents(),
            (Events{{3, R"({"CallbackData":true})"},
                    {4, R"({"CallbackData":{"teamID":"t1","userInfo":{"id":10001,"name":"Local User","rowIndex":0}}})"}}));
  // The client that joined by invitation is listed in tempUsers, while t1's own user 5 stays in
  // users.
  EXPECT_EQ(AskTeams(11, "getCurrentTeamInfo", "[]"),
            Answer(11, R"({"ResultData":{"id":"t1","name":"Red","tempUsers":[10001],"users":[5]},"ResultStatus":true})"));
  // The invitation was used up.
  EXPECT_EQ(AskTeams(12, "acceptUserInvite", "[2]"), Answer(12, R"({"ResultData":false,"ResultStatus":true})"));
}

TEST_F(TeamFlowTest, TeamChatGoesOutToOneReceiverAndComesInAsAnEvent) {
  Listen(1, "onTeamChatMessageReceived");
  EXPECT_EQ(AskTeams(10, "teamChatMessage", R"([5,"hello \u00e9quipe"])"),
            Answer(10, R"({"ResultData":true,"ResultStatus":true})"));
  EXPECT_TRUE(EngineReceived("TeamChatMessage", "[[5],\"hello \xC3\xA9quipe\"]"));
  // Unlike assignUserToTeam, a fractional receiver is refused: ResultStatus false with no
  // ResultData, and no engine call.
  EXPECT_EQ(AskTeams(11, "teamChatMessage", R"([5.5,"refused"])"), Answer(11, R"({"ResultStatus":false})"));
  EXPECT_FALSE(EngineReceived("TeamChatMessage", R"([[5],"refused"])"));

  Engine(R"("cmd":"notify","object":"TeamService","event":"OnTeamChatMessageReceived","args":[7,"hi there"])");
  EXPECT_EQ(CollectEvents(), (Events{{1, R"({"CallbackData":{"msg":"hi there","userID":7}})"}}));
}

TEST_F(TeamFlowTest, RegistrationsMadeBeforeAMeetingOutliveIt) {
  // Registered before any meeting exists; the status event at the end still arrives on this id.
  Listen(1, "onTeamsStatusChanged");
  EXPECT_EQ(Ask(2, "OvRoom4CEF.Endpoint", "joinMeeting", R"(["room"])"),
            Answer(2, R"({"ResultData":1,"ResultStatus":true})"));
  CollectEvents();
  EXPECT_EQ(Ask(3, "OvRoom4CEF.Endpoint", "getMeetingCount", "[]"),
            Answer(3, R"({"ResultData":1,"ResultStatus":true})"));
  // OnQuit ends the meeting, taking the count from 1 to 0.
  Engine(R"("cmd":"notify","object":"Meeting","event":"OnQuit","args":[0])");
  CollectEvents();
  EXPECT_EQ(Ask(4, "OvRoom4CEF.Endpoint", "getMeetingCount", "[]"),
            Answer(4, R"({"ResultData":0,"ResultStatus":true})"));

  // The team service stayed with the endpoint while the meeting came and went.
  EXPECT_EQ(AskTeams(10, "startTeams", R"([{"teamList":[{"id":"t1"}]}])"),
            Answer(10, R"({"ResultData":true,"ResultStatus":true})"));
  EXPECT_EQ(CollectEvents(), (Events{{1, R"({"CallbackData":1})"}}));
}

TEST_F(TeamFlowTest, UnknownTeamIsReportedByEventAndMissingStatusIsZero) {
  Listen(1, "onJoinTeamFailed");
  EXPECT_EQ(AskTeams(10, "getTeamsStatus", "[]"),
            Answer(10, R"({"ResultData":{"operatorId":"0","status":0,"timeStamp":"0"},"ResultStatus":true})"));
  EXPECT_EQ(AskTeams(11, "joinTeam", R"(["t1"])"), Answer(11, R"({"ResultData":false,"ResultStatus":true})"));
  AskTeams(12, "startTeams", R"([{"teamList":[{"id":"t1"}]}])");
  // Once started, an unknown team id is accepted in the answer; the failure comes only as the
  // onJoinTeamFailed event with CallbackData 1.
  EXPECT_EQ(AskTeams(13, "joinTeam", R"(["nowhere"])"), Answer(13, R"({"ResultData":true,"ResultStatus":true})"));
  EXPECT_EQ(CollectEvents(), (Events{{1, R"({"CallbackData":1})"}}));
}

}  // namespace
}  // namespace vesktest
