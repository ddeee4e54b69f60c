#include <cmath>

#include "gui/tovu/display_ctrl.h"
#include "gui/tovu/image.h"
#include "gui/tovu/parts/text_fit.h"
#include "gui/tovu/plot_ctrl.h"
#include "gui/tovu/static_text.h"
#include "gui/tovu/text_label.h"
#include "gui/tovu/vu_meter.h"
#include "libs/funcs/text.h"
#include "support/gui/gui_rig.h"

namespace vexo::tovu {
namespace {

using test::Drawn;
using testing::ElementsAre;

constexpr int kCharWidth = 7;

class TextFitTest : public test::GuiTest {
 protected:
  const Font& font = *theme.DefaultFont();
};

TEST_F(TextFitTest, WrapsAtTheLastBlankThatFitsOrElseInsideTheWord) {
  const std::pair<std::string, Stringlist> cases[] = {{"ab cd ef", {"ab cd", "ef"}},
                                                      {"abcd   ef", {"abcd ", " ef"}},
                                                      {"a\n\nb\n", {"a", "", "b", ""}},
                                                      {"a éééééééé b", {"a", "ééééé", "ééé b"}}};
  for (const auto& [text, lines] : cases) EXPECT_EQ(WrapText(font, text, 5 * kCharWidth), lines);
  EXPECT_THAT(WrapText(font, "abc", -1), ElementsAre("a", "b", "c"));
}

TEST_F(TextFitTest, CutsWholeCharactersOnTheSideAwayFromTheAlignment) {
  const auto cut = [&](int characters, HorizontalAlignment align) {
    return CutText(font, "äbcdéfgü", characters * kCharWidth, U'~', align);
  };
  EXPECT_EQ(cut(8, AlignLeft), "äbcdéfgü");
  EXPECT_EQ(cut(7, AlignLeft), "äbcdé~~");
  EXPECT_EQ(cut(6, AlignRight), "~~éfgü");
  EXPECT_EQ(cut(5, AlignCenter), "~dé~");
  for (const auto align : {AlignLeft, AlignCenter, AlignRight}) EXPECT_EQ(cut(0, align), "~~");
}

// Shows five lines of 18 pixels. The slider runs from (189, 2) to (199, 92).
class DisplayCtrlTest : public test::GuiTest {
 protected:
  DisplayCtrlTest() {
    display.SetVerticalScrollBar(10);
    display.OnDisplayCtrlLeft([this] { ++clicks; });
  }

  void SetNumberedLines(int count) {
    Stringlist lines;
    for (int i = 0; i < count; ++i) lines.push_back(std::to_string(i));
    display.SetText(Join(lines, "\n"));
  }

  DisplayCtrl& display = window->Add<DisplayCtrl>(Point{}, Size{200, 94}, "", LINEWRAP);
  int clicks = 0;
};

TEST_F(DisplayCtrlTest, TheWheelMovesOneLineAndStopsAtBothEnds) {
  SetNumberedLines(7);
  Wheel({50, 50}, 1);
  Wheel({50, 50}, -3);
  EXPECT_THAT(Texts(), ElementsAre("1", "2", "3", "4", "5"));
  for (int i = 0; i < 3; ++i) Wheel({50, 50}, -1);
  EXPECT_THAT(Texts(), ElementsAre("2", "3", "4", "5", "6"));
}

TEST_F(DisplayCtrlTest, TheThumbReachesTheLastLineAndOnlyVisibleLinesAreDrawn) {
  SetNumberedLines(100);
  const size_t drawn = Drawing().size();
  SetNumberedLines(100'000);
  Drag({195, 10}, {400, 500});
  EXPECT_EQ(Texts().back(), "99999");
  EXPECT_EQ(Drawing().size(), drawn);

  SetNumberedLines(2);
  EXPECT_THAT(Texts(), ElementsAre("0", "1"));
}

TEST_F(DisplayCtrlTest, TheTextFollowsADragInStepsAndTheReleaseIsAClick) {
  SetNumberedLines(20);
  const int top = FindText("3")->bounds.Min.Y;
  Drag({50, 80}, {50, 60}, 20);
  EXPECT_EQ(FindText("3")->bounds.Min.Y, top - 14);

  Click({50, 50}, MouseButtonRight);
  display.Disable();
  Drag({50, 80}, {50, 20});
  EXPECT_EQ(FindText("3")->bounds.Min.Y, top - 14);
  EXPECT_EQ(clicks, 1);
}

TEST_F(DisplayCtrlTest, AThumbAsLongAsItsTrackCanBeDragged) {
  display.SetDesiredSize(200, 24);
  SetNumberedLines(5);
  Drag({195, 10}, {195, 200});
  EXPECT_THAT(Texts(), ElementsAre("0"));
}

TEST_F(DisplayCtrlTest, ALongLineWithoutBlanksWraps) {
  display.SetDesiredSize(200, 500);
  display.SetText(std::string(500, 'x'));
  EXPECT_EQ(Texts().size(), 20u);
  EXPECT_EQ(Join(Texts(), ""), display.Text());
}

TEST_F(DisplayCtrlTest, WithoutWrappingALongLineIsCut) {
  window->Add<DisplayCtrl>(Point{0, 200}, Size{60, 20}, "a long line", NOWRAP);
  EXPECT_THAT(Texts(), ElementsAre("a lon~~"));
}

class PassiveWidgetTest : public test::GuiTest {
 protected:
  std::vector<Rect> Lines(Color color) {
    std::vector<Rect> lines;
    for (const Drawn& drawn : Drawing()) {
      if (drawn.kind == Drawn::Kind::kLines && drawn.pen.Color == color) {
        lines.push_back(drawn.bounds);
      }
    }
    return lines;
  }
};

TEST_F(PassiveWidgetTest, TextsAndImagesTakeTheSizeOfTheirContent) {
  auto& text = window->Add<StaticText>(Point{-5, 10}, "a");
  text.SetText("two\nlines");
  EXPECT_EQ(text.Bounds(), NewRect(0, 10, 5 * kCharWidth, 10 + 2 * 18));

  auto& image = window->Add<Image>(Point{}, Size{10, 10});
  image.SetImage({{20, 8}, std::vector<uint8_t>(20 * 8 * 4)});
  EXPECT_EQ(Drawing().back().bounds, NewRect(0, 0, 20, 8));
}

TEST_F(PassiveWidgetTest, ALabelStaysReadableAndRepaintsOnlyForAChange) {
  auto& label = window->Add<TextLabel>(Point{}, Size{100, 20}, "clip");
  label.SetBackgroundColor(Red);
  EXPECT_EQ(FindText("clip")->color, Gray20);
  const auto frames = Viewport().frames;
  label.SetBackgroundColor(Red);
  label.SetText("clip");
  Wait(1);
  EXPECT_EQ(Viewport().frames, frames);
}

TEST_F(PassiveWidgetTest, APlotSpansItsWidthAndSkipsWhatItCannotDraw) {
  auto& plot = window->Add<PlotCtrl>(Point{}, Size{90, 100});
  EXPECT_THAT(Lines(Gray85), ElementsAre(NewRect(0, 50, 90, 50)));
  plot.DrawValues({0.5, NAN, -INFINITY, -1});
  EXPECT_THAT(Lines(Gray85), ElementsAre(NewRect(0, 25, 90, 100)));
  for (const auto& values : {std::vector{0.0, 0.0, 0.0}, std::vector{1e300}}) {
    plot.DrawValues(values);
    EXPECT_THAT(Lines(Gray85), ElementsAre());
  }
}

TEST_F(PassiveWidgetTest, AVerticalMeterLightsItsZonesUpToTheValue) {
  auto& meter = window->Add<VuMeter>(Point{}, Size{20, 200}, VerticalAlign);
  meter.SetTripleColor();
  meter.SetHighColor(Red);
  meter.SetValue(250);
  EXPECT_EQ(ColorAt({10, 30}), Green70);
  EXPECT_EQ(ColorAt({10, 29}), Yellow70);
  EXPECT_EQ(ColorAt({10, 14}), Red);
  meter.SetValue(50);
  EXPECT_EQ(ColorAt({10, 100}), Green70);
  EXPECT_EQ(ColorAt({10, 99}), Gray20);
}

TEST_F(PassiveWidgetTest, AHorizontalMeterHasOneSegmentPerUnitAndSurvivesAnEmptyRange) {
  auto& meter = window->Add<VuMeter>(Point{}, Size{200, 20}, HorizontalAlign);
  meter.SetGrid();
  meter.SetRange(4);
  EXPECT_THAT(Lines(Gray20), ElementsAre(NewRect(50, 0, 50, 20), NewRect(100, 0, 100, 20),
                                         NewRect(150, 0, 150, 20)));
  meter.SetRange(0);
  meter.SetValue(1);
  EXPECT_EQ(ColorAt({199, 10}), Green70);
}

}  // namespace
}  // namespace vexo::tovu
