#pragma once

#include <future>
#include <optional>
#include <thread>

#include "gui/zunt/drivers/gl/driver.h"
#include "gui/zunt/themes/theme.h"
#include "support/screen/screen.h"

namespace vexo::test {

/// The real GUI runtime on a private screen, running beside the test, which stays free to click
/// and to look. Its users link zunt_gl.
class LiveGui {
 public:
  explicit LiveGui(ScreenOptions options = {}) : screen(options) {
    const std::future<void> has_started = started_.get_future();
    main_thread_ = std::jthread([&] {
      driver_.emplace();
      driver_->Run([&](zunt::Driver& driver) {
        theme_ = std::make_unique<DarkTheme>(driver);
        started_.set_value();
      });
      windows_.clear();
      theme_.reset();
      ended_.set_value();
      is_released_.wait();
      driver_.reset();
    });
    has_started.wait();
  }

  ~LiveGui() {
    End();
    released_.set_value();
  }

  zunt::gl::Driver& Driver() { return *driver_; }
  zunt::Theme& Theme() { return theme_->theme; }

  /// Runs a function on the UI thread and gives its result.
  template <typename Function>
  auto OnUi(Function function) {
    const auto task = std::make_shared<std::packaged_task<decltype(function())()>>(function);
    auto result = task->get_future();
    if (!driver_->Call([task] { (*task)(); })) Panic("the GUI has ended");
    return result.get();
  }

  /// A window that lives to the end. Call it on the UI thread.
  zunt::Window& NewWindow(zunt::Size size, const std::string& title) {
    return *windows_.emplace_back(Theme().CreateWindow(size.W, size.H, title));
  }

  /// Terminates the GUI and waits for its end.
  void End() {
    driver_->Terminate();
    has_ended_.wait();
  }

  Screen screen;

 private:
  struct DarkTheme {
    explicit DarkTheme(zunt::Driver& driver) : theme(zunt::CreateTheme(driver)) {}
    zunt::Theme theme;
  };

  std::optional<zunt::gl::Driver> driver_;
  std::unique_ptr<DarkTheme> theme_;
  std::vector<zunt::WindowPtr> windows_;
  std::promise<void> started_, ended_, released_;
  std::future<void> has_ended_ = ended_.get_future(), is_released_ = released_.get_future();
  std::jthread main_thread_;
};

}  // namespace vexo::test
