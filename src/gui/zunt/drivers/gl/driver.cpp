#include "gui/zunt/drivers/gl/driver.h"

#include "gui/zunt/drivers/gl/viewport.h"
#include "gui/zunt/fonts/fonts.h"
#include "platform/platform.h"

namespace vexo::zunt::gl {
namespace {

constexpr std::chrono::seconds kShutdownLimit(3);
constexpr Size kSizeWithoutMonitor{1920, 1080};
constexpr Point kCursorHotSpot{0, 14};

Task NotNull(Task task) {
  if (!task) Panic("Function must not be nil");
  return task;
}

const GLFWvidmode* LargestVideoMode(GLFWmonitor* monitor) {
  int count = 0;
  const GLFWvidmode* ascending = glfwGetVideoModes(monitor, &count);
  return count > 0 ? &ascending[count - 1] : nullptr;
}

Size MonitorSize(Runtime& runtime, const GLFWvidmode* (*mode_of)(GLFWmonitor*)) {
  Size size = kSizeWithoutMonitor;
  runtime.SyncDriver([&] {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (const GLFWvidmode* mode = monitor ? mode_of(monitor) : nullptr) {
      size = {mode->width, mode->height};
    }
  });
  return size;
}

}  // namespace

void StartDriver(Driver::StartRoutine start) { Driver().Run(std::move(start)); }

Driver::Driver() {
  if (!glfwInit()) PanicWithGlfwError();
}

Driver::~Driver() {
  runtime_->PendingDriver.Close();
  glfwTerminate();
}

void Driver::Run(StartRoutine start) {
  std::jthread ui(&Driver::ApplicationLoop, this, std::move(start));
  DriverLoop();
  ShutDown();
  ui.join();
  ui_thread_ = main_thread_;
}

void Driver::ApplicationLoop(StartRoutine start) {
  ui_thread_ = std::this_thread::get_id();
  platform::NameThisThread("ui");
  start(*this);
  if (after_each_task_) after_each_task_();
  while (const Task task = runtime_->PendingApp.Take()) {
    task();
    if (after_each_task_) after_each_task_();
  }
  start = nullptr;
}

// Tasks and input take turns, so that frames that follow without a pause cannot shut out the mouse.
void Driver::DriverLoop() {
  TaskQueue& queue = runtime_->PendingDriver;
  while (!terminating_) {
    queue.Length() == 0 ? glfwWaitEvents() : glfwPollEvents();
    for (size_t waiting = queue.Length(); waiting > 0; --waiting) queue.Take()();
  }
}

void Driver::ShutDown() {
  DestroyWindows();
  const auto deadline = Now() + kShutdownLimit;
  while (Now() < deadline && !RunUntilIdle(deadline)) continue;
  runtime_->PendingApp.Close();
  runtime_->PendingDriver.Close();
  while (const Task task = runtime_->PendingDriver.Take()) task();
  DestroyWindows();
}

// Sends a probe through both queues, and serves the UI thread while it is under way. True when it
// met no other task.
bool Driver::RunUntilIdle(TaskQueue::TimePoint deadline) {
  const auto ui_was_idle = std::make_shared<std::optional<bool>>();
  runtime_->PendingApp.Post([this, ui_was_idle] {
    const bool idle = runtime_->PendingApp.Length() == 0;
    runtime_->PendingDriver.Post([ui_was_idle, idle] { *ui_was_idle = idle; });
  });
  int tasks_run = 0;
  for (; !ui_was_idle->has_value(); ++tasks_run) {
    const Task task = runtime_->PendingDriver.Take(deadline);
    if (!task) return false;
    task();
  }
  return **ui_was_idle && tasks_run == 1 && runtime_->PendingDriver.Length() == 0;
}

void Driver::DestroyWindows() {
  for (const auto& window : std::exchange(windows_, {})) window->DestroyNow();
}

void Driver::AssertUIThread() const {
  if (std::this_thread::get_id() != ui_thread_) {
    Panic("the GUI was used on a thread that is not the UI thread");
  }
}

bool Driver::Call(Task task) {
  const std::thread::id caller = std::this_thread::get_id();
  if (caller == ui_thread_ || caller == main_thread_) return Post(std::move(task));
  return runtime_->PendingApp.Post(NotNull(std::move(task)), TaskQueue::WhenFull::kWait);
}

bool Driver::Post(Task task) { return runtime_->PendingApp.Post(NotNull(std::move(task))); }

void Driver::PostAfter(std::chrono::milliseconds delay, Task task) {
  runtime_->PendingApp.PostAt(Now() + delay, NotNull(std::move(task)));
}

std::chrono::steady_clock::time_point Driver::Now() const {
  return std::chrono::steady_clock::now();
}

void Driver::Terminate() {
  runtime_->PendingDriver.Post([this] { terminating_ = true; });
}

void Driver::AfterEachTask(Task hook) {
  AssertUIThread();
  after_each_task_ = std::move(hook);
}

ViewportPtr Driver::CreateWindowedViewport(int width, int height, const std::string& title,
                                           WindowFlag flags, const std::string& /*name*/) {
  const auto viewport = std::make_shared<Viewport>();
  const auto window = viewport->MakeNativeWindow(runtime_);
  runtime_->SyncDriver([&] {
    std::erase_if(windows_, [](const auto& known) { return !known->IsOpen(); });
    window->Open({width, height}, title, flags);
    windows_.push_back(window);
  });
  return viewport;
}

CanvasPtr Driver::CreateCanvas(Size size) { return std::make_shared<Canvas>(size); }

TexturePtr Driver::CreateTexture(RgbaImage image, float pixels_per_dip) {
  return std::make_shared<Texture>(std::move(image), pixels_per_dip);
}

Result<FontPtr> Driver::CreateFont(std::span<const uint8_t> data, int size) {
  return NewFont({reinterpret_cast<const char*>(data.data()), data.size()}, size);
}

Result<FontPtr> Driver::CreateFont(BuiltinFont face, int size) {
  return NewFont(fonts::DataOf(face), size);
}

CursorPtr Driver::CreateStandardCursor(StandardCursor shape) {
  return std::make_shared<Cursor>(
      runtime_, [shape] { return glfwCreateStandardCursor(static_cast<int>(shape)); });
}

CursorPtr Driver::CreateCursor(const RgbaImage& image) {
  RequireWhole(image);
  std::vector<uint8_t> pixels = image.Pixels;
  const GLFWimage picture{image.Size.W, image.Size.H, pixels.data()};
  return std::make_shared<Cursor>(
      runtime_, [&] { return glfwCreateCursor(&picture, kCursorHotSpot.X, kCursorHotSpot.Y); });
}

Size Driver::GetMonitorSize() { return MonitorSize(*runtime_, glfwGetVideoMode); }

Size Driver::GetPrimaryMonitorSize() { return MonitorSize(*runtime_, LargestVideoMode); }

}  // namespace vexo::zunt::gl
