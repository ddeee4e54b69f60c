#include "gui/meters/balance_button.h"
#include "gui/meters/compr_vu.h"
#include "gui/meters/plan_ctrl.h"
#include "gui/meters/symmetry_ctrl.h"
#include "gui/meters/vu_meter.h"
#include "support/gui/gui_rig.h"

namespace vexo::meters {
namespace {

class Meters : public test::GuiTest {
 protected:
  const Color dark = theme.GetBackgroundColor();
};

TEST_F(Meters, ALevelBarLightsWholeLampsInThreeZones) {
  auto& bar = window->Add<VuIOMeter>(Point{}, Size{20, 402}, 80);
  bar.SetTripleColor();
  bar.SetMediumThreshold(70);
  bar.SetValue(68);
  // Lamps are 5 high, and the first lies just above y = 400.
  const auto lamp = [&](int step) { return ColorAt({10, 402 - 5 * step}); };
  EXPECT_EQ(lamp(56), Green70);
  EXPECT_EQ(lamp(57), Yellow70);
  EXPECT_EQ(lamp(68), Yellow70);
  EXPECT_EQ(lamp(69), dark);
}

TEST_F(Meters, ABarAcrossShowsASecondValueInsideTheFirst) {
  auto& bar = window->Add<VuMeter>(Point{}, Size{200, 20}, 100, HorizontalAlign);
  bar.SetDuoColor();
  bar.SetValue(50);
  bar.SetSecondValue(25);
  EXPECT_EQ(ColorAt({90, 10}), Green70);
  EXPECT_EQ(ColorAt({110, 10}), dark);
  EXPECT_EQ(ColorAt({40, 10}), Yellow70);  // The inner column is 10 of the 20 pixels wide.
  EXPECT_EQ(ColorAt({40, 3}), Green70);
  EXPECT_EQ(ColorAt({60, 10}), Green70);
  bar.SetValue(-5);
  bar.SetSecondValue(500);
  EXPECT_EQ(ColorAt({190, 3}), dark);
  EXPECT_EQ(ColorAt({190, 10}), Yellow70);
}

TEST_F(Meters, AReductionBarShowsOnlyTheValuesOfItsMode) {
  auto& meter = window->Add<ComprVu>(80, 2, false);
  meter.SetDesiredSize(40, 400);  // Bars 20 wide, steps 5 high.
  meter.SetValue(1, 1, 10);
  meter.SetValue(1, 2, 40);
  meter.SetValue(1, 3, 20);
  for (const auto& [bar, value] : {std::pair(0, 1), std::pair(3, 1), std::pair(1, 5)}) {
    meter.SetValue(bar, value, 80);  // No such bar or value.
  }
  EXPECT_EQ(ColorAt({10, 397}), Green70);
  EXPECT_EQ(ColorAt({10, 302}), dark);
  meter.SetQuad(1, false);
  EXPECT_EQ(ColorAt({10, 302}), (Color{0, 0.6f, 0.8f, 1}));
  EXPECT_EQ(ColorAt({2, 302}), dark);
  EXPECT_EQ(ColorAt({2, 342}), dark);  // The third shows only on a quad bar.
}

TEST_F(Meters, StackedReductionsStopAtTheEndInBothDirections) {
  auto& meter = window->Add<ComprVu>(80, 2, false);
  meter.SetDesiredSize(51, 413);
  meter.SetQuad(2, true);
  meter.SetBarColor(2, 3, Orange);
  meter.SetValue(2, 1, 60);
  meter.SetValue(2, 3, INT32_MAX);
  EXPECT_EQ(ColorAt({30, 2}), Orange);
  EXPECT_EQ(ColorAt({30, 102}), Green70);
  EXPECT_EQ(ColorAt({10, 397}), dark);
  meter.SetDisplayTopDown(true);
  EXPECT_EQ(ColorAt({30, 297}), Green70);
  EXPECT_EQ(ColorAt({30, 397}), Orange);
  meter.SetDesiredSize(51, 79);  // Too low for one pixel a step.
  EXPECT_NE(ColorAt({30, 2}), Green70);
}

TEST_F(Meters, TheSymmetryCursorStaysInsideItsFieldAndTurnsGreenWhenResized) {
  auto& symmetry = window->Add<SymmetryCtrl>(Point{}, Size{20, 107});
  // The height and colour of the cursor line.
  const auto cursor = [&](double value) {
    symmetry.SetValue(value);
    for (const test::Drawn& drawn : Drawing()) {
      if (drawn.kind == test::Drawn::Kind::kLines)
        return std::pair(drawn.bounds.Min.Y, drawn.pen.Color);
    }
    return std::pair(-1, Color{});
  };
  for (const auto& [value, y] : {std::pair(-5.0, 2), std::pair(-1.0, 2), std::pair(-0.5, 23),
                                 std::pair(0.0, 50), std::pair(std::nan(""), 50),
                                 std::pair(0.5, 77), std::pair(1.0, 104), std::pair(5.0, 104)}) {
    EXPECT_EQ(cursor(value), std::pair(y, Green70)) << value;
  }

  symmetry.SetForegroundColor(Yellow70);  // The phase rotator works.
  EXPECT_EQ(cursor(0), std::pair(50, Yellow70));
  symmetry.SetDesiredSize(20, 107);
  EXPECT_EQ(cursor(0), std::pair(50, Green70));
}

TEST_F(Meters, TheBalanceShowsItsSideByTheBarNotByASign) {
  auto& mix = window->Add<BalanceButton>(Point{}, Size{150, 30});
  int changes = 0;
  mix.OnBalanceButton([&] { ++changes; });
  mix.SetChoices({-5, -2.5, 0, 2.5, 5});
  mix.SetSelection(0);
  ClickText("L");
  EXPECT_EQ(mix.Selection(), -2.5);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(FindText("2.5"));
  EXPECT_EQ(ColorAt({60, 4}), Gray40);
  EXPECT_EQ(ColorAt({90, 4}), dark);
}

TEST_F(Meters, ThePlanTogglesCellsDaysAndHours) {
  auto& grid = window->Add<PlanCtrl>(Point{}, 1.0);
  int changes = 0;
  grid.OnPlan([&] { ++changes; });
  PlanCtrl::Plan expected = {};

  Click({30, 30});
  Click({20, 50});  // On a line.
  Click({10, 10});  // The corner.
  ClickText("tu");
  ClickText("23");
  expected[0][0] = true;
  expected[1].fill(true);
  for (auto& day : expected) day[23] = true;
  EXPECT_EQ(grid.GetData(), expected);

  ClickText("tu");
  expected[1].fill(false);
  grid.Disable();
  Click({30, 30});
  EXPECT_EQ(grid.GetData(), expected);
  EXPECT_EQ(changes, 4);
}

TEST_F(Meters, ThePlanReportsTheCountsOfEachClickedHour) {
  window->Add<PlanCtrl>(Point{}, 1.0);
  for (int hour = 0; hour < 23; ++hour) Click({50, 30 + 20 * hour});  // Tuesday
  testing::internal::CaptureStdout();
  Click({50, 490});  // Tuesday, 23:00, the last of its day.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "onV -  day: 0 hour: 24 true\n"
            "========================\n"
            "onH -  day  on : 23 tot: 1\n"
            "onV -  hour on : 2 tot: 24\n"
            "offH - day off : 23 tot: 6\n"
            "offV - hour off: 2 tot: 0\n"
            "------------------------\n");
}

}  // namespace
}  // namespace vexo::meters
