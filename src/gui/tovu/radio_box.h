#pragma once

#include <string>
#include <vector>

#include "gui/tovu/parts/labelled_frame.h"
#include "libs/funcs/lists.h"

namespace vexo::tovu {

/// A row or a column of choices, of which one is selected. Unless told otherwise it sizes itself
/// to them.
class RadioBox : public LabelledFrame<Widget> {
 public:
  RadioBox(Window& window, Point position, Size size, HorizontalAlignment label_align = AlignLeft,
           std::string label = "");

  std::string_view CtrlType() const override { return "RADIOBOX"; }

  /// Selects the first.
  void SetChoices(Stringlist choices);

  /// An index that is no choice marks none.
  void SetSelection(int index) { Set(selection_, index); }
  /// An unknown text leaves the selection as it is.
  void SetStringSelection(std::string_view text);
  void SetSelectionString(std::string_view text) { SetStringSelection(text); }
  int Selection() const { return selection_; }
  int GetSelection() const { return selection_; }
  /// "" when no choice is marked.
  std::string GetStringSelection() const;

  /// These three, like `SetChoices`, lay the choices out. The size counts once automatic sizing
  /// is off.
  void SetAutoSize(bool automatic);
  void SetDesiredSize(int width, int height) override;
  void SetChoiceHeight(int height);

  /// These three show at the next such layout. `VerticalAlign` makes a column, all else a row.
  void SetAlignment(Alignment alignment) { column_ = alignment == VerticalAlign; }
  void SetChoiceWidth(int least_width) { choice_width_ = least_width; }
  void SetFont(FontPtr font) override;

  /// A button was released over the box, or anywhere after its press had changed the selection.
  Event<> OnRadioBox;

 private:
  void LayoutChoices();
  Size LayoutRow(int top);
  Size LayoutColumn(int top);
  Size FixedSize() const;
  int ChoiceAt(Point point) const;

  void MouseEnter(const MouseEvent&) override { Redraw(); }
  void MouseExit(const MouseEvent&) override;
  void MouseMove(const MouseEvent& event) override { Set(hovered_, ChoiceAt(event.Point)); }
  void MouseDown(const MouseEvent& event) override;
  void MouseUp(const MouseEvent&) override;

  void Paint(Canvas& canvas) override;
  void PaintChoice(Canvas& canvas, int index) const;

  Stringlist choices_;
  std::vector<Rect> rects_;
  int selection_ = -1;
  int hovered_ = -1;
  bool unannounced_ = false;

  Size given_size_;
  bool auto_size_ = true;
  bool column_ = false;
  int choice_width_ = 0;
  int choice_height_ = FontHeight() + 8;
};

}  // namespace vexo::tovu
