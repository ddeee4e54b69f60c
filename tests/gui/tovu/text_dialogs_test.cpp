#include <random>

#include "gui/tovu/button.h"
#include "gui/tovu/date_picker.h"
#include "gui/tovu/message_box.h"
#include "gui/tovu/multiline_text_ctrl.h"
#include "gui/tovu/text_enter_dialog.h"
#include "gui/tovu/time_ctrl.h"
#include "libs/funcs/text.h"
#include "support/gui/gui_rig.h"
#include "support/manual_clock.h"

namespace vexo::tovu {
namespace {

using testing::Contains;
using testing::ElementsAre;

class TextDialogTest : public test::GuiTest {
 protected:
  // Lies under every dialog, none of which may let a click through.
  TextDialogTest() {
    window->Add<Button>(Point{250, 200}, Size{276, 200}).OnButton([] { ADD_FAILURE(); });
  }

  MessageBox& Message(bool question, std::string_view text = "Sure?") {
    auto& box = window->Add<MessageBox>(Point{}, Size{300, 200}, "ask", text, question);
    box.OnMessageBox([&] { log += box.Accept() ? "yes " : "no "; });
    return box;
  }
  DatePicker& Picker() {
    auto& picker = window->Add<DatePicker>(Point{250, 200}, Size{}, clock);
    picker.OnDate([&](const MouseEvent& event) { log += fmt::format("{} ", event.Value); });
    picker.OnDestroy([&] {
      log += "destroy ";
      picker.Destroy();
    });
    return picker;
  }
  static Point DayCell(int week, int weekday) { return {277 + 37 * weekday, 315 + 33 * week}; }

  test::ManualClock clock{{2026, 11, 18, 12, 0, 0, 0, 3600}};
  std::string log;
};

TEST_F(TextDialogTest, AMessageBoxAnswersOnlyThroughItsButtons) {
  const struct {
    bool question;
    Point press, release;
    std::string_view answer;
    bool stays = false;
  } kCases[] = {
      {true, {330, 350}, {330, 350}, "yes "},   {true, {330, 350}, {5, 5}, "yes "},
      {true, {470, 350}, {470, 350}, "no "},    {false, {370, 350}, {370, 350}, "no "},
      {true, {540, 210}, {540, 210}, ""},       {true, {5, 5}, {5, 5}, ""},
      {true, {400, 280}, {330, 350}, "", true}, {false, {330, 350}, {330, 350}, "", true},
  };
  for (const auto& c : kCases) {
    const WeakRef box = Message(c.question);
    Drag(c.press, c.release);
    EXPECT_EQ(std::exchange(log, {}), c.answer);
    EXPECT_EQ(bool{box}, c.stays);
    if (box) box->Destroy();
  }
}

TEST_F(TextDialogTest, AMessageOpenedByAClickStaysAndWrapsAnything) {
  const std::string word(56, 'x');  // Just fills the field.
  window->Add<Button>(Point{}, Size{50, 30}).OnButton([&] { Message(false, "a " + word + "yz"); });
  Click({5, 5});
  EXPECT_THAT(Texts(), ElementsAre("a s k ", "a\n" + word + "\nyz", "close"));
}

TEST_F(TextDialogTest, ANameIsEnteredAndTheListenerClosesTheDialog) {
  auto& dialog = window->Add<TextEnterDialog>(Point{}, Size{300, 200}, "Enter a name");
  dialog.SetCenter(true);
  dialog.OnTextEnterDialog([&] {
    if (dialog.Accept()) dialog.Destroy();
    log += fmt::format("{}:{} ", dialog.Accept(), dialog.Text());
  });
  Click({260, 260});
  Type("lost");
  Click({400, 285});
  Type("news");
  Key(KeyEnter);
  Click({535, 212});
  ClickText("OK");
  Wait(2000);
  EXPECT_EQ(log, "false:news true:news ");
  EXPECT_THAT(Texts(), ElementsAre());
}

TEST_F(TextDialogTest, TheCalendarStartsOnMondayWithTheNeighboursGreyed) {
  EXPECT_EQ(Picker().GetSize(), (Size{276, 342}));
  std::string days;
  for (const test::Drawn& drawn : Drawing()) {
    if (drawn.text.empty() || drawn.bounds.Min.Y < 300 || drawn.text == "now") continue;
    days += drawn.text + (drawn.color == Gray45 ? "- " : drawn.color == Gray15 ? "! " : " ");
  }
  EXPECT_THAT(days, testing::StartsWith("26- 27- 28- 29- 30- 31- 1 2 "));
  EXPECT_THAT(days,
              testing::EndsWith(" 18! 19 20 21 22 23 24 25 26 27 28 29 30 1- 2- 3- 4- 5- 6- "));
  EXPECT_THAT(Texts(), Contains("November 18, 2026"));

  for (const Point dead : {DayCell(-1, 6), DayCell(0, 5), DayCell(5, 1)}) Click(dead);
  Click(DayCell(0, 6));
  EXPECT_THAT(Texts(), Contains("November 1,  2026"));
  Wait(99);
  EXPECT_EQ(log, "");
  Wait(1);
  EXPECT_EQ(log, "1793487600 destroy ");  // Midnight, one hour east of Greenwich.
}

TEST_F(TextDialogTest, ADayIsDatedInTheMonthThatIsShown) {
  auto& picker = Picker();
  Click({250 + 15, 250});   // The month's minus.
  Click({250 + 260, 250});  // The year's plus.
  Click(DayCell(1, 0));
  EXPECT_THAT(Texts(), Contains("October 4,  2027"));
  ClickText("now");
  EXPECT_THAT(Texts(), testing::IsSupersetOf({"November", "2026"}));
  Click(DayCell(1, 0));
  EXPECT_EQ(DateText(picker.GetDate().GetDate()), "November 2, 2026");

  Click({5, 5});
  Wait(1000);
  EXPECT_EQ(log, "destroy ") << "a release outside cancels the pick";
}

// The sanitizers see the rest.
TEST_F(TextDialogTest, RandomInputLeavesValidTextsAndNothingBehind) {
  window->Children()[0]->Destroy();
  std::vector<MultilineTextCtrl*> fields;
  for (const TextAlign mode : {LINEWRAP, SINGLELINE, PASSWORD, NOWRAP}) {
    const Point position{100 * static_cast<int>(fields.size()), 0};
    fields.push_back(&window->Add<MultilineTextCtrl>(position, Size{90, 90}, "a b\n\nc", mode));
  }
  auto& line = window->Add<TextCtrl>(Point{0, 100}, Size{60, 90});
  auto& time = window->Add<TimeCtrl>(Point{100, 100}, Size{40, 90});
  std::mt19937 random(7);
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  const auto anywhere = [&] { return Point{below(420), below(2) ? below(200) : below(560)}; };
  const std::vector<std::function<void()>> rare = {
      [&] { Message(below(2)); },
      [&] { Picker(); },
      [&] { fields[below(4)]->SetText(below(2) ? "" : "é\nlonger than the field"); },
      [&] { line.SetText("x"), time.SetTicks(below(100'000)); },
  };
  constexpr KeyboardKey kShortcuts[] = {KeyC, KeyV, KeyX, KeyZ};
  for (int step = 0; step < 6000; ++step) {
    const int dice = below(40);
    const auto editing_key = static_cast<KeyboardKey>(static_cast<int>(KeyEnter) + below(13));
    if (dice == 0) rare[below(4)]();
    if (dice == 1) Press(anywhere(), static_cast<MouseButton>(below(3)));
    if (dice == 2) Drag(anywhere(), anywhere());
    if (dice == 3) Wheel(anywhere(), below(3) - 1);
    if (dice == 4) Wait(below(800));
    if (dice >= 5 && dice < 9) Click(anywhere());
    if (dice >= 9 && dice < 13) Key(kShortcuts[below(4)], ModControl);
    if (dice >= 13 && dice < 32) Key(editing_key, below(2) ? ModShift : ModNone);
    if (dice >= 32) Type(below(2) ? "wörd" : "€ ");
  }
  Click({799, 599});
  EXPECT_EQ(window->Children().size(), 6u);
  for (const auto* field : fields) EXPECT_EQ(ToUtf8(ToUtf32(field->Text())), field->Text());
  EXPECT_THAT(fields[1]->Text() + fields[2]->Text(), testing::Not(testing::HasSubstr("\n")));
}

}  // namespace
}  // namespace vexo::tovu
