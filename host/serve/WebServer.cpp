/*
 * Runs the HTTP and WebSocket server with Boost.Asio and Beast on a single I/O thread and hands
 * page events to the UI thread. Accept creates an HttpSession per connection, which serves GET and
 * HEAD for static files or hands its socket to a SocketSession once RefusalOf accepts the path,
 * token and Origin. A SocketSession reads one message at a time and starts the next read only
 * after the UI handler has run. It writes queued texts before its single pending frame. The UI
 * thread reaches a session only through SocketLink, which posts to the I/O executor through a weak
 * pointer.
 */
#include "WebServer.h"

#include <algorithm>
#include <csignal>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <glog/logging.h>

#include "Foundation/TaskQueue.h"

namespace veskhost {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using ConnectionId = WebServer::ConnectionId;

// A page that does not take its events for this long a backlog is dropped: the host
// never drops a text message, so it bounds them by closing instead.
constexpr size_t kMaxQueuedTextBytes = size_t{64} << 20;
// The body limit of 0 set in Read makes any request that carries a body fail to parse.
constexpr size_t kMaxRequestHeaderBytes = 16 * 1024;
// Each Read rearms this timeout for the HTTP request and its response. Sockets switch to Beast's
// WebSocket timeouts instead.
constexpr auto kHttpIdleTimeout = std::chrono::seconds(30);
// After Stop starts the close handshakes, the I/O loop is stopped this long later, whether or not
// they finished.
constexpr auto kStopGrace = std::chrono::milliseconds(300);
constexpr auto kAcceptRetryDelay = std::chrono::milliseconds(100);

// The value of `name` in the target's query ("/p?a=1&token=x" -> "x"), or nothing.
std::optional<std::string_view> QueryParameter(std::string_view target, std::string_view name) {
  // Without a '?' there is no query.
  const size_t question = target.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const size_t equals = pair.find('=');
    // The first matching pair wins, and a pair without '=' is skipped. For "/p?a=1&token=x", "a=1"
    // fails and "token=x" gives "x". The value is not percent-decoded.
    if (equals != std::string_view::npos && pair.substr(0, equals) == name) return pair.substr(equals + 1);
    if (amp == std::string_view::npos) break;
    query = query.substr(amp + 1);
  }
  return std::nullopt;
}

// Compares without stopping at the first difference, so timing tells nothing of the token.
bool SameSecret(std::string_view given, std::string_view expected) {
  // Only a difference in length returns early. Otherwise every byte's XOR is ORed into difference,
  // which is zero only when all bytes match.
  if (given.size() != expected.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < given.size(); ++i) difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
  return difference == 0;
}

// "/ws?token=x" gives "/ws".
std::string_view PathOf(std::string_view target) { return target.substr(0, target.find('?')); }

std::string_view TargetOf(const http::request<http::empty_body>& request) {
  // The view points into the request's own buffer, so it is valid only while the request lives.
  return {request.target().data(), request.target().size()};
}

}  // namespace

class SocketSession;
class HttpSession;

struct WebServer::Impl {
  Impl(std::shared_ptr<vesksdk::TaskQueue> ui, StaticFiles files, std::string token, Handlers handlers)
      : ui(std::move(ui)), files(std::move(files)), token(std::move(token)), handlers(std::move(handlers)) {}

  // Runs `task` on the UI thread.
  void ToUi(std::function<void()> task) { ui->Post(std::move(task)); }
  // Each completed accept, or its retry, schedules the next, so exactly one accept is pending
  // while the acceptor is open.
  void Accept();
  // Why an upgrade request is refused, or empty when it is accepted.
  std::string RefusalOf(const http::request<http::empty_body>& request) const;

  // The concurrency hint of 1 matches the single thread that Start runs the context on.
  net::io_context io{1};
  tcp::acceptor acceptor{io};
  net::signal_set signals{io};
  net::steady_timer stopTimer{io};
  net::steady_timer acceptRetry{io};
  std::shared_ptr<vesksdk::TaskQueue> ui;
  const StaticFiles files;
  const std::string token;
  const Handlers handlers;  // called on the UI thread only
  std::function<void()> onSignal;
  // Filled in by Start once the bound port is known.
  std::set<std::string> origins;
  // I/O thread only.
  ConnectionId nextId = 1;
  // Open sockets, kept alive here while no read is pending: the next read starts
  // only after the UI thread has handled the last message.
  std::map<ConnectionId, std::shared_ptr<SocketSession>> sockets;
  // Weak pointers, so this list never keeps an HTTP connection alive; Stop uses it to close those
  // still open.
  std::vector<std::weak_ptr<HttpSession>> requests;
};

// One accepted WebSocket: reads messages one at a time (the next is read once the UI
// thread has handled the last, so a flooding page waits on its own socket), and
// writes text messages in order with at most one frame waiting beside them.
class SocketSession : public std::enable_shared_from_this<SocketSession> {
 public:
  SocketSession(WebServer::Impl& server, ConnectionId id, tcp::socket socket)
      : server_(server), id_(id), ws_(std::move(socket)) {}

  net::any_io_executor Executor() { return ws_.get_executor(); }

  void Run(http::request<http::empty_body> request) {
    // Disables the TCP stream's own timeout; the suggested WebSocket timeouts set next take over.
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    // A message larger than this fails the read, which ends the connection through OnRead.
    ws_.read_message_max(WebServer::kMaxMessageBytes);
    // Kept as a member because async_accept uses the request until it completes.
    request_ = std::move(request);
    ws_.async_accept(request_, [self = shared_from_this()](beast::error_code error) { self->OnAccept(error); });
  }

  void QueueText(std::string text) {
    if (finished_) return;
    queuedTextBytes_ += text.size();
    // Bytes count from queueing until their write completes. Past the limit the connection is
    // closed at once, because texts are never dropped.
    if (queuedTextBytes_ > kMaxQueuedTextBytes) {
      LOG(WARNING) << "page connection " << id_ << " does not read its messages; closing it";
      CloseNow();
      return;
    }
    texts_.push_back(std::move(text));
    WriteNext();
  }

  void QueueFrame(std::vector<uint8_t> frame) {
    if (finished_) return;
    // If two frames arrive while a text is being written, only the second is ever sent.
    frame_ = std::move(frame);  // replaces a frame that has not started
    WriteNext();
  }

  void ReadNext() {
    if (finished_) return;
    // The completion handler holds a shared pointer, which keeps the session alive while a read is
    // pending.
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, size_t) { self->OnRead(error); });
  }

  void Close() {
    // Repeated or late calls are ignored, so the handshake starts once.
    if (finished_ || closing_) return;
    closing_ = true;
    // Finish runs whatever the handshake's outcome.
    ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) { self->Finish(); });
  }

  void CloseNow() {
    beast::error_code ignored;
    // Errors are ignored. Finish runs now, and pending operations later complete with errors;
    // Finish ignores repeated calls.
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).socket().close(ignored);
    Finish();
  }

 private:
  void OnAccept(beast::error_code error) {
    if (error) {
      LOG(INFO) << "WebSocket handshake failed: " << error.message();
      // A failed handshake never entered sockets or reported opened. The session is freed when
      // this handler's reference goes.
      return;
    }
    open_ = true;
    // Registered before opened is posted, so Stop can find and close it.
    server_.sockets[id_] = shared_from_this();
    // The link is made here on the I/O thread and handed to the UI thread with the opened event.
    server_.ToUi([handlers = &server_.handlers, id = id_, link = MakeLink()] { handlers->opened(id, link); });
    ReadNext();
  }

  std::shared_ptr<PageLink> MakeLink();

  void OnRead(beast::error_code error) {
    if (error) {
      LOG(INFO) << "page connection " << id_ << " ended: " << error.message();
      Finish();
      return;
    }
    // Binary messages are answered with an error text, not forwarded, and reading goes on.
    if (!ws_.got_text()) {
      buffer_.consume(buffer_.size());
      QueueText(R"({"op":"error","message":"binary messages are not accepted"})");
      ReadNext();
      return;
    }
    std::string text = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    // A weak pointer, so a UI task still queued does not keep a finished session alive. If the
    // session is gone, no further read is started.
    std::weak_ptr<SocketSession> weak = weak_from_this();
    server_.ToUi([handlers = &server_.handlers, id = id_, text = std::move(text), weak]() mutable {
      handlers->text(id, std::move(text));
      // The next read is posted back to the I/O executor because the session's state belongs to
      // that thread. This is how a page's reading waits on the UI thread.
      if (auto self = weak.lock()) net::post(self->Executor(), [self] { self->ReadNext(); });
    });
  }

  void WriteNext() {
    // One write at a time per stream. A call during a write returns, and OnWritten picks up the
    // queue.
    if (writing_ || finished_ || closing_) return;
    // Texts go first: a frame waits until no text is queued.
    if (!texts_.empty()) {
      writing_ = true;
      ws_.text(true);
      ws_.async_write(net::buffer(texts_.front()), [self = shared_from_this()](beast::error_code error, size_t) {
        // The text is popped only after its write completes, which keeps its buffer valid for the
        // write.
        self->queuedTextBytes_ -= self->texts_.front().size();
        self->texts_.pop_front();
        self->OnWritten(error, false);
      });
    } else if (frame_) {
      writing_ = true;
      // The frame is moved out so that QueueFrame can refill frame_ during the write without
      // touching the buffer in use.
      writingFrame_ = std::move(*frame_);
      frame_.reset();
      ws_.binary(true);
      ws_.async_write(net::buffer(writingFrame_), [self = shared_from_this()](beast::error_code error, size_t) {
        self->OnWritten(error, true);
      });
    }
  }

  void OnWritten(beast::error_code error, bool frame) {
    writing_ = false;
    if (error) {
      LOG(INFO) << "page connection " << id_ << " write failed: " << error.message();
      Finish();
      return;
    }
    // Reported only for frames that were written without error. This is the signal that lets the
    // next frame be encoded.
    if (frame) server_.ToUi([handlers = &server_.handlers, id = id_] { handlers->frameDelivered(id); });
    WriteNext();
  }

  void Finish() {
    if (finished_) return;
    finished_ = true;
    // closed is sent only for sessions that sent opened, so the UI sees them in pairs.
    if (open_) server_.ToUi([handlers = &server_.handlers, id = id_] { handlers->closed(id); });
    auto keep = shared_from_this();  // erasing may drop the last reference
    server_.sockets.erase(id_);
  }

  WebServer::Impl& server_;
  const ConnectionId id_;
  websocket::stream<beast::tcp_stream> ws_;
  http::request<http::empty_body> request_;
  beast::flat_buffer buffer_;
  std::deque<std::string> texts_;
  size_t queuedTextBytes_ = 0;
  // The optional tells "no frame" apart from an empty frame.
  std::optional<std::vector<uint8_t>> frame_;
  std::vector<uint8_t> writingFrame_;
  bool writing_ = false;
  bool open_ = false;
  bool closing_ = false;
  bool finished_ = false;
};

namespace {

class SocketLink final : public PageLink {
 public:
  // A weak pointer, so a link that the UI thread or the SDK holds does not keep the socket session
  // alive.
  explicit SocketLink(std::weak_ptr<SocketSession> session) : session_(std::move(session)) {}

  void SendText(std::string text) override {
    OnSession([text = std::move(text)](SocketSession& s) mutable { s.QueueText(std::move(text)); });
  }
  void SendFrame(std::vector<uint8_t> frame) override {
    OnSession([frame = std::move(frame)](SocketSession& s) mutable { s.QueueFrame(std::move(frame)); });
  }
  void Close() override {
    OnSession([](SocketSession& s) { s.Close(); });
  }

 private:
  template <class Task>
  void OnSession(Task task) {
    // Once the session is gone the task is dropped, so every operation does nothing.
    if (auto session = session_.lock()) {
      // The task runs on the I/O thread and holds the session until it has run.
      net::post(session->Executor(), [session, task = std::move(task)]() mutable { task(*session); });
    }
  }

  std::weak_ptr<SocketSession> session_;
};

}  // namespace

std::shared_ptr<PageLink> SocketSession::MakeLink() { return std::make_shared<SocketLink>(weak_from_this()); }

// One HTTP connection: static files, or the upgrade to the page socket.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(WebServer::Impl& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {}

  void Read() {
    // A fresh parser for each request, since a parser reads a single message.
    parser_.emplace();
    parser_->header_limit(kMaxRequestHeaderBytes);
    parser_->body_limit(0);
    stream_.expires_after(kHttpIdleTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, size_t) { self->OnRead(error); });
  }

  void CloseNow() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.socket().close(ignored);
  }

 private:
  void OnRead(beast::error_code error) {
    if (error) {
      CloseNow();
      return;
    }
    http::request<http::empty_body> request = parser_->release();
    // Upgrades are checked before the method, so a WebSocket request never reaches the file
    // lookup.
    if (websocket::is_upgrade(request)) {
      Upgrade(std::move(request));
      return;
    }
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
      SendStatus(request, http::status::method_not_allowed, "only GET and HEAD\n");
      return;
    }
    const auto file = server_.files.Find(TargetOf(request));
    http::file_body::value_type body;
    beast::error_code openError;
    if (file) body.open(file->c_str(), beast::file_mode::scan, openError);
    // An unknown target and a file that fails to open both get 404.
    if (!file || openError) {
      SendStatus(request, http::status::not_found, "not found\n");
      return;
    }
    const auto size = body.size();
    http::response<http::file_body> response{std::piecewise_construct, std::make_tuple(std::move(body)),
                                             std::make_tuple(http::status::ok, request.version())};
    SetCommonFields(response, request, StaticFiles::MimeTypeOf(*file));
    response.content_length(size);
    // HEAD builds an empty-body response with the same headers and length; the file_body response
    // is dropped.
    if (request.method() == http::verb::head) {
      http::response<http::empty_body> head{http::status::ok, request.version()};
      SetCommonFields(head, request, StaticFiles::MimeTypeOf(*file));
      head.content_length(size);
      Send(std::move(head));
      return;
    }
    Send(std::move(response));
  }

  void Upgrade(http::request<http::empty_body> request) {
    const std::string refusal = server_.RefusalOf(request);
    if (!refusal.empty()) {
      beast::error_code ignored;
      // If the peer's address cannot be read, the error is ignored and the refusal is still
      // logged.
      LOG(WARNING) << "refused a WebSocket from " << stream_.socket().remote_endpoint(ignored) << ": " << refusal;
      SendStatus(request, http::status::forbidden, "refused\n");
      return;
    }
    const ConnectionId id = server_.nextId++;
    // The socket moves to the new session, and this HttpSession starts no further read, so it is
    // freed when its handler returns.
    std::make_shared<SocketSession>(server_, id, stream_.release_socket())->Run(std::move(request));
  }

  template <class Response>
  static void SetCommonFields(Response& response, const http::request<http::empty_body>& request,
                              std::string_view type) {
    response.set(http::field::server, "vesk-host");
    response.set(http::field::content_type, beast::string_view(type.data(), type.size()));
    response.set(http::field::cache_control, "no-store");
    response.set("X-Content-Type-Options", "nosniff");
    response.keep_alive(request.keep_alive());
  }

  void SendStatus(const http::request<http::empty_body>& request, http::status status, std::string_view text) {
    http::response<http::string_body> response{status, request.version()};
    SetCommonFields(response, request, "text/plain; charset=utf-8");
    response.body() = std::string(text);
    // Sets Content-Length from the body.
    response.prepare_payload();
    Send(std::move(response));
  }

  template <class Body>
  void Send(http::response<Body>&& response) {
    // The response is moved into a shared pointer held by the handler, so it outlives the
    // asynchronous write.
    auto shared = std::make_shared<http::response<Body>>(std::move(response));
    http::async_write(stream_, *shared, [self = shared_from_this(), shared](beast::error_code error, size_t) {
      // need_eof is true when the request did not keep the connection alive. Such a connection is
      // closed after the write; otherwise the next request is read.
      if (error || shared->need_eof()) {
        self->CloseNow();
      } else {
        self->Read();
      }
    });
  }

  WebServer::Impl& server_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::empty_body>> parser_;
};

std::string WebServer::Impl::RefusalOf(const http::request<http::empty_body>& request) const {
  const std::string_view target = TargetOf(request);
  // Checked in order: path, then token, then Origin. The first failure is the reason logged.
  if (PathOf(target) != kSocketPath) return "no WebSocket at " + std::string(PathOf(target));
  const auto given = QueryParameter(target, "token");
  if (!given) return "no token";
  if (!SameSecret(*given, token)) return "wrong token";
  const auto origin = request.find(http::field::origin);
  if (origin == request.end()) return "no Origin";
  if (origins.count(std::string(origin->value())) == 0) return "Origin " + std::string(origin->value()) + " is not served here";
  return {};
}

void WebServer::Impl::Accept() {
  acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
    // When Stop closes the acceptor, the pending accept completes; this check ends the loop.
    if (!acceptor.is_open()) return;
    if (error) {
      // Out of descriptors and the like: try again a little later instead of spinning.
      LOG(WARNING) << "accept failed: " << error.message();
      acceptRetry.expires_after(kAcceptRetryDelay);
      acceptRetry.async_wait([this](beast::error_code waitError) {
        if (!waitError) Accept();
      });
      return;
    }
    auto session = std::make_shared<HttpSession>(*this, std::move(socket));
    // Expired entries are pruned on each accept, so the list holds roughly the live connections.
    requests.erase(std::remove_if(requests.begin(), requests.end(), [](auto& r) { return r.expired(); }),
                   requests.end());
    requests.push_back(session);
    session->Read();
    Accept();
  });
}

WebServer::WebServer(std::shared_ptr<vesksdk::TaskQueue> ui, StaticFiles files, std::string token, Handlers handlers)
    : impl_(std::make_unique<Impl>(std::move(ui), std::move(files), std::move(token), std::move(handlers))) {}

WebServer::~WebServer() { Stop(); }

void WebServer::OnSignal(std::function<void()> onSignal) { impl_->onSignal = std::move(onSignal); }

uint16_t WebServer::Start(const std::string& address, uint16_t port) {
  Impl& impl = *impl_;
  beast::error_code error;
  // Only IPv4 or IPv6 literals parse; a host name fails here.
  const auto ip = net::ip::make_address(address, error);
  if (error) {
    LOG(ERROR) << "--bind " << address << ": not an IP address";
    return 0;
  }
  const tcp::endpoint endpoint(ip, port);
  impl.acceptor.open(endpoint.protocol(), error);
  // reuse_address lets the server bind a port that a previous run left in TIME_WAIT.
  if (!error) impl.acceptor.set_option(net::socket_base::reuse_address(true), error);
  if (!error) impl.acceptor.bind(endpoint, error);
  if (!error) impl.acceptor.listen(net::socket_base::max_listen_connections, error);
  if (error) {
    LOG(ERROR) << "cannot listen on " << address << ":" << port << ": " << error.message();
    return 0;
  }
  // For port 0 this reads back the port the system chose.
  const uint16_t bound = impl.acceptor.local_endpoint().port();
  const std::string suffix = ":" + std::to_string(bound);
  const std::string host = ip.is_v6() ? "[" + ip.to_string() + "]" : ip.to_string();
  impl.origins = {"http://127.0.0.1" + suffix, "http://localhost" + suffix, "http://[::1]" + suffix,
                  "http://" + host + suffix};
  impl.signals.add(SIGINT);
  impl.signals.add(SIGTERM);
  // Only the first SIGINT or SIGTERM is handled, and onSignal runs on the I/O thread.
  impl.signals.async_wait([&impl](beast::error_code error, int) {
    if (!error && impl.onSignal) impl.onSignal();
  });
  impl.Accept();
  // All setup above happens before the I/O thread exists; from here on, Impl's I/O state belongs
  // to that thread.
  thread_ = std::thread([&impl] { impl.io.run(); });
  return bound;
}

void WebServer::Stop() {
  // Does nothing if the server was never started or Stop already joined the thread, so the
  // destructor may call it again.
  if (!thread_.joinable()) return;
  Impl& impl = *impl_;
  // Posted because sessions and the acceptor belong to the I/O thread.
  net::post(impl.io, [&impl] {
    beast::error_code ignored;
    impl.acceptor.close(ignored);
    impl.acceptRetry.cancel();
    impl.signals.cancel(ignored);
    // Iterates over a copy because a session's Finish erases it from sockets.
    for (auto& [id, session] : std::map<ConnectionId, std::shared_ptr<SocketSession>>(impl.sockets)) {
      session->Close();
    }
    for (auto& weak : impl.requests) {
      if (auto request = weak.lock()) request->CloseNow();
    }
    // A page that does not answer the close handshake does not hold the host.
    impl.stopTimer.expires_after(kStopGrace);
    // io.stop ends run with closes still pending, which lets join return.
    impl.stopTimer.async_wait([&impl](beast::error_code) { impl.io.stop(); });
  });
  thread_.join();
}

std::string MakeSessionToken() {
  std::random_device random;  // the system's random source (getrandom)
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  // Four 32-bit words of 8 nibbles each, low nibble first, give 32 hex characters.
  for (int i = 0; i < 4; ++i) {
    uint32_t word = random();
    for (int nibble = 0; nibble < 8; ++nibble, word >>= 4) token.push_back(kHex[word & 0xF]);
  }
  return token;
}

}  // namespace veskhost
