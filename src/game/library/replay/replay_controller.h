#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/library/replay/time_lapse.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace game {

class Board;

// The time-lapse of a finished picture. Watch: the completion window steps aside, the picture
// empties and repaints itself in the order it was painted in TimeLapse::SECONDS, whatever its size
// (a tap skips to the end), then the finished picture and the window come back. Export: an
// animated GIF of the same time-lapse and a PNG of the finished picture go to the user's pictures
// folder under Hueville/, written on the job queue so the game keeps its frame rate; a toast
// names the file.
class ReplayController : public engine::Component {
 public:
  // Scene data: the board, the sprite the replay is drawn with (on the board's layer, above the
  // board), the full-screen catcher whose tap skips, the data folder (the paint orders) and the
  // folder exports go to (the pictures folder's Hueville/; resolved at each export).
  engine::Ref<Board> board;
  engine::Ref<engine::GameObject> replayArt;
  engine::Ref<engine::GameObject> skipCatcher;
  std::string dataFolder;
  std::function<std::string()> exportFolder;

  static constexpr const char* EXPORT_SUBFOLDER = "Hueville";

  ReplayController();
  ~ReplayController() override;

  // The Watch button. False (nothing happens) unless a finished picture is on the board.
  bool Watch();
  // A tap during the replay.
  void Skip();
  bool watching() const { return watching_; }
  // The Export button (and sharing): false when nothing can be exported (no finished picture on
  // the board, or no pictures folder), so sharing keeps its notice. A second press while an export
  // runs only says so.
  // `share`: the files then go to the system's share sheet where the platform has one (a browser
  // page with Web Share), else they are offered as Export offers them.
  bool Export(bool share = false);
  bool exporting() const { return job_ != nullptr; }

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Job;
  void PaintUpTo(std::size_t count);
  void EndWatch(bool showWindow);
  void FinishJob();

  bool watching_ = false;
  double elapsed_ = 0;
  std::size_t shown_ = 0;
  TimeLapse lapse_;
  std::shared_ptr<engine::Texture> texture_;
  // What the replay covers, shown again at its end.
  std::vector<engine::Ref<engine::GameObject>> hidden_;
  std::shared_ptr<Job> job_;
  std::uint64_t jobId_ = 0;
};

}  // namespace game
