/*
 * Builds the screen fader on its own canvas, as a stretched image in the cover colour, and passes
 * it the start-up state and the report address.
 */
#include "app/scene/screen_fader_builder.h"

#include "app/scene/canvas_layers.h"
#include "app/scene/window_parts.h"
#include "app/settings.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/shell/screen_fader.h"

namespace app {
namespace {

// The first screen's paper colour: a cover that blends with what it uncovers.
constexpr engine::Color COVER = engine::Color::FromBytes(253, 243, 232);

}  // namespace

void BuildScreenFader(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  engine::GameObject& root = scene.CreateObject("ScreenFaderCanvas");
  root.AddComponent<engine::Canvas>().sortingOrder = canvas_layers::SCREEN_FADER;
  engine::GameObject& cover = window_parts::Stretch(scene, "ScreenFader", root);
  // The cover stays inactive until its fields are filled, so the fader is first enabled with its
  // image, startCovered and reportUrl in place.
  cover.SetActive(false);
  auto& image = cover.AddComponent<engine::Image>();
  image.color = COVER;
  auto& fader = cover.AddComponent<game::ScreenFader>();
  fader.image = engine::Ref<engine::Image>(&image);
  fader.startCovered = context.startCovered;
  // A missing or non-string "url" leaves reportUrl at its default; the type check also keeps get
  // from throwing.
  const nlohmann::json& report = context.settings.Section("report");
  if (auto url = report.find("url"); url != report.end() && url->is_string())
    fader.reportUrl = url->get<std::string>();
  cover.SetActive(true);
}

}  // namespace app
