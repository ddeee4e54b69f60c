#include "gui/tovu/listitem_dialog.h"

namespace vexo::tovu {
namespace {

constexpr int kListTop = 35;
constexpr int kBelowList = 50;

}  // namespace

ListitemDialog::ListitemDialog(Window& window, Point position, Size size, std::string caption)
    : CaptionedDialog(window, position, size, std::move(caption)),
      list_(Add<ListCtrl>(ContentRect(kListTop, 0).Min,
                          ContentRect(kListTop, size.H - kListTop - kBelowList).Size())) {
  list_.DisableDestroy();
  list_.NoResize();
  list_.SetVerticalScrollBar(20);
  list_.SetBackgroundColor(Gray25);
  list_.SetRounding(0);
}

void ListitemDialog::Answered() {
  selection_ = Accept() ? list_.MarkedRow() : -1;
  text_ = Accept() ? list_.GetSelectionString() : "";
  OnListitemDialog.Fire();
}

}  // namespace vexo::tovu
