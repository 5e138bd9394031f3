#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class BottomButtons;
class CameraZoom;
class MainCamera;
class TilePooler;
struct TileTemplate;

// What the scene builder hands the board (Board::Connect): the objects of the board screen it
// works with, where its thumbnails go and the space the screen keeps free around it.
struct BoardLinks {
  // Canvas units kept free above the palette while a picture is being painted (the booster row).
  static constexpr float PLAY_MARGIN = 120;

  engine::Color backColor{0.78f, 0.78f, 0.8f, 1};
  engine::Ref<engine::Camera> boardCam;
  engine::Ref<engine::Camera> fixedCam;
  engine::Ref<BottomButtons> bottomButtons;
  engine::Ref<engine::GameObject> eventHandler;
  engine::Ref<MainCamera> mainCam;
  engine::Ref<TilePooler> tilePooler;
  engine::Ref<engine::GameObject> completeArt;
  engine::Ref<engine::RectTransform> mainCanvasTr;
  engine::Ref<CameraZoom> cameraZoom;
  // The persistent data folder, where the progress thumbnails go.
  std::string dataFolder;
  // The space the board is fitted into, in canvas units: `playMargin` above the palette (the booster
  // strip; none for a finished picture) and `clearAbove` under the top edge (the top bar). The
  // screen sets them to its solid bars, so at the fit no tile lies under either.
  float playMargin = PLAY_MARGIN;
  float clearAbove = 0;

  // The tiles' shared look (the pool's template, or the default one without a pool).
  const TileTemplate& tileLook() const;
};

}  // namespace game
