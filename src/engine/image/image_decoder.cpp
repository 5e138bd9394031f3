/*
 * Moves jobs from a queue through one worker thread to a finished list, which Poll empties on the
 * scene's thread. One mutex guards both lists, the working count and the stop flag, but is not
 * held while the worker decodes or callbacks run.
 */
#include "engine/image/image_decoder.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

ImageDecoder::ImageDecoder(Scene& scene) {
  thread_ = SDL_CreateThread(&ImageDecoder::Run, "image-decoder", this);
  if (!thread_)
    Log::Warning(std::string("image decoder: no worker thread (") + SDL_GetError() +
                 "); decoding in the frame");
  // The system captures `this`, so the decoder must outlive the scene's calls to it.
  scene.AddSystem(FramePhase::Input, [this] { Poll(); });
}

ImageDecoder::~ImageDecoder() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the worker cannot miss it between testing the condition and going to
    // sleep.
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_) SDL_WaitThread(thread_, nullptr);
}

void ImageDecoder::Decode(std::vector<std::uint8_t> bytes, ImageLimits limits, Done done) {
  {
    std::lock_guard lock(mutex_);
    queued_.push_back({std::move(bytes), limits, std::move(done), nullptr, {}});
  }
  wake_.notify_one();
}

std::size_t ImageDecoder::pending() const {
  std::lock_guard lock(mutex_);
  return queued_.size() + working_ + finished_.size();
}

int ImageDecoder::Run(void* self) {
  static_cast<ImageDecoder*>(self)->Work();
  return 0;
}

void ImageDecoder::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    // Tested before the queue, so jobs still waiting at shutdown are dropped.
    if (stopping_) return;
    Job job = std::move(queued_.front());
    queued_.pop_front();
    ++working_;
    lock.unlock();
    job.texture = DecodeImage(job.bytes, job.limits, &job.error);
    job.bytes = {};
    lock.lock();
    // Changed under the same lock as the push, so pending() never loses sight of the job.
    --working_;
    finished_.push_back(std::move(job));
  }
}

void ImageDecoder::Poll() {
  std::deque<Job> done;
  {
    std::lock_guard lock(mutex_);
    // Without a worker the jobs are decoded here, still one frame after they were asked for.
    if (!thread_)
      for (Job& job : queued_) {
        job.texture = DecodeImage(job.bytes, job.limits, &job.error);
        finished_.push_back(std::move(job));
      }
    if (!thread_) queued_.clear();
    done.swap(finished_);
  }
  // Outside the lock: a callback may queue the next job.
  for (Job& job : done)
    if (job.done) job.done(std::move(job.texture), job.error);
}

}  // namespace engine
