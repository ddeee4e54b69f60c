#pragma once

#include <string>
#include <vector>

#include "gui/meters/meter.h"
#include "gui/tovu/panel.h"
#include "gui/tovu/static_text.h"
#include "gui/tovu/text_label.h"

namespace vexo::meters {

/// One text of a scale, and its place from 0 (the top of its meter) to 1.
struct ScaleMark {
  int Offset(int meter_height) const { return static_cast<int>(meter_height * place); }

  std::string_view text;
  double place;
};

/// What the main window's blocks share: a panel in the window, with captions and scales.
class MeterBlock {
 public:
  /// Where the block stands. It takes the width that its meters need, not all of its room.
  Rect Bounds() const { return bounds_; }

 protected:
  static constexpr int kBorder = 10;

  using Scale = std::vector<tovu::StaticText*>;

  explicit MeterBlock(Window& window);

  tovu::TextLabel& AddCaption(std::string text, HorizontalAlignment alignment);
  Scale AddScale(size_t marks);

  /// Gives the captions `font`, and the scales a font to suit the block's height.
  void SetFonts(const FontPtr& font, int height);

  /// 0 for the lowest blocks, to 4 for the tallest.
  static int HeightClass(int height);

  void SetBounds(Rect bounds);
  static void Place(Control& control, Point position, Size size);

  tovu::Panel& base_;

 private:
  Rect bounds_;
  std::vector<tovu::TextLabel*> captions_;
  Scale scale_texts_;
};

}  // namespace vexo::meters
