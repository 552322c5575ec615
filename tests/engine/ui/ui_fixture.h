#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"

namespace engine {

// A scene with a canvas on a screen of the given size, and fingers to tap it with.
class UiFixture {
 public:
  explicit UiFixture(Vec2 screen = {1280, 720}) : canvas(scene, screen) {}

  Handle<Object> Make(const std::string& name, const Layout& layout, Object* parent = nullptr) {
    Handle<Object> object = (parent != nullptr ? *parent : canvas.Root()).CreateChild(name);
    object->Add<Rect>(layout);
    return object;
  }

  Handle<Button> MakeButton(const std::string& name, const Layout& layout, Object* parent = nullptr) {
    Handle<Object> object = Make(name, layout, parent);
    object->Add<Picture>(nullptr, Rgb(0x2060c0));
    return object->Add<Button>();
  }

  // Feeds the canvas one frame of input.
  void Frame() {
    input.NextFrame();
    canvas.HandleInput(input);
  }
  void Tap(Vec2 point) {
    input.FingerDown(0, point);
    Frame();
    input.FingerUp(0);
    Frame();
  }

  Scene scene;
  Canvas canvas;
  Input input;
};

}  // namespace engine
