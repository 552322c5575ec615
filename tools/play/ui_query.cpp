/*
 * Works out what a tap at a point would reach by walking the canvas's objects in drawing order and
 * testing each one's rectangle. WhyNotTappable applies that to an object's own centre, and
 * TappableControls asks it about each control in turn. Nothing is kept between calls, so every
 * answer reflects the scene as it is at that moment.
 */
#include "ui_query.h"

#include <fmt/core.h>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"

namespace play {
namespace {

// Whether it takes a tap at that point for itself, whether or not it does anything with it.
bool CatchesTap(const Object& object, Vec2 point) {
  if (!object.IsShown()) return false;
  const Handle<Rect> rect = object.Get<Rect>();
  if (!rect || !rect->Contains(point)) return false;
  // Interactable is not asked about: a control that is switched off still covers what lies beneath
  // it.
  if (object.Get<Control>()) return true;
  const Handle<Picture> picture = object.Get<Picture>();
  return picture && picture->enabled && picture->blocks_taps;
}

// The edges count as on screen: x = 1280 passes on a screen 1280 wide.
bool OnScreen(Vec2 point, Vec2 screen) {
  return point.x >= 0 && point.y >= 0 && point.x <= screen.x && point.y <= screen.y;
}

}  // namespace

Handle<Object> FindAny(Scene& scene, std::string_view name) {
  if (Handle<Object> shown = scene.Find(name)) return shown;
  for (const Handle<Object>& object : scene.Root().Hierarchy()) {
    if (object->name == name) return object;
  }
  return nullptr;
}

Handle<Object> TopmostAt(Canvas& canvas, Vec2 point) {
  Handle<Object> topmost;
  // Parents come before their children, and earlier siblings before later ones: the order of drawing.
  for (const Handle<Object>& object : canvas.Root().Hierarchy()) {
    // A later match replaces an earlier one, so the walk must run to its end: the last one drawn
    // is on top.
    if (CatchesTap(*object, point)) topmost = object;
  }
  return topmost;
}

std::string WhyNotTappable(Engine& engine, Object& object) {
  if (!object.IsShown()) return fmt::format("{} is hidden", object.name);
  const Handle<Control> control = object.Get<Control>();
  const Handle<Rect> rect = object.Get<Rect>();
  if (!control || !rect) return fmt::format("{} is not a control", object.name);
  if (!control->interactable) return fmt::format("{} is not interactable", object.name);
  const Vec2 center = rect->ScreenCenter();
  if (!OnScreen(center, engine.screen)) {
    return fmt::format("{} is off screen, at {:.0f}, {:.0f}", object.name, center.x, center.y);
  }
  const Handle<Object> topmost = TopmostAt(engine.canvas, center);
  // Compares the objects themselves, not their names, since two objects may share a name.
  if (topmost.Get() != &object) {
    return fmt::format("{} is covered by {}", object.name, topmost ? topmost->name : std::string("nothing"));
  }
  return {};
}

std::vector<std::string> TappableControls(Engine& engine) {
  std::vector<std::string> names;
  for (const Handle<Object>& object : engine.canvas.Root().Hierarchy()) {
    // Testing for a control first spares other objects the second walk that TopmostAt makes.
    if (object->Get<Control>() && WhyNotTappable(engine, *object).empty()) names.push_back(object->name);
  }
  return names;
}

}  // namespace play
