/*
 * Lays out the present window once, hidden, and hands its parts to the window component. The tree
 * is a backdrop with the panel inside it, and the panel holds the title, gift, reward card and
 * buttons. The component sits on the root, outside the branch that is switched off at the end. It
 * receives references to the pieces it has to change, along with the three reward sprites and a
 * sound source.
 */
#include "app/scene/economy_windows_builder.h"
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
#include "game/economy/random_present_window.h"

namespace app {
namespace {

using namespace window_parts;

constexpr engine::Vec2 PANEL{620, 860};

}  // namespace

void BuildRandomPresentWindow(engine::Scene& scene, engine::GameObject& root, const UiAssets& assets,
                              const std::string& assetDir) {
  engine::GameObject& backdrop = Backdrop(scene, "RandomPresentWindowBackground", root);
  engine::GameObject& panel = Panel(scene, "RandomPresentWindow", backdrop, assets, {0.5f, 0.5f}, PANEL);
  panel.AddComponent<LandscapeFit>();
  // The starting position comes from the window class itself, so the builder and the component
  // agree on where the parked panel is.
  panel.GetComponent<engine::RectTransform>()->SetAnchoredPosition({game::RandomPresentWindow::PARKED_X, 0});

  engine::GameObject& title = Place(scene, "Title", panel, {0.5f, 1}, {540, 100});
  title.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -120});
  AddLabel(title, assets, engine::Msg("A present for you!"), 56, INK);

  engine::GameObject& gift = Place(scene, "Gift", panel, {0.5f, 1}, {230, 230});
  gift.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -290});
  // The gift is decoration, so it is taken out of hit testing, as are the card and the reward icon
  // below.
  AddSprite(gift, assets, "icon_gift.png").raycastTarget = false;

  // The drawn reward on a soft card: its icon and its amount.
  engine::GameObject& card = Place(scene, "Reward", panel, {0.5f, 0.5f}, {400, 170});
  card.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -60});
  AddCard(card, assets, ROW).raycastTarget = false;
  engine::GameObject& icon = Place(scene, "PresentImage", card, {0.5f, 0.5f}, {140, 140});
  // Icon and amount are both anchored at the card's middle and moved 80 units to either side of
  // it.
  icon.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-80, 0});
  // The coin is only the starting picture. The window gets this image together with the bomb,
  // bucket and gold sprites.
  engine::Image& presentImage = AddSprite(icon, assets, "icon_coin.png");
  presentImage.raycastTarget = false;
  engine::GameObject& count = Place(scene, "Count", card, {0.5f, 0.5f}, {160, 100});
  count.GetComponent<engine::RectTransform>()->SetAnchoredPosition({80, 2});
  // The label starts empty because the amount is not known while building; the window reaches it
  // through countRewardText.
  engine::Text& countText = AddLabel(count, assets, {}, 72, INK);

  engine::Button& get = IconButton(scene, "GetPresentButton", panel, assets, "button_primary.png",
                                   "icon_video.png", engine::Msg("Get it"), {0.5f, 0}, {400, 130});
  // This offset is positive because the button hangs from the panel's bottom edge, while the title
  // and gift hang from the top and go down with negative values.
  get.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 150});
  engine::Button& close = CloseButton(scene, panel, assets, {1, 1});
  close.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-34, -34});

  auto& window = root.AddComponent<game::RandomPresentWindow>();
  window.background = engine::Ref<engine::GameObject>(backdrop);
  window.substrate = engine::Ref<engine::GameObject>(panel);
  window.closeButton = engine::Ref<engine::Button>(close);
  window.getPresentButton = engine::Ref<engine::Button>(get);
  window.presentImage = engine::Ref<engine::Image>(presentImage);
  window.countRewardText = engine::Ref<engine::Text>(countText);
  window.bombSprite = assets.Sprite("icon_bomb.png");
  window.bucketSprite = assets.Sprite("icon_bucket.png");
  window.goldSprite = assets.Sprite("icon_coins.png");

  // The window's own sound, on the object that carries the window.
  auto& sound = panel.AddComponent<engine::AudioSource>();
  auto clip = engine::AudioClip::Load(assetDir + "/sounds/gift.wav", engine::AudioClip::Mode::Sound);
  if (!clip) engine::Log::Warning("present window sound missing: " + clip.error());
  // A failed load costs only the warning: the source gets a null clip and the window is still
  // built. The error has to be read before this line, which moves the result away.
  sound.SetClip(std::move(clip).value_or(nullptr));
  window.soundSource = engine::Ref<engine::AudioSource>(sound);
  // One switch hides everything, since the panel and its sound source are below the backdrop.
  backdrop.SetActive(false);
}

}  // namespace app
