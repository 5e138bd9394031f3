/*
 * Drives a level scene from its design table, fading picture elements and the extra parts tied to
 * them. ChangeStateElements sets their alpha from the stored statuses, while HideStage fades out
 * one stage and schedules the next until the table ends. Stage items are resolved through
 * StageObject, which falls back to Part for names.
 */
#include "game/map/staged_level.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "game/core/item_status.h"
#include "game/core/picture_name.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_store.h"
#include "game/map/map_controller.h"
#include "game/shell/timer.h"

namespace game {

std::vector<std::string_view> StagedLevel::PartNames() const {
  std::vector<std::string_view> names;
  for (const LevelDesign::PictureParts& p : design_.parts)
    names.insert(names.end(), p.names.begin(), p.names.end());
  return names;
}

// A missing name and an emptied reference both end as a logged null, which callers hand on to
// Fade.
engine::GameObject* StagedLevel::Part(std::string_view name) const {
  auto it = parts.find(name);
  engine::GameObject* part = it == parts.end() ? nullptr : it->second.get();
  if (!part) engine::Log::Info("Not have object with name " + std::string(name));
  return part;
}

engine::GameObject* StagedLevel::StageObject(std::string_view item) const {
  int number = 0;
  auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), number);
  // Only an item that is a number to its last character is an element: "49" parses, while
  // "el43_02" stops at the first letter and is looked up as a part.
  if (ec != std::errc() || end != item.data() + item.size()) return Part(item);
  if (!design_.elementsByPosition) return GetObjectByName(item);
  // Numbers count from 1, so "1" is elements[0]; one outside the list gives null without a log
  // line.
  if (number < 1 || number > static_cast<int>(elements.size())) return nullptr;
  return elements[static_cast<std::size_t>(number - 1)].get();
}

void StagedLevel::ChangeStateElements() {
  // The current level's statuses, also when this scene is another level's.
  const MapController* map = MapController::TryInstance();
  const std::string level(LevelKeyName(map ? map->GetCurrentLevelKey() : levelKey));
  const std::string prefix = std::string(keys::ITEM_STATUS_PREFIX) + level + "_";
  engine::Prefs* prefs = SceneStore(*this);
  // Slot 0 stays unused so that a picture number indexes its alpha directly.
  std::vector<float> alphaOf(elements.size() + 1, 0.0f);
  std::string key;
  for (std::size_t n = 1; n <= elements.size(); ++n) {
    key.assign(prefix).append(std::to_string(n));
    const bool complete = prefs && prefs->GetString(key) == ItemStatus::COMPLETE;
    alphaOf[n] = complete ? 1.0f : 0.0f;
    Fade(elements[n - 1].get(), alphaOf[n], 0);
  }
  for (const LevelDesign::PictureParts& p : design_.parts) {
    // A part whose picture has no element is hidden: with 3 elements there are 4 slots, so picture
    // 4 gets alpha 0.
    const float alpha =
        p.picture >= 1 && p.picture < static_cast<int>(alphaOf.size()) ? alphaOf[p.picture] : 0.0f;
    for (std::string_view name : p.names) Fade(Part(name), alpha, 0);
  }
}

void StagedLevel::AfterShowElementsBeforeAnimationScroll() {
  if (!design_.partsFollowReveal) return;
  for (const LevelDesign::PictureParts& p : design_.parts)
    for (std::string_view name : p.names) Fade(Part(name), 1, 0);
}

void StagedLevel::AfterShowAnimElement(int numberPicture) {
  if (!design_.partsFollowReveal) return;
  for (const LevelDesign::PictureParts& p : design_.parts)
    if (p.picture == numberPicture)
      for (std::string_view name : p.names) Fade(Part(name), 1, REVEAL_SECONDS);
}

void StagedLevel::HideStage(std::size_t stage) {
  if (stage >= design_.stages.size()) return;
  for (std::string_view item : design_.stages[stage]) Fade(StageObject(item), 0, animTime);
  if (stage + 1 < design_.stages.size()) {
    // The interval counts from the start of this stage's fades, not from their end.
    Timer::Schedule(this, STAGE_INTERVAL, [this, stage] { HideStage(stage + 1); });
  } else if (design_.refreshAfterLastStage) {
    Timer::Schedule(this, animTime, [this] { ChangeStateElements(); });
  }
}

}  // namespace game
