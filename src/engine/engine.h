#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/fwd.h"
#include "engine/math/math.h"

namespace engine {

inline constexpr int kHighestQuality = 5;

struct EngineOptions {
  int screen_width = 1280;
  int screen_height = 720;
  uint64_t seed = 1;
  std::filesystem::path save_file;  // empty: progress is kept in memory only
  AudioOutput audio_output = AudioOutput::kSilent;
  std::function<void(const std::string& address)> open_address;  // empty: there is no browser
};

// One game's worth of services, and the order in which they run. It needs no display: drawing is a Renderer's job.
class Engine {
  struct Systems;
  std::unique_ptr<Systems> systems_;

 public:
  // Throws std::runtime_error when another game has the save file open.
  explicit Engine(const EngineOptions& options = {});
  ~Engine();

  // One step of kStepTime: the behaviours' steps, the simulation, then its notifications.
  void Step();
  // One frame: the steps that are due, input, the per-frame updates, then the commit of saved progress.
  void RunFrame(float frame_time);
  // How far this frame lies between the last two steps, 0..1.
  float StepBlend() const;

  // Opens an http or https address in the system's browser, and nothing else.
  void OpenAddress(const std::string& address) const;

  const Vec2 screen;  // pixels; fixed for the whole run
  int quality = kHighestQuality;
  int target_frame_rate = 60;

  Random& random;  // the game's own generator; content and particles have theirs
  Prefs& prefs;
  Input& input;
  Audio& audio;
  Physics& physics;
  Scene& scene;
  Resources& resources;
  Canvas& canvas;
};

}  // namespace engine
