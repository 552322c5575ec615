#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "controller/kelm.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"

namespace game::testing {

// A clip of a given length, for timing the sound queues.
inline Clip ClipOf(std::string name, float seconds) {
  const auto samples = static_cast<size_t>(seconds * engine::kSampleRate);
  return std::make_shared<AudioClip>(std::move(name), [samples] { return std::vector<float>(samples, 0.0f); });
}

// Notes the name of every clip played.
struct PlayLog {
  explicit PlayLog(Audio& audio) {
    audio.on_play = [this](const AudioSource&, const AudioClip& clip) { played.push_back(clip.Name()); };
  }
  std::vector<std::string> played;
};

// What a farm truck is built from.
inline void AddTruckResources(Engine& engine) {
  content::AddSurfaces(engine.resources);
  content::AddModels(engine.resources);
  content::AddSounds(engine.resources);
}

// A game controller on its camera object, with a game of its own.
class ControllerTest : public ::testing::Test {
 protected:
  // The farm truck is built at every farm entry, so the trucks' models are there.
  ControllerTest() : rig_(engine_.scene.Create("camera")), game_(rig_->Add<kelm>(engine_, Settings{})) {
    AddTruckResources(engine_);
  }

  Prefs& prefs() { return engine_.prefs; }
  kelm& game() { return *game_; }

  // A shown object with a UI-root role, for watching what the state changes show and hide.
  Handle<Object> MakeObject(const std::string& name) { return engine_.scene.Create(name); }

  Engine engine_;
  Handle<Object> rig_;
  Handle<kelm> game_;
};

}  // namespace game::testing
