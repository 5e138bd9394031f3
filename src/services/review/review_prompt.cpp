/*
 * Queues review requests and answers them from Poll with the answer set at that time, not at the
 * time of the request. One name table turns results into text and text back into results.
 */
#include "services/review/review_prompt.h"

#include <array>
#include <utility>

#include "engine/core/log.h"

namespace services {
namespace {

// Indexed by the enum's numeric value, so the order must match ReviewResult.
constexpr std::array<const char*, 5> NAMES = {"Rated", "NotNow", "Never", "NativeSuccess", "NativeFailed"};

}  // namespace

const char* ReviewResultName(ReviewResult result) {
  auto index = static_cast<std::size_t>(result);
  return index < NAMES.size() ? NAMES[index] : "Unknown";
}

std::optional<ReviewResult> ParseReviewResult(std::string_view name) {
  for (std::size_t i = 0; i < NAMES.size(); ++i)
    if (name == NAMES[i]) return static_cast<ReviewResult>(i);
  return std::nullopt;
}

bool ReviewPrompt::RequestReview(ClosedCallback closed, std::string& error) {
  if (!available_) {
    error = "the review prompt is not available on this device";
    return false;
  }
  ++requestCount_;
  engine::Log::Info(std::string("Review prompt: the store's rating prompt was asked for; it will answer ") +
                    ReviewResultName(answer_));
  pending_.push_back(std::move(closed));
  return true;
}

void ReviewPrompt::Poll() {
  if (pending_.empty()) return;
  // A callback may ask again; its answer waits for the next frame.
  std::vector<ClosedCallback> due = std::move(pending_);
  // A moved-from vector has no promised contents; clearing it gives callbacks that ask again an
  // empty queue to add to.
  pending_.clear();
  for (ClosedCallback& closed : due)
    if (closed) closed(answer_, "stand-in review prompt");
}

}  // namespace services
