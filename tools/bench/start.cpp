#include <GLES2/gl2.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "bench/bench.h"
#include "engine/render/window.h"
#include "rig/screens.h"
#include "rig/world.h"

// Starting and memory are measured in fresh processes of this program, so that what one run loaded
// or left behind does not count for the next. Each child prints one line and ends.
namespace bench {
namespace {

constexpr int kStarts = 7;
constexpr int kPeaks = 3;

// What the floor needs: a window with a GL context that has shown one cleared frame.
void BareWindow() {
  engine::Window window("", {640, 1136}, true);
  window.MakeCurrent();
  glClearColor(0.1F, 0.1F, 0.1F, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  window.Present();
  glFinish();
}

// The peak resident memory of this process, in kB.
double PeakMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6));
  }
  return 0;
}

// Runs the child of that name and answers the seconds until its line came, and the line.
std::pair<double, std::string> RunChild(const std::string& self, const std::string& child) {
  const auto start = std::chrono::steady_clock::now();
  FILE* pipe = popen((self + " " + child + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot start " + self);
  char line[256] = {};
  const bool said = std::fgets(line, sizeof line, pipe) != nullptr;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  pclose(pipe);
  if (!said) throw std::runtime_error(child + " said nothing");
  return {seconds, line};
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

}  // namespace

bool RunChildMode(const std::string& mode) {
  if (mode == "--crowd") {
    // The shared server's figures alone.
    Crowd();
  } else if (mode == "--first-frame-floor") {
    BareWindow();
  } else if (mode == "--first-frame-game") {
    // The local server, the engine and the client, until the first picture has been drawn.
    rig::World world;
    rig::Player& player = world.AddPlayer();
    const engine::Stage& stage = player.engine().stage();
    do {
      world.Step();
    } while (stage.running_scene() == nullptr || stage.running_scene()->children().empty());
    player.engine().Draw(true);
  } else if (mode == "--peak-memory-floor") {
    BareWindow();
    std::printf("%g\n", PeakMemory());
  } else if (mode == "--peak-memory-home") {
    rig::World world;
    rig::Player& player = world.AddPlayer();
    rig::EnterWorld(player);
    for (int frame = 0; frame < 180; ++frame) {
      world.Step();
      player.engine().Draw(true);
    }
    std::printf("%g\n", PeakMemory());
  } else {
    return false;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  return true;
}

void Start(const std::string& self) {
  std::vector<double> ratios;
  for (int run = 0; run < Runs(kStarts); ++run) {
    const double floor = RunChild(self, "--first-frame-floor").first;
    ratios.push_back(RunChild(self, "--first-frame-game").first / floor);
  }
  Report("start_ratio", Median(ratios));

  std::vector<double> peaks;
  for (int run = 0; run < Runs(kPeaks); ++run) {
    const double floor = std::stod(RunChild(self, "--peak-memory-floor").second);
    peaks.push_back(std::stod(RunChild(self, "--peak-memory-home").second) / floor);
  }
  Report("memory_ratio", Median(peaks));
}

}  // namespace bench
