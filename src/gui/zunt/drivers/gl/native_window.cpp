#include "gui/zunt/drivers/gl/native_window.h"

namespace vexo::zunt::gl {
namespace {

constexpr Size kFallbackSize{530, 400};  // For a stored size that is damaged.
constexpr int kSamplesPerPixel = 4;
constexpr float kUnpaintedGrey = 0.5f;

}  // namespace

NativeWindow::NativeWindow(std::shared_ptr<Runtime> runtime, std::weak_ptr<zunt::Viewport> viewport)
    : runtime_(std::move(runtime)),
      input_(std::make_shared<InputTranslator>(runtime_->PendingApp, std::move(viewport))) {}

void NativeWindow::Open(Size size, const std::string& title, WindowFlag flags) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_SAMPLES, kSamplesPerPixel);
  glfwWindowHint(GLFW_DEPTH_BITS, 0);
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  glfwWindowHint(GLFW_RESIZABLE, !(flags & WINDOW_NO_RESIZE));
  glfwWindowHint(GLFW_DECORATED, !(flags & WINDOW_NO_DECORATION));
  glfwWindowHint(GLFW_VISIBLE, !(flags & WINDOW_HIDE));
  if (size.W < 1 || size.H < 1) size = kFallbackSize;
  window_ = glfwCreateWindow(size.W, size.H, title.c_str(), nullptr, nullptr);
  if (!window_) PanicWithGlfwError();
  glfwSetWindowUserPointer(window_, this);
  ListenToChanges();
  ListenToInput();

  glfwMakeContextCurrent(window_);
  glClearColor(kUnpaintedGrey, kUnpaintedGrey, kUnpaintedGrey, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glfwSwapBuffers(window_);
  context_.emplace(runtime_->Stats);

  const std::lock_guard lock(mutex_);
  glfwGetWindowPos(window_, &geometry_.position.X, &geometry_.position.Y);
  glfwGetWindowSize(window_, &frame_dips_.W, &frame_dips_.H);
  glfwGetFramebufferSize(window_, &geometry_.size_pixels.W, &geometry_.size_pixels.H);
  geometry_.size_dips = frame_dips_;
}

void NativeWindow::DestroyNow() {
  if (!window_) return;
  closing_ = true;
  glfwMakeContextCurrent(window_);
  canvas_.reset();
  context_.reset();
  glfwDestroyWindow(std::exchange(window_, nullptr));
}

void NativeWindow::Change(std::function<void(GLFWwindow*)> change) {
  runtime_->PendingDriver.Post([self = shared_from_this(), change = std::move(change)] {
    if (self->window_) change(self->window_);
  });
}

void NativeWindow::Close() {
  const bool blocked = block_destroy_;
  if (blocked ? closing_.load() : closing_.exchange(true)) return;
  input_->Post(&zunt::Viewport::OnClose);
  if (!blocked) Destroy();
}

void NativeWindow::Destroy() {
  Change([this](GLFWwindow*) { DestroyNow(); });
}

// Only the newest canvas waits, so a main thread that is held up gathers no backlog.
void NativeWindow::SetCanvas(std::shared_ptr<const Canvas> canvas) {
  std::unique_lock lock(mutex_);
  const auto overtaken = std::exchange(next_canvas_, std::move(canvas));
  lock.unlock();
  if (overtaken) return;
  Change([this](GLFWwindow*) {
    std::unique_lock taking(mutex_);
    auto newest = *std::exchange(next_canvas_, std::nullopt);
    taking.unlock();
    canvas_ = std::move(newest);
    Render();
  });
}

void NativeWindow::SetPosition(Point position) {
  Store(&Geometry::position, position);
  Change([position](GLFWwindow* window) { glfwSetWindowPos(window, position.X, position.Y); });
}

void NativeWindow::SetSize(Size size) {
  runtime_->SyncDriver([&] {
    if (!window_) return;
    // A window manager would refuse a size beyond the limits, and tell us nothing.
    const bool has_limits = glfwGetWindowAttrib(window_, GLFW_RESIZABLE);
    size = has_limits ? size.Clamp(min_size_, max_size_) : size.Max({1, 1});
    Store(&Geometry::size_dips, size);
    glfwSetWindowSize(window_, size.W, size.H);
  });
}

void NativeWindow::SetSizeLimits(Size min, Size max) {
  runtime_->SyncDriver([&] {
    if (!window_) return;
    max_size_ = max.Max({1, 1});
    min_size_ = min.Clamp({1, 1}, max_size_);
    glfwSetWindowSizeLimits(window_, min_size_.W, min_size_.H, max_size_.W, max_size_.H);
  });
}

NativeWindow::Geometry NativeWindow::GetGeometry() const {
  const std::lock_guard lock(mutex_);
  return geometry_;
}

NativeWindow& NativeWindow::Of(GLFWwindow* window) {
  return *static_cast<NativeWindow*>(glfwGetWindowUserPointer(window));
}

void NativeWindow::ListenToChanges() {
  glfwSetWindowCloseCallback(window_, [](GLFWwindow* w) { Of(w).Close(); });
  glfwSetWindowRefreshCallback(window_, [](GLFWwindow* w) { Of(w).Render(); });
  glfwSetWindowPosCallback(window_, [](GLFWwindow* w, int x, int y) {
    Of(w).Store(&Geometry::position, {x, y});
  });
  glfwSetFramebufferSizeCallback(window_, [](GLFWwindow* w, int width, int height) {
    Of(w).Store(&Geometry::size_pixels, {width, height});
  });
  glfwSetWindowSizeCallback(window_, [](GLFWwindow* w, int width, int height) {
    NativeWindow& self = Of(w);
    self.frame_dips_ = {width, height};
    self.Store(&Geometry::size_dips, self.frame_dips_);
    self.input_->Post(&zunt::Viewport::OnResize);
  });
}

void NativeWindow::ListenToInput() {
  glfwSetCursorPosCallback(
      window_, [](GLFWwindow* w, double x, double y) { Of(w).input_->CursorMoved(x, y); });
  glfwSetCursorEnterCallback(window_, [](GLFWwindow* w, int entered) {
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    Of(w).input_->CursorCrossed(entered, x, y);
  });
  glfwSetScrollCallback(window_,
                        [](GLFWwindow* w, double x, double y) { Of(w).input_->Scrolled(x, y); });
  glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int mods) {
    Of(w).input_->ButtonChanged(button, action, mods);
  });
  glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int /*scancode*/, int action, int mods) {
    Of(w).input_->KeyChanged(key, action, mods);
  });
  glfwSetCharModsCallback(window_, [](GLFWwindow* w, unsigned character, int mods) {
    Of(w).input_->CharacterTyped(character, mods);
  });
}

template <typename Value>
void NativeWindow::Store(Value Geometry::*field, Value value) {
  const std::lock_guard lock(mutex_);
  geometry_.*field = value;
}

void NativeWindow::Render() {
  const Size size_pixels = GetGeometry().size_pixels;
  if (!canvas_ || frame_dips_.Area() == 0 || size_pixels.Area() == 0) return;
  if (glfwGetCurrentContext() != window_) glfwMakeContextCurrent(window_);
  // Some graphics drivers fit their buffers to the window only at a swap, one frame too late.
  if (std::exchange(drawn_pixels_, size_pixels) != size_pixels) DrawFrame(size_pixels);
  DrawFrame(size_pixels);
}

void NativeWindow::DrawFrame(Size size_pixels) {
  context_->BeginDraw(frame_dips_, size_pixels);
  // The window has grown, and the canvas for its new size is still on its way.
  if (canvas_->Size().Max(frame_dips_) != canvas_->Size()) {
    context_->DrawRect(CombineToRect({}, frame_dips_), Gray(kUnpaintedGrey));
  }
  canvas_->Draw(*context_);
  context_->EndDraw();
  glfwSwapBuffers(window_);
}

}  // namespace vexo::zunt::gl
