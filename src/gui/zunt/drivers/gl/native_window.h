#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "gui/zunt/drivers/gl/canvas.h"
#include "gui/zunt/drivers/gl/context.h"
#include "gui/zunt/drivers/gl/input_translator.h"
#include "gui/zunt/drivers/gl/runtime.h"

namespace vexo::zunt::gl {

/// The main thread's side of a viewport: a GLFW window and its OpenGL context.
class NativeWindow : public std::enable_shared_from_this<NativeWindow> {
 public:
  /// What the window system last said, or was last told. It outlasts the window.
  struct Geometry {
    Point position;
    Size size_dips, size_pixels;
  };

  NativeWindow(std::shared_ptr<Runtime> runtime, std::weak_ptr<zunt::Viewport> viewport);

  // For the main thread.
  void Open(Size size, const std::string& title, WindowFlag flags);
  void DestroyNow();
  bool IsOpen() const { return window_ != nullptr; }

  // For the UI thread. Once the window is destroyed, changes do nothing.
  void Change(std::function<void(GLFWwindow*)> change);
  void BlockDestroy(bool block) { block_destroy_ = block; }
  void Close();
  void Destroy();
  void SetCanvas(std::shared_ptr<const Canvas> canvas);
  void SetPosition(Point position);
  void SetSize(Size size);
  void SetSizeLimits(Size min, Size max);
  Geometry GetGeometry() const;
  Point CursorPos() const { return input_->CursorPos(); }

 private:
  static NativeWindow& Of(GLFWwindow* window);

  void ListenToChanges();
  void ListenToInput();
  template <typename Value>
  void Store(Value Geometry::*field, Value value);
  void Render();
  void DrawFrame(Size size_pixels);

  const std::shared_ptr<Runtime> runtime_;
  const std::shared_ptr<InputTranslator> input_;
  std::atomic<bool> block_destroy_ = false;
  std::atomic<bool> closing_ = false;

  // The main thread's own.
  GLFWwindow* window_ = nullptr;
  std::optional<Context> context_;
  std::shared_ptr<const Canvas> canvas_;
  Size frame_dips_;  // Unlike the size asked for, it always matches the framebuffer.
  Size drawn_pixels_;
  Size min_size_{1, 1}, max_size_ = MaxSize;

  mutable std::mutex mutex_;
  Geometry geometry_;
  std::optional<std::shared_ptr<const Canvas>> next_canvas_;
};

}  // namespace vexo::zunt::gl
