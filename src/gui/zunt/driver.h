#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "gui/zunt/viewport.h"
#include "platform/result.h"

namespace vexo::zunt {

using Task = std::function<void()>;

/// The GUI runtime: it runs the UI thread's tasks, one at a time and in order, and makes all that
/// needs the window system. Other threads use `Call`, `Post` and `Terminate`, and nothing else.
class Driver {
 public:
  virtual ~Driver() = default;

  /// Stops the program when called on any other thread.
  virtual void AssertUIThread() const = 0;
  /// Queues a task for the UI thread; false once the GUI has terminated. A thread that is not one
  /// of the GUI's own waits while the queue is full.
  virtual bool Call(Task task) = 0;
  /// Like `Call`, but never waits: for a caller that holds a lock.
  virtual bool Post(Task task) = 0;
  /// Runs the task on the UI thread after `delay`. `UiTimer` adds repeating and cancelling.
  virtual void PostAfter(std::chrono::milliseconds delay, Task task) = 0;
  /// The clock of the timers and of the double click.
  virtual std::chrono::steady_clock::time_point Now() const = 0;
  /// Starts the shutdown and returns at once.
  virtual void Terminate() = 0;
  /// Runs `hook` on the UI thread after every task from now on, and after the start routine; an
  /// empty one ends that. For what must follow whatever a task changed. UI thread only.
  virtual void AfterEachTask(Task hook) = 0;

  virtual ViewportPtr CreateWindowedViewport(int width, int height, const std::string& title,
                                             WindowFlag flags, const std::string& name) = 0;
  virtual CanvasPtr CreateCanvas(Size size) = 0;
  virtual TexturePtr CreateTexture(RgbaImage image, float pixels_per_dip) = 0;
  /// Makes a font from a TrueType file, of which it keeps a copy.
  virtual Result<FontPtr> CreateFont(std::span<const uint8_t> data, int size) = 0;
  virtual Result<FontPtr> CreateFont(BuiltinFont face, int size) = 0;
  virtual CursorPtr CreateStandardCursor(StandardCursor shape) = 0;
  /// The hot spot is at (0, 14).
  virtual CursorPtr CreateCursor(const RgbaImage& image) = 0;

  /// The primary monitor's current video mode, in pixels.
  virtual Size GetMonitorSize() = 0;
  /// The primary monitor's largest video mode.
  virtual Size GetPrimaryMonitorSize() = 0;
};

}  // namespace vexo::zunt
