#include "engine/render/texture.h"

#include <mutex>
#include <optional>

#include "engine/base/worker.h"

namespace engine {

struct Texture::State {
  std::function<Image()> paint;
  std::mutex lock;
  std::optional<Image> pixels;
  std::optional<float> aspect;

  // With `lock` held.
  const Image& Painted() {
    if (!pixels) {
      pixels = paint();
      aspect = pixels->height > 0 ? static_cast<float>(pixels->width) / static_cast<float>(pixels->height) : 0;
    }
    return *pixels;
  }
};

namespace {

Worker& PaintWorker() {
  static Worker worker;
  return worker;
}

}  // namespace

Texture::Texture(std::function<Image()> paint, Wrap wrap, Mipmaps mipmaps)
    : state_(std::make_shared<State>()), wrap_(wrap), mipmaps_(mipmaps) {
  state_->paint = std::move(paint);
}

Texture::~Texture() = default;

void Texture::PaintSoon() const {
  // Held weakly: a texture that is gone by its turn is not painted, nor one that was painted meanwhile (and may have
  // been let go since).
  PaintWorker().Add([weak = std::weak_ptr<State>(state_)] {
    if (const auto state = weak.lock()) {
      const std::lock_guard hold(state->lock);
      if (!state->aspect) state->Painted();
    }
  });
}

void Texture::WaitForPaintedSoon() {
  PaintWorker().Wait();
}

const Image& Texture::Pixels() const {
  const std::lock_guard hold(state_->lock);
  return state_->Painted();
}

float Texture::Aspect() const {
  const std::lock_guard hold(state_->lock);
  if (!state_->aspect) state_->Painted();
  return *state_->aspect;
}

void Texture::LetGo() const {
  const std::lock_guard hold(state_->lock);
  state_->pixels.reset();
}

}  // namespace engine
