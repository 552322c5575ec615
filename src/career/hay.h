#pragma once

#include <array>
#include <string>

#include "catalogs/vocabulary.h"
#include "engine/scene/component.h"

namespace game {

class kelm;

// The script on each bale: what it touches, whether it counts as loaded, and the saving of its pose when it rests.
class haycollider final : public Behaviour {
 public:
  bool fork_collided = false;     // touching the tractor, which carries the loader
  bool flatbed_collided = false;  // resting on a trailer, or on a loaded bale
  bool ground_collided = false;
  bool loaded = false;
  int field = 0;
  int num = 0;
  Handle<Object> haybale;
  Handle<RigidBody> rb;
  Prefs* prefs = nullptr;       // where the rest check saves the pose
  bool write_position = false;  // moved: save the pose when it rests
  bool settling = false;        // saved as it slowed to rest: to be saved again once it sleeps

  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  // The rest check, once a physics step.
  void Step() override;

 private:
  void ResistRolling();
  void WritePose() const;
};

class Hay;

// The press script on each loader button.
class ForkTouch final : public Component {
 public:
  static constexpr int ARMUP = 100;
  static constexpr int ARMDN = 200;
  static constexpr int FORKUP = 300;
  static constexpr int FORKDN = 400;

  Hay* kelm_ref = nullptr;
  int type = 0;

  void OnPointerDown();

 protected:
  // Listens to the press of the button on its own object.
  void OnAttach() override;
};

// Hay-bale loading, a mode of the farm hub.
class Hay {
 public:
  static constexpr int kFields = 2;
  static constexpr int kBales = 9;
  static constexpr int kInnerCapsules = 17;

  struct Ui {
    Handle<Object> ui_farming_go, ui_farming_warning_go, ui_farming_complete_go, ui_main_fork_control_bg_go;
    Handle<Label> ui_farming_count_text, ui_farming_count_text_bg;  // "<n> / 9"
    Handle<Label> ui_farming_time_text, ui_farming_time_text_bg;    // m:ss:cc
    Handle<Label> ui_farming_complete_time, ui_farming_complete_time_bg;
    Handle<Label> ui_farming_complete_bonus, ui_farming_complete_bonus_bg;
    Handle<Button> ui_farming_camera_b, ui_farming_warning_b, ui_farming_complete_b, ui_farming_done_b;
  };

  // Where each bale lies until it has been moved, by field and number (world).
  static constexpr std::array<std::array<Vec3, kBales>, kFields> haybale_position = {{
      {{{114, 2, -11.5f},
        {114, 2, 10.3f},
        {109, 2, 21},
        {109, 2, 0},
        {105, 2, -16},
        {105, 2, 9},
        {98, 2, 18},
        {98, 2, 6},
        {91, 2, -7}}},
      {{{85, 2, 93},
        {62, 2, 92},
        {50, 2, 99},
        {73, 2, 99},
        {77, 2, 107},
        {59, 2, 107},
        {86, 2, 113},
        {65, 2, 113},
        {74, 2, 120}}},
  }};
  // The loader's parts: frame, arm, arm end, fork, each from the one before.
  static constexpr std::array<Vec3, 4> fork_position = {{{0, 0, 0}, {0, 0, 0}, {-1, 0, 0}, {-1.446f, -0.424f, 0}}};

  explicit Hay(kelm& k) : kelm_(k) {}

  Ui ui;
  int field = 0;                // the hay field in play, 0 or 1
  bool loading_hay = false;     // a load is under way: the farm's controls work the loader
  bool field_complete = false;  // the complete panel is up: its field's bales are to be built afresh

  // The bales.
  Handle<Object> haybale_holder;  // holds every bale
  std::array<std::array<Handle<Object>, kBales>, kFields> haybale_go;
  std::array<std::array<Handle<RigidBody>, kBales>, kFields> haybale_rb;
  std::array<std::array<Handle<CapsuleCollider>, kBales>, kFields> haybale_cc;
  std::array<std::array<Handle<haycollider>, kBales>, kFields> haybale_hc;
  std::array<std::array<Handle<Object>, kBales>, kFields> haybale_core;  // carries the inner capsules
  std::array<std::array<float, kBales>, kFields> haybale_on_timer{};     // s on a trailer
  std::array<std::array<int, kBales>, kFields> haybale_paid{};           // $ paid for each loaded bale
  std::array<int, kFields> haybales_loaded{};                            // loaded bales of each field
  std::array<float, kFields> haybale_timer{};                            // s spent on each field

  // The loader, while the fork tractor lives.
  std::array<Handle<Object>, 4> fork_go;
  std::array<Handle<CapsuleCollider>, 2> f_bc;  // the tines
  Handle<BoxCollider> f_bk;                     // the back plate
  bool move_fork = false;
  int move_fork_dir = 0;  // 1 up, -1 down
  float fork_angle = 0;   // degrees
  bool move_fork_front = false;
  int move_fork_front_dir = 0;
  float fork_front_angle = 0;                                 // degrees
  bool fork_start_play = true, fork_front_start_play = true;  // the start clip is due
  float fork_play_wait = 0, fork_front_play_wait = 0;         // s to the next running clip
  Clip hydro_start, hydro_go, hydro_stop;
  Clip fork_audio_start, fork_audio_go, fork_audio_stop;

  // The trailers.
  Handle<Object> flatbed_go, flatbed_two_go;

  // The two flatbed trailers and the 2 x 9 bales, built once with the farm.
  void LoadFlatbed_one();
  void LoadFlatbed_two();
  void LoadHay();
  // The loader, for the fork tractor that is being built; returns its frame, to be mounted on the chassis.
  Handle<Object> LoadFork();

  // Starts a load on field 0 or 1.
  void hayselect(int field);
  // A run's panels are up: from its start to its leave, done or complete button.
  bool RunShown() const;
  void haycameraselect();
  void hayleaveselect();
  void haycompleteselect();
  void haydoneselect();

  // The loader motion and the hay block of the farm step.
  void StepLoader();
  void StepHay();

  // The bonus for a field loaded in `seconds`.
  static int Bonus(float seconds);

 private:
  Handle<Object> LoadFlatbed(Vec3 at, bool turned);
  void LoadBale(int f, int n);
  void LoadTrailerWheels(Object& trailer, Vec3 at);
  void StepLoaderSound(bool moving, bool& start_play, float& wait, const Clip& start, const Clip& go, const Clip& stop);
  void StepBale(int n);
  void StepCores();
  void LoadOne(int n);
  void Complete();
  void ShowCount();
  void EndRun();
  void ForgetField(int f);
  void RebuildBales();
  void PlayLoader(const Clip& clip);
  bool LoaderBuilt() const;

  kelm& kelm_;
};

}  // namespace game
