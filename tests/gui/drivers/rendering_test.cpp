#include <gmock/gmock.h>

#include "support/screen/live_gui.h"
#include "support/wait.h"

namespace vexo::zunt {
namespace {

using test::Pixel;
using test::Screenshot;
using test::WaitUntil;

constexpr Size kSize{400, 300};
constexpr Pixel kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0}, kYellow{255, 255, 0};

class RenderingTest : public testing::Test {
 protected:
  using Painter = std::function<void(Canvas&)>;

  RenderingTest() {
    gui_.OnUi([&] {
      viewport_ = gui_.Driver().CreateWindowedViewport(kSize.W, kSize.H, "canvas", 0, "");
    });
  }

  CanvasPtr Record(const Painter& paint) {
    const CanvasPtr canvas = gui_.Driver().CreateCanvas(kSize);
    paint(*canvas);
    canvas->Complete();
    return canvas;
  }

  /// Paints on white. The last pixel numbers the frame, so that we know when it shows.
  Screenshot Show(const Painter& paint) {
    ++frame_;
    gui_.OnUi([&] {
      viewport_->SetCanvas(Record([&](Canvas& canvas) {
        canvas.DrawRect(CombineToRect({}, kSize), {White});
        canvas.DrawCanvas(Record(paint), {});
        canvas.DrawRect(NewRect(399, 299, 400, 300), {Gray(frame_ / 255.0f)});
      }));
    });
    const auto window = gui_.screen.WaitForWindow("canvas");
    Screenshot shot;
    EXPECT_TRUE(WaitUntil([&] {
      shot = gui_.screen.Capture(window);
      return shot.At(399, 299) == Pixel{frame_, frame_, frame_};
    }));
    return shot;
  }

  void Write(Canvas& canvas, std::string_view text, Point at) {
    canvas.DrawText(gui_.Theme().DefaultFont(), text, {at, at}, Black, AlignLeft, AlignTop);
  }

  TexturePtr RedAndFaintBlue() {
    return gui_.Driver().CreateTexture({{2, 1}, {255, 0, 0, 255, 0, 0, 255, 128}}, 1);
  }

  const gl::DriverStats& Stats() { return gui_.Driver().Stats(); }

  test::LiveGui gui_;
  ViewportPtr viewport_;
  int frame_ = 0;
};

TEST_F(RenderingTest, EveryPrimitiveShowsInItsColourAndPlace) {
  const Screenshot shot = Show([&](Canvas& canvas) {
    canvas.DrawRect(NewRect(10, 10, 60, 40), {Orange});
    canvas.DrawRect(NewRect(70, 10, 120, 40), {Red.WithAlpha(0.5f)});
    canvas.DrawRoundedRect(NewRect(10, 50, 110, 100), 12, {2, Black}, {Yellow});
    canvas.DrawRoundedRect(NewRect(130, 50, 230, 70), 15, TransparentPen, {Red});
    canvas.DrawPolygon({{{250, 10}}, {{350, 10}}, {{300, 50}}, {{350, 90}}, {{250, 90}}},
                       {3, Black}, {Red});
    canvas.DrawLines({{{10, 120}}, {{100, 120}, 10}, {{100, 160}}}, {2, Black});
    canvas.DrawTexture(RedAndFaintBlue(), NewRect(130, 120, 230, 160));
    Write(canvas, "Vexo 19 kHz pilot, -12.5 dB, Grüße", {10, 200});
  });
  shot.SaveForViewing("primitives");

  const struct {
    const char* what;
    int x, y;
    Pixel expected;
  } cases[] = {
      {"rectangle, first pixel", 10, 10, {255, 145, 0}},
      {"rectangle, last pixel", 59, 39, {255, 145, 0}},
      {"beyond the rectangle", 60, 39, kWhite},
      {"half transparent", 90, 20, {255, 128, 128}},
      {"above the pen", 60, 49, kWhite},
      {"the pen lies inside", 60, 51, kBlack},
      {"the fill inside the pen", 60, 52, kYellow},
      {"rounded corner", 11, 51, kWhite},
      {"the pill's left end", 131, 60, kRed},
      {"polygon", 270, 50, kRed},
      {"its notch", 330, 50, kWhite},
      {"above the line", 50, 119, kWhite},
      {"the pen lies below the line", 50, 121, kBlack},
      {"texture, left edge", 130, 140, kRed},
      {"texture, right edge", 229, 140, {127, 127, 255}},
  };
  for (const auto& [what, x, y, expected] : cases) {
    EXPECT_TRUE(shot.At(x, y).IsNear(expected)) << what << " is " << shot.At(x, y);
  }

  const test::Area corner{130, 50, 10, 10};
  EXPECT_LT(shot.Count(kRed, corner) + shot.Count(kWhite, corner), 95) << "it is not smoothed";
  EXPECT_GT(shot.Count(kBlack, {10, 200, 250, 18}, 60), 150);
  EXPECT_EQ(shot.Count(kWhite, {0, 219, 399, 20}), 399 * 20);
}

TEST_F(RenderingTest, ClipsNestAndEndAndPaintingOrderIsKept) {
  const auto everything = [&](Canvas& canvas) {
    canvas.DrawRect(NewRect(-400, -300, 400, 300), {Yellow});
    canvas.DrawRoundedRect(NewRect(-400, -300, 400, 300), 4, TransparentPen, {Red});
    Write(canvas, "MMMMMMMMMMMM", {0, 20});
  };
  const Screenshot clipped = Show([&](Canvas& canvas) {
    {
      const ScopedClip outer(canvas, NewRect(0, 0, 10, 10));
      const ScopedClip disjoint(canvas, NewRect(50, 50, 60, 60));
      everything(canvas);
    }
    canvas.DrawCanvas(Record([&](Canvas& child) {
                        child.AddClip(NewRect(5, 25, 50, 30));
                        everything(child);
                      }),
                      {100, 100});
    Write(canvas, "covered", {200, 200});
    canvas.DrawRect(NewRect(200, 200, 300, 220), {White});
  });
  EXPECT_EQ(clipped.Count(kWhite, {0, 0, 399, 299}), 399 * 299 - 45 * 5);

  const Screenshot whole = Show([&](Canvas& canvas) {
    canvas.DrawCanvas(Record(everything), {100, 100});
  });
  for (int y = 125; y < 130; ++y) {
    for (int x = 105; x < 150; ++x) EXPECT_EQ(clipped.At(x, y), whole.At(x, y)) << x << ", " << y;
  }
}

TEST_F(RenderingTest, AMeterIsOneDrawCallAndALongTextLosesNoGlyph) {
  Show([](Canvas& canvas) {
    for (int x = 0; x < 300; x += 3) {
      const ScopedClip segment(canvas, NewRect(x, 0, x + 2, 20));
      canvas.DrawRect(NewRect(0, 0, 300, 20), {Gray(x / 300.0f)});
    }
  });
  EXPECT_EQ(Stats().DrawCallCount, 1);

  const Screenshot shot = Show([&](Canvas& canvas) {
    std::vector<Point> points(17'000, {10, 20});
    points.back() = {110, 20};
    canvas.DrawRunes(gui_.Theme().DefaultFont(), std::u32string(points.size(), 'H'), points, Black);
  });
  EXPECT_GT(shot.Count(kBlack, {110, 5, 15, 20}, 100), 10);
}

// Lines and polygons under one clip go as one batch, and look as they do drawn one by one: a
// second clip that cuts nothing, taken in turns, sends each shape on its own.
TEST_F(RenderingTest, AScaleIsOneDrawCallAndLooksAsDrawnShapeByShape) {
  const auto scale = [](bool one_by_one) {
    return [one_by_one](Canvas& canvas) {
      int shapes = 0;
      const auto shape = [&](const std::function<void()>& draw) {
        const ScopedClip clip(canvas, NewRect(0, 0, 400, ++shapes % 2 && one_by_one ? 299 : 300));
        draw();
      };
      for (int x = 10; x < 390; x += 4) {
        shape([&] { canvas.DrawLine({x, 10}, {x, 60}, {1, Black}); });
        shape([&] { canvas.DrawLine({x, 70}, {x + 30, 120}, {2, Red.WithAlpha(0.5f)}); });
      }
      shape([&] {
        canvas.DrawPolygon({{{50, 130}}, {{150, 130}}, {{100, 200}}}, {3, Black}, {Yellow});
      });
      canvas.DrawRect(NewRect(40, 20, 120, 40), {Orange});               // Over the first marks.
      shape([&] { canvas.DrawLine({30, 30}, {130, 30}, {2, Black}); });  // Over the rectangle.
    };
  };
  const Screenshot shape_by_shape = Show(scale(true));
  const int64_t calls_one_by_one = Stats().DrawCallCount;
  const Screenshot batched = Show(scale(false));
  // The white ground, the shapes, the rectangle, the last line and the frame's number.
  EXPECT_EQ(Stats().DrawCallCount, 5);
  EXPECT_GT(calls_one_by_one, 100);

  EXPECT_EQ(batched.At(60, 30), kBlack) << "the last line lies over the rectangle";
  EXPECT_TRUE(batched.At(60, 22).IsNear({255, 145, 0})) << "the rectangle lies over the marks";
  for (int y = 0; y < 299; ++y) {
    for (int x = 0; x < 399; ++x) {
      ASSERT_EQ(batched.At(x, y), shape_by_shape.At(x, y)) << x << ", " << y;
    }
  }

  constexpr Point kOffset{7, 5};
  const Screenshot moved =
      Show([&](Canvas& canvas) { canvas.DrawCanvas(Record(scale(false)), kOffset); });
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 380; ++x) {
      ASSERT_EQ(moved.At(x + kOffset.X, y + kOffset.Y), batched.At(x, y)) << x << ", " << y;
    }
  }
}

TEST_F(RenderingTest, RedrawingPilesNothingUpOnTheGraphicsCard) {
  const auto live = [&] {
    return Stats().TextureCount.Value() + Stats().VertexStreamCount.Value() +
           Stats().IndexBufferCount.Value();
  };
  int64_t per_frame = 0;
  for (int x = 0; x < 200; x += 20) {
    const Screenshot shot = Show([&](Canvas& canvas) {
      canvas.DrawRoundedRect(NewRect(x, 0, x + 20, 20), 4, DefaultPen, {Red});
      canvas.DrawTexture(RedAndFaintBlue(), NewRect(0, 30, 20, 50));
      Write(canvas, std::to_string(x), {0, 60});
    });
    EXPECT_EQ(shot.At(x + 10, 10), kRed) << "an earlier shape was drawn";
    if (x == 0) per_frame = live();
    EXPECT_TRUE(WaitUntil([&] { return live() <= per_frame; }));
  }

  const CanvasPtr kept = Record([&](Canvas& c) { c.DrawTexture(RedAndFaintBlue(), {{}, {9, 9}}); });
  const int64_t uploads = Stats().TextureCount.Incs();
  for (int i = 0; i < 3; ++i) Show([&](Canvas& canvas) { canvas.DrawCanvas(kept, {}); });
  EXPECT_EQ(Stats().TextureCount.Incs(), uploads + 1);

  gui_.End();
  EXPECT_EQ(live() + Stats().ShaderProgramCount.Value(), 0);
}

}  // namespace
}  // namespace vexo::zunt
