#include "gui/tovu/file_list.h"

namespace vexo::tovu {

FileList::FileList(Window& window, Point position, Size size) : ListBox(window, position, size) {
  marked_text_color_ = Gray85;
  active_bar_color_ = Gray45;
  style_.border_color = GetTheme().GetBorderColor();
}

void FileList::SetChoices(const std::vector<Choice>& choices) {
  std::vector<Row> rows;
  for (const Choice& choice : choices) rows.push_back({.text = choice.Name, .folder = choice.Dir});
  SetRows(std::move(rows));
  scroller_.ScrollTo(0);
}

Choice FileList::GetChoice() const {
  return {GetSelectionString(), HasRow(marked_) && rows_[marked_].folder};
}

void FileList::SetBackgroundColor(Color color) {
  Set(style_.background, color);
  SetForegroundColor(ContrastColor(HasLightChannel(color)));
}

void FileList::RowClicked(const MouseEvent&) { OnListCtrl.Fire(); }

bool FileList::DoubleClick(const MouseEvent& event) {
  if (IsEnabled() && event.Button == MouseButtonLeft && HasRow(marked_) &&
      GetIndexByMousePosition(event.Point) == marked_) {
    OnListDClick.Fire();
  }
  return false;
}

}  // namespace vexo::tovu
