#include "app/scene/home_screen_builder.h"

#include <memory>
#include <string>
#include <vector>

#include "app/scene/canvas_layers.h"
#include "app/scene/library_header_builder.h"
#include "app/scene/library_item_builder.h"
#include "app/scene/palette_bar_builder.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/board/palette/progress_slider.h"
#include "game/library/footer_button.h"
#include "game/library/game_controller.h"
#include "game/library/map_link.h"
#include "game/map/map_controller.h"

namespace app {
namespace {

using namespace window_parts;

// Canvas units.
constexpr float FOOTER_HEIGHT = 170;
constexpr float TOP_HEIGHT = 230;
constexpr engine::Vec2 GRID_SPACING{60, 24};
constexpr float GRID_PADDING = 40;
// The start button floats over the own-works tab, its top this far above the tab's bottom: while
// it shows, the grid ends that much lower, so its last row scrolls clear of the button.
constexpr float START_BUTTON_Y = 110, START_BUTTON_HEIGHT = 140;
constexpr float UNDER_START_BUTTON = START_BUTTON_Y + START_BUTTON_HEIGHT / 2;

// Behind everything until the map's level scene draws there: a bright sky.
constexpr engine::Color SKY = engine::Color::FromBytes(198, 230, 247);
constexpr engine::Color FOOTER = engine::Color::FromBytes(255, 255, 255, 245);
constexpr engine::Color FOOTER_EDGE = engine::Color::FromBytes(226, 216, 240);
constexpr engine::Color TAB_ON = engine::Color::FromBytes(136, 84, 208);
constexpr engine::Color TAB_OFF = engine::Color::FromBytes(160, 148, 176);
constexpr engine::Color PAPER = engine::Color::FromBytes(253, 243, 232);

struct Tab {
  engine::GameObject* root = nullptr;
  engine::GameObject* grid = nullptr;
};

engine::RectTransform& StretchBetween(engine::GameObject& o, float bottom, float top) {
  auto& rect = engine::RectTransform::Of(o);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({0, -(bottom + top)});
  rect.SetAnchoredPosition({0, (bottom - top) * 0.5f});
  return rect;
}

// A vertical scroll view filling the tab area, its content the named grid.
Tab BuildTab(engine::Scene& scene, engine::GameObject& area, const std::string& name,
             const std::string& gridName) {
  engine::GameObject& view = Stretch(scene, name, area);
  // The viewport takes drags between thumbnails; it clips but draws nothing of its own. The level
  // scene shows through it, so its presses also reach the map camera, which pans and zooms there.
  auto& hit = view.AddComponent<engine::Image>();
  hit.color = engine::Color::Clear();
  hit.passesPressToWorld = true;
  view.AddComponent<engine::Mask>().showMaskGraphic = false;
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.horizontal = false;
  scroll.vertical = true;

  engine::GameObject& grid = scene.CreateObject(gridName, &view);
  auto& rect = engine::RectTransform::Of(grid);
  rect.SetAnchors({0.5f, 1}, {0.5f, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetAnchoredPosition({0, 0});
  auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
  layout.spacing = GRID_SPACING;
  layout.padding.top = GRID_PADDING;
  layout.padding.bottom = GRID_PADDING;
  layout.cellSize = {game::GameController::CELL_WIDTH, game::GameController::CELL_HEIGHT};
  grid.AddComponent<engine::ContentSizeFitter>().fitHeight = true;
  scroll.content = rect;
  return {&view, &grid};
}

game::FooterButton& BuildFooterButton(engine::Scene& scene, const UiAssets& assets,
                                      engine::GameObject& footer, int index, const std::string& icon,
                                      const engine::Message& label) {
  engine::GameObject& o = scene.CreateObject("FooterButton_" + std::to_string(index), &footer);
  auto& rect = engine::RectTransform::Of(o);
  const float left = static_cast<float>(index) / 3, right = static_cast<float>(index + 1) / 3;
  rect.SetAnchors({left, 0}, {right, 1});
  rect.SetSizeDelta({0, 0});
  // The whole third of the footer takes the tap.
  o.AddComponent<engine::Image>().color = engine::Color::Clear();
  auto& button = o.AddComponent<engine::Button>();
  button.feedback = engine::Button::Feedback::Scale;

  engine::GameObject& iconObject = Place(scene, "Icon", o, {0.5f, 0.62f}, {96, 96});
  auto& iconImage = AddSprite(iconObject, assets, icon);
  iconImage.raycastTarget = false;
  engine::GameObject& text = Place(scene, "Label", o, {0.5f, 0.2f}, {300, 50});
  engine::Text& labelText = AddLabel(text, assets, label, 36, TAB_OFF);

  auto& footerButton = o.AddComponent<game::FooterButton>();
  footerButton.icon = engine::Ref<engine::Image>(iconImage);
  footerButton.text = engine::Ref<engine::Text>(labelText);
  footerButton.colorOn = TAB_ON;
  footerButton.colorOff = TAB_OFF;
  engine::Ref<game::FooterButton> ref(footerButton);
  button.onClick.AddListener(button, [ref] {
    if (game::FooterButton* b = ref.get()) b->OnClick();
  });
  return footerButton;
}

engine::GameObject& BuildNoWork(engine::Scene& scene, const UiAssets& assets, engine::GameObject& tab) {
  // Wide enough that the longer line keeps clear of the card's rounded edges.
  engine::GameObject& card = Place(scene, "NoWork", tab, {0.5f, 0.6f}, {620, 420});
  AddCard(card, assets, engine::Color::FromBytes(255, 255, 255, 235)).raycastTarget = false;
  engine::GameObject& icon = Place(scene, "Icon", card, {0.5f, 0.68f}, {150, 150});
  AddSprite(icon, assets, "icon_tab_works.png").raycastTarget = false;
  engine::GameObject& title = Place(scene, "Title", card, {0.5f, 0.36f}, {500, 70});
  AddLabel(title, assets, engine::Msg("No works yet"), 50, INK);
  engine::GameObject& line = Place(scene, "Text", card, {0.5f, 0.17f}, {540, 60});
  AddLabel(line, assets, engine::Msg("Pictures you paint appear here"), 34, SOFT_INK);
  card.SetActive(false);
  return card;
}

engine::GameObject& BuildLoadImage(engine::Scene& scene, const UiAssets& assets, engine::GameObject& root) {
  engine::GameObject& load = Stretch(scene, "LoadImage", root);
  load.AddComponent<engine::Image>().color = PAPER;
  AddLabel(Place(scene, "Title", load, {0.5f, 0.6f}, {700, 200}), assets,
           engine::Message::Verbatim("Hueville"), 150, INK);
  AddLabel(Place(scene, "Text", load, {0.5f, 0.5f}, {700, 80}), assets, engine::Msg("Loading your town..."),
           52, SOFT_INK);
  return load;
}

}  // namespace

void BuildHomeScreen(const SceneContext& context, game::GameController& controller) {
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir, context.scene);
  // The sky is the clear colour: a full-screen image would cost the software renderer of
  // headless runs several milliseconds a frame, and would hide the level scene.
  engine::Renderer::Get(scene).clearColor = SKY;

  engine::GameObject& root = scene.CreateObject("HomeScreen");
  root.AddComponent<engine::Canvas>().sortingOrder = canvas_layers::HOME_SCREEN;

  engine::GameObject& area = scene.CreateObject("Tabs", &root);
  StretchBetween(area, FOOTER_HEIGHT, TOP_HEIGHT);
  Tab library = BuildTab(scene, area, "LibraryTab", "LibraryGrid");
  Tab works = BuildTab(scene, area, "MyWorkTab", "MyWorkGrid");
  Tab create = BuildTab(scene, area, "CreateTab", "CreateGrid");
  // The library's search and category chips lie over its grid, which starts below them.
  const float headerHeight = BuildLibraryHeader(scene, assets, *library.root, *library.grid, controller);
  library.grid->GetRequiredComponent<engine::GridLayoutGroup>().padding.top = GRID_PADDING + headerHeight;
  engine::GameObject& nowork = BuildNoWork(scene, assets, *works.root);
  // While the start button floats over the tabs, their grids end above it.
  for (const Tab* tab : {&works, &create})
    tab->grid->GetRequiredComponent<engine::GridLayoutGroup>().padding.bottom =
        GRID_PADDING + UNDER_START_BUTTON;

  // The top: the map button at the left, the level's progress in the middle, and at the right,
  // under the gold display, the corner that holds the settings button.
  engine::GameObject& mapObject = Place(scene, "MapButton", root, {0, 1}, {130, 130});
  mapObject.GetComponent<engine::RectTransform>()->SetAnchoredPosition({100, -95});
  AddCard(mapObject, assets, engine::Color::White());
  engine::GameObject& mapIcon = Place(scene, "Icon", mapObject, {0.5f, 0.5f}, {100, 100});
  AddSprite(mapIcon, assets, "icon_map.png").raycastTarget = false;
  auto& mapButton = mapObject.AddComponent<engine::Button>();
  mapButton.feedback = engine::Button::Feedback::Scale;
  mapButton.onClick.AddListener(mapButton, [] {
    if (game::MapController* map = game::map_link::Map()) map->OpenMap();
  });
  engine::GameObject& settingsCorner = Place(scene, "SettingsCorner", root, {1, 1}, {120, 120});
  settingsCorner.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-98, -200});

  engine::GameObject& top = scene.CreateObject("LevelBar", &root);
  // Along the top edge, whatever the canvas's height.
  auto& topRect = engine::RectTransform::Of(top);
  topRect.SetAnchors({0, 1}, {1, 1});
  topRect.SetPivot({0.5f, 1});
  topRect.SetSizeDelta({0, TOP_HEIGHT});
  // Below the row of the map button and the gold display.
  LevelProgressBar progress = BuildProgressSlider(scene, assets, top, {340, 36});
  progress.bar->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -80});

  engine::GameObject& footer = scene.CreateObject("Footer", &root);
  auto& footerRect = engine::RectTransform::Of(footer);
  footerRect.SetAnchors({0, 0}, {1, 0});
  footerRect.SetPivot({0.5f, 0});
  footerRect.SetSizeDelta({0, FOOTER_HEIGHT});
  auto& footerImage = footer.AddComponent<engine::Image>();
  footerImage.color = FOOTER;
  game::FooterButton& tab0 =
      BuildFooterButton(scene, assets, footer, 0, "icon_tab_library.png", engine::Msg("Library"));
  game::FooterButton& tab1 =
      BuildFooterButton(scene, assets, footer, 1, "icon_tab_works.png", engine::Msg("My works"));
  game::FooterButton& tab2 =
      BuildFooterButton(scene, assets, footer, 2, "icon_tab_create.png", engine::MsgC("tab", "Create"));
  // After the buttons: a button's tab is its place among the footer's children.
  engine::GameObject& edge = scene.CreateObject("Edge", &footer);
  auto& edgeRect = engine::RectTransform::Of(edge);
  edgeRect.SetAnchors({0, 1}, {1, 1});
  edgeRect.SetPivot({0.5f, 0});
  edgeRect.SetSizeDelta({0, 4});
  auto& edgeImage = edge.AddComponent<engine::Image>();
  edgeImage.color = FOOTER_EDGE;
  edgeImage.raycastTarget = false;

  engine::Button& start = TextButton(scene, "StartGameButton", root, assets, "button_primary.png",
                                     engine::Msg("Play"), {0.5f, 0}, {420, START_BUTTON_HEIGHT});
  start.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
      {0, FOOTER_HEIGHT + START_BUTTON_Y});
  engine::Ref<game::GameController> controllerRef(controller);
  engine::Ref<engine::GameObject> startRef(start.gameObject());
  const std::vector<engine::Ref<engine::GridLayoutGroup>> paddedGrids = {
      engine::Ref<engine::GridLayoutGroup>(works.grid->GetRequiredComponent<engine::GridLayoutGroup>()),
      engine::Ref<engine::GridLayoutGroup>(create.grid->GetRequiredComponent<engine::GridLayoutGroup>())};
  // The start button's press: the library of the current level, shown in its tab.
  controller.startGameActions = [controllerRef, startRef, paddedGrids] {
    game::GameController* c = controllerRef.get();
    if (!c) return;
    c->ClickStartButton();
    if (engine::GameObject* s = startRef.get()) s->SetActive(false);
    for (const auto& grid : paddedGrids)
      if (engine::GridLayoutGroup* g = grid.get()) g->padding.bottom = GRID_PADDING;
    c->SetFooterActive(0);
  };
  start.onClick.AddListener(start, [controllerRef] {
    if (game::GameController* c = controllerRef.get(); c && c->startGameActions) c->startGameActions();
  });
  // The library tab chosen before Play shows the level's library as Play would, rather than only
  // the catalogue's pictures under the start button.
  if (auto* libraryButton = tab0.gameObject().GetComponent<engine::Button>())
    libraryButton->onClick.AddListener(*libraryButton, [controllerRef, startRef] {
      game::GameController* c = controllerRef.get();
      engine::GameObject* s = startRef.get();
      if (c && c->startGameActions && s && s->activeSelf()) c->startGameActions();
    });
  // The map's ways into the library: a level chosen there shows its library as Play does, and the
  // locked-level notice opens the next unfinished picture of it.
  if (game::MapController* map = game::map_link::Map()) {
    map->gameLink.clickStartButton = [controllerRef] {
      if (game::GameController* c = controllerRef.get(); c && c->startGameActions) c->startGameActions();
    };
    map->gameLink.openRandomLevel = [controllerRef] {
      if (game::GameController* c = controllerRef.get()) c->OpenRandomLevel();
    };
    map->gameLink.countFinishItemsBeforeOpenNextLevel = [controllerRef] {
      const game::GameController* c = controllerRef.get();
      return c ? c->GetCountFinishItemsBeforeOpenNextLevel()
               : game::MapController::DEFAULT_COUNT_FINISH_ITEMS_BEFORE_OPEN_NEXT_LEVEL;
    };
  }

  engine::GameObject& load = BuildLoadImage(scene, assets, root);

  controller.canvasHome = engine::Ref<engine::GameObject>(root);
  controller.footerbuttons = {engine::Ref<game::FooterButton>(tab0), engine::Ref<game::FooterButton>(tab1),
                              engine::Ref<game::FooterButton>(tab2)};
  controller.tabContents = {engine::Ref<engine::GameObject>(library.root),
                            engine::Ref<engine::GameObject>(works.root),
                            engine::Ref<engine::GameObject>(create.root)};
  controller.gridLayout =
      engine::Ref<engine::GridLayoutGroup>(library.grid->GetComponent<engine::GridLayoutGroup>());
  controller.myWorkGridLayout =
      engine::Ref<engine::GridLayoutGroup>(works.grid->GetComponent<engine::GridLayoutGroup>());
  controller.createGridLayout =
      engine::Ref<engine::GridLayoutGroup>(create.grid->GetComponent<engine::GridLayoutGroup>());
  controller.nowork = engine::Ref<engine::GameObject>(nowork);
  controller.mapButton = engine::Ref<engine::GameObject>(mapObject);
  controller.startGameButton = engine::Ref<engine::Button>(start);
  controller.loadImage = engine::Ref<engine::GameObject>(load);
  controller.dataFolder = context.dataDir;
  controller.cacheFolder = context.cacheDir;
  // The catalogue: a fresh download's thumbnails wait here, out of sight, until their images are in.
  engine::GameObject& downloading = scene.CreateObject("DownloadingItems", &root);
  downloading.SetActive(false);
  controller.downloadingItemsTr = engine::Ref<engine::GameObject>(downloading);
  controller.startCatalogueDownload = [controllerRef] {
    if (game::GameController* c = controllerRef.get()) c->StartCatalogueDownload();
  };
  controller.addCataloguePictures = [controllerRef] {
    if (game::GameController* c = controllerRef.get()) c->AddCataloguePictures();
  };
  // One set of interface art for every thumbnail: each badge's file is decoded once.
  auto itemAssets = std::make_shared<UiAssets>(context.assetDir, context.scene);
  controller.libraryItemTemplate = [&scene, itemAssets](engine::GameObject& parent,
                                                        const std::string& itemName) -> game::LibraryItem& {
    return BuildLibraryItem(scene, *itemAssets, parent, itemName);
  };
  if (progress.controller) {
    progress.controller->countLevels = [controllerRef] {
      game::GameController* c = controllerRef.get();
      return c ? c->GetCountLevels() : 0;
    };
    progress.controller->countCompleteLevels = [controllerRef] {
      game::GameController* c = controllerRef.get();
      return c ? c->GetCountCompleteLevels() : 0;
    };
  }
}

}  // namespace app
