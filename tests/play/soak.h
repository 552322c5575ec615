#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/key_names.h"
#include "app/session.h"
#include "career/garage.h"
#include "career/season.h"
#include "career/season_screen.h"
#include "career/store.h"
#include "catalogs/slib.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "events/practice.h"
#include "events/pull.h"
#include "events/tug.h"
#include "truck/vehicle.h"

namespace soak {

using game::KelmIds;

using SavedKeys = std::vector<std::pair<std::string, engine::Prefs::Value>>;

// A player with the money to enter any race.
inline SavedKeys Funded() {
  return {{game::saved::Money().name, 500'000}};
}
// And who has joined the league.
inline SavedKeys JoinedAndFunded(int profile = 7) {
  SavedKeys keys = Funded();
  keys.insert(keys.end(), {{game::saved::MyId().name, profile},
                           {game::saved::MyHandle().name, std::string("soakers")},
                           {game::saved::MyLogo().name, 3}});
  return keys;
}

// One game played by seeded random touches, keys and button presses, in turns that each begin on the farm, go
// into one state by the way that its button or zone goes, and play on at random from there. Every step checks
// that what a player sees of the truck, the camera and the wallet is a finite number, and each turn ends by
// finding its way back to the farm by the buttons on screen.
class Soak {
 public:
  struct Options {
    std::filesystem::path data_folder;
    uint64_t seed = 1;
    std::string league_host;  // empty: the game runs its own league
    int league_port = 0;
    bool season_states = true;  // false keeps to the farm, the garage, the store and the practice pull
    int profile = 7;            // 0 skips the join form but asks the league for no rank
  };

  explicit Soak(Options options) : options_(std::move(options)), random_(options_.seed) {}

  // Plays turns of about `turn_steps` random steps, one into each state at least, until `steps` have been stepped
  // in all. Returns what went wrong, or empty.
  std::string Run(int64_t steps, int turn_steps) {
    for (size_t turn = 0; stepped_ < steps || turn < Targets().size(); ++turn) {
      const int target = Targets()[turn % Targets().size()];
      if (std::string fault = Turn(target, turn_steps); !fault.empty()) return fault;
    }
    return {};
  }

  int64_t Stepped() const { return stepped_; }
  const std::array<int64_t, KelmIds::STATE_COUNT>& StepsIn() const { return steps_in_; }
  // A hash of every step's state, money, object count, truck and camera.
  uint64_t Hash() const { return hash_; }

 private:
  std::vector<int> Targets() const {
    if (!options_.season_states) {
      return {KelmIds::STATE_MAIN, KelmIds::STATE_SHOP, KelmIds::STATE_STORE, KelmIds::STATE_PRACTICE_PULL};
    }
    return {KelmIds::STATE_MAIN,    KelmIds::STATE_SHOP,          KelmIds::STATE_SEASON,
            KelmIds::STATE_STORE,   KelmIds::STATE_PRACTICE_PULL, KelmIds::STATE_PULL,
            KelmIds::STATE_BRACKET, KelmIds::STATE_TUG,           KelmIds::STATE_HILL};
  }

  // A game started anew on the same data folder, as a player who quits and comes back.
  void Open() {
    session_.reset();
    app::SessionOptions session{.width = 640, .height = 360, .seed = random_(), .data_folder = options_.data_folder};
    session.settings.league_host = options_.league_host;
    if (options_.league_port != 0) session.settings.league_port = options_.league_port;
    session.saved = JoinedAndFunded(options_.profile);

    session_ = std::make_unique<app::Session>(std::move(session));
    held_keys_.clear();
    fingers_.fill(false);
  }

  game::kelm& Game() { return *session_->Game(); }
  engine::Engine& Engine() { return session_->Engine(); }

  std::string Turn(int target, int turn_steps) {
    if (std::getenv("KELM_SOAK_TELL"))
      std::cerr << "turn for " << KelmIds::StateName(target) << " at " << stepped_ << std::endl;
    Open();
    if (std::string fault = Enter(target); !fault.empty()) return fault;
    for (int k = 0; k < turn_steps; ++k) {
      RandomInput();
      if (std::string fault = Frame(); !fault.empty()) return fault;
      if (Game().done || OutOfBounds()) return {};
    }
    return BackToTheFarm();
  }

  // Whether a run kept off the season has come to its screen anyway, where the league's replies come in their own
  // time: the turn ends there.
  bool OutOfBounds() { return !options_.season_states && Game().state == KelmIds::STATE_SEASON; }

  // Into `target` from the farm, by what its zone or button calls.
  std::string Enter(int target) {
    game::kelm& game = Game();
    switch (target) {
      case KelmIds::STATE_SHOP:
        game.garage->garageselect();
        break;
      case KelmIds::STATE_SEASON:
        game.season_screen->seasonselect();
        break;
      case KelmIds::STATE_STORE:
        game.store->ridesselect();
        break;
      case KelmIds::STATE_PRACTICE_PULL:
        game.practice->practiceselect();
        break;
      case KelmIds::STATE_PULL:
      case KelmIds::STATE_BRACKET:
      case KelmIds::STATE_TUG:
      case KelmIds::STATE_HILL:
        return EnterRace(target);
      default:
        break;
    }
    return Frame();
  }

  // The season screen, a season built, and the first of its races that leads to `target`.
  std::string EnterRace(int target) {
    game::kelm& game = Game();
    game.season_screen->seasonselect();
    for (int k = 0; k < kMostBuildSteps; ++k) {
      game::SeasonScreen& screen = *game.season_screen;
      // The departure, which outlasts the wait, is played in the season's own turns; on the way to a race it is
      // skipped, as a player in a hurry does.
      if (screen.show_season_truck_leave) screen.main2seasonskipselect();
      if (screen.show_league_select) screen.leagueselect(static_cast<int>(random_() % 3));
      if (screen.season && screen.season->built && game.state == KelmIds::STATE_SEASON) break;
      if (std::string fault = Frame(); !fault.empty()) return fault;
    }
    game::Season* season = game.season_screen->season.get();
    if (season == nullptr || !season->built) return {};  // it plays on from wherever the season screen is
    const int wanted = target == KelmIds::STATE_PULL   ? game::SLib::RACE_TYPE_PULL
                       : target == KelmIds::STATE_HILL ? game::SLib::RACE_TYPE_HILL
                                                       : game::SLib::RACE_TYPE_TUG;
    for (int race = 0; race < game::Season::kRaces; ++race) {
      if (game::SLib::race_type[season->league][race] != wanted) continue;
      season->next_race = race;
      game.pull->pullselect();
      break;
    }
    if (std::string fault = Frame(); !fault.empty()) return fault;
    if (target == KelmIds::STATE_TUG && game.state == KelmIds::STATE_BRACKET) {
      for (int k = 0; k < kBracketSteps; ++k) {
        if (std::string fault = Frame(); !fault.empty()) return fault;
      }
      if (game.state == KelmIds::STATE_BRACKET) game.tug->tugselect();
    }
    return Frame();
  }

  // The buttons on screen tapped at random, with now and then a touch or a key as a player gives to a truck that
  // stands still, until the farm shows again. A tug-of-war match ends only when a truck is beaten, so there the
  // player pulls, gas and clutch held, until one truck is dragged over the line or an engine gives out.
  std::string BackToTheFarm() {
    for (int k = 0; k < kMostStepsHome; ++k) {
      if (Game().state == KelmIds::STATE_MAIN || Game().done || OutOfBounds()) return {};
      const bool tugging = Game().state == KelmIds::STATE_TUG && !Game().tug_done;
      if (tugging) HoldOnly({engine::KeyCode::kUp, engine::KeyCode::kSpace});
      if (k % kTapEvery == 0) {
        LiftTap();
        TapAControl();
      } else if (k % kTapEvery == 2 && !tugging) {
        RandomInput();
      }
      if (std::string fault = Frame(); !fault.empty()) return fault;
    }
    if (const char* shot = std::getenv("KELM_SOAK_SHOT")) {
      engine::OffscreenContext context;
      engine::Renderer renderer(640, 360, session_->Assets());
      session_->Draw(renderer);
      renderer.Finish();
      engine::WritePng(renderer.ReadPicture(), shot);
    }
    std::string controls;
    for (const auto& control : Engine().canvas.TappableControls()) controls += " " + control->name;
    return "no way back to the farm from " + std::string(KelmIds::StateName(Game().state)) + "; it offers" + controls +
           "; the last inputs:" + Recent();
  }

  // A tap's finger comes up in the frame after it went down, as the quickest real tap does.
  void LiftTap() {
    if (!tap_finger_down_) return;
    Engine().input.FingerUp(kTapFinger);
    tap_finger_down_ = false;
  }

  void RandomInput() {
    LiftTap();
    switch (Pick(20)) {
      case 0:
      case 1:
      case 2:
        TapAControl();
        break;
      case 3:
      case 4: {
        const int finger = Pick(kFingers);
        const engine::Vec2 at = RandomPoint();
        Engine().input.FingerDown(finger, at);
        fingers_[finger] = true;
        Note("touch " + std::to_string(finger) + " " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)));
        break;
      }
      case 5: {
        const int finger = Pick(kFingers);
        Pick(4) == 0 ? Engine().input.FingerCancel(finger) : Engine().input.FingerUp(finger);
        fingers_[finger] = false;
        Note("lift " + std::to_string(finger));
        break;
      }
      case 6:
      case 7:
        PressAKey();
        break;
      case 8:
        if (Pick(10) == 0) {
          Engine().input.Type(RandomText());
          Note("type");
        }
        break;
      case 9:
        if (Pick(50) == 0) {
          Engine().input.LoseFocus();
          Note("lose focus");
          held_keys_.clear();
          fingers_.fill(false);
        }
        break;
      default:  // most steps bring nothing new
        break;
    }
  }

  void TapAControl() {
    const std::vector<engine::Handle<engine::Object>> controls = Engine().canvas.TappableControls();
    if (controls.empty()) return;
    const engine::Object& control = *controls[static_cast<size_t>(Pick(static_cast<int>(controls.size())))];
    Note("tap " + control.name);
    Engine().input.FingerDown(kTapFinger, Engine().canvas.Look(control).center);
    tap_finger_down_ = true;
  }

  void PressAKey() {
    static const std::vector<std::string> kNames = [] {
      std::vector<std::string> names{"Up", "Down", "Left", "Right", "Space", "Backspace"};
      for (char letter = 'A'; letter <= 'Z'; ++letter) names.emplace_back(1, letter);
      return names;
    }();
    const std::string& name = kNames[static_cast<size_t>(Pick(static_cast<int>(kNames.size())))];
    const engine::KeyCode key = *app::KeyFromName(name);
    if (const auto held = std::find(held_keys_.begin(), held_keys_.end(), key); held != held_keys_.end()) {
      session_->Fingers().KeyUp(key);
      held_keys_.erase(held);
      Note("key " + name + " up");
    } else {
      session_->Fingers().KeyDown(key);
      held_keys_.push_back(key);
      Note("key " + name + " down");
    }
  }

  // Every finger lifted and every other key let go, and these keys held.
  void HoldOnly(const std::vector<engine::KeyCode>& keys) {
    for (int finger = 0; finger < kFingers; ++finger) {
      if (!fingers_[finger]) continue;
      Engine().input.FingerUp(finger);
      fingers_[finger] = false;
      Note("lift " + std::to_string(finger));
    }
    for (auto held = held_keys_.begin(); held != held_keys_.end();) {
      if (std::find(keys.begin(), keys.end(), *held) != keys.end()) {
        ++held;
        continue;
      }
      session_->Fingers().KeyUp(*held);
      held = held_keys_.erase(held);
    }
    for (const engine::KeyCode key : keys) {
      if (std::find(held_keys_.begin(), held_keys_.end(), key) != held_keys_.end()) continue;
      session_->Fingers().KeyDown(key);
      held_keys_.push_back(key);
      Note("key held down");
    }
  }

  engine::Vec2 RandomPoint() {
    const engine::Vec2 screen = Engine().screen;
    // Now and then a little outside the picture, as a finger at the edge of the glass is.
    return {std::uniform_real_distribution<float>(-10, screen.x + 10)(random_),
            std::uniform_real_distribution<float>(-10, screen.y + 10)(random_)};
  }

  std::string RandomText() {
    static const std::string kLetters = "abcXYZ 09<>#@!:~-_.\t\xc3\xa9\xe2\x82\xac";
    std::string text;
    for (int k = Pick(16); k >= 0; --k) text += kLetters[static_cast<size_t>(Pick(static_cast<int>(kLetters.size())))];
    return text;
  }

  int Pick(int count) { return static_cast<int>(random_() % static_cast<uint64_t>(count)); }

  // One physics step and its frame, and the checks that follow it.
  std::string Frame() {
    session_->RunFrame(engine::kStepTime);
    ++stepped_;
    game::kelm& game = Game();
    if (game.state >= 0 && game.state < KelmIds::STATE_COUNT) ++steps_in_[static_cast<size_t>(game.state)];
    return Check();
  }

  std::string Check() {
    game::kelm& game = Game();
    const app::SessionStatus status = session_->Status();
    Mix(static_cast<uint64_t>(game.state));
    Mix(static_cast<uint64_t>(game.money));
    Mix(status.objects);
    std::vector<std::pair<const char*, float>> numbers;
    if (status.truck) {
      const app::TruckStatus& t = *status.truck;
      numbers = {{"truck x", t.x},         {"truck y", t.y},     {"truck z", t.z}, {"truck heading", t.heading},
                 {"truck pitch", t.pitch}, {"speed", t.speed},   {"gas", t.gas},   {"clutch", t.clutch},
                 {"temp", t.temp},         {"damage", t.damage}, {"feet", t.feet}, {"height", t.height}};
    }
    const engine::Vec3 rig = game.Owner().Position();
    const engine::Vec3 look = game.Owner().Forward();
    const float field_of_view = game.camera.cam ? game.camera.cam->field_of_view : 60.0f;
    numbers.insert(numbers.end(), {{"camera x", rig.x},
                                   {"camera y", rig.y},
                                   {"camera z", rig.z},
                                   {"camera look x", look.x},
                                   {"camera look y", look.y},
                                   {"camera look z", look.z},
                                   {"camera field of view", field_of_view},
                                   {"camera rotation", game.camera.cam_rot},
                                   {"camera zoom", game.camera.rotate_zoom}});
    for (const auto& [name, value] : numbers) {
      Mix(static_cast<uint64_t>(std::lround(static_cast<double>(value) * 1000)));
      if (!std::isfinite(value)) {
        return std::string(name) + " is " + std::to_string(value) + " in " +
               std::string(KelmIds::StateName(game.state)) + " at step " + std::to_string(stepped_) +
               "; the last inputs:" + Recent();
      }
    }
    if (game.wallet.add_money_amt < 0 || game.wallet.rm_money_amt < 0) {
      return "the wallet moves a negative amount at step " + std::to_string(stepped_);
    }
    return {};
  }

  // The last few inputs, for the account of a fault.
  void Note(std::string input) {
    if (std::getenv("KELM_SOAK_TRACE")) {
      std::cerr << stepped_ << " " << KelmIds::StateName(Game().state) << " " << input << " controls "
                << Engine().canvas.TappableControls().size() << std::endl;
    }
    recent_[recent_at_++ % recent_.size()] = "\n  step " + std::to_string(stepped_) + " " +
                                             std::string(KelmIds::StateName(Game().state)) + ": " + std::move(input);
  }
  std::string Recent() const {
    std::string text;
    for (size_t k = 0; k < recent_.size(); ++k) text += recent_[(recent_at_ + k) % recent_.size()];
    return text;
  }

  void Mix(uint64_t value) { hash_ = (hash_ ^ value) * 1099511628211ull; }

  static constexpr int kFingers = 3;
  static constexpr int kTapFinger = 9;
  static constexpr int kMostBuildSteps = 1500;  // 30 s for the season's opponents to come, or their fallback
  static constexpr int kBracketSteps = 100;
  static constexpr int kMostStepsHome = 15'000;  // 5 minutes of play
  static constexpr int kTapEvery = 5;

  Options options_;
  std::mt19937_64 random_;
  std::unique_ptr<app::Session> session_;
  std::vector<engine::KeyCode> held_keys_;
  std::array<bool, kFingers> fingers_{};
  bool tap_finger_down_ = false;
  int64_t stepped_ = 0;
  std::array<int64_t, KelmIds::STATE_COUNT> steps_in_{};
  uint64_t hash_ = 1469598103934665603ull;
  std::array<std::string, 24> recent_;
  size_t recent_at_ = 0;
};

}  // namespace soak
