/*
 * Sets up a windowless board screen that a benchmark can drive one frame at a time. Construction
 * builds and links the whole screen but leaves the board inactive, so its cost stays apart from
 * that of opening a picture. A round is SetPicture, Open, as many Frame calls as wanted, then
 * Leave. The picture passes through GameState's static fields rather than through the scene, so it
 * is state shared across the process.
 */
#pragma once

// The board screen's pieces as the game builds them, without the rest of the game: what the
// board benchmarks open pictures in.
#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/image/texture.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/store/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "game/board/board.h"
#include "game/board/camera_zoom.h"
#include "game/board/event_handler.h"
#include "game/board/main_camera.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/palette/number_button.h"
#include "game/board/palette/progress_image_slider.h"
#include "game/board/tile_pooler.h"
#include "game/core/game_state.h"
#include "game/core/platform.h"

namespace bench {

using namespace engine;
using game::Board;
using game::GameState;

inline constexpr double BOARD_STEP = 1.0 / 60;

// Heap in use (small blocks and large mapped ones): what the process holds, freed memory that the
// allocator keeps for reuse not counted.
inline double HeapBytes() {
  const struct mallinfo2 m = mallinfo2();
  // Both fields are size_t in mallinfo2, so the sum does not wrap at 2 or 4 GiB on a 64-bit
  // system.
  return static_cast<double>(m.uordblks + m.hblkhd);
}

// The board screen's pieces as the game builds them: cameras, canvas, tile pool, input catcher,
// palette bar, progress bar and the board, with the real font for the tile numbers.
struct BoardScene {
  BoardScene() {
    // The last argument 0 keeps a driver already set in the environment, so a run can still choose
    // another one.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Static state outlives a scene, so values left by an earlier one in this process are cleared
    // first.
    GameState::Reset();
    scene.time().SetFixedStep(BOARD_STEP);
    scene.AddService(std::make_unique<Screen>());
    EventSystem::Install(scene);
    // The process id keeps benchmarks running at the same time apart: process 4242 gets
    // board_bench_4242.
    folder = std::filesystem::temp_directory_path() / ("board_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    scene.AddService<Prefs>(Prefs::Open((folder / "prefs.db").string()));
    binding = std::make_unique<game::Platform::Binding>(game::Platform::Bind(scene));

    auto& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.ForceUpdate();
    GameObject& camObject = scene.CreateObject("BoardCamera");
    camObject.transform().SetPosition({0, 0, -10});
    cam = &camObject.AddComponent<Camera>();
    auto& zoom = camObject.AddComponent<game::CameraZoom>();
    mainCam = &camObject.AddComponent<game::MainCamera>();
    GameObject& fixedObject = scene.CreateObject("FixedCamera");
    fixedObject.transform().SetPosition({0, 0, -10});
    auto& fixed = fixedObject.AddComponent<Camera>();
    // With no bit set, the mask selects no layer for this camera.
    fixed.cullingMask = 0;

    pool = &scene.CreateObject("TilePool").AddComponent<game::TilePooler>();
    pool->tileTemplate.font =
        Font::Load(std::string(HUEVILLE_SOURCE_DIR) + "/assets/fonts/Quicksand-Bold.ttf", 64);

    GameObject& catcher = Ui("EventHandler", canvas.gameObject());
    RectTransform::Of(catcher).SetStretch();
    catcher.AddComponent<Image>().color = Color::Clear();
    catcher.AddComponent<game::EventHandler>().mainCam = mainCam;
    zoom.eventHandler = &catcher;

    GameObject& bar = Ui("BottomButtons", canvas.gameObject());
    auto& bottom = bar.AddComponent<game::BottomButtons>();
    GameObject& view = Ui("Scroll", bar);
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = RectTransform::Of(Ui("Content", view));
    bottom.scrollRect = scroll;
    bottom.selectionTr = Ui("Selection", bar).AddComponent<Image>();
    // Both templates capture this and can be called after the constructor returns, so they rely on
    // the BoardScene staying alive at the same address.
    bottom.gridTemplate = [this](GameObject& parent) -> GameObject& { return Ui("Grid", parent); };
    bottom.numberButtonTemplate = [this](GameObject& parent) -> GameObject& {
      GameObject& b = Ui("Button", parent);
      b.AddComponent<Image>();
      // The right side of an assignment is evaluated first since C++17, so the Slider is added
      // before the NumberButton that refers to it.
      b.AddComponent<game::NumberButton>().progressSlider = b.AddComponent<Slider>();
      return b;
    };
    GameObject& progress = scene.CreateObject("Progress", &canvas.gameObject());
    progress.AddComponent<game::ProgressImageSlider>().slider = Ui("Slider", progress).AddComponent<Slider>();

    GameObject& boardObject = scene.CreateObject("Board");
    // Switched off before Board is added, so activation waits for Open, when the links and the
    // picture can be in place.
    boardObject.SetActive(false);
    board = &boardObject.AddComponent<Board>();
    game::BoardLinks links;
    links.boardCam = *cam;
    links.fixedCam = fixed;
    links.bottomButtons = &bottom;
    links.eventHandler = catcher;
    links.mainCam = mainCam;
    links.tilePooler = pool;
    links.mainCanvasTr = canvas.rectTransform();
    links.cameraZoom = &zoom;
    links.dataFolder = folder.string();
    board->Connect(std::move(links));
    mainCam->board = board;
    // One frame with the board still inactive, so the new components' first step is over before a
    // caller starts measuring.
    Frame();
  }
  ~BoardScene() {
    // Members are destroyed only after this body, so the board is switched off while the binding
    // and the scene still exist.
    board->gameObject().SetActive(false);
    std::filesystem::remove_all(folder);
  }

  GameObject& Ui(const std::string& name, GameObject& parent) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<RectTransform>();
    return o;
  }
  void SetPicture(const std::shared_ptr<Texture>& color) {
    // Both sprites share one texture, so no gray conversion enters the figures.
    GameState::colorImage = Sprite::FromTexture(color);
    GameState::grayImage = Sprite::FromTexture(color);
    GameState::libraryItemName = "Bench_1";
  }
  // Runs no frame itself, so a caller can time the activation and the first Frame separately.
  void Open() {
    board->gameObject().SetActive(true);
    mainCam->ResetZoom();
  }
  // Back to an unpainted picture for the next round (painting may have finished it).
  void Leave() {
    // Progress is deleted while the board is still active, and its variables are reset only once
    // it is inactive. The closing frame keeps this round's end-of-frame work out of the next one.
    board->DeleteProgress();
    board->gameObject().SetActive(false);
    board->ResetVariables();
    Frame();
  }
  void Frame() {
    scene.Step(BOARD_STEP);
    scene.EndFrame();
  }

  // Declared first and so destroyed last: the binding made from it is released while the scene is
  // still there.
  Scene scene;
  std::filesystem::path folder;
  std::unique_ptr<game::Platform::Binding> binding;
  // Borrowed pointers to components of the scene's objects; nothing here deletes them.
  Camera* cam = nullptr;
  game::MainCamera* mainCam = nullptr;
  game::TilePooler* pool = nullptr;
  Board* board = nullptr;
};

}  // namespace bench
