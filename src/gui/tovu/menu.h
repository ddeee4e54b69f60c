#pragma once

#include "gui/tovu/parts/popup.h"
#include "gui/tovu/parts/row_list.h"
#include "libs/funcs/lists.h"

namespace vexo::tovu {

/// A pop-up menu. It is as high as its entries, but ends at the window's edge and then scrolls.
class Menu : public Popup<RowList> {
 public:
  Menu(Window& window, Point position, Size size);

  std::string_view CtrlType() const override { return "MENU"; }

  /// Adds entries below those that are there.
  void SetChoices(const Stringlist& texts);
  void DisableChoice(int row);
  /// Draws a line under an entry.
  void SetDivider(int row);
  void SetLineHeight(int height) override;
  void SetPosition(int x, int y) override;

  /// Highlights an entry; -1 for none.
  void SetSelection(int row);
  /// Also fires `OnMenu`, after the current UI task.
  void TriggerSelection(int row);

  /// An entry was chosen. The menu stays open.
  Event<> OnMenu;

 private:
  void FitToEntries();

  Rect ListRect() const override { return NewRect(3, kMargin, Width(), Height() + 1); }
  void PaintRow(Canvas& canvas, const Row& row, Rect rect, bool marked) const override;
  void RowClicked(const MouseEvent&) override { OnMenu.Fire(); }
  // A press that wanders off the menu still chooses its entry at the release.
  bool DragsAnywhere() const override { return false; }
  void WindowReleased() override { selection_ = -1; }

  Color highlight_color_;
  Color highlighted_text_color_;
};

}  // namespace vexo::tovu
