#include "gui/zunt/drivers/gl/shader_program.h"

#include <algorithm>

#include "platform/result.h"

namespace vexo::zunt::gl {
namespace {

void RequireStatus(GLuint object, GLenum status, PFNGLGETSHADERIVPROC query,
                   PFNGLGETSHADERINFOLOGPROC read_log) {
  GLint succeeded = GL_FALSE;
  query(object, status, &succeeded);
  if (succeeded == GL_TRUE) return;
  GLchar log[4096] = {};
  read_log(object, sizeof log, nullptr, log);
  Panic(log);
}

}  // namespace

ShaderProgram::ShaderProgram(Resources& resources, const char* vertex_source,
                             const char* fragment_source)
    : resources_(resources), gl_(resources.Gl()), program_(gl_.CreateProgram()) {
  Compile(vertex_source, GL_VERTEX_SHADER);
  Compile(fragment_source, GL_FRAGMENT_SHADER);
  gl_.LinkProgram(program_);
  RequireStatus(program_, GL_LINK_STATUS, gl_.GetProgramiv, gl_.GetProgramInfoLog);
  uniforms_ = ListInputs(GL_ACTIVE_UNIFORMS, gl_.GetActiveUniform, gl_.GetUniformLocation);
  attributes_ = ListInputs(GL_ACTIVE_ATTRIBUTES, gl_.GetActiveAttrib, gl_.GetAttribLocation);
  CheckError();
  resources_.Stats().ShaderProgramCount.Inc();
}

ShaderProgram::~ShaderProgram() {
  gl_.UseProgram(0);
  gl_.DeleteProgram(program_);
  resources_.Stats().ShaderProgramCount.Dec();
}

void ShaderProgram::Draw(const Shape& shape, UniformBindings uniforms) const {
  gl_.UseProgram(program_);
  BindAttributes(shape.vertices);
  BindUniforms(uniforms);
  const auto mode = static_cast<GLenum>(shape.mode);
  if (shape.indices) {
    resources_.GetOrCreateIndexBufferContext(*shape.indices).Bind();
    glDrawElements(mode, static_cast<GLsizei>(shape.indices->Data().size()), GL_UNSIGNED_SHORT,
                   nullptr);
  } else {
    glDrawArrays(mode, 0, shape.vertices.Count());
  }
  for (const Input& attribute : attributes_) gl_.DisableVertexAttribArray(attribute.location);
  CheckError();
}

void ShaderProgram::Compile(const char* source, GLenum stage) const {
  const GLuint shader = gl_.CreateShader(stage);
  gl_.ShaderSource(shader, 1, &source, nullptr);
  gl_.CompileShader(shader);
  RequireStatus(shader, GL_COMPILE_STATUS, gl_.GetShaderiv, gl_.GetShaderInfoLog);
  gl_.AttachShader(program_, shader);
  gl_.DeleteShader(shader);  // It lives on until the program goes.
}

std::vector<ShaderProgram::Input> ShaderProgram::ListInputs(
    GLenum kind, PFNGLGETACTIVEUNIFORMPROC describe, PFNGLGETUNIFORMLOCATIONPROC locate) const {
  GLint count = 0;
  gl_.GetProgramiv(program_, kind, &count);
  std::vector<Input> inputs;
  for (GLint index = 0; index < count; ++index) {
    GLchar name[256] = {};
    GLint size = 0;
    GLenum type = 0;
    describe(program_, index, sizeof name, nullptr, &size, &type, name);
    inputs.push_back({name, static_cast<ShaderDataType>(type), locate(program_, name)});
  }
  return inputs;
}

void ShaderProgram::BindAttributes(const VertexBuffer& vertices) const {
  for (const Input& attribute : attributes_) {
    const VertexStream& stream = vertices.Stream(attribute.name);
    if (stream.Type() != attribute.type) {
      Panic(fmt::format("attribute '{}' type '{}' does not match stream type '{}'", attribute.name,
                        String(attribute.type), String(stream.Type())));
    }
    resources_.GetOrCreateVertexStreamContext(stream).Bind();
    gl_.EnableVertexAttribArray(attribute.location);
    gl_.VertexAttribPointer(attribute.location, VectorElementCount(attribute.type), GL_FLOAT,
                            GL_FALSE, 0, nullptr);
  }
}

void ShaderProgram::BindUniforms(UniformBindings bindings) const {
  GLint texture_unit = 0;
  for (const Input& uniform : uniforms_) {
    const auto binding = std::ranges::find(bindings, uniform.name, &UniformBinding::name);
    if (binding == bindings.end()) Panic(fmt::format("uniforms missing '{}'", uniform.name));
    if (uniform.type == ShaderDataType::kSampler2d) {
      gl_.ActiveTexture(GL_TEXTURE0 + texture_unit);
      std::get<const TextureContext*>(binding->value)->Bind();
      gl_.Uniform1i(uniform.location, texture_unit++);
    } else {
      BindFloats(uniform, std::get<std::span<const float>>(binding->value));
    }
  }
}

void ShaderProgram::BindFloats(const Input& uniform, std::span<const float> values) const {
  const int elements = VectorElementCount(uniform.type);
  if (values.empty() || values.size() % elements != 0) {
    Panic(fmt::format(
        "uniform '{}' of type {} should be an float32 array with a multiple of {} length",
        uniform.name, String(uniform.type), elements));
  }
  const GLsizei count = static_cast<GLsizei>(values.size()) / elements;
  switch (uniform.type) {
    case ShaderDataType::kFloatVec1:
      return gl_.Uniform1fv(uniform.location, count, values.data());
    case ShaderDataType::kFloatVec2:
      return gl_.Uniform2fv(uniform.location, count, values.data());
    case ShaderDataType::kFloatVec3:
      return gl_.Uniform3fv(uniform.location, count, values.data());
    case ShaderDataType::kFloatVec4:
      return gl_.Uniform4fv(uniform.location, count, values.data());
    case ShaderDataType::kFloatMat2:
      return gl_.UniformMatrix2fv(uniform.location, count, GL_FALSE, values.data());
    case ShaderDataType::kFloatMat3:
      return gl_.UniformMatrix3fv(uniform.location, count, GL_FALSE, values.data());
    case ShaderDataType::kFloatMat4:
      return gl_.UniformMatrix4fv(uniform.location, count, GL_FALSE, values.data());
    default:
      Panic(fmt::format("uniform of unsupported type {}", String(uniform.type)));
  }
}

}  // namespace vexo::zunt::gl
