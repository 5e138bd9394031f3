#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/image/texture.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// One tab button of the home screen's footer; its tab is its position among its siblings.
class FooterButton : public engine::Component {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> text;
  engine::Sprite iconOn, iconOff;
  engine::Color colorOn{1, 1, 1, 1}, colorOff{0.5f, 0.5f, 0.5f, 1};

  FooterButton() { DisableUpdates(); }

  void OnClick();
  void SetActive(bool active);
  int Index() const;
};

}  // namespace game
