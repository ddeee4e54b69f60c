#include <gmock/gmock.h>

#include <atomic>
#include <memory>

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
#include "support/manual_clock.h"
#include "support/screen/live_gui.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace vexo::tovu {
namespace {

using namespace std::chrono_literals;
using test::Area;
using test::LiveGui;
using test::Pixel;
using test::Screenshot;

// One widget of the gallery: how to make it, and where in it the user points and presses, as a
// share of its width and height.
struct Exhibit {
  std::string name;
  std::function<Control&(Window&)> make;
  double x = 0.5, y = 0.5;
  bool dims_when_disabled = true;
};

Stringlist Numbered(std::string_view what, int count) {
  Stringlist texts;
  for (int i = 1; i <= count; ++i) texts.push_back(fmt::format("{} {}", what, i));
  return texts;
}

std::vector<Exhibit> Exhibits(const Clock& clock, const std::string& folder) {
  return {
      {"button",
       [](Window& w) -> Control& {
         return w.Add<Button>(Point{10, 10}, Size{100, 30}, "shutdown");
       }},
      {"check box",
       [](Window& w) -> Control& {
         return w.Add<CheckBox>(Point{130, 15}, "limiter");
       },
       0.1},
      {"check button",
       [](Window& w) -> Control& {
         return w.Add<CheckButton>(Point{240, 10}, Size{110, 30}, "stereo");
       }},
      {"stepper",
       [](Window& w) -> Control& {
         auto& stepper = w.Add<ChoiceButton>(Point{370, 10}, Size{130, 30});
         stepper.SetStepRange(-10, 10, 1);
         return stepper;
       },
       0.9},
      {"list stepper",
       [](Window& w) -> Control& {
         auto& selector = w.Add<ChoiceSelector>(Point{520, 10}, Size{150, 30}, SELECTION_STRING);
         selector.SetStringChoices({"Januari", "Februari", "March"});
         return selector;
       },
       0.1},
      {"text label",
       [](Window& w) -> Control& {
         return w.Add<TextLabel>(Point{690, 10}, Size{130, 30}, "Ready.");
       }},
      {"static text",
       [](Window& w) -> Control& {
         return w.Add<StaticText>(Point{840, 15}, "Input gain");
       },
       0.5, 0.5, false},
      {"frame",
       [](Window& w) -> Control& {
         return w.Add<StaticBox>(Point{960, 10}, Size{160, 60}, "Output");
       },
       0.5, 0.5, false},
      {"line",
       [](Window& w) -> Control& {
         return w.Add<StaticLine>(Point{1140, 30}, Size{150, 3});
       },
       0.5, 0.5, false},
      {"image",
       [](Window& w) -> Control& {
         auto& image = w.Add<Image>(Point{1310, 10}, Size{32, 32});
         std::vector<uint8_t> pixels;
         for (int i = 0; i < 32 * 32; ++i)
           pixels.insert(pixels.end(), {255, uint8_t(i / 4), 0, 255});
         image.SetImage({{32, 32}, pixels});
         return image;
       },
       0.5, 0.5, false},
      {"symbol buttons",
       [](Window& w) -> Control& {
         auto& panel = w.Add<Panel>(Point{1360, 10}, Size{100, 34});
         for (const auto& [x, symbol] :
              {std::pair{0, SIGN_OPEN}, {34, SIGN_CROSS}, {68, SIGN_CALENDAR}}) {
           panel.Add<Button>(Point{x, 0}, Size{32, 32}).SetSymbol(symbol);
         }
         return panel;
       },
       0.5, 0.5, false},
      {"display",
       [](Window& w) -> Control& {
         auto& display = w.Add<DisplayCtrl>(
             Point{10, 90}, Size{200, 90},
             "A line of text that wraps inside the display, and more lines below it, so that "
             "it has to scroll: one two three four five six seven eight nine ten.",
             LINEWRAP);
         display.SetVerticalScrollBar(8);
         return display;
       }},
      {"radio box",
       [](Window& w) -> Control& {
         auto& radio = w.Add<RadioBox>(Point{230, 90}, Size{200, 90});
         radio.SetChoices({"FM", "AM", "line"});
         return radio;
       },
       0.1, 0.5},
      {"panel",
       [](Window& w) -> Control& {
         auto& panel = w.Add<Panel>(Point{450, 90}, Size{200, 90}, "Panel");
         panel.Add<Button>(Point{20, 30}, Size{80, 26}, "inside");
         return panel;
       },
       0.3, 0.45},
      {"notebook",
       [](Window& w) -> Control& {
         auto& book = w.Add<Notebook2>(Point{670, 90}, Size{300, 120}, 25);
         for (const char* tab : {"Inputs", "Outputs", "RDS"}) {
           NotebookPage page(w);
           page.Add<CheckBox>(Point{20, 40}, std::string("on ") + tab);
           book.AddPage(tab, page);
         }
         return book;
       },
       0.4, 0.1},
      {"plot",
       [](Window& w) -> Control& {
         auto& plot = w.Add<PlotCtrl>(Point{990, 90}, Size{200, 90});
         std::vector<double> values;
         for (int i = 0; i < 100; ++i) values.push_back(0.8 * std::sin(i / 8.0) + 0.01);
         plot.DrawValues(values);
         plot.SetGrid(4, 2);
         return plot;
       },
       0.5, 0.5, false},
      {"vertical meter",
       [](Window& w) -> Control& {
         auto& meter = w.Add<VuMeter>(Point{1210, 90}, Size{24, 110}, VerticalAlign);
         meter.SetTripleColor();
         meter.SetValue(95);
         meter.SetPeak(97);
         return meter;
       },
       0.5, 0.5, false},
      {"horizontal meter",
       [](Window& w) -> Control& {
         auto& meter = w.Add<VuMeter>(Point{1250, 90}, Size{200, 20}, HorizontalAlign);
         meter.SetRange(20);
         meter.SetGrid();
         meter.SetValue(12);
         return meter;
       },
       0.5, 0.5, false},
      {"report",
       [](Window& w) -> Control& {
         auto& report = w.Add<ReportCtrl>(Point{10, 230}, Size{330, 180});
         report.AddColumn("title", -1);
         report.AddColumn("length", 60, AlignRight);
         for (int i = 0; i < 30; ++i) {
           report.AddStringItem(
               {fmt::format("Song number {} with a long name", i), "3:2" + std::to_string(i % 10)});
         }
         report.SetItemBarInit(1, 100, 40);
         report.Select(2);
         report.SetItemBackgroundColor(3, Yellow70);
         return report;
       },
       0.3, 0.3},
      {"list",
       [](Window& w) -> Control& {
         auto& list = w.Add<ListCtrl>(Point{360, 230}, Size{150, 0});
         list.SetChoices({"fixed", "random", "", "a text too wide for the list", "Zoë", "six",
                          "seven", "eight", "nine", "ten", "eleven"});
         list.SetSelection(1);
         return list;
       },
       0.4, 0.2},
      {"menu",
       [](Window& w) -> Control& {
         auto& menu = w.Add<Menu>(Point{530, 230}, Size{140, 0});
         menu.SetChoices({"Open", "Save", "Presets", "Disabled", "Quit"});
         menu.DisableChoice(3);
         menu.SetDivider(2);
         menu.SetSelection(0);
         return menu;
       },
       0.4, 0.3, false},
      {"text field",
       [](Window& w) -> Control& {
         return w.Add<MultilineTextCtrl>(Point{690, 230}, Size{200, 100},
                                         "Several lines of text that wrap at the edge.\nZoë!",
                                         LINEWRAP);
       }},
      {"password",
       [](Window& w) -> Control& {
         return w.Add<MultilineTextCtrl>(Point{910, 230}, Size{150, 30}, "pä55", PASSWORD);
       }},
      {"text control",
       [](Window& w) -> Control& {
         return w.Add<TextCtrl>(Point{910, 280}, Size{150, 30}, "C201");
       }},
      {"time field",
       [](Window& w) -> Control& {
         return w.Add<TimeCtrl>(Point{910, 330}, Size{100, 30}, "01:30,5");
       }},
      {"file chooser",
       [folder](Window& w) -> Control& {
         auto& chooser = w.Add<FileSearch>(Size{500, 330}, folder, Stringlist{"wav", "mp3"});
         chooser.SetPosition(10, 440);
         return chooser;
       },
       0.5, 0.3},
      {"list dialog",
       [](Window& w) -> Control& {
         auto& dialog = w.Add<ListitemDialog>(Point{530, 440}, Size{260, 260}, "Pick a preset");
         dialog.SetCenter(false);
         dialog.SetChoices(Numbered("preset", 12));
         dialog.SetSelection(2);
         return dialog;
       },
       0.5, 0.4},
      {"text dialog",
       [](Window& w) -> Control& {
         auto& dialog =
             w.Add<TextEnterDialog>(Point{810, 440}, Size{300, 160}, "Name of the preset");
         dialog.SetCenter(false);
         return dialog;
       },
       0.5, 0.5},
      {"message box",
       [](Window& w) -> Control& {
         auto& box = w.Add<MessageBox>(Point{1130, 440}, Size{300, 180}, "Question",
                                       "Do you want to delete the preset?", true);
         box.SetCenter(false);
         return box;
       },
       0.3, 0.75, false},
      {"date picker",
       [&clock](Window& w) -> Control& {
         return w.Add<DatePicker>(Point{1130, 630}, Size{}, clock);
       },
       0.5, 0.6},
  };
}

// A box a little larger than the widget, for pens that reach over its edge, within the window.
Area AreaAround(Rect bounds, Size window) {
  const Rect area = bounds.Contract({-3, -3, -3, -3}).Intersect(CombineToRect({}, window));
  return {static_cast<int>(area.Min.X), static_cast<int>(area.Min.Y), static_cast<int>(area.W()),
          static_cast<int>(area.H())};
}

int CountUnlike(const Screenshot& shot, Area area, Pixel background) {
  return area.width * area.height - shot.Count(background, area, 2);
}

int CountChanged(const Screenshot& a, const Screenshot& b, Area area) {
  int changed = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) changed += !a.At(x, y).IsNear(b.At(x, y), 2);
  }
  return changed;
}

void Paste(Screenshot& into, const Screenshot& from, Area area) {
  for (int y = area.y; y < area.y + area.height; ++y) {
    const auto row = from.rgb.begin() + 3 * (y * from.width + area.x);
    std::copy(row, row + 3 * area.width, into.rgb.begin() + 3 * (y * into.width + area.x));
  }
}

// Every widget of the library in a real window, as the user sees it at rest, under the pointer,
// pressed and disabled.
class WidgetGallery : public testing::Test {
 protected:
  static constexpr Size kWindowSize{1480, 960};

  WidgetGallery() {
    for (const char* name : {"b/", "A/", "z.wav", "B.mp3", "x.txt"}) {
      std::string(name).ends_with('/') ? (void)folder_.Write(std::string(name) + "keep", "")
                                       : (void)folder_.Write(name, "");
    }
    window_ = gui_.OnUi([&] {
      Window& window = gui_.NewWindow(kWindowSize, "gallery");
      window.SetPosition(Point{0, 0});
      window.OnMouseUp([releases = releases_] { ++*releases; });
      return &window;
    });
    id_ = gui_.screen.WaitForWindow("gallery");
  }

  // Takes every widget away and makes them anew, so that no pop-up has closed.
  void Build() {
    gui_.OnUi([&] {
      while (!window_->Children().empty()) window_->Children().front()->Destroy();
      controls_.clear();
      for (const Exhibit& exhibit : exhibits_) controls_.push_back(&exhibit.make(*window_));
    });
  }

  Rect BoundsOf(size_t exhibit) {
    return gui_.OnUi([&] {
      return CombineToRect(controls_[exhibit]->WindowPoint(), controls_[exhibit]->GetSize());
    });
  }
  Point PointIn(size_t exhibit) {
    const Rect bounds = BoundsOf(exhibit);
    return {bounds.Min.X + static_cast<int>(bounds.W() * exhibits_[exhibit].x),
            bounds.Min.Y + static_cast<int>(bounds.H() * exhibits_[exhibit].y)};
  }

  // Lets go of the button and waits until the window has had the release: one that reached it
  // after the next `Build` would land on the new widgets, and a pop-up closes at a release outside
  // it.
  void Release() {
    const int before = *releases_;
    gui_.screen.Xdotool("mouseup 1");
    EXPECT_TRUE(test::WaitUntil([&] { return *releases_ > before; }));
  }

  // Waits until the window shows what `holds` looks for at every exhibit: a change made on the UI
  // thread reaches the screen only with a later frame, however long a loaded machine takes.
  template <typename Holds>
  bool ShowsAll(Holds holds) {
    return test::WaitUntil([&] {
      const Screenshot shot = gui_.screen.Capture(id_);
      for (size_t i = 0; i < exhibits_.size(); ++i) {
        if (!holds(shot, i)) return false;
      }
      return true;
    });
  }

  // The window once it has stopped changing.
  Screenshot Settled() {
    Screenshot last = gui_.screen.Capture(id_);
    EXPECT_TRUE(test::WaitUntil([&] {
      std::this_thread::sleep_for(100ms);
      return std::exchange(last, gui_.screen.Capture(id_)) == last;
    }));
    return last;
  }

  LiveGui gui_{{.width = 1500, .height = 980}};
  test::ManualClock clock_{{2026, 11, 18, 12, 0, 0, 0, 3600}};
  test::TempDir folder_;
  std::vector<Exhibit> exhibits_ = Exhibits(clock_, folder_.Path());
  std::vector<Control*> controls_;
  // Counted on the UI thread, which may still hold it when the test has ended.
  std::shared_ptr<std::atomic<int>> releases_ = std::make_shared<std::atomic<int>>(0);
  Window* window_ = nullptr;
  test::Screen::WindowId id_ = 0;
};

TEST_F(WidgetGallery, EveryWidgetShowsAndLooksDifferentWhenDisabled) {
  const Pixel background{26, 26, 26};
  gui_.screen.MoveTo(id_, kWindowSize.W - 1, kWindowSize.H - 1);
  Build();
  const auto shows = [&](const Screenshot& shot, size_t i) {
    return CountUnlike(shot, AreaAround(BoundsOf(i), kWindowSize), background) > 20;
  };
  (void)ShowsAll(shows);
  const Screenshot normal = Settled();
  normal.SaveForViewing("widgets_normal");
  for (size_t i = 0; i < exhibits_.size(); ++i) EXPECT_TRUE(shows(normal, i)) << exhibits_[i].name;

  Screenshot hover = normal;
  for (size_t i = 0; i < exhibits_.size(); ++i) {
    const Point point = PointIn(i);
    gui_.screen.MoveTo(id_, point.X, point.Y);
    Paste(hover, Settled(), AreaAround(BoundsOf(i), kWindowSize));
  }
  hover.SaveForViewing("widgets_hover");

  gui_.OnUi([&] {
    for (Control* control : controls_) control->Disable();
  });
  gui_.screen.MoveTo(id_, kWindowSize.W - 1, kWindowSize.H - 1);
  const auto dims = [&](const Screenshot& shot, size_t i) {
    return !exhibits_[i].dims_when_disabled ||
           CountChanged(normal, shot, AreaAround(BoundsOf(i), kWindowSize)) > 0;
  };
  (void)ShowsAll(dims);
  const Screenshot disabled = Settled();
  disabled.SaveForViewing("widgets_disabled");
  for (size_t i = 0; i < exhibits_.size(); ++i) EXPECT_TRUE(dims(disabled, i)) << exhibits_[i].name;

  Screenshot pressed = normal;
  for (size_t i = 0; i < exhibits_.size(); ++i) {
    Build();
    const Point point = PointIn(i);
    gui_.screen.MoveTo(id_, point.X, point.Y);
    gui_.screen.Xdotool("mousedown 1");
    Paste(pressed, Settled(), AreaAround(BoundsOf(i), kWindowSize));
    Release();
  }
  pressed.SaveForViewing("widgets_pressed");
}

}  // namespace
}  // namespace vexo::tovu
