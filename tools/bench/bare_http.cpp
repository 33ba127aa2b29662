/*
 * Serves one fixed body over HTTP on a loopback port. Loop accepts sockets one after another and
 * hands each to a Connection, which takes turns between Read and Write until an error or a request
 * that ends keep-alive. Several threads run the one io_context, yet a connection's handlers need
 * no lock, since each socket is accepted on a strand of its own.
 */
#include "bench/bare_http.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

#include <thread>
#include <vector>

namespace bench {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, const std::string& body) : stream_(std::move(socket)), body_(body) {}

  void Read() {
    // The read adds to the message it is given, so the old request must go first. buffer_ stays,
    // as it may already hold the start of the next one.
    request_ = {};
    http::async_read(stream_, buffer_, request_, [self = shared_from_this()](beast::error_code error, size_t) {
      if (!error) self->Write();
    });
  }

 private:
  void Write() {
    answer_ = http::response<http::string_body>(http::status::ok, 11);
    answer_.set(http::field::content_type, "application/octet-stream");
    answer_.body() = body_;
    answer_.keep_alive(request_.keep_alive());
    answer_.prepare_payload();
    http::async_write(stream_, answer_, [self = shared_from_this()](beast::error_code error, size_t) {
      if (!error && self->answer_.keep_alive()) self->Read();
    });
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
  http::response<http::string_body> answer_;
  const std::string& body_;
};

}  // namespace

class BareHttpServer::Loop {
 public:
  explicit Loop(std::string body) : body_(std::move(body)) {
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    acceptor_.open(endpoint.protocol());
    acceptor_.bind(endpoint);
    acceptor_.listen();
    Accept();
    // hardware_concurrency may return 0, hence the minimum of two. The threads start after Accept,
    // because run() returns at once when it has no work.
    for (unsigned i = 0; i < std::max(2U, std::thread::hardware_concurrency()); ++i)
      threads_.emplace_back([this] { io_.run(); });
  }
  ~Loop() {
    // Clearing joins the threads, and the pending accept would keep run() from returning without
    // this stop.
    io_.stop();
    threads_.clear();
  }

  int port() const { return acceptor_.local_endpoint().port(); }

 private:
  void Accept() {
    acceptor_.async_accept(asio::make_strand(io_), [this](beast::error_code error, tcp::socket socket) {
      if (error) return;
      socket.set_option(tcp::no_delay(true));
      std::make_shared<Connection>(std::move(socket), body_)->Read();
      Accept();
    });
  }

  const std::string body_;
  asio::io_context io_;
  tcp::acceptor acceptor_{io_};
  std::vector<std::jthread> threads_;
};

BareHttpServer::BareHttpServer(std::string body) : loop_(std::make_unique<Loop>(std::move(body))) {}
BareHttpServer::~BareHttpServer() = default;
int BareHttpServer::port() const { return loop_->port(); }

}  // namespace bench
