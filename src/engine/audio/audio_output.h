#pragma once

namespace engine {

enum class AudioOutput {
  kDevice,  // the sound card, or silence where there is none
  kSilent,
  kMemory,  // mixed on request by Audio::Mix()
};

}  // namespace engine
