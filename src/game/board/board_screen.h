#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class Canvas;
class RectTransform;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class Board;
class MainCamera;

// The board screen: the board camera over the tiles, the palette bar along the bottom, the
// picture's progress bar and the back button along the top, the booster buttons above the
// palette and the zoom hint. It sits on the "BoardScreen" root, hidden until a picture opens.
//
// Names scripts rely on (docs/automation.md): "BoardScreen", "Board", "Tile_X_Y" (picture pixel
// X, Y), "NumberButton_N", "BackButton", "BucketButton", "BombButton", "HelpButton",
// "ProgressImageSlider", "ZoomHint", "CompleteArt", "BoardCamera".
class BoardScreen : public engine::Component {
 public:
  // The Board's object: it is switched on only after the screen is laid out, since the board
  // fits itself to the canvas when it activates.
  engine::Ref<engine::GameObject> boardObject;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::GameObject> lessonBlock;
  // The booster buttons' row and the finished picture's sprite.
  engine::Ref<engine::GameObject> boosters;
  // The solid strip the boosters stand on; it goes with them.
  engine::Ref<engine::GameObject> boosterBar;
  engine::Ref<engine::GameObject> completeArt;
  engine::Ref<engine::RectTransform> column;
  engine::Ref<Board> board;
  engine::Ref<MainCamera> mainCamera;

  // The screen on the "BoardScreen" root of this scene, or none.
  static BoardScreen* Find(engine::Scene& scene);

  bool IsOpen() const;
  // Shows the screen laid out and activates the board on the picture in GameState (the game
  // controller's way to the board). False when the board refused the picture (the log says
  // why); the screen is then hidden again.
  bool Show();
  // Hides the screen (the game controller's way home).
  void Hide();

 protected:
  // A finished picture can be neither zoomed nor painted: no zoom hint, no boosters.
  void Update() override;

 private:
  // The frame's clear colour of the home screen, put back on the way home.
  engine::Color homeClearColor_{0, 0, 0, 1};
  bool paperShown_ = false;
};

}  // namespace game
