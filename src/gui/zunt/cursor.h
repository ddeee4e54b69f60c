#pragma once

#include <memory>

namespace vexo::zunt {

/// A native mouse cursor. It is released by `Destroy` or with its last owner.
class Cursor {
 public:
  virtual ~Cursor() = default;

  /// A second call does nothing.
  virtual void Destroy() = 0;
};

using CursorPtr = std::shared_ptr<Cursor>;

}  // namespace vexo::zunt
