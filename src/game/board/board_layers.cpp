#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_label.h"
#include "game/board/board.h"
#include "game/board/tile.h"

// The board's four mesh layers and the zoom fraction that colours them.
namespace game {

namespace {

constexpr float COVER_SCALE = 0.95f;

void AppendQuad(std::vector<engine::Vec3>& vertices, std::vector<int>& triangles, const Tile& tile, float scale) {
  const float cx = (static_cast<float>(tile.x) + 0.5f) * Tile::size;
  const float cy = (static_cast<float>(tile.y) + 0.5f) * Tile::size;
  const float h = Tile::size * 0.5f * scale;
  const int b = static_cast<int>(vertices.size());
  vertices.push_back({cx - h, cy - h, 0});
  vertices.push_back({cx - h, cy + h, 0});
  vertices.push_back({cx + h, cy + h, 0});
  vertices.push_back({cx + h, cy - h, 0});
  for (int i : {b, b + 3, b + 1, b + 3, b + 2, b + 1}) triangles.push_back(i);
}

}  // namespace

engine::GameObject& Board::CreateMeshObject(const char* name, int sortingOrder) {
  engine::GameObject& object = scene().CreateObject(name, &gameObject());
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.sortingOrder = sortingOrder;
  return object;
}

void Board::FillQuads(engine::Mesh& mesh, const std::vector<Tile*>& list, float tileSizeCoef) {
  std::vector<engine::Vec3> vertices;
  std::vector<int> triangles;
  vertices.reserve(list.size() * 4);
  triangles.reserve(list.size() * 6);
  for (const Tile* tile : list) AppendQuad(vertices, triangles, *tile, tileSizeCoef);
  // Triangles first cleared, so the mesh never names vertices it no longer has.
  mesh.SetTriangles({});
  mesh.SetVertices(std::move(vertices));
  mesh.SetTriangles(std::move(triangles));
}

void Board::BuildLayers() {
  engine::GameObject& main = CreateMeshObject("Main Tiles", 0);
  engine::GameObject& cover = CreateMeshObject("Cover Tiles", 1);
  engine::GameObject& highlight = CreateMeshObject("Highlight Tiles", 2);
  engine::GameObject& error = CreateMeshObject("Error Tiles", 4);
  mainObject = &main;
  coverObject = &cover;
  highlightObject = &highlight;
  errorObject = &error;
  mainMesh = main.GetComponent<engine::MeshRenderer>()->mesh;
  coverMesh = cover.GetComponent<engine::MeshRenderer>()->mesh;
  highlightMesh = highlight.GetComponent<engine::MeshRenderer>()->mesh;
  errorMesh = error.GetComponent<engine::MeshRenderer>()->mesh;

  FillQuads(*mainMesh, tiles, 1);
  FillQuads(*coverMesh, tiles, COVER_SCALE);
  std::vector<engine::Color> mainColors, coverColors;
  mainColors.reserve(tiles.size() * 4);
  coverColors.reserve(tiles.size() * 4);
  for (const Tile* tile : tiles) {
    const engine::Color m = tile->isPainted ? tile->color : backColor;
    const engine::Color c = tile->isPainted ? engine::Color::Clear() : tile->gray;
    for (int i = 0; i < 4; ++i) {
      mainColors.push_back(m);
      coverColors.push_back(c);
    }
  }
  mainMesh->SetColors(std::move(mainColors));
  coverMesh->SetColors(std::move(coverColors));
}

void Board::Highlight(int number) {
  for (Tile* tile : beingHighlights) {
    engine::Vec3 p = tile->transform().localPosition();
    tile->transform().SetLocalPosition({p.x, p.y, 0});
    // Its quad is gone with the old layer: a later UnHighlight must not clear a new tile's quad.
    highlightSlot_[static_cast<std::size_t>(tile->index)] = -1;
  }
  highlightHidden_ = 0;
  beingHighlights.clear();
  for (Tile* tile : GetNotPaintedTiles())
    if (tile->number == number && !tile->isPainted) beingHighlights.push_back(tile);
  UpdateHighlightMesh();
  // Towards the camera, so a highlighted tile wins the hit test over its neighbours.
  for (Tile* tile : beingHighlights) {
    engine::Vec3 p = tile->transform().localPosition();
    tile->transform().SetLocalPosition({p.x, p.y, -1});
  }
}

// Painting thousands of tiles of one number one by one must not rebuild the layer each time: the
// painted tile's quad is cleared in place (O(1)) and the list and mesh are compacted once half of
// the quads are cleared, or when the layer is rebuilt anyway. What is drawn is the same.
void Board::UnHighlight(Tile* tile) {
  if (!tile || static_cast<std::size_t>(tile->index) >= highlightSlot_.size()) return;
  int& slot = highlightSlot_[static_cast<std::size_t>(tile->index)];
  if (slot < 0) return;
  if (highlightMesh) highlightMesh->SetQuadColor(slot, engine::Color::Clear());
  slot = -1;
  ++highlightHidden_;
  if (highlightHidden_ * 2 >= static_cast<int>(beingHighlights.size())) UpdateHighlightMesh();
}

void Board::CompactHighlight() {
  if (highlightHidden_ == 0) return;
  std::erase_if(beingHighlights, [this](const Tile* t) {
    return t->isPainted || highlightSlot_[static_cast<std::size_t>(t->index)] < 0;
  });
  highlightHidden_ = 0;
}

void Board::UpdateHighlightMesh() {
  if (!highlightMesh) return;
  CompactHighlight();
  FillQuads(*highlightMesh, beingHighlights, COVER_SCALE);
  const float t = engine::Clamp01((zoom - 0.3f) / 0.7f);
  std::vector<engine::Color> colorsOut;
  colorsOut.reserve(beingHighlights.size() * 4);
  for (std::size_t q = 0; q < beingHighlights.size(); ++q) {
    const Tile* tile = beingHighlights[q];
    highlightSlot_[static_cast<std::size_t>(tile->index)] = static_cast<int>(q);
    const engine::Color c = engine::Color::Lerp(tile->highlight1, tile->highlight2, t);
    for (int i = 0; i < 4; ++i) colorsOut.push_back(c);
  }
  highlightMesh->SetColors(std::move(colorsOut));
}

void Board::UpdateErrorMesh() {
  if (!errorMesh) return;
  FillQuads(*errorMesh, errorTiles, 1);
  std::vector<engine::Color> colorsOut;
  colorsOut.reserve(errorTiles.size() * 4);
  for (const Tile* tile : errorTiles)
    for (int i = 0; i < 4; ++i) colorsOut.push_back(tile->errorColor);
  errorMesh->SetColors(std::move(colorsOut));
}

void Board::UpdateNotPaintedTiles() {
  if (!coverMesh) return;
  const float t = engine::Clamp01(zoom);
  std::vector<engine::Color> colorsOut = coverMesh->colors();
  for (const Tile* tile : tiles) {
    if (tile->isPainted) continue;
    const engine::Color c = tile->gray + (engine::Color::White() - tile->gray) * t;
    const std::size_t b = static_cast<std::size_t>(tile->index) * 4;
    if (b + 4 > colorsOut.size()) continue;
    std::fill_n(colorsOut.begin() + static_cast<std::ptrdiff_t>(b), 4, c);
  }
  coverMesh->SetColors(std::move(colorsOut));
}

void Board::DoPaintTile(engine::Mesh& mesh, int index, engine::Color color) { mesh.SetQuadColor(index, color); }

void Board::SetLabelsVisible(bool visible) {
  if (labelsKnown_ && labelsVisible_ == visible) return;
  labelsKnown_ = true;
  labelsVisible_ = visible;
  for (Tile* tile : tiles)
    if (!tile->isPainted && tile->textRenderer) tile->textRenderer->SetEnabled(visible);
}

void Board::UpdateZoom() {
  engine::Camera* cam = boardCam.get();
  if (!cam) return;
  const float o = cam->orthographicSize;
  const float range = minOrthographicSize - maxOrthographicSize;
  const float fraction = range != 0 ? (o - maxOrthographicSize) / range : 0.0f;
  if (fraction == zoom) return;
  zoom = fraction;
  // Switching 16,384 labels is done only when their visibility actually flips.
  SetLabelsVisible(zoom > 0.15f && o < markedOrthographicSize);
  UpdateNotPaintedTiles();
  UpdateHighlightMesh();
}

}  // namespace game
