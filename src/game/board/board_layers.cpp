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
#include "game/board/tile_layer.h"
#include "game/board/tile_quad.h"

// The board's four mesh layers and the zoom fraction that colours them.
namespace game {

namespace {

// Quad q of a layer: vertices 4q .. 4q + 3 and its two triangles.
void WriteQuad(engine::Vec3* v, int* t, int q, const Tile& tile, float scale) {
  const auto corners = TileQuad(tile.x, tile.y, scale);
  for (int i = 0; i < 4; ++i)
    v[i] = {corners[static_cast<std::size_t>(i)].x, corners[static_cast<std::size_t>(i)].y, 0};
  for (int i = 0; i < 6; ++i) t[i] = 4 * q + TILE_QUAD_TRIANGLES[i];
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

engine::GameObject& Board::CreateTileLayer(const char* name, int sortingOrder, bool cover,
                                           TileLayer*& layer) {
  engine::GameObject& object = scene().CreateObject(name, &gameObject());
  layer = &object.AddComponent<TileLayer>();
  layer->board = this;
  layer->cover = cover;
  layer->sortingOrder = sortingOrder;
  return object;
}

void Board::BuildLayers() {
  engine::GameObject& main = CreateTileLayer("Main Tiles", 0, false, mainLayer);
  engine::GameObject& cover = CreateTileLayer("Cover Tiles", 1, true, coverLayer);
  engine::GameObject& highlight = CreateMeshObject("Highlight Tiles", 2);
  engine::GameObject& error = CreateMeshObject("Error Tiles", 4);
  mainObject = &main;
  coverObject = &cover;
  highlightObject = &highlight;
  errorObject = &error;
  highlightMesh = highlight.GetRequiredComponent<engine::MeshRenderer>().mesh;
  errorMesh = error.GetRequiredComponent<engine::MeshRenderer>().mesh;

  // Tiles run in columns (x outer): the first and last give the columns, the rows need a look.
  if (!tiles.empty()) {
    int y0 = size, y1 = -1;
    for (const Tile* tile : tiles) {
      y0 = std::min(y0, tile->y);
      y1 = std::max(y1, tile->y);
    }
    for (TileLayer* layer : {mainLayer, coverLayer})
      layer->SetExtent(tiles.front()->x, y0, tiles.back()->x, y1);
  }

  // The pointer reaches the tiles through one collider over the whole picture.
  if (auto* collider = gameObject().GetComponent<engine::BoxCollider2D>()) {
    const float side = Tile::size * static_cast<float>(size);
    collider->SetSize({side, side});
    collider->SetOffset({side * 0.5f, side * 0.5f});
    collider->SetEnabled(!tiles.empty());
  }
}

void Board::Highlight(int number) {
  for (Tile* tile : beingHighlights) {
    // Its quad is gone with the old layer: a later UnHighlight must not clear a new tile's quad.
    highlightSlot_[static_cast<std::size_t>(tile->index)] = -1;
    tile->lifted = false;
  }
  highlightHidden_ = 0;
  beingHighlights.clear();
  for (Tile* tile : GetNotPaintedTiles())
    if (tile->number == number && !tile->isPainted) beingHighlights.push_back(tile);
  // A highlighted tile stands towards the camera (TilePosition) and wins the hit test on its edges.
  for (Tile* tile : beingHighlights) tile->lifted = true;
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

float Board::HighlightScale() const {
  const engine::Camera* cam = boardCam.get();
  if (!cam || cam->orthographicSize <= 0) return SHRUNK_QUAD_SCALE;
  return ShrunkQuadScale(Tile::size * cam->ScreenPixelRect().height / (2 * cam->orthographicSize));
}

void Board::UpdateHighlightMesh() {
  if (!highlightMesh) return;
  CompactHighlight();
  // As the cover's squares, so the highlight tints them and not their gaps.
  highlightScale_ = HighlightScale();
  FillQuads(*highlightMesh, beingHighlights, highlightScale_);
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

// The cover's colours follow the zoom as the layer draws them: nothing per tile here.
void Board::UpdateNotPaintedTiles() {
  if (coverLayer) coverLayer->FadeChanged();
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
  if (HighlightScale() != highlightScale_) {
    UpdateHighlightMesh();
  } else {
    RecolorHighlight();
  }
}

}  // namespace game
