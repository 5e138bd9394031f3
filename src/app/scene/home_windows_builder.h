#pragma once

#include "app/scene/scene_context.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

// The windows over the home screen: the rate prompt, the daily bonus and the settings panel, on
// one canvas ("/HomeWindows") above the screens and the economy's windows.
engine::GameObject& HomeWindowsCanvas(engine::Scene& scene);

// The rate prompt, with the review prompt service it opens.
void BuildRateWindow(const SceneContext& context);
// The daily bonus: its controller, the calendar window and the reward table.
void BuildDailyWindow(const SceneContext& context);
// The settings panel with its four toggles. Build it before the button that opens it.
void BuildSettingsPanel(const SceneContext& context);
// The gear button "SettingsButton", centred in `parent` (the screen's slot for it), opening the panel.
void BuildSettingsButton(const SceneContext& context, engine::GameObject& parent);

}  // namespace app
