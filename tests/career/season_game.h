#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "career/farm.h"
#include "career/season.h"
#include "career/season_screen.h"
#include "career/standings.h"
#include "content/content.h"
#include "content/screens/season_screens.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "league/league.h"

namespace game::testing {

// The game with its season screens built, started on the farm. Its league has nowhere to go, so every request fails
// and the season draws its opponents itself. `save_file` empty keeps the progress in memory.
class SeasonGame {
 public:
  explicit SeasonGame(Settings settings = {}, std::filesystem::path save_file = {})
      : engine(engine::EngineOptions{.save_file = std::move(save_file),
                                     .open_address = [this](const std::string& a) { opened.push_back(a); }}),
        rig(engine.scene.Create("camera")),
        game(*rig->Add<kelm>(engine, std::move(settings))) {
    rig->Add<AudioSource>(engine.audio);
    game.farm->ui.ui_main2season_skip = engine.scene.Create("ui_main2season_skip");
    content::AddModels(engine.resources);
    content::BuildSeasonScreens(engine.canvas, game);
  }

  SeasonScreen& screen() { return *game.season_screen; }
  Standings& standings() { return *game.standings; }
  Season& season() { return *screen().season; }
  Prefs& prefs() { return engine.prefs; }

  // A player who has joined the league.
  void Join() {
    saved::MyId().Write(prefs(), 42);
    saved::MyHandle().Write(prefs(), "mudlarks");
    saved::MyLogo().Write(prefs(), 5);
  }

  void Steps(int n) {
    for (int k = 0; k < n; ++k) engine.Step();
  }

  // Steps until `done`, for at most a few seconds of real time: the league's threads answer in their own time.
  bool StepUntil(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      engine.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // A season of `league` opened in memory, its opponents named and nothing raced, with race `next` to run.
  Season& OpenSeason(int league, int next) {
    screen().season = std::make_unique<Season>(prefs(), *game.career, *game.league);
    Season& s = season();
    s.league = league;
    for (int t = 0; t < Season::kTeams; ++t) s.team_name[t] = "team " + std::to_string(t);
    s.next_race = next;
    s.this_race = next;
    s.built = true;
    saved::NextRace().Write(prefs(), next);
    saved::SeasonLeague().Write(prefs(), league);
    return s;
  }

  // Taps a button as a finger would, through its listeners.
  static void Tap(const Handle<Button>& button) {
    ASSERT_TRUE(button);
    button->on_click.Notify();
  }

  static std::string TextOf(const Handle<Label>& label) { return label ? label->text : "<none>"; }
  static bool Shown(const Handle<Object>& object) { return object && object->IsActive(); }

  std::vector<std::string> opened;  // addresses given to the browser
  Engine engine;
  Handle<Object> rig;
  kelm& game;
};

}  // namespace game::testing
