/*
 * Turns a trigger name into a page number and shows that page's object with a looping scale tween,
 * hiding the rest.
 */
#include "game/tutorial/tutor_image.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"

namespace game {

void TutorImage::SetTrigger(std::string_view trigger) {
  std::string_view prefix = NAME_ANIM;
  if (!trigger.starts_with(prefix)) return;
  int page = 0;
  auto digits = trigger.substr(prefix.size());
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), page);
  // The whole rest must be a number within range: "Tutor_2" picks pages[1], while "Tutor_",
  // "Tutor_0" and "Tutor_2x" are ignored.
  if (ec != std::errc() || end != digits.data() + digits.size() || page < 1 ||
      page > static_cast<int>(pages.size()))
    return;
  lastTrigger_ = trigger;
  auto& tweens = engine::TweenManager::Of(scene());
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    engine::GameObject* object = pages[static_cast<std::size_t>(i)].get();
    if (!object) continue;
    // A tween stopped midway leaves its scale behind, so the reset to 1 must follow the kill.
    tweens.KillAll(*object);
    object->transform().SetLocalScale({1, 1, 1});
    object->SetActive(i == page - 1);
    if (i == page - 1)
      tweens.Scale(*object, 1.06f, 0.6f)
          .SetLoops(-1, engine::LoopType::Yoyo)
          .SetEase(engine::Ease::InOutSine);
  }
}

}  // namespace game
