#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class Prefs;
class Scene;
}  // namespace engine

namespace game {

// The version of every built-in picture (picture name -> version; a picture not listed is at 1).
// A picture redrawn in a later release has a higher one, and progress saved on the older drawing
// must not be laid over the new one. A scene service, filled by the scene from the content files.
class PictureVersions {
 public:
  static PictureVersions& Of(engine::Scene& scene);

  void Set(std::string pictureName, int version);
  int VersionOf(std::string_view pictureName) const;

  // When the stored progress of `pictureName` was painted on another version than the picture's
  // now (absent counts as 1), forgets it as a replay does: the progress string, a "painting"
  // status, the journal and paint order in `dataFolder`, the progress thumbnail. One log line says
  // so. A finished picture stays finished. Stores the current version (from 2 on); true when it
  // reset something.
  bool ResetIfRedrawn(engine::Prefs& prefs, const std::string& dataFolder,
                      const std::string& pictureName) const;

 private:
  std::unordered_map<std::string, int> versions_;
};

}  // namespace game
