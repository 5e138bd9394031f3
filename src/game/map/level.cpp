/*
 * Shows, hides and fades the elements of a level scene. Fade is the common path: it cancels
 * running tweens, then either sets the alpha through the whole object tree or starts a timed fade.
 * ShowAnimElement reads an element name from the store, points the zoom at that element, fades it
 * in and passes its number to a hook for subclasses. ShowHideAnim shows everything first and
 * starts HideAnim after a short delay.
 */
#include "game/map/level.h"

#include <charconv>
#include <optional>
#include <vector>

#include "engine/core/fadeable.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_store.h"
#include "game/map/zoom.h"
#include "game/shell/timer.h"

namespace game {
namespace {

// A whole number in decimal, with an optional sign and nothing else.
std::optional<int> ParseWholeNumber(std::string_view text) {
  // std::from_chars accepts a leading minus but not a plus, so the plus is dropped here: "+7" is
  // read as 7.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: "12a" would otherwise pass as 12. A number too large for
  // int comes back as an error in ec.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

void SetAlphaNow(engine::GameObject& object, float alpha) {
  for (const auto& component : object.components())
    if (auto* fadeable = dynamic_cast<engine::Fadeable*>(component.get())) fadeable->SetAlpha(alpha);
  for (const auto& child : object.children()) SetAlphaNow(*child, alpha);
}

}  // namespace

void Level::Awake() {
  ChangeStateElements();
}

void Level::Fade(engine::GameObject* object, float alpha, float seconds) {
  if (!object) return;
  engine::TweenManager& tweens = engine::TweenManager::Of(scene());
  // This goes before both branches, or an earlier fade would keep overwriting the alpha set here.
  tweens.KillAll(*object);
  if (seconds <= 0) {
    SetAlphaNow(*object, alpha);
    return;
  }
  tweens.Fade(*object, alpha, seconds);
}

engine::GameObject* Level::GetObjectByName(std::string_view name) const {
  for (const engine::Ref<engine::GameObject>& ref : elements)
    if (engine::GameObject* element = ref.get(); element && element->name() == name) return element;
  engine::Log::Info("Not have object with name " + std::string(name));
  return nullptr;
}

void Level::ShowElementsBeforeAnimationScroll() {
  for (const engine::Ref<engine::GameObject>& ref : elements) Fade(ref.get(), 1, 0);
  AfterShowElementsBeforeAnimationScroll();
}

void Level::ShowHideAnim() {
  ShowElementsBeforeAnimationScroll();
  Timer::Schedule(this, HIDE_START_DELAY, [this] { HideAnim(); });
}

void Level::ShowAnimElement() {
  engine::Prefs* prefs = SceneStore(*this);
  const std::string name = prefs ? prefs->GetString(keys::STATUS_ITEAM_KEY) : std::string();
  for (const engine::Ref<engine::GameObject>& ref : elements) {
    engine::GameObject* element = ref.get();
    if (!element || element->name() != name) continue;
    if (Zoom* zoom = Zoom::TryInstance()) zoom->SetPossition(*element);
    Fade(element, 1, REVEAL_SECONDS);
    break;
  }
  // The number comes from the stored name, not from a found element, so the hook runs even when no
  // element matches. An empty name fails to parse and is only logged.
  if (std::optional<int> number = ParseWholeNumber(name)) {
    AfterShowAnimElement(*number);
  } else {
    engine::Log::Info("Error parse name element " + name);
  }
}

void Level::TestFadeOut() {
  if (elements.empty()) return;
  engine::GameObject* first = elements.front().get();
  if (!first) return;
  if (Zoom* zoom = Zoom::TryInstance()) zoom->SetPossition(*first);
  Fade(first, valueTest ? 0 : 1, animTime);
  valueTest = !valueTest;
}

void Level::TestShow() {
  if (engine::Prefs* prefs = SceneStore(*this))
    prefs->SetString(keys::STATUS_ITEAM_KEY, std::to_string(keyDetal));
  ShowAnimElement();
  // The key walks from 1 to the element count and wraps: with 3 elements it runs 1, 2, 3, 1.
  keyDetal += 1;
  if (keyDetal > static_cast<int>(elements.size())) keyDetal = 1;
}

}  // namespace game
