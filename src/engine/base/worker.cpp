/*
 * Runs queued jobs in order on one background thread. Add queues a job and wakes the thread, which
 * takes it out under the lock, runs it with the lock released and then signals Wait. The lock
 * guards both the queue and the busy flag.
 */
#include "engine/base/worker.h"

#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {

// Behind the frame's own threads: the drawing has the first call on the processor.
constexpr int kNice = 10;

}  // namespace

struct Worker::State {
  std::mutex lock;
  std::condition_variable_any woken;
  std::condition_variable done;
  bool busy = false;
  std::deque<std::function<void()>> queue;
  std::jthread thread;  // last, so that it stops before what it uses is gone

  void Run(const std::stop_token& stop) {
    // On Linux a thread id here lowers that one thread, not the whole process.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNice);
    while (true) {
      std::function<void()> job;
      {
        std::unique_lock hold(lock);
        woken.wait(hold, stop, [this] { return !queue.empty(); });
        if (stop.stop_requested()) return;
        job = std::move(queue.front());
        queue.pop_front();
        // Set under the same lock as the pop; otherwise Wait could find the queue empty while the
        // job is still running.
        busy = true;
      }
      job();
      {
        const std::lock_guard hold(lock);
        busy = false;
      }
      done.notify_all();
    }
  }
};

Worker::Worker() : state_(std::make_unique<State>()) {
  state_->thread = std::jthread([state = state_.get()](const std::stop_token& stop) { state->Run(stop); });
}

Worker::~Worker() {
  state_->thread.request_stop();
  state_->thread.join();
}

void Worker::Add(std::function<void()> job) {
  {
    const std::lock_guard hold(state_->lock);
    state_->queue.push_back(std::move(job));
  }
  state_->woken.notify_one();
}

void Worker::Wait() {
  std::unique_lock hold(state_->lock);
  state_->done.wait(hold, [this] { return state_->queue.empty() && !state_->busy; });
}

}  // namespace engine
