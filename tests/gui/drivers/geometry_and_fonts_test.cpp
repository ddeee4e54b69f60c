#include <gmock/gmock.h>

#include <numbers>
#include <random>
#include <thread>

#include "gui/zunt/drivers/gl/canvas.h"
#include "gui/zunt/drivers/gl/font.h"
#include "gui/zunt/drivers/gl/polygon_shapes.h"
#include "gui/zunt/fonts/fonts.h"

namespace vexo::zunt::gl {
namespace {

std::span<const float> Floats(const std::optional<Shape>& shape) {
  return shape ? shape->vertices.Stream("aPosition").Data() : std::span<const float>();
}

double CoveredArea(const std::optional<Shape>& shape) {
  const std::span<const float> f = Floats(shape);
  double area = 0;
  for (size_t i = 0; i + 6 <= f.size(); i += shape->mode == DrawMode::kTriangles ? 6 : 2) {
    const Vec2 a{f[i], f[i + 1]}, b{f[i + 2], f[i + 3]}, c{f[i + 4], f[i + 5]};
    area += std::abs((b - a).Cross(c - a)) / 2;
  }
  return area;
}

Polygon Box(int width, int height, float radius) {
  return {{{0, 0}, radius}, {{width, 0}, radius}, {{width, height}, radius}, {{0, height}, radius}};
}

TEST(PolygonShapes, PenAndFillShareThePolygonWithoutOverlap) {
  constexpr double kPi = std::numbers::pi;
  const struct {
    const char* what;
    Polygon polygon;
    float pen;
    double fill, edge;
  } cases[] = {
      {"clockwise", Box(10, 10, 0), 1, 64, 36},
      // Outside corners are not mitred: the pen's width is measured along their diagonal.
      {"counter-clockwise",
       {{{0, 0}}, {{0, 10}}, {{10, 10}}, {{10, 0}}},
       1,
       0,
       2 + 20 * std::numbers::sqrt2},
      {"radius cut down to a pill", Box(100, 20, 15), 0, 1600 + 100 * kPi, 0},
      {"pen wider than the radius", Box(40, 40, 4), 5, 900, 700 - 16 * (4 - kPi)},
      {"repeated and collinear vertices",
       {{{0, 0}}, {{0, 0}}, {{5, 0}, 3}, {{10, 0}}, {{10, 10}}, {{0, 10}}},
       1,
       64,
       36},
      {"concave", {{{0, 0}}, {{20, 0}}, {{10, 10}}, {{20, 20}}, {{0, 20}}}, 0, 300, 0},
      {"one vertex", {{{3, 3}, 2}}, 1, 0, 0},
      {"empty", {}, 1, 0, 0},
  };
  for (const auto& [what, polygon, pen, fill, edge] : cases) {
    const PolygonShapes shapes = ClosedPolyToShape(polygon, pen);
    EXPECT_NEAR(CoveredArea(shapes.fill), fill, 1.5) << what;
    EXPECT_NEAR(CoveredArea(shapes.edge), edge, 1.5) << what;
  }
}

TEST(PolygonShapes, DegenerateCornersGiveLessGeometryAndNoNan) {
  EXPECT_THAT(Floats(OpenPolyToShape({{{0, 0}}, {{10, 0}, 2}, {{4, 0}}}, 1)),
              testing::ElementsAre(0, 0, 0, 1, 7, 0, 7, 0, 4, 0, 4, -1));
  EXPECT_THAT(Floats(OpenPolyToShape({{{0, 0}}, {{10, 0}}, {{4, 0}}}, 1)),
              testing::ElementsAre(0, 0, 0, 1, 4, 0, 4, -1));

  std::mt19937 random(1);
  const auto pick = [&] { return static_cast<int>(random() % 4); };
  for (int round = 0; round < 2000; ++round) {
    Polygon polygon(2 + pick());
    for (auto& vertex : polygon) vertex = {{7 * pick(), 3 * pick()}, 2.0f * pick()};
    const PolygonShapes shapes = ClosedPolyToShape(polygon, pick());
    for (const float value : Floats(shapes.edge)) {
      ASSERT_LT(std::abs(value), 1000) << "round " << round;
    }
  }
}

TEST(Resolution, RoundsDown) {
  EXPECT_EQ(Resolution(1250, 1000).RectDipsToPixels(NewRect(3, -1, 7, 4)), NewRect(3, -2, 8, 5));
}

TEST(CanvasDeathTest, MisuseStopsTheProgram) {
  EXPECT_EQ(Canvas({100, -5}).Size(), (Size{100, 100}));
  Canvas canvas({-3, 0});
  EXPECT_EQ(canvas.Size(), (Size{1, 1}));
  EXPECT_DEATH(canvas.DrawCanvas(nullptr, {}), "Canvas cannot be nil");
  canvas.Push();
  EXPECT_DEATH(canvas.Complete(), "count was 1 when calling Complete");
  canvas.Pop();
  canvas.Complete();
  EXPECT_DEATH(canvas.DrawLines({}, {}), "DrawLines.. called after Complete");
}

TEST(Fonts, TheDefaultFontHasTheMetricsThatTheLayoutsCountOn) {
  for (const auto [size, line, ascent, width] : {std::array{10, 13, 10, 46}, {14, 18, 14, 63}}) {
    const FontPtr font = NewFont(fonts::DefaultFont(), size).value();
    EXPECT_EQ(font->Ascent(), ascent);
    EXPECT_EQ(GetTextSize(*font, "shutdown"), (Size{width, line}));
  }
}

TEST(Fonts, EveryBuiltInFaceLoadsAndNothingElseDoes) {
  using namespace fonts;
  for (const auto data : {DefaultFont, DefaultBold, Monospace, DejaVuBold, DejaVuCondensed,
                          DejaVuCondensedBold, DejaVuMono, Freemono, FreemonoBold}) {
    EXPECT_GT(NewFont(data(), 14).value()->Advance('M'), 5);
  }
  EXPECT_FALSE(NewFont("", 14));
  EXPECT_FALSE(NewFont("not a font at all", 14));
  EXPECT_FALSE(NewFont(DefaultFont(), 0));
}

TEST(Fonts, GlyphsNeverOverlapInTheAtlasWhileAnotherThreadMeasures) {
  Font font(Typeface::Parse(fonts::DefaultFont(), 60).value(), 60);
  const std::jthread ui([&] { font.LoadGlyphs(' ', 0x180); });
  GlyphTable& table = font.GlyphsAt(Resolution(3, 2));

  std::map<const Texture*, std::vector<Rect>> pages;
  for (char32_t rune = 0xC0; rune < 0x180; ++rune) {
    const GlyphEntry& glyph = table.Get(rune);
    const Rect place = glyph.bounds.Offset(glyph.offset);
    EXPECT_EQ(place.Intersect(NewRect(0, 0, 512, 512)), place);
    for (const Rect other : pages[glyph.page]) {
      EXPECT_FALSE(other.Contract({-1, -1, -1, -1}).Overlaps(place));
    }
    pages[glyph.page].push_back(place);
  }
  EXPECT_GT(pages.size(), 1u);
  EXPECT_EQ(&table.Get(0x4E00), &table.Get(0x4E01)) << "missing characters share one symbol";
  EXPECT_GT(table.Get('H').bounds.H(), font.GlyphsAt({}).Get('H').bounds.H());
  EXPECT_GT(font.GlyphsAt(Resolution(20, 1)).Get('W').page->SizePixels().W, 512);
}

}  // namespace
}  // namespace vexo::zunt::gl
