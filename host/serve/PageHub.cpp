/*
 * Keeps one PageSession per WebSocket connection on the UI thread and routes the server's open,
 * text, frame-delivered and close events to it by connection id. Opened numbers browsers from
 * nextBrowser_ and gives a session a dev operation only when dev_ is set. After CloseAll, any link
 * that opens is closed at once. Closed records the page's window name before erasing the session,
 * so Stats can later report which closed pages' windows the window manager still holds.
 */
#include "PageHub.h"

#include "ProtocolJson.h"
#include "VeskEngineControl.h"
#include "vesk/composition/IRenderWndMgr.h"

namespace veskhost {
namespace {

// closedWindows_ keeps at most this many names: the 65th close drops the oldest.
constexpr size_t kClosedWindowsKept = 64;

}  // namespace

PageHub::PageHub(vesksdk::IRenderWndMgr& windows, bool dev)
    : windows_(windows), dev_(dev), allCallbacks_(std::make_shared<CallbackCount>()) {}

PageHub::~PageHub() { CloseAll(); }

void PageHub::Opened(ConnectionId connection, std::shared_ptr<PageLink> link) {
  if (closing_) {
    link->Close();
    return;
  }
  PageSession::DevOperation devOperation;
  // The lambda captures this. It is safe to use because the sessions that hold it live in pages_,
  // so they are destroyed with the hub or before it.
  if (dev_) devOperation = [this](const rapidjson::Value& message) { return DevOperation(message); };
  pages_[connection] = std::make_unique<PageSession>(nextBrowser_++, std::move(link), windows_, allCallbacks_,
                                                     std::move(devOperation));
}

void PageHub::Text(ConnectionId connection, const std::string& text) {
  auto page = pages_.find(connection);
  if (page != pages_.end()) page->second->HandleText(text);
}

void PageHub::FrameDelivered(ConnectionId connection) {
  auto page = pages_.find(connection);
  if (page != pages_.end()) page->second->FrameDelivered();
}

void PageHub::Closed(ConnectionId connection) {
  auto page = pages_.find(connection);
  if (page == pages_.end()) return;
  // The name is taken before erasing, because erasing destroys the session and the session's
  // destructor is what removes the window.
  closedWindows_.push_back(page->second->WindowName());
  if (closedWindows_.size() > kClosedWindowsKept) closedWindows_.pop_front();
  pages_.erase(page);
}

void PageHub::CloseAll() {
  closing_ = true;
  // Clearing destroys every session, and each one closes its browser and its link. closing_ makes
  // any later Opened close its link instead of keeping it.
  pages_.clear();
}

std::string PageHub::DevOperation(const rapidjson::Value& message) {
  auto op = message.FindMember("op");
  if (op != message.MemberEnd() && op->value == "stats") return Stats();
  // Any op other than "stats" goes to the engine control as the whole message's JSON text.
  const std::string answer = VeskEngineControl(JsonText(message));
  return MakeLine("engineResult", [&](JsonWriter& w) {
    w.Key("result");
    // The engine's answer is spliced in as raw text typed as an object. It is not parsed here.
    w.RawValue(answer.c_str(), answer.size(), rapidjson::kObjectType);
  });
}

// What is left of every page: open pages with their callbacks, persistent queries and
// window, the callbacks alive in all (the SDK's registries hold them), and the closed
// pages' windows that the SDK still has.
std::string PageHub::Stats() {
  return MakeLine("stats", [&](JsonWriter& w) {
    w.Key("pages");
    w.StartArray();
    for (const auto& [connection, page] : pages_) {
      w.StartObject();
      w.Key("browser");
      w.Int(page->Browser());
      w.Key("window");
      WriteString(w, page->WindowName());
      w.Key("windowRegistered");
      w.Bool(windows_.GetRenderWnd(page->WindowName().c_str()) != nullptr);
      w.Key("liveCallbacks");
      w.Int(page->LiveCallbacks());
      w.Key("openQueries");
      w.Uint64(page->OpenQueries());
      w.EndObject();
    }
    w.EndArray();
    w.Key("liveCallbacks");
    w.Int(allCallbacks_->live);
    w.Key("closedWindowsLeft");
    w.StartArray();
    for (const std::string& name : closedWindows_) {
      // Only the names that the manager can still find by name are listed.
      if (windows_.GetRenderWnd(name.c_str()) != nullptr) WriteString(w, name);
    }
    w.EndArray();
  });
}

}  // namespace veskhost
