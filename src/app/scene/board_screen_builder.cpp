#include "app/scene/board_screen_builder.h"

#include <vector>

#include "app/scene/board_hud_builder.h"
#include "app/scene/board_locator_builder.h"
#include "app/scene/built_in_picture.h"
#include "app/scene/canvas_layers.h"
#include "app/scene/palette_bar_builder.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/board/board.h"
#include "game/board/camera_zoom.h"
#include "game/board/event_handler.h"
#include "game/board/help_connection.h"
#include "game/board/keyboard_cursor.h"
#include "game/board/main_camera.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/tile_pooler.h"
#include "game/core/game_state.h"
#include "game/core/pref_keys.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "game/economy/gold_controller.h"
#include "game/economy/help_controller.h"
#include "game/library/game_controller.h"
#include "game/shell/effects_controller.h"
#include "game/shell/music.h"
#include "game/shell/safe_area_helper.h"

namespace app {
namespace {

// Render layers: the board and what is drawn with it (tiles, labels, paint bursts, the finished
// picture), and the backdrop the fixed camera clears behind the column.
constexpr int BOARD_LAYER = 8;
constexpr int BACKDROP_LAYER = 9;
// Above the tiles, their numbers (3) and the wrong-number marks (4).
constexpr int KEYBOARD_CURSOR_ORDER = 6;

// The screen's colours (BoardScreen has the paper under the board): a deeper lilac beside the column.
constexpr engine::Color BESIDE_COLUMN = engine::Color::FromBytes(214, 204, 230);
// The thin grid between unpainted tiles.
// The top bar and the booster strip are solid: no number shows through them, and at the fit the
// board lies between them.
constexpr engine::Color TOP_BAR = engine::Color::FromBytes(247, 243, 251);
constexpr engine::Color TOP_BAR_EDGE = engine::Color::FromBytes(226, 216, 240);
constexpr engine::Color COLUMN_EDGE = engine::Color::FromBytes(190, 176, 212);
constexpr float COLUMN_EDGE_WIDTH = 4;
constexpr engine::Color BANNER_SPACE = engine::Color::FromBytes(228, 220, 238);
constexpr engine::Color TILE_BORDER = engine::Color::FromBytes(205, 198, 216);
constexpr engine::Color LABEL = engine::Color::FromBytes(78, 66, 92);
// The selected number's tiles: a plum veil that marks them clearly while zoomed out, lighter when
// zoomed in so that the numbers stay readable.
constexpr engine::Color HIGHLIGHT_ZOOMED_OUT = engine::Color::FromBytes(112, 82, 168, 105);
constexpr engine::Color HIGHLIGHT_ZOOMED_IN = engine::Color::FromBytes(150, 130, 180, 95);

engine::GameObject& WorldObject(engine::Scene& scene, const char* name, engine::GameObject& parent,
                                int layer) {
  engine::GameObject& object = scene.CreateObject(name, &parent);
  object.SetLayer(layer);
  return object;
}

// The cameras clear nothing: the frame starts cleared to the paper colour (a plain fill, where a
// camera's clear is a blended quad of its whole view for the software renderer).
engine::Camera& AddCamera(engine::GameObject& object, int depth, int layer) {
  object.transform().SetPosition({0, 0, -10});
  auto& camera = object.AddComponent<engine::Camera>();
  camera.depth = depth;
  camera.cullingMask = 1u << layer;
  camera.clearBackground = false;
  return camera;
}

game::TileTemplate TileLook(const UiAssets& assets) {
  game::TileTemplate look;
  look.font = assets.BoldFont();
  // The digits stand about 55 % of the tile high (the font's digits are 0.56 of its line).
  look.characterHeight = 0.098f;
  look.labelColor = LABEL;
  look.highlight1 = HIGHLIGHT_ZOOMED_OUT;
  look.highlight2 = HIGHLIGHT_ZOOMED_IN;
  return look;
}

struct Hud {
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* column = nullptr;
  engine::RectTransform* bannerSpace = nullptr;
  std::vector<engine::RectTransform*> beside;
  game::EventHandler* catcher = nullptr;
  engine::GameObject* hint = nullptr;
  engine::Button* back = nullptr;
  board_hud::BoosterRow boosters;
  engine::RectTransform* boosterBar = nullptr;
  PaletteBar palette;
};

// The solid strip the booster buttons stand on, along the top of the palette (placed by the column).
engine::RectTransform& BoosterBar(engine::Scene& scene, engine::GameObject& column) {
  engine::GameObject& strip = scene.CreateObject("BoosterBar", &column);
  auto& rect = engine::RectTransform::Of(strip);
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({0, BoardColumn::BOOSTER_BAR_HEIGHT});
  auto& image = strip.AddComponent<engine::Image>();
  image.color = TOP_BAR;
  image.raycastTarget = true;
  engine::GameObject& edge = scene.CreateObject("Edge", &strip);
  auto& edgeRect = engine::RectTransform::Of(edge);
  edgeRect.SetAnchors({0, 1}, {1, 1});
  edgeRect.SetPivot({0.5f, 0});
  edgeRect.SetSizeDelta({0, 3});
  auto& edgeImage = edge.AddComponent<engine::Image>();
  edgeImage.color = TOP_BAR_EDGE;
  edgeImage.raycastTarget = false;
  return rect;
}

Hud BuildHud(const SceneContext& context, const UiAssets& assets, engine::GameObject& root) {
  engine::Scene& scene = context.scene;
  Hud hud;
  engine::GameObject& canvasObject = scene.CreateObject("BoardCanvas", &root);
  hud.canvas = &canvasObject.AddComponent<engine::Canvas>();
  hud.canvas->sortingOrder = canvas_layers::BOARD_SCREEN;
  // Under the banner's place: the palette strip's colour, so an empty place reads as part of the bar.
  engine::GameObject& bannerSpace = scene.CreateObject("BannerSpace", &canvasObject);
  hud.bannerSpace = &engine::RectTransform::Of(bannerSpace);
  auto& spaceImage = bannerSpace.AddComponent<engine::Image>();
  spaceImage.color = BANNER_SPACE;
  spaceImage.raycastTarget = false;
  // Beside the column on wide screens.
  for (float side : {0.0f, 1.0f}) {
    engine::GameObject& beside = scene.CreateObject(side == 0 ? "BesideLeft" : "BesideRight", &canvasObject);
    auto& rect = engine::RectTransform::Of(beside);
    rect.SetAnchors({side, 0}, {side, 1});
    rect.SetPivot({side, 0.5f});
    rect.SetSizeDelta({0, 0});
    auto& image = beside.AddComponent<engine::Image>();
    image.color = BESIDE_COLUMN;
    image.raycastTarget = false;
    hud.beside.push_back(&rect);
  }
  // The controls keep to the screen's safe area; the board itself may run under a cut-out.
  engine::GameObject& safeArea = window_parts::Stretch(scene, "SafeArea", canvasObject);
  safeArea.AddComponent<game::SafeAreaHelper>();
  engine::GameObject& column =
      window_parts::Place(scene, "Column", safeArea, {0.5f, 0.5f}, {BoardColumn::MAX_WIDTH, 1280});
  hud.column = &engine::RectTransform::Of(column);

  // A soft edge either side of the column, seen where the screen is wider than the column.
  for (float side : {0.0f, 1.0f}) {
    engine::GameObject& edge = scene.CreateObject(side == 0 ? "EdgeLeft" : "EdgeRight", &column);
    auto& rect = engine::RectTransform::Of(edge);
    rect.SetAnchors({side, 0}, {side, 1});
    rect.SetPivot({1 - side, 0.5f});
    rect.SetSizeDelta({COLUMN_EDGE_WIDTH, 0});
    auto& image = edge.AddComponent<engine::Image>();
    image.color = COLUMN_EDGE;
    image.raycastTarget = false;
  }
  // Drawing order is raycast order reversed: the catcher first, so everything else is above it.
  hud.catcher = &board_hud::BuildInputCatcher(scene, column);
  hud.hint = &board_hud::BuildZoomHint(scene, assets, column);
  // The top bar's backdrop: the counts stay readable over a zoomed-in board.
  engine::GameObject& bar = scene.CreateObject("TopBar", &column);
  auto& barRect = engine::RectTransform::Of(bar);
  barRect.SetAnchors({0, 1}, {1, 1});
  barRect.SetPivot({0.5f, 1});
  barRect.SetSizeDelta({0, board_hud::TOP_BAR_HEIGHT});
  auto& barImage = bar.AddComponent<engine::Image>();
  barImage.color = TOP_BAR;
  // A press on the bar is the bar's, as what lies under it cannot be seen.
  barImage.raycastTarget = true;
  engine::GameObject& barEdge = scene.CreateObject("Edge", &bar);
  auto& edgeRect = engine::RectTransform::Of(barEdge);
  edgeRect.SetAnchors({0, 0}, {1, 0});
  edgeRect.SetPivot({0.5f, 1});
  edgeRect.SetSizeDelta({0, 3});
  auto& edgeImage = barEdge.AddComponent<engine::Image>();
  edgeImage.color = TOP_BAR_EDGE;
  edgeImage.raycastTarget = false;
  hud.boosterBar = &BoosterBar(scene, column);
  hud.back = &board_hud::BuildBackButton(scene, assets, column);
  PictureProgressBar progress = BuildProgressImageSlider(scene, assets, column, board_hud::PROGRESS_BAR_SIZE);
  board_hud::PlaceProgressBar(*progress.bar);
  hud.boosters = board_hud::BuildBoosterRow(scene, assets, column);
  hud.palette = BuildPaletteBar(context, assets, column);
  return hud;
}

// The booster and flow controllers, as children of `root`, an object that is always active.
void BuildControllers(engine::Scene& scene, engine::GameObject& root, const UiAssets& assets, const Hud& hud,
                      game::Board& board, game::MainCamera& mainCamera, engine::GameObject& screenRoot,
                      BoardScreen& screen) {
  auto& bucket = scene.CreateObject("BucketController", &root).AddComponent<game::BucketController>();
  bucket.SetButton(hud.boosters.bucket, nullptr, assets.Sprite("icon_bucket.png"),
                   assets.Sprite("icon_bucket_selected.png"));
  auto& bomb = scene.CreateObject("BombController", &root).AddComponent<game::BombController>();
  bomb.SetButton(hud.boosters.bomb, nullptr, assets.Sprite("icon_bomb.png"),
                 assets.Sprite("icon_bomb_selected.png"));
  auto& help = scene.CreateObject("HelpController", &root).AddComponent<game::HelpController>();
  game::ConnectHelp(help, board, mainCamera);
  help.SetButton(hud.boosters.help);

  auto& controller = scene.CreateObject("GameController", &root).AddComponent<game::GameController>();
  controller.board = &board;
  controller.canvasMain = engine::Ref<engine::GameObject>(&screenRoot);
  controller.mainScreenObjects = engine::Ref<engine::GameObject>(&screenRoot);
  controller.buttonBack = engine::Ref<engine::GameObject>(&hud.back->gameObject());
  controller.lessonBlock = engine::Ref<engine::GameObject>(hud.hint);
  engine::Ref<BoardScreen> screenRef(screen);
  controller.showBoardScreen = [screenRef] {
    BoardScreen* s = screenRef.get();
    return s && s->Show();
  };
  controller.hideBoardScreen = [screenRef] {
    if (BoardScreen* s = screenRef.get()) s->Hide();
  };

  engine::Ref<game::GameController> controllerRef(controller);
  hud.back->onClick.AddListener(*hud.back, [controllerRef] {
    if (game::GameController* c = controllerRef.get()) c->OnMainBackClick(true);
  });
}

}  // namespace

BoardScreen& BuildBoardScreen(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir, context.scene);

  // Hidden from the start: nothing of the screen awakes (no singleton registers, no camera draws)
  // until a picture first opens.
  engine::GameObject& root = scene.CreateObject("BoardScreen");
  root.SetActive(false);
  auto& screen = root.AddComponent<BoardScreen>();
  // The booster and flow controllers stay awake beside the hidden screen: grants from the home
  // screen (present, daily bonus, reward window) reach their stocks before any picture opens.
  engine::GameObject& controllers = scene.CreateObject("BoardControllers");

  Hud hud = BuildHud(context, assets, root);
  screen.canvas = *hud.canvas;
  screen.lessonBlock = engine::Ref<engine::GameObject>(hud.hint);

  engine::GameObject& world = scene.CreateObject("BoardWorld", &root);
  AddCamera(WorldObject(scene, "FixedCamera", world, BACKDROP_LAYER), 0, BACKDROP_LAYER);
  engine::GameObject& cameraObject = WorldObject(scene, "BoardCamera", world, BOARD_LAYER);
  engine::Camera& boardCamera = AddCamera(cameraObject, 1, BOARD_LAYER);
  auto& zoom = cameraObject.AddComponent<game::CameraZoom>();
  zoom.camera = boardCamera;
  zoom.eventHandler = &hud.catcher->gameObject();
  auto& mainCamera = cameraObject.AddComponent<game::MainCamera>();
  mainCamera.mainCamera = boardCamera;
  mainCamera.cameraZoom = &zoom;
  mainCamera.lessonBlock = engine::Ref<engine::GameObject>(hud.hint);
  hud.catcher->mainCam = &mainCamera;
  screen.mainCamera = &mainCamera;

  auto& column = world.AddComponent<BoardColumn>();
  column.column = *hud.column;
  column.boardCamera = boardCamera;
  column.boosterRow = *hud.boosters.row;
  column.boosterBar = *hud.boosterBar;
  column.palette = engine::RectTransform::Of(hud.palette.bottomButtons->gameObject());
  column.bannerSpace = *hud.bannerSpace;
  for (engine::RectTransform* rect : hud.beside) column.beside.emplace_back(rect);

  engine::GameObject& fixedObject = *world.children().front();
  engine::Camera* fixedCamera = fixedObject.GetComponent<engine::Camera>();

  auto& pooler = WorldObject(scene, "TilePool", world, BOARD_LAYER).AddComponent<game::TilePooler>();
  pooler.tileTemplate = TileLook(assets);

  engine::GameObject& completeArt = WorldObject(scene, "CompleteArt", world, BOARD_LAYER);
  completeArt.AddComponent<engine::SpriteRenderer>();
  completeArt.SetActive(false);

  auto& effects = WorldObject(scene, "Effects", world, BOARD_LAYER).AddComponent<game::EffectsController>();
  effects.particleSprite = assets.Sprite("soft_circle.png");
  effects.layer = BOARD_LAYER;

  // The board last, inactive until Open has laid the screen out.
  engine::GameObject& boardObject = WorldObject(scene, "Board", world, BOARD_LAYER);
  boardObject.SetActive(false);
  auto& board = boardObject.AddComponent<game::Board>();
  game::BoardLinks links;
  links.backColor = TILE_BORDER;
  links.boardCam = boardCamera;
  if (fixedCamera) links.fixedCam = *fixedCamera;
  links.bottomButtons = hud.palette.bottomButtons;
  links.eventHandler = engine::Ref<engine::GameObject>(&hud.catcher->gameObject());
  links.mainCam = &mainCamera;
  links.tilePooler = &pooler;
  links.completeArt = engine::Ref<engine::GameObject>(&completeArt);
  screen.completeArt = engine::Ref<engine::GameObject>(&completeArt);
  screen.column = *hud.column;
  screen.boosters = engine::Ref<engine::GameObject>(&hud.boosters.row->gameObject());
  screen.boosterBar = engine::Ref<engine::GameObject>(&hud.boosterBar->gameObject());
  links.mainCanvasTr = *hud.column;
  // Fitted between the solid bars: the booster strip on the palette and the top bar.
  links.playMargin = BoardColumn::BOOSTER_BAR_HEIGHT;
  links.clearAbove = board_hud::TOP_BAR_HEIGHT;
  links.cameraZoom = &zoom;
  links.dataFolder = context.dataDir;
  board.Connect(std::move(links));
  mainCamera.board = &board;
  column.board = &board;
  // The keyboard's cursor tile, a ring over the tiles and their numbers.
  engine::GameObject& cursorObject = WorldObject(scene, "KeyboardCursor", boardObject, BOARD_LAYER);
  cursorObject.AddComponent<engine::MeshRenderer>().sortingOrder = KEYBOARD_CURSOR_ORDER;
  cursorObject.AddComponent<game::KeyboardCursor>().board = &board;
  screen.board = &board;
  screen.boardObject = engine::Ref<engine::GameObject>(&boardObject);

  BuildRemainingLocator(scene, assets, hud.column->gameObject(), board);
  BuildControllers(scene, controllers, assets, hud, board, mainCamera, root, screen);
  return screen;
}

}  // namespace app
