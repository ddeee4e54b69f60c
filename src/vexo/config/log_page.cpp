#include "vexo/config/log_page.h"

namespace vexo::app::config {

using namespace zunt;

LogPage::LogPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : frame_(frame),
      logDisplay_(
          page.Add<tovu::DisplayCtrl>(Point{frame.Units().space10, frame.Units().space10},
                                      Size{frame.Units().width - 2 * frame.Units().space10,
                                           frame.Units().height - 13 * frame.Units().space10},
                                      "", tovu::LINEWRAP)),
      delBtn_(page.Add<tovu::Button>(
          Point{2 * frame.Units().space10, frame.Units().height - 10 * frame.Units().space10},
          Size{7 * frame.Units().space10, frame.Units().ctrlHeight}, "delete")) {
  logDisplay_.SetVerticalScrollBar(frame.Units().space10);
  Refresh();
  delBtn_.OnButton([this] { OnDeleteLogBtn(); });
}

void LogPage::Refresh() { logDisplay_.SetText(frame_.Program().logs.ReadLog()); }

// No confirmation: the log is the program's own record, and a new one starts with the next entry.
void LogPage::OnDeleteLogBtn() {
  frame_.Program().logs.DeleteLog();
  Refresh();
}

}  // namespace vexo::app::config
