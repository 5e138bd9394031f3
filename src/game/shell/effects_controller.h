#pragma once

#include "engine/core/ref.h"
#include "engine/image/texture.h"
#include "engine/math/vec.h"
#include "game/shell/singleton.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The little burst of paint where a tile is painted: soft dots of the tile's colour fly out and
// fade, and the whole burst goes one second later. Off when the player switches effects off.
class EffectsController : public Singleton<EffectsController> {
 public:
  // How long a burst lives; its dots are gone well before.
  static constexpr float LIFETIME = 1.0f;
  static constexpr float FLIGHT_TIME = 0.45f;
  static constexpr int MIN_PARTICLES = 6;
  static constexpr int MAX_PARTICLES = 10;
  // "EffectsKey" when absent: effects on.
  static constexpr int EFFECTS_DEFAULT = 1;

  // Scene data: the dot art, the layer of the camera that draws the board, a drawing order above
  // the tiles, the dot size and how far the dots fly (world units).
  engine::Sprite particleSprite;
  int layer = 0;
  int sortingOrder = 10;
  float particleScale = 0.06f;
  float flightDistance = 0.16f;

  bool effectsIsOn = true;

  EffectsController() { DisableUpdates(); }

  void SetIsEffectsIsOn(bool value) { effectsIsOn = value; }
  // The burst's object (none when effects are off or there is no art).
  engine::GameObject* ShowPaintedEffect(engine::Vec2 position, engine::Color color);

 protected:
  void AfterAwake() override;
};

}  // namespace game
