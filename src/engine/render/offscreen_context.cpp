/*
 * Creates an OpenGL ES 3 context and makes it current on the constructing thread. The constructor
 * opens the display first, since the context is created on it; if either can't be had, Fail throws
 * with EGL's error code in the message. The destructor unbinds on the thread it runs on, so
 * destroy the object on the thread that made it.
 */
#include "engine/render/offscreen_context.h"

#include <epoxy/egl.h>

#include <stdexcept>
#include <string>

namespace engine {

// Mesa's surfaceless platform: a context with no window and no display server, drawing into framebuffers only.
struct OffscreenContext::State {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
};

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("no offscreen OpenGL ES 3 context: " + what + " (EGL error " +
                           std::to_string(eglGetError()) + ")");
}

EGLDisplay OpenDisplay() {
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) Fail("no surfaceless platform");
  EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) Fail("no display");
  EGLint major = 0;
  EGLint minor = 0;
  if (!eglInitialize(display, &major, &minor)) Fail("can't initialise");
  return display;
}

EGLContext CreateContext(EGLDisplay display) {
  if (!eglBindAPI(EGL_OPENGL_ES_API)) Fail("no OpenGL ES");
  // A surface type of 0 asks for no kind of surface; left out, EGL would default to configs that
  // can draw to windows.
  const EGLint config_wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  eglChooseConfig(display, config_wanted, &config, 1, &count);
  const EGLint context_wanted[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  // With no matching config, `count` is 0 and the context is requested without one.
  EGLContext context =
      eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, context_wanted);
  if (context == EGL_NO_CONTEXT) Fail("can't create a context");
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    // The handle hasn't reached `state_` yet, and a throwing constructor runs no destructor, so it
    // is destroyed here.
    eglDestroyContext(display, context);
    Fail("can't make the context current");
  }
  return context;
}

}  // namespace

OffscreenContext::OffscreenContext() : state_(std::make_unique<State>()) {
  state_->display = OpenDisplay();
  state_->context = CreateContext(state_->display);
}

// The display is one for the whole process and is left initialised: terminating it would end every other
// context on it too.
OffscreenContext::~OffscreenContext() {
  // Unbound first, because EGL puts off destroying a context while it is current.
  eglMakeCurrent(state_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(state_->display, state_->context);
}

}  // namespace engine
