/*
 * Runs one protocol session: HandleLine checks a line's nesting, repairs it to valid UTF-8, parses
 * it as a JSON object and dispatches on its "op" member through kHandlers. The SDK handlers call
 * the SDK and answer with a reply line through sink_, and the composition ops go to one
 * CompositionSession made on first use. Browsers are made on first mention and kept by number, and
 * persistent queries are kept by id. Finish drops the composition before tearing the SDK down; the
 * destructor's second run then does nothing.
 */
#include "HostSession.h"

#include <string>
#include <vector>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "Foundation/JsonEscapes.h"
#include "Foundation/TextConversion.h"
#include "MessageFields.h"
#include "ProtocolJson.h"
#include "VeskEngineControl.h"
#include "include/cef_parser.h"
#include "vesk/Vesk4CEFSDK.h"

namespace veskhost {
namespace {

// Lines nest at most as deep as page requests may. RapidJSON's document parser and
// its writer recurse once per level, so a deeper line would overflow the stack.
constexpr int kMaxLineDepth = 200;

// Counts the nesting of a JSON text as the reader goes; stops the reader beyond the cap.
class DepthCounter : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DepthCounter> {
 public:
  // Returning false stops the reader at the first level past the cap, so an over-deep line is
  // never read to its end: 201 opening brackets stop with depth_ at 201.
  bool StartObject() { return ++depth_ <= kMaxLineDepth; }
  bool StartArray() { return ++depth_ <= kMaxLineDepth; }
  bool EndObject(rapidjson::SizeType) {
    --depth_;
    return true;
  }
  bool EndArray(rapidjson::SizeType) {
    --depth_;
    return true;
  }
  bool TooDeep() const { return depth_ > kMaxLineDepth; }

 private:
  int depth_ = 0;
};

// False when `line` nests deeper than kMaxLineDepth. The iterative reader keeps its
// nesting on the heap, so this check cannot overflow the stack itself.
bool ProtocolLineDepthFits(const std::string& line) {
  rapidjson::Reader reader;
  rapidjson::MemoryStream input(line.data(), line.size());
  DepthCounter counter;
  // A syntax error also just stops the reader with depth_ at or below the cap, so malformed text
  // passes here and is rejected by the full parse in HandleLine.
  reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(input, counter);
  return !counter.TooDeep();
}

// Whatever the host writes is valid UTF-8, also where it echoes input, directly or
// through the SDK and the engine: a line is made valid before it is read. Each invalid
// sequence becomes U+FFFD, and so does each escaped lone surrogate (JsonEscapes.h), as
// in page requests.
bool NeedsRepair(const std::string& line) {
  return !vesksdk::IsValidUtf8(line) || !vesksdk::FindLoneSurrogateEscapes(line).empty();
}

std::string ValidText(const std::string& line) {
  // The UTF-16 round trip runs only for invalid UTF-8; the surrogate pass then runs on the
  // converted text.
  std::string text = vesksdk::IsValidUtf8(line) ? line : vesksdk::Utf16ToUtf8(vesksdk::Utf8ToUtf16(line));
  vesksdk::ReplaceLoneSurrogateEscapes(text, vesksdk::FindLoneSurrogateEscapes(text));
  return text;
}

// Serialises a parsed value back to text with the protocol's JsonWriter, taking the length from
// the buffer.
std::string ToJsonText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

// Maps each op name to its handler; "quit" is not here because HandleLine ends the session before
// the lookup.
const std::map<std::string, HostSession::Handler> HostSession::kHandlers = {
    {"init", &HostSession::Init},       {"uninit", &HostSession::Uninit}, {"loadjs", &HostSession::LoadJs},
    {"query", &HostSession::Query},     {"cancel", &HostSession::CancelQuery},
    {"browser", &HostSession::SetBrowser}, {"n2j", &HostSession::N2J},  {"divRect", &HostSession::DivRect},
    {"engine", &HostSession::Engine},   {"sync", &HostSession::Sync},
    {"addWindow", &HostSession::AddWindow}, {"removeWindow", &HostSession::RemoveWindow},
    {"pagePixels", &HostSession::PagePixels}, {"pagePixelsFile", &HostSession::PagePixelsFile},
    {"setBackground", &HostSession::SetBackground}, {"paint", &HostSession::Paint},
    {"snapshot", &HostSession::Snapshot},
};

HostSession::HostSession(LineSink sink, std::filesystem::path filesFolder)
    : sink_(std::move(sink)), filesFolder_(std::move(filesFolder)) {}

HostSession::~HostSession() { Finish(); }

void HostSession::Finish() {
  // Reset before the SDK is uninitialised, since the composition was built on the SDK's window
  // registry.
  composition_.reset();
  // initialized_ is set only by a successful Init, so a second Finish, from the destructor, skips
  // the teardown.
  if (initialized_) UninitializVeskSDK();
  initialized_ = false;
}

bool HostSession::HandleLine(const std::string& line) {
  rapidjson::Document message;
  // Depth is checked on the raw line first, before the recursive document parse and writer could
  // meet it.
  if (!ProtocolLineDepthFits(line)) {
    SendError("nesting deeper than " + std::to_string(kMaxLineDepth) + " levels");
    return true;
  }
  // Points at a repaired copy only when one was needed, so valid lines are parsed without copying.
  const std::string* text = &line;
  std::string repaired;
  if (NeedsRepair(line)) {
    repaired = ValidText(line);
    text = &repaired;
  }
  message.Parse(text->c_str(), text->size());
  if (message.HasParseError() || !message.IsObject()) {
    SendError("not a JSON object");
    return true;
  }
  // A missing or non-string op reads as empty and is reported as an unknown op.
  const std::string op = StringMember(message, "op");
  if (op == "quit") return false;
  auto handler = kHandlers.find(op);
  if (handler == kHandlers.end()) {
    SendError("unknown op: " + op);
    return true;
  }
  (this->*handler->second)(message);
  return true;
}

void HostSession::SendError(const std::string& text) {
  sink_(MakeLine("error", [&](JsonWriter& w) {
    w.Key("message");
    WriteString(w, text);
  }));
}

// Returns the browser kept for this number or makes and keeps one, so every message naming the
// same number reaches the same browser and window handle.
CefRefPtr<HostBrowser> HostSession::BrowserFor(int number) {
  auto it = browsers_.find(number);
  if (it != browsers_.end()) return it->second;
  CefRefPtr<HostBrowser> browser = new HostBrowser(
      number, [this](int from, CefRefPtr<CefProcessMessage> message) { ReportProcessMessage(from, message); });
  browsers_[number] = browser;
  return browser;
}

void HostSession::ReportProcessMessage(int browser, CefRefPtr<CefProcessMessage> message) {
  sink_(MakeLine("processMessage", [&](JsonWriter& w) {
    w.Key("browser");
    w.Int(browser);
    w.Key("name");
    WriteString(w, message->GetName().ToString());
    w.Key("args");
    // Wraps the argument list in a value so CEF writes it as a JSON array, spliced into the line
    // unparsed.
    CefRefPtr<CefValue> args = CefValue::Create();
    args->SetList(message->GetArgumentList());
    const std::string json = CefWriteJSON(args, JSON_WRITER_DEFAULT).ToString();
    w.RawValue(json.c_str(), json.size(), rapidjson::kArrayType);
  }));
}

void HostSession::Init(const rapidjson::Value& message) {
  auto text = [&](const char* key) -> std::string { return StringMember(message, key); };
  // Missing or non-string keys pass as empty strings.
  const std::string first = text("first");
  const std::string second = text("second");
  initialized_ = InitializVeskSDK(first.c_str(), second.c_str());
  sink_(MakeLine("initialized", [&](JsonWriter& w) {
    w.Key("ok");
    w.Bool(initialized_);
  }));
}

void HostSession::Uninit(const rapidjson::Value&) {
  UninitializVeskSDK();
  initialized_ = false;
  sink_(MakeLine("uninitialized", [](JsonWriter&) {}));
}

void HostSession::LoadJs(const rapidjson::Value&) {
  const bool ok = LoadJSSDK();
  sink_(MakeLine("loaded", [&](JsonWriter& w) {
    w.Key("ok");
    w.Bool(ok);
  }));
}

void HostSession::Query(const rapidjson::Value& message) {
  // Defaults: id 0 and browser 1 when the members are missing or not integers.
  const int64_t id = IntMember(message, "id", 0);
  const bool persistent = BoolMember(message, "persistent");
  CefRefPtr<HostBrowser> browser = BrowserFor(static_cast<int>(IntMember(message, "browser", 1)));
  CefRefPtr<QueryCallback> callback = new QueryCallback(id, sink_);
  // Registered before dispatch and kept by id, so a second persistent query with the same id
  // replaces the first entry.
  if (persistent) openQueries_[id] = callback;

  CefRefPtr<CefValue> result = CefValue::Create();
  const bool handled = J2NFunctionDispatch(browser.get(), browser->GetMainFrame(), id,
                                           CefString(StringMember(message, "request")), persistent,
                                           callback.get(), result);
  // A null result becomes an empty string and is written as JSON null; anything else is CEF's JSON
  // text spliced in unparsed.
  const std::string resultJson =
      result->GetType() == VTYPE_NULL ? std::string() : CefWriteJSON(result, JSON_WRITER_DEFAULT).ToString();
  sink_(MakeLine("answer", [&](JsonWriter& w) {
    w.Key("id");
    w.Int64(id);
    w.Key("handled");
    w.Bool(handled);
    w.Key("result");
    if (resultJson.empty()) {
      w.Null();
    } else {
      w.RawValue(resultJson.c_str(), resultJson.size(), rapidjson::kObjectType);
    }
  }));
  // An unhandled query leaves no open entry under its id.
  if (!handled) openQueries_.erase(id);
}

void HostSession::CancelQuery(const rapidjson::Value& message) {
  const int64_t id = IntMember(message, "id", 0);
  auto it = openQueries_.find(id);
  if (it != openQueries_.end()) {
    it->second->Cancel();
    openQueries_.erase(it);
  }
  // The reply is sent even when no open query had this id.
  sink_(MakeLine("cancelled", [&](JsonWriter& w) {
    w.Key("id");
    w.Int64(id);
  }));
}

void HostSession::SetBrowser(const rapidjson::Value& message) {
  const int number = static_cast<int>(IntMember(message, "browser", 1));
  CefRefPtr<HostBrowser> browser = BrowserFor(number);
  // hwnd defaults to the browser number, so {"op":"browser","browser":3} gives handle 3, as the
  // HostBrowser constructor does.
  browser->SetWindowHandle(static_cast<cef_window_handle_t>(IntMember(message, "hwnd", number)));
  sink_(MakeLine("browserReady", [&](JsonWriter& w) {
    w.Key("browser");
    w.Int(number);
    w.Key("hwnd");
    w.Uint64(browser->GetWindowHandle());
  }));
}

void HostSession::N2J(const rapidjson::Value& message) {
  const CefString name(StringMember(message, "name"));
  // hwnd 0, or none, dispatches without a target handle.
  const uint32_t window = static_cast<uint32_t>(IntMember(message, "hwnd", 0));
  bool delivered = false;
  auto data = message.FindMember("data");
  if (data != message.MemberEnd() && data->value.IsObject()) {
    // An object payload is serialised and reparsed by CEF into a dictionary; if CEF returns no
    // value, the payload passed on is null.
    CefRefPtr<CefValue> dictionary = CefParseJSON(ToJsonText(data->value), JSON_PARSER_RFC);
    CefRefPtr<CefDictionaryValue> payload = dictionary ? dictionary->GetDictionary() : nullptr;
    delivered = window ? N2JDispatchEventByDictToHandle(name, payload, window) : N2JDispatchEventByDict(name, payload);
  } else {
    // Any other data is read as text: a missing or non-string member gives an empty string.
    const CefString text(StringMember(message, "data"));
    delivered = window ? N2JDispatchEventToHandle(name, text, window) : N2JDispatchEvent(name, text);
  }
  sink_(MakeLine("n2jResult", [&](JsonWriter& w) {
    w.Key("delivered");
    w.Bool(delivered);
  }));
}

CompositionSession& HostSession::Composition() {
  if (!composition_) {
    // The callback maps a browser number to its window handle, creating the browser if it is new.
    composition_ = std::make_unique<CompositionSession>(
        *GetBrowserVideoWndMgr(), filesFolder_, sink_,
        [this](int browser) { return static_cast<uint32_t>(BrowserFor(browser)->GetWindowHandle()); });
  }
  return *composition_;
}

void HostSession::AddWindow(const rapidjson::Value& message) { Composition().AddWindow(message); }
void HostSession::RemoveWindow(const rapidjson::Value& message) { Composition().RemoveWindow(message); }
void HostSession::PagePixels(const rapidjson::Value& message) { Composition().PagePixels(message); }
void HostSession::PagePixelsFile(const rapidjson::Value& message) { Composition().PagePixelsFile(message); }
void HostSession::SetBackground(const rapidjson::Value& message) { Composition().SetBackground(message); }
void HostSession::DivRect(const rapidjson::Value& message) { Composition().DivRect(message); }
void HostSession::Paint(const rapidjson::Value& message) { Composition().Paint(message); }
void HostSession::Snapshot(const rapidjson::Value& message) { Composition().Snapshot(message); }

void HostSession::Engine(const rapidjson::Value& message) {
  // The whole message, op included, goes to the engine as text, and its answer is spliced into the
  // reply unparsed.
  const std::string answer = VeskEngineControl(ToJsonText(message));
  sink_(MakeLine("engineResult", [&](JsonWriter& w) {
    w.Key("result");
    w.RawValue(answer.c_str(), answer.size(), rapidjson::kObjectType);
  }));
}

// Lines are handled only when the UI queue is idle (LineInbox), so by now everything
// queued before this line has run.
void HostSession::Sync(const rapidjson::Value&) { sink_(MakeLine("synced", [](JsonWriter&) {})); }

}  // namespace veskhost
