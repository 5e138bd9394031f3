/*
 * Carries one GET from header checks to completion, across redirects, on a single curl easy
 * handle. Configure must succeed before the client adds the handle to its pool; from then on curl
 * calls OnHeader and OnBody, which collect the response and abort when it is too large. When curl
 * reports the end, Finish either completes the request or lets PrepareRedirect aim the same handle
 * at the next address. Body, headers, status and error text belong to one hop and are reset
 * between hops, while the redirect count, start time and original origin last for the whole
 * request.
 */
#include "engine/web/web_transfer.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int MAX_REDIRECTS = 5;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only s is lowered, so prefix must be given in lower case.
bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Lower(s[i]) != prefix[i]) return false;
  return true;
}

// Other 3xx answers, such as 304, are not followed and end as failures in Finish.
bool IsFollowedRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

struct CurlUrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlStringDeleter {
  void operator()(char* text) const { curl_free(text); }
};

std::string UrlPart(CURLU* url, CURLUPart part, unsigned flags) {
  char* raw = nullptr;
  if (curl_url_get(url, part, &raw, flags) != CURLUE_OK) return {};
  std::unique_ptr<char, CurlStringDeleter> text(raw);
  return text ? std::string(text.get()) : std::string();
}

}  // namespace

// Origins are compared as text, so different spellings are made equal: an https address without a
// port gets :443 and matches one that names it, and upper case is folded.
std::string OriginOf(const std::string& url) {
  std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl_url());
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
  std::string scheme = UrlPart(parsed.get(), CURLUPART_SCHEME, 0);
  std::string host = UrlPart(parsed.get(), CURLUPART_HOST, 0);
  std::string port = UrlPart(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (scheme.empty() || host.empty()) return {};
  std::string origin = scheme + "://" + host + ":" + port;
  std::transform(origin.begin(), origin.end(), origin.begin(), Lower);
  return origin;
}

WebTransfer::WebTransfer(std::shared_ptr<WebRequest> request, const WebRequestOptions& options)
    : request_(request), options_(options), easy_(curl_easy_init()) {
  if (request) url_ = request->url();
  // Fixed here for the whole request: PrepareRedirect compares later hops against this first
  // origin, not against the previous hop's.
  originalOrigin_ = OriginOf(url_);
}

Result<void> WebTransfer::SetHeaders(bool withCustomHeaders) {
  CurlSlist list;
  if (withCustomHeaders) {
    for (const auto& [name, value] : headers_) {
      // "Name:" with nothing after it would remove the header; "Name;" sends it empty.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      curl_slist* appended = curl_slist_append(list.get(), line.c_str());
      if (!appended) return Error("out of memory");
      (void)list.release();
      // curl_slist_append returns the head of the same list, so ownership is released first;
      // resetting without that would free the list just extended.
      list.reset(appended);
    }
  }
  // The old list must stay alive until the handle points elsewhere.
  curl_easy_setopt(easy_.get(), CURLOPT_HTTPHEADER, list.get());
  requestHeaders_ = std::move(list);
  return {};
}

Result<void> WebTransfer::Configure(const WebHeaders& headers) {
  if (!easy_) return Error("could not create a transfer");
  for (const auto& [name, value] : headers) {
    if (!IsValidHeaderName(name) || !IsValidHeaderValue(value)) {
      // The value is never shown: headers carry access keys.
      return Error("invalid request header \"" + (IsValidHeaderName(name) ? name : std::string("?")) + "\"");
    }
  }
  // Kept because PrepareRedirect may have to rebuild the list for a later hop.
  headers_ = headers;
  if (auto set = SetHeaders(true); !set) return set;

  CURL* e = easy_.get();
  bool ok = true;
  auto set = [&](CURLoption option, auto value) {
    // The call stands before "&& ok" so that later options are still applied after one has failed,
    // while a single failure keeps ok false.
    ok = curl_easy_setopt(e, option, value) == CURLE_OK && ok;
  };
  set(CURLOPT_URL, url_.c_str());
  set(CURLOPT_HTTPGET, 1L);
  // Never anything but the web: no file://, no scp://, ... (redirects are checked again below).
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // Time-outs must not use signals: the game has other threads.
  set(CURLOPT_NOSIGNAL, 1L);
  // Never an unlimited transfer: curl's 0 would wait for ever.
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(options_.EffectiveTimeoutSeconds() * 1000));
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(0.0, options_.connectTimeoutSeconds) * 1000));
  if (options_.stallSeconds > 0) {
    set(CURLOPT_LOW_SPEED_LIMIT, std::max(1L, options_.stallBytesPerSecond));
    set(CURLOPT_LOW_SPEED_TIME, options_.stallSeconds);
  }
  // Redirects are followed here, not by curl, which would send our headers (access keys
  // among them) to whatever host the redirect names.
  set(CURLOPT_FOLLOWLOCATION, 0L);
  // Compressed answers are welcome; the size limit counts the decoded bytes.
  set(CURLOPT_ACCEPT_ENCODING, "");
  set(CURLOPT_USERAGENT, "Hueville");
  set(CURLOPT_WRITEFUNCTION, &WebTransfer::OnBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  set(CURLOPT_HEADERFUNCTION, &WebTransfer::OnHeader);
  set(CURLOPT_HEADERDATA, static_cast<void*>(this));
  set(CURLOPT_ERRORBUFFER, errorBuffer_);
  set(CURLOPT_PRIVATE, static_cast<void*>(this));
  if (!ok) return Error("this build of curl lacks a required option");
  return {};
}

size_t WebTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto& t = *static_cast<WebTransfer*>(self);
  size_t n = size * count;
  // Checked before the bytes are stored, so body_ never grows past maxBodyBytes; a body of exactly
  // that size passes.
  if (t.body_.size() + n > t.options_.maxBodyBytes) {
    t.tooLarge_ = true;
    return 0;  // any count other than n aborts the transfer
  }
  t.body_.insert(t.body_.end(), data, data + n);
  return n;
}

// Stops an oversized download at its headers instead of after maxBodyBytes have arrived. A length
// that is not a number or overflows gives false, which leaves the decision to the count in OnBody.
bool WebTransfer::HeaderAnnouncesTooMuch(std::string_view line) const {
  if (!StartsWithIgnoringCase(line, "content-length:")) return false;
  // The body of a redirect that is followed is thrown away, so its length does not matter.
  if (options_.followRedirects && IsFollowedRedirect(lastStatus_)) return false;
  std::string_view value = Trim(line.substr(15));
  unsigned long long length = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
  return ec == std::errc() && length > options_.maxBodyBytes;
}

size_t WebTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto& t = *static_cast<WebTransfer*>(self);
  size_t n = size * count;
  std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    // A new response (after a 100 Continue, say): forget the previous one's headers.
    t.responseHeaders_.clear();
    t.lastStatus_ = 0;
    auto space = line.find(' ');
    if (space != std::string_view::npos) {
      // For "HTTP/1.1 404 Not Found" the space is at 8, so the code is the three characters from
      // 9: 404. Without a readable code lastStatus_ stays 0.
      std::string_view code = line.substr(space + 1, 3);
      std::from_chars(code.data(), code.data() + code.size(), t.lastStatus_);
    }
    return n;
  }
  if (t.HeaderAnnouncesTooMuch(line)) {
    t.tooLarge_ = true;
    return 0;
  }
  // Splits at the first colon, so a value keeps its own colons; the blank line that ends the
  // headers has none and is skipped.
  auto colon = line.find(':');
  if (colon != std::string_view::npos)
    t.responseHeaders_.emplace_back(std::string(Trim(line.substr(0, colon))),
                                    std::string(Trim(line.substr(colon + 1))));
  return n;
}

void WebTransfer::ResetResponse() {
  body_.clear();
  responseHeaders_.clear();
  lastStatus_ = 0;
  tooLarge_ = false;
  errorBuffer_[0] = '\0';
}

Result<void> WebTransfer::PrepareRedirect() {
  // With a limit of 2, redirects_ is 0 and then 1 for the first two redirects, and the third
  // fails. A limit of 0 or less refuses the first.
  const int limit = std::clamp(options_.maxRedirects, 0, MAX_REDIRECTS);
  if (redirects_ >= limit) return Error("more than " + std::to_string(limit) + " redirects");
  char* location = nullptr;
  curl_easy_getinfo(easy_.get(), CURLINFO_REDIRECT_URL, &location);
  if (!location) return Error("redirect without a location");
  // The text belongs to the easy handle, so it is copied; curl has already made a relative
  // location absolute.
  std::string next = location;
  // Scheme and port are part of the origin, so a redirect from http to https on the same host
  // differs (80 against 443) and goes on without the custom headers.
  std::string origin = OriginOf(next);
  if (!origin.starts_with("http://") && !origin.starts_with("https://")) {
    std::string scheme = next.substr(0, std::min(next.find(':'), std::size_t{16}));
    return Error("redirect to a protocol other than http or https refused (\"" + scheme + "\")");
  }
  // Access keys travel only to the host that was asked; other hosts get the bare request.
  if (auto set = SetHeaders(origin == originalOrigin_); !set) return set;

  // The time-out covers the whole request, every hop included.
  if (options_.timeoutSeconds > 0) {
    double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    // With 30 seconds allowed and 12.5 spent, the next hop gets 17500 ms. The floor of 1 below
    // matters because a remainder under a millisecond would become 0, which curl takes as no
    // limit.
    double left = options_.timeoutSeconds - spent;
    if (left <= 0) return Error("timed out while following redirects");
    curl_easy_setopt(easy_.get(), CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(left * 1000)));
  }
  ++redirects_;
  url_ = std::move(next);
  curl_easy_setopt(easy_.get(), CURLOPT_URL, url_.c_str());
  ResetResponse();
  return {};
}

WebTransfer::Outcome WebTransfer::Finish(CURLcode code) {
  auto request = request_.lock();
  if (!request) return Outcome::Completed;
  long status = 0;
  curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
  if (status == 0) status = lastStatus_;

  WebRequestState state = WebRequestState::Done;
  std::string error;
  // Tested before code, because aborting from a callback also makes curl report an error, which
  // would hide the real reason.
  if (tooLarge_) {
    state = WebRequestState::Failed;
    error = "response body larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
    body_.clear();
  } else if (code != CURLE_OK) {
    state = WebRequestState::Failed;
    error = errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(code));
  } else if (options_.followRedirects && IsFollowedRedirect(status)) {
    auto redirect = PrepareRedirect();
    if (redirect) return Outcome::Redirected;
    error = redirect.error();
    state = WebRequestState::Failed;
    body_.clear();
  } else if (status < 200 || status > 299) {
    // Redirects land here too when followRedirects is off; the body and headers are still handed
    // over.
    state = WebRequestState::Failed;
    error = "HTTP status " + std::to_string(status);
  }
  if (state == WebRequestState::Failed)
    Log::Warning("web: GET " + RedactUrlForLog(request->url()) + " failed: " + error);
  request->Complete(state, status, std::move(error), std::move(body_), std::move(responseHeaders_));
  return Outcome::Completed;
}

void WebTransfer::Fail(std::string error) {
  auto request = request_.lock();
  if (!request) return;
  Log::Warning("web: GET " + RedactUrlForLog(request->url()) + " failed: " + error);
  // When a redirected transfer could not be restarted the status is 0, since ResetResponse has
  // cleared lastStatus_.
  request->Complete(WebRequestState::Failed, lastStatus_, std::move(error), {}, {});
}

}  // namespace engine
