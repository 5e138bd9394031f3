/*
 * Carries out what the game asks of the device: a buzz, opening a web address, handing over
 * finished files. Requests are recorded in the object before anything acts on them, and a headless
 * run stops at the record and at most a log line. Vibration and file hand-over use page script in
 * an Emscripten build, while addresses go through SDL on every platform, after a syntax check that
 * comes before the record.
 */
#include "engine/device/device.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>

#include "engine/core/log.h"
#include "engine/web/web_request.h"

namespace engine {
namespace {

#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
constexpr bool BUILT_FOR_PHONE = true;
#else
constexpr bool BUILT_FOR_PHONE = false;
#endif

constexpr Uint32 VIBRATION_MS = 40;

#ifdef __EMSCRIPTEN__
// The browser's vibration, where it has one (phones' browsers mostly do; desktops ignore it).
// clang-format off
EM_JS(void, hv_vibrate, (int ms), {
  if (navigator.vibrate) navigator.vibrate(ms);
});

// `lines` holds one path per line in Emscripten's virtual file system; the filter drops the empty
// piece after the last newline. "/out/a.gif" becomes a File named "a.gif" of type image/gif, and
// any other ending is labelled PNG. AbortError means the player closed the share sheet, so no
// download follows it.
EM_JS(void, hv_offer_files, (const char* lines, int share), {
  const files = UTF8ToString(lines).split("\n").filter((path) => path).map((path) =>
    new File([FS.readFile(path)], path.slice(path.lastIndexOf("/") + 1),
             { type: path.endsWith(".gif") ? "image/gif" : "image/png" }));
  const download = () => files.forEach((file) => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  });
  if (share && navigator.canShare && navigator.canShare({ files: files }))
    navigator.share({ files: files, title: "Hueville" }).catch((e) => { if (e.name !== "AbortError") download(); });
  else
    download();
});
// clang-format on
#endif

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The scheme in lower case, or empty when the address has none.
std::string SchemeOf(std::string_view url) {
  auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    // The first colon may belong to a path instead: "/a:b" has a slash before it, so it yields no
    // scheme.
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
              c == '-' || c == '.';
    if (!ok) return {};
    scheme.push_back(Lower(c));
  }
  return scheme;
}

}  // namespace

Device::Device(Options options) : headless_(options.headless), isMobile_(BUILT_FOR_PHONE) {}

void Device::OfferFiles(const std::vector<std::string>& paths, bool share) {
  offeredFiles_.insert(offeredFiles_.end(), paths.begin(), paths.end());
#ifdef __EMSCRIPTEN__
  if (headless_) return;
  std::string lines;
  for (const std::string& path : paths) lines += path + "\n";
  hv_offer_files(lines.c_str(), share ? 1 : 0);
#else
  (void)share;
#endif
}

void Device::Vibrate() {
  ++vibrationCount_;
  // A headless run that plays a phone says where the phone would have buzzed.
  if (headless_ && isMobile_) Log::Info("Device: vibrate");
#ifdef __EMSCRIPTEN__
  if (!headless_) hv_vibrate(static_cast<int>(VIBRATION_MS));
  return;
#endif
  // Asks the build, not isMobile_, so a desktop build told to play a phone never reaches the
  // haptics.
  if (headless_ || !BUILT_FOR_PHONE) return;
  // Phones expose their vibrator as SDL's first haptic device.
  if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
  SDL_Haptic* haptic = SDL_HapticOpen(0);
  if (!haptic) return;
  if (SDL_HapticRumbleInit(haptic) == 0) SDL_HapticRumblePlay(haptic, 0.75f, VIBRATION_MS);
  SDL_HapticClose(haptic);
}

bool Device::IsOpenableUrl(std::string_view url) {
  std::string scheme = SchemeOf(url);
  if (scheme != "http" && scheme != "https") return false;
  std::string_view rest = url.substr(scheme.size() + 1);
  if (!rest.starts_with("//")) return false;
  rest.remove_prefix(2);
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up are negative and would count as control characters
    // without this cast.
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool Device::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    std::string scheme = SchemeOf(url);
    Log::Warning("device: refused to open an address that is not plain http or https" +
                 (scheme.empty() ? std::string() : " (scheme \"" + scheme + "\")"));
    return false;
  }
  // The stored copy also supplies the NUL-terminated string SDL needs, which a string_view does
  // not promise. It stays in the list even if SDL then fails.
  openedUrls_.emplace_back(url);
  if (headless_) {
    Log::Info("device: would open " + RedactUrlForLog(openedUrls_.back()));
    return true;
  }
  if (SDL_OpenURL(openedUrls_.back().c_str()) != 0) {
    Log::Warning(std::string("device: the system could not open the address: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
