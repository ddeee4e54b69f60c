#include "support/gui/gui_rig.h"

namespace vexo::zunt {
namespace {

using testing::ElementsAre;

TEST(Geometry, KeepsTheOdditiesThatWidgetsRelyOn) {
  constexpr Rect kBox = NewRect(0, 0, 10, 10);
  EXPECT_TRUE(kBox.Contains({9, 9}));
  EXPECT_FALSE(kBox.Contains({10, 5}));
  EXPECT_EQ(kBox.Intersect(NewRect(20, 20, 30, 30)), NewRect(10, 10, 20, 20));
  EXPECT_FALSE(kBox.Overlaps(NewRect(10, 0, 20, 10)));
  EXPECT_EQ(Clamp(5, 10, 3), 10);
  EXPECT_EQ(NewRect(-3, 0, 0, 3).Mid(), (Point{-1, 1}));
}

TEST(Geometry, NormalizesEveryVectorButZero) {
  EXPECT_EQ(Vec2{}.Normalize(), Vec2{});
  EXPECT_FLOAT_EQ((Vec2{3, 4}.Normalize().Y), 0.8f);
}

TEST(Geometry, PrintsAMatrixInAlignedColumns) {
  EXPECT_EQ(ToString({1, 0, 0, 0, -2, 0, 0, 0, 1}), R"(
╭                            ╮
│  1.00000  0.00000  0.00000 │
│  0.00000 -2.00000  0.00000 │
│  0.00000  0.00000  1.00000 │
╰                            ╯)");
}

TEST(Color, DerivesShades) {
  EXPECT_EQ((Color{0.25f, 0.75f, 0, 0.5f}.MulRGB(3)), (Color{0.5f, 1, 0, 0.5f}));
  EXPECT_EQ(Orange.MulRGB(-1), Black);
  EXPECT_NEAR(ColorLight(Black, 50).G, 0.5005, 1e-6);
  EXPECT_EQ(ColorLight(Green50.WithAlpha(0), 0), Green50);
  EXPECT_FLOAT_EQ(AccentColor(Gray10).R, 0.25f);
  EXPECT_FLOAT_EQ(AccentColor(Gray90).R, 0.75f);
}

class TextTest : public test::GuiTest {
 protected:
  const Font& font = *theme.DefaultFont();  // 7 wide, 18 high, 14 above the baseline.
};

TEST_F(TextTest, MeasuresTheWidestLineAndNoTrailingOne) {
  EXPECT_EQ(GetTextSize(font, ""), (Size{0, 18}));
  EXPECT_EQ(GetTextSize(font, "Zoë\nb\n"), (Size{21, 36}));
  EXPECT_THAT(GetGlyphRects(font, "aé"), ElementsAre(NewRect(0, 5, 7, 23), NewRect(7, 5, 14, 23)));
}

TEST_F(TextTest, AlignsTheLinesAsOneBlock) {
  const auto last_point = [&](HorizontalAlignment h, VerticalAlignment v) {
    return font.Layout({U"ab\nc", NewRect(10, 10, 110, 110), h, v}).back();
  };
  EXPECT_EQ(last_point(AlignLeft, AlignTop), (Point{10, 42}));
  EXPECT_EQ(last_point(AlignCenter, AlignMiddle), (Point{53, 74}));
  EXPECT_EQ(last_point(AlignRight, AlignBottom), (Point{96, 106}));
}

TEST(Theme, WarnsOfAMissingFontAndUsesTheDefaultOne) {
  test::HeadlessDriver driver;
  driver.missing_font = BuiltinFont::Monospace;
  testing::internal::CaptureStdout();
  const Theme theme = CreateTheme(driver);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Warning: Failed to load default monospace font - no font\n");
  EXPECT_EQ(theme.DefaultMonospaceFont(), theme.DefaultFont());
}

}  // namespace
}  // namespace vexo::zunt
