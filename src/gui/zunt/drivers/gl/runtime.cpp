#include "gui/zunt/drivers/gl/runtime.h"

#include <future>

#include "gui/zunt/drivers/gl/opengl.h"

namespace vexo::zunt::gl {

Runtime::Runtime() : PendingDriver(glfwPostEmptyEvent) {}

void Runtime::SyncDriver(const Task& task) {
  const auto job = std::make_shared<std::packaged_task<void()>>(task);
  const std::future<void> done = job->get_future();
  if (PendingDriver.Post([job] { (*job)(); })) done.wait();
}

}  // namespace vexo::zunt::gl
