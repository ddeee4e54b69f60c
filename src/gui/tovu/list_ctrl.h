#pragma once

#include "gui/tovu/parts/list_box.h"
#include "gui/tovu/parts/popup.h"
#include "libs/funcs/lists.h"

namespace vexo::tovu {

/// A pop-up list of texts. `GetSelection` names a clicked row only while `OnListCtrl` fires;
/// its text can still be read afterwards.
class ListCtrl : public Popup<ListBox> {
 public:
  ListCtrl(Window& window, Point position, Size size) : Popup(window, position, size) {}

  /// Replaces the rows. The height follows, up to ten rows.
  void SetChoices(const Stringlist& texts);

  /// Row `Index` was clicked. The list stays open.
  Event<MouseEvent> OnListCtrl;

 private:
  void RowClicked(const MouseEvent& event) override;
  void WindowReleased() override { selection_ = -1; }
};

}  // namespace vexo::tovu
