#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/image/texture.h"
#include "engine/render/vertex.h"
#include "game/economy/buy_data.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// One offer row of the reward window. SetData fills it when the window opens; its button answers
// one click only, and what the click does (buy, or close for want of gold) and whether the video
// button works are decided then.
class BuyComponent : public engine::Component {
 public:
  // Scene data.
  engine::Sprite bucketIcon, bombIcon, helpIcon;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Button> adButton;
  engine::Ref<engine::Button> goldButton;
  engine::Ref<engine::Text> goldText;
  engine::Ref<engine::Text> countBoosterText;
  // The row's backdrop, coloured rowColor, or markedColor while its gold offer is affordable.
  engine::Ref<engine::Image> rowImage;
  engine::Color rowColor{1, 1, 1, 1};
  engine::Color markedColor{1, 1, 1, 1};
  // The price text's colour, and its colour when the balance falls short.
  engine::Color priceColor{1, 1, 1, 1};
  engine::Color shortColor{1, 1, 1, 1};

  BuyData data;

  BuyComponent() { DisableUpdates(); }

  void SetData(const BuyData& buyData);
  // Whether the row was marked affordable at its last SetData (video rows never are).
  bool affordable() const { return affordable_; }

 private:
  bool affordable_ = false;
};

}  // namespace game
