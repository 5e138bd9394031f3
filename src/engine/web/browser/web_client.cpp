// The WebClient of the browser build: every GET goes through the page's fetch, with the desktop's
// limits (http and https only, the whole-transfer time-out, the stall floor, the body cap counted
// as the bytes arrive). The page keeps each fetch's outcome until the frame's poll takes it.
#include "engine/web/web_client.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/web/web_headers.h"

// clang-format off
EM_JS(int, hv_fetch_start, (const char* url, const char* headers, double timeoutMs, double stallBytes,
                            double stallMs, double maxBytes, int follow), {
  const fetches = Module.hvFetches || (Module.hvFetches = { next: 1, all: new Map() });
  let address;
  try {
    // A relative address resolves against the page's own, so it takes the page's protocol and
    // passes the check below.
    address = new URL(UTF8ToString(url), location.href);
  } catch (e) {
    // Ids start at 1, so negative results can't be mistaken for one; Get turns each into its own
    // refusal text.
    return -1;
  }
  if (address.protocol !== "http:" && address.protocol !== "https:") return -2;
  const id = fetches.next++;
  const entry = { done: false, status: 0, error: "", body: null, headers: "", controller: new AbortController() };
  fetches.all.set(id, entry);
  const fail = (why) => { if (!entry.error) entry.error = why; entry.controller.abort(); };
  const timer = setTimeout(() => fail("timed out after " + Math.round(timeoutMs / 1000) + " s"), timeoutMs);
  let received = 0;
  let lastCheck = 0;
  const stall = stallMs > 0 ? setInterval(() => {
    if (received - lastCheck < stallBytes * stallMs / 1000) fail("the transfer stalled");
    lastCheck = received;
  }, stallMs) : 0;
  const requestHeaders = new Headers();
  for (const line of UTF8ToString(headers).split("\n")) {
    // Only the first colon splits, so a value with colons stays whole: "X-Time:10:30" gives
    // "X-Time" and "10:30". No headers at all still yields one empty line, which the test below
    // skips.
    const colon = line.indexOf(":");
    if (colon > 0) requestHeaders.append(line.slice(0, colon), line.slice(colon + 1));
  }
  fetch(address.href, { headers: requestHeaders, signal: entry.controller.signal,
                        redirect: follow ? "follow" : "manual", credentials: "same-origin" })
    .then(async (response) => {
      entry.status = response.status;
      response.headers.forEach((value, name) => { entry.headers += name + ": " + value + "\n"; });
      const announced = Number(response.headers.get("content-length"));
      if (announced > maxBytes) throw new Error("the body is larger than " + maxBytes + " bytes");
      const chunks = [];
      const reader = response.body.getReader();
      for (;;) {
        const part = await reader.read();
        if (part.done) break;
        // The stall timer compares this same count between its ticks. The cap is tested again here
        // because the content-length header may be absent or give the compressed size; throwing
        // lands in the catch, whose abort ends the download.
        received += part.value.length;
        if (received > maxBytes) throw new Error("the body is larger than " + maxBytes + " bytes");
        chunks.push(part.value);
      }
      const body = new Uint8Array(received);
      let at = 0;
      for (const chunk of chunks) { body.set(chunk, at); at += chunk.length; }
      entry.body = body;
    })
    .catch((e) => { fail(String((e && e.message) || e)); })
    .finally(() => { clearTimeout(timer); if (stall) clearInterval(stall); entry.done = true; });
  return id;
});

// The flag is set in the finally step, after the error or the body is stored, so a 1 means the
// outcome no longer changes. An unknown id gives 0.
EM_JS(int, hv_fetch_done, (int id), {
  const entry = Module.hvFetches && Module.hvFetches.all.get(id);
  return entry && entry.done ? 1 : 0;
});

// Needs an id not yet dropped, like the readers below. The status stays 0 when no response came.
EM_JS(int, hv_fetch_status, (int id), {
  return Module.hvFetches.all.get(id).status;
});

// The body is stored only once it has arrived whole, so a failed fetch reports 0 and not a partial
// size.
EM_JS(int, hv_fetch_body_size, (int id), {
  const entry = Module.hvFetches.all.get(id);
  return entry.body ? entry.body.length : 0;
});

// The caller provides room for hv_fetch_body_size bytes; Poll sizes its vector by that call first.
EM_JS(void, hv_fetch_copy_body, (int id, unsigned char* into), {
  const entry = Module.hvFetches.all.get(id);
  if (entry.body) HEAPU8.set(entry.body, into);
});

// Texts come back as strings allocated on the code's heap, freed by the caller.
EM_JS(char*, hv_fetch_text, (int id, int which), {
  const entry = Module.hvFetches.all.get(id);
  const text = which === 0 ? entry.error : entry.headers;
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

// Aborting an unfinished fetch still runs its finally step, which clears the timers; the closures
// hold the entry, so removing it from the map first does no harm. Dropping an id twice does
// nothing.
EM_JS(void, hv_fetch_drop, (int id), {
  const entry = Module.hvFetches && Module.hvFetches.all.get(id);
  if (!entry) return;
  if (!entry.done) entry.controller.abort();
  Module.hvFetches.all.delete(id);
});
// clang-format on

namespace engine {
namespace {

// Copies the text before freeing it: std::free matches the _malloc on the page's side. `which` is
// 0 for the error, anything else for the headers.
std::string TakeText(int id, int which) {
  char* text = hv_fetch_text(id, which);
  std::string copy(text ? text : "");
  std::free(text);
  return copy;
}

// Reads back the "name: value" lines the page side joined. The first ": " splits, so
// "content-type: text/html" is cut at 12 and its value starts at 14; a line without the separator
// is skipped.
WebHeaders ParseHeaders(const std::string& lines) {
  WebHeaders headers;
  std::size_t start = 0;
  while (start < lines.size()) {
    std::size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    const std::string line = lines.substr(start, end - start);
    if (const auto colon = line.find(": "); colon != std::string::npos)
      headers.emplace_back(line.substr(0, colon), line.substr(colon + 2));
    start = end + 1;
  }
  return headers;
}

}  // namespace

WebClient::WebClient(Scene& scene) {
  // Outcomes are delivered from this phase of the frame, never from inside Get or a page callback.
  scene.AddSystem(FramePhase::Input, [this] { Poll(); });
}

WebClient::~WebClient() {
  for (auto& fetch : fetches_) {
    hv_fetch_drop(fetch.id);
    if (auto request = fetch.request.lock()) request->Cancel();
  }
  for (auto& [request, reason] : refused_) request->Cancel();
}

std::size_t WebClient::activeCount() const {
  return fetches_.size();
}

// Always returns a request, even for a refused GET: the reason waits in refused_ until the next
// Poll, so the caller holds the request before its failure is reported.
std::shared_ptr<WebRequest> WebClient::Get(std::string url, const WebHeaders& headers,
                                           const WebRequestOptions& options) {
  auto request = std::make_shared<WebRequest>(WebRequest::Token{}, std::move(url));
  std::string lines;
  for (const auto& [name, value] : headers) {
    if (!IsValidHeaderName(name) || !IsValidHeaderValue(value)) {
      // The value is never shown: headers carry access keys.
      refused_.emplace_back(
          request, "invalid request header \"" + (IsValidHeaderName(name) ? name : std::string("?")) + "\"");
      return request;
    }
    lines += name + ":" + value + "\n";
  }
  if (offline_) {
    refused_.emplace_back(request, "no network (offline)");
    return request;
  }
  // Zero turns the stall check off. Otherwise each window must bring its share of bytes: 100 bytes
  // per second over 10 s asks for 1000 in every 10000 ms.
  const double stallMs = options.stallSeconds > 0 ? static_cast<double>(options.stallSeconds) * 1000 : 0;
  const int id =
      hv_fetch_start(request->url().c_str(), lines.c_str(), options.EffectiveTimeoutSeconds() * 1000,
                     static_cast<double>(options.stallBytesPerSecond), stallMs,
                     static_cast<double>(options.maxBodyBytes), options.followRedirects ? 1 : 0);
  if (id == -1) {
    refused_.emplace_back(request, "not an address");
  } else if (id < 0) {
    refused_.emplace_back(request, "only http and https addresses are fetched");
  } else {
    // The list holds the request weakly, so a caller that lets go of it abandons the fetch.
    fetches_.push_back({id, request});
  }
  return request;
}

// Keeps a fetch only while its request is alive and not cancelled. The predicate also drops the
// page's entry, which is fine because remove_if applies it once to each element.
void WebClient::DropAbandoned() {
  auto abandoned = [](const BrowserFetch& fetch) {
    auto request = fetch.request.lock();
    if (request && !request->cancelled()) return false;
    hv_fetch_drop(fetch.id);
    return true;
  };
  fetches_.erase(std::remove_if(fetches_.begin(), fetches_.end(), abandoned), fetches_.end());
}

void WebClient::FailAllInFlight(const std::string& reason) {
  // The list is emptied before any Complete runs, so callbacks that call Get can't disturb the
  // loop.
  auto fetches = std::move(fetches_);
  fetches_.clear();
  for (auto& fetch : fetches) {
    hv_fetch_drop(fetch.id);
    if (auto request = fetch.request.lock()) request->Complete(WebRequestState::Failed, 0, reason, {}, {});
  }
}

void WebClient::Poll() {
  // Taken out first for the same reason; a GET refused during these callbacks waits for the next
  // frame's poll.
  auto refused = std::move(refused_);
  refused_.clear();
  for (auto& [request, reason] : refused) {
    Log::Warning("web: GET " + RedactUrlForLog(request->url()) + " refused: " + reason);
    request->Complete(WebRequestState::Failed, 0, std::move(reason), {}, {});
  }
  if (offline_) FailAllInFlight("no network (offline)");
  DropAbandoned();

  // Take the finished fetches out first: their callbacks may start new ones.
  std::vector<BrowserFetch> finished;
  for (auto it = fetches_.begin(); it != fetches_.end();) {
    if (hv_fetch_done(it->id)) {
      finished.push_back(*it);
      it = fetches_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& fetch : finished) {
    auto request = fetch.request.lock();
    // Status, texts and body are all copied out before the drop, since the page's entry goes with
    // it.
    const long status = hv_fetch_status(fetch.id);
    std::string error = TakeText(fetch.id, 0);
    WebHeaders headers = ParseHeaders(TakeText(fetch.id, 1));
    std::vector<std::uint8_t> body(static_cast<std::size_t>(hv_fetch_body_size(fetch.id)));
    if (!body.empty()) hv_fetch_copy_body(fetch.id, body.data());
    hv_fetch_drop(fetch.id);
    // An earlier callback in this loop may have released the request; the page's entry is already
    // freed by now.
    if (!request) continue;
    // The page's fetch reports no error for a response such as 404, so the status decides too: it
    // ends as Failed with "HTTP status 404", and its body and headers are still handed over.
    const bool ok = error.empty() && status >= 200 && status < 300;
    if (!ok) {
      if (error.empty()) error = "HTTP status " + std::to_string(status);
      Log::Warning("web: GET " + RedactUrlForLog(request->url()) + " failed: " + error);
    }
    request->Complete(ok ? WebRequestState::Done : WebRequestState::Failed, status,
                      ok ? std::string() : error, std::move(body), std::move(headers));
  }
}

}  // namespace engine
