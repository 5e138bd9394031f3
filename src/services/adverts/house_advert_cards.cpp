/*
 * Fills the advert's title, line and icon on each activation.
 */
#include "services/adverts/house_advert_cards.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace services {

void HouseAdvertCards::OnEnable() {
  if (cards.empty()) return;
  // The modulo wraps the turn: with 3 cards, next_ = 3 gives card 0 again.
  const Card& card = cards[next_ % cards.size()];
  ++next_;
  if (engine::Text* t = title.get()) t->message = card.title;
  if (engine::Text* l = line.get()) l->message = card.line;
  if (engine::Image* i = icon.get()) i->sprite = card.icon;
}

}  // namespace services
