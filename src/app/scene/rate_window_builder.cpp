/*
 * Builds the rating window, hidden, on the shared home canvas, and registers the review prompt it
 * goes with. The window component lives on a holder beside the backdrop, not inside it, so
 * switching the backdrop off leaves the component's object active. Stars and texts are plain
 * decoration laid out from the panel's top edge; the three text buttons stack up from its bottom
 * edge. The component is given references to the buttons, the panel and the backdrop.
 */
#include <memory>
#include <string>

#include "app/scene/home_windows_builder.h"
#include "app/scene/landscape_fit.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/library/game_rate_window.h"
#include "services/review/review_prompt.h"

namespace app {
namespace {

using namespace window_parts;

constexpr engine::Vec2 PANEL{640, 900};
// Keep this odd: the integer division STARS / 2 picks the middle star, index 2 of 0 to 4.
constexpr int STARS = 5;

void AddReviewPrompt(engine::Scene& scene) {
  // The scene takes ownership of the prompt and the system below captures a reference to it, so
  // the prompt has to live as long as that system runs.
  auto& prompt = scene.AddService(std::make_unique<services::ReviewPrompt>());
  // The prompt answers between frames, as the platform's callback would.
  scene.AddSystem(engine::FramePhase::EndOfFrame, [&prompt] { prompt.Poll(); });
}

}  // namespace

void BuildRateWindow(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir, context.scene);
  AddReviewPrompt(scene);
  engine::GameObject& root = HomeWindowsCanvas(scene);

  engine::GameObject& holder = scene.CreateObject("GameRateWindowController", &root);
  engine::RectTransform::Of(holder).SetStretch();
  engine::GameObject& backdrop = Backdrop(scene, "GameRateWindowBackground", root);
  engine::GameObject& panel = Panel(scene, "GameRateWindow", backdrop, assets, {0.5f, 0.5f}, PANEL);
  panel.AddComponent<LandscapeFit>();
  // The panel waits at the x the window class defines as parked, not at the centre.
  panel.GetComponent<engine::RectTransform>()->SetAnchoredPosition({game::GameRateWindow::PARKED_X, 0});

  engine::GameObject& title = Place(scene, "Title", panel, {0.5f, 1}, {560, 90});
  title.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -116});
  AddLabel(title, assets, engine::Msg("Enjoying Hueville?"), 56, INK);

  // Five stars, the middle one raised, as a rating reads.
  for (int i = 0; i < STARS; ++i) {
    // Offsets run from -2 to 2, which at 104 units a step puts the stars at x -208, -104, 0, 104
    // and 208. The step is wider than a side star's 92, so neighbours of that size do not overlap.
    float offset = static_cast<float>(i - STARS / 2);
    float size = i == STARS / 2 ? 112.0f : 92.0f;
    engine::GameObject& star = Place(scene, "Star_" + std::to_string(i + 1), panel, {0.5f, 1}, {size, size});
    // The middle star ends up at y -234 and the others at -244.
    star.GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {offset * 104, -244 + (i == STARS / 2 ? 10.0f : 0.0f)});
    AddSprite(star, assets, "icon_star.png").raycastTarget = false;
  }

  engine::GameObject& message = Place(scene, "Message", panel, {0.5f, 1}, {580, 110});
  message.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -372});
  AddLabel(message, assets, engine::Msg("A rating helps us paint\nmore pictures for you!"), 38, SOFT_INK);

  engine::Button& rate = TextButton(scene, "RateButton", panel, assets, "button_primary.png",
                                    engine::Msg("Rate us"), {0.5f, 0}, {420, 124});
  // The three buttons sit 332, 202 and 86 units up from the bottom edge, with heights of 124, 112
  // and 100. A change to one height or offset needs the others checked.
  rate.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 332});
  engine::Button& later = TextButton(scene, "LaterButton", panel, assets, "button_secondary.png",
                                     engine::Msg("Later"), {0.5f, 0}, {420, 112});
  later.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 202});
  engine::Button& never = TextButton(scene, "DontShowAgainButton", panel, assets, "button_secondary.png",
                                     engine::Msg("Don't ask again"), {0.5f, 0}, {420, 100});
  never.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 86});
  // This relies on TextButton naming its text child "Label"; the result is used without a null
  // test. The smaller size is for the longest of the three captions.
  never.gameObject().FindChild("Label")->GetComponent<engine::Text>()->fontSize = 40;
  // This button starts switched off on its own, so showing the backdrop does not bring it up. The
  // window can still reach it through dontShowAgainButton.
  never.gameObject().SetActive(false);
  engine::Button& close = CloseButton(scene, panel, assets, {1, 1});
  close.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-34, -34});

  auto& window = holder.AddComponent<game::GameRateWindow>();
  window.background = engine::Ref<engine::GameObject>(backdrop);
  window.substrate = engine::Ref<engine::GameObject>(panel);
  window.rateButton = engine::Ref<engine::Button>(rate);
  window.laterButton = engine::Ref<engine::Button>(later);
  window.dontShowAgainButton = engine::Ref<engine::Button>(never);
  window.closeButton = engine::Ref<engine::Button>(close);
  backdrop.SetActive(false);
}

}  // namespace app
