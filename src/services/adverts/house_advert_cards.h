#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/i18n/message.h"
#include "engine/image/texture.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace services {

// The house interstitial's card shows what the game really offers, one offer after another: each
// showing of the advert (each activation of its object) takes the next card in turn.
class HouseAdvertCards : public engine::Component {
 public:
  struct Card {
    engine::MessageText title;
    engine::MessageText line;
    engine::Sprite icon;
  };
  std::vector<Card> cards;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> line;
  engine::Ref<engine::Image> icon;

 protected:
  void OnEnable() override;

 private:
  std::size_t next_ = 0;
};

}  // namespace services
