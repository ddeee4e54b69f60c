#include <functional>
#include <random>

#include "gui/tovu/button.h"
#include "gui/tovu/check_box.h"
#include "gui/tovu/check_button.h"
#include "gui/tovu/choice_button.h"
#include "gui/tovu/choice_selector.h"
#include "gui/tovu/date_picker.h"
#include "gui/tovu/display_ctrl.h"
#include "gui/tovu/file_search.h"
#include "gui/tovu/image.h"
#include "gui/tovu/list_ctrl.h"
#include "gui/tovu/listitem_dialog.h"
#include "gui/tovu/menu.h"
#include "gui/tovu/message_box.h"
#include "gui/tovu/multiline_text_ctrl.h"
#include "gui/tovu/notebook.h"
#include "gui/tovu/panel.h"
#include "gui/tovu/parts/popup.h"
#include "gui/tovu/plot_ctrl.h"
#include "gui/tovu/radio_box.h"
#include "gui/tovu/report_ctrl.h"
#include "gui/tovu/static_box.h"
#include "gui/tovu/static_line.h"
#include "gui/tovu/static_text.h"
#include "gui/tovu/text_ctrl.h"
#include "gui/tovu/text_enter_dialog.h"
#include "gui/tovu/text_label.h"
#include "gui/tovu/time_ctrl.h"
#include "gui/tovu/vu_meter.h"
#include "libs/funcs/text.h"
#include "support/gui/gui_rig.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

namespace vexo::tovu {
namespace {

// Every widget of the library comes and goes, also from its own handlers, and opens pop-ups, under
// a restless user. What goes wrong here is for the sanitizers and the recording canvas to find.
class RandomInputTest : public test::GuiTest {
 protected:
  RandomInputTest() {
    for (const char* name : {"A/x.wav", "b/y.mp3", "z.wav", "B.mp3", "x.txt"}) {
      folder_.Write(name, "");
    }
  }

  int Below(int limit) { return static_cast<int>(random_() % limit); }
  // Mostly where the small widgets are, sometimes anywhere, where dialogs open.
  Point AnyPoint() {
    return Below(4) ? Point{Below(200), Below(120)} : Point{Below(800), Below(600)};
  }
  Size AnySize() { return {Below(160), Below(70)}; }
  Stringlist Texts(int most) {
    return Stringlist(Below(most + 1), Below(2) ? "entry" : "långt nog för att klippas");
  }

  template <typename T, typename... Args>
  T& Make(Args... args) {
    return window->Add<T>(AnyPoint(), AnySize(), args...);
  }

  template <typename... Args>
  void MayDestroy(Event<Args...>& event, Control& control) {
    event([this, &control] {
      ++events;
      if (Below(4) == 0) control.Destroy();
    });
  }

  // Like the application's handlers: the event opens a pop-up at the pointer.
  template <typename... Args>
  void MayOpenPopup(Event<Args...>& event) {
    event([this] {
      ++events;
      if (Below(2) == 0) {
        auto& menu = window->Add<Menu>(Viewport().pointer, Size{90, 0});
        menu.SetChoices(Texts(30));
        menu.DisableChoice(Below(4) - 1);
        menu.SetDivider(Below(4) - 1);
        MayDestroy(menu.OnMenu, menu);
      } else {
        auto& list = window->Add<ListCtrl>(Viewport().pointer, Size{90, 0});
        list.SetChoices(Texts(30));
        list.OnDestroy([&list] { list.Destroy(); });
        MayDestroy(list.OnListCtrl, list);
      }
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
          auto& check = window->Add<CheckBox>(AnyPoint(), "box");
          MayOpenPopup(check.OnCheckBox);
        },
        [&] {
          auto& stepper = Make<ChoiceButton>();
          stepper.SetStepRange(Below(20), Below(20), Below(3));
          MayDestroy(stepper.OnChoiceButton, stepper);
        },
        [&] {
          auto& selector = Make<ChoiceSelector>(SELECTION_STRING);
          selector.SetStringChoices(Texts(4));
          MayDestroy(selector.OnChoiceSelector, selector);
        },
        [&] {
          auto& display = Make<DisplayCtrl>(std::string(Below(200), 'x'), TextAlign(Below(3)));
          display.SetVerticalScrollBar(Below(40));
          MayDestroy(display.OnDisplayCtrlLeft, display);
        },
        [&] {
          auto& radio = Make<RadioBox>();
          radio.SetChoices(Texts(4));
          MayDestroy(radio.OnRadioBox, radio);
        },
        [&] {
          auto& book = Make<Notebook2>(25);
          for (int tab = Below(5); tab > 0; --tab) {
            NotebookPage page(*window);
            page.Add<CheckBox>(AnyPoint(), "page");
            page.Add<TextCtrl>(AnyPoint(), AnySize(), "on a page");
            book.AddPage(std::to_string(tab), page);
          }
          MayDestroy(book.OnChanged, book);
        },
        [&] {
          auto& popup = Make<Popup<Panel>>("pop-up");
          MayDestroy(popup.Add<Button>(Point{}, Size{40, 20}).OnButton, popup);
          MayDestroy(popup.OnDestroy, popup);
        },
        [&] {
          auto& panel = Make<Panel>("panel");
          panel.Add<StaticText>(Point{Below(20), Below(20)}, "static");
          MayOpenPopup(panel.Add<Button>(Point{Below(20), Below(20)}, Size{40, 20}).OnButton);
        },
        [&] { Make<StaticBox>("frame"); },
        [&] { Make<StaticLine>(); },
        [&] { window->Add<StaticText>(AnyPoint(), "static\ntext"); },
        [&] { Make<TextLabel>("label"); },
        [&] {
          Make<Image>().SetImage({{4, 4}, std::vector<uint8_t>(64, 200)});
        },
        [&] {
          std::vector<double> values(Below(5));
          for (double& value : values) value = (Below(5) - 2) / 2.0 / (Below(3) == 0 ? 0 : 1);
          Make<PlotCtrl>().DrawValues(values);
        },
        [&] {
          auto& meter = Make<VuMeter>(Below(2) ? VerticalAlign : HorizontalAlign);
          meter.SetRange(Below(40));
          meter.SetValue(Below(50));
          if (Below(2)) meter.SetGrid();
        },
        [&] {
          auto& report = Make<ReportCtrl>(Below(2) == 0);
          report.AddColumn("name", -1);
          report.AddColumn("time", Below(60), AlignRight);
          for (int row = Below(40); row > 0; --row) {
            report.AddStringItem({"row " + std::to_string(row), "0:0" + std::to_string(row)});
            report.SetItemBarInit(row, Below(10), Below(10));
          }
          report.DeleteItem(Below(10) - 1);
          MayOpenPopup(report.OnReportMouseUpRight);
          MayDestroy(report.OnReportMouseUpLeft, report);
          MayDestroy(report.OnReportDClick, report);
        },
        [&] {
          auto& list = Make<ListCtrl>();
          list.SetChoices(Texts(20));
          list.OnDestroy([&list] { list.Destroy(); });
          MayOpenPopup(list.OnListCtrl);
        },
        [&] {
          auto& menu = Make<Menu>();
          menu.SetChoices(Texts(20));
          if (Below(2)) menu.DisableDestroy();
          menu.TriggerSelection(Below(5) - 1);
          MayOpenPopup(menu.OnMenu);
        },
        [&] {
          auto& dialog = window->Add<ListitemDialog>(AnyPoint(), Size{240, 200}, "pick");
          dialog.SetChoices(Texts(15));
          dialog.SetSelection(Below(5) - 1);
          MayDestroy(dialog.OnListitemDialog, dialog);
        },
        [&] {
          auto& chooser = window->Add<FileSearch>(
              Size{420, 300}, folder_.Path(Below(2) ? "" : "z.wav"), Stringlist{"wav", "mp3"});
          if (Below(2)) chooser.DirOnly(true);
          chooser.OnDestroy([&chooser] { chooser.Destroy(); });
        },
        [&] {
          auto& field =
              Make<MultilineTextCtrl>("some\ntext", TextAlign(Below(3) == 2 ? 4 : Below(3)));
          field.SetMaxLength(Below(3) * 8);
          MayDestroy(field.OnText, field);
        },
        [&] {
          auto& field = Make<TextCtrl>("line");
          MayDestroy(field.OnText, field);
        },
        [&] {
          auto& time = Make<TimeCtrl>();
          time.SetTicks(Below(100'000));
          MayDestroy(time.OnTimeCtrl, time);
        },
        [&] {
          auto& dialog = window->Add<TextEnterDialog>(AnyPoint(), Size{240, 140}, "name");
          MayDestroy(dialog.OnTextEnterDialog, dialog);
        },
        [&] {
          auto& box =
              window->Add<MessageBox>(AnyPoint(), Size{260, 160}, "ask", "Sure?", Below(2) == 0);
          box.SetCenter(Below(2) == 0);
          MayOpenPopup(box.OnMessageBox);
        },
        [&] {
          auto& picker = window->Add<DatePicker>(AnyPoint(), Size{}, clock_);
          MayDestroy(picker.OnDate, picker);
          picker.OnDestroy([&picker] { picker.Destroy(); });
        },
    };
    makers[Below(std::size(makers))]();
  }

  int events = 0;

 private:
  std::mt19937 random_{1};
  test::ManualClock clock_;
  test::TempDir folder_;
};

TEST_F(RandomInputTest, NothingThatTheUserDoesBreaksAWidgetOrOutlivesIt) {
  const auto window_listeners = [&] {
    return window->OnMouseUp.ListenerCount() + window->OnMouseMove.ListenerCount() +
           window->OnKeyDown.ListenerCount() + window->OnKeyUp.ListenerCount() +
           window->OnKeyStroke.ListenerCount() + window->OnKeyRepeat.ListenerCount();
  };
  const size_t own_listeners = window_listeners();

  const auto any_widget = [&] {
    return window->Children()[Below(static_cast<int>(window->Children().size()))];
  };
  const auto any_key = [&] { return KeyboardKey(Below(static_cast<int>(KeyLast))); };
  constexpr KeyboardModifier kModifiers[] = {ModNone, ModNone, ModShift, ModControl};
  const std::function<void()> actions[] = {
      [&] { Click(AnyPoint()); },
      [&] { Click(AnyPoint(), MouseButtonRight); },
      [&] { Drag(AnyPoint(), AnyPoint()); },
      [&] { Press(AnyPoint(), MouseButton(Below(3))); },
      [&] { Release(AnyPoint(), MouseButton(Below(3))); },
      [&] { MoveTo(AnyPoint()); },
      [&] { Wheel(Viewport().pointer, Below(3) - 1); },
      [&] { Key(any_key(), kModifiers[Below(4)]); },
      [&] { KeyRepeat(any_key(), kModifiers[Below(4)]); },
      [&] { Type(Below(2) ? "Zoë!" : "12:34 "); },
      [&] { Wait(Below(800)); },
      [&] { Below(4) == 0 ? any_widget()->Disable() : any_widget()->Enable(); },
      [&] { any_widget()->SetVisible(Below(4) != 0); },
      [&] { any_widget()->SetDesiredSize(Below(160), Below(70)); },
      [&] { any_widget()->Destroy(); },
      [&] {
        window->SetWindowSize({300 + Below(500), 200 + Below(400)});
      },
  };
  for (int step = 0; step < 100'000; ++step) {
    while (window->Children().size() < 12) AddWidget();
    actions[Below(std::size(actions))]();
  }
  EXPECT_GT(events, 1500) << "the input hardly reached the widgets";

  while (!window->Children().empty()) window->Children().front()->Destroy();
  Wait(1000);
  EXPECT_EQ(window_listeners(), own_listeners) << "a widget that is gone still listens";
}

}  // namespace
}  // namespace vexo::tovu
