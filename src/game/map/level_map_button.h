#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "game/map/level_key.h"
#include "game/map/level_map_data.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// One level's spot on the map: an open level's button, or a locked one's shade, lock and button.
class LevelMapButton : public engine::Component {
 public:
  // Scene data; levelKey equals the button's place in the map window's list.
  LevelKey levelKey = LevelKey::JapanHome;
  // The spot the scroll animation zooms to.
  engine::Ref<engine::GameObject> posScrollMap;
  engine::Ref<engine::GameObject> blackout;
  engine::Ref<engine::GameObject> lockObject;
  engine::Ref<engine::Button> activeButton;
  engine::Ref<engine::Button> lockButton;
  engine::Ref<engine::Text> nameLevelText;
  int idButton = 0;

  LevelMapButton() { DisableUpdates(); }

  // Locked (shade, lock and the lock's button shown) exactly when the record is Disable; the open
  // level's button works otherwise (Active and Complete look the same).
  void SetData(const LevelMapData& levelMapData);
  engine::Vec2 GetPosScrollMap() const;
  LevelKey GetLevelKey() const { return levelKey; }
  // Switches both buttons off (false) or back to what the last record allows (true).
  void SetButtonsEnabled(bool enabled);

 protected:
  void Start() override;

 private:
  bool open_ = false;
};

}  // namespace game
