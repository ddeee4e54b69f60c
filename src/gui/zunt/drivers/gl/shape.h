#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gui/zunt/drivers/gl/serial.h"

// Geometry in main memory: immutable, made on any thread, and tied to no OpenGL context.
namespace vexo::zunt::gl {

/// How vertices are joined. The values are OpenGL's own.
enum class DrawMode : unsigned {
  kPoints,
  kLines,
  kLineLoop,
  kLineStrip,
  kTriangles,
  kTriangleStrip,
  kTriangleFan,
};

/// The type of a shader's attribute or uniform. The values are OpenGL's own.
enum class ShaderDataType : unsigned {
  kFloatVec1 = 0x1406,
  kFloatVec2 = 0x8B50,
  kFloatVec3 = 0x8B51,
  kFloatVec4 = 0x8B52,
  kFloatMat2 = 0x8B5A,
  kFloatMat3 = 0x8B5B,
  kFloatMat4 = 0x8B5C,
  kSampler2d = 0x8B5E,
};

/// The type's name in the shading language.
std::string_view String(ShaderDataType type);
int VectorElementCount(ShaderDataType type);

/// The values of one named attribute, for each vertex.
class VertexStream {
 public:
  VertexStream(std::string name, ShaderDataType type, std::vector<float> data);

  const std::string& Name() const { return name_; }
  ShaderDataType Type() const { return type_; }
  std::span<const float> Data() const { return data_; }
  int Count() const { return static_cast<int>(data_.size()) / VectorElementCount(type_); }
  Serial Identity() const { return serial_; }

 private:
  std::string name_;
  ShaderDataType type_;
  std::vector<float> data_;
  Serial serial_;
};

/// Streams of equal length.
class VertexBuffer {
 public:
  explicit VertexBuffer(std::vector<VertexStream> streams);

  /// Stops the program when there is no stream of that name.
  const VertexStream& Stream(std::string_view name) const;
  int Count() const { return streams_.empty() ? 0 : streams_.front().Count(); }

 private:
  std::vector<VertexStream> streams_;
};

/// The order in which the vertices of a buffer are visited.
class IndexBuffer {
 public:
  explicit IndexBuffer(std::vector<uint16_t> data) : data_(std::move(data)) {}

  std::span<const uint16_t> Data() const { return data_; }
  Serial Identity() const { return serial_; }

 private:
  std::vector<uint16_t> data_;
  Serial serial_;
};

/// What one draw call draws.
struct Shape {
  VertexBuffer vertices;
  std::optional<IndexBuffer> indices;
  DrawMode mode;
};

/// Two triangles for each four vertices: top left, top right, bottom left, bottom right.
IndexBuffer QuadIndices(int quads);

/// The unit square.
Shape QuadShape();

}  // namespace vexo::zunt::gl
