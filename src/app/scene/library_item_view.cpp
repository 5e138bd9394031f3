/*
 * Builds one library thumbnail: a cell holding a card, a picture and hidden badges for finished,
 * video-locked and priced pictures. The parts are made first, then handed as references to a
 * LibraryItem component on the cell, and a button there forwards presses to that component.
 * Positions are worked out once for the nominal picture side.
 */
#include "app/scene/library_item_view.h"

#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/library/library_item.h"

namespace app {
namespace {

using namespace window_parts;

// Canvas units. The picture hangs from the cell's top; its side is set by the item (at most 330),
// the badges sit at the corners of a 300-unit picture.
constexpr float NOMINAL_SIDE = 300;
// Added on each side, so the card measures 300 + 2 * 14 = 328.
constexpr float FRAME = 14;
constexpr engine::Color CARD = engine::Color::FromBytes(255, 255, 255);
constexpr engine::Color PRICE_PILL = engine::Color::FromBytes(255, 196, 64);

// The offset is measured from the middle of the cell's top edge, with negative y going down.
engine::GameObject& Badge(engine::Scene& scene, const std::string& name, engine::GameObject& item,
                          engine::Vec2 offset, engine::Vec2 size) {
  engine::GameObject& badge = Place(scene, name, item, {0.5f, 1}, size);
  badge.GetComponent<engine::RectTransform>()->SetAnchoredPosition(offset);
  return badge;
}

}  // namespace

game::LibraryItem& BuildLibraryItem(engine::Scene& scene, const UiAssets& assets, engine::GameObject& parent,
                                    const std::string& itemName) {
  engine::GameObject& item = scene.CreateObject("LibraryItem_" + itemName, &parent);
  auto& cell = engine::RectTransform::Of(item);
  // Nothing of a thumbnail draws outside its cell: scrolled away, it costs nothing.
  cell.cullOutsideRect = true;
  cell.SetPivot({0.5f, 0.5f});

  engine::GameObject& card =
      Place(scene, "Card", item, {0.5f, 1}, {NOMINAL_SIDE + 2 * FRAME, NOMINAL_SIDE + 2 * FRAME});
  auto& cardRect = *card.GetComponent<engine::RectTransform>();
  cardRect.SetPivot({0.5f, 1});
  // Raised by the border's width to make it even: the card reaches 14 above the picture's top and,
  // at 14 - 328 = -314, 14 below its bottom at -300.
  cardRect.SetAnchoredPosition({0, FRAME});
  AddCard(card, assets, CARD);

  engine::GameObject& picture = Place(scene, "Picture", item, {0.5f, 1}, {NOMINAL_SIDE, NOMINAL_SIDE});
  auto& pictureRect = *picture.GetComponent<engine::RectTransform>();
  pictureRect.SetPivot({0.5f, 1});
  pictureRect.SetAnchoredPosition({0, 0});
  auto& image = picture.AddComponent<engine::Image>();

  // Half the side leads from the middle to the right edge: the tick sits at (124, -26), just
  // inside the top corner, and the video badge at (116, -266), near the bottom one.
  const float half = NOMINAL_SIDE * 0.5f;
  engine::GameObject& complete = Badge(scene, "CompleteImage", item, {half - 26, -26}, {92, 92});
  // The badge ignores presses, so a tap on it still reaches the picture.
  AddSprite(complete, assets, "icon_finished.png").raycastTarget = false;
  complete.SetActive(false);

  engine::GameObject& video = Badge(scene, "AdLocked", item, {half - 34, -NOMINAL_SIDE + 34}, {104, 104});
  AddSprite(video, assets, "icon_video.png").raycastTarget = false;
  video.SetActive(false);

  // Centred on the picture's bottom edge.
  engine::GameObject& price = Badge(scene, "PriceSubstrate", item, {0, -NOMINAL_SIDE}, {190, 76});
  AddSprite(price, assets, "pill.png").color = PRICE_PILL;
  price.GetComponent<engine::Image>()->raycastTarget = false;
  engine::GameObject& coin = Place(scene, "Coin", price, {0, 0.5f}, {84, 84});
  coin.GetComponent<engine::RectTransform>()->SetAnchoredPosition({30, 2});
  AddSprite(coin, assets, "icon_coin.png").raycastTarget = false;
  engine::GameObject& amount = Place(scene, "Text", price, {0.5f, 0.5f}, {110, 64});
  amount.GetComponent<engine::RectTransform>()->SetAnchoredPosition({24, 2});
  // Only a starting text; the label is passed on as priceText below.
  engine::Text& priceText = AddLabel(amount, assets, "100", 44, INK);
  price.SetActive(false);

  auto& component = item.AddComponent<game::LibraryItem>();
  component.image = engine::Ref<engine::Image>(image);
  // The card's size above fits the nominal side only, so the item gets the rectangle as well.
  component.frame = engine::Ref<engine::RectTransform>(cardRect);
  component.adLocked = engine::Ref<engine::GameObject>(video);
  component.completeImage = engine::Ref<engine::GameObject>(complete);
  component.priceSubstrate = engine::Ref<engine::GameObject>(price);
  component.priceText = engine::Ref<engine::Text>(priceText);

  auto& button = item.AddComponent<engine::Button>();
  // The button sits on the cell, which has no graphic of its own, so the picture serves as its
  // target.
  button.targetGraphic = engine::Ref<engine::Graphic>(image);
  engine::Ref<game::LibraryItem> ref(component);
  // Captures a Ref and tests it on each press, so a press after the item is gone does nothing.
  button.onClick.AddListener(button, [ref] {
    if (game::LibraryItem* i = ref.get()) i->OnClick();
  });
  return component;
}

}  // namespace app
