/*
 * Runs image decodes as jobs on a JobQueue and passes each outcome to the caller's callback. Both
 * entry points wrap their work for Start, which keeps the job's id in jobs_ until its completion
 * runs.
 */
#include "engine/image/image_decoder.h"

namespace engine {

ImageDecoder::ImageDecoder(JobQueue& queue) : queue_(queue) {}

ImageDecoder::~ImageDecoder() {
  // Completions use this object, so jobs still pending are cancelled before it goes away.
  for (JobId id : jobs_) queue_.Cancel(id);
}

void ImageDecoder::Decode(std::vector<std::uint8_t> bytes, ImageLimits limits, Done done) {
  // The job owns the bytes, as it may run after the caller has returned.
  Start([bytes = std::move(bytes), limits] { return DecodeImage(bytes, limits); }, std::move(done));
}

void ImageDecoder::DecodeFile(std::string path, ImageLimits limits, Done done) {
  Start([path = std::move(path), limits] { return LoadImageFile(path, limits); }, std::move(done));
}

void ImageDecoder::Start(std::function<Decoded()> work, Done done) {
  // The id is known only once the job is queued, and the completion runs in a later frame.
  auto id = std::make_shared<JobId>(0);
  *id = queue_.Run<Decoded>(
      std::move(work),
      [this, id, done = std::move(done)](std::optional<Decoded> decoded, JobEnd end) {
        // Removed before done is called, so nothing here touches the decoder after the callback.
        jobs_.erase(*id);
        if (!done) return;
        if (end == JobEnd::TimedOut || !decoded)
          done(Error("timed out: the image took longer than " +
                     std::to_string(static_cast<int>(DEADLINE_SECONDS)) + " s to decode"));
        else
          done(std::move(*decoded));
      },
      JobOptions::Named("an image decode").WithDeadline(DEADLINE_SECONDS));
  jobs_.insert(*id);
}

}  // namespace engine
