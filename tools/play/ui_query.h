#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogs/vocabulary.h"

namespace play {

using namespace game;

// The first shown object of that name; failing that, the first hidden one. Absent when there is none.
Handle<Object> FindAny(Scene& scene, std::string_view name);

// The control that a tap at that point would reach, or a picture that holds it off; absent when there is none.
Handle<Object> TopmostAt(Canvas& canvas, Vec2 point);

// Why a tap at the middle of `object` would not work it; empty when it would.
std::string WhyNotTappable(Engine& engine, Object& object);

// The names of all that a tap could work now, in the order in which they are drawn.
std::vector<std::string> TappableControls(Engine& engine);

}  // namespace play
