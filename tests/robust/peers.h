#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What the robustness tests use to play a peer of the server by hand, byte by byte, or to run the
// standalone server as a child of their own.
namespace robust {

// A socket to the server on loopback that the test writes to by hand, as slowly as it likes.
class RawConnection {
 public:
  // From `from`, another loopback address, if given: the server counts peers by address.
  explicit RawConnection(int port, const std::string& from = "", std::optional<int> receive_buffer = std::nullopt);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }
  int descriptor() const { return socket_; }
  bool Send(std::string_view bytes) const;
  // Says that nothing more comes.
  void EndSending() const;
  // What the server sends before it closes the connection, if it does within so long.
  std::optional<std::string> AnswerUntilClosed(std::chrono::milliseconds patience) const;
  // Whether the server closes it within so long.
  bool ClosedByServer(std::chrono::milliseconds patience) const;
  // What has come within so long, without waiting for the end.
  std::string Received(std::chrono::milliseconds patience) const;

 private:
  int socket_;
  bool connected_ = false;
};

// The standalone server, as a child that a test may kill at any moment.
class ServerProcess {
 public:
  // With as many descriptors as given, if given.
  ServerProcess(const std::filesystem::path& data, int port, std::optional<int> descriptors = std::nullopt);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // Whether it still runs.
  bool Alive() const;
  // The seconds of processor time that it has used.
  double CpuSeconds() const;
  void Kill();

 private:
  pid_t pid_ = 0;
  int port_ = 0;
};

}  // namespace robust
