#pragma once

#include <memory>

#include "engine/fwd.h"
#include "engine/scene/component.h"

namespace engine {

// Plays clips at its object. They overlap, and its pitch and volume apply to all of them. Hiding or destroying the
// object stops them.
class AudioSource final : public Component {
 public:
  explicit AudioSource(Audio& audio);
  ~AudioSource() override;

  float volume = 1;
  float pitch = 1;
  // Whether it is heard from where its object is, or plainly from both speakers.
  bool positional = false;

  // Nothing happens for a null clip.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip);
  void Stop();

 private:
  void OnDetach() override;
  void OnShownChanged(bool shown) override;

  Audio& audio_;
};

// Where positional sources are heard from.
class AudioListener final : public Component {
 public:
  explicit AudioListener(Audio& audio);
  ~AudioListener() override;

 private:
  void OnAttach() override;
  void OnDetach() override;

  Audio& audio_;
};

}  // namespace engine
