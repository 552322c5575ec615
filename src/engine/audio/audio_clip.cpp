#include "engine/audio/audio_clip.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {

constexpr float kFullScale = 32767;

std::vector<int16_t> ToPcm(const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  std::ranges::transform(samples, pcm.begin(), [](float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * kFullScale));
  });
  return pcm;
}

}  // namespace

struct AudioClip::State {
  std::string name;
  std::function<std::vector<float>()> synthesize;
  std::once_flag made;
  std::vector<int16_t> pcm;

  void Make() {
    std::call_once(made, [this] {
      if (synthesize) pcm = ToPcm(synthesize());
      synthesize = nullptr;  // what it captured is no longer needed
    });
  }
};

namespace {

// Makes clips one after another on a thread of its own, so that the first play of a long clip costs the frame
// nothing. A clip that is asked for before its turn is made by whoever asks, and the worker skips it.
class ClipWorker {
 public:
  static ClipWorker& Get() {
    static ClipWorker worker;
    return worker;
  }

  void Add(std::shared_ptr<AudioClip::State> clip) {
    {
      const std::lock_guard hold(lock_);
      queue_.push_back(std::move(clip));
    }
    woken_.notify_one();
  }

  // Until every clip given to the worker so far is made.
  void Wait() {
    std::unique_lock hold(lock_);
    done_.wait(hold, [this] { return queue_.empty() && !busy_; });
  }

 private:
  ClipWorker() : thread_([this](const std::stop_token& stop) { Run(stop); }) {}

  void Run(const std::stop_token& stop) {
    // Behind the frame's own threads: the drawing has the first call on the processor.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNice);
    while (true) {
      std::shared_ptr<AudioClip::State> next;
      {
        std::unique_lock hold(lock_);
        woken_.wait(hold, stop, [this] { return !queue_.empty(); });
        if (stop.stop_requested()) return;
        next = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
      }
      next->Make();
      {
        const std::lock_guard hold(lock_);
        busy_ = false;
      }
      done_.notify_all();
    }
  }

  static constexpr int kNice = 10;

  std::mutex lock_;
  std::condition_variable_any woken_;
  std::condition_variable done_;
  bool busy_ = false;
  std::deque<std::shared_ptr<AudioClip::State>> queue_;
  std::jthread thread_;  // last, so that it stops before what it uses is gone
};

}  // namespace

AudioClip::AudioClip(std::string name, std::function<std::vector<float>()> synthesize)
    : state_(std::make_shared<State>()) {
  state_->name = std::move(name);
  state_->synthesize = std::move(synthesize);
}

AudioClip::~AudioClip() = default;

void AudioClip::MakeSoon() const {
  ClipWorker::Get().Add(state_);
}

void AudioClip::WaitForClipsMadeSoon() {
  ClipWorker::Get().Wait();
}

const std::string& AudioClip::Name() const {
  return state_->name;
}

const std::vector<int16_t>& AudioClip::Pcm() const {
  state_->Make();
  return state_->pcm;
}

std::vector<float> AudioClip::Samples() const {
  const std::vector<int16_t>& pcm = Pcm();
  std::vector<float> samples(pcm.size());
  std::ranges::transform(pcm, samples.begin(), [](int16_t sample) { return static_cast<float>(sample) / kFullScale; });
  return samples;
}

float AudioClip::Length() const {
  return static_cast<float>(Pcm().size()) / kSampleRate;
}

}  // namespace engine
