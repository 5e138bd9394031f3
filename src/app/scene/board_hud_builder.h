#pragma once

#include "engine/i18n/message.h"
#include "engine/math/vec.h"
#include "game/board/board_column.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Scene;
}  // namespace engine

namespace game {
class EventHandler;
}

namespace app {

class UiAssets;

// The interface of the board screen around the board, each piece built into `column` (the
// phone-shaped column of the board screen's canvas).
namespace board_hud {

// Heights the board keeps clear of at its fitted zoom: the top bar (back button, progress bar)
// and the booster row, in canvas units.
inline constexpr float TOP_BAR_HEIGHT = game::BoardColumn::TOP_BAR_HEIGHT;
inline constexpr float BOOSTER_SIZE = game::BoardColumn::BOOSTER_SIZE;
inline constexpr float BOOSTER_SPACING = game::BoardColumn::BOOSTER_SPACING;

// The transparent input catcher behind everything: it lets presses through to the tiles and takes
// the drags (panning) and the release of every press.
game::EventHandler& BuildInputCatcher(engine::Scene& scene, engine::GameObject& column);

// "BackButton", top left.
engine::Button& BuildBackButton(engine::Scene& scene, const UiAssets& assets, engine::GameObject& column);

// Where the picture's progress bar goes: top centre, beside the back button.
void PlaceProgressBar(engine::GameObject& bar);
inline constexpr engine::Vec2 PROGRESS_BAR_SIZE{392, 44};

// "Boosters": the row of "HelpButton", "BucketButton" and "BombButton" at the right above the
// palette, each an icon with a count badge ("Count"). The controllers are wired by the caller.
struct BoosterRow {
  engine::RectTransform* row = nullptr;
  engine::Button* help = nullptr;
  engine::Button* bucket = nullptr;
  engine::Button* bomb = nullptr;
};
BoosterRow BuildBoosterRow(engine::Scene& scene, const UiAssets& assets, engine::GameObject& column);

// "ZoomHint": two spreading fingers and a line of text over the board until the first zoom. It
// takes no taps, so the board under it stays playable.
engine::GameObject& BuildZoomHint(engine::Scene& scene, const UiAssets& assets, engine::GameObject& column);
inline constexpr engine::MessageText ZOOM_HINT_TEXT = engine::Msg("Pinch or scroll to zoom");

}  // namespace board_hud
}  // namespace app
