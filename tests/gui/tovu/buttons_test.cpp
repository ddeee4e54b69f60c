#include "gui/tovu/button.h"
#include "gui/tovu/check_box.h"
#include "gui/tovu/check_button.h"
#include "gui/tovu/radio_box.h"
#include "support/gui/gui_rig.h"

namespace vexo::tovu {
namespace {

constexpr Point kOutside{700, 500};

class ButtonTest : public test::GuiTest {
 protected:
  ButtonTest() {
    button.OnButton([this] { ++clicks; });
  }

  Button& button = window->Add<Button>(Point{10, 10}, Size{80, 20}, "go");
  int clicks = 0;
};

TEST_F(ButtonTest, AnyMouseButtonClicksUnlessThePointerLeftOrItIsDisabled) {
  Click(button);
  Click(Middle(button), MouseButtonRight);
  EXPECT_EQ(clicks, 2);

  Press(Middle(button));
  MoveTo(kOutside);
  Release(Middle(button));
  button.Disable();
  Click(button);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, FillFollowsThePointer) {
  const Point point = Middle(button);
  EXPECT_EQ(ColorAt(point), Gray20);
  MoveTo(point);
  EXPECT_EQ(ColorAt(point), Gray20.MulRGB(1.1f));
  Press(point);
  EXPECT_EQ(ColorAt(point), Gray20.MulRGB(1.3f));
  Release(point);
  button.Disable();
  EXPECT_EQ(ColorAt(point), theme.GetWindowBackgroundColor());
}

TEST_F(ButtonTest, OnlyTheFirstSizeIsRaisedToOneLine) {
  EXPECT_EQ(button.GetSize(), (Size{80, 26}));
  button.SetDesiredSize(-5, 20);
  EXPECT_EQ(button.GetSize(), (Size{0, 20}));
}

TEST_F(ButtonTest, MayBeDestroyedByItsOwnHandler) {
  button.OnButton([this] { button.Destroy(); });
  Click(button);
  EXPECT_THAT(Texts(), testing::IsEmpty());
}

class CheckTest : public test::GuiTest {
 protected:
  CheckTest() {
    box.OnCheckBox([this] { seen.push_back(box.IsChecked()); });
  }

  CheckBox& box = window->Add<CheckBox>(Point{10, 10}, "mono");
  std::vector<bool> seen;
};

TEST_F(CheckTest, ATapTooQuickForARepaintFlipsEveryTime) {
  MoveTo(Middle(box));
  const MouseEvent tap{.Point = Middle(box)};
  for (int i = 0; i < 3; ++i) {
    Viewport().OnMouseDown.Fire(tap);
    Viewport().OnMouseUp.Fire(tap);
  }
  EXPECT_THAT(seen, testing::ElementsAre(true, false, true));
}

TEST_F(CheckTest, RepaintingDuringTheHoldFlipsNothingButComingBackDoes) {
  Press(Middle(box));
  box.SetForegroundColor(Red);
  Release(Middle(box));

  Press(Middle(box));
  MoveTo(kOutside);
  Release(Middle(box));
  EXPECT_THAT(seen, testing::ElementsAre(true, true));
}

TEST_F(CheckTest, RightClickOnlyFiresAndADisabledBoxDoesNothing) {
  Click(Middle(box), MouseButtonRight);
  box.Disable();
  Click(box);
  EXPECT_FALSE(box.IsChecked());
  box.SetChecked(true);
  EXPECT_THAT(seen, testing::ElementsAre(false));
}

TEST_F(CheckTest, ABoxGrowsWithItsFont) {
  const int width = box.GetSize().W;
  box.SetFont(theme.GetFont(zunt::BuiltinFont::DefaultFont, 24));
  Wait(1);
  EXPECT_GT(box.GetSize().W, width) << "the whole text stays readable";
}

TEST_F(CheckTest, CheckButtonShowsItsStateAndFitsItsText) {
  auto& button = window->Add<CheckButton>(Point{10, 50}, Size{200, 10}, "on air");
  EXPECT_EQ(button.GetSize(), (Size{200, 20}));
  button.SetCheckedColor(White);
  Click(button);
  EXPECT_EQ(ColorAt(Middle(button)), White);
  EXPECT_EQ(FindText("on air")->color, Gray20);
  button.SetText("off");
  EXPECT_EQ(button.GetSize(), (Size{3 * 7 + 35, 20}));
}

class RadioBoxTest : public test::GuiTest {
 protected:
  RadioBoxTest() {
    radio.SetChoices({"off", "soft", "hard"});
    radio.OnRadioBox([this] { seen.push_back(radio.GetStringSelection()); });
  }

  RadioBox& radio = window->Add<RadioBox>(Point{}, Size{300, 30}, AlignLeft, "clip");
  Stringlist seen;
};

TEST_F(RadioBoxTest, EveryChangeIsAnnouncedAlsoWhenReleasedOutside) {
  ClickText("hard");
  Drag(FindText("soft")->bounds.Mid(), kOutside);
  Drag(FindText("soft")->bounds.Mid(), kOutside);  // No change.
  Click(Point{2, 2});                              // Beside the choices.
  radio.Disable();
  ClickText("off");
  EXPECT_THAT(seen, testing::ElementsAre("hard", "soft", "soft"));
  EXPECT_EQ(radio.Selection(), 1);
}

TEST_F(RadioBoxTest, ASelectionThatIsNoChoiceHasNoText) {
  radio.SetStringSelection("Soft");
  EXPECT_EQ(radio.GetStringSelection(), "off");
  radio.SetSelection(3);
  EXPECT_EQ(radio.GetStringSelection(), "");
  radio.SetChoices({});
  EXPECT_EQ(radio.Selection(), -1);
  EXPECT_EQ(radio.GetStringSelection(), "");
}

TEST_F(RadioBoxTest, SizesItselfToItsChoicesUnlessFixed) {
  EXPECT_EQ(radio.GetSize(), (Size{11 * 7 + 3 * 24 + 10, 18 + 22 + 10}));
  radio.SetAlignment(VerticalAlign);
  radio.SetChoiceHeight(20);
  EXPECT_EQ(radio.GetSize(), (Size{3 * 7 + 24 + 30, 18 + 3 * 20 + 5}));

  radio.SetAlignment(HorizontalAlign);
  radio.SetChoiceWidth(80);
  radio.SetAutoSize(false);
  EXPECT_EQ(radio.GetSize(), (Size{300, 30 + 18}));
  Click(Point{162, 25});
  Click(Point{163, 25});
  EXPECT_THAT(seen, testing::ElementsAre("soft", "hard"));
}

}  // namespace
}  // namespace vexo::tovu
