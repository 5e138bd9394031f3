#include "game/board/palette/animation_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "game/shell/sound.h"
#include "game/shell/timer.h"

namespace game {

void AnimationController::ShowAnimGridDelete(engine::GameObject* grid) {
  if (!grid) return;
  // Out of the scroll content: the other cells keep their places and a gap remains.
  if (engine::GameObject* parent = parentGridDelete.get()) grid->SetParent(parent, true);
  // A finished number is no longer to be picked: taps pass through the cell while it flies.
  auto* group = grid->GetComponent<engine::CanvasGroup>();
  if (!group) group = &grid->AddComponent<engine::CanvasGroup>();
  group->interactable = false;
  group->blocksRaycasts = false;
  if (Sound* sound = Sound::TryInstance(); sound && gridSound) sound->Play(gridSound);

  auto& tweens = engine::TweenManager::Of(scene());
  tweens.Rotate(*grid, 180, ROTATE_TIME);
  if (!finisGridPositions.empty()) {
    int pick = scene().random().Range(0, static_cast<int>(finisGridPositions.size()));
    if (engine::GameObject* to = finisGridPositions[static_cast<std::size_t>(pick)].get())
      tweens.Move(*grid, to->transform().position(), MOVE_TIME);
  }
  engine::Ref<engine::GameObject> cell(grid);
  Timer::Schedule(this, HIDE_DELAY, [cell] {
    if (engine::GameObject* object = cell.get()) object->SetActive(false);
  });
}

}  // namespace game
