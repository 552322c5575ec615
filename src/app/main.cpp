/*
 * Starts the game from the command line and runs its loop until the window closes. Each pass
 * handles events, advances the session, draws, presents and then waits out the frame. Errors
 * thrown on the way end in main() as one line on stderr and status 1.
 */
#define SDL_MAIN_HANDLED  // the game has its own main()
#include <SDL.h>

#include <exception>
#include <iostream>
#include <span>

#include "app/data_folder.h"
#include "app/frame_clock.h"
#include "app/options.h"
#include "app/session.h"
#include "app/settings_file.h"
#include "app/window.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"

namespace {

constexpr const char* kTitle = "Kelm";

void OpenInBrowser(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) != 0) engine::log::Warning("can't open {}: {}", address, SDL_GetError());
}

int Play(const app::KelmOptions& options) {
  const std::filesystem::path data_folder = app::OpenDataFolder(options.data_dir);
  game::Settings settings = app::ReadSettingsFile(data_folder / app::kSettingsFileName);
  // The window comes before the renderer because it creates the OpenGL context. Locals are
  // destroyed in reverse, so the renderer also goes while that context still exists.
  app::Window window(kTitle, options.size, options.fullscreen);
  app::Session session({.width = options.size.width,
                        .height = options.size.height,
                        .data_folder = data_folder,
                        .settings = std::move(settings),
                        .audio_output = engine::AudioOutput::kDevice,
                        .open_address = OpenInBrowser,
                        .keys = app::Window::Keys()});
  engine::Engine& engine = session.Engine();
  engine::Renderer renderer(options.size.width, options.size.height, session.Assets());
  app::FrameClock clock;
  while (window.HandleEvents(session.Fingers(), engine.input)) {
    session.RunFrame(clock.NextFrame());
    session.Draw(renderer);
    window.Present(renderer);
    // The rate is read anew on each pass, so a change made by the game takes effect in the same
    // frame.
    clock.WaitForFrame(engine.target_frame_rate);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParsedOptions parsed =
      app::ParseKelmOptions(std::span<const char* const>(argv, static_cast<size_t>(argc)), std::cout, std::cerr);
  // No options means the parser has already written its output: help and version, or a bad
  // option's message.
  if (!parsed.options) return parsed.exit_status;
  try {
    return Play(*parsed.options);
  } catch (const std::exception& error) {
    std::cerr << "kelm: " << error.what() << '\n';
    return 1;
  }
}
