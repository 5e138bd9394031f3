/*
 * Switches one page marker between its two looks, by tint and scale.
 */
#include "game/tutorial/label_tutorial.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace game {

void LabelTutorial::Init() {
  // Needed before the colour calls: with no image they change only the scale.
  image = engine::Ref<engine::Image>(gameObject().GetComponent<engine::Image>());
}

void LabelTutorial::EnableColor() {
  if (auto* i = image.get()) i->color = enableColor;
  transform().SetLocalScale({ENABLED_SCALE, ENABLED_SCALE, 1});
}

void LabelTutorial::DisableColor() {
  if (auto* i = image.get()) i->color = disableColor;
  transform().SetLocalScale({1, 1, 1});
}

}  // namespace game
