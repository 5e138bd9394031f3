/*
 * Runs one endless tween per child while the component is enabled. OnEnable stores each piece's
 * resting position and rotation in pieces_ and gives the same values to its tween, which works out
 * every pose from them rather than from the current pose, so repeated loops add up no error.
 * OnDisable walks pieces_ to stop the tweens and put those poses back.
 */
#include "game/library/confetti_fall.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/play_options.h"

namespace game {
namespace {

// The share of the fall after which a piece fades out.
constexpr float FADE_FROM = 0.6f;

}  // namespace

void ConfettiFall::OnEnable() {
  auto& tweens = engine::TweenManager::Of(scene());
  pieces_.clear();
  // Reduced motion: no confetti at all.
  if (PlayOptions::Of(scene()).reducedMotion()) {
    for (int i = 0; i < gameObject().childCount(); ++i)
      if (engine::GameObject* piece = gameObject().GetChild(i)) piece->SetActive(false);
    // pieces_ stays empty on this path, so the matching OnDisable finds nothing to stop or
    // restore.
    return;
  }
  const int count = gameObject().childCount();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* piece = gameObject().GetChild(i);
    auto* rect = piece ? piece->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    const engine::Vec2 start = rect->anchoredPosition();
    const float startDegrees = piece->transform().localRotation();
    pieces_.push_back({engine::Ref<engine::RectTransform>(rect), start, startDegrees});
    // Pieces leave one after another and sway out of step, so the spray never moves as one.
    const float phase = static_cast<float>(i) / static_cast<float>(count > 0 ? count : 1);
    const float direction = i % 2 == 0 ? 1.0f : -1.0f;
    tweens
        .Float(*piece, 0, 1, fallSeconds,
               [this, ref = engine::Ref<engine::RectTransform>(rect), start, startDegrees, phase,
                direction](float t) {
                 engine::RectTransform* r = ref.get();
                 if (!r) return;
                 // One fall holds two full swings, and phase sets where in the swing a piece
                 // begins. With 4 pieces, piece 1 has phase 0.25 and starts at sin(pi / 2) = 1,
                 // the full swayDistance to the right.
                 const float sway = std::sin((t * 2 + phase) * 2 * std::numbers::pi_v<float>) * swayDistance;
                 r->SetAnchoredPosition({start.x + sway, start.y - t * fallDistance});
                 r->gameObject().transform().SetLocalRotation(startDegrees + direction * t * turnDegrees);
                 // Gone before it reaches the window's text.
                 if (auto* image = r->gameObject().GetComponent<engine::Image>())
                   image->color.a = t < FADE_FROM ? 1 : (1 - t) / (1 - FADE_FROM);
               })
        .SetEase(engine::Ease::Linear)
        .SetDelay(phase * fallSeconds)
        .SetLoops(-1);
  }
}

void ConfettiFall::OnDisable() {
  auto& tweens = engine::TweenManager::Of(scene());
  for (const Piece& piece : pieces_) {
    engine::RectTransform* rect = piece.rect.get();
    if (!rect) continue;
    // Stopped before the pose is restored, as a tween still running would write its own position,
    // rotation and alpha over it.
    tweens.KillAll(rect->gameObject());
    if (auto* image = rect->gameObject().GetComponent<engine::Image>()) image->color.a = 1;
    rect->SetAnchoredPosition(piece.start);
    rect->gameObject().transform().SetLocalRotation(piece.startDegrees);
  }
  pieces_.clear();
}

}  // namespace game
