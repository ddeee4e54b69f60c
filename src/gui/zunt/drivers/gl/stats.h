#pragma once

#include <atomic>
#include <cstdint>

#include "platform/result.h"

namespace vexo::zunt::gl {

/// Counts the live objects of one kind.
class Count {
 public:
  void Inc() {
    ++incs_;
    ++value_;
  }
  void Dec() {
    if (--value_ < 0) Panic("Count has gone negative");
  }

  int64_t Value() const { return value_; }
  int64_t Incs() const { return incs_; }

 private:
  std::atomic<int64_t> value_ = 0;
  std::atomic<int64_t> incs_ = 0;
};

/// What all the windows together hold on the graphics card, and how much they have drawn. Any
/// thread may read it.
struct DriverStats {
  Count TextureCount, VertexStreamCount, IndexBufferCount, ShaderProgramCount;
  std::atomic<int64_t> FrameCount = 0;
  std::atomic<int64_t> DrawCallCount = 0;  ///< Of the last frame.
};

}  // namespace vexo::zunt::gl
