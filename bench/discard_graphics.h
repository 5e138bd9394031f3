/*
 * A drawing backend for benchmarks that reports a fixed output size and sends both geometry
 * overloads to one shared read of the last vertex, while clearing, clipping and presenting do
 * nothing.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/graphics.h"

namespace bench {

// Takes the geometry and draws nothing, so a benchmark can time the engine without SDL's rasterising.
class DiscardGraphics : public engine::Graphics {
 public:
  // The casts are required: brace initialisation rejects an implicit int to float conversion.
  DiscardGraphics(int width, int height) : size_{static_cast<float>(width), static_cast<float>(height)} {}

  engine::Vec2 outputSize() const override { return size_; }
  void Clear(engine::Color) override {}
  void DrawGeometry(const engine::Texture*, const engine::Vertex* v, int n, const int*, int) override {
    Touch(v, n);
  }
  void DrawGeometry(const std::shared_ptr<engine::Texture>&, const engine::Vertex* v, int n, const int*,
                    int) override {
    Touch(v, n);
  }
  void PushClip(engine::Rect) override {}
  void PopClip() override {}
  void Present() override {}
  // No image is kept, so callers get null here.
  std::shared_ptr<engine::Texture> ReadPixels() override { return nullptr; }
  SDL_Renderer* sdlRenderer() const override { return nullptr; }

 private:
  // Uses one vertex so the compiler can't drop its computation; for n = 4 it reads v[3], and n = 0
  // reads nothing, so v may then be null.
  static void Touch(const engine::Vertex* v, int n) {
    if (n > 0) benchmark::DoNotOptimize(v[n - 1].x);
  }
  engine::Vec2 size_;
};

}  // namespace bench
