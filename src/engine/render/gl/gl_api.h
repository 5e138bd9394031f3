#pragma once

// The OpenGL ES 2.0 functions: through libepoxy on the desktop, straight from emscripten's
// WebGL 1 bindings in the browser; and the three questions the backend asks of its context.
#ifdef __EMSCRIPTEN__
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

// An OpenGL (not ES) context: the backend draws only on ES.
bool IsDesktopGl();
// The context's version times ten (20 for ES 2.0, 30 for ES 3.0).
int Version();
bool HasExtension(const char* name);

}  // namespace engine::gl
