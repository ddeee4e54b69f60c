#include "gui/tovu/choice_button.h"
#include "gui/tovu/choice_selector.h"
#include "support/gui/gui_rig.h"

namespace vexo::tovu {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Both steppers are 120 x 30 at (100, 100): the value area is 64 wide.
constexpr Point kMinus{115, 115}, kValue{150, 115}, kPlus{205, 115}, kOutside{400, 300};

class ChoiceButtonTest : public test::GuiTest {
 protected:
  ChoiceButtonTest() {
    stepper.SetStepRange(0, 20, 1);
    stepper.SetSelection(10);
    stepper.OnChoiceButton([this] { seen.push_back(stepper.Selection()); });
  }

  // What shows while stepping through the whole list.
  Stringlist Entries() {
    Drag(kValue, {0, 115}, 1);
    Stringlist entries;
    while (entries.empty() || entries.back() != Texts()[0]) {
      entries.push_back(Texts()[0]);
      Click(kPlus);
    }
    return entries;
  }

  ChoiceButton& stepper = window->Add<ChoiceButton>(Point{100, 100}, Size{120, 30});
  Intlist seen;
};

template <typename T>
struct StepRange {
  T first, last, step;
  Stringlist entries;
};

TEST_F(ChoiceButtonTest, RangesRunEitherWayAndEndOnTheirLastValue) {
  const StepRange<int64_t> integers[] = {{0, 10, 3, {"0", "3", "6", "10"}},
                                         {6, 0, 2, {"6", "4", "2", "0"}},
                                         {0, 10, 20, {"10"}},
                                         {0, 10, -1, {"10"}},
                                         {0, 10, 0, {"10"}}};
  const StepRange<double> floats[] = {{-9, -10.5, 0.5, {"-9", "-9.5", "-10", "-10.5"}},
                                      {0.25, 1, 0.5, {"0.25", "1"}},
                                      {0.3, -0.2, 0.1, {"0.3", "0.2", "0.1", "0", "-0.1", "-0.2"}},
                                      {0, 100, 0, {"100"}}};
  for (const auto& range : integers) {
    stepper.SetStepRange(range.first, range.last, range.step);
    EXPECT_EQ(Entries(), range.entries);
  }
  for (const auto& range : floats) {
    stepper.SetStepRangeFloat(range.first, range.last, range.step);
    EXPECT_EQ(Entries(), range.entries);
  }
}

TEST_F(ChoiceButtonTest, TheSelectionIsAlwaysAnEntryAndSettingItFiresNothing) {
  stepper.SetSelection(99);
  EXPECT_EQ(stepper.Selection(), 10);
  EXPECT_EQ(stepper.SelectionFloat(), 0);
  stepper.SetStepRange(1, 3, 1);
  EXPECT_EQ(stepper.Selection(), 3);

  stepper.SetStepRangeFloat(0, -20, 0.5);
  stepper.SetSelectionFloat(-10.000001);
  stepper.SetSelectionFloat(-7.1);
  EXPECT_EQ(stepper.SelectionFloat(), -10);
  EXPECT_EQ(stepper.Selection(), 0);
  EXPECT_THAT(seen, IsEmpty());
}

TEST_F(ChoiceButtonTest, ClicksStepAndFireEvenAtTheEnd) {
  Click(kMinus);
  Click(kPlus, MouseButtonRight);
  stepper.SetSelection(20);
  Click(kPlus);
  EXPECT_THAT(seen, ElementsAre(9, 20));
}

TEST_F(ChoiceButtonTest, StrayingCallsOffPlusButNotMinus) {
  Drag(kPlus, kMinus);
  Drag(kPlus, kOutside);
  EXPECT_THAT(seen, IsEmpty());
  Drag(kMinus, kOutside);
  EXPECT_THAT(seen, ElementsAre(9));
}

TEST_F(ChoiceButtonTest, HoldingRepeatsAndFiresOnceWhereverItEnds) {
  Press(kPlus);
  Wait(499);
  EXPECT_EQ(stepper.Selection(), 10);
  Wait(201);
  EXPECT_EQ(stepper.Selection(), 13);
  Release(kPlus);

  Press(kPlus);
  Wait(500);
  MoveTo(kOutside);
  Wait(1000);
  Release(kOutside);
  EXPECT_THAT(seen, ElementsAre(14, 15));
}

TEST_F(ChoiceButtonTest, RepeatingEndsWithDisablingAndWithTheWidget) {
  Press(kPlus);
  stepper.Disable();
  Wait(1000);
  Release(kPlus);
  EXPECT_EQ(stepper.Selection(), 10);

  stepper.Enable();
  Press(kPlus);
  stepper.Destroy();
  Wait(1000);
  Release(kOutside);
  EXPECT_THAT(seen, IsEmpty());
}

TEST_F(ChoiceButtonTest, ASwipeFollowsThePointerExceptOverTheButtons) {
  Drag(kValue, kValue + Point{16, 0});
  Press(kValue);
  MoveTo(kMinus);
  EXPECT_EQ(stepper.Selection(), 15);
  Release({20, 115});
  EXPECT_THAT(seen, ElementsAre(15, 0));
}

TEST_F(ChoiceButtonTest, TheWheelWorksAfterAClickAndFiresOnLeavingEvenAcrossAButton) {
  Wheel(kValue, 1);
  Click(kValue);
  for (const int notches : {1, 5, 1, -1, 1}) Wheel(kValue, notches);
  MoveTo(kPlus);
  EXPECT_THAT(seen, IsEmpty());
  MoveTo(kOutside);
  Wheel(kValue, 1);
  MoveTo(kOutside);
  EXPECT_THAT(seen, ElementsAre(13));
}

class ChoiceSelectorTest : public test::GuiTest {
 protected:
  ChoiceSelector& Make(SelectionType type) {
    auto& selector = window->Add<ChoiceSelector>(Point{100, 100}, Size{120, 30}, type);
    selector.OnChoiceSelector([this, &selector] { seen.push_back(selector.GetSelection()); });
    return selector;
  }

  std::vector<int> seen;
};

TEST_F(ChoiceSelectorTest, ShowsFloatsInFullAndStepsOnceHoweverLongItIsHeld) {
  ChoiceSelector& selector = Make(SELECTION_FLOAT);
  selector.SetFloatChoices({0.0000001, 10, 12.5, 20});
  EXPECT_EQ(Texts()[0], "0.0000001");
  selector.SetFloatSelection(10.000001);
  EXPECT_EQ(Texts()[0], "10");
  Press(kPlus);
  Wait(2000);
  Release(kPlus);
  EXPECT_EQ(selector.SelectionFloat(), 12.5);
  EXPECT_THAT(seen, ElementsAre(2));
}

TEST_F(ChoiceSelectorTest, WithoutItsBarItTakesNoSwipeAndNoWheel) {
  ChoiceSelector& selector = Make(SELECTION_STRING);
  selector.SetStringChoices({"April", "May", "June"});
  selector.SetStringSelection("May");
  selector.DisableProgress(true);
  Drag(kValue, kValue + Point{30, 0});
  Wheel(kValue, 1);
  MoveTo(kOutside);
  EXPECT_EQ(Texts()[0], "May");
  EXPECT_THAT(seen, IsEmpty());
}

TEST_F(ChoiceSelectorTest, AnEmptyListGivesZero) {
  ChoiceSelector& selector = Make(SELECTION_INT);
  Click(kPlus);
  Drag(kValue, kOutside);
  EXPECT_EQ(selector.SelectionInt(), 0);
  EXPECT_THAT(seen, ElementsAre(0, 0));
}

}  // namespace
}  // namespace vexo::tovu
