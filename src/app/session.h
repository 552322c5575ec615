#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/local_league.h"
#include "app/session_status.h"
#include "controller/settings.h"
#include "engine/audio/audio_output.h"
#include "engine/fwd.h"
#include "engine/input/desktop_fingers.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/handle.h"

namespace engine {
class Renderer;
}

namespace game {
class kelm;
}

namespace app {

inline constexpr const char* kSaveFileName = "progress.sqlite";

struct SessionOptions {
  int width = 1280;  // pixels of the picture
  int height = 720;
  uint64_t seed = 1;
  std::filesystem::path data_folder;  // holds the save file
  game::Settings settings;
  engine::AudioOutput audio_output = engine::AudioOutput::kSilent;
  std::function<void(const std::string& address)> open_address;  // empty: there is no browser
  // The platform's keys that the desktop's stand-in fingers know; a driver names its keys itself.
  std::vector<engine::KeyBinding> keys;
  // Written to the saved progress before the scene is built.
  std::vector<std::pair<std::string, engine::Prefs::Value>> saved;
};

// One game: the engine with its save file in the data folder, the resources and the scene. `kelm` and `kelm-play`
// both run the game through it, and differ only in where input comes from and where the picture goes.
class Session {
 public:
  // Throws std::runtime_error when the save file is in use by another game, or the assets can't be found.
  explicit Session(SessionOptions options);
  ~Session();

  engine::Engine& Engine() { return *engine_; }
  // The way that a mouse and keys reach the game, for `kelm` and `kelm-play` alike.
  engine::DesktopFingers& Fingers() { return *fingers_; }
  const game::Settings& Settings() const { return options_.settings; }
  const std::filesystem::path& Assets() const { return assets_; }

  // The stand-in fingers' slides, the steps that are due, input, the per-frame updates and the commit of saved
  // progress.
  void RunFrame(float frame_time);
  // Draws the present frame with a renderer of the session's size.
  void Draw(engine::Renderer& renderer);

  SessionStatus Status() const;
  // The game's controller, for tests that look past what a driver sees; absent until the scene is built.
  engine::Handle<game::kelm> Game() const { return game_; }

 private:
  void BuildResources();
  void BuildScene();

  SessionOptions options_;
  std::filesystem::path assets_;
  std::unique_ptr<LocalLeague> league_;  // with no league host set; it outlives the game and its requests
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::DesktopFingers> fingers_;
  engine::Handle<game::kelm> game_;  // the game's controller, once the game's scene is built
};

}  // namespace app
