#pragma once

#include <array>

#include "catalogs/vocabulary.h"

namespace game {

// The crowd's four sound queues: laughs, cheers, announcer calls and idle chatter, all on the controller's own source.
class Crowd {
 public:
  explicit Crowd(Random& random) : random_(random) {}

  Handle<AudioSource> audio;        // the controller's own
  Handle<AudioSource> crowd_audio;  // the stands' source, for the events
  std::array<Clip, 4> e_laugh;
  std::array<Clip, 5> crowd_cheer;  // cheer_4, cheer_0, cheer_1, cheer_2, cheer_3
  std::array<Clip, 7> crowd_announcer;

  int laughs_to_add = 0;
  float laugh_add_timer = 0;  // s to the next
  int cheers_to_add = 0;
  float cheers_add_timer = 0;  // s
  int crowd_announcers_to_add = 0;
  float crowd_announcer_timer = 0;  // s
  bool do_crowd_idle = false;
  float crowd_idle_timer = 0;  // s

  // Once a physics step, before the state's step.
  void Step();
  // Entering the farm: the stands fall quiet, though laughs already queued still play.
  void Hush();

 private:
  void StepLaughs();
  void StepCheers();
  void StepAnnouncerCalls();
  void StepIdleChatter();
  void Play(const Clip& clip);

  Random& random_;
};

}  // namespace game
