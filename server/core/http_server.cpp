#include "server/core/http_server.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/core/http_request.h"

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
// A connection lives on one thread, whose context runs every step of it.
using Home = asio::io_context::executor_type;

static_assert(HttpServer::kLargestBody == kLargestHttpBody);

// Of one answer's way out, to a peer that has stopped reading.
constexpr auto kLongestWrite = std::chrono::seconds(5);
// Of reading what a peer still sends after the answer that closes its connection.
constexpr auto kLongestLinger = std::chrono::seconds(1);
// Before the next try, when the system has no descriptor to give: a loop that tried again at once
// would spin on a full table.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);
// Of what one read takes from a connection.
constexpr size_t kReadSize = size_t{16} * 1024;

// Of connections open at once: below the descriptor limit by those that the process holds already,
// its threads' among them, and by enough more for the world's database and data files, which must
// always open.
int MostConnections() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1 << 16;
  const auto descriptors = static_cast<int64_t>(std::min<rlim_t>(limit.rlim_cur, 1 << 20));
  std::error_code error;
  const auto held = std::distance(std::filesystem::directory_iterator("/proc/self/fd", error), {});
  const int64_t spare = std::clamp<int64_t>(descriptors / 8, 32, 256);
  return static_cast<int>(std::max<int64_t>(descriptors - held - spare, 1));
}

std::string UrlOf(const tcp::endpoint& endpoint) {
  const asio::ip::address address = endpoint.address();
  const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
  return fmt::format("http://{}:{}/", host, endpoint.port());
}

}  // namespace

class HttpServer::Loop {
 public:
  Loop(GameServer& game, Limits limits) : game_(game), limits_(limits) {
    const int threads =
        limits_.workers > 0 ? limits_.workers : static_cast<int>(std::thread::hardware_concurrency());
    // A context a thread, so that a connection's steps never pass from one thread to another.
    for (int i = 0; i < std::max(threads, 2); ++i) {
      contexts_.push_back(std::make_unique<asio::io_context>(1));
      // Which opens the descriptors that its thread waits on, now, so that they are counted below.
      const asio::steady_timer opens_its_descriptors(*contexts_.back());
      // Running while it waits for its first connection.
      busy_threads_.push_back(asio::make_work_guard(*contexts_.back()));
    }
    acceptor_.emplace(*contexts_.front());
    pause_.emplace(*contexts_.front());
  }

  ~Loop() {
    // The game answers on the connections' own threads, so they run until it has answered all that
    // it was given; no more are given meanwhile.
    closing_ = true;
    for (int left = in_game_; left != 0; left = in_game_) in_game_.wait(left);
    for (const auto& context : contexts_) context->stop();
    threads_.clear();
  }

  // Answers the port.
  int Listen(const std::string& host, int port) {
    beast::error_code error;
    const auto found =
        tcp::resolver(*contexts_.front()).resolve(host, std::to_string(port), tcp::resolver::passive, error);
    if (error || found.empty()) return -1;
    const tcp::endpoint endpoint = *found.begin();
    // Without SO_REUSEPORT, so that two servers cannot share one port.
    if (acceptor_->open(endpoint.protocol(), error) ||
        acceptor_->set_option(tcp::acceptor::reuse_address(true), error) || acceptor_->bind(endpoint, error) ||
        acceptor_->listen(limits_.backlog, error))
      return -1;
    return acceptor_->local_endpoint().port();
  }

  void Start() {
    most_open_ = MostConnections();
    Accept();
    for (const auto& context : contexts_) threads_.emplace_back([&io = *context] { io.run(); });
  }

 private:
  class Connection;
  friend class Connection;

  void Accept() {
    // Each new connection on the next thread in turn.
    const Home home = contexts_[accepted_++ % contexts_.size()]->get_executor();
    acceptor_->async_accept(home, [this, home](const beast::error_code& error, tcp::socket socket) {
      if (error == asio::error::operation_aborted) return;
      if (error) {
        pause_->expires_after(kAcceptPause);
        pause_->async_wait([this](const beast::error_code& waited) {
          if (!waited) Accept();
        });
        return;
      }
      Admit(home, std::move(socket));
      Accept();
    });
  }

  void Admit(const Home& home, tcp::socket socket);

  // Of a request that the game has answered.
  void Answered() {
    if (--in_game_ == 0 && closing_) in_game_.notify_all();
  }

  // Of a connection that has gone.
  void Leave(const std::string& address) {
    const std::scoped_lock lock(mutex_);
    --open_;
    if (--per_address_[address] <= 0) per_address_.erase(address);
  }

  GameServer& game_;
  const Limits limits_;
  // Set before the first connection, once the threads hold their own.
  int most_open_ = 0;
  // Before the context, so that the connections that it still holds can leave as it goes.
  std::mutex mutex_;
  std::map<std::string, int> per_address_;
  int open_ = 0;
  // Of requests with the game.
  std::atomic<int> in_game_ = 0;
  std::atomic<bool> closing_ = false;
  std::vector<std::unique_ptr<asio::io_context>> contexts_;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> busy_threads_;
  // On the first context; they go before it.
  std::optional<tcp::acceptor> acceptor_;
  std::optional<asio::steady_timer> pause_;
  size_t accepted_ = 0;
  std::vector<std::jthread> threads_;
};

// One peer's connection: a request read whole within its time, answered by the game, written out
// within its time, and then the next. Only a handler that waits for it holds it, so a peer that is
// idle, slow, or no longer reading holds no thread.
class HttpServer::Loop::Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(Loop& loop, Home home, tcp::socket socket, std::string address, std::string base_url)
      : loop_(loop),
        home_(std::move(home)),
        stream_(std::move(socket)),
        address_(std::move(address)),
        base_url_(std::move(base_url)) {}
  ~Connection() { loop_.Leave(address_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Next() {
    reader_ = HttpRequestReader();
    started_ = continued_ = false;
    // The next request may have come along with the last.
    Advance();
  }

 private:
  void Advance() {
    if (buffer_.size() > 0) {
      if (!started_) deadline_ = Clock::now() + loop_.limits_.whole_request;
      started_ = true;
      const auto waiting = buffer_.data();
      buffer_.consume(reader_.Feed({static_cast<const char*>(waiting.data()), waiting.size()}));
    }
    switch (reader_.state()) {
      case HttpRequestReader::State::kRefused: return Write(reader_.status(), "", false);
      case HttpRequestReader::State::kWhole: return Handle();
      case HttpRequestReader::State::kMore: break;
    }
    if (reader_.wants_continue() && !continued_) {
      continued_ = true;
      stream_.expires_after(kLongestWrite);
      asio::async_write(stream_, asio::buffer(kContinue),
                        [self = shared_from_this()](const beast::error_code& error, size_t) {
                          if (!error) self->Read();
                        });
      return;
    }
    Read();
  }

  void Read() {
    if (started_) {
      stream_.expires_at(deadline_);
    } else {
      stream_.expires_after(loop_.limits_.idle);
    }
    stream_.async_read_some(buffer_.prepare(kReadSize),
                            [self = shared_from_this()](const beast::error_code& error, size_t got) {
                              // Past its time the stream has closed the socket, and the peer is gone.
                              if (error) return;
                              self->buffer_.commit(got);
                              self->Advance();
                            });
  }

  // The game answers on this connection's thread, which meanwhile goes on with others.
  void Handle() {
    HttpRequest request = reader_.Take();
    const bool keep_alive = request.keep_alive;
    // Counted before the end is looked at, so that either the end waits for its answer or it is
    // never asked.
    ++loop_.in_game_;
    if (loop_.closing_) return loop_.Answered();
    AnswerHttp(loop_.game_, std::move(request), base_url_, address_, home_,
               [self = shared_from_this(), keep_alive](int status, std::string body) {
                 self->Write(status, std::move(body), keep_alive && status < 400);
                 self->loop_.Answered();
               });
  }

  void Write(int status, std::string body, bool keep_alive) {
    answer_ = http::response<http::string_body>(static_cast<http::status>(status), 11);
    answer_.set(http::field::content_type, "application/octet-stream");
    answer_.body() = std::move(body);
    answer_.keep_alive(keep_alive);
    answer_.prepare_payload();
    stream_.expires_after(kLongestWrite);
    http::async_write(stream_, answer_,
                      [self = shared_from_this(), keep_alive](const beast::error_code& error, size_t) {
                        if (error) return;
                        if (!keep_alive) return self->Linger();
                        self->Next();
                      });
  }

  // Closing with bytes unread would reset the connection, and the peer could lose the answer before
  // it reads it: so the end is sent first, and what still comes is read and dropped for a while.
  void Linger() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    deadline_ = Clock::now() + kLongestLinger;
    Drain();
  }

  void Drain() {
    buffer_.consume(buffer_.size());
    stream_.expires_at(deadline_);
    stream_.async_read_some(buffer_.prepare(kReadSize),
                            [self = shared_from_this()](const beast::error_code& error, size_t) {
                              if (!error) self->Drain();
                            });
  }

  static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

  Loop& loop_;
  const Home home_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  HttpRequestReader reader_;
  http::response<http::string_body> answer_;
  const std::string address_;
  const std::string base_url_;
  // Of the request under way, from its first byte.
  Clock::time_point deadline_;
  // Whether a request has begun to arrive.
  bool started_ = false;
  bool continued_ = false;
};

void HttpServer::Loop::Admit(const Home& home, tcp::socket socket) {
  beast::error_code error;
  const tcp::endpoint peer = socket.remote_endpoint(error);
  const tcp::endpoint local = socket.local_endpoint(error);
  if (error) return;
  std::string address = peer.address().to_string();
  {
    const std::scoped_lock lock(mutex_);
    // The newest goes: those already open are served on.
    if (open_ >= most_open_ || per_address_[address] >= limits_.per_address) {
      if (per_address_[address] == 0) per_address_.erase(address);
      return;
    }
    ++open_;
    ++per_address_[address];
  }
  socket.set_option(tcp::no_delay(true), error);
  // Started on its own thread, which alone touches it from now on.
  asio::post(home, [connection = std::make_shared<Connection>(*this, home, std::move(socket), std::move(address),
                                                              UrlOf(local))] { connection->Next(); });
}

HttpServer::HttpServer(GameServer& game, const std::string& host, int port, Limits limits)
    : loop_(std::make_unique<Loop>(game, limits)), port_(loop_->Listen(host, port)) {
  if (port_ < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", host, port));
  url_ = fmt::format("http://{}:{}/", host, port_);
  loop_->Start();
}

HttpServer::~HttpServer() = default;

}  // namespace server
