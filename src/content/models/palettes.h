#pragma once

#include <string_view>

#include "content/models/kit.h"
#include "engine/math/color.h"
#include "engine/render/image.h"

namespace content::models {

// The colours of one model's own cells; the rest (chrome, glass, rubber, lamps) are the same for every model.
struct Livery {
  engine::Color body;
  engine::Color trim;
  engine::Color stripe;
  engine::Color accent;
  engine::Color skin = engine::Rgb(0xd9b38c);
  float gloss = 0.75f;  // of the paint cells
};

// A palette texture: each cell its colour, with a little grain; alpha says how glossy.
engine::Image PaintPalette(const Livery& livery, uint32_t seed);
// A normal map of fine grain, `depth` deep, that tiles.
engine::Image GrainNormalMap(uint32_t seed, float depth, int size = 128);
// Soft noise in 0..1 that tiles with period `period` cells: value noise, smoothly blended.
float TilingNoise(Vec2 uv, int period, uint32_t seed);

// The liveries of the bodies, by their texture names; rims and tyres likewise.
Livery TruckLivery(std::string_view texture);
Livery RimLivery(int rim_type);
Livery SledLivery(int skin);

}  // namespace content::models
