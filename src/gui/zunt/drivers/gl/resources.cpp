#include "gui/zunt/drivers/gl/resources.h"

namespace vexo::zunt::gl {

BufferContext::BufferContext(const OpenGl& gl, GLenum target, std::span<const std::byte> data)
    : gl_(gl), target_(target) {
  gl_.GenBuffers(1, &name_);
  Bind();
  gl_.BufferData(target, static_cast<GLsizeiptr>(data.size()), data.data(), GL_STATIC_DRAW);
  CheckError();
}

TextureContext::TextureContext(const Texture& texture) : size_pixels_(texture.SizePixels()) {
  const GLenum format = texture.PixelFormat() == Texture::Format::kAlpha ? GL_ALPHA : GL_RGBA;
  glGenTextures(1, &name_);
  Bind();
  glTexImage2D(GL_TEXTURE_2D, 0, format, size_pixels_.W, size_pixels_.H, 0, format,
               GL_UNSIGNED_BYTE, texture.Pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Or the edge of a stretched picture would take colour from the opposite one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  CheckError();
}

Resources::Resources(DriverStats& stats)
    : stats_(stats),
      textures_(stats.TextureCount),
      vertex_streams_(stats.VertexStreamCount),
      index_buffers_(stats.IndexBufferCount) {}

const TextureContext& Resources::GetOrCreateTextureContext(const Texture& texture) {
  return textures_.GetOrCreate(texture.Identity(), texture);
}

const BufferContext& Resources::GetOrCreateVertexStreamContext(const VertexStream& stream) {
  return vertex_streams_.GetOrCreate(stream.Identity(), gl_, GL_ARRAY_BUFFER,
                                     std::as_bytes(stream.Data()));
}

const BufferContext& Resources::GetOrCreateIndexBufferContext(const IndexBuffer& indices) {
  return index_buffers_.GetOrCreate(indices.Identity(), gl_, GL_ELEMENT_ARRAY_BUFFER,
                                    std::as_bytes(indices.Data()));
}

void Resources::EndFrame() {
  textures_.EndFrame();
  vertex_streams_.EndFrame();
  index_buffers_.EndFrame();
}

}  // namespace vexo::zunt::gl
