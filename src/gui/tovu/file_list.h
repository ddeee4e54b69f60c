#pragma once

#include <string>
#include <vector>

#include "gui/tovu/parts/list_box.h"

namespace vexo::tovu {

/// An entry of a file list.
struct Choice {
  std::string Name;
  bool Dir = false;
};

/// A pane of the file chooser: a list that shows folders in blue.
class FileList : public ListBox {
 public:
  FileList(Window& window, Point position, Size size);

  /// Replaces the rows and shows them from the top.
  void SetChoices(const std::vector<Choice>& choices);
  /// The marked entry; without one, its name is empty.
  Choice GetChoice() const;

  void SetBackgroundColor(Color color) override;

  Event<> OnListCtrl;
  Event<> OnListDClick;

 private:
  void RowClicked(const MouseEvent&) override;
  bool DoubleClick(const MouseEvent& event) override;
};

}  // namespace vexo::tovu
