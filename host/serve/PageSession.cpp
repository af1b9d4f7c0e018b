/*
 * Turns one page's JSON messages into SDK calls. HandleText parses a line, looks up its "op" in
 * kHandlers and calls that member function. Query passes the request to J2NFunctionDispatch with a
 * counted callback whose answers go back over the link, and it keeps persistent queries in
 * openQueries_ until they are cancelled. The first valid viewport creates the composition window,
 * its FrameStreamer and the paint hook; later viewports resize the window. Destruction runs
 * CloseBrowser, which cancels queries, dispatches a willClose request, takes the window apart and
 * closes the link.
 */
#include "PageSession.h"

#include <exception>
#include <vector>

#include <glog/logging.h>

#include "Foundation/TaskQueue.h"
#include "MessageFields.h"
#include "ProtocolJson.h"
#include "ProtocolParse.h"
#include "include/cef_parser.h"
#include "vesk/Vesk4CEFSDK.h"
#include "vesk/composition/IBrowserRenderWnd.h"
#include "vesk/composition/IDivVideoView.h"
#include "vesk/composition/IRenderWndMgr.h"

namespace veskhost {
namespace {

// What the message router answers for a query that no handler took.
constexpr int kCanceledCode = -1;
// Query sends this code and message through Failure when no handler took a query.
constexpr char kCanceledMessage[] = "The query has been canceled";
// The largest viewport a page gets a composition window for (device pixels): two 4K
// screens' worth. It bounds the canvas, the page buffer and the last frame kept.
constexpr int64_t kMaxViewportSide = kMaxSurfaceSide;
// 3840 * 2160 * 2 = 16588800 pixels. At 4 bytes per pixel, a canvas of this size is 66355200
// bytes.
constexpr int64_t kMaxViewportPixels = int64_t{3840} * 2160 * 2;
// Dispatched on close as if the page had sent it, so the SDK drops what this browser registered.
constexpr char kWillClose[] = R"({"serviceName":"OvRoom4CEF.Window","funcName":"willClose","params":[]})";

// A query callback that counts itself while it is alive, in its page's count and in
// the count of all pages.
class CountedQueryCallback final : public QueryCallback {
 public:
  // Both counts go up here and down in the destructor, so each count always equals the number of
  // these callbacks alive. The shared pointers keep the counters valid even when the SDK releases
  // a callback after its page or the hub is gone.
  CountedQueryCallback(int64_t id, LineSink sink, std::shared_ptr<CallbackCount> page,
                       std::shared_ptr<CallbackCount> all)
      : QueryCallback(id, std::move(sink)), page_(std::move(page)), all_(std::move(all)) {
    ++page_->live;
    ++all_->live;
  }
  ~CountedQueryCallback() override {
    --page_->live;
    --all_->live;
  }

 private:
  std::shared_ptr<CallbackCount> page_;
  std::shared_ptr<CallbackCount> all_;
};

// A null result becomes an empty string, which Query takes as "nothing to answer yet" for a
// persistent query. Any other value is written as JSON text.
std::string ResultText(const CefRefPtr<CefValue>& result) {
  return result->GetType() == VTYPE_NULL ? std::string() : CefWriteJSON(result, JSON_WRITER_DEFAULT).ToString();
}

}  // namespace

// "engine" and "stats" both go to Dev, which refuses them when the session has no dev operation.
const std::map<std::string, PageSession::Handler> PageSession::kHandlers = {
    {"query", &PageSession::Query},   {"cancel", &PageSession::Cancel}, {"viewport", &PageSession::Viewport},
    {"divRect", &PageSession::DivRect}, {"engine", &PageSession::Dev},  {"stats", &PageSession::Dev},
};

PageSession::PageSession(int browser, std::shared_ptr<PageLink> link, vesksdk::IRenderWndMgr& windows,
                         std::shared_ptr<CallbackCount> allCallbacks, DevOperation devOperation)
    : link_(std::move(link)),
      windows_(windows),
      callbacks_(std::make_shared<CallbackCount>()),
      allCallbacks_(std::move(allCallbacks)),
      devOperation_(std::move(devOperation)),
      windowName_("page-" + std::to_string(browser)) {
  // The browser may outlive this session in the SDK's hands: its messages go to the
  // link, which does nothing once the page is gone.
  browser_ = new HostBrowser(browser, [link = link_](int, CefRefPtr<CefProcessMessage> message) {
    // The argument list is wrapped in a CefValue so that it serializes as one JSON array, spliced
    // raw as "args".
    CefRefPtr<CefValue> args = CefValue::Create();
    args->SetList(message->GetArgumentList());
    const std::string json = CefWriteJSON(args, JSON_WRITER_DEFAULT).ToString();
    link->SendText(MakeLine("processMessage", [&](JsonWriter& w) {
      w.Key("name");
      WriteString(w, message->GetName().ToString());
      w.Key("args");
      w.RawValue(json.c_str(), json.size(), rapidjson::kArrayType);
    }));
  });
  // Sent before the page's first message is handled. It tells the page its browser number, its
  // window name and whether dev operations are accepted.
  Send(MakeLine("hello", [&](JsonWriter& w) {
    w.Key("browser");
    w.Int(browser);
    w.Key("window");
    WriteString(w, windowName_);
    w.Key("dev");
    w.Bool(static_cast<bool>(devOperation_));
  }));
}

PageSession::~PageSession() { CloseBrowser(); }

void PageSession::Send(const std::string& line) { link_->SendText(line); }

void PageSession::SendError(const std::string& text) {
  Send(MakeLine("error", [&](JsonWriter& w) {
    w.Key("message");
    WriteString(w, text);
  }));
}

void PageSession::HandleText(const std::string& text) {
  rapidjson::Document message;
  // A non-empty result is the parse error; the message is then dropped.
  const std::string parseError = ParseProtocolMessage(text, message);
  if (!parseError.empty()) {
    SendError(parseError);
    return;
  }
  const std::string op = StringMember(message, "op");
  auto handler = kHandlers.find(op);
  // An op that kHandlers lacks, including an absent one, is answered with an error and has no
  // other effect.
  if (handler == kHandlers.end()) {
    SendError("unknown op");
    return;
  }
  (this->*handler->second)(message);
}

CefRefPtr<QueryCallback> PageSession::NewCallback(int64_t id) {
  // The sink captures the link, not the session. A callback that the SDK keeps after the page
  // closes therefore writes to a link whose operations do nothing by then.
  return new CountedQueryCallback(id, [link = link_](const std::string& line) { link->SendText(line); }, callbacks_,
                                  allCallbacks_);
}

void PageSession::Query(const rapidjson::Value& message) {
  const int64_t id = IntMember(message, "id", 0);
  auto request = message.FindMember("request");
  // Ids must be positive. Id 0 is left for the willClose dispatch in CloseBrowser.
  if (id <= 0 || request == message.MemberEnd() || !request->value.IsString()) {
    SendError("query: needs a positive \"id\" and a \"request\" text");
    return;
  }
  const bool persistent = BoolMember(message, "persistent");
  CefRefPtr<QueryCallback> callback = NewCallback(id);
  // The callback is registered before dispatch. A persistent query repeating an open id cancels
  // the earlier callback and replaces it, so each id has at most one open query.
  if (persistent) {
    auto previous = openQueries_.find(id);
    if (previous != openQueries_.end()) previous->second->Cancel();
    openQueries_[id] = callback;
  }
  CefRefPtr<CefValue> result = CefValue::Create();
  bool handled = false;
  try {
    // A handler that throws is logged and counted as unhandled, because handled stays false.
    handled = J2NFunctionDispatch(browser_.get(), browser_->GetMainFrame(), id,
                                  CefString(std::string(request->value.GetString(), request->value.GetStringLength())),
                                  persistent, callback.get(), result);
  } catch (const std::exception& error) {
    LOG(ERROR) << "page " << Browser() << ": a native call failed: " << error.what();
  }
  if (!handled) {
    // As the router does with a query no handler takes (a failed call included).
    callback->Failure(kCanceledCode, kCanceledMessage);
    callback->Cancel();
    openQueries_.erase(id);
    return;
  }
  const std::string text = ResultText(result);
  // A plain query is answered exactly once, then closed. A persistent one answers now only if the
  // dispatch produced a value; its later answers come through the callback it keeps.
  if (!persistent) {
    callback->Success(text);
    callback->Cancel();  // answered: later messages on it are dropped
  } else if (!text.empty()) {
    callback->Success(text);
  }
}

void PageSession::Cancel(const rapidjson::Value& message) {
  // A missing id reads as 0, which never matches because Query stores only positive ids.
  auto it = openQueries_.find(IntMember(message, "id", 0));
  if (it == openQueries_.end()) return;
  it->second->Cancel();
  openQueries_.erase(it);
}

void PageSession::Viewport(const rapidjson::Value& message) {
  const int64_t width = IntMember(message, "width", 0);
  const int64_t height = IntMember(message, "height", 0);
  // Each side must be positive and within the side limit, and the area is bounded as well. For
  // example, 5000 x 4000 = 20000000 is more than 16588800, so it is refused.
  if (width <= 0 || height <= 0 || width > kMaxViewportSide || height > kMaxViewportSide ||
      width * height > kMaxViewportPixels) {
    SendError("viewport: needs a width and height from 1 to 16384, at most 16588800 pixels");
    return;
  }
  // Both values fit in int32: height is at least 1, so width can be at most 16588800, and height
  // is bounded the same way.
  const auto w = static_cast<int32_t>(width);
  const auto h = static_cast<int32_t>(height);
  // The first valid viewport creates the window. CreateWindow already feeds the empty page and
  // paints, so this returns.
  if (!window_) {
    CreateWindow(w, h);
    return;
  }
  window_->Resize(w, h);
  // A resize repeats the creation sequence: background, transparent page, paint.
  window_->Window()->SetBackground(0, 0, w, h, 0);
  FeedEmptyPage(w, h);
  window_->Paint();
}

void PageSession::CreateWindow(int32_t width, int32_t height) {
  auto host = std::make_shared<CompositionWindowHost>(vesksdk::TaskQueue::ForCurrentThread(), width, height);
  // AddRenderWnd fails when a window of that name exists. window_ then stays null, so a later
  // viewport tries again. The manager gets a raw pointer and the session owns the host.
  if (!windows_.AddRenderWnd(windowName_.c_str(), host.get())) {
    SendError("viewport: the composition window " + windowName_ + " exists");
    return;
  }
  vesksdk::IBrowserRenderWnd* window = windows_.GetRenderWnd(windowName_.c_str());
  host->Attach(window);
  // The canvas lambda and the paint hook hold raw pointers. CloseBrowser therefore clears the hook
  // before resetting the streamer, and resets the streamer before the host.
  streamer_ = std::make_shared<FrameStreamer>(link_, vesksdk::TaskQueue::ForCurrentThread(),
                                              [host = host.get()] { return host->Render().Canvas().View(); });
  streamer_->Start();
  host->OnPainted([streamer = streamer_.get()] { streamer->Painted(); });
  window->SetHwnd(static_cast<uint32_t>(browser_->GetWindowHandle()));
  window->SetBackground(0, 0, width, height, 0);
  window_ = host;
  FeedEmptyPage(width, height);
  window_->Paint();
}

void PageSession::FeedEmptyPage(int32_t width, int32_t height) {
  // The size is width * height * 4 bytes, computed in size_t. For 1920 x 1080 that is 8294400
  // bytes. It fits in uint32 below because the viewport bound caps it at 66355200.
  const std::vector<uint8_t> transparent(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  window_->Window()->UpdateRenderDataAsync(&window_->Render(), width, height, transparent.data(),
                                           static_cast<uint32_t>(transparent.size()));
}

void PageSession::DivRect(const rapidjson::Value& message) {
  const std::string div = StringMember(message, "div");
  const auto rect = RectMember(message, "rect");
  if (div.empty() || !rect) {
    SendError("divRect: needs a \"div\" and \"rect\":[l,t,w,h]");
    return;
  }
  // With no window yet, a valid rect is dropped silently. A rect for an unknown div is dropped
  // too.
  if (!window_) return;  // no viewport yet: the page reports its divs again after it
  if (vesksdk::IDivVideoView* view = window_->Window()->FindView(div.c_str())) view->UpdateRect(*rect);
}

void PageSession::Dev(const rapidjson::Value& message) {
  const std::string op = StringMember(message, "op");
  if (!devOperation_) {
    LOG(WARNING) << "page " << Browser() << ": refused \"" << op << "\": the host runs without --dev";
    SendError(op + ": refused: the host runs without --dev");
    return;
  }
  // The dev operation's line, whether a result or a refusal, is sent unchanged.
  Send(devOperation_(message));
}

void PageSession::FrameDelivered() {
  // Before the first viewport there is no streamer, and a delivery report is ignored.
  if (streamer_) streamer_->Delivered();
}

void PageSession::CloseBrowser() {
  for (auto& [id, callback] : openQueries_) callback->Cancel();
  openQueries_.clear();
  // This throwaway callback with id 0 is cancelled before dispatch, so whatever the willClose call
  // answers is dropped.
  CefRefPtr<QueryCallback> callback = NewCallback(0);
  callback->Cancel();
  J2NFunctionDispatch(browser_.get(), browser_->GetMainFrame(), 0, CefString(kWillClose), false, callback.get(),
                      CefValue::Create());
  // The order matters. The hook is cleared before the streamer goes, so no paint reaches a freed
  // streamer. The window is unregistered before the host is detached and released.
  if (window_) {
    window_->OnPainted(nullptr);
    streamer_.reset();
    windows_.RemoveRenderWnd(windowName_.c_str());
    window_->Attach(nullptr);
    window_.reset();
  }
  // The link is closed last, after every message this close produces has been queued on it.
  link_->Close();
}

}  // namespace veskhost
