/*
 * Keeps a version per picture name and drops saved progress that belongs to another version. Set
 * fills the table, so it has to run before ResetIfRedrawn, which would otherwise take the picture
 * to be at version 1.
 */
#include "game/board/picture_versions.h"

#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/board/journal/progress_journal.h"
#include "game/core/item_status.h"
#include "game/core/pref_keys.h"

namespace game {

PictureVersions& PictureVersions::Of(engine::Scene& scene) {
  if (PictureVersions* versions = scene.GetService<PictureVersions>()) return *versions;
  return scene.AddService(std::make_unique<PictureVersions>());
}

void PictureVersions::Set(std::string pictureName, int version) {
  versions_[std::move(pictureName)] = version;
}

int PictureVersions::VersionOf(std::string_view pictureName) const {
  auto it = versions_.find(std::string(pictureName));
  return it == versions_.end() ? 1 : it->second;
}

bool PictureVersions::ResetIfRedrawn(engine::Prefs& prefs, const std::string& dataFolder,
                                     const std::string& pictureName) const {
  const int current = VersionOf(pictureName);
  const std::string versionKey = keys::PictureVersion(pictureName);
  const int stored = prefs.GetInt(versionKey, 1);
  // Any difference counts, lower or higher. A picture neither listed nor stored compares 1 with 1
  // and leaves here with nothing written.
  if (stored == current) return false;
  const std::string statusKey = keys::ItemStatus(pictureName);
  // Both facts are read before the deletions below, since the thumbnail, the log line and the
  // result still depend on them.
  const bool painting = prefs.GetString(statusKey) == ItemStatus::PAINTING;
  const bool hasProgress = prefs.HasKey(keys::GameProgress(pictureName));
  // The journal and the order go first: a kill after them leaves no old tiles to lay on the new picture.
  ProgressJournal::Forget(dataFolder, pictureName);
  prefs.DeleteKey(keys::GameProgress(pictureName));
  if (painting) prefs.DeleteKey(statusKey);
  if (!dataFolder.empty() && painting) {
    // With an error code, remove does not throw when the thumbnail is missing or cannot be
    // deleted.
    std::error_code ignored;
    std::filesystem::remove(dataFolder + "/" + pictureName + ".png", ignored);
  }
  // Stored even when there was no progress to drop, so the next call returns early. It comes after
  // the removals, so a run cut short before this point still finds the old version and resets
  // again.
  prefs.SetInt(versionKey, current);
  prefs.Save();
  if (painting || hasProgress)
    engine::Log::Info("Board: \"" + pictureName + "\" was redrawn (version " + std::to_string(stored) +
                      " -> " + std::to_string(current) + "); its saved progress is reset");
  return painting || hasProgress;
}

}  // namespace game
