#include "gui/tovu/multiline_text_ctrl.h"
#include "gui/tovu/text_ctrl.h"
#include "gui/tovu/time_ctrl.h"
#include "gui/tovu/time_texts.h"
#include "support/gui/gui_rig.h"

namespace vexo::tovu {
namespace {

using testing::ElementsAre;

// Characters are 7 wide and rows 22 high; a field holds 13 characters and 3 rows.
class TextFieldTest : public test::GuiTest {
 protected:
  static Point Cell(int row, int col) { return {2 + 7 * col, 22 * row + 10}; }

  MultilineTextCtrl& Field(std::string_view text, TextAlign mode = SINGLELINE) {
    const Size size{100, mode == LINEWRAP ? 68 : 26};
    return Focused(window->Add<MultilineTextCtrl>(Point{}, size, text, mode));
  }
  template <typename T>
  T& Focused(T& field) {
    Wait(300);
    Click(Cell(0, 0));
    Wait(300);
    return field;
  }
  void Keys(std::initializer_list<KeyboardKey> keys, KeyboardModifier modifier = ModNone) {
    for (const KeyboardKey key : keys) Key(key, modifier);
  }
  bool CaretShows() {
    return std::ranges::count(Drawing(), test::Drawn::Kind::kLines, &test::Drawn::kind) == 1;
  }
};

TEST_F(TextFieldTest, EditsWholeCharactersAndCountsTheLimitInBytes) {
  auto& field = Field("");
  int edits = 0;
  field.OnText([&] { ++edits; });
  Type("Zo\të!");
  EXPECT_EQ(field.Text(), "Zoë!");
  Keys({KeyBackspace, KeyBackspace, KeyDelete, KeyEnter});
  EXPECT_EQ(field.Text(), "Zo");
  EXPECT_EQ(edits, 6);

  field.SetMaxLength(5);
  field.SetCapitals(true);
  Type("ééab");
  EXPECT_EQ(field.Text(), "ZoÉA");
  Drag(Cell(0, 0), Cell(0, 2));
  Type("x");
  EXPECT_EQ(field.Text(), "XÉA") << "a full field takes typing over a selection";
}

TEST_F(TextFieldTest, APasswordShowsAsStarsAndGoesNowhereElse) {
  auto& hidden = Field("");
  hidden.Hide();
  auto& covered = Field("");
  auto& password = Field("", PASSWORD);
  Type("pä55");
  EXPECT_THAT(Texts(), ElementsAre("****"));
  EXPECT_EQ(password.Text(), "pä55");
  EXPECT_EQ(hidden.Text() + covered.Text(), "");

  Key(KeyBackspace);
  password.SetText("other");
  Key(KeyZ, ModControl);
  EXPECT_EQ(password.Text(), "other");
}

TEST_F(TextFieldTest, TheCaretBlinksOnlyWhileTheFieldHasTheFocus) {
  auto& field = Field("text");
  const std::function<void()> ways_to_leave[] = {
      [&] { Key(KeyEscape); },
      [&] {
        Click({400, 400});
      },
      [&] { field.Disable(), field.Enable(); },
      [&] { field.Hide(), field.Show(); },
      [&] { window->Hide(), window->Show(); },
  };
  for (const auto& leave : ways_to_leave) {
    Focused(field);
    EXPECT_TRUE(CaretShows());
    Wait(400);
    EXPECT_FALSE(CaretShows());
    leave();
    Type("x");
    const int frames = Viewport().frames;
    Wait(5000);
    EXPECT_EQ(Viewport().frames, frames);
  }
  EXPECT_EQ(field.Text(), "text");
}

TEST_F(TextFieldTest, WrappingNeverChangesTheText) {
  auto& field = Field("", LINEWRAP);
  Type("first second third");
  EXPECT_THAT(Texts(), ElementsAre("first second ", "third"));
  Keys({KeyboardKey::KeyUp, KeyEnd});
  Type("x");
  Keys({KeyBackspace, KeyboardKey::KeyUp, KeyHome});
  Type("ab");
  EXPECT_EQ(field.Text(), "abfirst second third");
  EXPECT_THAT(Texts(), ElementsAre("abfirst ", "second ", "third"));
}

TEST_F(TextFieldTest, ADraggedSelectionIsRemovedExactly) {
  const struct {
    Point from, to;
    KeyboardKey key;
    KeyboardModifier modifier;
    std::string_view left;
  } kCases[] = {
      {Cell(0, 0), Cell(0, 5), KeyBackspace, ModNone, "| world\nsecond\nthird"},
      {Cell(1, 4), Cell(1, 2), KeyX, ModControl, "hello world\nse|nd\nthird"},
      {Cell(0, 2), Cell(2, 3), KeyDelete, ModNone, "he|rd"},
      {Cell(2, 3), Cell(0, 2), KeyBackspace, ModNone, "he|rd"},
      {Cell(0, 6), Cell(0, 9), KeyLeft, ModNone, "hello |ld\nsecond\nthird"},
  };
  auto& field = Field("", LINEWRAP);
  for (const auto& c : kCases) {
    field.SetText("hello world\nsecond\nthird");
    Wait(300);
    Drag(c.from, c.to, 1);
    Key(c.key, c.modifier);
    Type("|");
    EXPECT_EQ(field.Text(), c.left);
  }
}

TEST_F(TextFieldTest, ADoubleClickSelectsAWordAndADragMayEndOutside) {
  auto& field = Field("one two.six");
  Click(Cell(0, 5));
  Click(Cell(0, 5));
  Type("2");
  EXPECT_EQ(field.Text(), "one 2.six");
  Wait(300);
  Drag(Cell(0, 5), Cell(0, 20));
  Key(KeyDelete);
  EXPECT_EQ(field.Text(), "one 2");
}

TEST_F(TextFieldTest, CopiesPastesAndUndoes) {
  for (const auto& [mode, pasted] : {std::pair{SINGLELINE, "abababcd"}, {LINEWRAP, "ab\nababcd"}}) {
    auto& field = Field("abcd", mode);
    Keys({KeyRight, KeyRight}, ModShift);
    Keys({KeyC, KeyV}, ModControl);
    Key(KeyHome);
    Key(KeyInsert, ModControl);
    EXPECT_EQ(field.Text(), pasted);
    Keys({KeyZ, KeyZ, KeyZ}, ModControl);
    Type("|");
    EXPECT_EQ(field.Text(), "ab|cd");
  }
}

TEST_F(TextFieldTest, SplitsAndJoinsLines) {
  auto& field = Field("abcdef\nxyz\n ", LINEWRAP);
  Keys({KeyEnd, KeyDelete, KeyboardKey::KeyDown, KeyEnter});
  EXPECT_EQ(field.Text(), "abcdef\nxy\nz\n ");
  Key(KeyBackspace);
  EXPECT_EQ(field.Text(), "abcdef\nxyz");
}

TEST_F(TextFieldTest, ScrollsByCaretWheelAndSlider) {
  Field("0\n1\n2\n3\n4\n5\n6", LINEWRAP);
  Keys({KeyboardKey::KeyDown, KeyboardKey::KeyDown, KeyboardKey::KeyDown});
  EXPECT_THAT(Texts(), ElementsAre("1", "2", "3"));
  Key(KeyPageDown);
  EXPECT_THAT(Texts(), ElementsAre("4", "5", "6"));
  Wheel(Cell(0, 0), 1);
  EXPECT_THAT(Texts(), ElementsAre("3", "4", "5"));
  Drag({98, 45}, {98, 2});
  EXPECT_THAT(Texts(), ElementsAre("0", "1", "2"));
}

TEST_F(TextFieldTest, ATextCtrlReplacesItsSelectionAndFollowsTheCaret) {
  auto& field = Focused(window->Add<TextCtrl>(Point{}, Size{100, 24}, "héllo"));
  Keys({KeyRight, KeyRight, KeyRight}, ModShift);
  Type("X");
  EXPECT_EQ(field.Text(), "Xlo");
  Type("0123456789abcdef");
  EXPECT_THAT(Texts(), ElementsAre("3456789abcdeflo"));
  Key(KeyHome);
  EXPECT_THAT(Texts(), ElementsAre(field.Text()));

  Click(Cell(0, 3));
  Click(Cell(0, 3));
  Key(KeyBackspace);
  field.SetMaxLength(3);
  Type("abcd");
  Key(KeyLeft);
  Type("x");
  EXPECT_EQ(field.Text(), "abxc") << "the limit is on the caret";
}

TEST_F(TextFieldTest, ATimeIsOverwrittenAroundItsSeparators) {
  auto& field = Focused(window->Add<TimeCtrl>(Point{}, Size{100, 24}));
  Type("123456");
  EXPECT_THAT(Texts(), ElementsAre("12:34,5"));
  EXPECT_EQ(field.Ticks(), 7545);

  field.ShowSeconds();
  field.SetTicks(90);
  Key(KeyHome);
  Type("1530");
  EXPECT_EQ(field.Ticks(), 930);
  Keys({KeyLeft, KeyLeft, KeyDelete, KeyBackspace});
  EXPECT_THAT(Texts(), ElementsAre("10:30"));
  Keys({KeyEnd, KeyBackspace, KeyBackspace, KeyBackspace, KeyBackspace});
  EXPECT_THAT(Texts(), ElementsAre("00:00"));

  field.SetTicks(6000);
  Type("1234");
  EXPECT_THAT(Texts(), ElementsAre("123:40"));
}

TEST(TimeTexts, WriteAndReadDurations) {
  EXPECT_EQ(SecToStr(90), "01:30");
  EXPECT_EQ(TsecToTstr(905), "01:30,5");
  for (const auto& [text, seconds] : {std::pair{"01:30", 90}, {":30", 30}, {"45", 45}, {"", 0}}) {
    EXPECT_EQ(StrToSec(text), seconds) << text;
  }
  for (const auto& [text, tenths] :
       {std::pair{"01:30,5", 905}, {"01:30", 630}, {"1:2:3", 602}, {"2:", 1200}}) {
    EXPECT_EQ(TstrToTsec(text), tenths) << text;
  }
}

}  // namespace
}  // namespace vexo::tovu
