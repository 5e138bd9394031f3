#pragma once

#include <string>

#include "app/scene/scene_context.h"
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
}  // namespace game

namespace app {

struct BuiltInPicture;

// The board screen: the board camera over the tiles, the palette bar along the bottom, the
// picture's progress bar and the back button along the top, the booster buttons above the
// palette and the zoom hint. It sits on the "BoardScreen" root, hidden until a picture opens.
//
// Names scripts rely on (docs/automation.md): "BoardScreen", "Board", "Tile_X_Y" (picture pixel
// X, Y), "NumberButton_N", "BackButton", "BucketButton", "BombButton", "HelpButton",
// "ProgressImageSlider", "ZoomHint", "CompleteArt", "BoardCamera".
class BoardScreen : public engine::Component {
 public:
  engine::Ref<engine::GameObject> firstScreen;
  // The Board's object: it is switched on only after the screen is laid out, since the board
  // fits itself to the canvas when it activates.
  engine::Ref<engine::GameObject> boardObject;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::GameObject> lessonBlock;
  // The booster buttons' row and the finished picture's sprite.
  engine::Ref<engine::GameObject> boosters;
  engine::Ref<engine::GameObject> completeArt;
  engine::Ref<engine::RectTransform> column;
  game::Board* board = nullptr;
  game::MainCamera* mainCamera = nullptr;

  // The screen on the "BoardScreen" root of this scene, or none.
  static BoardScreen* Find(engine::Scene& scene);

  bool IsOpen() const;
  // Hands the picture to the board through GameState and shows the board screen, as the library
  // will. False, with the reason, when a picture is already open or the board refuses this one;
  // the first screen then stays as it was.
  bool Open(const BuiltInPicture& picture, std::string& error);
  // Back to the first screen (the way out of the board until the home screen exists).
  void ShowHome();

  // The fitted board's place: centred between the booster row above the palette and the top bar,
  // which the board's own fit does not know of. The view's size stays the board's fit.
  void CentreBoard();

 protected:
  // A finished picture can be neither zoomed nor painted: no zoom hint, no boosters.
  void Update() override;

 private:
  // The frame's clear colour of the first screen, put back on the way home.
  engine::Color homeClearColor_{0, 0, 0, 1};
  bool paperShown_ = false;
};

// Builds the screen, hidden, and the controllers it talks to (boosters, effects, the game
// controller's way back). `firstScreen` is what the way back shows again.
BoardScreen& BuildBoardScreen(const SceneContext& context, engine::GameObject* firstScreen);

}  // namespace app
