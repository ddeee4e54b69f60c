#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "gui/zunt/driver.h"
#include "gui/zunt/drivers/gl/runtime.h"

namespace vexo::zunt::gl {

class NativeWindow;

/// The GUI runtime on GLFW and OpenGL; one at a time, made and run on the process's main thread.
///
/// That thread alone talks to the window system and renders, and sleeps when there is nothing to
/// do. Everything else runs on the UI thread. Neither ever waits for room in a queue.
class Driver final : public zunt::Driver {
 public:
  using StartRoutine = std::function<void(zunt::Driver&)>;

  /// Stops the program when there is no window system.
  Driver();
  ~Driver() override;

  /// Starts the UI thread with `start` and returns when the GUI has ended. From then on the
  /// calling thread counts as the UI thread, so that it may release what the GUI left behind.
  void Run(StartRoutine start);

  const DriverStats& Stats() const { return runtime_->Stats; }

  void AssertUIThread() const override;
  bool Call(Task task) override;
  bool Post(Task task) override;
  void PostAfter(std::chrono::milliseconds delay, Task task) override;
  std::chrono::steady_clock::time_point Now() const override;
  void Terminate() override;
  void AfterEachTask(Task hook) override;

  ViewportPtr CreateWindowedViewport(int width, int height, const std::string& title,
                                     WindowFlag flags, const std::string& name) override;
  CanvasPtr CreateCanvas(Size size) override;
  TexturePtr CreateTexture(RgbaImage image, float pixels_per_dip) override;
  Result<FontPtr> CreateFont(std::span<const uint8_t> data, int size) override;
  Result<FontPtr> CreateFont(BuiltinFont face, int size) override;
  CursorPtr CreateStandardCursor(StandardCursor shape) override;
  CursorPtr CreateCursor(const RgbaImage& image) override;

  Size GetMonitorSize() override;
  Size GetPrimaryMonitorSize() override;

 private:
  void ApplicationLoop(StartRoutine start);
  void DriverLoop();
  void ShutDown();
  bool RunUntilIdle(TaskQueue::TimePoint deadline);
  void DestroyWindows();

  const std::shared_ptr<Runtime> runtime_ = std::make_shared<Runtime>();
  const std::thread::id main_thread_ = std::this_thread::get_id();
  std::atomic<std::thread::id> ui_thread_;
  Task after_each_task_;  // The UI thread's own.

  // The main thread's own.
  std::vector<std::shared_ptr<NativeWindow>> windows_;
  bool terminating_ = false;
};

/// Runs a GUI from start to end. What `start` holds lives until the last UI task has run.
void StartDriver(Driver::StartRoutine start);

}  // namespace vexo::zunt::gl
