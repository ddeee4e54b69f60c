#include "gui/zunt/themes/theme.h"

namespace vexo::zunt {
namespace {

std::string_view Role(BuiltinFont face) {
  switch (face) {
    case BuiltinFont::DefaultFont:
      return "default";
    case BuiltinFont::Monospace:
      return "default monospace";
    case BuiltinFont::Freemono:
      return "default freemono";
    default:
      return "default bold";
  }
}

}  // namespace

Theme::Theme(Driver& driver, const Palette& palette) : driver_(driver), palette_(palette) {
  default_font_ = GetFont(BuiltinFont::DefaultFont);
  monospace_font_ = GetFont(BuiltinFont::Monospace);
}

WindowPtr Theme::CreateWindow(int width, int height, const std::string& title, WindowFlag flags,
                              const std::string& name) {
  auto window = std::make_unique<Window>(
      *this, driver_.CreateWindowedViewport(width, height, title, flags, name));
  window->SetBackgroundBrush({palette_.window_background});
  return WindowPtr(window.release());
}

FontPtr Theme::GetFont(BuiltinFont face, int size) {
  FontPtr& font = fonts_[{face, size}];
  if (font) return font;
  if (const Result<FontPtr> made = driver_.CreateFont(face, size)) {
    font = *made;
    font->LoadGlyphs(' ', '~');
  } else {
    fmt::print("Warning: Failed to load {} font - {}\n", Role(face), made.error());
    font = default_font_;
  }
  return font;
}

}  // namespace vexo::zunt
