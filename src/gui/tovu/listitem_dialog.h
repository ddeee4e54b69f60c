#pragma once

#include <string>

#include "gui/tovu/list_ctrl.h"
#include "gui/tovu/parts/captioned_dialog.h"

namespace vexo::tovu {

/// Asks for one text out of a list.
class ListitemDialog : public CaptionedDialog {
 public:
  ListitemDialog(Window& window, Point position, Size size, std::string caption);

  std::string_view CtrlType() const override { return "LISTITEMDIALOG"; }

  void SetChoices(const Stringlist& texts) { list_.SetChoices(texts); }
  void SetSelection(int row) { list_.SetSelection(row); }
  void SetStringSelection(std::string_view text) { list_.SetSelectionString(text); }

  /// The row that was marked at "OK"; -1 and "" without one, and after the cross.
  int GetSelection() const { return selection_; }
  const std::string& GetStringSelection() const { return text_; }

  /// "OK" or the cross was clicked. The listener reads the answer and calls `Destroy`.
  Event<> OnListitemDialog;

 private:
  void Answered() override;

  ListCtrl& list_;
  int selection_ = -1;
  std::string text_;
};

}  // namespace vexo::tovu
