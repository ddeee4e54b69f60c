#include "vexo/config/config_page.h"

namespace vexo::app::config {

tovu::FileSearch* ConfigFrame::OpenFileDlg(zunt::Size size, const std::string& start,
                                           Stringlist extensions) {
  if (file_dlg_) return nullptr;
  auto& dialog = GetWindow().Add<tovu::FileSearch>(size, start, std::move(extensions));
  dialog.OnDestroy([&dialog] { dialog.Destroy(); });
  file_dlg_ = dialog;
  return &dialog;
}

}  // namespace vexo::app::config
