#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// How the store's review prompt closed.
enum class ReviewResult { Rated = 0, NotNow = 1, Never = 2, NativeSuccess = 3, NativeFailed = 4 };

const char* ReviewResultName(ReviewResult result);
// The result of that name ("Rated" ... "NativeFailed"); none for any other text.
std::optional<ReviewResult> ParseReviewResult(std::string_view name);

// The platform's in-app review prompt, asked to show the store's rating prompt at once. On desktop
// it is a stand-in: it logs the request and, one frame later, closes with its answer
// (NativeSuccess unless a script set another, `review-result NAME`). Its owner calls Poll once a
// frame; answers arrive there, on the main thread.
class ReviewPrompt {
 public:
  using ClosedCallback = std::function<void(ReviewResult result, const std::string& message)>;

  // Shows the prompt; `closed` runs when it closes. False, with the reason, when the prompt cannot
  // be shown (the stand-in refuses after SetUnavailable), and `closed` never runs.
  bool RequestReview(ClosedCallback closed, std::string& error);

  void SetAnswer(ReviewResult result) {
    answer_ = result;
    available_ = true;
  }
  // From now on requests fail, as a phone without the store's prompt would.
  void SetUnavailable() { available_ = false; }

  // Delivers the answers of the requests made before this frame.
  void Poll();

  int requestCount() const { return requestCount_; }
  ReviewResult answer() const { return answer_; }

 private:
  ReviewResult answer_ = ReviewResult::NativeSuccess;
  bool available_ = true;
  int requestCount_ = 0;
  std::vector<ClosedCallback> pending_;
};

}  // namespace services
