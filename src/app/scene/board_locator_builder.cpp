/*
 * Builds the arrows that point to the remaining cells, one button per direction, and the
 * RemainingLocator that drives them. The locator gets the board, the column and the insets that
 * bound its area; each arrow is then added to its list and reports taps back to it by index. The
 * arrows start inactive.
 */
#include "app/scene/board_locator_builder.h"

#include <string>

#include "app/scene/board_hud_builder.h"
#include "app/scene/board_screen_builder.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/board.h"
#include "game/board/remaining_locator.h"

namespace app {
namespace {

using namespace window_parts;

// Shared by the tap area and the icon, so the two coincide.
constexpr engine::Vec2 ARROW_SIZE{96, 96};
// The same plum as the veil over the selected number's tiles when zoomed out.
constexpr engine::Color BADGE = engine::Color::FromBytes(112, 82, 168);

}  // namespace

void BuildRemainingLocator(engine::Scene& scene, const UiAssets& assets, engine::GameObject& column,
                           game::Board& board) {
  engine::GameObject& root = Stretch(scene, "Locator", column);
  auto& locator = root.AddComponent<game::RemainingLocator>();
  locator.board = &board;
  locator.column = engine::RectTransform::Of(column);
  locator.topInset = board_hud::TOP_BAR_HEIGHT;
  // The palette row is a sixth of the column's width; the booster strip stands on it.
  locator.bottomInset = BoardColumn::BOOSTER_BAR_HEIGHT;
  // For a column of 720 this is 120 units, matching the width / 6 that BoardColumn uses; the two
  // must change together.
  locator.bottomInsetWidthShare = 1.0f / 6;
  // The listeners hold this reference and check it on each tap, so a tap after the locator is gone
  // does nothing.
  engine::Ref<game::RemainingLocator> ref(locator);
  for (int i = 0; i < game::RemainingLocator::DIRECTIONS; ++i) {
    engine::GameObject& arrow =
        Place(scene, "LocatorArrow_" + std::to_string(i), root, {0.5f, 0.5f}, ARROW_SIZE);
    // The whole arrow takes the tap; its art does not.
    auto& target = arrow.AddComponent<engine::Image>();
    target.color = engine::Color::Clear();
    auto& button = arrow.AddComponent<engine::Button>();
    // Icon and badge are siblings, so turning the icon alone leaves the count upright.
    engine::GameObject& icon = Place(scene, "Icon", arrow, {0.5f, 0.5f}, ARROW_SIZE);
    AddSprite(icon, assets, "icon_back.png").raycastTarget = false;
    engine::GameObject& badge = Place(scene, "Badge", arrow, {0.5f, 0.5f}, {54, 44});
    AddCard(badge, assets, BADGE).raycastTarget = false;
    engine::GameObject& count = Place(scene, "Count", badge, {0.5f, 0.5f}, {54, 44});
    engine::Text& text = AddLabel(count, assets, engine::Message::Verbatim("0"), 30, engine::Color::White());
    button.onClick.AddListener(button, [ref, i] {
      if (game::RemainingLocator* l = ref.get()) l->OnArrowClick(i);
    });
    // Added in loop order, so the entry's position equals the i passed to OnArrowClick.
    locator.arrows.push_back({engine::Ref<engine::GameObject>(arrow), engine::Ref<engine::GameObject>(icon),
                              engine::Ref<engine::Text>(text)});
    arrow.SetActive(false);
  }
}

}  // namespace app
