#include "app/scene/advert_overlays_builder.h"

#include "app/scene/canvas_layers.h"
#include "app/scene/landscape_fit.h"
#include "app/scene/overlay_parts.h"
#include "app/scene/ui_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/dialogs/back_key_overlay.h"
#include "services/adverts/house_advert_cards.h"

namespace app {
namespace {

using overlay::AddImage;
using overlay::AddLabel;
using overlay::Place;

constexpr engine::Color ADVERT_BACKDROP = engine::Color::FromBytes(28, 20, 40, 235);
constexpr engine::Color BANNER = engine::Color::FromBytes(74, 52, 96);
constexpr engine::Color BADGE = engine::Color::FromBytes(255, 196, 64);
constexpr engine::Color ACCENT = engine::Color::FromBytes(240, 110, 140);
// Fits the narrowest portrait canvas (a 9:19.5 phone is about 590 units wide).
constexpr engine::Vec2 CARD_SIZE{560, 880};

// The close control sits on the card's top-right corner but is a child of the overlay's root, so
// scripts reach it as "<overlay>/CloseButton".
engine::Button& CornerClose(engine::Scene& scene, const UiAssets& assets, engine::GameObject& root) {
  auto& close = overlay::IconButton(scene, assets, "CloseButton", root, {0.5f, 0.5f}, 100, "icon_close.png");
  engine::RectTransform::Of(close.gameObject())
      .SetAnchoredPosition({CARD_SIZE.x / 2 - 44, CARD_SIZE.y / 2 - 44});
  return close;
}

// The little "Ad" mark every house advert carries.
engine::GameObject& AdBadge(engine::Scene& scene, const UiAssets& assets, engine::GameObject& parent,
                            engine::Vec2 anchor) {
  // Wide enough for the word in every language ("Werbung", "Pubblicità").
  engine::GameObject& badge = Place(scene, "AdBadge", parent, anchor, {150, 56});
  auto& pill = AddImage(badge, assets.Sprite("pill.png"), BADGE);
  pill.type = engine::Image::Type::Sliced;
  AddLabel(overlay::Stretch(scene, "Text", badge), assets, engine::MsgC("advert", "Ad"), 36, overlay::INK);
  return badge;
}

// A full-screen card: dark backdrop, the panel with a title, an icon and a line of text.
engine::GameObject& Card(engine::Scene& scene, const UiAssets& assets, engine::GameObject& root,
                         engine::MessageText title, const char* icon, engine::MessageText line) {
  overlay::Backdrop(scene, "Backdrop", root, ADVERT_BACKDROP);
  engine::GameObject& card = Place(scene, "Card", root, {0.5f, 0.5f}, CARD_SIZE);
  overlay::Panel(card, assets);
  card.AddComponent<LandscapeFit>();
  AdBadge(scene, assets, card, {0.21f, 0.92f});
  AddLabel(Place(scene, "Title", card, {0.5f, 0.8f}, {470, 130}), assets, title, 52, overlay::INK, true);
  AddImage(Place(scene, "Icon", card, {0.5f, 0.56f}, {230, 230}), assets.Sprite(icon)).preserveAspect = true;
  AddLabel(Place(scene, "Line", card, {0.5f, 0.35f}, {460, 130}), assets, line, 36, overlay::SOFT_INK, true);
  return card;
}

}  // namespace

services::HouseAdvertViews BuildAdvertOverlays(const SceneContext& context, const UiAssets& assets) {
  engine::Scene& scene = context.scene;
  services::HouseAdvertViews views;

  // Banner under the full-screen adverts: a strip across the bottom.
  engine::GameObject& bannerRoot = overlay::Canvas(scene, "Banner", canvas_layers::BANNER);
  engine::GameObject& strip = scene.CreateObject("Strip", &bannerRoot);
  auto& stripRect = strip.AddComponent<engine::RectTransform>();
  stripRect.SetAnchors({0, 0}, {1, 0});
  stripRect.SetPivot({0.5f, 0});
  stripRect.SetSizeDelta({0, 112});
  AddImage(strip, {}, BANNER).raycastTarget = true;
  engine::RectTransform::Of(AdBadge(scene, assets, strip, {0, 0.5f})).SetAnchoredPosition({90, 0});
  engine::GameObject& icon = Place(scene, "Icon", strip, {0, 0.5f}, {80, 80});
  engine::RectTransform::Of(icon).SetAnchoredPosition({170, 0});
  AddImage(icon, assets.Sprite("icon_gift.png")).preserveAspect = true;
  engine::GameObject& text = scene.CreateObject("Text", &strip);
  auto& textRect = text.AddComponent<engine::RectTransform>();
  textRect.SetAnchors({0, 0}, {1, 1});
  textRect.SetSizeDelta({-240, 0});
  textRect.SetAnchoredPosition({110, 0});
  // One line above the board screen's palette, shrunk (then wrapped) to fit narrow screens.
  auto& line = AddLabel(text, assets, engine::Msg("Turn your photos into pictures to colour!"), 32,
                        engine::Color::White());
  line.alignment = engine::TextAnchor::MiddleLeft;
  views.banner = engine::Ref<engine::GameObject>(bannerRoot);

  engine::GameObject& interstitial = overlay::Canvas(scene, "Interstitial", canvas_layers::INTERSTITIAL);
  // The game's own offers, one per showing (HouseAdvertCards); the first is built in.
  const services::HouseAdvertCards::Card offers[] = {
      {engine::Msg("Bring a place back to life"),
       engine::Msg("Every finished picture restores a piece of the map: six places to renovate."),
       assets.Sprite("icon_map.png")},
      {engine::Msg("A gift every day"), engine::Msg("Come back each day for gold, buckets and bombs."),
       assets.Sprite("icon_gift.png")},
      {engine::Msg("Colour your own photos"),
       engine::Msg("Turn any photo into a pixel picture to colour in the create tab."),
       assets.Sprite("icon_tab_create.png")},
  };
  engine::GameObject& card =
      Card(scene, assets, interstitial, offers[0].title, "icon_map.png", offers[0].line);
  engine::Button& interstitialClose = CornerClose(scene, assets, interstitial);
  views.interstitialClose = engine::Ref<engine::Button>(interstitialClose);
  // The back key closes an interstitial as its close control does.
  engine::Ref<engine::Button> closeRef(interstitialClose);
  interstitial.AddComponent<game::BackKeyOverlay>().onBack = [closeRef] {
    if (engine::Button* close = closeRef.get()) close->onClick.Invoke();
  };
  views.interstitial = engine::Ref<engine::GameObject>(interstitial);

  engine::GameObject& rewarded = overlay::Canvas(scene, "RewardedVideo", canvas_layers::REWARDED_VIDEO);
  engine::GameObject& videoCard = Card(scene, assets, rewarded, engine::Msg("Reward video"), "icon_video.png",
                                       engine::Msg("Your reward is on its way."));
  engine::GameObject& countdown = Place(scene, "Countdown", rewarded, {0.5f, 0.5f}, {170, 170});
  engine::RectTransform::Of(countdown).SetAnchoredPosition({0, -CARD_SIZE.y * 0.33f});
  AddImage(countdown, assets.Sprite("soft_circle.png"), ACCENT);
  auto& countdownText =
      AddLabel(overlay::Stretch(scene, "Text", countdown), assets, {}, 84, engine::Color::White(), true);
  countdownText.wrap = false;
  (void)videoCard;
  views.rewardedCountdown = engine::Ref<engine::Text>(countdownText);
  views.rewardedClose = engine::Ref<engine::Button>(CornerClose(scene, assets, rewarded));
  views.rewarded = engine::Ref<engine::GameObject>(rewarded);
  // A rewarded video ignores the back key (and keeps it from what lies under it).
  rewarded.AddComponent<game::BackKeyOverlay>();

  for (auto* view : {&bannerRoot, &interstitial, &rewarded}) view->SetActive(false);
  // Added while the advert is hidden, so its first showing is the first card.
  auto& cards = interstitial.AddComponent<services::HouseAdvertCards>();
  cards.cards.assign(std::begin(offers), std::end(offers));
  if (engine::GameObject* t = card.FindChild("Title")) cards.title = t->GetComponent<engine::Text>();
  if (engine::GameObject* l = card.FindChild("Line")) cards.line = l->GetComponent<engine::Text>();
  if (engine::GameObject* i = card.FindChild("Icon")) cards.icon = i->GetComponent<engine::Image>();
  return views;
}

}  // namespace app
