#include "controller/crowd.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/scene/component.h"

namespace game {

namespace {

constexpr float kCrowdVolume = 0.2f;
constexpr float kShortestGap = 0.2f;  // s between laughs, and between cheers
constexpr float kLongestGap = 0.4f;   // s
constexpr float kCallOverlap = 0.1f;  // s by which the next call starts before this one ends
constexpr int kCallsAfterCheers = 2;

int ClipCount(const auto& clips) {
  return static_cast<int>(clips.size());
}

float Length(const Clip& clip) {
  return clip ? clip->Length() : 0;
}

}  // namespace

void Crowd::Step() {
  StepLaughs();
  StepCheers();
  StepAnnouncerCalls();
  StepIdleChatter();
}

void Crowd::Hush() {
  do_crowd_idle = false;
  crowd_announcers_to_add = 0;
  cheers_to_add = 0;
}

void Crowd::StepLaughs() {
  if (laughs_to_add < 1) return;
  if (laugh_add_timer < 0) {
    --laughs_to_add;
    laugh_add_timer = random_.Float(kShortestGap, kLongestGap);
    Play(random_.Pick(e_laugh));
  } else {
    laugh_add_timer -= kStepTime;
  }
}

void Crowd::StepCheers() {
  if (cheers_to_add < 1) return;
  // The first cheer of a run of them wakes the stands up, and the announcer joins in twice.
  if (!do_crowd_idle) {
    do_crowd_idle = true;
    crowd_announcers_to_add = kCallsAfterCheers;
  }
  if (cheers_add_timer < 0) {
    --cheers_to_add;
    cheers_add_timer = random_.Float(kShortestGap, kLongestGap);
    Play(random_.Pick(crowd_cheer));
  } else {
    cheers_add_timer -= kStepTime;
  }
}

void Crowd::StepAnnouncerCalls() {
  if (crowd_announcers_to_add < 1) return;
  if (crowd_announcer_timer < 0) {
    // The call is timed by the cheer of the same number, so only the first five calls are heard here.
    const int b = random_.Int(0, ClipCount(crowd_cheer));
    --crowd_announcers_to_add;
    crowd_announcer_timer = Length(crowd_cheer[b]) - kCallOverlap;
    Play(crowd_announcer[b]);
  } else {
    crowd_announcer_timer -= kStepTime;
  }
}

void Crowd::StepIdleChatter() {
  if (!do_crowd_idle) return;
  if (crowd_idle_timer < 0) {
    const int b = random_.Int(0, ClipCount(crowd_announcer));
    crowd_idle_timer = Length(crowd_announcer[b]) - kCallOverlap;
    Play(crowd_announcer[b]);
  } else {
    crowd_idle_timer -= kStepTime;
  }
}

void Crowd::Play(const Clip& clip) {
  if (!audio) return;
  audio->volume = kCrowdVolume;
  audio->PlayOneShot(clip);
}

}  // namespace game
