#include "engine/image/image_decoder.h"

namespace engine {
namespace {

struct Decoded {
  std::shared_ptr<Texture> texture;
  std::string error;
};

}  // namespace

ImageDecoder::ImageDecoder(JobQueue& queue) : queue_(queue) {}

ImageDecoder::~ImageDecoder() {
  for (JobId id : jobs_) queue_.Cancel(id);
}

void ImageDecoder::Decode(std::vector<std::uint8_t> bytes, ImageLimits limits, Done done) {
  Start([bytes = std::move(bytes), limits](std::string& error) { return DecodeImage(bytes, limits, &error); },
        std::move(done));
}

void ImageDecoder::DecodeFile(std::string path, ImageLimits limits, Done done) {
  Start([path = std::move(path), limits](std::string& error) { return LoadImageFile(path, limits, &error); },
        std::move(done));
}

void ImageDecoder::Start(std::function<std::shared_ptr<Texture>(std::string& error)> work, Done done) {
  // The id is known only once the job is queued, and the completion runs in a later frame.
  auto id = std::make_shared<JobId>(0);
  *id = queue_.Run<Decoded>(
      [work = std::move(work)] {
        Decoded out;
        out.texture = work(out.error);
        return out;
      },
      [this, id, done = std::move(done)](std::optional<Decoded> decoded, JobEnd end) {
        jobs_.erase(*id);
        if (!done) return;
        if (end == JobEnd::TimedOut || !decoded)
          done(nullptr, "timed out: the image took longer than " +
                            std::to_string(static_cast<int>(DEADLINE_SECONDS)) + " s to decode");
        else
          done(std::move(decoded->texture), decoded->error);
      },
      JobOptions::Named("an image decode").WithDeadline(DEADLINE_SECONDS));
  jobs_.insert(*id);
}

}  // namespace engine
