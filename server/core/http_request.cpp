/*
 * Turns a connection's bytes into one checked request and hands it to the game. Feed pushes the
 * bytes through Beast's parser, looks at the head before and after the parser has it, and moves
 * the state from kMore to kWhole or kRefused. Take is for a whole request, and AnswerHttp then
 * picks the game's route for it and turns the outcome into a status and a body. DecodeHttpPath
 * serves both the check of the head and Take, so the path that was checked is the path that is
 * routed.
 */
#include "server/core/http_request.h"

#include <boost/beast/http.hpp>

#include <algorithm>
#include <charconv>

#include "server/core/game_server.h"

namespace server {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;

// This Boost's own string view.
std::string_view View(beast::string_view text) { return {text.data(), text.size()}; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Through unsigned char, as tolower is undefined for a negative char, which a byte above 127 can
  // be.
  for (char& letter : lower) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return lower;
}

// A head line that begins with a space or a tab continues the one before. The parser joins such
// lines; a peer in front of us may read them otherwise, so none is taken.
bool HasFoldedLine(std::string_view head) {
  return head.find("\r\n ") != std::string_view::npos || head.find("\r\n\t") != std::string_view::npos;
}

int StatusOf(const beast::error_code& error) {
  if (error == http::error::header_limit) return 431;
  if (error == http::error::body_limit) return 413;
  return 400;
}

}  // namespace

struct HttpRequestReader::Parser {
  Parser() {
    parser.header_limit(kLargestHttpHead);
    parser.body_limit(kLargestHttpBody);
    // The body is taken as it comes, with the head that it came with.
    parser.eager(true);
  }
  http::request_parser<http::string_body> parser;
};

HttpRequestReader::HttpRequestReader() : parser_(std::make_unique<Parser>()) {}
// Defaulted here, where Parser is complete, as unique_ptr needs that to delete it. A reader that
// was moved from has no parser and can only be assigned to or destroyed.
HttpRequestReader::~HttpRequestReader() = default;
HttpRequestReader::HttpRequestReader(HttpRequestReader&&) noexcept = default;
HttpRequestReader& HttpRequestReader::operator=(HttpRequestReader&&) noexcept = default;

// Leaving kMore is what ends the reading: a later Feed skips its loop and takes nothing. `taken`
// passes through, so that the caller still drops what was consumed.
size_t HttpRequestReader::Refuse(int status, size_t taken) {
  state_ = State::kRefused;
  status_ = status;
  return taken;
}

size_t HttpRequestReader::Feed(std::string_view bytes) {
  http::request_parser<http::string_body>& parser = parser_->parser;
  size_t taken = 0;
  while (state_ == State::kMore && taken < bytes.size()) {
    const std::string_view left = bytes.substr(taken);
    // The parser may take the head a line at a time, so the whole of it is looked at, from its start.
    if (!parser.is_header_done()) {
      const std::string head = head_ + std::string(left);
      const size_t head_end = head.find("\r\n\r\n");
      if (head_end != std::string::npos && HasFoldedLine(std::string_view(head).substr(0, head_end + 2)))
        return Refuse(400, taken);
    }
    beast::error_code error;
    // Asked before the put, which may finish the head. That put may also take body bytes into
    // `head_`, which does no harm, as `head_` is not read once the head is done.
    const bool in_head = !parser.is_header_done();
    const size_t used = parser.put(boost::asio::buffer(left.data(), left.size()), error);
    if (in_head) head_.append(left.substr(0, used));
    taken += used;
    taken_ += used;
    // need_more only means that a line is still incomplete; its bytes stay with the caller and
    // come again.
    if (error && error != http::error::need_more) return Refuse(StatusOf(error), taken);
    if (taken_ > kLargestHttpRequest) return Refuse(413, taken);
    // Before the state can become kWhole, so that a request that came in one piece is checked too.
    if (parser.is_header_done() && !checked_head_) {
      checked_head_ = true;
      if (const int status = CheckHead(); status != 0) return Refuse(status, taken);
    }
    if (parser.is_done()) state_ = State::kWhole;
    // The parser waits for more bytes; another round with the same ones would never end.
    if (used == 0) break;
  }
  // What the parser cannot take yet is one line of the head or of the chunks: each is bounded too.
  if (state_ == State::kMore) {
    // Not yet in `taken_`, as the caller will offer these bytes again.
    const size_t waiting = bytes.size() - taken;
    if (taken_ + waiting > kLargestHttpRequest) return Refuse(413, taken);
    if (waiting > kLargestHttpHead) return Refuse(parser.is_header_done() ? 400 : 431, taken);
  }
  return taken;
}

int HttpRequestReader::CheckHead() {
  const auto& head = parser_->parser.get();
  if (head.version() != 10 && head.version() != 11) return 400;
  if (head.count(http::field::host) > 1) return 400;
  if (!DecodeHttpPath(View(head.target()))) return 400;
  // The parser frames "chunked" last after other codings; none of those is read here.
  const auto codings = head.equal_range(http::field::transfer_encoding);
  // No such header gives 0 and passes. "gzip, chunked" on one line is not equal to "chunked", and
  // two lines give 2, so both get 501.
  const long count = std::distance(codings.first, codings.second);
  if (count > 1 || (count == 1 && Lower(View(codings.first->value())) != "chunked")) return 501;
  return 0;
}

bool HttpRequestReader::wants_continue() const {
  const auto& parser = parser_->parser;
  if (!parser.is_header_done() || parser.is_done()) return false;
  const auto expect = parser.get().find(http::field::expect);
  return expect != parser.get().end() && Lower(View(expect->value())) == "100-continue";
}

// Moves the body out, so it is called once for each request. CheckHead has already decoded this
// target, so for a whole request the "/" is not used.
HttpRequest HttpRequestReader::Take() {
  auto& message = parser_->parser.get();
  const auto type = message.find(http::field::content_type);
  HttpRequest request{
      .method = std::string(message.method_string()),
      .path = DecodeHttpPath(View(message.target())).value_or("/"),
      .body = std::move(message.body()),
      .keep_alive = message.keep_alive(),
      .multipart = type != message.end() && Lower(View(type->value())).starts_with("multipart/form-data"),
  };
  return request;
}

std::optional<std::string> DecodeHttpPath(std::string_view target) {
  // Cut before decoding, so that an escaped "%3F" stays part of the path.
  target = target.substr(0, target.find('?'));
  if (!target.starts_with('/')) return std::nullopt;
  std::string path;
  for (size_t i = 0; i < target.size(); ++i) {
    if (target[i] != '%') {
      path += target[i];
      continue;
    }
    unsigned code = 0;
    const char* digits = target.data() + i + 1;
    // Both digits must be there and be read: "/%4" ends too early, and in "/%4g" the reading stops
    // after one digit.
    if (i + 2 >= target.size() || std::from_chars(digits, digits + 2, code, 16).ptr != digits + 2)
      return std::nullopt;
    path += static_cast<char>(code);
    i += 2;
  }
  // Looked for after decoding, so that "%0d" is found as well. The length is given because the
  // literal begins with a NUL, which would otherwise end it at once.
  if (path.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos) return std::nullopt;
  // Segments of the decoded path: "/a%2F%2e%2e" has become "/a/..", whose segments are "", "a" and
  // "..", so it is refused. A name such as "..." passes.
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (std::string_view(path).substr(start, end - start) == "..") return std::nullopt;
    start = end + 1;
  }
  return path;
}

void AnswerHttp(GameServer& game, HttpRequest request, std::string base_url, std::string address,
                boost::asio::any_io_executor home, HttpAnswered answered) {
  if (request.method != "GET" && request.method != "POST") return answered(405, "");
  if (request.method == "POST" && request.multipart) return answered(400, "");
  // Moves `answered` into the callback that it returns, so only one reply can be made; each path
  // below makes one. `status_without` is the status when the game gives no body: 400 for the batch
  // route, 404 for the others.
  const auto reply = [&answered](int status_without) {
    return [answered = std::move(answered), status_without](std::optional<std::string> body,
                                                            const std::exception_ptr& fault) {
      if (fault) return answered(500, "");
      if (!body) return answered(status_without, "");
      answered(200, std::move(*body));
    };
  };
  if (request.method == "POST" && request.path == "/")
    return game.AnswerLater(request.body, std::move(address), std::move(home), reply(400));
  if (request.method == "GET") request.body.clear();
  game.AnswerWebLater({std::move(request.path), std::move(request.body), std::move(base_url), std::move(address)},
                      std::move(home), reply(404));
}

}  // namespace server
