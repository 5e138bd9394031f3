#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/image/texture.h"

namespace services {

// Decodes the gallery's thumbnails on a worker thread, so that the gallery opens at once and fills
// in as they arrive. The worker only reads files and fills textures nobody else sees yet; the
// main thread takes the finished ones with Poll. Dropping the loader (or Start again) stops the
// worker after the image it is on.
class ThumbnailLoader {
 public:
  struct Result {
    int index = 0;
    std::shared_ptr<engine::Texture> texture;  // none for a file that could not be read
  };

  ThumbnailLoader() = default;
  ThumbnailLoader(const ThumbnailLoader&) = delete;
  ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;
  ~ThumbnailLoader() { Stop(); }

  // Thumbnails of `paths` in order, each scaled down to at most `size` pixels a side.
  void Start(std::vector<std::string> paths, int size);
  void Stop();
  // The thumbnails finished since the last call.
  std::vector<Result> Poll();
  // Every thumbnail has been delivered by Poll.
  bool done() const;

 private:
  void Run(std::vector<std::string> paths, int size);

  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{true};
  mutable std::mutex mutex_;
  std::vector<Result> ready_;
};

}  // namespace services
