#pragma once

#include <span>
#include <unordered_map>

#include "gui/zunt/drivers/gl/opengl.h"
#include "gui/zunt/drivers/gl/shape.h"
#include "gui/zunt/drivers/gl/stats.h"
#include "gui/zunt/drivers/gl/texture.h"

namespace vexo::zunt::gl {

/// Vertices or indices, uploaded to one context.
class BufferContext {
 public:
  BufferContext(const OpenGl& gl, GLenum target, std::span<const std::byte> data);
  ~BufferContext() { gl_.DeleteBuffers(1, &name_); }
  BufferContext(const BufferContext&) = delete;
  BufferContext& operator=(const BufferContext&) = delete;

  void Bind() const { gl_.BindBuffer(target_, name_); }

 private:
  const OpenGl& gl_;
  GLenum target_;
  GLuint name_ = 0;
};

/// A texture, uploaded to one context.
class TextureContext {
 public:
  explicit TextureContext(const Texture& texture);
  ~TextureContext() { glDeleteTextures(1, &name_); }
  TextureContext(const TextureContext&) = delete;
  TextureContext& operator=(const TextureContext&) = delete;

  void Bind() const { glBindTexture(GL_TEXTURE_2D, name_); }
  Size SizePixels() const { return size_pixels_; }

 private:
  GLuint name_ = 0;
  Size size_pixels_;
};

/// Keeps uploaded objects for as long as every frame uses them.
template <typename Object>
class FrameCache {
 public:
  explicit FrameCache(Count& live) : live_(live) {}
  ~FrameCache() {
    while (!entries_.empty()) EndFrame();
  }

  template <typename... Args>
  const Object& GetOrCreate(Serial key, const Args&... args) {
    const auto [entry, is_new] = entries_.try_emplace(key.Number(), args...);
    if (is_new) live_.Inc();
    entry->second.used = true;
    return entry->second.object;
  }

  /// Deletes what was not asked for since the last call.
  void EndFrame() {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
      if (std::exchange(entry->second.used, false)) {
        ++entry;
      } else {
        entry = entries_.erase(entry);
        live_.Dec();
      }
    }
  }

 private:
  struct Entry {
    explicit Entry(const auto&... args) : object(args...) {}
    Object object;
    bool used = false;
  };

  Count& live_;
  std::unordered_map<uint64_t, Entry> entries_;
};

/// What one OpenGL context holds. That context must be current for every call, the last included.
class Resources {
 public:
  explicit Resources(DriverStats& stats);

  const OpenGl& Gl() const { return gl_; }
  DriverStats& Stats() const { return stats_; }

  // The references hold until the frame ends.
  const TextureContext& GetOrCreateTextureContext(const Texture& texture);
  const BufferContext& GetOrCreateVertexStreamContext(const VertexStream& stream);
  const BufferContext& GetOrCreateIndexBufferContext(const IndexBuffer& indices);

  /// Deletes what the frame did not use.
  void EndFrame();

 private:
  const OpenGl gl_;
  DriverStats& stats_;
  FrameCache<TextureContext> textures_;
  FrameCache<BufferContext> vertex_streams_;
  FrameCache<BufferContext> index_buffers_;
};

}  // namespace vexo::zunt::gl
