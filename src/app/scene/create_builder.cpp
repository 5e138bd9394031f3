/*
 * Fills the home screen's create tab and joins it to the edit view and the gallery picker through
 * one CreateFlow component. The parts are built first, then the flow receives references to them,
 * and last come the callbacks that lead back into the flow: the create cell, the edit view's back
 * button and a file dropped without a pick. The controller and the flow end up referring to each
 * other. The controller's tabContents and createGridLayout must therefore be filled before this
 * runs.
 */
#include "app/scene/create_builder.h"

#include "app/scene/board_screen_builder.h"
#include "app/scene/create_screen_builder.h"
#include "app/scene/create_tab_builder.h"
#include "app/scene/gallery_window_builder.h"
#include "app/scene/ui_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/create/create_flow.h"
#include "game/create/create_manager.h"
#include "game/library/game_controller.h"
#include "services/gallery/in_game_gallery.h"

namespace app {
namespace {

// Zero-based index into tabContents, so the tab is found only when that list has at least three
// entries. The same number goes to SetFooterActive and DoTab.
constexpr int CREATE_TAB = 2;

}  // namespace

void BuildCreate(const SceneContext& context, game::GameController& controller) {
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir, context.scene);
  engine::GameObject* tab =
      controller.tabContents.size() > CREATE_TAB ? controller.tabContents[CREATE_TAB].get() : nullptr;
  engine::GridLayoutGroup* grid = controller.createGridLayout.get();
  // Tested before anything is built, so a home screen lacking either part gets no edit view,
  // gallery window or flow.
  if (!tab || !grid) {
    engine::Log::Error("create tab: the home screen has no create tab to fill");
    return;
  }
  engine::Button& createButton = BuildCreateButton(scene, assets, grid->gameObject());
  game::CreateManager& manager = BuildCreateScreen(context, assets);
  services::InGameGallery& gallery = BuildGalleryWindow(context, assets);

  auto& flow = scene.CreateObject("CreateFlow").AddComponent<game::CreateFlow>();
  flow.createListItems = engine::Ref<engine::GameObject>(tab);
  flow.createScreen = engine::Ref<engine::GameObject>(&manager.gameObject());
  flow.createManager = manager;
  flow.createGridLayout = engine::RectTransform::Of(grid->gameObject());
  flow.gallery = engine::Ref<services::GalleryPicker>(&gallery);
  // The callbacks run long after this function has returned, so they keep Refs and ask get() on
  // each call.
  engine::Ref<game::GameController> controllerRef(controller);
  flow.makeItem = [controllerRef](engine::GameObject& gridObject, const std::string& name) {
    if (game::GameController* c = controllerRef.get()) AddCreationItem(*c, gridObject, name);
  };
  controller.createFlow = engine::Ref<game::CreateFlow>(flow);

  engine::Ref<game::CreateFlow> flowRef(flow);
  createButton.onClick.AddListener(createButton, [flowRef] {
    if (auto* f = flowRef.get()) f->OnCreateButtonClick();
  });
  if (engine::GameObject* back = manager.gameObject().FindChild("Column/BackButton")) {
    if (auto* button = back->GetComponent<engine::Button>())
      button->onClick.AddListener(*button, [flowRef] {
        if (auto* f = flowRef.get()) f->OnBackFromCreateScreen();
      });
  }

  // Apply's way to the board: the picture GameState names opens at once, with no thumbnail of
  // another picture left as the one on the board.
  engine::Ref<engine::GameObject> screenRef(&manager.gameObject());
  manager.gotoMainScreen = [screenRef, controllerRef] {
    if (engine::GameObject* s = screenRef.get()) s->SetActive(false);
    if (game::GameController* c = controllerRef.get()) {
      c->currentLibraryItem.reset();
      c->GotoMainScreen();
    }
  };

  // A file dropped on the window outside a pick starts the edit view with it from the create tab,
  // while the home screen is up (never over a picture being painted).
  gallery.onUnaskedDrop = [&scene, flowRef, controllerRef](const std::string& path) {
    // The screens are looked up at each drop, so the answer follows what is showing then. If no
    // board is found, the home screen alone decides.
    game::GameController* c = controllerRef.get();
    engine::GameObject* home = c ? c->canvasHome.get() : nullptr;
    BoardScreen* board = BoardScreen::Find(scene);
    if (!c || !home || !home->activeInHierarchy() || (board && board->IsOpen())) {
      engine::Log::Info("gallery: a dropped file is ignored away from the home screen: " + path);
      return;
    }
    game::CreateFlow* f = flowRef.get();
    if (!f) return;
    // The create tab comes forward before the edit view starts; both calls are skipped when it is
    // already current.
    if (c->currentTab != CREATE_TAB) {
      c->SetFooterActive(CREATE_TAB);
      c->DoTab(CREATE_TAB);
    }
    f->OnImagePicked(path, -1);
  };
}

}  // namespace app
