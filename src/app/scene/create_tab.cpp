/*
 * Builds the create tab as a canvas with a scrolling three-column grid, and adds one cell to it
 * for each picture made from a photo. BuildCreateTab makes the hidden canvas, with the plus button
 * as the first cell, and returns pointers for the caller to wire up. AddCreationCell then loads a
 * picture's files from the data folder and chooses what to show by its saved status. A click on
 * such a cell puts the loaded sprites and the name into GameState and asks the game controller to
 * open the board.
 */
#include "app/scene/create_tab.h"

#include "app/scene/board_hud.h"
#include "app/scene/board_screen.h"
#include "app/scene/built_in_picture.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/files/data_folders.h"
#include "engine/image/image_codec.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/game_state.h"
#include "game/core/item_status.h"
#include "game/create/creation_store.h"
#include "game/library/game_controller.h"

namespace app {
namespace {

constexpr int CREATE_TAB_SORTING_ORDER = 20;
constexpr engine::Color PAPER = engine::Color::FromBytes(253, 243, 232);
constexpr engine::Color PLUS_CARD = engine::Color::FromBytes(214, 204, 230);
constexpr float CELL = 210;
constexpr float GAP = 18;
// Pictures made here are at most 100 x 100; anything larger in the data folder is not ours.
constexpr engine::ImageLimits CREATION_LIMITS{
    .maxWidth = 512, .maxHeight = 512, .maxPixels = 512 * 512, .maxBytes = 4u << 20};

// Gives an empty sprite when there is no data folder, the name is not a plain file name, or the
// file cannot be loaded within the limits. Callers test the sprite, and the error text is not
// passed on.
engine::Sprite LoadSprite(const std::string& dataFolder, const std::string& file) {
  if (dataFolder.empty() || !engine::DataFolders::IsPlainFileName(file)) return {};
  std::string error;
  auto texture = engine::LoadImageFile(dataFolder + "/" + file, CREATION_LIMITS, &error);
  if (!texture) return {};
  // Without smoothing, the few pixels of such a picture keep hard edges when it is enlarged.
  texture->linearFilter = false;
  return engine::Sprite::FromTexture(std::move(texture));
}

}  // namespace

// The pointers in the result belong to objects owned by the scene, so they are good only as long
// as those objects exist.
CreateTab BuildCreateTab(const SceneContext& context, const UiAssets& assets) {
  using namespace window_parts;
  engine::Scene& scene = context.scene;
  CreateTab tab;
  engine::GameObject& root = scene.CreateObject("CreateTab");
  root.AddComponent<engine::Canvas>().sortingOrder = CREATE_TAB_SORTING_ORDER;
  Stretch(scene, "Background", root).AddComponent<engine::Image>().color = PAPER;
  engine::GameObject& column = Place(scene, "Column", root, {0.5f, 0.5f}, {720, 1280});
  tab.backButton = &board_hud::BuildBackButton(scene, assets, column);
  engine::GameObject& title = Place(scene, "Title", column, {0.5f, 1}, {420, 90});
  engine::RectTransform::Of(title).SetAnchoredPosition({0, -165});
  AddLabel(title, assets, "My pictures", 52, INK);

  engine::GameObject& view = scene.CreateObject("CreateList", &column);
  auto& viewRect = engine::RectTransform::Of(view);
  viewRect.SetAnchors({0, 0}, {1, 1});
  // In the 720 x 1280 column this gives a view of 680 x 1040. Moving it down by half of the 240
  // leaves the whole free strip at the top, for the back button and title.
  viewRect.SetSizeDelta({-40, -240});
  viewRect.SetAnchoredPosition({0, -120});
  // Nearly clear, with an alpha of 1 in 255: the image is there to give the mask its shape and to
  // catch drags between the cells.
  view.AddComponent<engine::Image>().color = engine::Color::FromBytes(255, 255, 255, 1);
  view.AddComponent<engine::Mask>().showMaskGraphic = false;
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.horizontal = false;

  engine::GameObject& gridObject = scene.CreateObject("CreateGrid", &view);
  auto& gridRect = engine::RectTransform::Of(gridObject);
  gridRect.SetAnchors({0, 1}, {1, 1});
  // Hung from its top edge, so the grid grows downwards as rows are added.
  gridRect.SetPivot({0.5f, 1});
  gridRect.SetSizeDelta({0, 0});
  auto& grid = gridObject.AddComponent<engine::GridLayoutGroup>();
  grid.columns = 3;
  grid.cellSize = {CELL, CELL};
  grid.spacing = {GAP, GAP};
  // Centres the three columns in the 680 wide view: 680 - 630 - 36 leaves 14, which is 7 on either
  // side.
  grid.padding.left = grid.padding.right = (680 - 3 * CELL - 2 * GAP) / 2;
  grid.padding.top = 10;
  // The height follows the rows, which gives the scroll view its range; the width stays that of
  // the view.
  gridObject.AddComponent<engine::ContentSizeFitter>().fitHeight = true;
  scroll.content = gridRect;

  // The fixed first cell.
  engine::GameObject& plus = scene.CreateObject("CreateButton", &gridObject);
  engine::RectTransform::Of(plus);
  AddCard(plus, assets, PLUS_CARD);
  tab.createButton = &plus.AddComponent<engine::Button>();
  tab.createButton->feedback = engine::Button::Feedback::Scale;
  engine::GameObject& plusLabel = Stretch(scene, "Label", plus);
  AddLabel(plusLabel, assets, "+", 140, engine::Color::White());

  root.SetActive(false);
  tab.root = &root;
  tab.grid = &gridRect;
  return tab;
}

// Sprites and status are read once, when the cell is made, so a cell already in the grid does not
// follow later changes to the files or the status.
void AddCreationCell(engine::Scene& scene, const UiAssets& assets, engine::GameObject& grid,
                     const std::string& dataFolder, const std::string& pictureName) {
  engine::GameObject& cell = scene.CreateObject(pictureName, &grid);
  engine::RectTransform::Of(cell);
  window_parts::AddCard(cell, assets, engine::Color::White());
  auto& button = cell.AddComponent<engine::Button>();
  button.feedback = engine::Button::Feedback::Scale;
  engine::GameObject& pictureObject = window_parts::Stretch(scene, "Picture", cell);
  engine::RectTransform::Of(pictureObject).SetSizeDelta({-30, -30});
  auto& picture = pictureObject.AddComponent<engine::Image>();
  picture.raycastTarget = false;
  picture.preserveAspect = true;

  // Collects what a click needs. The listener below keeps its own copy, so opening the picture
  // does not load the files again.
  BuiltInPicture shown;
  shown.name = pictureName;
  shown.color = LoadSprite(dataFolder, game::CreationStore::ColorFileName(pictureName));
  shown.gray = LoadSprite(dataFolder, game::CreationStore::GrayFileName(pictureName));
  const std::string status = game::ItemStatus::Read(pictureName);
  // A finished picture shows its colours, one being painted shows the saved image named after it,
  // and any other status shows the gray version.
  if (status == game::ItemStatus::COMPLETE) {
    picture.sprite = shown.color;
  } else if (status == game::ItemStatus::PAINTING) {
    picture.sprite = LoadSprite(dataFolder, pictureName + ".png");
    // The saved image may be absent or unreadable even though painting has begun; the gray version
    // then stands in.
    if (!picture.sprite) picture.sprite = shown.gray;
  } else {
    picture.sprite = shown.gray;
  }
  // An image without a sprite is drawn as a plain block of its colour, so it is made clear and
  // only the white card remains.
  if (!picture.sprite) picture.color = engine::Color::Clear();
  engine::GameObject& badge = window_parts::Place(scene, "CompleteBadge", cell, {1, 0}, {70, 70});
  engine::RectTransform::Of(badge).SetAnchoredPosition({-34, 34});
  window_parts::AddSprite(badge, assets, "icon_finished.png").raycastTarget = false;
  badge.SetActive(status == game::ItemStatus::COMPLETE);

  button.onClick.AddListener(button, [&scene, shown] {
    // Both versions are needed to open the board. If either failed to load, the cell stays in the
    // list and a click only logs a warning.
    if (!shown.color || !shown.gray) {
      engine::Log::Warning("create tab: the files of " + shown.name + " are missing");
      return;
    }
    if (engine::GameObject* tab = scene.FindByPath("/CreateTab")) tab->SetActive(false);
    // GameState has to be filled before GotoMainScreen is called, because the board opens the
    // picture named there.
    game::GameState::colorImage = shown.color;
    game::GameState::grayImage = shown.gray;
    game::GameState::libraryItemName = shown.name;
    if (game::GameController* controller = game::GameController::instance.get()) controller->GotoMainScreen();
  });
}

}  // namespace app
