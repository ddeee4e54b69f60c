#include "gui/zunt/ui_timer.h"

namespace vexo::zunt {

using std::chrono::milliseconds;

void UiTimer::Start(milliseconds delay, Task task) { Repeat(delay, {}, std::move(task)); }

void UiTimer::Repeat(milliseconds delay, milliseconds period, Task task) {
  task_ = std::make_shared<Task>(std::move(task));
  period_ = period;
  Arm(delay);
}

void UiTimer::Arm(milliseconds delay) {
  driver_.PostAfter(delay, [this, armed = std::weak_ptr(task_)] {
    const auto task = armed.lock();
    if (!task) return;
    // The task comes last because it may destroy this timer.
    period_ > milliseconds::zero() ? Arm(period_) : Stop();
    (*task)();
  });
}

}  // namespace vexo::zunt
