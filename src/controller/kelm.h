#pragma once

#include <array>
#include <memory>

#include "catalogs/vocabulary.h"
#include "controller/analytics.h"
#include "controller/camera_rig.h"
#include "controller/controls.h"
#include "controller/crowd.h"
#include "controller/kelm_ids.h"
#include "controller/scenery.h"
#include "controller/settings.h"
#include "controller/wallet.h"
#include "engine/scene/component.h"
#include "truck/explosion.h"
#include "truck/truck_host.h"

namespace game {

class vehicle;
class Farm;
class Garage;
class Hay;
class Hill;
class Career;
class League;
class Practice;
class Pull;
class Results;
class SeasonScreen;
class Standings;
class Store;
class Tug;

// The game controller, on the camera object, whose own transform is the camera rig. It keeps what every area needs
// (the state and its changes, the truck identity, the event truck slots, the two loops) and one member for each area.
class kelm final : public Behaviour, public TruckHost, public KelmIds {
 public:
  using KelmIds::STATE_PRACTICE_PULL;
  using KelmIds::STATE_PULL;

  // What the scene gives the controller itself; each area declares its own.
  struct Ui {
    std::array<Handle<Object>, STATE_COUNT> ui_go;  // one UI root per game state; a slot may be empty
  };

  kelm(Engine& engine, Settings settings);
  ~kelm() override;

  // The start-up: once, after the scene has given every area its references, before the first frame.
  void Start();

  // The engine's two entries.
  void Update(float frame_time) override;  // the per-frame update
  void Step() override;                    // the controller step

  // The only writer of `state` after the start-up.
  void ChangeState(int target, int source = 0);
  // Removes one truck; either part may be absent.
  void DestroyVehicle(Handle<Object> g, Handle<vehicle> v);
  // Back to the farm hub.
  void mainselect();

  Engine& GetEngine() { return engine_; }

  // TruckHost.
  TruckServices Services() override;
  float SledMass() const override;
  Clip EngineStartClip() override;
  void SetDamageBg(float damage) override;
  void SetDamage(float fill, bool show) override;
  void SetRepair(int repair, int sell, bool show) override;
  void SetSledWeight(int added) override;
  void DoExplosion(Object& chassis) override;
  void ChargeMoney(int amount, int rate) override;

  // The race venue of the season in play, for the event entries.
  int RaceVenue() const;
  // The truck that the player drives now, if any: the farm truck on the farm and in the garage, the event truck in
  // an event.
  Handle<vehicle> PlayerTruck() const;

  Ui ui;

  int laststate = STATE_MAIN;
  int c = 0;                       // the selected truck's class
  int i = 1;                       // and its index in the class
  int main_location = MAIN_START;  // the spot of the next farm truck, or MAIN_SAVED

  float interstish_timer = 120;  // s of frames until the rating prompt is due
  bool ok_show_rating = false;

  // The event's two trucks: slot `me` is the player's, `them` the other.
  std::array<Handle<vehicle>, 2> tractor;
  std::array<Handle<Object>, 2> tractor_go;
  int them = 1;
  std::array<int, 8> race_position{};  // the event's run order of the eight teams
  int current_run = 0;                 // the running team's place in it
  int total_pullers = 0;

  // The farm truck.
  Handle<vehicle> main_tractor;
  Handle<Object> main_tractor_go;

  Explosion effects{nullptr, nullptr};  // the explosion and the fire, played on a wreck
  Handle<Object> light_go;
  Handle<Light> light;
  Clip e_startengine;

  // The areas.
  Wallet wallet;
  Crowd crowd;
  Controls controls;
  CameraRig camera;
  std::unique_ptr<Hay> hay;
  Scenery scenery;
  std::unique_ptr<Pull> pull;
  std::unique_ptr<Results> results;
  std::unique_ptr<Practice> practice;
  std::unique_ptr<Tug> tug;
  std::unique_ptr<Hill> hill;
  std::unique_ptr<SeasonScreen> season_screen;
  std::unique_ptr<Standings> standings;
  std::unique_ptr<Farm> farm;
  std::unique_ptr<Store> store;
  std::unique_ptr<Garage> garage;
  std::unique_ptr<Career> career;
  std::unique_ptr<League> league;

 private:
  void ExitState();
  void EnterState(int target);
  void EnterMain();
  void EnterPull();
  void EnterShop();
  void EnterPracticePull();
  void EnterBracket();
  void EnterTug();
  void EnterHill();
  void RebuildFarmTruck();
  void RunInput();
  void RunStateStep();

  void LoadProgress();
  void LoadButtons();
  void LoadAudio();
  void GiveRigItsTrigger();

  Engine& engine_;
  Settings settings_;
  Analytics analytics_;
};

}  // namespace game
