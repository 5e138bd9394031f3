/*
 * Holds the helpers through which a booster reaches its button, its label and its stored count.
 * They keep no state of their own: Bind() works on the bound reference and the clickId its caller
 * passes in, and LoadCount() and SaveCount() go through the owner's scene store. A missing button,
 * image or label is accepted and leaves nothing to do.
 */
#include "game/economy/booster_button.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/c_utils.h"
#include "game/core/scene_store.h"

namespace game::booster {

namespace {
constexpr float BUMP_SCALE = 1.5f;
constexpr float BUMP_SECONDS = 0.35f;
}  // namespace

void Bump(engine::Text* label) {
  if (!label) return;
  engine::GameObject& object = label->gameObject();
  engine::TweenManager& tweens = engine::TweenManager::Of(object.scene());
  // From where the label rests now (a running bump ends first), out and back.
  tweens.KillAll(object, true);
  // Read only after KillAll has ended the last bump: a scale of 1 jumps to 1.5 and returns to 1,
  // whereas a reading taken halfway, say 1.2, would become the new resting size.
  const engine::Vec3 rest = object.transform().localScale();
  object.transform().SetLocalScale({rest.x * BUMP_SCALE, rest.y * BUMP_SCALE, rest.z});
  tweens.Scale(object, rest, BUMP_SECONDS);
}

void Bind(engine::Component& owner, const engine::Ref<engine::Button>& button,
          engine::Ref<engine::Button>& bound, engine::UiEvent<>::Id& clickId, std::function<void()> action) {
  engine::Button* target = button.get();
  // A second listener on the same button would run the action twice for one click.
  if (target && bound.get() == target) return;
  if (engine::Button* old = bound.get()) old->onClick.RemoveListener(clickId);
  // Reset together with clickId, since the id means something only for the button it came from.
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
  // An empty sprite keeps the art already on the image.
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
  // Without a store the count lives on only in the caller's field.
  if (!prefs) {
    engine::Log::Error("boosters: no preference store; \"" + std::string(key) + "\" not stored");
    return;
  }
  prefs->SetInt(key, count);
  prefs->Save();
}

}  // namespace game::booster
