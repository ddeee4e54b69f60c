#include "vexo/config/group_box.h"

#include "vexo/config/layout_units.h"

namespace vexo::app::config {

tovu::StaticBox& AddGroupBox(tovu::NotebookPage& page, const zunt::FontPtr& font, zunt::Point at,
                             zunt::Size size, std::string label, zunt::HorizontalAlignment align) {
  auto& box = page.Add<tovu::StaticBox>(at, size, std::move(label));
  if (font) box.SetFont(font);
  box.SetLabelColor(kBlue);
  box.SetHorizontalAlignment(align);
  return box;
}

}  // namespace vexo::app::config
