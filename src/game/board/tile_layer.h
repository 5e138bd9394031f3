#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/affine.h"
#include "engine/render/renderer_component.h"
#include "engine/render/vertex.h"

namespace engine {
class Camera;
class Graphics;
class RetainedMesh;
}  // namespace engine

namespace game {

class Board;
class Tile;

// One of the board's two full layers, a quad per tile drawn from the tiles' own colours:
//   main   the whole tile: its colour once painted, else the board's backColor
//   cover  0.95 of the tile: the unpainted gray faded towards white by the zoom, clear once painted
// Without retained geometry (the SDL and software backends) it hands over only the quads in view,
// made again when the view or a colour changes; a backend that keeps geometry gets the whole layer
// once and then only the quads that changed.
class TileLayer : public engine::RendererComponent {
 public:
  Board* board = nullptr;
  bool cover = false;

  TileLayer();
  ~TileLayer() override;

  // A tile's quad: corners in the board's space and its colour as drawn (before the alpha).
  std::array<engine::Vec2, 4> QuadCorners(const Tile& tile) const;
  engine::Color QuadColor(const Tile& tile) const;

  // The colour of one tile changed (a paint), or of every tile (a new zoom, a new picture).
  void TileChanged(int index);
  void AllChanged();
  // The outermost tiles' columns and rows, which bound the layer.
  void SetExtent(int x0, int y0, int x1, int y1);

  bool WorldBounds(engine::Rect& bounds) const override;
  void Draw(engine::DrawContext& context) override;

  // Quads handed over by the last draw without retained geometry.
  int lastQuadCount() const { return lastQuads_; }

 private:
  struct Slot {
    const engine::Camera* camera = nullptr;
    engine::Affine matrix;
    engine::Rect pixels;
    std::uint64_t version = 0;
    float alpha = -1;
    bool opaque = false;
    std::uint64_t lastPass = 0;
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
  };
  static constexpr std::size_t MAX_SLOTS = 4;

  float Scale() const;
  Slot& SlotFor(const engine::Camera& camera, std::uint64_t pass);
  void Build(Slot& slot, const engine::Affine& matrix, const engine::Rect& pixels);
  bool DrawRetained(engine::DrawContext& context);
  engine::Vertex LocalVertex(engine::Vec2 p, engine::Color c) const;

  std::uint64_t version_ = 1;
  engine::Rect localBounds_;
  bool extentKnown_ = false;
  std::vector<Slot> slots_;
  int lastQuads_ = 0;

  // Retained geometry, asked for once per backend.
  engine::Graphics* retainedFor_ = nullptr;
  std::unique_ptr<engine::RetainedMesh> retained_;
  bool retainedStale_ = true;
  std::vector<int> changed_;
  std::vector<std::uint8_t> translucent_;
  int translucentCount_ = 0;
};

}  // namespace game
