#pragma once

#include "content/sounds/synth.h"

namespace content::sounds {

Samples TurboWhistle();      // one spool of the turbo, to be repeated
Samples OverheatWarning();   // steam and a warning buzzer
Samples Explosion();         // the engine blowing apart
Samples Crash(int variant);  // metal hitting metal or ground, 0..4

}  // namespace content::sounds
