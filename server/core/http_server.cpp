#include "server/core/http_server.h"

#include <fmt/core.h>
#include <httplib.h>

#include "server/core/game_server.h"

namespace server {
namespace {

void Respond(httplib::Response& response, const std::optional<std::string>& body, int status_without) {
  if (body) response.set_content(*body, "application/octet-stream");
  response.status = body ? 200 : status_without;
}

// The library's own limit misses bodies that come in chunks or compressed.
std::optional<std::string> ReadBody(const httplib::ContentReader& read) {
  std::string body;
  const bool whole = read(
      [&](const char* data, size_t size) { return body.append(data, size).size() <= HttpServer::kLargestBody; });
  return whole ? std::optional(std::move(body)) : std::nullopt;
}

}  // namespace

HttpServer::HttpServer(GameServer& game, const std::string& host, int port)
    : http_(std::make_unique<httplib::Server>()) {
  const auto web = [&game](const httplib::Request& request, std::string body) {
    return game.AnswerWeb({request.path, std::move(body), "http://" + request.get_header_value("Host") + "/"});
  };
  http_->Get(".*", [=](const httplib::Request& request, httplib::Response& response) {
    Respond(response, web(request, ""), 404);
  });
  http_->Post(".*", [&game, web](const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& read) {
    if (request.is_multipart_form_data()) return Respond(response, std::nullopt, 400);
    const std::optional<std::string> body = ReadBody(read);
    if (!body) return Respond(response, std::nullopt, 413);
    request.path == "/" ? Respond(response, game.Answer(*body), 400) : Respond(response, web(request, *body), 404);
  });
  http_->set_exception_handler(
      [](const auto&, httplib::Response& response, const auto&) { response.status = 500; });
  http_->set_payload_max_length(kLargestBody);
  http_->set_tcp_nodelay(true);
  http_->set_keep_alive_max_count(100'000);
  // An idle connection holds a thread, and holds up stopping, for this many seconds.
  http_->set_keep_alive_timeout(1);
  // The library's default would let two servers share one port.
  http_->set_socket_options([](socket_t socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  });

  // Bound only once the options above are set.
  // NOLINTNEXTLINE(cppcoreguidelines-prefer-member-initializer)
  port_ = port == 0 ? http_->bind_to_any_port(host) : http_->bind_to_port(host, port) ? port : -1;
  if (port_ < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", host, port));
  url_ = fmt::format("http://{}:{}/", host, port_);
  listener_ = std::jthread([this] { http_->listen_after_bind(); });
  // A stop before the listener runs would be lost.
  while (!http_->is_running()) std::this_thread::yield();
}

HttpServer::~HttpServer() { http_->stop(); }

}  // namespace server
