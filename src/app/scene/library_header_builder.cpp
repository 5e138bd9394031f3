/*
 * Builds the band above the library grid, with a search field and a scrolling row of category
 * chips, and connects both to a LibraryBrowser added to the view. Typed text goes to the browser's
 * SetSearch and a chip press to its SelectChip. In return the browser is given callbacks for
 * making cards, dressing the daily card and marking the chosen chip. It is created before the
 * field and the chips because their listeners refer to it, and those listeners hold Refs that they
 * test on each call.
 */
#include "app/scene/library_header_builder.h"

#include <memory>
#include <string>
#include <vector>

#include "app/scene/chip_row.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/library/game_controller.h"
#include "game/library/library_browser.h"
#include "game/library/library_item.h"
#include "game/library/picture_categories.h"

namespace app {
namespace {

using namespace window_parts;

// Canvas units.
constexpr float TOP_GAP = 14, SEARCH_HEIGHT = 76, GAP = 10, CHIPS_HEIGHT = 70, BOTTOM_GAP = 12;
// 14 + 76 + 10 + 70 + 12 = 182. BuildLibraryHeader returns this sum, so a change to one part
// reaches the caller too.
constexpr float HEADER_HEIGHT = TOP_GAP + SEARCH_HEIGHT + GAP + CHIPS_HEIGHT + BOTTOM_GAP;
constexpr float SEARCH_WIDTH = 640;
// A chip of 60 centred in the row of 70 leaves 5 units above and below.
constexpr float CHIP_FONT = 32, CHIP_HEIGHT = 60, CHIP_GAP = 14, CHIP_PADDING = 30;
// The fourth byte is the opacity: 240 of 255 lets the cards underneath show through faintly.
constexpr engine::Color BAND = engine::Color::FromBytes(253, 247, 240, 240);
constexpr engine::Color CHIP = engine::Color::FromBytes(255, 255, 255);
constexpr engine::Color CHIP_ON = engine::Color::FromBytes(136, 84, 208);
constexpr engine::Color BADGE = engine::Color::FromBytes(255, 150, 64);

// The bold font's glyphs are about this wide for their size, on average.
float LabelWidth(std::string_view text, float size) {
  // Counts bytes, not letters: a seven-letter English name at size 32 gives 7 * 32 * 0.56, about
  // 125 units.
  return static_cast<float>(text.size()) * size * 0.56f;
}

// Stretches the object across its parent's full width (the width delta of 0) and hangs it from the
// top edge. Since y grows upward, the distance down is negated: the chip row's top of 100 becomes
// -100.
engine::RectTransform& TopBand(engine::GameObject& o, float top, float height) {
  auto& rect = engine::RectTransform::Of(o);
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, height});
  rect.SetAnchoredPosition({0, -top});
  return rect;
}

// Makes the visible parts first, because the InputField refers to them, and returns the input so
// that the caller can add its own listener.
engine::InputField& BuildSearch(engine::Scene& scene, const UiAssets& assets, engine::GameObject& header) {
  engine::GameObject& field = Place(scene, "LibrarySearch", header, {0.5f, 1}, {SEARCH_WIDTH, SEARCH_HEIGHT});
  auto& rect = *field.GetComponent<engine::RectTransform>();
  // With the pivot on the top edge, the offset below is the gap itself, whatever the field's
  // height.
  rect.SetPivot({0.5f, 1});
  rect.SetAnchoredPosition({0, -TOP_GAP});
  // The card takes the presses while the icon, the hint and the text let them through, so a press
  // on those still lands on the field.
  AddCard(field, assets, engine::Color::White()).raycastTarget = true;
  engine::GameObject& icon = Place(scene, "Icon", field, {0, 0.5f}, {52, 52});
  icon.GetComponent<engine::RectTransform>()->SetAnchoredPosition({46, 0});
  AddSprite(icon, assets, "icon_help.png").raycastTarget = false;

  // The hint and the typed text share the same box and alignment, so typing starts where the hint
  // stood. The width of 640 - 200 = 440 leaves the sides to the icon and the clear button.
  engine::GameObject& hint = Place(scene, "Placeholder", field, {0.5f, 0.5f}, {SEARCH_WIDTH - 200, 60});
  hint.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-10, 0});
  AddText(hint, assets.BoldFont(), engine::Msg("Search pictures"), 34, SOFT_INK,
          engine::TextAnchor::MiddleLeft)
      .raycastTarget = false;
  engine::GameObject& text = Place(scene, "Text", field, {0.5f, 0.5f}, {SEARCH_WIDTH - 200, 60});
  text.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-10, 0});
  engine::Text& label = AddText(text, assets.BoldFont(), {}, 34, INK, engine::TextAnchor::MiddleLeft);
  label.raycastTarget = false;

  auto& input = field.AddComponent<engine::InputField>();
  input.textComponent = engine::Ref<engine::Text>(label);
  input.placeholder = engine::Ref<engine::GameObject>(hint);

  engine::GameObject& clear = Place(scene, "ClearButton", field, {1, 0.5f}, {64, 64});
  clear.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-44, 0});
  AddSprite(clear, assets, "icon_close.png").raycastTarget = true;
  auto& clearButton = clear.AddComponent<engine::Button>();
  clearButton.feedback = engine::Button::Feedback::Scale;
  engine::Ref<engine::InputField> inputRef(input);
  clearButton.onClick.AddListener(clearButton, [inputRef] {
    if (engine::InputField* f = inputRef.get()) f->SetText("");
  });
  // The field starts empty, so the button starts hidden; the listener below shows it for any
  // non-empty value.
  clear.SetActive(false);
  engine::Ref<engine::GameObject> clearRef(clear);
  input.onValueChanged.AddListener(input, [clearRef](const std::string& value) {
    if (engine::GameObject* c = clearRef.get()) c->SetActive(!value.empty());
  });
  return input;
}

// What showChip needs to recolour a chip: the key to compare and the two graphics to tint. They
// are Refs because the list can outlive the objects.
struct Chip {
  std::string key;
  engine::Ref<engine::Image> face;
  engine::Ref<engine::Text> label;
};

// A sideways-scrolling row of one chip per key.
std::vector<Chip> BuildChips(engine::Scene& scene, const UiAssets& assets, engine::GameObject& header,
                             game::LibraryBrowser& browser) {
  engine::GameObject& row = scene.CreateObject("CategoryRow", &header);
  TopBand(row, TOP_GAP + SEARCH_HEIGHT + GAP, CHIPS_HEIGHT);
  auto& hit = row.AddComponent<engine::Image>();
  // The clear image gives the row a graphic without drawing anything, and the mask beside it clips
  // the chips to the row's rectangle.
  hit.color = engine::Color::Clear();
  row.AddComponent<engine::Mask>().showMaskGraphic = false;
  auto& scroll = row.AddComponent<engine::ScrollRect>();
  scroll.horizontal = true;
  scroll.vertical = false;

  // The chips are the row's content, so scripts name them LibraryCategories/Category_KEY.
  engine::GameObject& strip = scene.CreateObject("LibraryCategories", &row);
  auto& stripRect = engine::RectTransform::Of(strip);
  // Fixed to the row's left edge at full height, so the strip grows to the right as chips are
  // added.
  stripRect.SetAnchors({0, 0}, {0, 1});
  stripRect.SetPivot({0, 0.5f});
  scroll.content = stripRect;

  // The two fixed keys lead the row, and the categories follow in the order of All().
  std::vector<std::string> keys = {std::string(game::PictureCategories::ALL),
                                   std::string(game::PictureCategories::LEVEL)};
  for (const game::PictureCategory& c : game::PictureCategories::All()) keys.emplace_back(c.key);

  std::vector<Chip> chips;
  auto& chipRow = strip.AddComponent<ChipRow>();
  chipRow.content = stripRect;
  chipRow.gap = CHIP_GAP;
  chipRow.padding = CHIP_PADDING;
  // Asks for chips at least as wide as they are high, which matters for very short labels.
  chipRow.minWidth = CHIP_HEIGHT;
  // The left edge of the next chip. Widths of 100 and 150 put the chips at 14 and 128 and leave x
  // at 292, which is the strip's width with a gap at both ends.
  float x = CHIP_GAP;
  engine::Ref<game::LibraryBrowser> browserRef(browser);
  for (const std::string& key : keys) {
    const engine::MessageText name = game::PictureCategories::NameOf(key);
    // A first guess from the English name; the row sizes each chip to its label as shown.
    const float width = LabelWidth(name.id, CHIP_FONT) + 2 * CHIP_PADDING;
    engine::GameObject& chip = scene.CreateObject("Category_" + key, &strip);
    auto& rect = engine::RectTransform::Of(chip);
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rect.SetPivot({0, 0.5f});
    rect.SetSize({width, CHIP_HEIGHT});
    rect.SetAnchoredPosition({x, 0});
    x += width + CHIP_GAP;
    engine::Image& face = AddCard(chip, assets, CHIP);
    face.raycastTarget = true;
    engine::GameObject& text = Stretch(scene, "Label", chip);
    engine::Text& label = AddText(text, assets.BoldFont(), engine::Message(name), CHIP_FONT, INK);
    label.raycastTarget = false;
    auto& button = chip.AddComponent<engine::Button>();
    button.feedback = engine::Button::Feedback::Scale;
    // The key is captured by value, because the press comes long after the loop variable is gone.
    button.onClick.AddListener(button, [browserRef, key] {
      if (game::LibraryBrowser* b = browserRef.get()) b->SelectChip(key);
    });
    chips.push_back({key, engine::Ref<engine::Image>(face), engine::Ref<engine::Text>(label)});
    chipRow.chips.push_back({engine::Ref<engine::RectTransform>(rect), engine::Ref<engine::Text>(label)});
  }
  stripRect.SetSizeOnAxis(0, x);
  // Has to follow the loop, when each chip is registered in chipRow.
  chipRow.LayOut();
  return chips;
}

// Each call creates another badge, so a card should be dressed only once.
void DressDaily(engine::Scene& scene, const UiAssets& assets, game::LibraryItem& item) {
  engine::GameObject& badge = Place(scene, "Badge", item.gameObject(), {0.5f, 1}, {280, 58});
  badge.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -4});
  AddSprite(badge, assets, "pill.png").color = BADGE;
  // The pill and its text ignore presses, so a press on the badge goes to the card beneath.
  badge.GetComponent<engine::Image>()->raycastTarget = false;
  engine::GameObject& text = Stretch(scene, "Text", badge);
  AddLabel(text, assets, engine::Msg("Picture of the day"), 30, engine::Color::White()).raycastTarget = false;
}

}  // namespace

// The grid must already carry a GridLayoutGroup, and each call adds a browser to the view, so call
// this once per view.
float BuildLibraryHeader(engine::Scene& scene, const UiAssets& assets, engine::GameObject& view,
                         engine::GameObject& grid, game::GameController& controller) {
  engine::GameObject& header = scene.CreateObject("LibraryHeader", &view);
  TopBand(header, 0, HEADER_HEIGHT);
  // Cards scrolled up pass under the band.
  auto& band = header.AddComponent<engine::Image>();
  band.color = BAND;

  auto& browser = view.AddComponent<game::LibraryBrowser>();
  browser.grid = engine::Ref<engine::GridLayoutGroup>(grid.GetRequiredComponent<engine::GridLayoutGroup>());
  browser.content = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(grid));
  engine::Ref<game::GameController> controllerRef(controller);
  // With the controller gone the result is null and onReady is dropped without being called, so
  // the browser has to cope with both.
  browser.makeThumbnail = [controllerRef](const game::LItem& record, const std::string& objectName,
                                          std::function<void()> onReady) -> game::LibraryItem* {
    game::GameController* c = controllerRef.get();
    return c ? c->MakeCatalogueThumbnail(record, objectName, std::move(onReady)) : nullptr;
  };
  // One set of the interface art for every card of the day.
  auto dailyAssets = std::make_shared<UiAssets>(assets);
  // The assets are a shared copy, so they stay valid after this function returns. The scene is
  // captured by reference and must outlive the browser's use of this callback.
  browser.dressDaily = [&scene, dailyAssets](game::LibraryItem& item) {
    DressDaily(scene, *dailyAssets, item);
  };

  engine::InputField& search = BuildSearch(scene, assets, header);
  engine::Ref<game::LibraryBrowser> browserRef(browser);
  // A second listener on the same event; the one from BuildSearch only shows or hides the clear
  // button.
  search.onValueChanged.AddListener(search, [browserRef](const std::string& text) {
    if (game::LibraryBrowser* b = browserRef.get()) b->SetSearch(text);
  });

  // Shared ownership keeps the list alive inside the callback once this function has returned.
  auto chips = std::make_shared<std::vector<Chip>>(BuildChips(scene, assets, header, browser));
  // Repaints every chip, so the previous choice need not be remembered; a key that matches no chip
  // leaves them all unmarked.
  browser.showChip = [chips](std::string_view key) {
    for (const Chip& chip : *chips) {
      const bool on = chip.key == key;
      if (engine::Image* face = chip.face.get()) face->color = on ? CHIP_ON : CHIP;
      if (engine::Text* label = chip.label.get()) label->color = on ? engine::Color::White() : INK;
    }
  };
  // Called once by hand so that the browser's current chip is marked from the start; it needs the
  // chips and the callback in place.
  browser.showChip(browser.chip());
  controller.libraryBrowser = engine::Ref<game::LibraryBrowser>(browser);
  return HEADER_HEIGHT;
}

}  // namespace app
