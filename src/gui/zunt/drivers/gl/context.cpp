#include "gui/zunt/drivers/gl/context.h"

#include "gui/zunt/drivers/gl/characters.h"

namespace vexo::zunt::gl {

void Context::BeginDraw(Size size_dips, Size size_pixels) {
  resolution_ = Resolution(size_pixels.W, size_dips.W);
  states_ = {DrawState{CombineToRect({}, size_pixels)}};
  blitter_.BeginFrame(size_pixels);
}

void Context::EndDraw() {
  if (states_.size() != 1) Panic("DrawStateStack count was not 1 after calling Canvas.Draw");
  resources_.Stats().DrawCallCount = blitter_.EndFrame();
  resources_.EndFrame();
  ++resources_.Stats().FrameCount;
}

void Context::Push(Point offset) {
  const DrawState head = states_.back();
  states_.push_back({head.ClipPixels, head.OriginPixels + resolution_.PointDipsToPixels(offset)});
}

void Context::AddClip(Rect rect) {
  auto& [clip, origin] = states_.back();
  const Rect pixels = resolution_.RectDipsToPixels(rect).Offset(origin);
  clip = clip.Overlaps(pixels) ? clip.Intersect(pixels) : Rect{};
}

void Context::DrawRect(Rect rect, Color color) {
  blitter_.BlitRect(resolution_.RectDipsToPixels(rect), color, states_.back());
}

void Context::DrawShape(const Shape& shape, Color color) {
  blitter_.BlitShape(shape, resolution_.DipsToPixels(), color, states_.back());
}

void Context::DrawTexture(const Texture& texture, Rect rect) {
  blitter_.Blit(resources_.GetOrCreateTextureContext(texture), resolution_.RectDipsToPixels(rect),
                states_.back());
}

void Context::DrawRunes(Font& font, std::u32string_view runes, std::span<const Point> points,
                        Color color) {
  GlyphTable& glyphs = font.GlyphsAt(resolution_);
  // All new glyphs first: a page is uploaded anew after each change.
  for (const char32_t rune : runes) glyphs.Get(rune);
  for (size_t i = 0; i < runes.size(); ++i) {
    if (IsWhiteSpace(runes[i])) continue;
    const GlyphEntry& glyph = glyphs.Get(runes[i]);
    blitter_.BlitGlyph(
        resources_.GetOrCreateTextureContext(*glyph.page), color, glyph.bounds.Min + glyph.offset,
        glyph.bounds.Offset(resolution_.PointDipsToPixels(points[i])), states_.back());
  }
}

}  // namespace vexo::zunt::gl
