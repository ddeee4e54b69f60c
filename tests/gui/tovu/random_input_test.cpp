#include <functional>
#include <random>

#include "gui/tovu/button.h"
#include "gui/tovu/check_box.h"
#include "gui/tovu/check_button.h"
#include "gui/tovu/choice_button.h"
#include "gui/tovu/choice_selector.h"
#include "gui/tovu/display_ctrl.h"
#include "gui/tovu/notebook.h"
#include "gui/tovu/panel.h"
#include "gui/tovu/parts/popup.h"
#include "gui/tovu/radio_box.h"
#include "support/gui/gui_rig.h"

namespace vexo::tovu {
namespace {

// Widgets of any size come and go, also from their own handlers, under a restless user. What goes
// wrong here is for the sanitizers and the recording canvas to find.
class RandomInputTest : public test::GuiTest {
 protected:
  int Below(int limit) { return static_cast<int>(random_() % limit); }
  Point AnyPoint() { return {Below(200), Below(120)}; }

  template <typename T, typename... Args>
  T& Make(Args... args) {
    return window->Add<T>(AnyPoint(), Size{Below(160), Below(70)}, args...);
  }

  void MayDestroy(Event<>& event, Control& control) {
    event([this, &control] {
      ++events;
      if (Below(4) == 0) control.Destroy();
    });
  }

  void AddWidget() {
    const std::function<void()> makers[] = {
        [&] {
          auto& button = Make<Button>("ok");
          MayDestroy(button.OnButton, button);
        },
        [&] {
          auto& check = Make<CheckButton>("on");
          MayDestroy(check.OnCheck, check);
        },
        [&] {
          auto& stepper = Make<ChoiceButton>();
          stepper.SetStepRange(Below(20), Below(20), Below(3));
          MayDestroy(stepper.OnChoiceButton, stepper);
        },
        [&] {
          auto& selector = Make<ChoiceSelector>(SELECTION_STRING);
          selector.SetStringChoices(Stringlist(Below(4), "entry"));
          MayDestroy(selector.OnChoiceSelector, selector);
        },
        [&] {
          auto& display = Make<DisplayCtrl>(std::string(Below(200), 'x'), TextAlign(Below(3)));
          display.SetVerticalScrollBar(Below(40));
          MayDestroy(display.OnDisplayCtrlLeft, display);
        },
        [&] {
          auto& radio = Make<RadioBox>();
          radio.SetChoices(Stringlist(Below(4), "choice"));
          MayDestroy(radio.OnRadioBox, radio);
        },
        [&] {
          auto& book = Make<Notebook2>(25);
          for (int tab = Below(5); tab > 0; --tab) {
            NotebookPage page(*window);
            page.Add<CheckBox>(AnyPoint(), "page");
            book.AddPage(std::to_string(tab), page);
          }
          MayDestroy(book.OnChanged, book);
        },
        [&] {
          auto& popup = Make<Popup<Panel>>("pop-up");
          MayDestroy(popup.Add<Button>(Point{}, Size{40, 20}).OnButton, popup);
          MayDestroy(popup.OnDestroy, popup);
        },
    };
    makers[Below(std::size(makers))]();
  }

  int events = 0;

 private:
  std::mt19937 random_{1};
};

TEST_F(RandomInputTest, NothingThatTheUserDoesBreaksAWidget) {
  const auto any_widget = [&] { return window->Children()[Below(window->Children().size())]; };
  const std::function<void()> actions[] = {
      [&] { Click(AnyPoint()); },
      [&] { Drag(AnyPoint(), AnyPoint()); },
      [&] { Press(AnyPoint(), MouseButton(Below(3))); },
      [&] { Release(AnyPoint(), MouseButton(Below(3))); },
      [&] { MoveTo(AnyPoint()); },
      [&] { Wheel(Viewport().pointer, Below(3) - 1); },
      [&] { Key(KeyboardKey(Below(static_cast<int>(KeyLast)))); },
      [&] { Wait(Below(800)); },
      [&] { Below(4) == 0 ? any_widget()->Disable() : any_widget()->Enable(); },
      [&] { any_widget()->SetVisible(Below(4) != 0); },
      [&] { any_widget()->SetDesiredSize(Below(160), Below(70)); },
      [&] { any_widget()->Destroy(); },
  };
  for (int step = 0; step < 10'000; ++step) {
    while (window->Children().size() < 10) AddWidget();
    actions[Below(std::size(actions))]();
  }
  EXPECT_GT(events, 300) << "the input hardly reached the widgets";
}

}  // namespace
}  // namespace vexo::tovu
