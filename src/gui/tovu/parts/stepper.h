#pragma once

#include <span>
#include <string>

#include "gui/tovu/widget.h"
#include "gui/zunt/ui_timer.h"

namespace vexo::tovu {

/// The shortest text without exponent that reads back as `value`.
std::string ShortestDecimal(double value);

/// Picks one entry of a list: a minus button, the value over a position bar, and a plus button.
/// The user clicks a button, swipes across the value, or clicks the value and turns the wheel.
/// Each gesture is announced once, when it is over.
class Stepper : public Widget {
 public:
  /// Hides the position bar and the active frame.
  void DisableProgress(bool disable) { Set(show_bar_, !disable); }

  void SetEnabled(bool enabled) override;

 protected:
  /// Over a range the buttons repeat while held. Over a list they do not, and without the bar the
  /// value takes no swipe and no wheel.
  enum class Kind { kRange, kList };

  Stepper(Window& window, Point position, Size size, Kind kind);

  virtual int Count() const = 0;
  virtual std::string ValueText() const = 0;

  // The looks, for a stepper that has its own.
  enum class Area { kNone, kMinus, kValue, kPlus };
  virtual Rect RectOf(Area area) const;
  virtual void PaintBar(Canvas& canvas, Rect value) const;
  virtual void PaintSign(Canvas& canvas, Area button, Color ink) const;

  /// Always within the list; 0 while that is empty.
  int Index() const { return std::max(std::min(index_, Count() - 1), 0); }
  /// Does nothing for -1.
  void Select(int index);
  /// Selects the first entry within a millionth of `value`, if there is one.
  void SelectNear(std::span<const double> entries, double value);

  /// The selected entry, or an empty value if `entries` is not the list in use and too short.
  template <typename T>
  T Selected(const std::vector<T>& entries) const {
    return Index() < std::ssize(entries) ? entries[Index()] : T{};
  }

  Event<> changed_;

 private:
  static bool IsButton(Area area) { return area == Area::kMinus || area == Area::kPlus; }
  Area AreaAt(Point point) const;

  void MouseDown(const MouseEvent& event) override;
  void MouseUp(const MouseEvent& event) override;
  void MouseMove(const MouseEvent& event) override;
  void MouseExit(const MouseEvent&) override;
  void MouseScroll(const MouseEvent& event) override;
  void Swipe(Point point);
  void Step(Area button);
  void MoveTo(int64_t index);
  void LetGo();
  void Announce();
  void Reset();

  void Paint(Canvas& canvas) override;
  void PaintButton(Canvas& canvas, Area button) const;

  Kind kind_;
  int index_ = 0;
  bool show_bar_ = true;

  Area hovered_ = Area::kNone;
  Area pressed_ = Area::kNone;
  bool held_ = false;    // The pressed button is still down: the pointer has not strayed.
  bool active_ = false;  // The value was clicked, so the wheel works.
  bool unannounced_ = false;
  int press_x_ = 0;
  int press_index_ = 0;
  UiTimer repeat_{GetDriver()};
};

}  // namespace vexo::tovu
