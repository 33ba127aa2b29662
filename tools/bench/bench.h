#pragma once

#include <functional>
#include <string>

namespace bench {

// Prints one "name value" line.
void Report(const std::string& name, double value);

// The median seconds of one run, after a few that warm up.
double MedianSeconds(int runs, const std::function<void()>& work);

// How many times as long `work` takes as `floor`. They run in turns, so that whatever else the
// machine is doing slows both alike.
double Ratio(int runs, const std::function<void()>& work, const std::function<void()>& floor);

// A frame against the floor for frames: a bare GL loop that blends three full-screen textures.
// `frame` must not return before the driver is done.
double FrameRatio(const std::function<void()>& frame);

// Each of these reports the figures of one subject.
void SampleFrame();
void ExploreFrame();
void BattleFrame();
void MineFrame();
void RosterFrame();
void Request();
void Tables();
// Starting to the first frame, and the peak memory at home, each against a bare window with a GL
// context. `self` is this program, which runs the children.
void Start(const std::string& self);

// Runs the child of that name, if it is one.
bool RunChildMode(const std::string& mode);

}  // namespace bench
