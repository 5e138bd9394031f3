#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/image/texture.h"
#include "engine/task/job_queue.h"

namespace services {

// Decodes the gallery's thumbnails on the scene's job queue, so that the gallery opens at once and
// fills in as they arrive. A job only reads its file and fills a texture nobody else sees yet; the
// owner takes the finished ones with Poll. Stop (or Start again) drops every thumbnail not yet
// handed back at once, whatever a worker is doing: a file that hangs its decoder costs no wait.
class ThumbnailLoader {
 public:
  // A thumbnail that takes longer than this is given up and shown as unreadable.
  static constexpr double DEADLINE_SECONDS = 10;

  struct Result {
    int index = 0;
    std::shared_ptr<engine::Texture> texture;  // none for a file that could not be read
  };

  ThumbnailLoader() = default;
  ThumbnailLoader(const ThumbnailLoader&) = delete;
  ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;
  ~ThumbnailLoader() { Stop(); }

  // Thumbnails of `paths` in order, each scaled down to at most `size` pixels a side. The queue
  // must outlive the loader, or Stop must come first.
  void Start(engine::JobQueue& queue, std::vector<std::string> paths, int size);
  void Stop();
  // The thumbnails finished since the last call, in the order of the paths.
  std::vector<Result> Poll();
  // Every thumbnail has been delivered by Poll.
  bool done() const { return jobs_.empty() && ready_.empty(); }

 private:
  engine::JobQueue* queue_ = nullptr;
  std::vector<engine::JobId> jobs_;
  std::vector<Result> ready_;
  int next_ = 0;  // the index Poll hands back next
};

}  // namespace services
