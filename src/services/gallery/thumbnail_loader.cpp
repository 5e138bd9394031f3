#include "services/gallery/thumbnail_loader.h"

#include <algorithm>

#include "services/gallery/gallery_image.h"

namespace services {

void ThumbnailLoader::Start(engine::JobQueue& queue, std::vector<std::string> paths, int size) {
  Stop();
  queue_ = &queue;
  next_ = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const int index = static_cast<int>(i);
    // The id is known only once queued; the completion runs in a later frame.
    auto id = std::make_shared<engine::JobId>(0);
    *id = queue.Run<std::shared_ptr<engine::Texture>>(
        [path = std::move(paths[i]), size] { return LoadGalleryImage(path, size); },
        [this, id, index](std::optional<std::shared_ptr<engine::Texture>> texture, engine::JobEnd) {
          std::erase(jobs_, *id);
          ready_.push_back({index, texture ? std::move(*texture) : nullptr});
        },
        engine::JobOptions::Named("a gallery thumbnail").WithDeadline(DEADLINE_SECONDS));
    jobs_.push_back(*id);
  }
}

void ThumbnailLoader::Stop() {
  if (queue_)
    for (engine::JobId id : jobs_) queue_->Cancel(id);
  jobs_.clear();
  ready_.clear();
}

std::vector<ThumbnailLoader::Result> ThumbnailLoader::Poll() {
  // In the order of the paths, as the gallery lists them: a thumbnail that finished early waits
  // for those before it.
  std::sort(ready_.begin(), ready_.end(), [](const Result& a, const Result& b) { return a.index < b.index; });
  std::vector<Result> out;
  std::size_t taken = 0;
  while (taken < ready_.size() && ready_[taken].index == next_) {
    out.push_back(std::move(ready_[taken++]));
    ++next_;
  }
  ready_.erase(ready_.begin(), ready_.begin() + static_cast<std::ptrdiff_t>(taken));
  return out;
}

}  // namespace services
