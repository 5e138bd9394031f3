/*
 * Builds the settings panel with its nine rows, the language list it opens, and the button that
 * opens the panel. Each row comes from Row, which places the card and label by index; the caller
 * then adds an icon and a control, and the controls work on their own once built. The windows
 * share one pattern: a controller object beside the backdrop holds the component, and the backdrop
 * with everything on it is switched off at the end. Order matters: the language controller must
 * exist before the panel, and the panel before its button, because both are looked up by scene
 * path.
 */
#include <string>
#include <utility>
#include <vector>

#include "app/scene/home_windows_builder.h"
#include "app/scene/landscape_fit.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/play_options.h"
#include "game/dialogs/language_window.h"
#include "game/dialogs/settings_panel.h"
#include "game/shell/button_effects_toggle.h"
#include "game/shell/button_high_contrast_toggle.h"
#include "game/shell/button_large_numbers_toggle.h"
#include "game/shell/button_music_toggle.h"
#include "game/shell/button_reduced_motion_toggle.h"
#include "game/shell/button_sound_toggle.h"
#include "game/shell/button_vibration_toggle.h"
#include "game/shell/language_controller.h"
#include "game/shell/sound.h"

namespace app {
namespace {

using namespace window_parts;

// As tall as its nine rows need: the gap under the last row matches the one above the title.
constexpr engine::Vec2 PANEL{620, 1068};
constexpr engine::Vec2 ROW_SIZE{560, 92};
// Rows are 92 tall, so 8 stays free between neighbours. PANEL's height counts on this step: a
// tenth row needs 100 more.
constexpr float ROW_STEP = 100;
constexpr float FIRST_ROW_Y = -180;
// The smallest scale a row label may shrink to: 40 * 0.55 = 22.
constexpr float ROW_LABEL_FLOOR = 0.55f;
// Below the top bar's gold display, which stays above the dimming.
constexpr float PANEL_Y = -56;
constexpr engine::Vec2 LANGUAGE_PANEL{660, 900};
// Two columns with centres 304 apart leave 14 between entries of this width; the lines are 104
// apart, which leaves 8.
constexpr engine::Vec2 LANGUAGE_ENTRY{290, 96};

// Returns the object it was given, so a position can be wrapped round the Place call that creates
// the object.
engine::GameObject& At(engine::GameObject& o, engine::Vec2 position) {
  o.GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
  return o;
}

// One row: the setting's icon and name on a soft card; its control goes at the right.
engine::GameObject& Row(engine::Scene& scene, engine::GameObject& panel, const UiAssets& assets, int index,
                        const std::string& name, engine::MessageText label, float labelWidth = 270) {
  // Only index decides the height: row 0 is at -180 and row 8 at -180 - 800 = -980, measured from
  // the panel's top. Two rows with the same index would lie on top of each other.
  engine::GameObject& row = At(Place(scene, name + "Row", panel, {0.5f, 1}, ROW_SIZE),
                               {0, FIRST_ROW_Y - ROW_STEP * static_cast<float>(index)});
  AddCard(row, assets, ROW).raycastTarget = false;
  // Half the width is added so that the label's left edge stays at 112 for any width: 270 puts the
  // centre at 247, 210 puts it at 217. The width must end before the row's control begins. A
  // toggle starts at 560 - 92 - 70 = 398, and the default label ends at 382.
  engine::GameObject& text =
      At(Place(scene, "Label", row, {0, 0.5f}, {labelWidth, 76}), {112 + labelWidth / 2, 2});
  engine::Text& shown = AddLabel(text, assets, label, 40, INK);
  shown.alignment = engine::TextAnchor::MiddleLeft;
  // A single long word ("Schriftgröße") has nowhere to wrap: it may shrink a little further.
  shown.minFontScale = ROW_LABEL_FLOOR;
  return row;
}

// The tint multiplies the sprite's colours, so the default white shows the art unchanged.
void SpriteIcon(engine::Scene& scene, engine::GameObject& row, const UiAssets& assets, const char* icon,
                engine::Color tint = engine::Color::White()) {
  engine::GameObject& iconObject = At(Place(scene, "Icon", row, {0, 0.5f}, {76, 76}), {60, 0});
  auto& image = AddSprite(iconObject, assets, icon);
  // The icon is decoration and must not catch taps.
  image.raycastTarget = false;
  image.color = tint;
}

// A drawn sign where the art has no icon: a few letters in the ink.
void LetterIcon(engine::Scene& scene, engine::GameObject& row, const UiAssets& assets, const char* letters) {
  // Slightly wider than a sprite icon, to give two letters room; it is centred on the same x of
  // 60, so the signs line up down the panel.
  engine::GameObject& iconObject = At(Place(scene, "Icon", row, {0, 0.5f}, {84, 76}), {60, 0});
  AddLabel(iconObject, assets, engine::Message::Verbatim(letters), 44, INK);
}

// Two halves, black and white: the high-contrast sign.
void ContrastIcon(engine::Scene& scene, engine::GameObject& row) {
  engine::GameObject& iconObject = At(Place(scene, "Icon", row, {0, 0.5f}, {64, 64}), {60, 0});
  // The halves are centred at a quarter and three quarters of the 64 wide sign, at 16 and 48. Each
  // is 32 wide, so they meet in the middle without a gap.
  engine::GameObject& dark = Place(scene, "Dark", iconObject, {0.25f, 0.5f}, {32, 64});
  AddImage(dark, {}, engine::Color::FromBytes(30, 24, 40));
  engine::GameObject& light = Place(scene, "Light", iconObject, {0.75f, 0.5f}, {32, 64});
  AddImage(light, {}, engine::Color::White());
}

// Adds the switch at the right of a row. Toggle can be any component with assignable on and off
// sprites; the object shows the off sprite until the toggle changes it.
template <class Toggle>
void BuildToggle(engine::Scene& scene, engine::GameObject& row, const UiAssets& assets, const char* name) {
  engine::GameObject& toggleObject = At(Place(scene, name, row, {1, 0.5f}, {140, 84}), {-92, 0});
  AddSprite(toggleObject, assets, "toggle_off.png");
  auto& button = toggleObject.AddComponent<engine::Button>();
  button.feedback = engine::Button::Feedback::Scale;
  auto& toggle = toggleObject.AddComponent<Toggle>();
  toggle.on = assets.Sprite("toggle_on.png");
  toggle.off = assets.Sprite("toggle_off.png");
}

// A complete row for the common case of a plain sprite icon and a switch. The name is used twice:
// "ButtonMusicToggle" names the switch, and its row becomes "ButtonMusicToggleRow".
template <class Toggle>
void BuildRow(engine::Scene& scene, engine::GameObject& panel, const UiAssets& assets, int index,
              const char* name, const char* icon, engine::MessageText label) {
  engine::GameObject& row = Row(scene, panel, assets, index, name, label);
  SpriteIcon(scene, row, assets, icon);
  BuildToggle<Toggle>(scene, row, assets, name);
}

// The interface's text size: a bar from small to large, applied and stored as it moves.
void BuildTextSizeRow(engine::Scene& scene, engine::GameObject& panel, const UiAssets& assets, int index) {
  // The slider is wider than a switch and begins at 560 - 130 - 105 = 325, so the label is cut to
  // 210 and ends at 322.
  engine::GameObject& row = Row(scene, panel, assets, index, "TextSize", engine::Msg("Text size"), 210);
  LetterIcon(scene, row, assets, "Aa");
  engine::GameObject& sliderObject = At(Place(scene, "TextSizeSlider", row, {1, 0.5f}, {210, 56}), {-130, 0});
  auto& track = sliderObject.AddComponent<engine::Image>();
  track.sprite = assets.Sprite("progress_background.png");
  track.type = engine::Image::Type::Sliced;
  engine::GameObject& fill = Stretch(scene, "Fill", sliderObject);
  auto& fillImage = fill.AddComponent<engine::Image>();
  fillImage.sprite = assets.Sprite("progress_fill.png");
  fillImage.type = engine::Image::Type::Sliced;
  // The fill lies over the track, so it lets the pointer through to the slider's own object.
  fillImage.raycastTarget = false;
  auto& slider = sliderObject.AddComponent<engine::Slider>();
  slider.fillRect = engine::RectTransform::Of(fill);
  // The range is set before the value, so the stored size is placed within its real limits and not
  // within the slider's defaults.
  slider.SetMinValue(game::PlayOptions::TEXT_SIZE_MIN);
  slider.SetMaxValue(game::PlayOptions::TEXT_SIZE_MAX);
  game::PlayOptions& options = game::PlayOptions::Of(scene);
  // Set silently and before the listener is added, so building the row never stores the size
  // again.
  slider.SetValueWithoutNotify(options.textSize());
  // The listener keeps a reference to the scene, which must outlive the slider, and finds the
  // options anew on each change.
  slider.onValueChanged.AddListener(
      slider, [&scene](float value) { game::PlayOptions::Of(scene).SetTextSize(value); });
}

// The language list the settings panel opens: two columns of the shipped languages, each in its
// own words, and the device's language first.
game::LanguageWindow& BuildLanguageWindow(engine::Scene& scene, engine::GameObject& root,
                                          const UiAssets& assets, game::LanguageController& languages) {
  // The window component lives on this holder, outside the backdrop, so it stays on an active
  // object while the list is hidden.
  engine::GameObject& holder = scene.CreateObject("LanguageWindowController", &root);
  engine::RectTransform::Of(holder).SetStretch();
  engine::GameObject& backdrop = Backdrop(scene, "LanguageWindowBackground", root);
  engine::GameObject& panel = Panel(scene, "LanguageWindow", backdrop, assets, {0.5f, 0.5f}, LANGUAGE_PANEL);
  At(panel, {game::LanguageWindow::PARKED_X, 0});
  At(Place(scene, "Title", panel, {0.5f, 1}, {440, 90}), {0, -90});
  AddLabel(*panel.FindChild("Title"), assets, engine::MsgC("settings", "Language"), 60, INK);
  engine::Button& close = CloseButton(scene, panel, assets, {1, 1});
  At(close.gameObject(), {-34, -34});

  auto& window = holder.AddComponent<game::LanguageWindow>();
  window.background = engine::Ref<engine::GameObject>(backdrop);
  window.substrate = engine::Ref<engine::GameObject>(panel);
  window.closeButton = engine::Ref<engine::Button>(close);
  window.controller = engine::Ref<game::LanguageController>(languages);
  window.rowColor = ROW;
  window.markedColor = ROW_MARKED;

  // Pairs of language code and caption. The device entry goes first and therefore takes the top
  // left place; the others keep the controller's order.
  std::vector<std::pair<std::string, engine::Message>> entries;
  entries.emplace_back(std::string(game::LanguageController::SYSTEM), engine::Msg("Device language"));
  for (const game::LanguageController::Language& l : languages.languages)
    entries.emplace_back(l.code, engine::Message::Verbatim(l.name));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int column = static_cast<int>(i % 2), line = static_cast<int>(i / 2);
    engine::GameObject& entry =
        At(Place(scene, "Language_" + entries[i].first, panel, {0.5f, 1}, LANGUAGE_ENTRY),
           {column == 0 ? -152.0f : 152.0f, -200 - 104 * static_cast<float>(line)});
    engine::Image& card = AddCard(entry, assets, ROW);
    auto& button = entry.AddComponent<engine::Button>();
    button.feedback = engine::Button::Feedback::Scale;
    engine::GameObject& label = Stretch(scene, "Label", entry);
    // Relative to the stretched size: the text gets 290 - 28 = 262 by 96 - 12 = 84, a margin of 14
    // at each side.
    engine::RectTransform::Of(label).SetSizeDelta({-28, -12});
    AddLabel(label, assets, entries[i].second, 40, INK);
    // The window keeps the code with its button and card, so a tap can be matched to a language
    // and the chosen card can be recoloured.
    window.entries.push_back(
        {entries[i].first, engine::Ref<engine::Button>(button), engine::Ref<engine::Image>(card)});
  }
  backdrop.SetActive(false);
  return window;
}

// The row that names the language in use and opens the list.
void BuildLanguageRow(engine::Scene& scene, engine::GameObject& panel, const UiAssets& assets, int index,
                      game::LanguageWindow* window) {
  // The button begins at 560 - 128 - 110 = 322, so the label is narrowed to 200 and ends at 312.
  engine::GameObject& row =
      Row(scene, panel, assets, index, "Language", engine::MsgC("settings", "Language"), 200);
  // The literal is split because A is also a hex digit: written together, \x87A would be read as
  // one escape.
  LetterIcon(scene, row, assets,
             "\xE6\x96\x87"
             "A");  // a Han character and a Latin letter
  engine::GameObject& buttonObject = At(Place(scene, "LanguageButton", row, {1, 0.5f}, {220, 80}), {-128, 0});
  AddSprite(buttonObject, assets, "button_secondary.png");
  auto& button = buttonObject.AddComponent<engine::Button>();
  engine::GameObject& label = Stretch(scene, "Label", buttonObject);
  engine::RectTransform::Of(label).SetSizeDelta({-40, -10});
  engine::RectTransform::Of(label).SetAnchoredPosition({0, 3});
  engine::Text& name = AddLabel(label, assets, {}, 36, engine::Color::White());
  // Resolved at each click. With no window the button still plays its sound but opens nothing.
  engine::Ref<game::LanguageWindow> opens(window);
  button.onClick.AddListener(button, [opens] {
    if (game::Sound* sound = game::Sound::TryInstance()) sound->PlayButton(game::Sound::Button::Default);
    if (game::LanguageWindow* w = opens.get()) w->Open();
  });
  // The name label was built empty, so the window is given it first and refreshed afterwards.
  // Without a window it stays empty.
  if (window) {
    window->currentName = engine::Ref<engine::Text>(name);
    window->Refresh();
  }
}

}  // namespace

// Rows are numbered by hand from 0 to 8; inserting one means renumbering those below it and making
// PANEL taller.
void BuildSettingsPanel(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir, context.scene);
  engine::GameObject& root = HomeWindowsCanvas(scene);

  engine::GameObject& holder = scene.CreateObject("SettingsPanelController", &root);
  engine::RectTransform::Of(holder).SetStretch();
  engine::GameObject& backdrop = Backdrop(scene, "SettingsPanelBackground", root);
  engine::GameObject& panel = Panel(scene, "SettingsPanel", backdrop, assets, {0.5f, 0.5f}, PANEL);
  panel.AddComponent<LandscapeFit>();
  At(panel, {game::SettingsPanel::PARKED_X, PANEL_Y});

  engine::GameObject& gear = At(Place(scene, "Icon", panel, {0.5f, 1}, {88, 88}), {-150, -86});
  AddSprite(gear, assets, "icon_settings.png").raycastTarget = false;
  At(Place(scene, "Title", panel, {0.5f, 1}, {330, 90}), {62, -86});
  AddLabel(*panel.FindChild("Title"), assets, engine::Msg("Settings"), 64, INK);

  BuildRow<game::ButtonMusicToggle>(scene, panel, assets, 0, "ButtonMusicToggle", "icon_music.png",
                                    engine::Msg("Music"));
  BuildRow<game::ButtonSoundToggle>(scene, panel, assets, 1, "ButtonSoundToggle", "icon_sound.png",
                                    engine::Msg("Sound"));
  BuildRow<game::ButtonVibrationToggle>(scene, panel, assets, 2, "ButtonVibrationToggle",
                                        "icon_vibration.png", engine::Msg("Vibration"));
  BuildRow<game::ButtonEffectsToggle>(scene, panel, assets, 3, "ButtonEffectsToggle", "icon_effects.png",
                                      engine::Msg("Effects"));
  // The controller must already be in the scene at this path. Without it no language list is
  // built, yet the language row still takes its place, so the rows below do not move.
  engine::GameObject* languageObject = scene.FindByPath("/LanguageController");
  game::LanguageController* languages =
      languageObject ? languageObject->GetComponent<game::LanguageController>() : nullptr;
  game::LanguageWindow* languageWindow =
      languages ? &BuildLanguageWindow(scene, root, assets, *languages) : nullptr;
  BuildLanguageRow(scene, panel, assets, 4, languageWindow);
  {
    // Built from its parts and not through BuildRow, which accepts only a sprite as the icon.
    engine::GameObject& row =
        Row(scene, panel, assets, 5, "ButtonLargeNumbersToggle", engine::Msg("Larger numbers"));
    LetterIcon(scene, row, assets, "12");
    BuildToggle<game::ButtonLargeNumbersToggle>(scene, row, assets, "ButtonLargeNumbersToggle");
  }
  {
    engine::GameObject& row =
        Row(scene, panel, assets, 6, "ButtonHighContrastToggle", engine::Msg("High contrast"));
    ContrastIcon(scene, row);
    BuildToggle<game::ButtonHighContrastToggle>(scene, row, assets, "ButtonHighContrastToggle");
  }
  {
    engine::GameObject& row =
        Row(scene, panel, assets, 7, "ButtonReducedMotionToggle", engine::Msg("Reduced motion"));
    // Shares its picture with the effects row, and the grey tint tells the two apart.
    SpriteIcon(scene, row, assets, "icon_effects.png", engine::Color::FromBytes(150, 140, 160));
    BuildToggle<game::ButtonReducedMotionToggle>(scene, row, assets, "ButtonReducedMotionToggle");
  }
  BuildTextSizeRow(scene, panel, assets, 8);

  engine::Button& close = CloseButton(scene, panel, assets, {1, 1});
  At(close.gameObject(), {-34, -34});

  // Placed on the holder, which BuildSettingsButton later finds by name.
  auto& settings = holder.AddComponent<game::SettingsPanel>();
  settings.background = engine::Ref<engine::GameObject>(backdrop);
  settings.substrate = engine::Ref<engine::GameObject>(panel);
  settings.closeButton = engine::Ref<engine::Button>(close);
  backdrop.SetActive(false);
}

// The path below joins the home windows' canvas and the holder's name, so renaming either breaks
// the lookup. If the panel is not found, an error is logged and the button is still built; a tap
// then gives only the sound.
void BuildSettingsButton(const SceneContext& context, engine::GameObject& parent) {
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir, context.scene);
  engine::GameObject* holder = scene.FindByPath("/HomeWindows/SettingsPanelController");
  game::SettingsPanel* panel = holder ? holder->GetComponent<game::SettingsPanel>() : nullptr;
  if (!panel) engine::Log::Error("SettingsButton: build the settings panel first; the button opens nothing");

  engine::GameObject& object = Place(scene, "SettingsButton", parent, {0.5f, 0.5f}, {112, 112});
  AddSprite(object, assets, "icon_settings.png");
  auto& button = object.AddComponent<engine::Button>();
  button.feedback = engine::Button::Feedback::Scale;
  engine::Ref<game::SettingsPanel> opens(panel);
  button.onClick.AddListener(button, [opens] {
    if (game::Sound* sound = game::Sound::TryInstance()) sound->PlayButton(game::Sound::Button::Default);
    if (game::SettingsPanel* p = opens.get()) p->Open();
  });
}

}  // namespace app
