#pragma once

#include <memory>

namespace engine {

// An OpenGL ES 3 context that needs no display, current for as long as it lives.
class OffscreenContext {
 public:
  // Throws std::runtime_error when there is none to be had.
  OffscreenContext();
  ~OffscreenContext();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
