#include "gui/zunt/drivers/gl/shape.h"

#include <algorithm>

#include "platform/result.h"

namespace vexo::zunt::gl {
namespace {

struct TypeInfo {
  ShaderDataType type;
  std::string_view name;
  int elements;
};

constexpr TypeInfo kTypes[] = {
    {ShaderDataType::kFloatVec1, "float", 1}, {ShaderDataType::kFloatVec2, "vec2", 2},
    {ShaderDataType::kFloatVec3, "vec3", 3},  {ShaderDataType::kFloatVec4, "vec4", 4},
    {ShaderDataType::kFloatMat2, "mat2", 4},  {ShaderDataType::kFloatMat3, "mat3", 9},
    {ShaderDataType::kFloatMat4, "mat4", 16}, {ShaderDataType::kSampler2d, "sampler2D", 1},
};

const TypeInfo* InfoOf(ShaderDataType type) {
  const TypeInfo* info = std::ranges::find(kTypes, type, &TypeInfo::type);
  return info == std::end(kTypes) ? nullptr : info;
}

}  // namespace

std::string_view String(ShaderDataType type) {
  const TypeInfo* info = InfoOf(type);
  return info ? info->name : "unknown";
}

int VectorElementCount(ShaderDataType type) {
  const TypeInfo* info = InfoOf(type);
  if (!info) Panic(fmt::format("unknown shaderDataType 0x{:04x}", static_cast<unsigned>(type)));
  return info->elements;
}

VertexStream::VertexStream(std::string name, ShaderDataType type, std::vector<float> data)
    : name_(std::move(name)), type_(type), data_(std::move(data)) {
  if (const int elements = VectorElementCount(type); data_.size() % elements != 0) {
    Panic(fmt::format("incorrect multiple of elements. got: {}, requires multiple of {}",
                      data_.size(), elements));
  }
  if (type == ShaderDataType::kSampler2d) Panic("Data is not of the specified type");
}

VertexBuffer::VertexBuffer(std::vector<VertexStream> streams) : streams_(std::move(streams)) {
  const auto odd = std::ranges::adjacent_find(streams_, std::not_equal_to(), &VertexStream::Count);
  if (odd != streams_.end()) {
    Panic(fmt::format("inconsistent vertex count in vertex buffer. {} has {} vertices, {} has {}",
                      odd[0].Name(), odd[0].Count(), odd[1].Name(), odd[1].Count()));
  }
}

const VertexStream& VertexBuffer::Stream(std::string_view name) const {
  const auto stream =
      std::ranges::find(streams_.rbegin(), streams_.rend(), name, &VertexStream::Name);
  if (stream == streams_.rend()) {
    Panic(fmt::format("VertexBuffer missing required stream '{}'", name));
  }
  return *stream;
}

IndexBuffer QuadIndices(int quads) {
  std::vector<uint16_t> indices;
  indices.reserve(6 * quads);
  for (int quad = 0; quad < quads; ++quad) {
    for (const int corner : {0, 1, 2, 2, 1, 3}) {
      indices.push_back(static_cast<uint16_t>(4 * quad + corner));
    }
  }
  return IndexBuffer(std::move(indices));
}

Shape QuadShape() {
  const VertexStream corners("aPosition", ShaderDataType::kFloatVec2, {0, 0, 1, 0, 0, 1, 1, 1});
  return {VertexBuffer({corners}), QuadIndices(1), DrawMode::kTriangles};
}

}  // namespace vexo::zunt::gl
