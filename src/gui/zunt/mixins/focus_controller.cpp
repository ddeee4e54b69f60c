#include "gui/zunt/mixins/focus_controller.h"

#include <algorithm>

namespace vexo::zunt {
namespace {

// The first focusable control inside `parent` that comes after its child `after`, if one is given.
Control* NextChildFocusable(const Control& parent, const Control* after, bool forwards) {
  const auto* container = dynamic_cast<const Container*>(&parent);
  if (!container) return nullptr;
  std::vector<Control*> children = container->Children();
  if (!forwards) std::ranges::reverse(children);
  for (Control* child : children) {
    if (after) {
      if (child == after) after = nullptr;
    } else if (child->IsFocusable()) {
      return child;
    } else if (Control* inner = NextChildFocusable(*child, nullptr, forwards)) {
      return inner;
    }
  }
  return nullptr;
}

}  // namespace

bool FocusController::SetFocus(Control* control) {
  if (control && !(control->IsFocusable() && control->Attached())) return false;
  ++set_focus_count_;
  if (control == Focus()) return true;

  if (Control* old = std::exchange(focus_, {}).Get()) {
    old->LostFocus();
    old->OnLostFocus.Fire();
    if (focus_) return true;  // A listener has passed the focus on.
  }
  if (control && control->Attached()) {
    focus_ = *control;
    control->GainedFocus();
    control->OnGainedFocus.Fire();
  }
  return true;
}

Control* FocusController::NextFocusable(bool forwards) const {
  const Control* after = Focus();
  Control* next = after ? NextChildFocusable(*after, nullptr, forwards) : nullptr;
  for (; !next && after && after->Parent(); after = after->Parent()) {
    next = NextChildFocusable(*after->Parent(), after, forwards);
  }
  return next ? next : NextChildFocusable(root_, nullptr, forwards);
}

}  // namespace vexo::zunt
