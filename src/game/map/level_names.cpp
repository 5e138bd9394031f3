/*
 * Maps each level key to a translatable text, once as the bare key and once as a spaced title.
 * Every text is a literal in its own case, and the two contexts, "level key" and "level", keep the
 * two sets apart for translators.
 */
#include "game/map/level_names.h"

#include <string>

namespace game {

engine::MessageText LevelKeyText(LevelKey key) {
  switch (key) {
    case LevelKey::JapanHome:
      return engine::MsgC("level key", "JapanHome");
    case LevelKey::BeachClub:
      return engine::MsgC("level key", "BeachClub");
    case LevelKey::FloatingMarket:
      return engine::MsgC("level key", "FloatingMarket");
    case LevelKey::SeaTower:
      return engine::MsgC("level key", "SeaTower");
    case LevelKey::FlyingShip:
      return engine::MsgC("level key", "FlyingShip");
    case LevelKey::TreeFarm:
      return engine::MsgC("level key", "TreeFarm");
  }
  // Reached only by a value outside the enumerators, such as a cast integer; JapanHome stands in
  // for it.
  return engine::MsgC("level key", "JapanHome");
}

engine::MessageText LevelTitle(LevelKey key) {
  switch (key) {
    case LevelKey::JapanHome:
      return engine::MsgC("level", "Japan Home");
    case LevelKey::BeachClub:
      return engine::MsgC("level", "Beach Club");
    case LevelKey::FloatingMarket:
      return engine::MsgC("level", "Floating Market");
    case LevelKey::SeaTower:
      return engine::MsgC("level", "Sea Tower");
    case LevelKey::FlyingShip:
      return engine::MsgC("level", "Flying Ship");
    case LevelKey::TreeFarm:
      return engine::MsgC("level", "Tree Farm");
  }
  return engine::MsgC("level", "Japan Home");
}

engine::Message LevelKeyTextFor(std::string_view name) {
  // "SeaTower" gives its translatable text, while a name that does not parse is shown unchanged.
  if (auto key = ParseLevelKey(name)) return LevelKeyText(*key);
  return engine::Message::Verbatim(std::string(name));
}

}  // namespace game
