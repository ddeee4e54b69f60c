#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "gui/zunt/drivers/gl/task_queue.h"
#include "gui/zunt/viewport.h"

namespace vexo::zunt::gl {

KeyboardKey TranslateKeyboardKey(int glfw_key);

/// Turns what GLFW reports on the main thread into a viewport's events on the UI thread. However
/// many moves or scrolls arrive while that thread is busy, each kind takes one place in its queue.
class InputTranslator : public std::enable_shared_from_this<InputTranslator> {
 public:
  InputTranslator(TaskQueue& ui_queue, std::weak_ptr<zunt::Viewport> target)
      : ui_queue_(ui_queue), target_(std::move(target)) {}

  void CursorMoved(double x, double y);
  void CursorCrossed(bool entered, double x, double y);
  void Scrolled(double notches_x, double notches_y);
  void ButtonChanged(int glfw_button, int action, int mods);
  void KeyChanged(int glfw_key, int action, int mods);
  void CharacterTyped(char32_t character, int mods);

  /// Queues one firing of an event. Any thread may call it.
  template <typename Member, typename... Args>
  void Post(Member event, Args... args) {
    ui_queue_.Post([self = shared_from_this(), event, args...] { self->Fire(event, args...); });
  }

  /// Where the pointer was last seen, without the offset of the events.
  Point CursorPos() const;

 private:
  template <typename Member, typename... Args>
  void Fire(Member event, const Args&... args) const {
    if (const auto target = target_.lock()) (*target.*event).Fire(args...);
  }

  MouseEvent EventAt(double x, double y) const;
  void Coalesce(std::optional<MouseEvent>& pending, void (InputTranslator::*deliver)());
  void DeliverMove();
  void DeliverScroll();

  TaskQueue& ui_queue_;
  const std::weak_ptr<zunt::Viewport> target_;
  MouseState buttons_ = 0;

  mutable std::mutex mutex_;
  // As of the event in hand, not live: the pointer may have moved on since a click.
  double cursor_x_ = 0, cursor_y_ = 0;
  std::optional<MouseEvent> pending_move_, pending_scroll_;
  double scroll_x_ = 0, scroll_y_ = 0;
};

}  // namespace vexo::zunt::gl
