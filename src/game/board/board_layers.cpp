#include "game/board/board_layers.h"

#include <algorithm>
#include <span>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/board/board.h"
#include "game/board/board_fit.h"
#include "game/board/board_labels.h"
#include "game/board/board_links.h"
#include "game/board/tile.h"
#include "game/board/tile_layer.h"
#include "game/board/tile_pooler.h"
#include "game/board/tile_quad.h"
#include "game/board/tile_store.h"
#include "game/board/wrong_marks.h"
#include "game/core/play_options.h"

// The board's four mesh layers and the zoom fraction that colours them.
namespace game {

namespace {

constexpr engine::Color HIGH_CONTRAST_STRIPE = engine::Color::FromBytes(30, 20, 44, 190);

// Quad q of a layer: vertices 4q .. 4q + 3 and its two triangles.
void WriteQuad(engine::Vec3* v, int* t, int q, const Tile& tile, float scale) {
  const auto corners = TileQuad(tile.x, tile.y, scale);
  for (int i = 0; i < 4; ++i)
    v[i] = {corners[static_cast<std::size_t>(i)].x, corners[static_cast<std::size_t>(i)].y, 0};
  for (int i = 0; i < 6; ++i) t[i] = 4 * q + TILE_QUAD_TRIANGLES[i];
}

}  // namespace

void BoardLayers::SetLabels(BoardLabels* labels) {
  labels_ = labels;
  labels_->board = &board_;
  labels_->sortingOrder = links_.tileLook().labelSortingOrder;
}

void BoardLayers::Begin() {
  zoom_ = -1;
  labelsKnown_ = false;
  // Shown at load, as a tile's number is, until the first zoom step decides.
  labelsVisible_ = true;
  if (labels_) {
    labels_->Forget();
    labels_->sortingOrder = links_.tileLook().labelSortingOrder;
  }
}

void BoardLayers::PrepareTileLists(int count) {
  highlightSlot_.assign(static_cast<std::size_t>(count), -1);
  highlightHidden_ = 0;
}

std::array<engine::GameObject*, 4> BoardLayers::objects() const {
  return {mainObject_.get(), coverObject_.get(), highlightObject_.get(), errorObject_.get()};
}

void BoardLayers::DestroyLayers() {
  for (engine::Ref<engine::GameObject>* layer :
       {&mainObject_, &coverObject_, &highlightObject_, &errorObject_}) {
    if (engine::GameObject* object = layer->get()) {
      // Hidden at once: destruction waits for the end of the frame, and a replay builds new
      // layers in the same frame.
      object->SetActive(false);
      board_.scene().Destroy(*object);
    }
    layer->reset();
  }
  mainLayer_ = nullptr;
  coverLayer_ = nullptr;
  highlightMesh_.reset();
  errorMesh_.reset();
}

engine::GameObject& BoardLayers::CreateMeshObject(const char* name, int sortingOrder) {
  engine::GameObject& object = board_.scene().CreateObject(name, &board_.gameObject());
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.sortingOrder = sortingOrder;
  return object;
}

void BoardLayers::FillQuads(engine::Mesh& mesh, const std::vector<Tile*>& list, float tileSizeCoef) {
  std::vector<engine::Vec3> vertices(list.size() * 4);
  std::vector<int> triangles(list.size() * 6);
  for (std::size_t q = 0; q < list.size(); ++q)
    WriteQuad(&vertices[q * 4], &triangles[q * 6], static_cast<int>(q), *list[q], tileSizeCoef);
  // Triangles first cleared, so the mesh never names vertices it no longer has.
  mesh.SetTriangles({});
  mesh.SetVertices(std::move(vertices));
  mesh.SetTriangles(std::move(triangles));
}

engine::GameObject& BoardLayers::CreateTileLayer(const char* name, int sortingOrder, bool cover,
                                                 TileLayer*& layer) {
  engine::GameObject& object = board_.scene().CreateObject(name, &board_.gameObject());
  layer = &object.AddComponent<TileLayer>();
  layer->board = &board_;
  layer->cover = cover;
  layer->sortingOrder = sortingOrder;
  return object;
}

void BoardLayers::BuildLayers() {
  engine::GameObject& main = CreateTileLayer("Main Tiles", 0, false, mainLayer_);
  engine::GameObject& cover = CreateTileLayer("Cover Tiles", 1, true, coverLayer_);
  engine::GameObject& highlight = CreateMeshObject("Highlight Tiles", 2);
  engine::GameObject& error = CreateMeshObject("Error Tiles", 4);
  mainObject_ = &main;
  coverObject_ = &cover;
  highlightObject_ = &highlight;
  errorObject_ = &error;
  highlightMesh_ = highlight.GetRequiredComponent<engine::MeshRenderer>().mesh;
  errorMesh_ = error.GetRequiredComponent<engine::MeshRenderer>().mesh;

  // Tiles run in columns (x outer): the first and last give the columns, the rows need a look.
  const std::vector<Tile*>& tiles = tiles_.all();
  if (!tiles.empty()) {
    int y0 = tiles_.size(), y1 = -1;
    for (const Tile* tile : tiles) {
      y0 = std::min(y0, tile->y);
      y1 = std::max(y1, tile->y);
    }
    for (TileLayer* layer : {mainLayer_, coverLayer_})
      layer->SetExtent(tiles.front()->x, y0, tiles.back()->x, y1);
  }

  // The pointer reaches the tiles through one collider over the whole picture.
  if (auto* collider = board_.gameObject().GetComponent<engine::BoxCollider2D>()) {
    const float side = Tile::size * static_cast<float>(tiles_.size());
    collider->SetSize({side, side});
    collider->SetOffset({side * 0.5f, side * 0.5f});
    collider->SetEnabled(!tiles.empty());
  }
}

void BoardLayers::Highlight(int number) {
  for (Tile* tile : beingHighlights_) {
    // Its quad is gone with the old layer: a later UnHighlight must not clear a new tile's quad.
    highlightSlot_[static_cast<std::size_t>(tile->index)] = -1;
    tile->lifted = false;
  }
  highlightHidden_ = 0;
  beingHighlights_.clear();
  for (Tile* tile : tiles_.GetNotPaintedTiles())
    if (tile->number == number && !tile->isPainted) beingHighlights_.push_back(tile);
  // A highlighted tile stands towards the camera (TilePosition) and wins the hit test on its edges.
  for (Tile* tile : beingHighlights_) tile->lifted = true;
  UpdateHighlightMesh();
}

// Painting thousands of tiles of one number one by one must not rebuild the layer each time: the
// painted tile's quad is cleared in place (O(1)) and the list and mesh are compacted once half of
// the quads are cleared, or when the layer is rebuilt anyway. What is drawn is the same.
void BoardLayers::UnHighlight(Tile* tile) {
  if (!tile || static_cast<std::size_t>(tile->index) >= highlightSlot_.size()) return;
  int& slot = highlightSlot_[static_cast<std::size_t>(tile->index)];
  if (slot < 0) return;
  if (highlightMesh_) highlightMesh_->SetQuadColor(slot, engine::Color::Clear());
  slot = -1;
  ++highlightHidden_;
  if (highlightHidden_ * 2 >= static_cast<int>(beingHighlights_.size())) UpdateHighlightMesh();
}

void BoardLayers::CompactHighlight() {
  if (highlightHidden_ == 0) return;
  std::erase_if(beingHighlights_, [this](const Tile* t) {
    return t->isPainted || highlightSlot_[static_cast<std::size_t>(t->index)] < 0;
  });
  highlightHidden_ = 0;
}

float BoardLayers::HighlightScale() const {
  const engine::Camera* cam = links_.boardCam.get();
  if (!cam || cam->orthographicSize <= 0) return SHRUNK_QUAD_SCALE;
  return ShrunkQuadScale(Tile::size * cam->ScreenPixelRect().height / (2 * cam->orthographicSize));
}

void BoardLayers::UpdateHighlightMesh() {
  if (!highlightMesh_) return;
  CompactHighlight();
  // As the cover's squares, so the highlight tints them and not their gaps.
  highlightScale_ = HighlightScale();
  FillQuads(*highlightMesh_, beingHighlights_, highlightScale_);
  for (std::size_t q = 0; q < beingHighlights_.size(); ++q)
    highlightSlot_[static_cast<std::size_t>(beingHighlights_[q]->index)] = static_cast<int>(q);
  RecolorHighlight();
}

// The zoom moves only the colour: the quads stay, and those cleared by a paint stay clear.
void BoardLayers::RecolorHighlight() {
  if (!highlightMesh_) return;
  const float t = engine::Clamp01((zoom_ - 0.3f) / 0.7f);
  const TileTemplate& look = links_.tileLook();
  const bool contrast = PlayOptions::Of(board_.scene()).highContrast();
  // The layer holds one quad per entry of beingHighlights (FillQuads); anything else is not ours.
  if (static_cast<std::size_t>(highlightMesh_->vertexCount()) != beingHighlights_.size() * 4) return;
  highlightMesh_->WriteColors([&](std::span<engine::Color> colorsOut) {
    for (std::size_t q = 0; q < beingHighlights_.size(); ++q) {
      const Tile* tile = beingHighlights_[q];
      const bool shown = highlightSlot_[static_cast<std::size_t>(tile->index)] == static_cast<int>(q);
      const engine::Color c =
          shown ? engine::Color::Lerp(look.highlight1, look.highlight2, t) : engine::Color::Clear();
      std::fill_n(colorsOut.begin() + static_cast<std::ptrdiff_t>(q * 4), 4, c);
      // High contrast marks the selected number's tiles by a pattern as well as by colour: a dark
      // stripe along each quad's shared diagonal (corners 1 and 3), which needs no colour vision.
      if (shown && contrast) {
        colorsOut[q * 4 + 1] = HIGH_CONTRAST_STRIPE;
        colorsOut[q * 4 + 3] = HIGH_CONTRAST_STRIPE;
      }
    }
  });
}

void BoardLayers::UpdateErrorMesh() {
  if (!errorMesh_) return;
  const std::vector<Tile*>& errorTiles = marks_.errorTiles();
  FillQuads(*errorMesh_, errorTiles, 1);
  std::vector<engine::Color> colorsOut;
  colorsOut.reserve(errorTiles.size() * 4);
  for (const Tile* tile : errorTiles)
    for (int i = 0; i < 4; ++i) colorsOut.push_back(marks_.ErrorColor(*tile));
  errorMesh_->SetColors(std::move(colorsOut));
}

// The cover's colours follow the zoom as the layer draws them: nothing per tile here.
void BoardLayers::UpdateNotPaintedTiles() {
  if (coverLayer_) coverLayer_->FadeChanged();
}

void BoardLayers::SetLabelsVisible(bool visible) {
  if (labelsKnown_ && labelsVisible_ == visible) return;
  labelsKnown_ = true;
  labelsVisible_ = visible;
}

std::optional<float> BoardLayers::CameraFraction() const {
  const engine::Camera* cam = links_.boardCam.get();
  if (!cam) return std::nullopt;
  const float o = cam->orthographicSize;
  const float range = fit_.minOrthographicSize() - fit_.maxOrthographicSize();
  return range != 0 ? (o - fit_.maxOrthographicSize()) / range : 0.0f;
}

bool BoardLayers::labelsVisible() const {
  if (labelsKnown_) return labelsVisible_;
  const engine::Camera* cam = links_.boardCam.get();
  const std::optional<float> fraction = CameraFraction();
  if (!cam || !fraction) return labelsVisible_;
  return LabelsShowAt(*fraction, cam->orthographicSize);
}

void BoardLayers::UpdateZoom() {
  engine::Camera* cam = links_.boardCam.get();
  const std::optional<float> camFraction = CameraFraction();
  if (!cam || !camFraction) return;
  const float o = cam->orthographicSize;
  const float fraction = *camFraction;
  if (fraction == zoom_) return;
  zoom_ = fraction;
  SetLabelsVisible(LabelsShowAt(zoom_, o));
  UpdateNotPaintedTiles();
  if (HighlightScale() != highlightScale_) {
    UpdateHighlightMesh();
  } else {
    RecolorHighlight();
  }
}

BoardLabels* BoardLayers::labels() const {
  return labels_.get();
}

}  // namespace game
