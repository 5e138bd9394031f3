/*
 * Takes a photo from the gallery to the edit view in steps that finish later: a button press
 * schedules the pick, the pick's callback brings a path, and the loader's callback brings a
 * texture. Only then does the list give way to the edit view, so a cancelled pick or a failed load
 * leaves the current view in place. Callbacks hold a Ref and go on only if it still yields the
 * flow. The tab click rebuilds the grid from the stored names.
 */
#include "game/create/create_flow.h"

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/create/create_manager.h"
#include "game/create/creation_store.h"
#include "game/dialogs/toast.h"
#include "game/shell/sound.h"
#include "game/shell/timer.h"
#include "services/gallery/gallery_picker.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void CreateFlow::OnCreateTabClick() {
  SetActive(createListItems, true);
  SetActive(createScreen, false);
  engine::RectTransform* grid = createGridLayout.get();
  if (!grid) return;
  engine::GameObject& gridObject = grid->gameObject();
  std::vector<engine::GameObject*> old;
  // Starts at 1 because child 0 is the fixed cell: of [cell, a, b] only a and b go. Collecting
  // them first keeps the removal loop from walking the child list while it changes it.
  for (std::size_t i = 1; i < gridObject.children().size(); ++i)
    old.push_back(gridObject.children()[i].get());
  // Out of the layout at once; the objects themselves go at the end of the frame.
  for (engine::GameObject* child : old) {
    child->SetActive(false);
    scene().Destroy(*child);
  }
  const engine::Prefs* prefs = scene().GetService<engine::Prefs>();
  const std::vector<std::string> names = prefs ? CreationStore::List(*prefs) : std::vector<std::string>{};
  if (makeItem)
    for (const std::string& name : names) makeItem(gridObject, name);
  // The placeholder sits behind the fixed cell, so the next tab click removes it like a picture's
  // entry.
  if (names.empty()) engine::RectTransform::Of(scene().CreateObject("Empty", &gridObject));
}

void CreateFlow::OnCreateButtonClick() {
  if (Sound* sound = Sound::TryInstance()) sound->PlayButton(Sound::Button::Default);
  engine::Ref<CreateFlow> self(*this);
  Timer::Schedule(this, 0, [self] {
    if (CreateFlow* flow = self.get()) flow->PickImage(-1);
  });
}

void CreateFlow::OnBackFromCreateScreen() {
  SetActive(createListItems, true);
  SetActive(createScreen, false);
}

void CreateFlow::PickImage(int maxSize) {
  services::GalleryPicker* picker = gallery.get();
  if (!picker) {
    engine::Log::Warning("CreateFlow: no gallery to pick from");
    return;
  }
  engine::Ref<CreateFlow> self(*this);
  auto permission =
      picker->PickImage(PICK_TITLE, PICK_MIME, maxSize, [self, maxSize](std::optional<std::string> path) {
        if (CreateFlow* flow = self.get()) flow->OnImagePicked(path, maxSize);
      });
  engine::Log::Info(std::string("Permission result: ") + services::GalleryPicker::PermissionName(permission));
}

void CreateFlow::OnImagePicked(const std::optional<std::string>& path, int maxSize) {
  engine::Log::Info("Image path: " + (path ? *path : std::string("null")));
  if (!path) return;
  services::GalleryPicker* picker = gallery.get();
  if (!picker) {
    // A null texture sends this case down the same path as a failed load, toast included.
    OnImageLoaded(*path, nullptr, "no gallery");
    return;
  }
  // Decoded off the main thread: a photo that would hang its decoder is given up, not waited for.
  engine::Ref<CreateFlow> self(*this);
  // The callback keeps its own copy of the path, since the reference passed in may be gone when
  // loading ends.
  picker->LoadImageAtPathLater(
      *path, maxSize,
      [self, file = *path](std::shared_ptr<engine::Texture> texture, const std::string& reason) {
        if (CreateFlow* flow = self.get()) flow->OnImageLoaded(file, std::move(texture), reason);
      });
}

void CreateFlow::OnImageLoaded(const std::string& path, std::shared_ptr<engine::Texture> texture,
                               const std::string& reason) {
  if (!texture) {
    engine::Log::Warning("Couldn't load texture from " + path + (reason.empty() ? "" : " (" + reason + ")"));
    Toast::Show(LOAD_FAILED, LOAD_FAILED_SECONDS);
    return;
  }
  SetActive(createListItems, false);
  // Showing the edit view runs its reset first, also when a dropped photo replaces the one shown.
  SetActive(createScreen, false);
  SetActive(createScreen, true);
  // Has to follow the activation: OnEnable runs Reset, which would drop a photo loaded before it.
  if (CreateManager* manager = createManager.get()) manager->LoadImage(std::move(texture));
}

bool CreateFlow::TakeBackKey() {
  // The gallery answers the key itself, before or after this is asked in the same frame.
  if (services::GalleryPicker* picker = gallery.get();
      picker && (picker->IsPicking() || picker->AnsweredThisFrame()))
    return true;
  engine::GameObject* screen = createScreen.get();
  // Tests the whole hierarchy, so an edit view left active under a hidden parent doesn't swallow
  // the key.
  if (!screen || !screen->activeInHierarchy()) return false;
  OnBackFromCreateScreen();
  return true;
}

}  // namespace game
