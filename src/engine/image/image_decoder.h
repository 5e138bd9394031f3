#pragma once

#include <SDL_thread.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/image/image_codec.h"

namespace engine {

class Scene;

// Decodes images off the main thread: downloaded pictures and thumbnails must not stall a frame.
// A job hands its bytes and limits to one worker thread (made through SDL, as phones need); its
// result comes back on the main thread, in the Input phase of a later frame, through `done`.
//
//   auto& decoder = scene.AddService(std::make_unique<ImageDecoder>(scene));
//   decoder.Decode(std::move(bytes), limits, [](std::shared_ptr<Texture> t, const std::string& e) { ... });
class ImageDecoder {
 public:
  using Done = std::function<void(std::shared_ptr<Texture> texture, const std::string& error)>;

  explicit ImageDecoder(Scene& scene);
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;
  // Stops the worker after the job it is on; jobs not handed back never call back.
  ~ImageDecoder();

  // Never calls back before the next frame. A null texture comes with the reason (outside the
  // limits, not an image, ...).
  void Decode(std::vector<std::uint8_t> bytes, ImageLimits limits, Done done);
  // Jobs queued, being decoded or waiting to be handed back.
  std::size_t pending() const;
  // The frame step (the scene calls it): hands finished jobs back.
  void Poll();

 private:
  struct Job {
    std::vector<std::uint8_t> bytes;
    ImageLimits limits;
    Done done;
    std::shared_ptr<Texture> texture;
    std::string error;
  };
  static int Run(void* self);
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queued_, finished_;
  std::size_t working_ = 0;
  bool stopping_ = false;
  SDL_Thread* thread_ = nullptr;
};

}  // namespace engine
