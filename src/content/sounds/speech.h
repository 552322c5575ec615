#pragma once

#include <string_view>

#include "content/sounds/synth.h"

namespace content::sounds {

// `text` spoken by a man's synthetic voice, at engine::kSampleRate, with a little silence at each end.
Samples Speak(std::string_view text);

}  // namespace content::sounds
