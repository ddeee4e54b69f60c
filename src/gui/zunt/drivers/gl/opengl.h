#pragma once

#define GL_GLEXT_PROTOTYPES
#define GLFW_INCLUDE_GLEXT
#include <GLFW/glfw3.h>

namespace vexo::zunt::gl {

/// The entry points that came after OpenGL 1.1, which not every system lets a program link to.
/// Making one looks them up in the current context, and stops the program if one is missing.
class OpenGl {
  static GLFWglproc Find(const char* name);

 public:
  // NOLINTBEGIN(bugprone-macro-parentheses): `name` names a member, it is no expression.
#define VEXO_GL_FUNCTION(name) \
  decltype(&gl##name) name = reinterpret_cast<decltype(&gl##name)>(Find("gl" #name))
  // NOLINTEND(bugprone-macro-parentheses)
  VEXO_GL_FUNCTION(ActiveTexture);
  VEXO_GL_FUNCTION(AttachShader);
  VEXO_GL_FUNCTION(BindBuffer);
  VEXO_GL_FUNCTION(BufferData);
  VEXO_GL_FUNCTION(CompileShader);
  VEXO_GL_FUNCTION(CreateProgram);
  VEXO_GL_FUNCTION(CreateShader);
  VEXO_GL_FUNCTION(DeleteBuffers);
  VEXO_GL_FUNCTION(DeleteProgram);
  VEXO_GL_FUNCTION(DeleteShader);
  VEXO_GL_FUNCTION(DisableVertexAttribArray);
  VEXO_GL_FUNCTION(EnableVertexAttribArray);
  VEXO_GL_FUNCTION(GenBuffers);
  VEXO_GL_FUNCTION(GetActiveAttrib);
  VEXO_GL_FUNCTION(GetActiveUniform);
  VEXO_GL_FUNCTION(GetAttribLocation);
  VEXO_GL_FUNCTION(GetProgramInfoLog);
  VEXO_GL_FUNCTION(GetProgramiv);
  VEXO_GL_FUNCTION(GetShaderInfoLog);
  VEXO_GL_FUNCTION(GetShaderiv);
  VEXO_GL_FUNCTION(GetUniformLocation);
  VEXO_GL_FUNCTION(LinkProgram);
  VEXO_GL_FUNCTION(ShaderSource);
  VEXO_GL_FUNCTION(Uniform1fv);
  VEXO_GL_FUNCTION(Uniform1i);
  VEXO_GL_FUNCTION(Uniform2fv);
  VEXO_GL_FUNCTION(Uniform3fv);
  VEXO_GL_FUNCTION(Uniform4fv);
  VEXO_GL_FUNCTION(UniformMatrix2fv);
  VEXO_GL_FUNCTION(UniformMatrix3fv);
  VEXO_GL_FUNCTION(UniformMatrix4fv);
  VEXO_GL_FUNCTION(UseProgram);
  VEXO_GL_FUNCTION(VertexAttribPointer);
#undef VEXO_GL_FUNCTION
};

/// Stops the program when OpenGL reports an error.
void CheckError();

/// Stops the program with GLFW's last error.
[[noreturn]] void PanicWithGlfwError();

}  // namespace vexo::zunt::gl
