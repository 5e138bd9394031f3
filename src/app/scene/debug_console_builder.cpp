#include "app/scene/debug_console_builder.h"

#include "app/scene/canvas_layers.h"
#include "app/scene/overlay_parts.h"
#include "app/scene/ui_assets.h"
#include "app/settings.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/shell/debug_controller.h"

namespace app {
namespace {

constexpr engine::Color CONSOLE_BACK = engine::Color::FromBytes(16, 12, 24, 200);
constexpr float MARGIN = 24;
constexpr float FONT_SIZE = 30;

}  // namespace

void BuildDebugConsole(const SceneContext& context) {
  using namespace overlay;
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir, context.scene);
  engine::GameObject& root = overlay::Canvas(scene, "DebugConsole", canvas_layers::DEBUG_CONSOLE);

  engine::GameObject& view = Backdrop(scene, "ViewDebug", root, CONSOLE_BACK);
  auto& button = view.AddComponent<engine::Button>();
  button.feedback = engine::Button::Feedback::None;
  view.AddComponent<engine::Mask>();
  engine::GameObject& textObject = Stretch(scene, "Text", view);
  textObject.GetComponent<engine::RectTransform>()->SetSizeDelta({-2 * MARGIN, -2 * MARGIN});
  engine::Text& text = AddLabel(textObject, assets, {}, FONT_SIZE, engine::Color::White(), true);
  text.richText = true;
  text.wrap = true;
  // The newest line sits at the bottom; older ones run off the top, clipped by the mask.
  text.alignment = engine::TextAnchor::LowerLeft;
  // A log is read at one size: it never shrinks to fit.
  text.minFontScale = 1;
  text.raycastTarget = false;
  view.SetActive(false);

  // Woken only once its references are set: it binds the console's button as it wakes.
  root.SetActive(false);
  auto& controller = root.AddComponent<game::DebugController>();
  controller.isNeedLog = context.settings.debugConsole();
  controller.viewDebug = &button;
  controller.debugText = &text;
  root.SetActive(true);
}

}  // namespace app
