#pragma once

#include <string>

#include "gui/tovu/notebook_page.h"
#include "gui/tovu/static_box.h"

namespace vexo::app::config {

/// A frame around a group of a page's controls, labelled in the caption colour. Make it before
/// the controls that it frames, so that they lie on top of it and get the mouse.
tovu::StaticBox& AddGroupBox(tovu::NotebookPage& page, const zunt::FontPtr& font, zunt::Point at,
                             zunt::Size size, std::string label,
                             zunt::HorizontalAlignment align = zunt::AlignLeft);

}  // namespace vexo::app::config
