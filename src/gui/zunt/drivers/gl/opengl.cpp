#include "gui/zunt/drivers/gl/opengl.h"

#include "platform/result.h"

namespace vexo::zunt::gl {

GLFWglproc OpenGl::Find(const char* name) {
  const GLFWglproc function = glfwGetProcAddress(name);
  if (!function) Panic(fmt::format("OpenGL 2.1 is needed, but the graphics driver lacks {}", name));
  return function;
}

void CheckError() {
  switch (const GLenum code = glGetError()) {
    case GL_NO_ERROR:
      return;
    case GL_INVALID_ENUM:
      Panic("GL returned error GL_INVALID_ENUM");
    case GL_INVALID_VALUE:
      Panic("GL returned error GL_INVALID_VALUE");
    case GL_INVALID_OPERATION:
      Panic("GL returned error GL_INVALID_OPERATION");
    case GL_INVALID_FRAMEBUFFER_OPERATION:
      Panic("GL returned error GL_INVALID_FRAMEBUFFER_OPERATION");
    default:
      Panic(fmt::format("GL returned error 0x{:04x}", code));
  }
}

void PanicWithGlfwError() {
  const char* description = nullptr;
  glfwGetError(&description);
  Panic(description ? description : "the window system failed");
}

}  // namespace vexo::zunt::gl
