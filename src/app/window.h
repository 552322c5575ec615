#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/input/desktop_fingers.h"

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

  // The window's keys that the game knows.
  static std::vector<engine::KeyBinding> Keys();

  // Tells the input all that happened since the last call: touches straight, the mouse and keys through the
  // stand-in fingers. False once the player has closed the window.
  bool HandleEvents(engine::DesktopFingers& fingers, engine::Input& input);
  // Shows the renderer's last picture, letterboxed, and waits for it to be shown.
  void Present(engine::Renderer& renderer);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace app
