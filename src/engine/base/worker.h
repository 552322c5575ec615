#pragma once

#include <functional>
#include <memory>

namespace engine {

// A thread of its own that does jobs one after another, behind the frame's threads, so that work which is wanted
// soon but not now costs the frame nothing.
class Worker {
 public:
  Worker();
  ~Worker();  // after the job in hand; those still waiting are dropped
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void Add(std::function<void()> job);
  // Until every job added so far is done.
  void Wait();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace engine
