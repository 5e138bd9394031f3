/*
 * Builds a settings panel of four switches and the button that opens it. BuildRow makes a whole
 * row in one go, from the card to the toggle component, and BuildSettingsPanel calls it once per
 * setting before handing the backdrop, panel and close button to a SettingsPanel component. That
 * component sits on a holder beside the backdrop, so it stays on an active object when the
 * backdrop is switched off. BuildSettingsButton finds the holder by its scene path, so the panel
 * has to be built first.
 */
#include <string>

#include "app/scene/home_windows.h"
#include "app/scene/landscape_fit.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/dialogs/settings_panel.h"
#include "game/shell/button_effects_toggle.h"
#include "game/shell/button_music_toggle.h"
#include "game/shell/button_sound_toggle.h"
#include "game/shell/button_vibration_toggle.h"
#include "game/shell/sound.h"

namespace app {
namespace {

using namespace window_parts;

// As tall as its four rows need: the gap under the last row matches the one above the title.
constexpr engine::Vec2 PANEL{620, 820};
constexpr engine::Vec2 ROW_SIZE{540, 132};
// Leaves 18 between rows that are 132 tall; a fifth row would need PANEL to be 150 taller.
constexpr float ROW_STEP = 150;

// Hands the object back, so creating and positioning can be written as one expression.
engine::GameObject& At(engine::GameObject& o, engine::Vec2 position) {
  o.GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
  return o;
}

// One row: the setting's icon and name on a soft card, its switch at the right.
template <class Toggle>
void BuildRow(engine::Scene& scene, engine::GameObject& panel, const UiAssets& assets, int index,
              const char* name, const char* icon, const char* label) {
  // Index 0 sits at -236 from the panel's top and index 3 at -236 - 450 = -686. The suffix keeps
  // the row's name apart from its switch, which takes the bare name.
  engine::GameObject& row = At(Place(scene, std::string(name) + "Row", panel, {0.5f, 1}, ROW_SIZE),
                               {0, -236 - ROW_STEP * static_cast<float>(index)});
  AddCard(row, assets, ROW).raycastTarget = false;
  engine::GameObject& iconObject = At(Place(scene, "Icon", row, {0, 0.5f}, {100, 100}), {78, 0});
  AddSprite(iconObject, assets, icon).raycastTarget = false;
  // Centred at 262 with a width of 240, so the text starts at 142, just right of the icon that
  // ends at 128.
  engine::GameObject& text = At(Place(scene, "Label", row, {0, 0.5f}, {240, 80}), {262, 2});
  AddLabel(text, assets, label, 46, INK).alignment = engine::TextAnchor::MiddleLeft;

  // The whole switch is the tap area: the button and the toggle share this object, while the card
  // and icon ignore the pointer.
  engine::GameObject& toggleObject = At(Place(scene, name, row, {1, 0.5f}, {150, 90}), {-98, 0});
  AddSprite(toggleObject, assets, "toggle_off.png");
  auto& button = toggleObject.AddComponent<engine::Button>();
  button.feedback = engine::Button::Feedback::Scale;
  auto& toggle = toggleObject.AddComponent<Toggle>();
  // Toggle must offer these two sprite fields; the picture shown until it acts is the off one.
  toggle.on = assets.Sprite("toggle_on.png");
  toggle.off = assets.Sprite("toggle_off.png");
}

}  // namespace

void BuildSettingsPanel(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir, context.scene);
  engine::GameObject& root = HomeWindowsCanvas(scene);

  engine::GameObject& holder = scene.CreateObject("SettingsPanelController", &root);
  engine::RectTransform::Of(holder).SetStretch();
  engine::GameObject& backdrop = Backdrop(scene, "SettingsPanelBackground", root);
  engine::GameObject& panel = Panel(scene, "SettingsPanel", backdrop, assets, {0.5f, 0.5f}, PANEL);
  panel.AddComponent<LandscapeFit>();
  // The panel starts at its parked place, and the component moves it from there when it opens.
  At(panel, {game::SettingsPanel::PARKED_X, 0});

  engine::GameObject& gear = At(Place(scene, "Icon", panel, {0.5f, 1}, {96, 96}), {-150, -112});
  AddSprite(gear, assets, "icon_settings.png").raycastTarget = false;
  At(Place(scene, "Title", panel, {0.5f, 1}, {360, 90}), {40, -112});
  AddLabel(*panel.FindChild("Title"), assets, "Settings", 64, INK);

  // The indices must stay consecutive, since each one alone sets its row's height.
  BuildRow<game::ButtonMusicToggle>(scene, panel, assets, 0, "ButtonMusicToggle", "icon_music.png", "Music");
  BuildRow<game::ButtonSoundToggle>(scene, panel, assets, 1, "ButtonSoundToggle", "icon_sound.png", "Sound");
  BuildRow<game::ButtonVibrationToggle>(scene, panel, assets, 2, "ButtonVibrationToggle",
                                        "icon_vibration.png", "Vibration");
  BuildRow<game::ButtonEffectsToggle>(scene, panel, assets, 3, "ButtonEffectsToggle", "icon_effects.png",
                                      "Effects");

  engine::Button& close = CloseButton(scene, panel, assets, {1, 1});
  At(close.gameObject(), {-34, -34});

  auto& settings = holder.AddComponent<game::SettingsPanel>();
  settings.background = engine::Ref<engine::GameObject>(backdrop);
  settings.substrate = engine::Ref<engine::GameObject>(panel);
  settings.closeButton = engine::Ref<engine::Button>(close);
  // Last, when the component already has its references; the panel is hidden along with the
  // backdrop.
  backdrop.SetActive(false);
}

void BuildSettingsButton(const SceneContext& context, engine::GameObject& parent) {
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir, context.scene);
  // Both parts of this path are names given during building: the canvas and the holder.
  engine::GameObject* holder = scene.FindByPath("/HomeWindows/SettingsPanelController");
  game::SettingsPanel* panel = holder ? holder->GetComponent<game::SettingsPanel>() : nullptr;
  if (!panel) engine::Log::Error("SettingsButton: build the settings panel first; the button opens nothing");

  engine::GameObject& object = Place(scene, "SettingsButton", parent, {0.5f, 0.5f}, {112, 112});
  AddSprite(object, assets, "icon_settings.png");
  auto& button = object.AddComponent<engine::Button>();
  button.feedback = engine::Button::Feedback::Scale;
  // Held as a Ref and checked at each click, so a missing panel leaves a button that only plays
  // its sound.
  engine::Ref<game::SettingsPanel> opens(panel);
  button.onClick.AddListener(button, [opens] {
    if (game::Sound* sound = game::Sound::instance.get()) sound->PlayButton(game::Sound::Button::Default);
    if (game::SettingsPanel* p = opens.get()) p->Open();
  });
}

}  // namespace app
