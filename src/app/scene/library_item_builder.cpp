#include "app/scene/library_item_builder.h"

#include <algorithm>

#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/library/library_item.h"

namespace app {
namespace {

using namespace window_parts;

// Canvas units. The card's art (the palette cell) is a rounded white face inside a transparent
// margin, with a lip and a shadow under it; the picture lies on the face with a white border round
// it. The card's top is the cell's top; the badges sit at the picture's corners, whatever its side.
constexpr float NOMINAL_SIDE = 300;
constexpr float BORDER = 14;
// Between the cards of one row at least this much stays clear, so a side of 330 in a 360-unit
// pitch gets a thinner border (9: the picture's corners still clear the face's rounded ones).
constexpr float MIN_GAP = 12;
constexpr float ART_SIDE = 12, ART_TOP = 10, ART_BOTTOM = 21;
constexpr engine::Color CARD = engine::Color::FromBytes(255, 255, 255);
constexpr engine::Color PRICE_PILL = engine::Color::FromBytes(255, 196, 64);

engine::GameObject& Badge(engine::Scene& scene, const std::string& name, engine::GameObject& item,
                          engine::Vec2 size) {
  return Place(scene, name, item, {0.5f, 1}, size);
}

// The card's border for a picture of `side` in the item's grid.
float BorderFor(const engine::GameObject& item, float side) {
  const engine::GameObject* grid = item.parent();
  const auto* layout = grid ? grid->GetComponent<engine::GridLayoutGroup>() : nullptr;
  if (!layout) return BORDER;
  const float pitch = layout->cellSize.x + layout->spacing.x;
  return std::clamp((pitch - MIN_GAP - side) * 0.5f, 0.0f, BORDER);
}

}  // namespace

game::LibraryItem& BuildLibraryItem(engine::Scene& scene, const UiAssets& assets, engine::GameObject& parent,
                                    const std::string& itemName) {
  engine::GameObject& item = scene.CreateObject("LibraryItem_" + itemName, &parent);
  auto& cell = engine::RectTransform::Of(item);
  // Nothing of a thumbnail draws outside its cell: scrolled away, it costs nothing.
  cell.cullOutsideRect = true;
  cell.SetPivot({0.5f, 0.5f});

  engine::GameObject& card = Place(scene, "Card", item, {0.5f, 1}, {NOMINAL_SIDE, NOMINAL_SIDE});
  auto& cardRect = *card.GetComponent<engine::RectTransform>();
  cardRect.SetPivot({0.5f, 1});
  AddCard(card, assets, CARD);

  engine::GameObject& picture = Place(scene, "Picture", item, {0.5f, 1}, {NOMINAL_SIDE, NOMINAL_SIDE});
  auto& pictureRect = *picture.GetComponent<engine::RectTransform>();
  pictureRect.SetPivot({0.5f, 1});
  auto& image = picture.AddComponent<engine::Image>();

  engine::GameObject& complete = Badge(scene, "CompleteImage", item, {92, 92});
  AddSprite(complete, assets, "icon_finished.png").raycastTarget = false;
  complete.SetActive(false);

  engine::GameObject& video = Badge(scene, "AdLocked", item, {104, 104});
  AddSprite(video, assets, "icon_video.png").raycastTarget = false;
  video.SetActive(false);

  engine::GameObject& price = Badge(scene, "PriceSubstrate", item, {190, 76});
  AddSprite(price, assets, "pill.png").color = PRICE_PILL;
  price.GetComponent<engine::Image>()->raycastTarget = false;
  engine::GameObject& coin = Place(scene, "Coin", price, {0, 0.5f}, {84, 84});
  coin.GetComponent<engine::RectTransform>()->SetAnchoredPosition({30, 2});
  AddSprite(coin, assets, "icon_coin.png").raycastTarget = false;
  engine::GameObject& amount = Place(scene, "Text", price, {0.5f, 0.5f}, {110, 64});
  amount.GetComponent<engine::RectTransform>()->SetAnchoredPosition({24, 2});
  engine::Text& priceText = AddLabel(amount, assets, engine::Message::Verbatim("100"), 44, INK);
  price.SetActive(false);

  auto& component = item.AddComponent<game::LibraryItem>();
  component.image = engine::Ref<engine::Image>(image);
  engine::Ref<engine::GameObject> itemRef(item);
  engine::Ref<engine::RectTransform> cardRef(cardRect), pictureRef(pictureRect);
  engine::Ref<engine::GameObject> completeRef(complete), videoRef(video), priceRef(price);
  component.fitParts = [=](float side) {
    const engine::GameObject* self = itemRef.get();
    engine::RectTransform *cardPart = cardRef.get(), *picturePart = pictureRef.get();
    if (!self || !cardPart || !picturePart) return;
    const float border = BorderFor(*self, side);
    const float top = -(ART_TOP + border);
    cardPart->SetSize({side + 2 * (border + ART_SIDE), side + 2 * border + ART_TOP + ART_BOTTOM});
    cardPart->SetAnchoredPosition({0, 0});
    picturePart->SetAnchoredPosition({0, top});
    const float half = side * 0.5f;
    const auto at = [](const engine::Ref<engine::GameObject>& badge, engine::Vec2 position) {
      if (engine::GameObject* b = badge.get()) engine::RectTransform::Of(*b).SetAnchoredPosition(position);
    };
    at(completeRef, {half - 26, top - 26});
    at(videoRef, {half - 34, top - side + 34});
    at(priceRef, {0, top - side});
  };
  component.fitParts(NOMINAL_SIDE);
  component.adLocked = engine::Ref<engine::GameObject>(video);
  component.completeImage = engine::Ref<engine::GameObject>(complete);
  component.priceSubstrate = engine::Ref<engine::GameObject>(price);
  component.priceText = engine::Ref<engine::Text>(priceText);

  auto& button = item.AddComponent<engine::Button>();
  button.targetGraphic = engine::Ref<engine::Graphic>(image);
  engine::Ref<game::LibraryItem> ref(component);
  button.onClick.AddListener(button, [ref] {
    if (game::LibraryItem* i = ref.get()) i->OnClick();
  });
  return component;
}

}  // namespace app
