/*
 * Exercises the process-wide page-event and room-event registries of N2JCallbackHandler the way a
 * page reaches them. Each test registers callbacks through the same member functions the message
 * router calls. It then fires events natively or through the exported dispatch functions, and
 * compares the JSON strings each callback recorded. The fixture gives every test its own name
 * prefix and rising window handles, so registrations left by other tests can never match. Its
 * destructor clears every browser the test created.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "include/cef_parser.h"
#include "support/FakeBrowser.h"
#include "support/LogCapture.h"
#include "vesk/Vesk4CEFSDK.h"

namespace {

using vesktest::FakeBrowser;
using vesktest::FakeCallback;
using vesktest::LogCapture;

using Member = decltype(&N2JCallbackHandler::RegisterEvent);

// Expected answers below are compared as exact strings, so they must match this writer's compact
// output character for character.
std::string ToJson(const CefRefPtr<CefValue>& value) { return CefWriteJSON(value, JSON_WRITER_DEFAULT).ToString(); }

// A parse failure yields a null value, and the helper then returns null instead of a list.
CefRefPtr<CefListValue> List(const std::string& json) {
  CefRefPtr<CefValue> value = CefParseJSON(CefString(json), JSON_PARSER_RFC);
  return value ? value->GetList() : nullptr;
}

// Same as List, for tests that need a dictionary payload; malformed text yields null.
CefRefPtr<CefDictionaryValue> Dictionary(const std::string& json) {
  CefRefPtr<CefValue> value = CefParseJSON(CefString(json), JSON_PARSER_RFC);
  return value ? value->GetDictionary() : nullptr;
}

// A query callback that runs a hook on every success (after recording it).
class HookCallback : public CefMessageRouterBrowserSide::Callback {
 public:
  explicit HookCallback(std::function<void()> hook) : hook_(std::move(hook)) {}
  // Records before running the hook, so a hook that unregisters or re-registers inside delivery
  // still leaves the current message counted.
  void Success(const CefString& response) override {
    successes.push_back(response.ToString());
    if (hook_) hook_();
  }
  // Failures are dropped; the tests using this callback only count successes.
  void Failure(int, const CefString&) override {}

  // Each delivered response in arrival order, e.g. {"CallbackData":1}.
  std::vector<std::string> successes;

 private:
  std::function<void()> hook_;
  // Ref-counted like every CEF callback, so the test and the registry can both hold a CefRefPtr to
  // it.
  IMPLEMENT_REFCOUNTING(HookCallback);
};

// Event names and windows unique to each test, since the registries are process-wide;
// every registration a test made is cleared afterwards.
class EventRegistryTest : public testing::Test {
 protected:
  // A function-static counter gives each fixture instance a distinct prefix such as
  // "registryTest3.", so event names never repeat within the process.
  EventRegistryTest() {
    static int counter = 0;
    prefix_ = "registryTest" + std::to_string(++counter) + ".";
  }

  // Only browsers made by NewBrowser are cleared here; a registration under window zero has to be
  // removed by the test that made it.
  ~EventRegistryTest() override {
    for (const auto& browser : browsers_) events()->ClearBrowserCallbackEvent(browser.get());
  }

  // The singleton outlives every fixture, which is why names and windows must differ per test.
  static N2JCallbackHandler* events() { return N2JCallbackHandler::Instance(); }

  std::string Name(const std::string& base) const { return prefix_ + base; }

  // Handles start at 0x7001 and keep rising across tests, so 0x6FFF is never registered; the
  // vector keeps each browser alive until the destructor clears it.
  CefRefPtr<FakeBrowser> NewBrowser() {
    static cef_window_handle_t nextWindow = 0x7000;
    browsers_.push_back(new FakeBrowser(++nextWindow));
    return browsers_.back();
  }

  // Room firing and per-window counts take the window as uint32_t, so the handle is narrowed the
  // same way here.
  static uint32_t Window(const CefRefPtr<FakeBrowser>& browser) {
    return static_cast<uint32_t>(browser->GetWindowHandle());
  }

  // Calls a page function of the registry as the router would; returns the answer.
  std::string Call(Member member, const CefRefPtr<FakeBrowser>& browser, const std::string& paramsJson,
                   int64 queryId = 1, CefRefPtr<CefMessageRouterBrowserSide::Callback> callback = nullptr) {
    // Starts as a null value: functions that answer write ResultData/ResultStatus into it, while
    // one that leaves it alone serializes as "null".
    CefRefPtr<CefValue> result = CefValue::Create();
    (events()->*member)(List(paramsJson), browser.get(), browser->GetMainFrame(), queryId, true, callback, result);
    return ToJson(result);
  }

  // The name is spliced into the JSON parameter list unescaped; the returned callback is what the
  // test later inspects for deliveries.
  CefRefPtr<FakeCallback> RegisterPage(const CefRefPtr<FakeBrowser>& browser, const std::string& name,
                                       int64 queryId) {
    CefRefPtr<FakeCallback> callback = new FakeCallback();
    Call(&N2JCallbackHandler::RegisterEvent, browser, "[\"" + name + "\"]", queryId, callback.get());
    return callback;
  }

  CefRefPtr<FakeCallback> RegisterRoom(const CefRefPtr<FakeBrowser>& browser, const std::string& name,
                                       int64 queryId) {
    CefRefPtr<FakeCallback> callback = new FakeCallback();
    Call(&N2JCallbackHandler::RegisterRoomEvent, browser, "[\"" + name + "\"]", queryId, callback.get());
    return callback;
  }

  // Per-test prefix from the constructor, prepended by Name.
  std::string prefix_;
  // Every browser this test created, cleared in the destructor.
  std::vector<CefRefPtr<FakeBrowser>> browsers_;
};

using Messages = std::vector<std::string>;

// Both registries answer true, and each registration logs the name, a browser pointer, the
// hexadecimal window (0x7… from NewBrowser) and the query id.
TEST_F(EventRegistryTest, RegistrationAnswersTrueAndIsLogged) {
  auto browser = NewBrowser();
  const std::string name = Name("onQuit");
  LogCapture log;
  EXPECT_EQ(Call(&N2JCallbackHandler::RegisterEvent, browser, "[\"" + name + "\"]", 41),
            R"({"ResultData":true,"ResultStatus":true})");
  EXPECT_EQ(Call(&N2JCallbackHandler::RegisterRoomEvent, browser, "[\"" + name + "\"]", 42),
            R"({"ResultData":true,"ResultStatus":true})");
  EXPECT_TRUE(log.Contains("do.it wnd Register Event:" + name + ", browser:0x")) << log.All();
  EXPECT_TRUE(log.Contains("hwnd:0x7") && log.Contains(" queryid: 41")) << log.All();
  EXPECT_TRUE(log.Contains("do.it wnd Register OvRoom.Event:" + name + ", browser:0x")) << log.All();
}

// A second registration for the same window and query id is ignored, so the first callback keeps
// the slot and the window's count stays 1.
TEST_F(EventRegistryTest, RegisteringTheSameQueryIdTwiceKeepsTheFirstCallback) {
  auto browser = NewBrowser();
  const std::string name = Name("onQuit");
  auto first = RegisterPage(browser, name, 5);
  auto second = RegisterPage(browser, name, 5);
  EXPECT_TRUE(events()->FireEvent(name, true));
  EXPECT_EQ(first->successes, Messages{R"({"CallbackData":true})"});
  EXPECT_TRUE(second->successes.empty());
  EXPECT_EQ(events()->pageEvents().CountFor(name, Window(browser)), 1u);
}

TEST_F(EventRegistryTest, EveryWindowReceivesOnceAndAWindowHandleNarrowsIt) {
  auto browser1 = NewBrowser();
  auto browser2 = NewBrowser();
  const std::string name = Name("onStreamAdded");
  auto page1 = RegisterPage(browser1, name, 1);
  auto page2 = RegisterPage(browser2, name, 2);
  auto room1 = RegisterRoom(browser1, name, 3);
  auto room2 = RegisterRoom(browser2, name, 4);

  // FireEvent goes to the page registry only; room callbacks registered under the same name see
  // nothing.
  EXPECT_TRUE(events()->FireEvent(name, 5));
  EXPECT_EQ(page1->successes, Messages{R"({"CallbackData":5})"});
  EXPECT_EQ(page2->successes, Messages{R"({"CallbackData":5})"});
  EXPECT_TRUE(room1->successes.empty());  // the registries are independent

  // A nonzero window restricts the room event to that window.
  EXPECT_TRUE(events()->FireRoomEvent(name, CefString("one"), Window(browser1)));
  EXPECT_EQ(room1->successes, Messages{R"({"CallbackData":"one"})"});
  EXPECT_TRUE(room2->successes.empty());

  // Window 0 broadcasts to every registered window, giving room1 its second delivery; page
  // callbacks are unaffected.
  EXPECT_TRUE(events()->FireRoomEvent(name, CefString("all"), 0));
  EXPECT_EQ(room1->successes.size(), 2u);
  EXPECT_EQ(room2->successes, Messages{R"({"CallbackData":"all"})"});
  EXPECT_EQ(page1->successes.size(), 1u);

  LogCapture log;
  // No callback is registered for 0x6FFF, so the room event returns false and logs an error.
  EXPECT_FALSE(events()->FireRoomEvent(name, CefString("nobody"), 0x6FFF));
  EXPECT_TRUE(log.Contains("OvRoom.Event: " + name + " is not processed", google::GLOG_ERROR)) << log.All();
}

TEST_F(EventRegistryTest, ExportsDeliverRoomEvents) {
  auto browser1 = NewBrowser();
  auto browser2 = NewBrowser();
  const std::string name = Name("hostEvent");
  auto room1 = RegisterRoom(browser1, name, 1);
  auto room2 = RegisterRoom(browser2, name, 1);

  // The plain export broadcasts the room event to every window.
  EXPECT_TRUE(N2JDispatchEvent(name, "abc"));
  EXPECT_EQ(room1->successes, Messages{R"({"CallbackData":"abc"})"});
  EXPECT_EQ(room2->successes, Messages{R"({"CallbackData":"abc"})"});

  // The handle variant reaches browser2 only, leaving room1 at one delivery.
  EXPECT_TRUE(N2JDispatchEventToHandle(name, "only2", Window(browser2)));
  EXPECT_EQ(room2->successes.back(), R"({"CallbackData":"only2"})");
  EXPECT_EQ(room1->successes.size(), 1u);

  EXPECT_TRUE(N2JDispatchEventByDict(name, Dictionary(R"({"k":[1,"v"]})")));
  EXPECT_EQ(room1->successes.back(), R"({"CallbackData":{"k":[1,"v"]}})");

  EXPECT_TRUE(N2JDispatchEventByDictToHandle(name, Dictionary(R"({"to":1})"), Window(browser1)));
  EXPECT_EQ(room1->successes.back(), R"({"CallbackData":{"to":1}})");
  EXPECT_EQ(room2->successes.size(), 3u);

  LogCapture log;
  // A null dictionary is refused before any lookup, so neither window receives anything and
  // nothing names the event in the log.
  EXPECT_FALSE(N2JDispatchEventByDict(name, nullptr));
  EXPECT_FALSE(N2JDispatchEventByDictToHandle(name, nullptr, 0));
  EXPECT_EQ(room1->successes.size(), 3u);
  EXPECT_EQ(room2->successes.size(), 3u);
  EXPECT_FALSE(log.Contains(name)) << log.All();
}

TEST_F(EventRegistryTest, ExportBeforeAnyRegistrationReturnsFalseAndLogs) {
  const std::string name = Name("neverRegistered");
  LogCapture log;
  EXPECT_FALSE(N2JDispatchEvent(name, "abc"));
  EXPECT_TRUE(log.Contains("OvRoom.Event: " + name + " is not processed", google::GLOG_ERROR)) << log.All();
}

TEST_F(EventRegistryTest, PageEventPayloadsKeepTheirTypes) {
  auto browser = NewBrowser();
  const std::string name = Name("typed");
  auto page = RegisterPage(browser, name, 1);
  // Integers, the full uint32 range, booleans and strings keep their JSON types; the embedded
  // quote is escaped in the delivered text.
  EXPECT_TRUE(events()->FireEvent(name, -3));
  EXPECT_TRUE(events()->FireEvent(name, uint32_t{4294967295u}));
  EXPECT_TRUE(events()->FireEvent(name, false));
  EXPECT_TRUE(events()->FireEvent(name, "q\"uote"));
  // Dictionary keys arrive sorted: {"b":1,"a":2} is delivered as {"a":2,"b":1}.
  EXPECT_TRUE(events()->FireEvent(name, Dictionary(R"({"b":1,"a":2})")));
  EXPECT_TRUE(events()->FireEvent(name, List(R"([1,"x"])")));
  // Null dictionaries and lists return false and deliver nothing, so eight fires produce six
  // messages.
  EXPECT_FALSE(events()->FireEvent(name, CefRefPtr<CefDictionaryValue>()));
  EXPECT_FALSE(events()->FireEvent(name, CefRefPtr<CefListValue>()));
  EXPECT_EQ(page->successes,
            (Messages{R"({"CallbackData":-3})", R"({"CallbackData":4294967295})", R"({"CallbackData":false})",
                      R"({"CallbackData":"q\"uote"})", R"({"CallbackData":{"a":2,"b":1}})",
                      R"({"CallbackData":[1,"x"]})"}));
}

TEST_F(EventRegistryTest, RoomEventPayloadsKeepTheirTypes) {
  auto browser = NewBrowser();
  const std::string name = Name("typed");
  auto room = RegisterRoom(browser, name, 1);
  EXPECT_TRUE(events()->FireRoomEvent(name, -3));
  EXPECT_TRUE(events()->FireRoomEvent(name, uint32_t{4294967295u}));
  EXPECT_TRUE(events()->FireRoomEvent(name, true));
  EXPECT_TRUE(events()->FireRoomEvent(name, List("[]")));
  EXPECT_FALSE(events()->FireRoomEvent(name, CefRefPtr<CefListValue>()));
  // The dictionary overload with an explicit window rejects null the same way.
  EXPECT_FALSE(events()->FireRoomEvent(name, CefRefPtr<CefDictionaryValue>(), 0));
  EXPECT_EQ(room->successes, (Messages{R"({"CallbackData":-3})", R"({"CallbackData":4294967295})",
                                       R"({"CallbackData":true})", R"({"CallbackData":[]})"}));
}

TEST_F(EventRegistryTest, EmptyTextFiresNothingAndLogsNothing) {
  auto browser = NewBrowser();
  const std::string name = Name("text");
  auto page = RegisterPage(browser, name, 1);
  LogCapture log;
  // Empty and null C strings are rejected before lookup: false, no delivery and no log line naming
  // the event.
  EXPECT_FALSE(events()->FireEvent(name, ""));
  EXPECT_FALSE(events()->FireEvent(name, static_cast<const char*>(nullptr)));
  EXPECT_TRUE(page->successes.empty());
  EXPECT_FALSE(log.Contains(name)) << log.All();
}

TEST_F(EventRegistryTest, UnknownPageEventReturnsTrueAndLogsError) {
  const std::string name = Name("unknown");
  LogCapture log;
  // Unlike the room registry, firing an unregistered page event still returns true; it logs an
  // error plus the info line with the wrapped payload.
  EXPECT_TRUE(events()->FireEvent(name, 1));
  EXPECT_TRUE(log.Contains("Event: " + name + " is not processed", google::GLOG_ERROR)) << log.All();
  EXPECT_TRUE(log.Contains("Fire Event:" + name + ", data:{\"CallbackData\":1}, receiver: ", google::GLOG_INFO))
      << log.All();
}

TEST_F(EventRegistryTest, RegisteredButEmptyPageEventLogsError) {
  auto browser = NewBrowser();
  const std::string name = Name("emptied");
  RegisterPage(browser, name, 1);
  // Parameters are name, all-clear flag and query id; query id 0 removes every query of the
  // calling window, leaving the name registered but empty.
  Call(&N2JCallbackHandler::UnregisterEvent, browser, "[\"" + name + "\",false,0]");
  LogCapture log;
  EXPECT_TRUE(events()->FireEvent(name, 1));
  EXPECT_TRUE(log.Contains("Event: " + name + " is not processed", google::GLOG_ERROR)) << log.All();
}

TEST_F(EventRegistryTest, PageUnregisterWithoutQueryIdRemovesTheCallersRegistrations) {
  auto mine = NewBrowser();
  auto other = NewBrowser();
  const std::string name = Name("onQuit");
  auto first = RegisterPage(mine, name, 1);
  auto second = RegisterPage(mine, name, 2);
  auto others = RegisterPage(other, name, 1);
  // Only the caller's window loses its registrations; the other browser's query 1 still receives.
  EXPECT_EQ(Call(&N2JCallbackHandler::UnregisterEvent, mine, "[\"" + name + "\",false,0]"),
            R"({"ResultData":true,"ResultStatus":true})");
  events()->FireEvent(name, 1);
  EXPECT_TRUE(first->successes.empty());
  EXPECT_TRUE(second->successes.empty());
  EXPECT_EQ(others->successes.size(), 1u);
}

TEST_F(EventRegistryTest, PageUnregisterWithQueryIdRemovesOnlyThatQuery) {
  auto browser = NewBrowser();
  const std::string name = Name("onQuit");
  auto first = RegisterPage(browser, name, 1);
  auto second = RegisterPage(browser, name, 2);
  // The query id may arrive as a JSON double; 2.0 selects query 2 and leaves query 1 in place.
  Call(&N2JCallbackHandler::UnregisterEvent, browser, "[\"" + name + "\",false,2.0]");
  events()->FireEvent(name, 1);
  EXPECT_EQ(first->successes.size(), 1u);
  EXPECT_TRUE(second->successes.empty());
}

TEST_F(EventRegistryTest, RoomUnregisterWithoutQueryIdRemovesNothing) {
  auto browser = NewBrowser();
  const std::string name = Name("onQuit");
  auto room = RegisterRoom(browser, name, 1);
  // In the room registry a query id of 0, or no id at all, removes nothing yet still answers true.
  EXPECT_EQ(Call(&N2JCallbackHandler::UnregisterRoomEvent, browser, "[\"" + name + "\",false,0]"),
            R"({"ResultData":true,"ResultStatus":true})");
  EXPECT_EQ(Call(&N2JCallbackHandler::UnregisterRoomEvent, browser, "[\"" + name + "\"]"),
            R"({"ResultData":true,"ResultStatus":true})");
  EXPECT_TRUE(events()->FireRoomEvent(name, true));
  EXPECT_EQ(room->successes.size(), 1u);
}

TEST_F(EventRegistryTest, RoomUnregisterWithQueryIdEmptiesTheCallersWindow) {
  auto mine = NewBrowser();
  auto other = NewBrowser();
  const std::string name = Name("onQuit");
  auto first = RegisterRoom(mine, name, 1);
  auto second = RegisterRoom(mine, name, 2);
  auto others = RegisterRoom(other, name, 1);
  // Any nonzero query id, here one matching only the first registration, empties the caller's
  // window for that room event, while other windows keep theirs.
  Call(&N2JCallbackHandler::UnregisterRoomEvent, mine, "[\"" + name + "\",false,1]");
  EXPECT_TRUE(events()->FireRoomEvent(name, true));
  EXPECT_TRUE(first->successes.empty());
  EXPECT_TRUE(second->successes.empty());
  EXPECT_EQ(others->successes.size(), 1u);
}

TEST_F(EventRegistryTest, AllClearRemovesTheEventForEveryWindow) {
  auto browser1 = NewBrowser();
  auto browser2 = NewBrowser();
  const std::string name = Name("onQuit");
  auto page1 = RegisterPage(browser1, name, 1);
  auto page2 = RegisterPage(browser2, name, 1);
  auto room1 = RegisterRoom(browser1, name, 1);
  auto room2 = RegisterRoom(browser2, name, 1);
  // With the all-clear flag the name is dropped for every window, whichever browser asks.
  Call(&N2JCallbackHandler::UnregisterEvent, browser1, "[\"" + name + "\",true]");
  Call(&N2JCallbackHandler::UnregisterRoomEvent, browser1, "[\"" + name + "\",true]");
  EXPECT_FALSE(events()->pageEvents().HasEvent(name));
  EXPECT_FALSE(events()->roomEvents().HasEvent(name));
  events()->FireEvent(name, 1);
  EXPECT_FALSE(events()->FireRoomEvent(name, 1));
  for (const auto& callback : {page1, page2, room1, room2}) EXPECT_TRUE(callback->successes.empty());
}

TEST_F(EventRegistryTest, UnregisteringUnknownNamesAnswersTrue) {
  auto browser = NewBrowser();
  for (Member member : {&N2JCallbackHandler::UnregisterEvent, &N2JCallbackHandler::UnregisterRoomEvent}) {
    EXPECT_EQ(Call(member, browser, "[\"" + Name("none") + "\",false,3]"),
              R"({"ResultData":true,"ResultStatus":true})");
    // Even an empty parameter list answers true for both unregister functions.
    EXPECT_EQ(Call(member, browser, "[]"), R"({"ResultData":true,"ResultStatus":true})");
  }
}

// payload is the JSON spliced after the name; delivered is the message the room callback must
// record.
struct FireFromPageCase {
  const char* payload;
  const char* delivered;
};

class FireFromPageTest : public EventRegistryTest, public testing::WithParamInterface<FireFromPageCase> {};

TEST_P(FireFromPageTest, PayloadTypeChoosesTheRoomEvent) {
  auto browser = NewBrowser();
  const std::string name = Name("pageFired");
  auto room = RegisterRoom(browser, name, 1);
  const std::string answer =
      Call(&N2JCallbackHandler::FireEventFromPage, browser, "[\"" + name + "\"," + GetParam().payload + "]");
  // FireEventFromPage never writes a result, so the answer stays "null".
  EXPECT_EQ(answer, "null");  // the result is left untouched
  EXPECT_EQ(room->successes, Messages{GetParam().delivered});
}

// Fractions are truncated toward zero and clamped to uint32 (2.9→2, 4294967295.5 and
// 1e300→4294967295, -1.5→0), integral numbers keep their sign (-7), and JSON null is delivered as
// the string "null".
INSTANTIATE_TEST_SUITE_P(
    Payloads, FireFromPageTest,
    testing::Values(FireFromPageCase{"2.9", R"({"CallbackData":2})"},
                    FireFromPageCase{"4294967295.5", R"({"CallbackData":4294967295})"},
                    FireFromPageCase{"1e300", R"({"CallbackData":4294967295})"},
                    FireFromPageCase{"-1.5", R"({"CallbackData":0})"},
                    FireFromPageCase{"7", R"({"CallbackData":7})"},
                    FireFromPageCase{"-7", R"({"CallbackData":-7})"},
                    FireFromPageCase{"true", R"({"CallbackData":true})"},
                    FireFromPageCase{"\"abc\"", R"({"CallbackData":"abc"})"},
                    FireFromPageCase{"{\"a\":[1]}", R"({"CallbackData":{"a":[1]}})"},
                    FireFromPageCase{"[1,\"x\"]", R"({"CallbackData":[1,"x"]})"},
                    FireFromPageCase{"null", R"({"CallbackData":"null"})"}));

TEST_F(EventRegistryTest, FireFromPageWithoutPayloadFiresNothing) {
  auto browser = NewBrowser();
  const std::string name = Name("pageFired");
  auto room = RegisterRoom(browser, name, 1);
  // Without a payload, or without even a name, nothing is fired.
  Call(&N2JCallbackHandler::FireEventFromPage, browser, "[\"" + name + "\"]");
  Call(&N2JCallbackHandler::FireEventFromPage, browser, "[]");
  EXPECT_TRUE(room->successes.empty());
}

TEST_F(EventRegistryTest, WillCloseStopsDeliveryToThatWindowOnly) {
  auto closing = NewBrowser();
  auto staying = NewBrowser();
  const std::string name = Name("onQuit");
  auto closingPage = RegisterPage(closing, name, 1);
  auto closingRoom = RegisterRoom(closing, name, 2);
  auto stayingPage = RegisterPage(staying, name, 1);
  auto stayingRoom = RegisterRoom(staying, name, 2);
  LogCapture log;
  EXPECT_EQ(Call(&N2JCallbackHandler::WillClose, closing, "[]"), R"({"ResultData":true,"ResultStatus":true})");
  // WillClose logs each event it clears for the closing window; here the name with size:1.
  EXPECT_TRUE(log.Contains("clear event:" + name + ", size:1")) << log.All();
  events()->FireEvent(name, 1);
  EXPECT_TRUE(events()->FireRoomEvent(name, 1));
  EXPECT_TRUE(closingPage->successes.empty());
  EXPECT_TRUE(closingRoom->successes.empty());
  EXPECT_EQ(stayingPage->successes.size(), 1u);
  EXPECT_EQ(stayingRoom->successes.size(), 1u);
  // The event entries stay, so the closed window may register again.
  EXPECT_TRUE(events()->pageEvents().HasEvent(name));
  // Registering again after WillClose works because only the window's callbacks were removed.
  auto again = RegisterPage(closing, name, 1);
  events()->FireEvent(name, 2);
  EXPECT_EQ(again->successes.size(), 1u);
}

// The hook removes every query of its own window while FireEvent is still walking the callbacks;
// the running delivery must still reach all three, and only the next fire sees the removal.
TEST_F(EventRegistryTest, CallbackThatUnregistersDuringDeliveryDoesNotDisturbIt) {
  auto browser = NewBrowser();
  auto other = NewBrowser();
  const std::string name = Name("onQuit");
  CefRefPtr<HookCallback> self = new HookCallback([&] {
    Call(&N2JCallbackHandler::UnregisterEvent, browser, "[\"" + name + "\",false,0]");
  });
  Call(&N2JCallbackHandler::RegisterEvent, browser, "[\"" + name + "\"]", 1, self.get());
  auto sameWindow = RegisterPage(browser, name, 2);
  auto otherWindow = RegisterPage(other, name, 1);

  events()->FireEvent(name, 1);
  EXPECT_EQ(self->successes.size(), 1u);
  EXPECT_EQ(sameWindow->successes.size(), 1u);
  EXPECT_EQ(otherWindow->successes.size(), 1u);

  events()->FireEvent(name, 2);
  EXPECT_EQ(self->successes.size(), 1u);
  EXPECT_EQ(sameWindow->successes.size(), 1u);
  EXPECT_EQ(otherWindow->successes.size(), 2u);
}

TEST_F(EventRegistryTest, CallbackThatClearsOrRegistersDuringDeliveryNeverCrashes) {
  auto browser = NewBrowser();
  const std::string name = Name("churn");
  std::vector<CefRefPtr<FakeBrowser>> added;
  CefRefPtr<HookCallback> churn = new HookCallback([&] {
    // Many new windows force the registry's tables to grow while they are walked.
    for (int i = 0; i < 200; ++i) {
      added.push_back(NewBrowser());
      RegisterPage(added.back(), name, 1);
      RegisterRoom(added.back(), name, 1);
    }
    // Then all-clears the room event and clears this browser, both from inside a delivery.
    Call(&N2JCallbackHandler::UnregisterRoomEvent, browser, "[\"" + name + "\",true]");
    events()->ClearBrowserCallbackEvent(browser.get());
  });
  Call(&N2JCallbackHandler::RegisterEvent, browser, "[\"" + name + "\"]", 1, churn.get());
  Call(&N2JCallbackHandler::RegisterRoomEvent, browser, "[\"" + name + "\"]", 1, churn.get());
  for (int i = 0; i < 20; ++i) RegisterPage(NewBrowser(), name, 1);

  events()->FireEvent(name, 1);
  events()->FireRoomEvent(name, CefString("x"), 0);
  // Only the first delivery is asserted; how many of the callbacks added mid-walk also receive is
  // left open.
  EXPECT_GE(churn->successes.size(), 1u);
}

TEST_F(EventRegistryTest, NullCallbackIsNeverCalled) {
  auto browser = NewBrowser();
  const std::string name = Name("nullCallback");
  Call(&N2JCallbackHandler::RegisterRoomEvent, browser, "[\"" + name + "\"]", 1, nullptr);
  // A room registration with a null callback is never invoked, so firing finds no receiver and
  // returns false.
  EXPECT_FALSE(events()->FireRoomEvent(name, true));
}

TEST_F(EventRegistryTest, RegistrationWithoutBrowserUsesWindowZero) {
  const std::string name = Name("noBrowser");
  CefRefPtr<FakeCallback> callback = new FakeCallback();
  CefRefPtr<CefValue> result = CefValue::Create();
  // Null browser and frame register under window 0, which the broadcast export still reaches.
  events()->RegisterRoomEvent(List("[\"" + name + "\"]"), nullptr, nullptr, 1, true, callback.get(), result);
  EXPECT_EQ(ToJson(result), R"({"ResultData":true,"ResultStatus":true})");
  EXPECT_TRUE(N2JDispatchEvent(name, "x"));
  EXPECT_EQ(callback->successes.size(), 1u);
  // All-clear is the only way to remove it, since the destructor clears only browsers made by
  // NewBrowser.
  events()->UnregisterRoomEvent(List("[\"" + name + "\",true]"), nullptr, nullptr, 1, true, nullptr, result);
  EXPECT_FALSE(N2JDispatchEvent(name, "x"));
}

}  // namespace
