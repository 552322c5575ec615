#pragma once

// The whole game's costs, with the software renderer or whatever OpenGL ES the machine gives: frame times per scene
// and quality, launch to the first farm frame, each change of state, the step in each state, and peak memory.

#include <filesystem>

namespace bench {

struct GameBenchOptions {
  int width = 1280;
  int height = 720;
  int draws = 15;               // timed draws of each scene at each quality; the median is given
  int runs = 5;                 // fresh processes for the launch figure
  std::filesystem::path shots;  // when given, the last draw of each scene at each quality is written there as a PNG
};

// The farm and a pull at each venue, at qualities 0, 2 and 5.
void FrameTimes(const GameBenchOptions& options);
// Launch to the first farm frame drawn, each in a fresh process on a new data folder; `self` is this program.
void LaunchTimes(const GameBenchOptions& options, const std::filesystem::path& self);
// One launch to the first farm frame drawn; prints the milliseconds since the process began.
void LaunchOnce(const GameBenchOptions& options);
// A round of every state: each change with its first frame, each state's step, then the process's peak memory.
void StateTimes(const GameBenchOptions& options);

}  // namespace bench
