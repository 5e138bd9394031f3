#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

namespace engine {

// Art that is read only when its object is first shown: the level scenes that are not the current
// level's, and the map window, cost nothing until the player meets them. A missing or unreadable
// file leaves its piece empty, with one log line, and the rest still loads.
class LazyArt : public engine::Component {
 public:
  struct Piece {
    engine::Ref<engine::SpriteRenderer> renderer;
    engine::Ref<engine::Image> image;
    // Relative to the asset folder.
    std::string file;
    float pixelsPerUnit = 100;
    // Smooth when drawn scaled (backdrops, the map); pixel art stays sharp.
    bool linear = false;
    // Nine-slice borders in pixels (left, bottom, right, top), for sliced interface images.
    float borders[4] = {0, 0, 0, 0};
    // Part of the picture in texture pixels from its bottom-left; empty: all of it.
    engine::Rect part{};
  };

  std::string assetDir;
  std::vector<Piece> pieces;

  LazyArt() { DisableUpdates(); }

  // Reads every piece's file (each file once) and hands the sprites out; later calls do nothing.
  void Load();
  bool loaded() const { return loaded_; }

 protected:
  void Awake() override { Load(); }

 private:
  bool loaded_ = false;
};

}  // namespace engine
