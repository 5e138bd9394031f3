#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Board;
class NumberButton;

// Helps find the last cells. When the selected number has FEW_TILES or fewer unpainted tiles and
// some lie outside the part of the screen where the board is seen, an arrow at that part's edge
// points toward each direction cluster (eight directions) with the cluster's count; tapping an
// arrow glides the camera to the cluster's tile nearest the view's centre. When the whole picture
// has FEW_IN_PICTURE or fewer unpainted tiles, the palette button of every number still to paint
// pulses. Each frame looks only at those few tiles (the highlight list of the selected number, or
// the unpainted list once it is that short), never at the whole picture.
class RemainingLocator : public engine::Component {
 public:
  static constexpr int FEW_TILES = 20;
  static constexpr int FEW_IN_PICTURE = 10;
  static constexpr int DIRECTIONS = 8;
  static constexpr float GLIDE_SECONDS = 0.35f;

  // Scene data: the board, the board screen's column, the part of it that the top bar and a
  // palette along the bottom with the booster strip leave to the board (canvas units: a fixed part
  // at the top, and at the bottom a fixed part plus a share of the column's width; a palette at the
  // side is left out by the board camera's viewport), and the arrows ("LocatorArrow_i", each with
  // an "Icon" that turns and a "Count" text).
  engine::Ref<Board> board;
  engine::Ref<engine::RectTransform> column;
  float topInset = 0, bottomInset = 0, bottomInsetWidthShare = 0;
  struct Arrow {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::GameObject> icon;
    engine::Ref<engine::Text> count;
  };
  std::vector<Arrow> arrows;

  // The press action of arrow `index`.
  void OnArrowClick(int index);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Cluster {
    int count = 0;
    engine::Vec2 nearest;  // world position of the tile nearest the view's centre
    float nearestDistance = 0;
  };
  // The part of the column where the board is seen, in the column's local space (y up).
  std::optional<engine::Rect> BoardArea() const;
  void UpdateArrows();
  void UpdatePulse();
  void HideArrows();
  void StopPulse();

  // The world position that arrow i glides to.
  std::vector<engine::Vec2> targets_;
  // Handles: the palette's buttons go with the board's reset.
  std::vector<engine::Ref<NumberButton>> pulsing_;
};

}  // namespace game
