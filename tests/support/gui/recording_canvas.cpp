#include "support/gui/recording_canvas.h"

#include <gtest/gtest.h>

#include "libs/funcs/text.h"

namespace vexo::test {

using namespace zunt;
using enum Drawn::Kind;

namespace {

Rect Overlap(Rect a, Rect b) { return a.Overlaps(b) ? a.Intersect(b) : Rect{}; }

Rect Union(Rect a, Rect b) { return {a.Min.Min(b.Min), a.Max.Max(b.Max)}; }

Rect BoundsOf(const Polygon& polygon) {
  if (polygon.empty()) return {};
  Rect bounds{polygon[0].Position, polygon[0].Position};
  for (const auto& vertex : polygon) bounds = Union(bounds, {vertex.Position, vertex.Position});
  return bounds;
}

}  // namespace

void RecordingCanvas::Complete() {
  EXPECT_FALSE(std::exchange(complete_, true)) << "completed twice";
  EXPECT_EQ(clips_.size(), 1u) << "Push without Pop";
}

void RecordingCanvas::Pop() {
  ASSERT_GT(clips_.size(), 1u) << "Pop without Push";
  clips_.pop_back();
}

void RecordingCanvas::AddClip(Rect rect) { clips_.back() = Overlap(clips_.back(), rect); }

void RecordingCanvas::DrawCanvas(const CanvasPtr& canvas, Point offset) {
  const auto& nested = dynamic_cast<const RecordingCanvas&>(*canvas);
  EXPECT_TRUE(nested.complete_);
  for (Drawn drawn : nested.drawing_) {
    drawn.bounds = drawn.bounds.Offset(offset);
    Record(drawn, drawn.clip.Offset(offset));
  }
}

void RecordingCanvas::DrawLines(const Polygon& lines, Pen pen) {
  Record({kLines, BoundsOf(lines), {}, pen});
}

void RecordingCanvas::DrawPolygon(const Polygon& polygon, Pen pen, Brush brush) {
  Record({kPolygon, BoundsOf(polygon), brush.Color, pen});
}

void RecordingCanvas::DrawRect(Rect rect, Brush brush) { Record({kRect, rect, brush.Color}); }

void RecordingCanvas::DrawRunes(const FontPtr& font, std::u32string_view runes,
                                std::span<const Point> points, Color color) {
  ASSERT_EQ(runes.size(), points.size());
  if (runes.empty()) return;
  const auto box = [&](size_t i) {
    return CombineToRect(points[i] - Point{0, font->Ascent()},
                         {font->Advance(runes[i]), font->GlyphMaxSize().H});
  };
  Rect bounds = box(0);
  for (size_t i = 1; i < runes.size(); ++i) bounds = Union(bounds, box(i));
  Record({kText, bounds, color, {}, ToUtf8(runes)});
}

void RecordingCanvas::DrawTexture(const TexturePtr& texture, Rect rect) {
  EXPECT_TRUE(texture);
  Record({kTexture, rect});
}

void RecordingCanvas::Record(Drawn drawn, Rect clip) {
  EXPECT_FALSE(complete_) << "drawn on after Complete";
  drawn.clip = Overlap(clip, clips_.back());
  drawing_.push_back(std::move(drawn));
}

}  // namespace vexo::test
