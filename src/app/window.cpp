#include "app/window.h"

#include <SDL.h>

#include <stdexcept>

#include "app/letterbox.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"

namespace app {
namespace {

using engine::DesktopFingers;
using engine::Input;
using engine::KeyCode;
using engine::Vec2;

// SDL numbers its touch screens' fingers apart from the mouse; these keep them apart from the mouse's finger.
constexpr int kLetters = 26;
constexpr int kTouchFingerBase = 1000;
constexpr int kTouchFingerSpan = 1000;

std::runtime_error SdlError(const std::string& what) {
  return std::runtime_error(what + ": " + SDL_GetError());
}

int TouchSource(SDL_FingerID finger) {
  // Puts touch fingers from 1000 to 1999 for SDL ids of zero and up: id 3 becomes 1003.
  return kTouchFingerBase + static_cast<int>(finger % kTouchFingerSpan);
}

}  // namespace

struct Window::State {
  ScreenSize picture;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  // The order matters: the context belongs to the window, and both need SDL still running. The
  // null checks are for a constructor that throws halfway, since state_ already exists by then and
  // is destroyed with whatever it holds.
  ~State() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();  // also lets go of what SDL holds besides video, such as its D-Bus connection
  }

  Vec2 WindowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return {width, height};
  }

  // A point of the window, in its own units from the top left, on the picture.
  Vec2 ToPicture(Vec2 window_point) const {
    // Measured for each event, because the window can be resized. These are window units, the ones
    // mouse events use, and can differ from the pixels in Present() on a high-density display.
    const Vec2 window_size = WindowSize();
    return FitPicture({picture.width, picture.height}, window_size).ToPicture(window_point, window_size);
  }

  void HandleTouch(const SDL_TouchFingerEvent& event, Input& input) const {
    // SDL gives touches as fractions of the window, so 0.5 across a window 1920 wide is 960.
    const Vec2 point = ToPicture(Vec2{event.x, event.y} * WindowSize());
    if (event.type == SDL_FINGERUP) {
      input.FingerUp(TouchSource(event.fingerId));
    } else {
      // Covers both a new touch and a motion: a moving finger is told as down again at its new
      // point.
      input.FingerDown(TouchSource(event.fingerId), point);
    }
  }

  static void HandleKey(const SDL_KeyboardEvent& event, DesktopFingers& fingers) {
    // Of the keys that the game knows, only Backspace repeats while it is held: each repeat takes a character away.
    if (event.repeat != 0 && event.keysym.sym != SDLK_BACKSPACE) return;
    if (event.type == SDL_KEYDOWN) {
      // Passes SDL's own key code, the kind that Keys() lists beside each KeyCode.
      fingers.PlatformKeyDown(event.keysym.sym);
    } else {
      fingers.PlatformKeyUp(event.keysym.sym);
    }
  }

  // Touches also come as mouse events, which HandleTouch() has already told.
  void HandleMouse(const SDL_Event& event, DesktopFingers& fingers) const {
    if (event.type == SDL_MOUSEMOTION) {
      // Motion is told whether or not a button is held. The motion and button events are different
      // members of SDL's union, so each `which` is read only for its own type.
      if (event.motion.which != SDL_TOUCH_MOUSEID) fingers.MouseMove(ToPicture({event.motion.x, event.motion.y}));
      return;
    }
    // Only the left button acts as a finger; presses and releases of the others are dropped.
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
      fingers.MouseDown(ToPicture({event.button.x, event.button.y}));
    } else {
      fingers.MouseUp();
    }
  }

  // False for a quit.
  bool Handle(const SDL_Event& event, DesktopFingers& fingers, Input& input) const {
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        // Once another window has the focus, key releases may no longer arrive here, so held input
        // has to end now.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) fingers.LoseFocus();
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        HandleTouch(event.tfinger, input);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONUP:
        HandleMouse(event, fingers);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        HandleKey(event.key, fingers);
        break;
      case SDL_TEXTINPUT:
        // Typed text arrives apart from key events, already composed by the keyboard layout and as
        // UTF-8.
        input.Type(event.text.text);
        break;
      default:
        break;
    }
    return true;
  }
};

Window::Window(const std::string& title, ScreenSize picture, bool fullscreen) : state_(std::make_unique<State>()) {
  state_->picture = picture;
  // Asks SDL not to make mouse events out of touches, which would otherwise tell one touch twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlError("there is no display to open a window on");
  // The context attributes have to be set before SDL_CreateWindow(), which uses them to choose the
  // window's pixel format.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // A full-screen window is made as large as the display as well, for a desktop whose window manager won't do it.
  SDL_DisplayMode display{};
  // `display` is read below only when this is true. If the query fails, the window is asked for at
  // the picture's size. With a 1280x720 picture on a 1920x1080 display, the window is made
  // 1920x1080 and Present() scales the picture by 1.5.
  const bool fills_display = fullscreen && SDL_GetDesktopDisplayMode(0, &display) == 0;
  state_->window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       fills_display ? display.w : picture.width, fills_display ? display.h : picture.height, flags);
  if (state_->window == nullptr) throw SdlError("can't open a window");
  state_->context = SDL_GL_CreateContext(state_->window);
  if (state_->context == nullptr) throw SdlError("can't draw with OpenGL ES 3 in the window");
  // Going without vertical sync is no reason to stop: the main loop's FrameClock still limits the
  // rate.
  if (SDL_GL_SetSwapInterval(1) != 0) engine::log::Debug("no vertical sync: {}", SDL_GetError());
  // SDL sends the text events that Handle() passes on only while text input is started.
  SDL_StartTextInput();
}

Window::~Window() = default;

std::vector<engine::KeyBinding> Window::Keys() {
  std::vector<engine::KeyBinding> keys;
  for (int letter = 0; letter < kLetters; ++letter) {
    // Both sets of letter codes must be consecutive: letter 2 pairs SDLK_c with kA + 2.
    keys.push_back({SDLK_a + letter, static_cast<KeyCode>(static_cast<int>(KeyCode::kA) + letter)});
  }
  keys.insert(keys.end(), {{SDLK_UP, KeyCode::kUp},
                           {SDLK_DOWN, KeyCode::kDown},
                           {SDLK_LEFT, KeyCode::kLeft},
                           {SDLK_RIGHT, KeyCode::kRight},
                           {SDLK_SPACE, KeyCode::kSpace},
                           {SDLK_BACKSPACE, KeyCode::kBackspace}});
  return keys;
}

bool Window::HandleEvents(DesktopFingers& fingers, Input& input) {
  SDL_Event event;
  // Handle() stands before `&& open`, so the queue is emptied even after a quit, and a later event
  // can't turn the answer back to true.
  bool open = true;
  while (SDL_PollEvent(&event) != 0) open = state_->Handle(event, fingers, input) && open;
  return open;
}

void Window::Present(engine::Renderer& renderer) {
  int width = 0;
  int height = 0;
  // The drawable's size is in real pixels: a 1280x720 window may have a 2560x1440 drawable, and
  // the picture then fills it at twice its size.
  SDL_GL_GetDrawableSize(state_->window, &width, &height);
  const Letterbox box = FitPicture({state_->picture.width, state_->picture.height}, {width, height});
  renderer.Present(static_cast<int>(box.origin.x), static_cast<int>(box.origin.y), static_cast<int>(box.size.x),
                   static_cast<int>(box.size.y));
  // Shows the back buffer, so it must follow the renderer's Present(). With vertical sync on, the
  // wait for the display can happen here.
  SDL_GL_SwapWindow(state_->window);
}

}  // namespace app
