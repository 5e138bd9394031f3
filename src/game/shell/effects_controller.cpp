/*
 * Builds each paint burst as a new child object with a PaintBurst on it. AfterAwake reads the
 * stored switch once; ShowPaintedEffect checks it before creating anything, then copies the scene
 * data into the component and fills in its dots.
 */
#include "game/shell/effects_controller.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/core/play_options.h"
#include "game/core/pref_keys.h"
#include "game/shell/paint_burst.h"
#include "game/shell/toggle_setting.h"

namespace game {

void EffectsController::AfterAwake() {
  effectsIsOn = toggle_setting::Read(keys::EFFECTS_KEY, EFFECTS_DEFAULT);
}

engine::GameObject* EffectsController::ShowPaintedEffect(engine::Vec2 position, engine::Color color) {
  // Reduced motion gives null too, so a caller may get no object even with effects on.
  if (!effectsIsOn || !particleSprite || PlayOptions::Of(scene()).reducedMotion()) return nullptr;
  engine::Scene& s = scene();
  engine::GameObject& object = s.CreateObject("PaintedEffect", &gameObject());
  object.SetLayer(layer);
  object.transform().SetPosition({position.x, position.y, 0});

  auto& burst = object.AddComponent<PaintBurst>();
  burst.sprite = particleSprite;
  burst.color = color;
  burst.sortingOrder = sortingOrder;
  burst.dotSize = particleScale;
  burst.flightDistance = flightDistance;
  burst.flightTime = FLIGHT_TIME;
  burst.lifetime = LIFETIME;
  // Evenly spread directions with a little jitter, so that no two bursts look the same.
  engine::Random& random = s.random();
  // The + 1 lets MAX_PARTICLES itself come up: 6 to 10 dots.
  const int count = random.Range(MIN_PARTICLES, MAX_PARTICLES + 1);
  const float turn = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
  for (int i = 0; i < count; ++i) {
    // With 8 dots the directions lie 45 degrees apart and the jitter shifts each by at most 13.5,
    // so neighbours stay at least 18 degrees apart.
    const float angle = turn + 2 * std::numbers::pi_v<float> *
                                   (static_cast<float>(i) + random.Range(-0.3f, 0.3f)) /
                                   static_cast<float>(count);
    burst.dots.push_back(
        {{std::cos(angle), std::sin(angle)}, random.Range(0.6f, 1.0f), random.Range(0.6f, 1.0f)});
  }
  return &object;
}

}  // namespace game
