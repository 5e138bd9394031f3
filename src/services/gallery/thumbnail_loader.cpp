/*
 * Decodes images one by one on a worker thread and queues them until Poll swaps the queue out. The
 * mutex guards the queue; the atomic flags carry the stop request and the end of the work.
 */
#include "services/gallery/thumbnail_loader.h"

#include "services/gallery/gallery_image.h"

namespace services {

void ThumbnailLoader::Start(std::vector<std::string> paths, int size) {
  // Joining the old worker first matters: assigning over a joinable std::thread ends the program.
  Stop();
  stop_ = false;
  finished_ = false;
  worker_ = std::thread(&ThumbnailLoader::Run, this, std::move(paths), size);
}

void ThumbnailLoader::Stop() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(mutex_);
  ready_.clear();
  finished_ = true;
}

void ThumbnailLoader::Run(std::vector<std::string> paths, int size) {
  for (std::size_t i = 0; i < paths.size() && !stop_; ++i) {
    auto texture = LoadGalleryImage(paths[i], size);
    std::lock_guard lock(mutex_);
    ready_.push_back({static_cast<int>(i), std::move(texture)});
  }
  finished_ = true;
}

std::vector<ThumbnailLoader::Result> ThumbnailLoader::Poll() {
  std::lock_guard lock(mutex_);
  std::vector<Result> out;
  out.swap(ready_);
  return out;
}

bool ThumbnailLoader::done() const {
  std::lock_guard lock(mutex_);
  return finished_ && ready_.empty();
}

}  // namespace services
