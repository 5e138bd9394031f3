#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/image/texture.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/text_label.h"
#include "engine/store/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "game/board/board.h"
#include "game/board/board_loader.h"
#include "game/board/board_tile_names.h"
#include "game/board/camera_zoom.h"
#include "game/board/event_handler.h"
#include "game/board/main_camera.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/palette/number_button.h"
#include "game/board/palette/progress_image_slider.h"
#include "game/board/tile.h"
#include "game/board/tile_pooler.h"
#include "game/core/game_state.h"
#include "game/core/platform.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "game/library/game_controller.h"
#include "game/library/picture_flow_service.h"
#include "game/shell/sound.h"
#include "support/scene_lookup.h"

namespace game::board_test {

using engine::Color;

// A picture of w x h pixels; pixel(x, y) gives each pixel (y up, as the board reads them).
inline std::shared_ptr<engine::Texture> Picture(int w, int h, const std::function<Color(int, int)>& pixel) {
  auto texture = std::make_shared<engine::Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) texture->SetPixel(x, y, pixel(x, y));
  return texture;
}

// Bytes as the board reads them, so expected colours compare exactly.
inline Color Byte(int r, int g, int b, int a = 255) {
  return Color::FromBytes(r, g, b, a);
}

// The board screen's pieces, built with the engine directly: a 1080 x 1920 screen whose canvas is
// 720 x 1280 units, the board camera with its zoom and controller, the tile pool, the input
// catcher, the palette bar and the picture's progress bar. The board object starts inactive;
// Open activates it with a picture, as showing the board screen does.
struct BoardFixture : testing::Test {
  BoardFixture() {
    scene.time().SetFixedStep(STEP);
    screen = &scene.AddService(std::make_unique<engine::Screen>());
    events = &engine::EventSystem::Install(scene);
    input = scene.GetService<engine::Input>();
    audio = &scene.AddService(std::make_unique<engine::Audio>(scene, engine::Audio::Options{.silent = true}));
    device = &scene.AddService(std::make_unique<engine::Device>(engine::Device::Options{.headless = true}));
    folder = std::filesystem::path(testing::TempDir()) /
             ("board_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    prefs = &scene.AddService<engine::Prefs>(engine::Prefs::Open((folder / "prefs.db").string()));
    binding = std::make_unique<Platform::Binding>(Platform::Bind(scene));

    canvas = &scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas->ForceUpdate();

    engine::GameObject& camObject = scene.CreateObject("BoardCamera");
    camObject.transform().SetPosition({0, 0, -10});
    cam = &camObject.AddComponent<engine::Camera>();
    zoom = &camObject.AddComponent<CameraZoom>();
    mainCam = &camObject.AddComponent<MainCamera>();
    engine::GameObject& fixedObject = scene.CreateObject("FixedCamera");
    fixedObject.transform().SetPosition({0, 0, -10});
    fixed = &fixedObject.AddComponent<engine::Camera>();

    pool = &scene.CreateObject("TilePool").AddComponent<TilePooler>();

    engine::GameObject& catcher = Ui("EventHandler", canvas->gameObject());
    engine::RectTransform::Of(catcher).SetStretch();
    catcher.AddComponent<engine::Image>().color = Color::Clear();
    handler = &catcher.AddComponent<EventHandler>();
    handler->mainCam = mainCam;
    zoom->eventHandler = &catcher;

    BuildPalette();
    BuildControllers();

    engine::GameObject& boardObject = scene.CreateObject("Board");
    boardObject.SetActive(false);
    board = &boardObject.AddComponent<Board>();
    BoardLinks links;
    links.boardCam = *cam;
    links.fixedCam = *fixed;
    links.bottomButtons = bottom;
    links.eventHandler = catcher;
    links.mainCam = mainCam;
    links.tilePooler = pool;
    links.mainCanvasTr = canvas->rectTransform();
    links.cameraZoom = zoom;
    links.dataFolder = folder.string();
    board->Connect(std::move(links));
    mainCam->board = board;
    Frame();
  }

  ~BoardFixture() override {
    // The scene's objects go before the binding they read the store through.
    for (auto& root : std::vector(scene.roots())) scene.DestroyImmediate(*root);
  }

  engine::GameObject& Ui(const std::string& name, engine::GameObject& parent) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<engine::RectTransform>();
    return o;
  }

  void BuildPalette() {
    engine::GameObject& bar = Ui("BottomButtons", canvas->gameObject());
    bottom = &bar.AddComponent<BottomButtons>();
    engine::GameObject& view = Ui("Scroll", bar);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = engine::RectTransform::Of(Ui("Content", view));
    bottom->scrollRect = scroll;
    engine::GameObject& frame = Ui("Selection", bar);
    bottom->selectionTr = frame.AddComponent<engine::Image>();
    bottom->gridTemplate = [this](engine::GameObject& parent) -> engine::GameObject& {
      return Ui("Grid", parent);
    };
    bottom->numberButtonTemplate = [this](engine::GameObject& parent) -> engine::GameObject& {
      engine::GameObject& b = Ui("Button", parent);
      b.AddComponent<engine::Image>();
      auto& button = b.AddComponent<NumberButton>();
      button.progressSlider = b.AddComponent<engine::Slider>();
      return b;
    };

    engine::GameObject& progress = scene.CreateObject("Progress", &canvas->gameObject());
    progressBar = &progress.AddComponent<ProgressImageSlider>();
    engine::GameObject& sliderObject = Ui("Slider", progress);
    progressBar->slider = sliderObject.AddComponent<engine::Slider>();
  }

  // The controllers the board calls: boosters (5 of each from a fresh store), the game controller
  // (which logs the completion call) and the sounds with the win clip.
  void BuildControllers() {
    engine::GameObject& boosters = scene.CreateObject("Boosters");
    bucket = &boosters.AddComponent<BucketController>();
    bomb = &boosters.AddComponent<BombController>();
    scene.CreateObject("GameController").AddComponent<GameController>();
    ProvidePictureFlow(scene);
    engine::GameObject& soundObject = scene.CreateObject("Sound");
    auto& source = soundObject.AddComponent<engine::AudioSource>();
    sound = &soundObject.AddComponent<Sound>();
    sound->audioSource = source;
    sound->loopAudioSource = source;
    auto win = engine::AudioClip::Load(std::string(HUEVILLE_SOURCE_DIR) + "/assets/sounds/win.wav",
                                       engine::AudioClip::Mode::Sound);
    EXPECT_TRUE(win) << win.error();
    sound->otherClips = {std::move(win).value_or(nullptr)};
  }

  // Shows the board with this picture, as the game controller does; `gray` defaults to a
  // mid-gray image of the same size.
  void Open(std::shared_ptr<engine::Texture> color, std::shared_ptr<engine::Texture> gray = {},
            const std::string& name = "JapanHome_1") {
    if (!gray) gray = Picture(color->width(), color->height(), [](int, int) { return Byte(128, 128, 128); });
    GameState::colorImage = engine::Sprite::FromTexture(color);
    GameState::grayImage = engine::Sprite::FromTexture(gray);
    GameState::libraryItemName = name;
    board->gameObject().SetActive(true);
    mainCam->ResetZoom();
  }

  // Leaves the board as the game controller does: save, hide, reset.
  void Leave() {
    board->SaveProgress();
    board->gameObject().SetActive(false);
    board->ResetVariables();
    Frame();
  }

  void Frame() {
    scene.Step(STEP);
    scene.EndFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  Tile* TileAt(int x, int y) const { return board->tiles().TileAt(x, y); }
  // The tiles as scripts name them.
  const BoardTileNames& Names() const {
    return test_support::ComponentOf<BoardTileNames>(board->gameObject());
  }
  // Paints with the palette's selection moved to the tile's number first.
  void PaintAs(Tile* tile) {
    GameState::selectedNumber = tile->number;
    tile->Paint();
  }
  int PaintedCount() const {
    int n = 0;
    for (const Tile* t : board->tiles().all()) n += t->isPainted;
    return n;
  }
  // The colour of quad q of a mesh (all four vertices are the same).
  static Color Quad(const engine::Mesh& mesh, int q) {
    return mesh.colors()[static_cast<std::size_t>(q) * 4];
  }

  static constexpr double STEP = 1.0 / 60;
  engine::Scene scene;
  engine::Screen* screen = nullptr;
  engine::EventSystem* events = nullptr;
  engine::Input* input = nullptr;
  engine::Prefs* prefs = nullptr;
  engine::Audio* audio = nullptr;
  engine::Device* device = nullptr;
  BucketController* bucket = nullptr;
  BombController* bomb = nullptr;
  Sound* sound = nullptr;
  std::unique_ptr<Platform::Binding> binding;
  std::filesystem::path folder;
  engine::Canvas* canvas = nullptr;
  engine::Camera* cam = nullptr;
  engine::Camera* fixed = nullptr;
  CameraZoom* zoom = nullptr;
  MainCamera* mainCam = nullptr;
  TilePooler* pool = nullptr;
  EventHandler* handler = nullptr;
  BottomButtons* bottom = nullptr;
  ProgressImageSlider* progressBar = nullptr;
  Board* board = nullptr;
};

}  // namespace game::board_test
