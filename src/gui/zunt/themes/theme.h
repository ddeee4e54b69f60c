#pragma once

#include <map>
#include <string>
#include <utility>

#include "gui/zunt/mixins/window.h"

namespace vexo::zunt {

/// The colours of a theme.
struct Palette {
  Color window_background;
  Color highlight;
  Color foreground;
  Color background;
  Color border;
  Color disable;
  Color light;
  Color select;
  Color deselect;
  Color text_select;
  Color text_deselect;
  Color caption;
};

/// The GUI's colours and fonts, and the maker of its windows, which it must outlive. A change
/// affects the windows and widgets made afterwards.
class Theme {
 public:
  static constexpr int kFontSize = 14;

  Theme(Driver& driver, const Palette& palette);
  Theme(const Theme&) = delete;
  Theme& operator=(const Theme&) = delete;

  Driver& GetDriver() const { return driver_; }
  WindowPtr CreateWindow(int width, int height, const std::string& title,
                         WindowFlag flags = WINDOW_FLAG_NONE, const std::string& name = "");

  const FontPtr& DefaultFont() const { return default_font_; }
  const FontPtr& DefaultMonospaceFont() const { return monospace_font_; }
  void SetDefaultFont(FontPtr font) { default_font_ = std::move(font); }
  /// A built-in face, made once for each size. The default font stands in for one that fails.
  FontPtr GetFont(BuiltinFont face, int size = kFontSize);

  Color GetWindowBackgroundColor() const { return palette_.window_background; }
  Color GetHighLightColor() const { return palette_.highlight; }
  Color GetForegroundColor() const { return palette_.foreground; }
  Color GetBackgroundColor() const { return palette_.background; }
  Color GetBorderColor() const { return palette_.border; }
  Color GetDisableColor() const { return palette_.disable; }
  Color GetLightColor() const { return palette_.light; }
  Color GetSelectColor() const { return palette_.select; }
  Color GetDeselectColor() const { return palette_.deselect; }
  Color GetTextSelectColor() const { return palette_.text_select; }
  Color GetTextDeselectColor() const { return palette_.text_deselect; }
  Color GetCaptionColor() const { return palette_.caption; }

  void SetWindowBackgroundColor(Color color) { palette_.window_background = color; }
  void SetForegroundColor(Color color) { palette_.foreground = color; }
  void SetBackgroundColor(Color color) { palette_.background = color; }
  void SetBorderColor(Color color) { palette_.border = color; }
  void SetCaptionColor(Color color) { palette_.caption = color; }

  double GetScale() const { return 1; }
  float GetRounding() const { return rounding_; }
  void SetRounding(float rounding) { rounding_ = rounding; }

 private:
  Driver& driver_;
  Palette palette_;
  float rounding_ = 4;
  std::map<std::pair<BuiltinFont, int>, FontPtr> fonts_;
  FontPtr default_font_;
  FontPtr monospace_font_;
};

/// The dark grey theme.
Theme CreateTheme(Driver& driver);

}  // namespace vexo::zunt
