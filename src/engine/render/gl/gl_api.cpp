/*
 * Answers the backend's questions about its context: in the browser by parsing the strings GL
 * reports, elsewhere by asking libepoxy.
 */
#include "engine/render/gl/gl_api.h"

#include <cstring>
#include <string_view>

namespace engine::gl {

#ifdef __EMSCRIPTEN__
bool IsDesktopGl() {
  return false;
}

// WebGL 1 is ES 2.0; emscripten reports "OpenGL ES 2.0 (WebGL 1.0 ...)".
int Version() {
  const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!text) return 0;
  std::string_view version(text);
  const auto at = version.find("ES ");
  if (at == std::string_view::npos || at + 5 > version.size()) return 0;
  // For "OpenGL ES 2.0" the digits lie three and five characters past the "E": 2 * 10 + 0 = 20.
  return (version[at + 3] - '0') * 10 + (version[at + 5] - '0');
}

bool HasExtension(const char* name) {
  const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!list) return false;
  const std::size_t length = std::strlen(name);
  // The search also hits longer names that contain this one, so a hit counts when spaces or the
  // list's ends bound it.
  for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
    const bool starts = at == list || at[-1] == ' ';
    const bool ends = at[length] == '\0' || at[length] == ' ';
    if (starts && ends) return true;
  }
  return false;
}
#else
bool IsDesktopGl() {
  return epoxy_is_desktop_gl();
}
int Version() {
  return epoxy_gl_version();
}
bool HasExtension(const char* name) {
  return epoxy_has_gl_extension(name);
}
#endif

}  // namespace engine::gl
