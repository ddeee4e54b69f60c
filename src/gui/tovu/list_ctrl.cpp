#include "gui/tovu/list_ctrl.h"

namespace vexo::tovu {

void ListCtrl::SetChoices(const Stringlist& texts) {
  std::vector<Row> rows;
  for (const std::string& text : texts) rows.push_back({.text = text});
  SetRows(std::move(rows));
}

void ListCtrl::RowClicked(const MouseEvent& event) {
  MouseEvent click = event;
  click.Index = marked_;
  click.ScreenPoint = event.Point + WindowPoint();
  OnListCtrl.Fire(click);
}

}  // namespace vexo::tovu
