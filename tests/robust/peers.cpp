/*
 * Plays the server's peer over a raw loopback TCP socket, and runs the standalone server as a
 * child process. The socket side connects in its constructor and measures each read against a
 * patience in milliseconds, so a silent server cannot hang a test. The process side forks, reads
 * the child's first line of output to learn its port, and keeps the pid until the child is killed
 * and reaped.
 */
#include "peers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "support/folders.h"

namespace robust {
namespace {

using Clock = std::chrono::steady_clock;

// Never below 0, because poll takes a negative timeout as leave to wait forever.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::max<int64_t>(left, 0));
}

}  // namespace

RawConnection::RawConnection(int port, const std::string& from, std::optional<int> receive_buffer)
    : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
  // Set before connect, since TCP settles its window scaling in the handshake.
  if (receive_buffer) setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &*receive_buffer, sizeof *receive_buffer);
  if (!from.empty()) {
    sockaddr_in source{};
    source.sin_family = AF_INET;
    // The source port stays 0, so the system picks a free one. If binding fails, connected_ stays
    // false.
    if (inet_pton(AF_INET, from.c_str(), &source.sin_addr) != 1 ||
        bind(socket_, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0)
      return;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connected_ = connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

RawConnection::~RawConnection() { close(socket_); }

bool RawConnection::Send(std::string_view bytes) const {
  while (!bytes.empty()) {
    // send may take only part: of 10 bytes it may accept 4, and the loop goes on with the other 6.
    // Without MSG_NOSIGNAL, writing to a closed connection would end the test with SIGPIPE.
    const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// Closes the sending half alone, so an answer can still be read.
void RawConnection::EndSending() const { shutdown(socket_, SHUT_WR); }

// The patience covers the whole answer: of 500 ms, a piece arriving after 300 leaves 200 for the
// next. Running out gives nullopt, while a close with no bytes gives an empty string.
std::optional<std::string> RawConnection::AnswerUntilClosed(std::chrono::milliseconds patience) const {
  const auto deadline = Clock::now() + patience;
  std::string answer;
  for (;;) {
    pollfd readable{.fd = socket_, .events = POLLIN, .revents = 0};
    if (poll(&readable, 1, MillisecondsLeft(deadline)) != 1) return std::nullopt;
    std::array<char, 4096> bytes{};
    const ssize_t got = recv(socket_, bytes.data(), bytes.size(), 0);
    if (got <= 0) return answer;
    answer.append(bytes.data(), static_cast<size_t>(got));
  }
}

bool RawConnection::ClosedByServer(std::chrono::milliseconds patience) const {
  pollfd readable{.fd = socket_, .events = POLLIN, .revents = 0};
  char byte = 0;
  // Peeking leaves a waiting byte for a later read.
  return poll(&readable, 1, static_cast<int>(patience.count())) == 1 && recv(socket_, &byte, 1, MSG_PEEK) <= 0;
}

std::string RawConnection::Received(std::chrono::milliseconds patience) const {
  const auto deadline = Clock::now() + patience;
  std::string answer;
  pollfd readable{.fd = socket_, .events = POLLIN, .revents = 0};
  while (poll(&readable, 1, MillisecondsLeft(deadline)) == 1) {
    std::array<char, 4096> bytes{};
    const ssize_t got = recv(socket_, bytes.data(), bytes.size(), 0);
    // A closed socket stays readable, so without this the loop would spin until the deadline.
    if (got <= 0) break;
    answer.append(bytes.data(), static_cast<size_t>(got));
  }
  return answer;
}

ServerProcess::ServerProcess(const std::filesystem::path& data, int port, std::optional<int> descriptors) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("no pipe");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    if (descriptors) {
      const rlimit limit{.rlim_cur = static_cast<rlim_t>(*descriptors),
                         .rlim_max = static_cast<rlim_t>(*descriptors)};
      // Applies to the child alone and outlasts the exec.
      if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(126);
    }
    const std::string port_text = std::to_string(port);
    execl(CRAGWANDER_SERVER_PROGRAM, CRAGWANDER_SERVER_PROGRAM, "--data", data.c_str(), "--port", port_text.c_str(),
          "--bundle", support::BundleFolder().c_str(), nullptr);
    // Reached only if execl fails. _exit skips the exit handlers and buffered output copied from
    // the test.
    _exit(127);
  }
  // While the parent held this end open, the read below would never see the end of the output if
  // the child died early.
  close(out[1]);
  // "listening on http://127.0.0.1:PORT/"
  std::string line;
  for (char c = 0; line.find('\n') == std::string::npos && read(out[0], &c, 1) == 1;) line += c;
  close(out[0]);
  const size_t colon = line.rfind(':');
  if (!line.starts_with("listening on ") || colon == std::string::npos) {
    // The destructor does not run when a constructor throws, so the child is ended here.
    Kill();
    throw std::runtime_error("no server: " + line);
  }
  // stoi stops at the slash: "8080/" gives 8080.
  port_ = std::stoi(line.substr(colon + 1));
}

ServerProcess::~ServerProcess() { Kill(); }

bool ServerProcess::Alive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

double ServerProcess::CpuSeconds() const {
  std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(file)), {});
  // After the name in brackets, which may hold spaces: the 14th and 15th fields are user and system time.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::vector<std::string> field((std::istream_iterator<std::string>(fields)), {});
  if (field.size() < 13) return 0;
  // The split begins at the third field, so the 14th is at index 11. At 100 ticks a second, 150
  // and 50 ticks make 2.0 seconds.
  return static_cast<double>(std::stoll(field[11]) + std::stoll(field[12])) /
         static_cast<double>(sysconf(_SC_CLK_TCK));
}

void ServerProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  // Waits until the child is gone, so its files can then be opened without it running on them.
  // Clearing pid_ makes a second call, such as the destructor's, do nothing.
  waitpid(pid_, nullptr, 0);
  pid_ = 0;
}

}  // namespace robust
