#include "server/core/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/core/game_server.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// Of the request line and headers together.
constexpr size_t kLargestHead = size_t{16} * 1024;
// Of one answer's way out, to a peer that has stopped reading.
constexpr auto kLongestWrite = std::chrono::seconds(5);

struct Request {
  std::string method;
  std::string path;
  std::string host;
  std::string body;
  bool keep_alive = true;
  bool multipart = false;
};

struct Parse {
  enum State { kIncomplete, kWhole, kRefused } state = kIncomplete;
  // Of a refusal.
  int status = 0;
  Request request;
  // Of the buffer, by a whole request; what follows is the next one.
  size_t used = 0;
  // The peer waits for a word before it sends the body.
  bool wants_continue = false;
};

const char* Reason(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    default: return "Internal Server Error";
  }
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& letter : lower) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return lower;
}

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<size_t> Number(std::string_view text, int base) {
  size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> DecodePath(std::string_view target) {
  target = target.substr(0, target.find('?'));
  std::string path;
  for (size_t i = 0; i < target.size(); ++i) {
    if (target[i] != '%') {
      path += target[i];
      continue;
    }
    const std::optional<size_t> code = i + 2 < target.size() ? Number(target.substr(i + 1, 2), 16) : std::nullopt;
    if (!code) return std::nullopt;
    path += static_cast<char>(*code);
    i += 2;
  }
  if (!path.starts_with('/')) return std::nullopt;
  return path;
}

Parse Refuse(int status) { return {.state = Parse::kRefused, .status = status}; }

// Of a body in chunks that begins at `at`: whole, still coming, or refused.
Parse ReadChunks(const std::string& buffer, size_t at, Parse parse) {
  for (;;) {
    const size_t line_end = buffer.find("\r\n", at);
    if (line_end == std::string::npos) return buffer.size() - at > kLargestHead ? Refuse(400) : parse;
    const std::string_view line = std::string_view(buffer).substr(at, line_end - at);
    const std::optional<size_t> size = Number(Trim(line.substr(0, line.find(';'))), 16);
    if (!size) return Refuse(400);
    if (*size > HttpServer::kLargestBody - parse.request.body.size()) return Refuse(413);
    at = line_end + 2;
    if (*size == 0) {
      // Trailers, which nothing reads, end with an empty line.
      const size_t end = buffer.find("\r\n\r\n", at - 2);
      if (end == std::string::npos) return buffer.size() - at > kLargestHead ? Refuse(431) : parse;
      parse.state = Parse::kWhole;
      parse.used = end + 4;
      return parse;
    }
    if (buffer.size() < at + *size + 2) return parse;
    if (buffer.compare(at + *size, 2, "\r\n") != 0) return Refuse(400);
    parse.request.body.append(buffer, at, *size);
    at += *size + 2;
  }
}

Parse ParseRequest(const std::string& buffer) {
  const size_t head_end = buffer.find("\r\n\r\n");
  if (head_end == std::string::npos) return buffer.size() > kLargestHead ? Refuse(431) : Parse{};
  if (head_end > kLargestHead) return Refuse(431);

  Parse parse;
  Request& request = parse.request;
  const std::string_view head = std::string_view(buffer).substr(0, head_end);
  const size_t line_end = std::min(head.find("\r\n"), head.size());
  const std::string_view line = head.substr(0, line_end);
  const size_t space = line.find(' ');
  const size_t second = line.find(' ', space + 1);
  if (space == std::string_view::npos || second == std::string_view::npos) return Refuse(400);
  const std::string_view version = line.substr(second + 1);
  if (!version.starts_with("HTTP/1.")) return Refuse(400);
  request.method = line.substr(0, space);
  const std::optional<std::string> path = DecodePath(line.substr(space + 1, second - space - 1));
  if (!path) return Refuse(400);
  request.path = *path;
  request.keep_alive = version == "HTTP/1.1";

  std::optional<size_t> length;
  bool chunked = false;
  for (size_t at = line_end + 2; at < head.size();) {
    const size_t end = std::min(head.find("\r\n", at), head.size());
    const std::string_view header = head.substr(at, end - at);
    at = end + 2;
    const size_t colon = header.find(':');
    if (colon == std::string_view::npos) return Refuse(400);
    const std::string name = Lower(Trim(header.substr(0, colon)));
    const std::string_view value = Trim(header.substr(colon + 1));
    if (name == "content-length") {
      const std::optional<size_t> given = Number(value, 10);
      if (!given || (length && *length != *given)) return Refuse(400);
      length = given;
    } else if (name == "transfer-encoding") {
      if (Lower(value) != "chunked") return Refuse(501);
      chunked = true;
    } else if (name == "connection") {
      const std::string word = Lower(value);
      if (word.find("close") != std::string::npos) request.keep_alive = false;
      if (word.find("keep-alive") != std::string::npos) request.keep_alive = true;
    } else if (name == "host") {
      request.host = value;
    } else if (name == "content-type") {
      request.multipart = Lower(value).starts_with("multipart/form-data");
    } else if (name == "expect") {
      parse.wants_continue = Lower(value) == "100-continue";
    }
  }

  const size_t body_start = head_end + 4;
  if (chunked) {
    if (length) return Refuse(400);
    return ReadChunks(buffer, body_start, std::move(parse));
  }
  const size_t size = length.value_or(0);
  if (size > HttpServer::kLargestBody) return Refuse(413);
  if (buffer.size() < body_start + size) return parse;
  request.body = buffer.substr(body_start, size);
  parse.state = Parse::kWhole;
  parse.used = body_start + size;
  return parse;
}

std::string Head(int status, size_t length, bool keep_alive) {
  return fmt::format(
      "HTTP/1.1 {} {}\r\nContent-Type: application/octet-stream\r\nContent-Length: {}\r\nConnection: {}\r\n\r\n",
      status, Reason(status), length, keep_alive ? "keep-alive" : "close");
}

// All of it, or false.
bool WriteAll(int socket, std::string_view data) {
  const auto deadline = Clock::now() + kLongestWrite;
  while (!data.empty()) {
    const ssize_t sent = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      data.remove_prefix(static_cast<size_t>(sent));
      continue;
    }
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd writable{.fd = socket, .events = POLLOUT, .revents = 0};
    if (left <= 0 || poll(&writable, 1, static_cast<int>(left)) <= 0) return false;
  }
  return true;
}

std::string AddressOf(const sockaddr_storage& address) {
  std::array<char, INET6_ADDRSTRLEN> text{};
  const void* bytes = address.ss_family == AF_INET6
                          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr)
                          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in&>(address).sin_addr);
  return inet_ntop(address.ss_family, bytes, text.data(), text.size()) ? text.data() : "";
}

}  // namespace

class HttpServer::Loop {
 public:
  Loop(GameServer& game, Limits limits) : game_(game), limits_(limits) {
    if (pipe2(wake_.data(), O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  }
  ~Loop() {
    {
      const std::scoped_lock lock(mutex_);
      stopping_ = true;
    }
    work_ready_.notify_all();
    Wake();
    threads_.clear();
    for (auto& [connection, request] : work_) Close(*connection);
    for (auto& connection : returned_) Close(*connection);
    if (listener_ >= 0) close(listener_);
    close(wake_[0]);
    close(wake_[1]);
  }

  // Answers the port.
  int Listen(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || found == nullptr) return -1;
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, &freeaddrinfo);
    listener_ = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    // Without SO_REUSEPORT, so that two servers cannot share one port.
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (listener_ < 0 || bind(listener_, found->ai_addr, found->ai_addrlen) != 0 ||
        listen(listener_, limits_.backlog) != 0)
      return -1;
    sockaddr_storage bound{};
    socklen_t size = sizeof bound;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&bound), &size);
    return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6&>(bound).sin6_port
                                             : reinterpret_cast<const sockaddr_in&>(bound).sin_port);
  }

  void Start() {
    const int workers =
        limits_.workers > 0 ? limits_.workers : static_cast<int>(std::thread::hardware_concurrency());
    for (int i = 0; i < std::max(workers, 2); ++i) threads_.emplace_back([this] { Work(); });
    threads_.emplace_back([this] { Watch(); });
  }

 private:
  struct Connection {
    int socket;
    std::string address;
    std::string buffer;
    Clock::time_point deadline;
    // Whether a request has begun to arrive.
    bool started = false;
    bool continued = false;
  };
  using Owned = std::unique_ptr<Connection>;

  void Wake() {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(wake_[1], &byte, 1);
  }

  void Close(Connection& connection) {
    close(connection.socket);
    const std::scoped_lock lock(mutex_);
    if (--per_address_[connection.address] <= 0) per_address_.erase(connection.address);
  }

  void Accept(std::vector<Owned>& watched) {
    for (;;) {
      sockaddr_storage peer{};
      socklen_t size = sizeof peer;
      const int socket =
          accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (socket < 0) return;
      std::string address = AddressOf(peer);
      {
        const std::scoped_lock lock(mutex_);
        int& open = per_address_[address];
        if (open >= limits_.per_address) {
          close(socket);
          continue;
        }
        ++open;
      }
      const int on = 1;
      setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      watched.push_back(std::make_unique<Connection>(
          Connection{.socket = socket, .address = std::move(address), .deadline = Clock::now() + limits_.idle}));
    }
  }

  // Whether the connection stays watched; a whole request goes to a worker.
  bool Progress(Owned& connection) {
    if (!connection->started && !connection->buffer.empty()) {
      connection->started = true;
      connection->deadline = Clock::now() + limits_.whole_request;
    }
    if (!connection->started) return true;
    Parse parse = ParseRequest(connection->buffer);
    if (parse.state == Parse::kRefused) {
      WriteAll(connection->socket, Head(parse.status, 0, false));
      Close(*connection);
      return false;
    }
    if (parse.state == Parse::kIncomplete) {
      if (parse.wants_continue && !connection->continued) {
        connection->continued = WriteAll(connection->socket, "HTTP/1.1 100 Continue\r\n\r\n");
      }
      return true;
    }
    connection->buffer.erase(0, parse.used);
    {
      const std::scoped_lock lock(mutex_);
      work_.emplace_back(std::move(connection), std::move(parse.request));
    }
    work_ready_.notify_one();
    return false;
  }

  // Whether the connection stays watched.
  bool Read(Owned& connection) {
    std::array<char, 16384> chunk{};
    for (;;) {
      const ssize_t got = recv(connection->socket, chunk.data(), chunk.size(), 0);
      if (got > 0) {
        connection->buffer.append(chunk.data(), static_cast<size_t>(got));
        if (connection->buffer.size() > kLargestHead + kLargestBody * 2) break;
        continue;
      }
      if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      if (got < 0 && errno == EINTR) continue;
      Close(*connection);
      return false;
    }
    return Progress(connection);
  }

  void Watch() {
    std::vector<Owned> watched;
    std::vector<pollfd> polled;
    for (;;) {
      std::vector<Owned> back;
      {
        const std::scoped_lock lock(mutex_);
        if (stopping_) break;
        back.swap(returned_);
      }
      for (Owned& connection : back) {
        connection->started = connection->continued = false;
        connection->deadline = Clock::now() + limits_.idle;
        // The next request may have come along with the last.
        if (Progress(connection)) watched.push_back(std::move(connection));
      }

      const auto now = Clock::now();
      auto next = now + std::chrono::seconds(1);
      polled.assign(
          {{.fd = wake_[0], .events = POLLIN, .revents = 0}, {.fd = listener_, .events = POLLIN, .revents = 0}});
      for (const Owned& connection : watched) {
        polled.push_back({.fd = connection->socket, .events = POLLIN, .revents = 0});
        next = std::min(next, connection->deadline);
      }
      const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
      if (poll(polled.data(), polled.size(), static_cast<int>(std::max<int64_t>(wait, 0))) < 0 && errno != EINTR)
        break;

      if (polled[0].revents != 0) {
        std::array<char, 64> drained{};
        while (read(wake_[0], drained.data(), drained.size()) > 0) {
        }
      }
      const size_t known = watched.size();
      if (polled[1].revents != 0) Accept(watched);
      std::vector<Owned> kept;
      const auto checked = Clock::now();
      for (size_t i = 0; i < watched.size(); ++i) {
        Owned& connection = watched[i];
        const bool readable = i < known && polled[i + 2].revents != 0;
        if (readable && !Read(connection)) continue;
        if (connection->deadline <= checked) {
          if (connection->started) WriteAll(connection->socket, Head(408, 0, false));
          Close(*connection);
          continue;
        }
        kept.push_back(std::move(connection));
      }
      watched = std::move(kept);
    }
    for (Owned& connection : watched) Close(*connection);
  }

  void Work() {
    for (;;) {
      std::unique_lock lock(mutex_);
      work_ready_.wait(lock, [&] { return stopping_ || !work_.empty(); });
      if (stopping_) return;
      auto [connection, request] = std::move(work_.front());
      work_.pop_front();
      lock.unlock();

      const auto [status, body] = Answer(request, connection->address);
      const bool keep = request.keep_alive && status < 400;
      if (!WriteAll(connection->socket, Head(status, body.size(), keep) + body) || !keep) {
        Close(*connection);
        continue;
      }
      lock.lock();
      if (stopping_) {
        lock.unlock();
        Close(*connection);
        return;
      }
      returned_.push_back(std::move(connection));
      lock.unlock();
      Wake();
    }
  }

  std::pair<int, std::string> Answer(const Request& request, const std::string& address) {
    const auto answered = [](const std::optional<std::string>& body, int status_without) {
      return body ? std::pair(200, *body) : std::pair(status_without, std::string());
    };
    try {
      const auto web = [&](const std::string& body) {
        return game_.AnswerWeb({request.path, body, "http://" + request.host + "/", address});
      };
      if (request.method == "GET") return answered(web(""), 404);
      if (request.method != "POST") return {405, ""};
      if (request.multipart) return {400, ""};
      return request.path == "/" ? answered(game_.Answer(request.body, address), 400)
                                 : answered(web(request.body), 404);
    } catch (...) {
      return {500, ""};
    }
  }

  GameServer& game_;
  const Limits limits_;
  int listener_ = -1;
  std::array<int, 2> wake_{-1, -1};

  std::mutex mutex_;
  std::condition_variable work_ready_;
  bool stopping_ = false;
  std::deque<std::pair<Owned, Request>> work_;
  // Back from the workers, to wait for their next request.
  std::vector<Owned> returned_;
  std::map<std::string, int> per_address_;
  // Last, so that they stop before what they use goes.
  std::vector<std::jthread> threads_;
};

HttpServer::HttpServer(GameServer& game, const std::string& host, int port, Limits limits)
    : loop_(std::make_unique<Loop>(game, limits)), port_(loop_->Listen(host, port)) {
  if (port_ < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", host, port));
  url_ = fmt::format("http://{}:{}/", host, port_);
  loop_->Start();
}

HttpServer::~HttpServer() = default;

}  // namespace server
