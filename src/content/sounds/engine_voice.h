#pragma once

#include <functional>

#include "content/sounds/synth.h"

namespace content::sounds {

// What makes one kind of engine sound like itself: how it fires, and what its exhaust rings at.
struct EngineVoice {
  int cylinders;       // firings in one cycle; their strengths repeat with it
  int banks = 1;       // engines firing side by side, each a little off the others' speed
  float idle_firing;   // firings a second at idle
  float rev_firing;    // and flat out
  float lope;          // 0..1: how unevenly the cylinders fire (a lumpy cam)
  float jitter;        // of each firing's moment, as a share of the gap between firings
  float pulse_decay;   // s: how sharp each firing is
  float resonance[3];  // Hz: the exhaust's and the body's ringing
  float q[3];
  float gain[3];
  float brightness;  // Hz: low-pass over all of it
  float noise;       // combustion roar, 0..1
  // A blower's, turbo's or turbine's whine, at this many times the firing rate (so that it stays in step with the
  // firings when clips overlap); 0: none.
  float whine_per_firing;
  float whine;  // its level
  uint32_t seed;
};

const EngineVoice& VoiceOf(int engine_type);  // 1..6

// How fast the engine fires (0 idle .. 1 flat out) and how hard it is working (0..1), over a clip's time in seconds.
using Course = std::function<float(float seconds)>;

// A clip of the engine running along `revs` with `load`, `seconds` long.
Samples RunEngine(const EngineVoice& voice, float seconds, const Course& revs, const Course& load);

// A clip that loops without a seam: steady revs, whole cycles only, and its filters already ringing at the start.
// With a `repeat` that divides `seconds`, it also fires the same way in every repeat, so that copies started that far
// apart fire in step.
Samples SteadyLoop(const EngineVoice& voice, float seconds, float revs, float load, float repeat = 0);

}  // namespace content::sounds
