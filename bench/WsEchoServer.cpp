// The floor of the page-call round trip: a WebSocket echo with the same library
// (Boost.Beast) and settings as vesk-host --serve, without the SDK. Prints
// "port N" and echoes every message back until killed.
#include <iostream>
#include <thread>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;

namespace {

void Echo(tcp::socket socket) {
  try {
    websocket::stream<tcp::socket> ws(std::move(socket));
    ws.read_message_max(1 << 20);
    ws.accept();
    beast::flat_buffer buffer;
    for (;;) {
      ws.read(buffer);
      ws.text(ws.got_text());
      ws.write(buffer.data());
      buffer.consume(buffer.size());
    }
  } catch (const std::exception&) {
    // the page went away
  }
}

}  // namespace

int main() {
  boost::asio::io_context io{1};
  tcp::acceptor acceptor(io, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
  std::cout << "port " << acceptor.local_endpoint().port() << std::endl;
  for (;;) std::thread(Echo, acceptor.accept()).detach();
}
