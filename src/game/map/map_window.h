#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/ui/ui_event.h"
#include "game/map/level_key.h"
#include "game/map/level_map_data.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Mask;
class ScrollRect;
}  // namespace engine

namespace game {

class LevelMapButton;

// The map of the six levels, and the scroll animation that introduces a level: the map zooms onto
// the level's spot, fades out, and the window closes by itself.
class MapWindow : public engine::Component {
 public:
  static constexpr float SCROLL_SECONDS = 2;
  static constexpr float SCROLL_SCALE = 2;
  static constexpr float FADE_STEP = 0.05f;
  static constexpr float FADE_STEP_SECONDS = 0.015f;

  // Scene data. `background` is the window's root; its group alpha fades at the animation's end.
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::CanvasGroup> group;
  // In LevelKey order.
  std::vector<engine::Ref<LevelMapButton>> levelMapButtons;
  // Carries the map picture and the buttons; moved and scaled by the animation.
  engine::Ref<engine::GameObject> scrollView;
  // The scroll view's scale at rest (scene data: a wide screen shows the map larger); the
  // animation grows it SCROLL_SCALE times from there.
  float restScale = 1;
  engine::Ref<engine::Mask> maskView;
  // The view the player scrolls the map with; still while the animation moves the map.
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::Button> closeButton;

  engine::Vec3 startScrollPos{};
  // Raised when the scroll animation has ended.
  engine::UiEvent<> EndAninEvent;

  MapWindow() { DisableUpdates(); }

  void SetData(const std::vector<LevelMapData>& mapDatas);
  void Show();
  // Closes the window (its close control, the back key, a level chosen); not during the animation.
  // While open the window is on the window stack, so the back key comes to it before the home
  // screen.
  void Hide();
  void ShowAnimScroll(LevelKey keyLevel);
  void ShowTestAnim() { ShowAnimScroll(LevelKey::FlyingShip); }

  bool isOpen() const;
  bool isAnimating() const { return animating_; }

 protected:
  void Start() override;

 private:
  // The back key, through the window stack: closes the window, or keeps it during the animation.
  void TakeBackKey();
  void Close();
  void StartMove(engine::Vec3 by);
  void StartScale();
  void StartClosing();
  void SetButtonsEnabled(bool enabled);

  bool animating_ = false;
};

}  // namespace game
