/*
 * Builds the daily bonus window hidden and parked below the screen, ready for its controller to
 * run. One reward table drives both halves: BuildDailyWindow lays out a card per day from it
 * through BuildDay and BuildRewardLine, then hands the same table to the controller, so the cards
 * and the rewards cannot disagree. The window and controller components sit on a holder beside the
 * backdrop, and they reach the built objects only through the references set here. Days count from
 * 1 in names and art files, but from 0 in the table and in the list of views.
 */
#include <string>
#include <vector>

#include "app/scene/home_windows_builder.h"
#include "app/scene/landscape_fit.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/daily_controller.h"
#include "game/economy/daily_view.h"
#include "game/economy/daily_window.h"
#include "game/economy/reward_daily_view.h"

namespace app {
namespace {

using namespace window_parts;
using game::TypeDailyReward;

constexpr engine::Vec2 PANEL{700, 1040};
// Below the middle, clear of the gold display at the top of the screen.
constexpr float SHOWN_Y = -50;
// The panel waits below the screen.
constexpr float PARKED_Y = -1400;
// The day cards at 0.9 of their art's size.
constexpr float CARD_SCALE = 0.9f;
// 180 by 225 units after scaling; the seventh day's card is 378 by 225, the same height but about
// two columns wide.
constexpr engine::Vec2 CARD{200 * CARD_SCALE, 250 * CARD_SCALE};
constexpr engine::Vec2 BIG_CARD{420 * CARD_SCALE, 250 * CARD_SCALE};
constexpr engine::Color LEMON = engine::Color::FromBytes(255, 226, 140);
constexpr engine::Color GLOW = engine::Color::FromBytes(255, 214, 110, 200);
constexpr engine::Color BLACKOUT = engine::Color::FromBytes(40, 28, 56, 96);

// The seven days' rewards: gold most days, boosters between, a big seventh day.
std::vector<game::DataDaily> RewardTable() {
  // Row 0 is day 1. BuildDailyWindow reads one row for each of DailyController::DAYS without
  // checking the size, so the table must not be shorter than that. A row's entry count also picks
  // the card's layout: one large line, a stack of smaller ones, or a row across on the last day.
  return {
      {{{TypeDailyReward::Gold, 25}}},
      {{{TypeDailyReward::Bucket, 2}}},
      {{{TypeDailyReward::Gold, 50}}},
      {{{TypeDailyReward::Bomb, 2}}},
      {{{TypeDailyReward::Gold, 75}}},
      {{{TypeDailyReward::Bucket, 2}, {TypeDailyReward::Bomb, 1}}},
      {{{TypeDailyReward::BigGold, 200}, {TypeDailyReward::Bucket, 3}, {TypeDailyReward::Bomb, 3}}},
  };
}

const char* IconFile(TypeDailyReward type) {
  // Without a default case, a compiler that checks enum switches can point out a newly added
  // reward type. A value outside the enum falls through to the coin. A new type also has to join
  // the list in BuildDailyWindow that fills rewardSprites.
  switch (type) {
    case TypeDailyReward::Gold:
      return "icon_coin.png";
    case TypeDailyReward::Bucket:
      return "icon_bucket.png";
    case TypeDailyReward::Bomb:
      return "icon_bomb.png";
    case TypeDailyReward::BigGold:
      return "icon_coins.png";
  }
  return "icon_coin.png";
}

// Returns the object it moved, so it can wrap a Place call and still yield the new object. The
// object must already have a RectTransform, as the pointer is used unchecked.
engine::GameObject& At(engine::GameObject& o, engine::Vec2 position) {
  o.GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
  return o;
}

// One reward line: the icon beside its count (`across` false) or above it (the wide seventh day).
game::RewardDailyView& BuildRewardLine(engine::Scene& scene, engine::GameObject& card, const UiAssets& assets,
                                       int index, engine::Vec2 centre, float iconSize, bool across) {
  // Numbered from 1: the line with index 0 is "Reward_1".
  engine::GameObject& line =
      At(Place(scene, "Reward_" + std::to_string(index + 1), card, {0.5f, 0.5f}, {150, iconSize}), centre);
  auto& view = line.AddComponent<game::RewardDailyView>();
  engine::GameObject& icon = Place(scene, "Icon", line, {0.5f, 0.5f}, {iconSize, iconSize});
  engine::GameObject& count = Place(scene, "Count", line, {0.5f, 0.5f}, {120, iconSize * 0.7f});
  // Offsets scale with the icon. Across, a 70-unit icon rises 12.6 and its count drops 36.4.
  // Otherwise a 78-unit icon moves 43 to the left, half its size plus a gap of 4, and the count
  // moves about 37 to the right in a box resized to fit beside it.
  if (across) {
    At(icon, {0, iconSize * 0.18f});
    At(count, {0, -iconSize * 0.52f});
  } else {
    At(icon, {-iconSize * 0.5f - 4, 0});
    At(count, {iconSize * 0.42f + 4, 2});
    count.GetRequiredComponent<engine::RectTransform>().SetSizeDelta({iconSize * 1.3f, iconSize * 0.8f});
  }
  // The coin goes on every line here whatever its reward type; the sprite for each type is given
  // to the controller in rewardSprites.
  engine::Image& image = AddSprite(icon, assets, "icon_coin.png");
  image.raycastTarget = false;
  view.rewardImage = engine::Ref<engine::Image>(image);
  view.countRewardText = engine::Ref<engine::Text>(
      AddLabel(count, assets, {}, across ? iconSize * 0.42f : iconSize * 0.62f, INK));
  return view;
}

// Builds one day from back to front: glow, outline, card with its title and rewards, then the
// blackout. Later siblings draw over earlier ones, so the creation order is the layering and must
// be kept. `day` counts from 1, and only the last day gets the big card.
game::DailyView& BuildDay(engine::Scene& scene, engine::GameObject& days, const UiAssets& assets, int day,
                          const game::DataDaily& data, engine::Vec2 position) {
  const bool big = day == game::DailyController::DAYS;
  const engine::Vec2 size = big ? BIG_CARD : CARD;
  engine::GameObject& object =
      At(Place(scene, "Day_" + std::to_string(day), days, {0.5f, 0.5f}, size), position);
  auto& view = object.AddComponent<game::DailyView>();

  // The current day glows and is outlined behind its card.
  engine::GameObject& glow = Place(scene, "Highlight", object, {0.5f, 0.5f}, size + engine::Vec2{70, 70});
  // No image in a day's card is a raycast target, so the cards do not intercept taps.
  auto& glowImage = glow.AddComponent<engine::Image>();
  glowImage.sprite = assets.Sprite("soft_circle.png");
  glowImage.color = GLOW;
  glowImage.raycastTarget = false;
  engine::GameObject& outline = Place(scene, "Outline", object, {0.5f, 0.5f}, size + engine::Vec2{18, 18});
  AddCard(outline, assets, LEMON).raycastTarget = false;

  engine::GameObject& card = Stretch(scene, "Card", object);
  AddSprite(card, assets, "daily_day" + std::to_string(day) + ".png").raycastTarget = false;
  // The title sits in the art's coloured band (its top 64 of 250 pixels).
  engine::GameObject& title = Place(scene, "Title", card, {0.5f, 1}, {size.x - 20, 48});
  // The middle of the 64-pixel band is 32 pixels down, which at the card's scale, with 2 units
  // more, gives 30.8 below the top edge.
  At(title, {0, -32 * CARD_SCALE - 2});
  engine::Text& dayText = AddLabel(title, assets, {}, 34, engine::Color::White());

  // Reward lines in the art's reward area, centred 126 of 250 pixels from the top.
  const float areaY = (112.5f - 126.0f) * CARD_SCALE;
  const auto& rewards = data.DataRewardDailies;
  const int lines = static_cast<int>(rewards.size());
  for (int i = 0; i < lines; ++i) {
    engine::Vec2 centre{0, areaY};
    float iconSize = 78;
    bool across = big && lines > 1;
    if (across) {
      // Spreads the lines evenly around the card's middle, 112 apart: three lines land at -112, 0
      // and 112.
      centre.x = (static_cast<float>(i) - static_cast<float>(lines - 1) * 0.5f) * 112;
      iconSize = 70;
    } else if (lines > 1) {
      centre.y = areaY + (static_cast<float>(lines - 1) * 0.5f - static_cast<float>(i)) * 54;
      iconSize = 50;
    }
    // Added in the order of the day's rewards, so a view's index is also its reward's index.
    view.rewardsView.emplace_back(BuildRewardLine(scene, card, assets, i, centre, iconSize, across));
  }

  // Created last so that it dims the whole card, rewards included, when shown.
  engine::GameObject& blackout = Stretch(scene, "Blackout", object);
  AddCard(blackout, assets, BLACKOUT).raycastTarget = false;

  // The view is given the glow, outline and blackout as whole objects, so each can be switched on
  // or off separately from the card.
  view.daySubstrateImage = engine::Ref<engine::GameObject>(glow);
  view.outline = engine::Ref<engine::GameObject>(outline);
  view.dayText = engine::Ref<engine::Text>(dayText);
  view.blackout = engine::Ref<engine::GameObject>(blackout);
  return view;
}

}  // namespace

void BuildDailyWindow(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir, context.scene);
  engine::GameObject& root = HomeWindowsCanvas(scene);

  // The holder is a sibling of the backdrop, not its child: hiding the backdrop at the end must
  // not deactivate the window, controller and sound that live here.
  engine::GameObject& holder = scene.CreateObject("DailyController", &root);
  engine::RectTransform::Of(holder).SetStretch();
  engine::GameObject& backdrop = Backdrop(scene, "DailyWindowBackground", root);
  engine::GameObject& panel = Panel(scene, "DailyWindow", backdrop, assets, {0.5f, 0.5f}, PANEL);
  panel.AddComponent<LandscapeFit>();
  // Has to come before startSubstratePosition is read further down, since that takes the panel's
  // position as it stands.
  At(panel, {0, PARKED_Y});

  At(Place(scene, "Title", panel, {0.5f, 1}, {560, 90}), {0, -80});
  AddLabel(*panel.FindChild("Title"), assets, engine::Msg("Daily bonus"), 60, INK);
  At(Place(scene, "Hint", panel, {0.5f, 1}, {600, 50}), {0, -130});
  AddLabel(*panel.FindChild("Hint"), assets, engine::Msg("Come back every day for more!"), 34, SOFT_INK);

  const std::vector<game::DataDaily> table = RewardTable();
  engine::GameObject& days = At(Place(scene, "Days", panel, {0.5f, 0.5f}, {660, 700}), {0, 0});
  auto& window = holder.AddComponent<game::DailyWindow>();
  constexpr float COLUMN = 196, ROW_STEP = 235, TOP = 250;
  for (int i = 0; i < game::DailyController::DAYS; ++i) {
    // The first six days fill two rows of three, and the seventh is centred alone in the third
    // row. Index 4 (day 5) gives column 1, row 1, so x is 0 and y is 250 - 235 = 15; index 6 gives
    // x 0 and y -220. The steps leave 16 units between columns and 10 between rows.
    engine::Vec2 position = i < 6 ? engine::Vec2{(static_cast<float>(i % 3) - 1) * COLUMN,
                                                 TOP - ROW_STEP * static_cast<float>(i / 3)}
                                  : engine::Vec2{0, TOP - ROW_STEP * 2};
    // Views are added in day order, so view i belongs to table row i and shows day i + 1.
    window.views.emplace_back(
        BuildDay(scene, days, assets, i + 1, table[static_cast<std::size_t>(i)], position));
  }
  // The markers lie over the days.
  engine::GameObject& marker = Place(scene, "CurrentDay", days, {0.5f, 0.5f}, CARD + engine::Vec2{12, 12});
  // Two markers are needed because the last day's card is wider; each is 12 units larger than its
  // card, and both start hidden.
  AddSprite(marker, assets, "daily_current.png").raycastTarget = false;
  marker.SetActive(false);
  engine::GameObject& bigMarker =
      Place(scene, "CurrentDayBig", days, {0.5f, 0.5f}, BIG_CARD + engine::Vec2{12, 12});
  AddSprite(bigMarker, assets, "daily_current_big.png").raycastTarget = false;
  bigMarker.SetActive(false);

  engine::Button& claim = TextButton(scene, "ClaimButton", panel, assets, "button_primary.png",
                                     engine::Msg("Claim"), {0.5f, 0}, {400, 124});
  At(claim.gameObject(), {0, 100});
  engine::Button& close = CloseButton(scene, panel, assets, {1, 1});
  // Further in than the other windows' corners: the panel is nearly the screen's 720 units wide,
  // and the button's edge keeps inside them.
  At(close.gameObject(), {-50, -34});

  window.background = engine::Ref<engine::GameObject>(backdrop);
  window.substrate = engine::Ref<engine::GameObject>(panel);
  window.claimButton = engine::Ref<engine::Button>(claim);
  window.closeButton = engine::Ref<engine::Button>(close);
  window.currentDailyImage = engine::Ref<engine::GameObject>(marker);
  window.currentDailyBigImage = engine::Ref<engine::GameObject>(bigMarker);
  // Keeps the parked place as the start position; shownPosition is where the panel stands when
  // open. Moving the panel before this line changes where it starts from.
  window.startSubstratePosition = panel.transform().localPosition();
  window.shownPosition = {0, SHOWN_Y, 0};

  auto& sound = holder.AddComponent<engine::AudioSource>();
  auto clip =
      engine::AudioClip::Load(context.assetDir + "/sounds/daily_bonus.wav", engine::AudioClip::Mode::Sound);
  // A missing sound is only logged: the source then gets a null clip and the rest of the window is
  // still built. The error is read before the result is moved from.
  if (!clip) engine::Log::Warning("daily bonus sound missing: " + clip.error());
  sound.SetClip(std::move(clip).value_or(nullptr));

  auto& controller = holder.AddComponent<game::DailyController>();
  controller.dataDaily = table;
  // One sprite for each type IconFile names, so each reward in the table has an entry here.
  for (TypeDailyReward type :
       {TypeDailyReward::Gold, TypeDailyReward::Bucket, TypeDailyReward::Bomb, TypeDailyReward::BigGold})
    controller.rewardSprites.push_back({type, assets.Sprite(IconFile(type))});
  controller.dailyWindow = engine::Ref<game::DailyWindow>(window);
  controller.audioSource = engine::Ref<engine::AudioSource>(sound);
  // Switched off last, once everything is built and the parked position read; the panel goes with
  // it.
  backdrop.SetActive(false);
}

}  // namespace app
