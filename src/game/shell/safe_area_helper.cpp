/*
 * Keeps a panel's anchors matched to the safe area. Start binds the panel and applies once; Update
 * compares the screen with the values last applied and reapplies only on a difference.
 */
#include "game/shell/safe_area_helper.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"

namespace game {

void SafeAreaHelper::Start() {
  panel = engine::Ref<engine::RectTransform>(&engine::RectTransform::Of(gameObject()));
  ApplySafeArea();
}

void SafeAreaHelper::Update() {
  const engine::Screen* screen = scene().GetService<engine::Screen>();
  if (!screen) return;
  const engine::Rect area = screen->safeArea();
  if (screen->size() != appliedScreen_ || area.x != applied_.x || area.y != applied_.y ||
      area.width != applied_.width || area.height != applied_.height)
    ApplySafeArea();
}

void SafeAreaHelper::ApplySafeArea() {
  engine::RectTransform* rect = panel.get();
  const engine::Screen* screen = scene().GetService<engine::Screen>();
  // Leaving early keeps the applied values as they were, so Update tries again on the next frame.
  if (!rect || !screen || screen->width <= 0 || screen->height <= 0) return;
  const engine::Rect area = screen->safeArea();
  const float w = static_cast<float>(screen->width), h = static_cast<float>(screen->height);
  // On a 1000 by 2000 screen, an area at y 100 with height 1800 gives anchors (0, 0.05) to (1,
  // 0.95).
  rect->SetAnchors({area.x / w, area.y / h}, {(area.x + area.width) / w, (area.y + area.height) / h});
  applied_ = area;
  appliedScreen_ = screen->size();
}

}  // namespace game
