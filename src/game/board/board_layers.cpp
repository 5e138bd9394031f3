#include <algorithm>
#include <span>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/board/board.h"
#include "game/board/tile.h"

// The board's four mesh layers and the zoom fraction that colours them.
namespace game {

namespace {

constexpr float COVER_SCALE = 0.95f;

// Quad q of a layer: vertices 4q .. 4q + 3 (bottom-left, top-left, top-right, bottom-right) and
// the two triangles (b, b + 3, b + 1), (b + 3, b + 2, b + 1).
void WriteQuad(engine::Vec3* v, int* t, int q, const Tile& tile, float scale) {
  const float cx = (static_cast<float>(tile.x) + 0.5f) * Tile::size;
  const float cy = (static_cast<float>(tile.y) + 0.5f) * Tile::size;
  const float h = Tile::size * 0.5f * scale;
  float x0 = cx - h, x1 = cx + h, y0 = cy - h, y1 = cy + h;
  if (scale == 1) {
    // Full tiles share their edges with their neighbours: each edge is computed once from its own
    // line, so both quads meet on the very same float and the rasteriser covers its pixels once
    // (centre ± half can differ by a rounding step, which on a pixel's half leaves a line of paper).
    x0 = static_cast<float>(tile.x) * Tile::size;
    x1 = static_cast<float>(tile.x + 1) * Tile::size;
    y0 = static_cast<float>(tile.y) * Tile::size;
    y1 = static_cast<float>(tile.y + 1) * Tile::size;
  }
  v[0] = {x0, y0, 0};
  v[1] = {x0, y1, 0};
  v[2] = {x1, y1, 0};
  v[3] = {x1, y0, 0};
  const int b = 4 * q;
  t[0] = b;
  t[1] = b + 3;
  t[2] = b + 1;
  t[3] = b + 3;
  t[4] = b + 2;
  t[5] = b + 1;
}

}  // namespace

engine::GameObject& Board::CreateMeshObject(const char* name, int sortingOrder) {
  engine::GameObject& object = scene().CreateObject(name, &gameObject());
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.sortingOrder = sortingOrder;
  return object;
}

void Board::FillQuads(engine::Mesh& mesh, const std::vector<Tile*>& list, float tileSizeCoef) {
  std::vector<engine::Vec3> vertices(list.size() * 4);
  std::vector<int> triangles(list.size() * 6);
  for (std::size_t q = 0; q < list.size(); ++q)
    WriteQuad(&vertices[q * 4], &triangles[q * 6], static_cast<int>(q), *list[q], tileSizeCoef);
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
  std::vector<engine::Color> mainColors(tiles.size() * 4), coverColors(tiles.size() * 4);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const Tile* tile = tiles[i];
    std::fill_n(&mainColors[i * 4], 4, tile->isPainted ? tile->color : backColor);
    std::fill_n(&coverColors[i * 4], 4, tile->isPainted ? engine::Color::Clear() : tile->gray);
  }
  mainMesh->SetColors(std::move(mainColors));
  coverMesh->SetColors(std::move(coverColors));

  // The pointer reaches the tiles through one collider over the whole picture.
  if (auto* collider = gameObject().GetComponent<engine::BoxCollider2D>()) {
    const float side = Tile::size * static_cast<float>(size);
    collider->SetSize({side, side});
    collider->SetOffset({side * 0.5f, side * 0.5f});
    collider->SetEnabled(!tiles.empty());
  }
}

void Board::Highlight(int number) {
  for (Tile* tile : beingHighlights)
    // Its quad is gone with the old layer: a later UnHighlight must not clear a new tile's quad.
    highlightSlot_[static_cast<std::size_t>(tile->index)] = -1;
  highlightHidden_ = 0;
  beingHighlights.clear();
  for (Tile* tile : GetNotPaintedTiles())
    if (tile->number == number && !tile->isPainted) beingHighlights.push_back(tile);
  // A highlighted tile stands towards the camera (TilePosition) and wins the hit test on its edges.
  UpdateHighlightMesh();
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
  for (std::size_t q = 0; q < beingHighlights.size(); ++q)
    highlightSlot_[static_cast<std::size_t>(beingHighlights[q]->index)] = static_cast<int>(q);
  RecolorHighlight();
}

// The zoom moves only the colour: the quads stay, and those cleared by a paint stay clear.
void Board::RecolorHighlight() {
  if (!highlightMesh) return;
  const float t = engine::Clamp01((zoom - 0.3f) / 0.7f);
  const TileTemplate& look = tileLook();
  // The layer holds one quad per entry of beingHighlights (FillQuads); anything else is not ours.
  if (static_cast<std::size_t>(highlightMesh->vertexCount()) != beingHighlights.size() * 4) return;
  highlightMesh->WriteColors([&](std::span<engine::Color> colorsOut) {
    for (std::size_t q = 0; q < beingHighlights.size(); ++q) {
      const Tile* tile = beingHighlights[q];
      const bool shown = highlightSlot_[static_cast<std::size_t>(tile->index)] == static_cast<int>(q);
      const engine::Color c =
          shown ? engine::Color::Lerp(look.highlight1, look.highlight2, t) : engine::Color::Clear();
      std::fill_n(colorsOut.begin() + static_cast<std::ptrdiff_t>(q * 4), 4, c);
    }
  });
}

void Board::UpdateErrorMesh() {
  if (!errorMesh) return;
  FillQuads(*errorMesh, errorTiles, 1);
  std::vector<engine::Color> colorsOut;
  colorsOut.reserve(errorTiles.size() * 4);
  for (const Tile* tile : errorTiles)
    for (int i = 0; i < 4; ++i) colorsOut.push_back(ErrorColor(*tile));
  errorMesh->SetColors(std::move(colorsOut));
}

void Board::UpdateNotPaintedTiles() {
  if (!coverMesh) return;
  const float t = engine::Clamp01(zoom);
  // Only the unpainted tiles' quads change; painted ones stay clear where they are.
  const std::vector<Tile*>& unpainted = GetNotPaintedTiles();
  coverMesh->WriteColors([&](std::span<engine::Color> colorsOut) {
    for (const Tile* tile : unpainted) {
      const engine::Color c = tile->gray + (engine::Color::White() - tile->gray) * t;
      const std::size_t b = static_cast<std::size_t>(tile->index) * 4;
      if (b + 4 > colorsOut.size()) continue;
      std::fill_n(colorsOut.begin() + static_cast<std::ptrdiff_t>(b), 4, c);
    }
  });
}

void Board::DoPaintTile(engine::Mesh& mesh, int index, engine::Color color) {
  mesh.SetQuadColor(index, color);
}

void Board::SetLabelsVisible(bool visible) {
  if (labelsKnown_ && labelsVisible_ == visible) return;
  labelsKnown_ = true;
  labelsVisible_ = visible;
}

void Board::UpdateZoom() {
  engine::Camera* cam = boardCam.get();
  if (!cam) return;
  const float o = cam->orthographicSize;
  const float range = minOrthographicSize - maxOrthographicSize;
  const float fraction = range != 0 ? (o - maxOrthographicSize) / range : 0.0f;
  if (fraction == zoom) return;
  zoom = fraction;
  SetLabelsVisible(zoom > 0.15f && o < markedOrthographicSize);
  UpdateNotPaintedTiles();
  RecolorHighlight();
}

}  // namespace game
