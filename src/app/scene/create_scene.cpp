/*
 * Joins a create tab with a canvas of its own, the edit view and the gallery picker through one
 * CreateFlow component. Clicks and dropped files go into the flow, and the flow acts on the
 * screens through the references and callbacks set here. Leaving the tab shows the given home
 * object again, while applying a picture hides both create canvases and hands over to the game
 * controller. That controller is looked up through its global instance at the moment of use.
 */
#include "app/scene/create_scene.h"

#include "app/scene/board_screen.h"
#include "app/scene/built_in_picture.h"
#include "app/scene/create_screen.h"
#include "app/scene/create_tab.h"
#include "app/scene/gallery_window.h"
#include "app/scene/ui_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_state.h"
#include "game/create/create_flow.h"
#include "game/create/create_manager.h"
#include "game/library/game_controller.h"
#include "services/gallery/in_game_gallery.h"

namespace app {

void BuildCreate(const SceneContext& context, engine::GameObject* home) {
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir, context.scene);
  CreateTab tab = BuildCreateTab(context, assets);
  game::CreateManager& manager = BuildCreateScreen(context, assets);
  services::InGameGallery& gallery = BuildGalleryWindow(context, assets);

  auto& flow = scene.CreateObject("CreateFlow").AddComponent<game::CreateFlow>();
  flow.createListItems = engine::Ref<engine::GameObject>(tab.root);
  flow.createScreen = engine::Ref<engine::GameObject>(&manager.gameObject());
  flow.createManager = manager;
  flow.createGridLayout = *tab.grid;
  flow.gallery = engine::Ref<services::GalleryPicker>(&gallery);
  // A string of its own, which makeItem copies along with the assets, so new cells do not depend
  // on the context still existing. The scene is held by reference and has to outlive the flow.
  const std::string dataFolder = context.dataDir;
  flow.makeItem = [&scene, assets, dataFolder](engine::GameObject& grid, const std::string& name) {
    AddCreationCell(scene, assets, grid, dataFolder, name);
  };
  engine::Ref<engine::GameObject> homeRef(home);
  engine::Ref<engine::GameObject> tabRef(tab.root);
  // The tab's back button below goes through this callback too, so leaving works the same way
  // whether the flow or the button asks for it.
  flow.leaveTab = [tabRef, homeRef] {
    if (engine::GameObject* t = tabRef.get()) t->SetActive(false);
    if (engine::GameObject* h = homeRef.get()) h->SetActive(true);
  };

  engine::Ref<game::CreateFlow> flowRef(flow);
  tab.createButton->onClick.AddListener(*tab.createButton, [flowRef] {
    if (auto* f = flowRef.get()) f->OnCreateButtonClick();
  });
  tab.backButton->onClick.AddListener(*tab.backButton, [flowRef] {
    if (auto* f = flowRef.get(); f && f->leaveTab) f->leaveTab();
  });
  if (engine::GameObject* back = manager.gameObject().FindChild("Column/BackButton")) {
    if (auto* button = back->GetComponent<engine::Button>())
      button->onClick.AddListener(*button, [flowRef] {
        if (auto* f = flowRef.get()) f->OnBackFromCreateScreen();
      });
  }

  // The game controller's way to the board: the picture GameState names opens at once.
  engine::Ref<engine::GameObject> screenRef(&manager.gameObject());
  manager.gotoMainScreen = [&scene, tabRef, screenRef] {
    // Both canvases are hidden before the switch, because the tab is a separate root object and
    // hiding the edit view would leave it showing.
    if (engine::GameObject* s = screenRef.get()) s->SetActive(false);
    if (engine::GameObject* t = tabRef.get()) t->SetActive(false);
    // GameState names the new picture; the board opens it as it opens a thumbnail's.
    if (game::GameController* controller = game::GameController::instance.get()) controller->GotoMainScreen();
  };

  // A file dropped on the window outside a pick starts the edit view with it, unless a picture is
  // being painted.
  gallery.onUnaskedDrop = [&scene, flowRef](const std::string& path) {
    // With no board in the scene the drop is accepted. Only an open board turns it away.
    BoardScreen* board = BoardScreen::Find(scene);
    if (board && board->IsOpen()) {
      engine::Log::Info("gallery: a dropped file is ignored while a picture is open: " + path);
      return;
    }
    if (auto* f = flowRef.get()) f->OnImagePicked(path, -1);
  };
}

}  // namespace app
