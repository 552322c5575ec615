/*
 * Turns touches and typing into work for buttons, sliders and text fields, and turns the shown
 * objects of the UI into a list of quads. Tap tests and drawing share one walk, parents first and
 * later siblings last, so the last object hit by a point is also the topmost. HandleInput()
 * records presses, drags and focus in State, and Draw() reads the presses to shade buttons and the
 * focus to place the caret. Label pictures stay in State between frames and are drawn anew when
 * their text, style, box or stepped scale changes.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/flat.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_raster.h"

namespace engine {
namespace {

// What pressed and disabled buttons do to the colour of all that is drawn on and below them.
constexpr float kPressedShade = 0.72f;
constexpr float kDisabledShade = 0.5f;
// A label under a scale is drawn for the nearest of these steps of it, so that scaling does not draw it anew each
// frame: four steps to the doubling.
constexpr float kScaleStepsPerDoubling = 4;
// The caret of the focused field, in ems.
constexpr float kCaretWidth = 0.08f;
constexpr float kCaretHeight = 1.1f;
constexpr uint64_t kSweepInterval = 120;  // frames between sweeps of the drawn labels of gone labels

// Calls `visit` for each shown object at or below `object`, parents first.
template <class Visit>
void WalkShown(Object& object, Visit&& visit) {
  if (!object.IsShown()) return;
  visit(object);
  for (Object* child : object.Children()) WalkShown(*child, visit);
}

bool IsBelow(const Object& object, const Object& above) {
  for (Handle<Object> at = object.Parent(); at; at = at->Parent()) {
    if (at.Get() == &above) return true;
  }
  return false;
}

// Depth first: a match deep under the first child wins over a direct child that comes later.
// Hidden objects count, and `parent` itself is not tested.
Handle<Object> FindBelow(Object& parent, std::string_view name) {
  for (Object* child : parent.Children()) {
    if (child->name == name) return child;
    if (Handle<Object> found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

// Whether a tap at the point lands on what the object holds.
bool TakesTapAt(const Object& object, const Rect& rect, Vec2 point) {
  if (object.Get<Control>()) {
    if (rect.Contains(point)) return true;
    // A slider's knob may stand out of its track.
    const Handle<Slider> slider = object.Get<Slider>();
    const Handle<Object> knob = slider ? slider->Knob() : nullptr;
    const Handle<Rect> knob_rect = knob && knob->IsShown() ? knob->Get<Rect>() : nullptr;
    return knob_rect && knob_rect->Contains(point);
  }
  const Handle<Picture> picture = object.Get<Picture>();
  return picture && picture->blocks_taps && rect.Contains(point);
}

// The picture of a label's text as last drawn, with the inputs it was drawn from. State keeps
// these by the label's address, and the handle tells whether the label at that address is still
// the one drawn, as a new label may get the address of a gone one.
struct DrawnLabel {
  Handle<const Label> label;
  std::string text;
  TextStyle style;
  Vec2 box{0};
  float pixels_per_unit = 0;
  std::shared_ptr<const Texture> texture;
  Vec2 origin{0};  // pixels
  Vec2 size{0};    // pixels
  float end = 0;   // pixels from the box's left
  uint64_t frame = 0;

  // Every input that changes the picture must be compared here, or a change to it would leave the
  // old picture up. The shade is left out because DrawLabel() applies it as the colour of the
  // quad.
  bool Matches(const Label& now, Vec2 now_box, float now_pixels) const {
    const TextStyle& s = now.style;
    return text == now.text && box == now_box && pixels_per_unit == now_pixels && s.typeface == style.typeface &&
           s.size == style.size && s.align == style.align && s.color == style.color &&
           s.shadow_color == style.shadow_color && s.wraps == style.wraps;
  }
};

// Rounds in the logarithm, so the steps are even by ratio: 1.3 has the base-2 logarithm 0.38,
// times 4 is 1.51, which rounds to 2, and 2 / 4 gives 2^0.5, about 1.41. A scale of zero or less
// has no logarithm and counts as 1.
float QuantisedScale(float scale) {
  if (scale <= 0) return 1;
  return std::exp2(std::round(std::log2(scale) * kScaleStepsPerDoubling) / kScaleStepsPerDoubling);
}

}  // namespace

struct Canvas::State {
  Vec2 screen;
  float scale;
  Handle<Object> root;

  // A button held by a finger. `over` goes false while the finger is off the button and true again
  // when it returns, and serves only to shade the button; Release() tests the point itself.
  struct Press {
    Handle<Button> button;
    bool over = true;
  };
  std::map<int, Press> presses;         // by finger
  std::map<int, Handle<Slider>> drags;  // by finger
  Handle<TextField> focused;

  TextRaster text;
  std::unordered_map<const Label*, DrawnLabel> labels;
  uint64_t frame = 0;
  Overlay overlay;  // being drawn

  void Press(const Touch& touch, Control& control);
  void Drag(const Handle<Slider>& slider, Vec2 point);
  void Release(const Touch& touch);
  Handle<Object> TargetAt(Vec2 point) const;
  // The control that a tap at the point works: the target's own, or the nearest above it.
  Handle<Control> ControlAt(Vec2 point) const;
  bool IsPressed(const Button& button) const;

  float ShadeOf(const Object& object) const;
  void DrawObject(const Object& object, float shade);
  void DrawPicture(const Object& object, const Rect& rect, const Picture& picture, float shade);
  // Where the text ends, in canvas units from the rectangle's left.
  float DrawLabel(const Object& object, const Rect& rect, const Label& label, float shade);
  void DrawCaret(const Object& object, const Rect& rect, const Label& label, float end);
  void AddQuad(const Flat& flat, Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max, Color color,
               std::shared_ptr<const Texture> texture);
  void Sweep();
};

Canvas::Canvas(Scene& scene, Vec2 screen) : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.screen = screen;
  // A screen of 1600 by 1200 pixels gives a scale of 2 and a canvas of 800 by 600 units. The
  // root's rectangle is measured in units and its local scale turns them into pixels, so world
  // positions below it are screen pixels.
  state.scale = screen.y / kCanvasHeight;
  state.root = scene.Create("canvas");
  state.root->Add<Rect>(Layout{.anchor = anchor::kBottomLeft, .position = screen / 2.0f, .size = screen / state.scale});
  state.root->SetLocalScale({state.scale, state.scale, 1});
}

// Defaulted here and not in the header, as unique_ptr needs the whole of State to delete it.
Canvas::~Canvas() = default;

Object& Canvas::Root() const {
  return *state_->root;
}
Vec2 Canvas::Size() const {
  return state_->screen / state_->scale;
}
float Canvas::Scale() const {
  return state_->scale;
}
Vec2 Canvas::Screen() const {
  return state_->screen;
}

Handle<TextField> Canvas::Focused() const {
  return state_->focused;
}
void Canvas::Focus(Handle<TextField> field) {
  state_->focused = field;
}

// Input.

Handle<Object> Canvas::State::TargetAt(Vec2 point) const {
  Handle<Object> target;
  // Each hit replaces the one before, so the last in drawing order stays. An object without a
  // rectangle takes no tap itself, but the walk goes on to its children.
  WalkShown(*root, [&](Object& object) {
    const Handle<Rect> rect = object.Get<Rect>();
    if (!rect) return;
    if (TakesTapAt(object, *rect, point)) target = &object;
  });
  return target;
}

// A picture inside a button may be the topmost target, so the search goes up from it. A blocking
// picture with no control above it gives an absent handle, and so keeps taps from the controls
// beneath.
Handle<Control> Canvas::State::ControlAt(Vec2 point) const {
  const Handle<Object> target = TargetAt(point);
  return target ? target->GetInParents<Control>() : nullptr;
}

Handle<Object> Canvas::TapTargetAt(Vec2 screen_point) const {
  return state_->TargetAt(screen_point);
}

void Canvas::State::Press(const Touch& touch, Control& control) {
  if (!control.interactable) return;
  if (auto* button = dynamic_cast<Button*>(&control)) {
    presses[touch.finger_id] = {button};
    button->on_press.Notify();
  } else if (auto* slider = dynamic_cast<Slider*>(&control)) {
    drags[touch.finger_id] = slider;
    Drag(slider, touch.position);
  } else if (auto* field = dynamic_cast<TextField*>(&control)) {
    focused = field;
  }
}

// Dragging a hidden or disabled slider does nothing, but the drag stays recorded and works again
// if the slider does before the finger lifts.
void Canvas::State::Drag(const Handle<Slider>& slider, Vec2 point) {
  const Handle<Rect> track = slider ? slider->Owner().Get<Rect>() : nullptr;
  if (!track || !slider->Owner().IsShown() || !slider->interactable) return;
  slider->SetValue(slider->ValueAt(track->SharesAt(point).x));
}

void Canvas::State::Release(const Touch& touch) {
  drags.erase(touch.finger_id);
  const auto found = presses.find(touch.finger_id);
  if (found == presses.end()) return;
  // The press is erased before the listeners run, so it no longer shades the button while they do.
  // The handle is copied out first because the erase frees the entry.
  const Handle<Button> button = found->second.button;
  presses.erase(found);
  if (touch.phase != TouchPhase::kEnded || !button || !button->interactable) return;
  // Shown, and topmost where the finger came up.
  if (ControlAt(touch.position) == Handle<Control>{button}) button->on_click.Notify();
}

bool Canvas::State::IsPressed(const Button& button) const {
  return std::ranges::any_of(
      presses, [&](const auto& entry) { return entry.second.over && entry.second.button.Get() == &button; });
}

void Canvas::HandleInput(const Input& input) {
  State& state = *state_;
  // What was typed in this frame goes to the field that held the focus while it was typed, before a tap elsewhere
  // takes the focus away.
  const Handle<TextField> field = state.focused;
  if (field && field->Owner().IsShown() && field->interactable && !input.TypedText().empty()) {
    field->Type(input.TypedText());
  }
  // Listeners may change the tree, so each touch looks afresh.
  const std::vector<Touch> touches(input.Touches().begin(), input.Touches().end());
  for (const Touch& touch : touches) {
    switch (touch.phase) {
      case TouchPhase::kBegan: {
        const Handle<Control> control = state.ControlAt(touch.position);
        // The focus goes when a touch begins anywhere but on the focused field, even on a control
        // that takes no press. Press() runs after this and may give it to another field.
        if (!control || control != Handle<Control>{state.focused}) state.focused = nullptr;
        if (control) state.Press(touch, *control);
        break;
      }
      case TouchPhase::kMoved:
      case TouchPhase::kStationary: {
        if (const auto drag = state.drags.find(touch.finger_id); drag != state.drags.end()) {
          state.Drag(drag->second, touch.position);
        }
        if (const auto press = state.presses.find(touch.finger_id); press != state.presses.end()) {
          const Handle<Button> button = press->second.button;
          press->second.over = button && state.ControlAt(touch.position) == Handle<Control>{button};
        }
        break;
      }
      case TouchPhase::kEnded:
      case TouchPhase::kCancelled:
        state.Release(touch);
        break;
    }
  }
}

// What a tap would find.

Handle<Object> Canvas::FindAny(std::string_view name) const {
  return FindBelow(*state_->root, name);
}

// Judges the object by its centre alone, so a control whose centre is covered counts as covered
// though its edges could be tapped. The covering is looked up only for shown objects; for a hidden
// one `covered` stays false.
UiLook Canvas::Look(const Object& object) const {
  UiLook look;
  look.shown = object.IsShown();
  const Handle<Control> control = object.Get<Control>();
  look.interactable = control && control->interactable;
  if (const Handle<Rect> rect = object.Get<Rect>()) {
    look.center = rect->ScreenCenter();
  } else {
    look.center = Vec2{object.Position()};
  }
  const Vec2 screen = state_->screen;
  look.on_screen = look.center.x >= 0 && look.center.y >= 0 && look.center.x <= screen.x && look.center.y <= screen.y;
  if (look.shown && control) {
    look.covered = state_->ControlAt(look.center) != control;
  } else if (look.shown) {
    const Handle<Object> target = state_->TargetAt(look.center);
    // Without a control, the object is covered unless the topmost target is the object itself or
    // lies below it. No target at all leaves it uncovered.
    look.covered = target && target.Get() != &object && !IsBelow(*target, object);
  }
  if (const Handle<TextField> field = object.Get<TextField>()) {
    look.text = field->Text();
  } else if (const Handle<Label> label = object.GetInHierarchy<Label>()) {
    look.text = label->text;
  }
  return look;
}

bool Canvas::IsTappable(const Object& object) const {
  const UiLook look = Look(object);
  return look.shown && look.interactable && look.on_screen && !look.covered;
}

std::vector<Handle<Object>> Canvas::TappableControls() const {
  std::vector<Handle<Object>> controls;
  // Each test of a control walks the shown tree again, so the cost grows with the number of
  // controls times that of shown objects.
  WalkShown(*state_->root, [&](Object& object) {
    if (object.Get<Control>() && object.Get<Rect>() && IsTappable(object)) controls.emplace_back(&object);
  });
  return controls;
}

// Drawing.

void Canvas::State::AddQuad(const Flat& flat, Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max, Color color,
                            std::shared_ptr<const Texture> texture) {
  if (min.x >= max.x || min.y >= max.y) return;
  overlay.push_back(
      {.corners = {flat.Apply(min), flat.Apply({max.x, min.y}), flat.Apply(max), flat.Apply({min.x, max.y})},
       .uv_min = uv_min,
       .uv_max = uv_max,
       .color = color,
       .texture = std::move(texture)});
}

void Canvas::State::DrawPicture(const Object& object, const Rect& rect, const Picture& picture, float shade) {
  const Flat flat = Flat::Of(object.WorldMatrix());
  const Color color = picture.color.Shaded(shade);
  Vec2 min = rect.LocalMin();
  Vec2 max = min + rect.Size();
  if (!picture.texture) {
    AddQuad(flat, min, max, Vec2{0}, Vec2{1}, color, nullptr);
    return;
  }
  if (picture.keeps_aspect) {
    const float aspect = picture.texture->Aspect();
    if (aspect > 0) {
      const Vec2 size = rect.Size();
      // Fits the texture inside the rectangle and centres it: 200 by 100 with an aspect of 1 gives
      // 100 by 100, moved in by 50 from the left.
      const Vec2 fitted = size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
      min += (size - fitted) / 2.0f;
      max = min + fitted;
    }
  }
  if (picture.border <= 0) {
    AddQuad(flat, min, max, Vec2{0}, Vec2{1}, color, picture.texture);
    return;
  }
  // Nine pieces: the corners keep their size, the edges stretch one way and the middle both.
  const Vec2 size = max - min;
  // At most half of each side, so that opposite corners do not overlap: a border of 16 in a
  // rectangle 20 by 60 becomes 10, and the middle column, left without width, is dropped by
  // AddQuad().
  const float border = std::min({picture.border, size.x / 2, size.y / 2});
  const std::array<float, 4> xs{min.x, min.x + border, max.x - border, max.x};
  const std::array<float, 4> ys{min.y, min.y + border, max.y - border, max.y};
  constexpr std::array<float, 4> kThirds{0, 1.0f / 3, 2.0f / 3, 1};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      AddQuad(flat, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {kThirds[column], kThirds[row]},
              {kThirds[column + 1], kThirds[row + 1]}, color, picture.texture);
    }
  }
}

float Canvas::State::DrawLabel(const Object& object, const Rect& rect, const Label& label, float shade) {
  // Nothing to draw, but the caret of an empty field still needs its place, which follows the
  // alignment.
  if (label.text.empty()) {
    return label.style.align == Align::kLeft    ? 0
           : label.style.align == Align::kRight ? rect.Size().x
                                                : rect.Size().x / 2;
  }
  const Flat flat = Flat::Of(object.WorldMatrix());
  // The matrix holds the canvas scale too, so that is divided out and only the rest is rounded to
  // a step. With a canvas scale of 2 and a matrix scale of 2.6, 1.3 becomes 1.41 and the text is
  // drawn at 2.83 pixels to the unit. The quad still goes through the exact matrix, so its size
  // does not jump.
  const float pixels_per_unit = scale * QuantisedScale(flat.Scale() / scale);
  const Vec2 box = rect.Size() * pixels_per_unit;
  DrawnLabel& drawn = labels[&label];
  if (!drawn.texture || !drawn.label || !drawn.Matches(label, box, pixels_per_unit)) {
    TextPicture picture = text.Draw(label.text, label.style, box, pixels_per_unit);
    const Vec2 size{static_cast<float>(picture.image.width), static_cast<float>(picture.image.height)};
    drawn = {.label = &label,
             .text = label.text,
             .style = label.style,
             .box = box,
             .pixels_per_unit = pixels_per_unit,
             .texture = std::make_shared<const Texture>([image = std::move(picture.image)] { return image; },
                                                        Wrap::kClamp, Mipmaps::kNone),
             .origin = picture.origin,
             .size = size,
             .end = picture.end};
  }
  drawn.frame = frame;
  const Vec2 min = rect.LocalMin() + drawn.origin / pixels_per_unit;
  AddQuad(flat, min, min + drawn.size / pixels_per_unit, Vec2{0}, Vec2{1}, kWhite.Shaded(shade), drawn.texture);
  return drawn.end / pixels_per_unit;
}

void Canvas::State::DrawCaret(const Object& object, const Rect& rect, const Label& label, float end) {
  const float em = label.style.size;
  const Vec2 min{rect.LocalMin().x + end, rect.LocalMin().y + (rect.Size().y - em * kCaretHeight) / 2};
  AddQuad(Flat::Of(object.WorldMatrix()), min, min + Vec2{em * kCaretWidth, em * kCaretHeight}, Vec2{0}, Vec2{1},
          label.style.color, nullptr);
}

// A button both disabled and pressed gets 0.5 * 0.72 = 0.36. Other controls are not shaded when
// disabled.
float Canvas::State::ShadeOf(const Object& object) const {
  const Handle<Button> button = object.Get<Button>();
  if (!button) return 1;
  return (button->interactable ? 1 : kDisabledShade) * (IsPressed(*button) ? kPressedShade : 1);
}

void Canvas::State::DrawObject(const Object& object, float shade) {
  const Handle<Rect> rect = object.Get<Rect>();
  if (!rect) return;
  if (const Handle<Picture> picture = object.Get<Picture>(); picture && picture->enabled) {
    DrawPicture(object, *rect, *picture, shade);
  }
  if (const Handle<Label> label = object.Get<Label>()) {
    const float end = DrawLabel(object, *rect, *label, shade);
    if (focused && focused->TextLabel() == label && focused->interactable) DrawCaret(object, *rect, *label, end);
  }
}

// A label that is hidden but alive loses its picture too, 121 to 240 frames after it was last
// drawn, and gets a new one when shown again.
void Canvas::State::Sweep() {
  std::erase_if(
      labels, [this](const auto& entry) { return !entry.second.label || entry.second.frame + kSweepInterval < frame; });
}

Overlay Canvas::Draw() {
  State& state = *state_;
  ++state.frame;
  state.overlay.clear();
  // The shade of each object's buttons, carried down to all below it.
  std::vector<std::pair<const Object*, float>> shades;
  // The stack holds only objects that changed the shade. Popping those that the current object is
  // not below leaves its nearest such ancestor on top, so the label in a pressed button is drawn
  // at 0.72 and the button's next sibling at 1 again.
  WalkShown(*state.root, [&](Object& object) {
    while (!shades.empty() && !IsBelow(object, *shades.back().first)) shades.pop_back();
    const float inherited = shades.empty() ? 1 : shades.back().second;
    const float shade = inherited * state.ShadeOf(object);
    state.DrawObject(object, shade);
    if (shade != inherited) shades.emplace_back(&object, shade);
  });
  if (state.frame % kSweepInterval == 0) state.Sweep();
  // Hands over what was drawn, and keeps as much room for the next frame.
  Overlay drawn;
  drawn.reserve(state.overlay.size());
  std::swap(drawn, state.overlay);
  return drawn;
}

}  // namespace engine
