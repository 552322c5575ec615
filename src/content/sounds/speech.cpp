#include "content/sounds/speech.h"

#include <flite/flite.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "engine/audio/audio_clip.h"

extern "C" cst_voice* register_cmu_us_rms(const char* voxdir);

namespace content::sounds {

namespace {

constexpr float kPad = 0.05f;  // s of silence before and after the words

// The speech library keeps global state and is not safe to call from two threads at once; clips synthesize on
// whichever thread first asks for them.
std::mutex& SpeechLock() {
  static std::mutex lock;
  return lock;
}

cst_voice* Voice() {
  static cst_voice* const voice = [] {
    flite_init();
    return register_cmu_us_rms(nullptr);
  }();
  return voice;
}

// Linear interpolation from the voice's rate up to ours.
Samples Resample(const short* in, int count, int rate) {
  const double step = static_cast<double>(rate) / engine::kSampleRate;
  const int out_count = static_cast<int>(static_cast<double>(count) / step);
  Samples out(static_cast<size_t>(std::max(0, out_count)));
  for (size_t k = 0; k < out.size(); ++k) {
    const double at = static_cast<double>(k) * step;
    const int i = static_cast<int>(at);
    const float f = static_cast<float>(at - i);
    const float a = in[i] / 32768.0f;
    const float b = in[std::min(i + 1, count - 1)] / 32768.0f;
    out[k] = a + (b - a) * f;
  }
  // Interpolation leaves faint images of the voice above its old Nyquist: roll them off.
  const float nyquist = 0.45f * static_cast<float>(rate);
  LowPass first(nyquist), second(nyquist);
  for (float& s : out) s = second.Process(first.Process(s));
  return out;
}

}  // namespace

Samples Speak(std::string_view text) {
  Samples words;
  {
    std::lock_guard guard(SpeechLock());
    const std::string sentence{text};
    cst_wave* wave = flite_text_to_wave(sentence.c_str(), Voice());
    if (wave == nullptr) return Samples(static_cast<size_t>(SampleCount(2 * kPad)));
    words = Resample(wave->samples, wave->num_samples, wave->sample_rate);
    delete_wave(wave);
  }
  Samples out(static_cast<size_t>(SampleCount(kPad)));
  out.insert(out.end(), words.begin(), words.end());
  out.resize(out.size() + static_cast<size_t>(SampleCount(kPad)));
  return out;
}

}  // namespace content::sounds
