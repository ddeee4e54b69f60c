#include <gmock/gmock.h>

#include "support/gui/gui_rig.h"
#include "vexo/playlist_view.h"

namespace vexo::app {
namespace {

using core::ItemType;
using testing::ElementsAre;
using namespace zunt;

core::Playitem Item(std::string artist, int64_t tenths, ItemType type = ItemType::kMusic) {
  return {.Start = 36000,
          .Time = tenths,
          .Artist = std::move(artist),
          .Title = "Title",
          .Type = type,
          .Format = "Hits",
          .Location = "Music/All"};
}

class PlaylistViewTest : public test::GuiTest {
 protected:
  PlaylistViewTest() {
    settings.ShowPlayerList = true;
    for (const auto& [width, align] : {std::pair(50, AlignLeft), std::pair(-1, AlignLeft),
                                       std::pair(-1, AlignLeft), std::pair(40, AlignRight)}) {
      report.AddColumn("", width, align);
    }
  }

  std::vector<std::string> Row(int row) {
    driver.Run();
    std::vector<std::string> texts;
    for (int column = 0; column < 4; ++column) texts.push_back(report.GetItemText(row, column));
    return texts;
  }

  /// The colour of the bar of the item on air.
  Color BarColor() {
    driver.Run();
    for (const test::Drawn& drawn : Drawing()) {
      if (drawn.kind == test::Drawn::Kind::kRect && drawn.bounds.H() < 5) return drawn.color;
    }
    return Color{};
  }

  core::SettingsClass settings;
  AppCells cells;
  tovu::ReportCtrl& report = window->Add<tovu::ReportCtrl>(Point{10, 10}, Size{500, 100});
  PlaylistView view{report, driver, cells, settings};
};

TEST_F(PlaylistViewTest, ShowsTheListWithTheTimeLeftOfTheItemOnAir) {
  report.Hide();
  view.OnActivatePlaylist(true);
  view.OnPlayerRun(127);  // Rounded up to 13.2 s.
  view.OnShowPlaylist({Item("Artist1", 1800), Item("Jingle", 95, ItemType::kJingle)}, false);
  EXPECT_THAT(Row(0), ElementsAre("10:00:00", "Artist1", "Title", "0:13"));
  EXPECT_THAT(Row(1), ElementsAre("10:00:00", "Jingle", "Title", "0:09"));
  EXPECT_TRUE(report.IsShown());
  EXPECT_EQ(cells.ShowList().size(), 2u);

  // It counts down between the player's reports, and turns orange in the last 20 s.
  EXPECT_NE(BarColor(), PlaylistView::kEndingColor);
  view.UpdateRestTime();
  EXPECT_EQ(Row(0)[3], "0:13");
  EXPECT_EQ(BarColor(), PlaylistView::kEndingColor);
  view.OnPlayerRun(15);
  for (const std::string shown : {"0:01", "0:00", "0:00"}) {
    view.UpdateRestTime();
    EXPECT_EQ(Row(0)[3], shown);
  }
  view.OnActivatePlaylist(false);
  view.OnPlayerRun(600);
  view.UpdateRestTime();
  EXPECT_EQ(Row(0)[3], "0:00");
  EXPECT_FALSE(report.IsShown());
}

TEST_F(PlaylistViewTest, TurnsOrangeOnlyInTheLastSecondsOfALongItem) {
  view.OnActivatePlaylist(true);
  view.OnShowPlaylist({Item("Long", 2400)}, true);
  EXPECT_NE(BarColor(), PlaylistView::kEndingColor);
  view.OnPlayerRun(310);
  view.UpdateRestTime();
  EXPECT_NE(BarColor(), PlaylistView::kEndingColor);
  view.OnPlayerRun(200);
  view.UpdateRestTime();
  EXPECT_EQ(BarColor(), PlaylistView::kEndingColor);
}

TEST_F(PlaylistViewTest, ARestartingEngineShowsAListThatItDoesNotKeep) {
  view.OnShowPlaylist({Item("Kept", 100)}, true);
  cells.RESTART = true;
  view.OnShowPlaylist({Item("Shown", 100), Item("Also shown", 100)}, true);
  EXPECT_EQ(Row(0)[1], "Shown");
  ASSERT_EQ(cells.ShowList().size(), 1u);
  EXPECT_EQ(cells.ShowList()[0].Artist, "Kept");
}

TEST_F(PlaylistViewTest, ARightClickShowsTheDetailsOfAKeptItem) {
  view.OnShowPlaylist({Item("Artist1", 1234)}, true);
  driver.Run();
  const auto font = theme.GetFont(BuiltinFont::DefaultFont, 10);
  view.ShowTrackInfo({.ScreenPoint = {100, 20}, .Index = 1}, font, 15);  // Not kept.
  driver.Run();
  EXPECT_FALSE(FindText("art./name  : Artist1"));
  view.ShowTrackInfo({.ScreenPoint = {100, 20}, .Index = 0}, font, 15);
  driver.Run();
  for (const std::string line :
       {"art./name  : Artist1", "title  : Title", "format  : Hits", "start at  : 10:00:00",
        "run time  : 2:03", "location  : Music/All"}) {
    EXPECT_TRUE(FindText(line)) << line;
  }
}

}  // namespace
}  // namespace vexo::app
