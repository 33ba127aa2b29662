#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <string>

#include "engine/render/window.h"

namespace bench {

// The short form runs every section with a few runs of each, so that CI sees a section that breaks; its figures
// mean nothing. The children of a short run are short too.
void ChooseShortForm();
bool ShortForm();
// How many runs a measure takes: `full`, or a few in the short form.
int Runs(int full);

// Prints one "name value" line.
void Report(const std::string& name, double value);
// Prints "name value what": a worst figure, and what it is of.
void Report(const std::string& name, double value, const std::string& what);

// The median seconds of one run, after a few that warm up. Both take `Runs(runs)`.
double MedianSeconds(int runs, const std::function<void()>& work);

// How many times as long `work` takes as `floor`. They run in turns, so that whatever else the
// machine is doing slows both alike.
double Ratio(int runs, const std::function<void()>& work, const std::function<void()>& floor);

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 1136;

// The floor for frames: the least that a layered 2D frame can cost, with nothing of the engine's
// renderer in it. A bare GL loop that blends three full-screen textures.
class FrameFloor {
 public:
  FrameFloor();
  void Draw();

 private:
  engine::Window window_{"", {kWidth, kHeight}, true};
  GLuint textures_[3] = {};
};

// A frame against the floor, in so many runs. `frame` must not return before the driver is done.
double FrameRatio(FrameFloor& floor, int runs, const std::function<void()>& frame);
// In 100 runs, against a floor of its own.
double FrameRatio(const std::function<void()>& frame);

// Each of these reports the figures of one subject.
void SampleFrame();
void ExploreFrame();
void BattleFrame();
void MineFrame();
void RosterFrame();
void Request();
// A server shared by several: another player's requests while four clients send wrong passwords,
// against the same with none (limit 3), the median first reply among fifty who start at once,
// in milliseconds (limit 50), and the time for those fifty to make forty requests each, all at once,
// against the server's HTTP library answering the same batch bare (limit 3).
void Crowd();
void Tables();
// Every screen of the gallery: its frame and draw calls once open, and its first opening; beside
// them, in a process of its own, the soak. `self` is this program, which runs the children.
void Screens(const std::string& self);
// Memory over many rounds of logging in, visiting every tab and logging out.
void Soak();
// Starting to the first frame, and the peak memory at home, each against a bare window with a GL
// context. `self` is this program, which runs the children.
void Start(const std::string& self);

// Runs the child of that name, if it is one.
bool RunChildMode(const std::string& mode);
bool RunScreensChild(const std::string& mode);

}  // namespace bench
