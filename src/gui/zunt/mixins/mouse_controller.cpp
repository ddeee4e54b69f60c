#include "gui/zunt/mixins/mouse_controller.h"

#include <algorithm>

namespace vexo::zunt {
namespace {

// From one release to the next.
constexpr std::chrono::milliseconds kDoubleClickTime{300};

const ControlPoint* Find(const ControlPointList& list, const Control* control) {
  const auto hit = std::ranges::find(list, control, [](const auto& hit) { return hit.C.Get(); });
  return hit == list.end() ? nullptr : &*hit;
}

// Calls `deliver` with each control that is still attached when its turn comes, and with the event
// in that control's coordinates.
template <typename Deliver>
void ForEach(const ControlPointList& hits, MouseEvent event, Deliver deliver) {
  for (const ControlPoint& hit : hits) {
    if (!hit.C || !hit.C->Attached()) continue;
    event.Point = hit.P;
    deliver(*hit.C, event);
  }
}

ControlPointList InnermostFirst(const ControlPointList& hits) {
  return {hits.rbegin(), hits.rend()};
}

}  // namespace

ControlPointList TopControlsUnder(Point point, const Container& parent) {
  ControlPointList hits;
  for (const Container* level = &parent; level;) {
    const std::vector<Control*> children = level->Children();
    const auto top = std::find_if(children.rbegin(), children.rend(), [&](const Control* child) {
      return child->ContainsPoint(point - child->Position());
    });
    if (top == children.rend()) break;
    point = point - (*top)->Position();
    hits.push_back({**top, point});
    level = dynamic_cast<const Container*>(*top);
  }
  return hits;
}

MouseController::MouseController(Container& window, FocusController& focus)
    : window_(window), focus_(focus) {
  for (auto* moved : {&window.OnMouseMove, &window.OnMouseEnter, &window.OnMouseExit}) {
    moved->Listen([this](const MouseEvent& event) { Move(event); });
  }
  window.OnMouseDown([this](const MouseEvent& event) { Press(event); });
  window.OnMouseUp([this](const MouseEvent& event) { Release(event); });
  window.OnMouseScroll([this](const MouseEvent& event) { Scroll(event); });
  window.OnDetach([this] {
    last_over_.clear();
    last_down_.clear();
  });
}

void MouseController::Move(const MouseEvent& event) {
  UpdatePosition(event);
  ForEach(ControlPointList(last_over_), event, [](Control& control, const MouseEvent& local) {
    control.MouseMove(local);
    control.OnMouseMove.Fire(local);
  });
}

void MouseController::Press(const MouseEvent& event) {
  UpdatePosition(event);
  const ControlPointList pressed = last_down_[event.Button] = last_over_;
  ForEach(pressed, event, [](Control& control, const MouseEvent& local) {
    control.buttons_down_ |= ButtonBit(local.Button);
    control.MouseDown(local);
    control.OnMouseDown.Fire(local);
  });
}

void MouseController::Release(const MouseEvent& event) {
  UpdatePosition(event);
  const ControlPointList pressed = std::exchange(last_down_[event.Button], {});
  ForEach(pressed, event, [](Control& control, const MouseEvent& local) {
    control.buttons_down_ &= ~ButtonBit(local.Button);
    control.MouseUp(local);
    control.OnMouseUp.Fire(local);
  });

  ControlPointList clicked;
  for (const ControlPoint& hit : InnermostFirst(pressed)) {
    if (const ControlPoint* now = Find(last_over_, hit.C.Get())) clicked.push_back(*now);
  }

  const int64_t focus_changes = focus_.SetFocusCount();
  const bool twice = IsDoubleClick(event.Button);
  bool consumed = false;
  ForEach(clicked, event, [&](Control& control, const MouseEvent& local) {
    consumed = consumed || Click(control, local, twice);
  });
  if (!consumed) Click(window_, event, twice);

  // A click handler that set the focus knows better.
  if (focus_.SetFocusCount() == focus_changes) {
    const auto takes_focus = [&](const auto& hit) { return hit.C && focus_.SetFocus(&*hit.C); };
    if (std::ranges::none_of(clicked, takes_focus)) focus_.SetFocus(nullptr);
  }
  last_up_time_[event.Button] = window_.GetDriver().Now();
}

void MouseController::Scroll(const MouseEvent& event) {
  UpdatePosition(event);
  ForEach(InnermostFirst(last_over_), event, [](Control& control, const MouseEvent& local) {
    control.MouseScroll(local);
    control.OnMouseScroll.Fire(local);
  });
}

void MouseController::UpdatePosition(const MouseEvent& event) {
  const ControlPointList now = TopControlsUnder(event.Point, window_);
  ForEach(std::exchange(last_over_, now), event, [&](Control& control, const MouseEvent& local) {
    if (Find(now, &control)) return;
    control.mouse_over_ = false;
    control.MouseExit(local);
    control.OnMouseExit.Fire(local);
  });
  ForEach(now, event, [](Control& control, const MouseEvent& local) {
    if (std::exchange(control.mouse_over_, true)) return;
    control.MouseEnter(local);
    control.OnMouseEnter.Fire(local);
  });
}

bool MouseController::IsDoubleClick(MouseButton button) const {
  const auto last = last_up_time_.find(button);
  return last != last_up_time_.end() && window_.GetDriver().Now() - last->second < kDoubleClickTime;
}

bool MouseController::Click(Control& control, const MouseEvent& event, bool twice) {
  const bool consumed = twice ? control.DoubleClick(event) : control.Click(event);
  (twice ? control.OnDoubleClick : control.OnClick).Fire(event);
  return consumed;
}

}  // namespace vexo::zunt
