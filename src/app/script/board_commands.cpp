#include <limits>
#include <string>

#include "app/app.h"
#include "app/scene/board_screen_builder.h"
#include "app/scene/built_in_picture.h"
#include "app/scene/picture_opener.h"
#include "app/script/object_lookup.h"
#include "app/script/scene_dump.h"
#include "app/script/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/board/board.h"
#include "game/board/board_tile_names.h"
#include "game/board/tile.h"

namespace app {
namespace {

using Result = std::optional<std::string>;

// Parses to a wider integer first and checks the range before the cast, so 3000000000 is refused
// with the same message as "abc" instead of being cut to some other int.
std::optional<int> Whole(const ScriptToken& token, std::string& error) {
  auto value = ParseScriptInteger(token.text);
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    error = "\"" + token.text + "\" is not a whole number";
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

}  // namespace

// open-picture, tile and expect-count: the board screen, opened as the library will open it, its
// tiles named by picture pixel, and its counts.
void AddBoardCommands(ScriptRunner& runner) {
  runner.AddCommand({"open-picture", "open-picture LEVEL N", 2, 2,
                     [](const ScriptArgs& a, std::string& error) -> ScriptStep {
                       auto number = Whole(a[1], error);
                       if (!number) return nullptr;
                       if (!IsLevelName(a[0].text)) {
                         error = "\"" + a[0].text + "\" is not a level (" + LevelNames() + ")";
                         return nullptr;
                       }
                       return [level = a[0].text, n = *number](ScriptContext& c) -> Result {
                         std::string reason;
                         if (!OpenBuiltInPicture(c.scene(), c.app().assetDir(), level, n, reason))
                           return reason;
                         // The board shows the picture a frame later; then the screen as the player
                         // first sees it, laid out and drawn.
                         c.Frames(2);
                         BoardScreen* screen = BoardScreen::Find(c.scene());
                         if (!screen || !screen->IsOpen())
                           return "the board did not open " + level + " " + std::to_string(n) +
                                  " (the log says why)";
                         return std::nullopt;
                       };
                     }});

  runner.AddCommand({"tile", "tile X Y", 2, 2, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
                       auto x = Whole(a[0], error);
                       if (!x) return nullptr;
                       auto y = Whole(a[1], error);
                       if (!y) return nullptr;
                       return [x = *x, y = *y](ScriptContext& c) -> Result {
                         const std::string pixel = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                         game::Board* board = game::Board::TryInstance();
                         BoardScreen* screen = BoardScreen::Find(c.scene());
                         if (!board || !screen || !screen->IsOpen()) return "no picture is open";
                         game::Tile* tile = board->tiles().TileAt(x, y);
                         if (!tile) return "picture pixel " + pixel + " has no tile";
                         if (tile->isPainted)
                           return "the tile of picture pixel " + pixel + " is painted already";
                         ObjectLookup lookup(c.scene());
                         std::string reason;
                         auto point = lookup.TapPoint(
                             Target(board->gameObject(),
                                    board->gameObject().GetRequiredComponent<game::BoardTileNames>(),
                                    tile->index),
                             reason);
                         if (!point) return reason;
                         // Tests that kill the program read from the log which tiles it painted: the
                         // line is written as the board paints the tile, before any of the paint is
                         // stored, so no kill can leave a stored tile that the log does not name.
                         const int index = tile->index;
                         board->progress().SetOnTilePainted([index, pixel](const game::Tile& painted) {
                           if (painted.index == index)
                             engine::Log::Info("script: tile " + pixel + " painted");
                         });
                         c.Tap(*point);
                         // The scene may have been loaded again meanwhile: the board of now.
                         game::Board* now = game::Board::TryInstance();
                         if (!now) return std::nullopt;
                         now->progress().SetOnTilePainted(nullptr);
                         // A tap paints the tile, or marks it when it has another number: one that
                         // did neither did not do what the line says.
                         const game::Tile* tapped = now == board ? now->tiles().TileAt(x, y) : nullptr;
                         if (tapped && !tapped->isPainted && !tapped->isErrored)
                           return "the tap on the tile of picture pixel " + pixel +
                                  " neither painted nor marked it (a fill still running, or another "
                                  "finger down?)";
                         return std::nullopt;
                       };
                     }});

  runner.AddCommand(WithoutFrames({"expect-count", "expect-count painted|unpainted|tiles N", 2, 2,
                                   [](const ScriptArgs& a, std::string& error) -> ScriptStep {
                                     const std::string what = a[0].text;
                                     if (what != "painted" && what != "unpainted" && what != "tiles") {
                                       error = "count painted, unpainted or tiles, not \"" + what + "\"";
                                       return nullptr;
                                     }
                                     auto expected = Whole(a[1], error);
                                     if (!expected) return nullptr;
                                     return [what, n = *expected](ScriptContext&) -> Result {
                                       nlohmann::ordered_json counts = DumpBoard();
                                       if (counts.is_null()) return "no picture is open";
                                       const int actual = counts[what].get<int>();
                                       if (actual == n) return std::nullopt;
                                       return "the board counts " + std::to_string(actual) + " " + what +
                                              ", expected " + std::to_string(n);
                                     };
                                   }}));
}

}  // namespace app
