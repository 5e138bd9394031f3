#pragma once

namespace engine {
class Component;
class Prefs;
}  // namespace engine

namespace game {

// The preference store of the scene a component lives in; none when that scene has no store
// (callers log or skip, as without a store at all). Components read the store through here, not
// through the process-wide Platform, which is for the static helpers.
engine::Prefs* SceneStore(const engine::Component& component);

}  // namespace game
