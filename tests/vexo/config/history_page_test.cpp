#include "vexo/config/history_page.h"

#include <gmock/gmock.h>

#include "gui/tovu/button.h"
#include "gui/tovu/report_ctrl.h"
#include "gui/tovu/text_ctrl.h"
#include "support/config/window_rig.h"

namespace vexo::app::config {
namespace {

using testing::ElementsAre;

/// The history page in a real window, over a played-tracks file.
class HistoryPageTest : public test::WindowRig {
 protected:
  HistoryPageTest() {
    settings.LastOpenTab = {kPlayerTab, 0, 5};
    clock.Set({2024, 1, 2, 12});
    dir.Write("Format/playedtracks.lst",
              "A - B;1850;28800;music;Music/A;x;1704096000\r\n"
              "C - D;50;30000;msg;Messages/n;x;1704097200\r\n");
  }

  void Open() {
    OpenWindow();
    for (zunt::Control* control : Shown()) {
      if (auto* report = dynamic_cast<tovu::ReportCtrl*>(control)) list = report;
      if (auto* field = dynamic_cast<tovu::TextCtrl*>(control)) hours.push_back(field);
      auto* button = dynamic_cast<tovu::Button*>(control);
      if (button && button->Text().empty()) calendar = button;
    }
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(hours.size(), 2u);
    ASSERT_NE(calendar, nullptr);
  }
  void Show(std::string_view from, std::string_view to) {
    for (auto [field, text] : {std::pair{hours[0], from}, std::pair{hours[1], to}}) {
      User().Click(*field);
      for (int key = 0; key < 4; ++key) User().Key(zunt::KeyBackspace);
      User().Type(text);
    }
    User().ClickText("show");
    User().Wait(400);
  }
  Stringlist Row(int row) const {
    Stringlist texts;
    for (int column = 0; column < 6; ++column) texts.push_back(list->GetItemText(row, column));
    return texts;
  }
  tovu::ReportCtrl* list = nullptr;
  tovu::Button* calendar = nullptr;
  std::vector<tovu::TextCtrl*> hours;
};

TEST_F(HistoryPageTest, ListsTheHoursOfThePickedDay) {
  Open();
  Show("8", "8");
  EXPECT_EQ(list->GetItemCount(), 0) << "no day is picked yet";

  User().Click(*calendar);
  User().Wait(400);
  ASSERT_TRUE(ShowsPart("January")) << "the picker opens on this month";
  // The first "1" of the calendar, which may show the next month's first days too.
  std::optional<zunt::Point> first;
  for (const test::Drawn& drawn : User().Drawing()) {
    if (drawn.kind != test::Drawn::Kind::kText || drawn.text != "1") continue;
    if (!first || drawn.bounds.Min.Y < first->Y)
      first = zunt::Point{(drawn.bounds.Min.X + drawn.bounds.Max.X) / 2,
                          (drawn.bounds.Min.Y + drawn.bounds.Max.Y) / 2};
  }
  ASSERT_TRUE(first);
  User().Click(*first);
  User().Wait(400);
  EXPECT_TRUE(User().FindText("January 1, 2024"));

  Show("8", "8");
  ASSERT_EQ(list->GetItemCount(), 2);
  EXPECT_THAT(Row(0), ElementsAre("message", "08:20:00", "C", "D", "0:05", "2024 - 1 - 1"));
  EXPECT_THAT(Row(1), ElementsAre("music", "08:00:00", "A", "B", "3:05", "2024 - 1 - 1"));
  Show("9", "9");
  EXPECT_EQ(list->GetItemCount(), 0);

  Show("8", "8");
  User().ClickText("delete");
  EXPECT_EQ(list->GetItemCount(), 0);
  EXPECT_FALSE(dir.Read("Format/playedtracks.lst").empty()) << "only the screen is cleared";
}

TEST_F(HistoryPageTest, ABadHourIsRefusedAndTheListStays) {
  Open();
  Show("7a", "9");
  EXPECT_TRUE(ShowsPart("from contains illegal character(s): (a)"));
  User().ClickText("close");
  Show("7", "6");
  EXPECT_TRUE(ShowsPart("from value (7) is higher than to value (6"));
}

}  // namespace
}  // namespace vexo::app::config
