#pragma once
// The web build's libepoxy: WebGL2 is OpenGL ES 3.0, whose functions emscripten links directly.
#include <GLES3/gl3.h>

#ifndef GL_BGRA
#define GL_BGRA 0x80E1  // desktop GL only; never taken on ES
#endif

inline bool epoxy_is_desktop_gl() { return false; }
