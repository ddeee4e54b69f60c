#include "gui/zunt/drivers/gl/cursor.h"

#include "gui/zunt/drivers/gl/opengl.h"

namespace vexo::zunt::gl {

Cursor::Cursor(std::shared_ptr<Runtime> runtime, const std::function<GLFWcursor*()>& create)
    : runtime_(std::move(runtime)) {
  runtime_->SyncDriver([&] { native_ = create(); });
}

// After the shutdown the task is dropped: GLFW then releases the cursor itself.
void Cursor::Destroy() {
  if (GLFWcursor* native = std::exchange(native_, nullptr)) {
    runtime_->PendingDriver.Post([native] { glfwDestroyCursor(native); });
  }
}

}  // namespace vexo::zunt::gl
