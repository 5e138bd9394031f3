#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class LockedLevelWindow;
class MapWindow;

// The map view belongs to the home screen: while the board screen is open its camera draws
// nothing, and the map window and the notice close rather than stay over the board.
class MapBesideBoard : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<MapWindow> window;
  engine::Ref<LockedLevelWindow> notice;

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<engine::GameObject> board_;
};

}  // namespace game
