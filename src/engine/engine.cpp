#include "engine/engine.h"

#include <malloc.h>

#include <algorithm>
#include <cctype>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// A frame runs at most this many steps; the rest of a long stall is dropped rather than caught up.
constexpr int kMostStepsPerFrame = 5;
// Float sums of frame times fall a hair short of kStepTime where they should reach it.
constexpr float kStepTolerance = 1e-6f;  // s
// Blocks of this size and above (pictures, sounds, meshes) are mapped on their own and given back when freed. Left
// to itself the allocator raises this bar as big blocks are freed, and then keeps them in the pools of the thread
// that made them, where they sit idle.
constexpr int kOwnMappingBytes = 128 * 1024;

bool IsWebAddress(std::string_view address) {
  const auto starts_with = [address](std::string_view scheme) {
    return address.size() > scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), address.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
  };
  const bool plain = std::none_of(address.begin(), address.end(), [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c));
  });
  return plain && (starts_with("http://") || starts_with("https://"));
}

}  // namespace

// In the order of building. Each is destroyed before those above it: the scene before the systems that its
// components belong to, and the canvas, whose objects live in the scene, before the scene.
struct Engine::Systems {
  explicit Systems(const EngineOptions& options)
      : random(options.seed),
        prefs(options.save_file),
        audio(options.audio_output),
        resources(scene),
        canvas(scene, Vec2(options.screen_width, options.screen_height)),
        open_address(options.open_address) {}

  Random random;
  Prefs prefs;
  Input input;
  Audio audio;
  Physics physics;
  Scene scene;
  Resources resources;
  Canvas canvas;

  std::function<void(const std::string&)> open_address;
  float unstepped_time = 0;  // s, since the last step
};

Engine::Engine(const EngineOptions& options)
    : systems_(std::make_unique<Systems>(options)),
      screen(options.screen_width, options.screen_height),
      random(systems_->random),
      prefs(systems_->prefs),
      input(systems_->input),
      audio(systems_->audio),
      physics(systems_->physics),
      scene(systems_->scene),
      resources(systems_->resources),
      canvas(systems_->canvas) {
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
}

Engine::~Engine() = default;

void Engine::Step() {
  scene.BeginStep();
  physics.Step();
  scene.EndStep();
}

void Engine::RunFrame(float frame_time) {
  float& unstepped = systems_->unstepped_time;
  unstepped += std::max(frame_time, 0.0f);
  for (int steps = 0; steps < kMostStepsPerFrame && unstepped + kStepTolerance >= kStepTime; ++steps) {
    Step();
    unstepped = std::max(unstepped - kStepTime, 0.0f);
  }
  if (unstepped >= kStepTime) unstepped = 0;

  input.NextFrame();
  canvas.HandleInput(input);
  scene.Update(frame_time);
  audio.Update();
  prefs.Commit();
}

float Engine::StepBlend() const {
  return std::clamp(systems_->unstepped_time / kStepTime, 0.0f, 1.0f);
}

void Engine::OpenAddress(const std::string& address) const {
  if (!IsWebAddress(address)) {
    log::Warning("only http and https addresses are opened, not \"{}\"", address);
    return;
  }
  if (!systems_->open_address) {
    log::Warning("there is no browser to open {}", address);
    return;
  }
  systems_->open_address(address);
}

}  // namespace engine
