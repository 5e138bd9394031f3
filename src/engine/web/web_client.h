#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#ifndef __EMSCRIPTEN__
#include "engine/web/curl_handles.h"
#endif
#include "engine/web/web_request.h"
#include "engine/web/web_request_options.h"

namespace engine {

class Scene;
class WebTransfer;

// The scene's web requests: GETs over http and https only (redirects included), run by one
// curl multi handle (in the browser: the page's fetch, web/browser/web_client.cpp) that the scene
// polls once per frame on the main thread, in the Input phase. Polling never blocks; completions and their
// callbacks happen inside the poll, so a task awaiting a request resumes in the same frame's task step.
//
//   auto& web = scene.AddService<WebClient>(std::make_unique<WebClient>(scene));
class WebClient {
 public:
  explicit WebClient(Scene& scene);
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;
  // Cancels whatever is still in flight; those requests read as failed, without callbacks.
  ~WebClient();

  // Never completes before the next poll, so callbacks added right after this call always run.
  std::shared_ptr<WebRequest> Get(std::string url, const WebHeaders& headers = {},
                                  const WebRequestOptions& options = {});

  // The frame step (the scene calls it); drives the transfers and completes the finished ones.
  void Poll();

  std::size_t activeCount() const;

  // Offline, every request fails at the next poll as with no network (status 0), those in
  // flight included; for trying offline paths.
  void SetOffline(bool offline) { offline_ = offline; }
  bool offline() const { return offline_; }

 private:
  void DropAbandoned();

  void FailAllInFlight(const std::string& reason);

  bool offline_ = false;
#ifdef __EMSCRIPTEN__
  // The page's fetches in flight, by their number on the page's side.
  struct BrowserFetch {
    int id = 0;
    std::weak_ptr<WebRequest> request;
  };
  std::vector<BrowserFetch> fetches_;
#else
  CurlMulti multi_;
  std::vector<std::unique_ptr<WebTransfer>> transfers_;
#endif
  // Requests that could not even start; they fail at the next poll like any other.
  std::vector<std::pair<std::shared_ptr<WebRequest>, std::string>> refused_;
};

}  // namespace engine
