#include "support/gui/headless_driver.h"

#include <cmath>
#include <future>

#include "support/gui/recording_canvas.h"

namespace vexo::test {

using namespace zunt;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

namespace {

// Every character is half the font's size wide; at size 14 a line is 18 high.
class FixedPitchFont final : public Font {
 public:
  explicit FixedPitchFont(int size) : size_(size) {}

  int GetFontSize() const override { return size_; }
  Size GlyphMaxSize() const override { return {2 * size_, (size_ * 9 + 6) / 7}; }
  int Ascent() const override { return size_; }
  int Advance(char32_t) const override { return (size_ + 1) / 2; }

 private:
  int size_;
};

class HeadlessTexture final : public Texture {
 public:
  HeadlessTexture(zunt::Size pixels, float pixels_per_dip)
      : pixels_(pixels), pixels_per_dip_(pixels_per_dip) {}

  zunt::Size Size() const override { return {ToDips(pixels_.W), ToDips(pixels_.H)}; }
  zunt::Size SizePixels() const override { return pixels_; }

 private:
  int ToDips(int pixels) const { return static_cast<int>(std::ceil(pixels / pixels_per_dip_)); }

  zunt::Size pixels_;
  float pixels_per_dip_;
};

class HeadlessCursor final : public Cursor {
  void Destroy() override {}
};

}  // namespace

void HeadlessViewport::Close() {
  driver_.Post([self = shared_from_this()] { self->OnClose.Fire(); });
  if (!block_destroy_) Destroy();
}

void HeadlessViewport::SetCanvas(CanvasPtr canvas) {
  frame = std::move(canvas);
  ++frames;
}

void HeadlessViewport::SetSizeDips(Size new_size) {
  if (std::exchange(size, new_size) == new_size) return;
  driver_.Post([self = shared_from_this()] { self->OnResize.Fire(); });
}

void HeadlessDriver::Advance(milliseconds duration) {
  const auto until = Now() + duration;
  while (const Task task = TakeDue(until)) {
    task();
    if (after_each_task_) after_each_task_();
  }
}

Task HeadlessDriver::TakeDue(steady_clock::time_point until) {
  const std::lock_guard lock(mutex_);
  if (tasks_.empty() || tasks_.begin()->first > until) {
    now_ = until;
    return nullptr;
  }
  now_ = tasks_.begin()->first;
  return std::move(tasks_.extract(tasks_.begin()).mapped());
}

void HeadlessDriver::AssertUIThread() const {
  if (std::this_thread::get_id() != ui_thread_) Panic("not on the UI thread");
}

bool HeadlessDriver::Post(Task task) {
  if (Terminated()) return false;
  if (!posters_wait_for_run || std::this_thread::get_id() == ui_thread_) {
    PostAfter({}, std::move(task));
    return true;
  }
  // A task that is dropped unrun breaks the promise, which ends the wait as well.
  auto ran = std::make_shared<std::promise<void>>();
  const std::future<void> run = ran->get_future();
  PostAfter({}, [task = std::move(task), ran = std::move(ran)] {
    task();
    ran->set_value();
  });
  run.wait();
  return true;
}

void HeadlessDriver::PostAfter(milliseconds delay, Task task) {
  const std::lock_guard lock(mutex_);
  tasks_.emplace(now_ + delay, std::move(task));
}

steady_clock::time_point HeadlessDriver::Now() const {
  const std::lock_guard lock(mutex_);
  return now_;
}

void HeadlessDriver::Terminate() {
  Post([this] {
    const std::lock_guard lock(mutex_);
    terminated_ = true;
  });
}

void HeadlessDriver::AfterEachTask(Task hook) {
  AssertUIThread();
  after_each_task_ = std::move(hook);
}

bool HeadlessDriver::Terminated() const {
  const std::lock_guard lock(mutex_);
  return terminated_;
}

ViewportPtr HeadlessDriver::CreateWindowedViewport(int width, int height, const std::string& title,
                                                   WindowFlag flags, const std::string&) {
  const auto viewport = viewports.emplace_back(std::make_shared<HeadlessViewport>(*this));
  viewport->size = {width, height};
  viewport->title = title;
  viewport->flags = flags;
  viewport->shown = !(flags & WINDOW_HIDE);
  return viewport;
}

CanvasPtr HeadlessDriver::CreateCanvas(Size size) {
  return std::make_shared<RecordingCanvas>(size);
}

TexturePtr HeadlessDriver::CreateTexture(RgbaImage image, float pixels_per_dip) {
  return std::make_shared<HeadlessTexture>(image.Size, pixels_per_dip);
}

Result<FontPtr> HeadlessDriver::CreateFont(std::span<const uint8_t> data, int size) {
  if (data.empty() || size < 1) return Fail("no font");
  return std::make_shared<FixedPitchFont>(size);
}

Result<FontPtr> HeadlessDriver::CreateFont(BuiltinFont face, int size) {
  if (face == missing_font || size < 1) return Fail("no font");
  return std::make_shared<FixedPitchFont>(size);
}

CursorPtr HeadlessDriver::CreateStandardCursor(StandardCursor) {
  return std::make_shared<HeadlessCursor>();
}

CursorPtr HeadlessDriver::CreateCursor(const RgbaImage&) {
  return std::make_shared<HeadlessCursor>();
}

}  // namespace vexo::test
