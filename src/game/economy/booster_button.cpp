#include "game/economy/booster_button.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/c_utils.h"
#include "game/core/scene_store.h"

namespace game::booster {

void Bind(engine::Component& owner, const engine::Ref<engine::Button>& button,
          engine::Ref<engine::Button>& bound, engine::UiEvent<>::Id& clickId, std::function<void()> action) {
  engine::Button* target = button.get();
  if (target && bound.get() == target) return;
  if (engine::Button* old = bound.get()) old->onClick.RemoveListener(clickId);
  bound.reset();
  clickId = 0;
  if (!target) return;
  clickId = target->onClick.AddListener(owner, std::move(action));
  bound = button;
}

engine::Image* ImageOf(const engine::Ref<engine::Image>& image, const engine::Ref<engine::Button>& button) {
  if (engine::Image* own = image.get()) return own;
  engine::Button* b = button.get();
  return b ? b->gameObject().GetComponent<engine::Image>() : nullptr;
}

engine::Text* FirstTextIn(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.get();
  return b ? b->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

void ShowSprite(engine::Image* image, const engine::Sprite& sprite) {
  if (image && sprite) image->sprite = sprite;
}

void SetButtonActive(const engine::Ref<engine::Button>& button, bool active) {
  if (engine::Button* b = button.get()) b->gameObject().SetActive(active);
}

int LoadCount(const engine::Component& owner, std::string_view key, int defaultCount) {
  return CUtils::GetCount(SceneStore(owner), key, defaultCount);
}

void SaveCount(const engine::Component& owner, std::string_view key, int count) {
  engine::Prefs* prefs = SceneStore(owner);
  if (!prefs) {
    engine::Log::Error("boosters: no preference store; \"" + std::string(key) + "\" not stored");
    return;
  }
  prefs->SetInt(key, count);
  prefs->Save();
}

}  // namespace game::booster
