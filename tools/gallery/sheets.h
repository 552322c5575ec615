#pragma once

#include <filesystem>
#include <vector>

#include "engine/render/image.h"

namespace gallery {

// Pictures of one size laid out in rows of `columns`, with a thin margin.
engine::Image ContactSheet(const std::vector<engine::Image>& pictures, int columns);

// A picture scaled to fit a square of `size` pixels, kept whole, over a mid grey that shows its see-through parts.
engine::Image Fit(const engine::Image& picture, int size);

// A mono clip as 16-bit PCM.
void WriteWav(const std::vector<float>& samples, int sample_rate, const std::filesystem::path& file);

}  // namespace gallery
