#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "gui/zunt/drivers/gl/resources.h"

namespace vexo::zunt::gl {

/// The value of a uniform: a texture, or the floats of vectors or of matrices (column by column).
struct UniformBinding {
  std::string_view name;
  std::variant<std::span<const float>, const TextureContext*> value;
};

using UniformBindings = std::initializer_list<UniformBinding>;

/// A linked pair of shaders that finds its inputs by name. Every mismatch stops the program.
class ShaderProgram {
 public:
  ShaderProgram(Resources& resources, const char* vertex_source, const char* fragment_source);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Draw(const Shape& shape, UniformBindings uniforms) const;

 private:
  struct Input {
    std::string name;
    ShaderDataType type;
    GLint location;
  };

  void Compile(const char* source, GLenum stage) const;
  std::vector<Input> ListInputs(GLenum kind, PFNGLGETACTIVEUNIFORMPROC describe,
                                PFNGLGETUNIFORMLOCATIONPROC locate) const;
  void BindAttributes(const VertexBuffer& vertices) const;
  void BindUniforms(UniformBindings bindings) const;
  void BindFloats(const Input& uniform, std::span<const float> values) const;

  Resources& resources_;
  const OpenGl& gl_;
  GLuint program_;
  std::vector<Input> uniforms_;
  std::vector<Input> attributes_;
};

}  // namespace vexo::zunt::gl
