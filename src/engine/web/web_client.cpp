/*
 * Runs the scene's GETs on one curl multi handle, driven by a system that the constructor
 * registers in the Input phase. Get either puts a configured transfer in transfers_ or parks the
 * request in refused_, and Poll later completes both kinds. A poll fails the refused requests
 * first, drops abandoned transfers, lets curl work, then finishes what curl reports as done.
 * Completion can run callbacks that call Get again, so Poll moves work out of the member lists
 * before completing it.
 */
#include "engine/web/web_client.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/web/web_transfer.h"

namespace engine {
namespace {

// A long, because curl_multi_setopt is variadic and reads this option's argument as a long.
constexpr long MAX_HOST_CONNECTIONS = 6;

}  // namespace

WebClient::WebClient(Scene& scene) {
  EnsureCurlGlobalInit();
  multi_.reset(curl_multi_init());
  if (!multi_) {
    Log::Error("web: could not create the transfer pool; every request will fail");
  } else {
    // A library page asks for dozens of thumbnails at once; the rest wait their turn in curl.
    curl_multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, MAX_HOST_CONNECTIONS);
  }
  scene.AddSystem(FramePhase::Input, [this] { Poll(); });
}

// Requests waiting in refused_ are not counted.
std::size_t WebClient::activeCount() const {
  return transfers_.size();
}

WebClient::~WebClient() {
  // Handles leave the pool before transfers_ frees them, while multi_ still exists.
  for (auto& transfer : transfers_) {
    if (multi_) curl_multi_remove_handle(multi_.get(), transfer->handle());
    if (auto request = transfer->request()) request->Cancel();
  }
  transfers_.clear();
  for (auto& [request, reason] : refused_) request->Cancel();
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, const WebHeaders& headers,
                                           const WebRequestOptions& options) {
  auto request = std::make_shared<WebRequest>(WebRequest::Token{}, std::move(url));
  auto transfer = std::make_unique<WebTransfer>(request, options);
  if (offline_) {
    refused_.emplace_back(request, "no network (offline)");
  } else if (!multi_) {
    refused_.emplace_back(request, "no transfer pool");
  } else if (auto configured = transfer->Configure(headers); !configured) {
    refused_.emplace_back(request, configured.error());
  } else if (CURLMcode code = curl_multi_add_handle(multi_.get(), transfer->handle()); code != CURLM_OK) {
    refused_.emplace_back(request, curl_multi_strerror(code));
  } else {
    transfers_.push_back(std::move(transfer));
  }
  return request;
}

// A transfer holds its request weakly, so a null request means nobody keeps it any more. Such
// transfers, like cancelled ones, leave the pool without Finish.
void WebClient::DropAbandoned() {
  auto abandoned = [&](const std::unique_ptr<WebTransfer>& t) {
    auto request = t->request();
    if (request && !request->cancelled()) return false;
    curl_multi_remove_handle(multi_.get(), t->handle());
    return true;
  };
  transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(), abandoned), transfers_.end());
}

void WebClient::FailAllInFlight(const std::string& reason) {
  auto transfers = std::move(transfers_);
  transfers_.clear();
  for (auto& transfer : transfers) {
    curl_multi_remove_handle(multi_.get(), transfer->handle());
    transfer->Fail(reason);
  }
}

void WebClient::Poll() {
  // Callbacks may start new requests or refuse more; they are handled next poll.
  auto refused = std::move(refused_);
  refused_.clear();
  for (auto& [request, reason] : refused) {
    Log::Warning("web: GET " + RedactUrlForLog(request->url()) + " refused: " + reason);
    request->Complete(WebRequestState::Failed, 0, std::move(reason), {}, {});
  }

  // Refusals are completed even without a pool; the steps below need multi_.
  if (!multi_) return;
  if (offline_) FailAllInFlight("no network (offline)");
  DropAbandoned();
  if (transfers_.empty()) return;

  int running = 0;
  curl_multi_perform(multi_.get(), &running);

  // Take the finished transfers out first: their callbacks may add new ones.
  std::vector<std::pair<std::unique_ptr<WebTransfer>, CURLcode>> finished;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Both values are copied before the handle is removed, because removal invalidates the
    // message.
    CURL* easy = message->easy_handle;
    CURLcode code = message->data.result;
    curl_multi_remove_handle(multi_.get(), easy);
    auto it =
        std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t->handle() == easy; });
    if (it == transfers_.end()) continue;
    finished.emplace_back(std::move(*it), code);
    transfers_.erase(it);
  }
  for (auto& [transfer, code] : finished) {
    // If an earlier callback in this loop cancelled this request, Complete leaves it as cancelled.
    if (transfer->Finish(code) != WebTransfer::Outcome::Redirected) continue;
    if (CURLMcode again = curl_multi_add_handle(multi_.get(), transfer->handle()); again != CURLM_OK) {
      transfer->Fail(curl_multi_strerror(again));
      continue;
    }
    // The next hop starts at the next poll, so a chain of two redirects needs at least three
    // polls.
    transfers_.push_back(std::move(transfer));
  }
}

}  // namespace engine
