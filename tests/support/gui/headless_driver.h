#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "gui/zunt/driver.h"

namespace vexo::test {

/// A native window that is only a record of what was asked of it.
class HeadlessViewport final : public zunt::Viewport,
                               public std::enable_shared_from_this<HeadlessViewport> {
 public:
  explicit HeadlessViewport(zunt::Driver& driver) : driver_(driver) {}

  void BlockDestroy(bool block) override { block_destroy_ = block; }
  void Close() override;
  void Destroy() override { destroyed = true; }
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  void Restore() override { ++restores; }
  void SetCanvas(zunt::CanvasPtr canvas) override;
  void SetCursor(zunt::CursorPtr new_cursor) override { cursor = std::move(new_cursor); }
  zunt::Point GetCursorPos() const override { return pointer + zunt::Point{1, 3}; }
  zunt::Point Position() const override { return position; }
  void SetPosition(zunt::Point new_position) override { position = new_position; }
  zunt::Size SizeDips() const override { return size; }
  zunt::Size SizePixels() const override { return size; }
  void SetSizeDips(zunt::Size new_size) override;
  void SetSizeLimits(zunt::Size min, zunt::Size max) override { size_limits = {min, max}; }

  std::string title;
  zunt::WindowFlag flags = 0;
  zunt::Size size;
  std::pair<zunt::Size, zunt::Size> size_limits;
  zunt::Point position;
  zunt::Point pointer;  ///< As mouse events give it.
  zunt::CursorPtr cursor;
  zunt::CanvasPtr frame;
  int frames = 0;
  int restores = 0;
  bool shown = false;
  bool destroyed = false;

 private:
  zunt::Driver& driver_;
  bool block_destroy_ = false;
};

/// A driver without a display. The thread that makes it is the UI thread; tasks run and time
/// passes only when the test says so. Any thread may post.
class HeadlessDriver final : public zunt::Driver {
 public:
  ~HeadlessDriver() override { Run(); }

  /// Runs the tasks that are due, and those that they post.
  void Run() { Advance({}); }
  /// Lets time pass, running every task at its moment.
  void Advance(std::chrono::milliseconds duration);
  bool Terminated() const;

  /// Every viewport made so far, in order.
  std::vector<std::shared_ptr<HeadlessViewport>> viewports;
  zunt::Size monitor_size{1920, 1080};
  /// The face that cannot be made, if any.
  std::optional<zunt::BuiltinFont> missing_font;
  /// While set, another thread that posts waits until the UI thread has run its task, as a thread
  /// that is pre-empted right after its post would: what it does next comes after the task.
  std::atomic<bool> posters_wait_for_run = false;

  void AssertUIThread() const override;
  bool Call(zunt::Task task) override { return Post(std::move(task)); }
  bool Post(zunt::Task task) override;
  void PostAfter(std::chrono::milliseconds delay, zunt::Task task) override;
  std::chrono::steady_clock::time_point Now() const override;
  void Terminate() override;
  void AfterEachTask(zunt::Task hook) override;
  zunt::ViewportPtr CreateWindowedViewport(int width, int height, const std::string& title,
                                           zunt::WindowFlag flags, const std::string&) override;
  zunt::CanvasPtr CreateCanvas(zunt::Size size) override;
  zunt::TexturePtr CreateTexture(zunt::RgbaImage image, float pixels_per_dip) override;
  Result<zunt::FontPtr> CreateFont(std::span<const uint8_t> data, int size) override;
  Result<zunt::FontPtr> CreateFont(zunt::BuiltinFont face, int size) override;
  zunt::CursorPtr CreateStandardCursor(zunt::StandardCursor) override;
  zunt::CursorPtr CreateCursor(const zunt::RgbaImage&) override;
  zunt::Size GetMonitorSize() override { return monitor_size; }
  zunt::Size GetPrimaryMonitorSize() override { return monitor_size; }

 private:
  zunt::Task TakeDue(std::chrono::steady_clock::time_point until);

  const std::thread::id ui_thread_ = std::this_thread::get_id();
  mutable std::mutex mutex_;
  std::chrono::steady_clock::time_point now_;
  std::multimap<std::chrono::steady_clock::time_point, zunt::Task> tasks_;
  bool terminated_ = false;
  zunt::Task after_each_task_;
};

}  // namespace vexo::test
