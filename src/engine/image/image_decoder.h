#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/image/image_codec.h"
#include "engine/task/job_queue.h"

namespace engine {

// Decodes images on the scene's job queue: downloaded pictures and thumbnails must not stall a
// frame, and a file that makes the decoder hang must not stall the game. The result comes back on
// the main thread, in the Input phase of a later frame, through `done`.
//
//   auto& decoder = scene.AddService(std::make_unique<ImageDecoder>(queue));
//   decoder.Decode(std::move(bytes), limits, [](Result<std::shared_ptr<Texture>> t) { ... });
class ImageDecoder {
 public:
  using Decoded = Result<std::shared_ptr<Texture>>;
  using Done = std::function<void(Decoded texture)>;

  // A decode that takes longer than this is given up and reported as refused.
  static constexpr double DEADLINE_SECONDS = 10;

  explicit ImageDecoder(JobQueue& queue);
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;
  // Drops the decodes not handed back yet: they never call back.
  ~ImageDecoder();

  // Never calls back before the next frame. A failure says why (outside the limits, not an image,
  // took too long, ...).
  void Decode(std::vector<std::uint8_t> bytes, ImageLimits limits, Done done);
  // The same for the file at `path`, which is read on the worker too (at most limits.maxBytes).
  void DecodeFile(std::string path, ImageLimits limits, Done done);
  // Decodes queued, running or waiting to be handed back.
  std::size_t pending() const { return jobs_.size(); }

 private:
  void Start(std::function<Decoded()> work, Done done);

  JobQueue& queue_;
  std::unordered_set<JobId> jobs_;
};

}  // namespace engine
