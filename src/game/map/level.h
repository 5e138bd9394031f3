#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/map/level_key.h"

namespace engine {
class GameObject;
class RendererComponent;
}  // namespace engine

namespace game {

// A level scene of the renovation map: a place under renovation cut into elements, one per
// picture of the level. Element n (object name n in decimal) is visible when picture n of the
// current level is finished. The level-specific parts and hide stages live in the subclasses.
class Level : public engine::Component {
 public:
  static constexpr float REVEAL_SECONDS = 1.3f;
  static constexpr float HIDE_START_DELAY = 0.3f;
  static constexpr float STAGE_INTERVAL = 0.5f;

  // Scene data.
  LevelKey levelKey = LevelKey::JapanHome;
  // elements[n - 1] is the element of picture n.
  std::vector<engine::Ref<engine::GameObject>> elements;
  // The scene's backdrop: the map camera keeps its view inside it.
  engine::Ref<engine::RendererComponent> mapRender;
  // Fade time of each hide stage, and the delay before the final refresh.
  float animTime = 0.3f;
  // State of the two test operations.
  bool valueTest = true;
  int keyDetal = 1;

  Level() { DisableUpdates(); }

  LevelKey GetLevelKey() const { return levelKey; }

  // Stage 0 of the hide animation.
  virtual void HideAnim() {}
  // Shows the elements (and parts) of the finished pictures and hides the others, at once.
  virtual void ChangeStateElements() {}
  // Shows the level's extra parts before the hide animation.
  virtual void AfterShowElementsBeforeAnimationScroll() {}
  // Reveals the extra parts of one picture.
  virtual void AfterShowAnimElement(int numberPicture) { (void)numberPicture; }

  // Reveals the element of the picture opened last (camera jump, fade in).
  void ShowAnimElement();
  // The first presentation of a level: its finished scene shown whole, then taken apart in stages.
  void ShowHideAnim();
  void ShowElementsBeforeAnimationScroll();
  // The element of that name, or none (logged).
  engine::GameObject* GetObjectByName(std::string_view name) const;

  void TestFadeOut();
  void TestShow();

  // Fades the object's renderers (children included) to `alpha` over `seconds`; 0 sets it at once
  // and stops a fade under way. Nothing happens to no object.
  void Fade(engine::GameObject* object, float alpha, float seconds);

 protected:
  // The first showing draws the stored state at once.
  void Awake() override;
};

}  // namespace game
