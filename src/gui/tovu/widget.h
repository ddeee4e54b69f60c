#pragma once

#include <string_view>
#include <utility>

#include "gui/zunt/themes/theme.h"

namespace vexo::tovu {

// The widgets extend the toolkit: its names are theirs, here and in every widget's header.
using namespace zunt;

/// How a text display or a text field treats its lines.
enum class TextAlign { NOWRAP, LINEWRAP, SINGLELINE, PASSWORD = 4 };
using enum TextAlign;

/// The looks that every widget has. They start as the theme's at the time the widget is made.
struct Style {
  explicit Style(const Theme& theme);

  FontPtr font;
  Color foreground;
  Color background;
  Color border_color;
  Color disabled_foreground;
  Color disabled_border_color;
  float rounding = 4;
  bool border = true;
  HorizontalAlignment horizontal = AlignLeft;
  VerticalAlignment vertical = AlignMiddle;
};

/// The two tests of a light background: by its brightest channel, and by the mean of all three.
constexpr bool HasLightChannel(Color c) { return c.R > 0.5f || c.G > 0.5f || c.B > 0.5f; }
constexpr bool HasLightMean(Color c) { return (c.R + c.G + c.B) / 3 > 0.5f; }
constexpr Color ContrastColor(bool light_background) { return light_background ? Gray20 : Gray85; }

/// `size`, made high enough for a framed line in the theme's default font.
Size AtLeastOneLine(const Window& window, Size size);

/// What all widgets share: the size they ask for, a style, and being enabled or not. Setters
/// repaint when they change something, and never fire a widget's events.
template <typename Base>
class BasicWidget : public Base {
 public:
  BasicWidget(Window& window, Point position, Size size);

  Size DesiredSize(Size min, Size max) const override { return desired_size_.Clamp(min, max); }
  /// Takes effect at once. Negative sides count as 0.
  void SetDesiredSize(int width, int height) override;

  bool IsEnabled() const { return enabled_; }
  /// A disabled widget is dimmed and takes no input. Disabling or hiding drops the focus.
  virtual void SetEnabled(bool enabled);
  void Enable() final { SetEnabled(true); }
  void Disable() final { SetEnabled(false); }
  void SetVisible(bool visible) override;

  virtual void SetFont(FontPtr font) { Set(style_.font, std::move(font)); }
  virtual void SetForegroundColor(Color color) { Set(style_.foreground, color); }
  virtual void SetBackgroundColor(Color color) { Set(style_.background, color); }
  virtual void SetBorderColor(Color color) { Set(style_.border_color, color); }
  virtual void SetBorder(bool border) { Set(style_.border, border); }
  virtual void SetRounding(float radius) { Set(style_.rounding, radius); }
  void SetHorizontalAlignment(HorizontalAlignment align) { Set(style_.horizontal, align); }
  void SetVerticalAlignment(VerticalAlignment align) { Set(style_.vertical, align); }

 protected:
  /// Stores a value that shows, and repaints if it is new.
  template <typename T>
  void Set(T& field, std::type_identity_t<T> value) {
    if (field == value) return;
    field = std::move(value);
    this->Redraw();
  }

  /// The desired size as a rectangle. Widgets paint this, also where their parent is too small.
  Rect Box() const { return CombineToRect({}, desired_size_); }
  int Width() const { return desired_size_.W; }
  int Height() const { return desired_size_.H; }
  int FontHeight() const { return style_.font->GlyphMaxSize().H; }
  Size TextSize(std::string_view text) const { return GetTextSize(*style_.font, text); }

  /// The colours in force: dimmed while disabled.
  Color TextColor() const { return TextColor(style_.foreground); }
  Color TextColor(Color normal) const { return enabled_ ? normal : style_.disabled_foreground; }
  Color BorderColor() const {
    return enabled_ ? style_.border_color : style_.disabled_border_color;
  }

  /// Rectangles with the style's rounding.
  void Fill(Canvas& canvas, Rect rect, Color color) const;
  void Outline(Canvas& canvas, Rect rect, Color color) const;
  void PaintBackground(Canvas& canvas) const { Fill(canvas, Box(), style_.background); }
  /// Nothing while the border is switched off.
  void PaintBorder(Canvas& canvas) const { PaintBorder(canvas, Box()); }
  void PaintBorder(Canvas& canvas, Rect rect) const;
  /// In the style's font and alignment.
  void PaintText(Canvas& canvas, std::string_view text, Rect rect, Color color) const;

  Style style_;

 private:
  void DropFocus();

  Size desired_size_;
  bool enabled_ = true;
};

extern template class BasicWidget<Control>;
extern template class BasicWidget<Container>;

/// A widget that paints all of itself.
using Widget = BasicWidget<Control>;
/// A widget made of other widgets, which `Container::Paint` paints.
using Composite = BasicWidget<Container>;

}  // namespace vexo::tovu
