#include "game/board/board_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/canvas.h"
#include "game/board/board.h"
#include "game/board/board_column.h"
#include "game/board/main_camera.h"
#include "game/core/game_state.h"
#include "game/core/pref_keys.h"
#include "game/economy/gold_controller.h"

namespace game {
namespace {

// A soft lilac paper under the board.
constexpr engine::Color PAPER = engine::Color::FromBytes(241, 236, 247);

}  // namespace

BoardScreen* BoardScreen::Find(engine::Scene& scene) {
  engine::GameObject* root = scene.FindByPath("/BoardScreen");
  return root ? root->GetComponent<BoardScreen>() : nullptr;
}

bool BoardScreen::IsOpen() const {
  return gameObject().activeInHierarchy() && board && board->loaded();
}

bool BoardScreen::Show() {
  engine::GameObject* boardGo = boardObject.get();
  if (!board || !boardGo || !canvas) {
    engine::Log::Error("board screen: not built");
    return false;
  }
  // Shown already (a finished picture restarted from its window): the board stays as it is.
  if (IsOpen()) return true;
  engine::Renderer& renderer = engine::Renderer::Get(scene());
  if (!paperShown_) homeClearColor_ = renderer.clearColor;
  renderer.clearColor = PAPER;
  paperShown_ = true;

  // Laid out first: the board fits itself to the canvas and the camera when it activates.
  boardGo->SetActive(false);
  gameObject().SetActive(true);
  if (auto* layout = gameObject().GetComponentInChildren<BoardColumn>()) layout->Apply();
  canvas->ForceUpdate();
  boardGo->SetActive(true);

  if (!board->loaded()) {
    Hide();
    return false;
  }
  if (board->IsGameComplete()) {
    // The finished sprite is centred where the board's fit for it looks (the camera's centre
    // sits half the picture below the origin).
    if (engine::GameObject* art = completeArt.get())
      art->transform().SetPosition({0, -board->fit().boardSize() * 0.5f, 0});
  } else if (mainCamera) {
    mainCamera->ResetZoom();
  }
  GoldController::SetOnBoardScreen(true);
  if (engine::GameObject* hint = lessonBlock.get()) {
    const engine::Prefs* prefs = scene().GetService<engine::Prefs>();
    hint->SetActive(!board->IsGameComplete() && (!prefs || prefs->GetInt(keys::LESSON, 0) <= 0));
  }
  engine::Log::Info("board: opened " + GameState::libraryItemName);
  return true;
}

void BoardScreen::Update() {
  const bool finished = board && board->loaded() && board->IsGameComplete();
  if (engine::GameObject* hint = lessonBlock.get(); finished && hint && hint->activeSelf())
    hint->SetActive(false);
  for (engine::GameObject* row : {boosters.get(), boosterBar.get()})
    if (row && row->activeSelf() == finished) row->SetActive(!finished);
}

void BoardScreen::Hide() {
  // The game controller may have hidden the screen already; the colour goes back all the same.
  if (paperShown_) engine::Renderer::Get(scene()).clearColor = homeClearColor_;
  paperShown_ = false;
  gameObject().SetActive(false);
  GoldController::SetOnBoardScreen(false);
}

}  // namespace game
