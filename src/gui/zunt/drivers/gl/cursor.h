#pragma once

#include <functional>
#include <memory>

#include "gui/zunt/cursor.h"
#include "gui/zunt/drivers/gl/runtime.h"

struct GLFWcursor;

namespace vexo::zunt::gl {

/// A cursor of the window system, made and released on the main thread.
class Cursor final : public zunt::Cursor {
 public:
  Cursor(std::shared_ptr<Runtime> runtime, const std::function<GLFWcursor*()>& create);
  ~Cursor() override { Destroy(); }

  void Destroy() override;

  /// Null once destroyed. It stays valid for a main-thread task that is posted now.
  GLFWcursor* Native() const { return native_; }

 private:
  std::shared_ptr<Runtime> runtime_;
  GLFWcursor* native_ = nullptr;
};

}  // namespace vexo::zunt::gl
