/*
 * Builds three advert overlays as scene objects: a banner strip, a full-screen card, and a second
 * card with a countdown. Each has its own canvas, and the two cards share one layout helper. The
 * returned views hold references to the roots, the close buttons and the countdown text, so that
 * the receiver can show, hide and fill them without searching the scene. No button gets a click
 * action here.
 */
#include "app/scene/advert_overlays.h"

#include "app/scene/overlay_parts.h"
#include "app/scene/ui_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {
namespace {

using overlay::AddImage;
using overlay::AddText;
using overlay::Place;

// Alpha 235 of 255 is about 92% opaque, so what lies behind still shows faintly.
constexpr engine::Color ADVERT_BACKDROP = engine::Color::FromBytes(28, 20, 40, 235);
constexpr engine::Color BANNER = engine::Color::FromBytes(74, 52, 96);
constexpr engine::Color BADGE = engine::Color::FromBytes(255, 196, 64);
constexpr engine::Color ACCENT = engine::Color::FromBytes(240, 110, 140);

// The little "Ad" mark every house advert carries.
void AdBadge(engine::Scene& scene, const UiAssets& assets, engine::GameObject& parent, engine::Vec2 anchor) {
  engine::GameObject& badge = Place(scene, "AdBadge", parent, anchor, {96, 56});
  auto& pill = AddImage(badge, assets.Sprite("pill.png", 32, 31, 32, 31), BADGE);
  pill.type = engine::Image::Type::Sliced;
  AddText(overlay::Stretch(scene, "Text", badge), assets, "Ad", 36, overlay::INK).wrap = false;
}

// A full-screen card: dark backdrop, the panel with a title, an icon and a line of text.
engine::GameObject& Card(engine::Scene& scene, const UiAssets& assets, engine::GameObject& root, const char* title,
                         const char* icon, const char* line) {
  overlay::Backdrop(scene, "Backdrop", root, ADVERT_BACKDROP);
  // Anchors inside the card are fractions of its 860 x 1120 size: the title's 0.82 is about 918
  // units up, the icon's 0.55 is 616 and the line's 0.3 is 336. Changing the height moves all
  // three but leaves their sizes as they are.
  engine::GameObject& card = Place(scene, "Card", root, {0.5f, 0.5f}, {860, 1120});
  overlay::Panel(card, assets);
  AdBadge(scene, assets, card, {0.14f, 0.93f});
  AddText(Place(scene, "Title", card, {0.5f, 0.82f}, {720, 150}), assets, title, 72, overlay::INK);
  AddImage(Place(scene, "Icon", card, {0.5f, 0.55f}, {320, 320}), assets.Sprite(icon)).preserveAspect = true;
  AddText(Place(scene, "Line", card, {0.5f, 0.3f}, {700, 160}), assets, line, 46, overlay::SOFT_INK);
  return card;
}

}  // namespace

services::HouseAdvertViews BuildAdvertOverlays(const SceneContext& context, const UiAssets& assets) {
  engine::Scene& scene = context.scene;
  services::HouseAdvertViews views;

  // Banner under the full-screen adverts: a strip across the bottom.
  engine::GameObject& bannerRoot = overlay::Canvas(scene, "Banner", 50);
  engine::GameObject& strip = scene.CreateObject("Strip", &bannerRoot);
  auto& stripRect = strip.AddComponent<engine::RectTransform>();
  // The anchors span the parent's full width, so a size delta of 0 in x adds nothing to it. They
  // share one y, so the 112 is the height itself, and the pivot at the bottom makes the strip grow
  // upwards from the edge.
  stripRect.SetAnchors({0, 0}, {1, 0});
  stripRect.SetPivot({0.5f, 0});
  stripRect.SetSizeDelta({0, 112});
  // No sprite, only the colour. As a raycast target the strip itself can take a pointer that lands
  // on it.
  AddImage(strip, {}, BANNER).raycastTarget = true;
  AdBadge(scene, assets, strip, {0.07f, 0.5f});
  AddImage(Place(scene, "Icon", strip, {0.2f, 0.5f}, {84, 84}), assets.Sprite("icon_gift.png")).preserveAspect = true;
  AddText(Place(scene, "Text", strip, {0.58f, 0.5f}, {620, 100}), assets, "New pictures to colour every week!", 32,
          engine::Color::White());
  views.banner = engine::Ref<engine::GameObject>(bannerRoot);

  engine::GameObject& interstitial = overlay::Canvas(scene, "Interstitial", 100);
  engine::GameObject& card = Card(scene, assets, interstitial, "Colour a new picture", "icon_tab_library.png",
                                  "Hundreds of pixel pictures are waiting in the library.");
  // The button is a child of the canvas root, not of the card, so its anchor is a fraction of the
  // whole canvas.
  views.interstitialClose = engine::Ref<engine::Button>(
      overlay::IconButton(scene, assets, "CloseButton", interstitial, {0.88f, 0.84f}, 120, "icon_close.png"));
  (void)card;
  views.interstitial = engine::Ref<engine::GameObject>(interstitial);

  // One above the interstitial's 100, which gives the two full-screen overlays a fixed order if
  // both are active.
  engine::GameObject& rewarded = overlay::Canvas(scene, "RewardedVideo", 101);
  engine::GameObject& videoCard =
      Card(scene, assets, rewarded, "Reward video", "icon_video.png", "Your reward is on its way.");
  engine::GameObject& countdown = Place(scene, "Countdown", rewarded, {0.5f, 0.27f}, {240, 240});
  AddImage(countdown, assets.Sprite("soft_circle.png"), ACCENT);
  // Starts empty, to be filled through the reference in the views. Wrapping is off so that the
  // text stays on one line inside the circle.
  auto& countdownText = AddText(overlay::Stretch(scene, "Text", countdown), assets, "", 110, engine::Color::White());
  countdownText.wrap = false;
  (void)videoCard;
  views.rewardedCountdown = engine::Ref<engine::Text>(countdownText);
  views.rewardedClose = engine::Ref<engine::Button>(
      overlay::IconButton(scene, assets, "CloseButton", rewarded, {0.88f, 0.84f}, 120, "icon_close.png"));
  views.rewarded = engine::Ref<engine::GameObject>(rewarded);

  // Hiding a root hides everything under it, so no advert appears until the receiver activates its
  // view.
  for (auto* view : {&bannerRoot, &interstitial, &rewarded}) view->SetActive(false);
  return views;
}

}  // namespace app
