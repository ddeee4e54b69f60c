#pragma once

#include <memory>

#include "gui/zunt/drivers/gl/cursor.h"
#include "gui/zunt/drivers/gl/native_window.h"
#include "gui/zunt/viewport.h"

namespace vexo::zunt::gl {

/// The UI thread's side of a native window. The main thread never owns it, so its listeners live
/// and die on the UI thread.
class Viewport final : public zunt::Viewport, public std::enable_shared_from_this<Viewport> {
 public:
  ~Viewport() override { Destroy(); }

  /// Makes the other side, which the main thread has yet to open. It comes before any other call.
  std::shared_ptr<NativeWindow> MakeNativeWindow(std::shared_ptr<Runtime> runtime) {
    return native_ = std::make_shared<NativeWindow>(std::move(runtime), weak_from_this());
  }

  void BlockDestroy(bool block) override { native_->BlockDestroy(block); }
  void Close() override { native_->Close(); }
  void Destroy() override { native_->Destroy(); }

  void Show() override { native_->Change(glfwShowWindow); }
  void Hide() override { native_->Change(glfwHideWindow); }
  void Restore() override { native_->Change(glfwRestoreWindow); }

  void SetCanvas(CanvasPtr canvas) override {
    native_->SetCanvas(canvas ? Require<Canvas>(canvas, "Canvas") : nullptr);
  }

  /// No cursor, or a destroyed one, gives the default arrow.
  void SetCursor(CursorPtr cursor) override {
    GLFWcursor* shape = cursor ? Require<Cursor>(cursor, "Cursor")->Native() : nullptr;
    native_->Change([shape](GLFWwindow* window) { glfwSetCursor(window, shape); });
    cursor_ = std::move(cursor);
  }
  Point GetCursorPos() const override { return native_->CursorPos(); }

  Point Position() const override { return native_->GetGeometry().position; }
  void SetPosition(Point position) override { native_->SetPosition(position); }
  Size SizeDips() const override { return native_->GetGeometry().size_dips; }
  Size SizePixels() const override { return native_->GetGeometry().size_pixels; }
  void SetSizeDips(Size size) override { native_->SetSize(size); }
  void SetSizeLimits(Size min, Size max) override { native_->SetSizeLimits(min, max); }

 private:
  std::shared_ptr<NativeWindow> native_;
  CursorPtr cursor_;  // Kept for as long as it shows.
};

}  // namespace vexo::zunt::gl
