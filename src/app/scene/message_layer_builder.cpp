/*
 * Builds two canvases: one for dialogs and one for the toast banner. Dialogs are not made here:
 * the controller receives one factory per dialog type, and each call builds a fresh panel under
 * the parent it is given. The toast, in contrast, is built once, complete with its animator. The
 * factories run after the building is over, so the assets are held in a shared pointer that they
 * copy.
 */
#include "app/scene/message_layer_builder.h"

#include <memory>

#include "app/scene/canvas_layers.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/c_utils_ads.h"
#include "game/dialogs/dialog_controller.h"
#include "game/dialogs/dialog_overlay.h"
#include "game/dialogs/toast.h"
#include "game/dialogs/yes_no_dialog.h"

namespace app {
namespace {

using namespace window_parts;

constexpr engine::Color TOAST_COLOR = engine::Color::FromBytes(60, 44, 78, 235);
constexpr float TOAST_MARGIN = 40;

// The panel shared by the dialogs: a title, a message and room for buttons at the bottom.
template <class D>
D& DialogPanel(engine::Scene& scene, engine::GameObject& parent, const UiAssets& assets, const char* name) {
  // Title and message stay blank, and the dialog keeps references to both. D must offer title,
  // message and hidingAnimation, as the dialog types used below do.
  engine::GameObject& panel = Panel(scene, name, parent, assets, {0.5f, 0.5f}, {660, 560});
  panel.AddComponent<game::WindowAnimator>();
  auto& dialog = panel.AddComponent<D>();
  dialog.hidingAnimation = game::AnimationClip{"Hide", 0.25f};
  engine::GameObject& title = Place(scene, "Title", panel, {0.5f, 0.8f}, {580, 90});
  dialog.title = engine::Ref<engine::Text>(AddLabel(title, assets, {}, 60, INK));
  engine::GameObject& message = Place(scene, "Message", panel, {0.5f, 0.52f}, {560, 180});
  engine::Text& text = AddLabel(message, assets, {}, 42, SOFT_INK);
  text.wrap = true;
  dialog.message = engine::Ref<engine::Text>(text);
  // The panel is already inactive when the callers add their buttons, so a new dialog stays unseen
  // until something activates it.
  panel.SetActive(false);
  return dialog;
}

// The two button anchors lie 0.44 of the panel's width apart: 0.44 x 660 = 290.4 units. With
// buttons 280 wide that leaves a gap of about 10, so a wider button or a narrower panel would make
// them overlap.
game::Dialog* MakeYesNo(engine::Scene& scene, engine::GameObject& parent, const UiAssets& assets) {
  auto& dialog = DialogPanel<game::YesNoDialog>(scene, parent, assets, "YesNoDialog");
  engine::GameObject& panel = dialog.gameObject();
  // The click handlers hold this reference instead of a raw pointer and check it on each click, so
  // a click does nothing once the dialog is gone.
  engine::Ref<game::YesNoDialog> self(dialog);
  TextButton(scene, "YesButton", panel, assets, "button_primary.png", engine::Msg("Yes"), {0.72f, 0.2f},
             {280, 120})
      .onClick.AddListener(dialog, [self] {
        if (auto* d = self.get()) d->OnYesClick();
      });
  TextButton(scene, "NoButton", panel, assets, "button_secondary.png", engine::Msg("No"), {0.28f, 0.2f},
             {280, 120})
      .onClick.AddListener(dialog, [self] {
        if (auto* d = self.get()) d->OnNoClick();
      });
  return &dialog;
}

game::Dialog* MakeOk(engine::Scene& scene, engine::GameObject& parent, const UiAssets& assets) {
  auto& dialog = DialogPanel<game::Dialog>(scene, parent, assets, "OkDialog");
  engine::Ref<game::Dialog> self(dialog);
  TextButton(scene, "OkButton", dialog.gameObject(), assets, "button_primary.png", engine::Msg("OK"),
             {0.5f, 0.2f}, {300, 120})
      .onClick.AddListener(dialog, [self] {
        if (auto* d = self.get()) {
          d->PlayButton();
          d->Close();
        }
      });
  return &dialog;
}

// Both factories copy the shared pointer, which keeps the assets alive after BuildMessageLayer
// returns. The scene is captured by reference, so it must outlive the controller that stores them.
void BuildDialogs(engine::Scene& scene, const std::shared_ptr<UiAssets>& assets) {
  engine::GameObject& root = scene.CreateObject("Dialogs");
  root.AddComponent<engine::Canvas>().sortingOrder = canvas_layers::DIALOGS;
  // Before the controller, so that dialogs (children made later) draw over it.
  engine::GameObject& overlay = Backdrop(scene, "DialogOverlay", root);
  // Switches off the Image and not the object: nothing is dimmed at first, yet the overlay object
  // stays active. This relies on Backdrop having put an Image on it.
  overlay.GetComponent<engine::Image>()->SetEnabled(false);
  overlay.AddComponent<game::DialogOverlay>();

  auto& controller = root.AddComponent<game::DialogController>();
  controller.requestInterstitial = [] { game::CUtils::ShowInterstitialAd(); };
  // The list is indexed by dialog type, so it must reach the highest index in use, here RateGame.
  // Slots that get no factory below keep their default value; a type numbered above RateGame needs
  // a larger size.
  controller.baseDialogs.resize(static_cast<std::size_t>(game::DialogType::RateGame) + 1);
  controller.baseDialogs[static_cast<std::size_t>(game::DialogType::YesNo)] =
      [&scene, assets](engine::GameObject& parent) { return MakeYesNo(scene, parent, *assets); };
  controller.baseDialogs[static_cast<std::size_t>(game::DialogType::Ok)] =
      [&scene, assets](engine::GameObject& parent) { return MakeOk(scene, parent, *assets); };
}

void BuildToast(engine::Scene& scene, const UiAssets& assets) {
  engine::GameObject& root = scene.CreateObject("Messages");
  root.AddComponent<engine::Canvas>().sortingOrder = canvas_layers::TOAST;
  // As wide as the screen allows; long messages wrap onto a second line.
  engine::GameObject& banner = scene.CreateObject("Toast", &root);
  auto& bannerRect = banner.AddComponent<engine::RectTransform>();
  // The anchors span the full width but share one height, so the size below is a change to the
  // width and a plain value for the height. On a canvas 1080 wide the banner becomes 1080 - 2 x 40
  // = 1000 wide and 200 tall.
  bannerRect.SetAnchors({0, 0.8f}, {1, 0.8f});
  bannerRect.SetSizeDelta({-2 * TOAST_MARGIN, 200});
  auto& animator = banner.AddComponent<game::WindowAnimator>();
  animator.showClip.length = 0.3f;
  animator.hideClip.length = 0.5f;
  animator.smallScale = 0.9f;

  engine::GameObject& background = Place(scene, "Background", banner, {0.5f, 0.5f}, {600, 110});
  engine::Image& image = AddSprite(background, assets, "toast_background.png");
  image.color = TOAST_COLOR;
  // The background takes no pointer hits, so it does not block what lies under the toast.
  image.raycastTarget = false;
  engine::GameObject& text = Stretch(scene, "Text", banner);
  auto& textRect = text.GetRequiredComponent<engine::RectTransform>();
  // The text stretches with the banner, less the toast's own padding on both sides; the 0 keeps
  // the banner's full height.
  textRect.SetSizeDelta({-game::Toast::PADDING_WIDTH * 2, 0});
  textRect.SetAnchoredPosition({0, 3});
  AddLabel(text, assets, {}, 44, engine::Color::White()).wrap = true;

  // Added last, because it needs the finished background and text rectangles.
  auto& toast = banner.AddComponent<game::Toast>();
  toast.backgroundTransform =
      engine::Ref<engine::RectTransform>(background.GetComponent<engine::RectTransform>());
  toast.messageTransform = engine::Ref<engine::RectTransform>(textRect);
}

}  // namespace

void BuildMessageLayer(const SceneContext& context) {
  // One set of assets serves both layers: the dialog factories share ownership, while the toast
  // just borrows it during the build.
  auto assets = std::make_shared<UiAssets>(context.assetDir, context.scene);
  BuildDialogs(context.scene, assets);
  BuildToast(context.scene, *assets);
}

}  // namespace app
