#pragma once

#include <memory>
#include <string>

#include "app/desktop_input.h"
#include "app/options.h"

namespace engine {
class Renderer;
}

namespace app {

// A desktop window with an OpenGL ES 3 context, current for as long as it lives. The picture keeps its own size;
// the window may have any other, and shows it scaled to fit.
class Window {
 public:
  // Throws std::runtime_error when there is no display, or no OpenGL ES 3 on it.
  Window(const std::string& title, ScreenSize picture, bool fullscreen);
  ~Window();

  // Tells the input all that happened since the last call. False once the player has closed the window.
  bool HandleEvents(DesktopInput& input);
  // Shows the renderer's last picture, letterboxed, and waits for it to be shown.
  void Present(engine::Renderer& renderer);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace app
