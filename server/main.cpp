/*
 * Runs the server as one process: reads the options, starts the game and its HTTP front, then
 * sleeps until SIGINT or SIGTERM. An exception on the way is printed and ends the process with 1.
 */
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <csignal>

#include "server/core/game_server.h"
#include "server/core/http_server.h"

int main(int argc, char** argv) try {
  CLI::App app("The Cragwander game server, with its account service, server list, news and update files.");
  server::ServerOptions options{.bundle = CRAGWANDER_BUNDLE};
  std::string host = "127.0.0.1";
  int port = 47610;
  app.add_option("--data", options.data_folder, "The folder that holds the world")->required();
  app.add_option("--port", port, "0 takes a free one")->capture_default_str()->check(CLI::Range(0, 65535));
  app.add_option("--host", host, "The address to listen on; it speaks plain HTTP")->capture_default_str();
  app.add_option("--bundle", options.bundle, "The game's resource root");
  CLI11_PARSE(app, argc, argv);

  // Blocked before any thread starts, so that only the wait below gets them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  server::GameServer game(options);
  // Declared after the game it refers to, so it is destroyed first.
  const server::HttpServer http(game, host, port);
  fmt::print("listening on {}\n", http.url());
  // Output to a pipe is buffered, and without this a reader waiting for the address would not see
  // it.
  std::fflush(stdout);
  int received = 0;
  sigwait(&stop_signals, &received);
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "cragwander-server: {}\n", error.what());
  return 1;
}
