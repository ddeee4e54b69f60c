#pragma once

#include <algorithm>

#include "gui/zunt/math/vector.h"

namespace vexo::zunt {

/// Red, green, blue and straight (not premultiplied) alpha, each 0 to 1.
struct Color {
  float R = 0, G = 0, B = 0, A = 0;

  /// The colour made darker or brighter by a factor of 0 to 2: hover and pressed shades.
  constexpr Color MulRGB(float factor) const {
    const float s = Clampf(factor, 0, 2);
    return {Saturate(R * s), Saturate(G * s), Saturate(B * s), A};
  }
  constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
  bool operator==(const Color&) const = default;
};

constexpr Color Gray(float level) { return {level, level, level, 1}; }

/// The opaque colour of the same hue whose largest component has moved `percent` of the way to 1.
constexpr Color ColorLight(Color color, float percent) {
  if (std::max({color.R, color.G, color.B}) == 0) color = Gray(0.001f);
  const float largest = std::max({color.R, color.G, color.B});
  const float k = (Clampf(percent, 0, 100) / 100 * (1 - largest) + largest) / largest;
  return {std::min(color.R * k, 1.f), std::min(color.G * k, 1.f), std::min(color.B * k, 1.f), 1};
}

/// The shade that sets a header or a tab off from its background. Not limited to 0..1.
constexpr Color AccentColor(Color color) {
  const float step = color.R + color.G + color.B > 0.5f ? -0.15f : 0.15f;
  return {color.R + step, color.G + step, color.B + step, color.A};
}

inline constexpr Color Black = Gray(0);
inline constexpr Color White = Gray(1);
inline constexpr Color Gray10 = Gray(0.10f);
inline constexpr Color Gray15 = Gray(0.15f);
inline constexpr Color Gray20 = Gray(0.20f);
inline constexpr Color Gray25 = Gray(0.25f);
inline constexpr Color Gray30 = Gray(0.30f);
inline constexpr Color Gray35 = Gray(0.35f);
inline constexpr Color Gray40 = Gray(0.40f);
inline constexpr Color Gray45 = Gray(0.45f);
inline constexpr Color Gray50 = Gray(0.50f);
inline constexpr Color Gray55 = Gray(0.55f);
inline constexpr Color Gray60 = Gray(0.60f);
inline constexpr Color Gray65 = Gray(0.65f);
inline constexpr Color Gray70 = Gray(0.70f);
inline constexpr Color Gray75 = Gray(0.75f);
inline constexpr Color Gray80 = Gray(0.80f);
inline constexpr Color Gray85 = Gray(0.85f);
inline constexpr Color Gray90 = Gray(0.90f);
inline constexpr Color Gray95 = Gray(0.95f);
inline constexpr Color Red{1, 0, 0, 1};
inline constexpr Color Red80{0.8f, 0, 0, 1};
inline constexpr Color Green50{0, 0.5f, 0, 1};
inline constexpr Color Green70{0, 0.7f, 0, 1};
inline constexpr Color Blue85{0, 0, 0.85f, 1};
inline constexpr Color Blue90{0, 0, 0.9f, 1};
inline constexpr Color Yellow{1, 1, 0, 1};
inline constexpr Color Yellow70{0.7f, 0.7f, 0, 1};
inline constexpr Color Yellow75{0.75f, 0.75f, 0, 1};
inline constexpr Color Yellow80{0.8f, 0.8f, 0, 1};
inline constexpr Color Yellow85{0.85f, 0.85f, 0, 1};
inline constexpr Color Orange{1, 0.57f, 0, 1};
inline constexpr Color IceBlue{0.2f, 0.8f, 1, 1};
inline constexpr Color AquaBlue{0.3f, 0.7f, 0.9f, 1};

/// A fill. With alpha 0 it fills nothing.
struct Brush {
  zunt::Color Color;

  bool operator==(const Brush&) const = default;
};

/// A stroke. With width 0 or alpha 0 it draws nothing.
struct Pen {
  float Width = 0;
  zunt::Color Color;

  bool operator==(const Pen&) const = default;
};

inline constexpr Brush WhiteBrush{White};
inline constexpr Brush DefaultBrush = WhiteBrush;
inline constexpr Brush TransparentBrush{};
inline constexpr Pen DefaultPen{1, Black};
inline constexpr Pen TransparentPen{};

}  // namespace vexo::zunt
