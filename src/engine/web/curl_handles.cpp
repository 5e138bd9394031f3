/*
 * Sets up libcurl for the whole process on first use, with cleanup at exit only if setup
 * succeeded.
 */
#include "engine/web/curl_handles.h"

#include "engine/core/log.h"

namespace engine {
namespace {

struct CurlGlobal {
  CurlGlobal() {
    ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ok) Log::Error("web: curl_global_init failed; every request will fail");
  }
  ~CurlGlobal() {
    if (ok) curl_global_cleanup();
  }
  CurlGlobal(const CurlGlobal&) = delete;
  CurlGlobal& operator=(const CurlGlobal&) = delete;
  bool ok = false;
};

}  // namespace

void EnsureCurlGlobalInit() {
  // A function-local static is constructed once, even when threads arrive together.
  static CurlGlobal global;
}

}  // namespace engine
