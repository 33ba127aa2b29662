#pragma once

#include <boost/asio/any_io_executor.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class GameServer;

// One request as the server takes it: framed by the library's parser, then checked for what the
// parser lets pass and nothing here may rely on.
struct HttpRequest {
  std::string method;
  // Decoded, without its query.
  std::string path;
  std::string body;
  bool keep_alive = true;
  bool multipart = false;
};

// Of the request line and headers together.
inline constexpr size_t kLargestHttpHead = size_t{16} * 1024;
// Of one request's body, as it arrives.
inline constexpr size_t kLargestHttpBody = size_t{64} * 1024;
// Of one request as a whole, with its head and chunk lines: what the body limit does not count.
inline constexpr size_t kLargestHttpRequest = kLargestHttpHead + kLargestHttpBody + size_t{16} * 1024;

// Reads one request from the bytes of a connection, as they come.
class HttpRequestReader {
 public:
  enum class State { kMore, kWhole, kRefused };

  HttpRequestReader();
  ~HttpRequestReader();
  HttpRequestReader(HttpRequestReader&& other) noexcept;
  HttpRequestReader& operator=(HttpRequestReader&& other) noexcept;

  // Takes what it can of what has come and not yet been taken, and answers how much it took; the
  // rest must come again, with more behind it. What follows a whole request is the next one's.
  size_t Feed(std::string_view bytes);

  State state() const { return state_; }
  // Of a refusal.
  int status() const { return status_; }
  // The head has asked for a word before the body comes.
  bool wants_continue() const;
  HttpRequest Take();

 private:
  size_t Refuse(int status, size_t taken);
  // Once the head is whole: what the parser allows and this server does not.
  int CheckHead();

  struct Parser;
  std::unique_ptr<Parser> parser_;
  // What the parser has taken of the head so far.
  std::string head_;
  State state_ = State::kMore;
  int status_ = 0;
  size_t taken_ = 0;
  bool checked_head_ = false;
};

// The request's path decoded, or nothing: a bad escape, a NUL, CR or LF, or a ".." segment, in
// any spelling, is refused before any route sees it.
std::optional<std::string> DecodeHttpPath(std::string_view target);

// The status and body that answer a whole request; `base_url` is where the peer reached this
// server, never what it says in its head. Called once, through `home` as `GameServer::AnswerLater`
// tells.
using HttpAnswered = std::function<void(int status, std::string body)>;
void AnswerHttp(GameServer& game, HttpRequest request, std::string base_url, std::string address,
                boost::asio::any_io_executor home, HttpAnswered answered);

}  // namespace server
