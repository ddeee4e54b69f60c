#include "gui/zunt/themes/theme.h"

namespace vexo::zunt {

Theme CreateTheme(Driver& driver) {
  constexpr Palette kDark{
      .window_background = Gray10,
      .highlight = Gray95,
      .foreground = Gray85,
      .background = Gray20,
      .border = Gray40,
      .disable = Gray50,
      .light = Gray85,
      .select = Gray25,
      .deselect = Gray25,
      .text_select = Gray85,
      .text_deselect = Gray55,
      .caption = {1, 50.f / 255, 0, 1},
  };
  return Theme(driver, kDark);
}

}  // namespace vexo::zunt
