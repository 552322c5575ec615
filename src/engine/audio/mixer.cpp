/*
 * Plays 16-bit mono clips through OpenAL, either on a sound card or into memory. Open picks a
 * device and gives it a context, and the Mixer owns both from then on. A clip's samples go into a
 * buffer, Start plays that buffer as a voice, and the voice can be adjusted with Set until it is
 * freed. OpenAL calls act on whichever context is current in the process, which is why Bind has to
 * come before them.
 */
#include "engine/audio/mixer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// Positional sources are heard at their full volume up to this far away, and fade with distance beyond it.
constexpr float kReferenceDistance = 10;  // m
constexpr float kMaxDistance = 500;       // m
// The library takes pitches within these.
constexpr float kLowestPitch = 0.01f;
constexpr float kHighestPitch = 16;
// Above full volume: the game plays clips at up to twice their level.
constexpr float kHighestGain = 4;

// The library's limiter holds the mix near full scale but may overshoot by a hair; above this level a soft knee
// bends what is left so that no sample ever passes full scale.
constexpr float kKnee = 0.9f;

// Levels up to the knee pass unchanged, and the curve leaves the knee with a slope of 1, so there
// is no corner to hear. A sample of 1.0 becomes 0.9 + 0.1 * tanh(1), about 0.976, and its sign is
// kept.
float SoftCeiling(float sample) {
  const float level = std::abs(sample);
  if (level <= kKnee) return sample;
  constexpr float kRoom = 1 - kKnee;
  return std::copysign(kKnee + kRoom * std::tanh((level - kKnee) / kRoom), sample);
}

// The library's space is right-handed, with -z forward; ours is left-handed with +z forward.
std::array<float, 3> ToLibrary(Vec3 v) {
  return {v.x, v.y, -v.z};
}

}  // namespace

struct Mixer::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;  // memory devices only

  ~Device() {
    // The order matters: a context must not be current when it is destroyed, and a device cannot
    // be closed while it still has one. Either pointer is null if opening stopped halfway.
    if (context != nullptr) {
      if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device != nullptr) alcCloseDevice(device);
  }
};

namespace {

std::unique_ptr<Mixer::Device> OpenCard() {
  auto opened = std::make_unique<Mixer::Device>();
  opened->device = alcOpenDevice(nullptr);
  if (opened->device == nullptr) {
    log::Info("No sound device: the game runs silent");
    return nullptr;
  }
  return opened;
}

std::unique_ptr<Mixer::Device> OpenMemory() {
  auto open_loopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto opened = std::make_unique<Mixer::Device>();
  // Besides being the function to call, a non-null pointer marks the device as one that mixes to
  // memory; MakeContext and Render both test it.
  opened->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (open_loopback == nullptr || opened->render == nullptr) {
    log::Error("The sound library cannot mix to memory");
    return nullptr;
  }
  opened->device = open_loopback(nullptr);
  if (opened->device == nullptr) return nullptr;
  return opened;
}

bool MakeContext(Mixer::Device& device) {
  std::vector<ALCint> attributes{ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE};
  // A memory device has no hardware format to adopt, so it is told one. Render relies on it: two
  // floats for each frame.
  if (device.render != nullptr) {
    attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                         ALC_FLOAT_SOFT, ALC_FREQUENCY, kSampleRate});
  }
  // The list is made of key and value pairs, and a zero in place of a key ends it.
  attributes.push_back(0);
  device.context = alcCreateContext(device.device, attributes.data());
  if (device.context == nullptr) {
    log::Info("The sound device would not start: the game runs silent");
    return false;
  }
  alcMakeContextCurrent(device.context);
  // With the default rolloff a source 20 m away is heard at 10 / 20, half its gain; from 500 m on
  // it stays at 10 / 500 = 0.02.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alDopplerFactor(0);
  return true;
}

}  // namespace

std::unique_ptr<Mixer> Mixer::Open(AudioOutput output) {
  if (output == AudioOutput::kSilent) return nullptr;
  auto device = output == AudioOutput::kMemory ? OpenMemory() : OpenCard();
  if (device == nullptr || !MakeContext(*device)) return nullptr;
  return std::unique_ptr<Mixer>(new Mixer(std::move(device)));
}

Mixer::Mixer(std::unique_ptr<Device> device) : device_(std::move(device)) {}

Mixer::~Mixer() = default;

void Mixer::Bind() {
  if (alcGetCurrentContext() != device_->context) alcMakeContextCurrent(device_->context);
}

uint32_t Mixer::MakeBuffer(const AudioClip& clip) {
  const std::vector<int16_t>& samples = clip.Pcm();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  // The size is in bytes, not samples. OpenAL copies the data, so the clip may go once this
  // returns.
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               kSampleRate);
  return buffer;
}

void Mixer::FreeBuffer(uint32_t buffer) {
  ALuint id = buffer;
  // OpenAL refuses to delete a buffer that a source still uses, so its voices have to be freed
  // first.
  alDeleteBuffers(1, &id);
}

uint32_t Mixer::Start(uint32_t buffer, const VoiceSettings& settings) {
  // Clears any older error, so that the check below speaks only of alGenSources.
  alGetError();
  ALuint voice = 0;
  alGenSources(1, &voice);
  if (alGetError() != AL_NO_ERROR) return 0;
  // The library's own maximum is 1, which would cut a gain of 2 back to full volume.
  alSourcef(voice, AL_MAX_GAIN, kHighestGain);
  alSourcef(voice, AL_REFERENCE_DISTANCE, kReferenceDistance);
  alSourcef(voice, AL_MAX_DISTANCE, kMaxDistance);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  Set(voice, settings);
  alSourcePlay(voice);
  return voice;
}

void Mixer::Set(uint32_t voice, const VoiceSettings& settings) {
  alSourcef(voice, AL_GAIN, std::clamp(settings.gain, 0.0f, kHighestGain));
  alSourcef(voice, AL_PITCH, std::clamp(settings.pitch, kLowestPitch, kHighestPitch));
  alSourcei(voice, AL_SOURCE_RELATIVE, settings.positional ? AL_FALSE : AL_TRUE);
  // A voice that is not positional sits exactly on the listener, so neither distance nor direction
  // changes it.
  const auto position = settings.positional ? ToLibrary(settings.position) : std::array<float, 3>{0, 0, 0};
  alSourcefv(voice, AL_POSITION, position.data());
}

bool Mixer::HasEnded(uint32_t voice) {
  // If the query fails, this value stays and the voice counts as ended.
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state == AL_STOPPED;
}

void Mixer::Free(uint32_t voice) {
  ALuint id = voice;
  alSourceStop(id);
  alDeleteSources(1, &id);
}

void Mixer::SetListener(Vec3 position, Quat rotation) {
  const auto at = ToLibrary(rotation * kForward);
  const auto up = ToLibrary(rotation * kUp);
  const std::array<float, 6> orientation{at[0], at[1], at[2], up[0], up[1], up[2]};
  alListenerfv(AL_POSITION, ToLibrary(position).data());
  alListenerfv(AL_ORIENTATION, orientation.data());
}

std::vector<float> Mixer::Render(int frames) {
  // Two samples a frame: 480 frames make 960 floats. A sound card's mixer returns them as silence,
  // and a count of zero or less gives an empty mix.
  std::vector<float> mix(static_cast<size_t>(std::max(frames, 0)) * 2);
  if (device_->render == nullptr || frames <= 0) return mix;
  device_->render(device_->device, mix.data(), frames);
  std::ranges::transform(mix, mix.begin(), SoftCeiling);
  return mix;
}

}  // namespace engine
