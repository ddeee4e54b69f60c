#include "vexo/config/preset_page.h"

#include <gmock/gmock.h>

#include "page_rig.h"

namespace vexo::app::config {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class PresetPageTest : public test::PageTest<PresetPage> {
 protected:
  PresetPageTest() {
    store.TestPresets();
    cells.currentDay = 2;  // Wednesday, 13:xx.
    cells.currentHour = 13;
  }

  tovu::Button& NthButton(int n) { return Nth<tovu::Button>(n); }
  tovu::Button& Save() { return NthButton(1); }
  tovu::Button& Remove() { return NthButton(4); }
  tovu::Button& Reset() { return NthButton(5); }
  tovu::DisplayCtrl& DefaultPreset() { return Nth<tovu::DisplayCtrl>(0); }
  tovu::DisplayCtrl& CurPreset() { return Nth<tovu::DisplayCtrl>(1); }
  tovu::MultilineTextCtrl& NameField() { return Nth<tovu::MultilineTextCtrl>(0); }
  tovu::ReportCtrl& WeekReport() { return Nth<tovu::ReportCtrl>(0); }
  tovu::ReportCtrl& PresetList() { return Nth<tovu::ReportCtrl>(1); }
  tovu::CheckBox& PlannerActive() { return Nth<tovu::CheckBox>(0); }

  /// Where a list shows a row; the list must show it.
  zunt::Point Row(tovu::ReportCtrl& list, int row) {
    for (int y = 0; y < list.GetSize().H; ++y) {
      if (list.GetIndexByMousePosition({20, y}) == row) return At(list, {60, y + 30});
    }
    ADD_FAILURE() << "row " << row << " is not in view";
    return {};
  }
  zunt::Point HourRow(int hour) { return Row(PresetList(), hour); }

  void TypeName(std::string_view name) {
    Click(NameField());
    Type(name);
  }
};

TEST_F(PresetPageTest, WithThePlannerOffAChosenPresetIsLoadedShownSentAndSaved) {
  Open();
  Click(DefaultPreset());
  ClickText("talk");
  EXPECT_EQ(DefaultPreset().Text(), "talk");
  EXPECT_EQ(CurPreset().Text(), "talk");
  EXPECT_EQ(settings.PresetName, "talk");
  EXPECT_EQ(settings.DriveVol, 18);
  EXPECT_EQ(frame.shown_settings, 1);
  EXPECT_THAT(TakeSentKeys(), ElementsAre("setpreset"));
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("\npreset=:=talk\r\n"));
  EXPECT_FALSE(FindText("jazz")) << "the menu is gone";
}

TEST_F(PresetPageTest, WithThePlannerOnAChoiceOnlyChangesTheDefault) {
  settings.SceduleActive = true;
  Open();
  NthButton(0).OnButton.Fire();  // The chevron beside the display.
  driver.Run();
  ClickText("talk");
  EXPECT_EQ(DefaultPreset().Text(), "talk");
  EXPECT_EQ(settings.DefaultPreset, "talk");
  EXPECT_EQ(CurPreset().Text(), "web");
  EXPECT_EQ(settings.PresetName, "web");
  EXPECT_EQ(frame.shown_settings, 0);
  EXPECT_THAT(TakeSentKeys(), IsEmpty());
  EXPECT_EQ(dir.Read("Settings/vexo.ini"), "");
}

TEST_F(PresetPageTest, OneMenuAtATime) {
  Open();
  const size_t closed = window->Children().size();
  Click(Remove());
  ASSERT_EQ(window->Children().size(), closed + 1);
  Click(DefaultPreset());
  EXPECT_EQ(window->Children().size(), closed) << "the click only closed the remove menu";
  Click(DefaultPreset());
  EXPECT_EQ(window->Children().size(), closed + 1);
}

TEST_F(PresetPageTest, SaveWritesATypedNameAndRefusesOneThatCannotBeAFile) {
  Open();
  TypeName("My Sound");
  Click(Save());
  EXPECT_THAT(dir.Read("Settings/my sound.set"), HasSubstr("name=:=my sound\r\n"));
  EXPECT_EQ(NameField().Text(), "");
  EXPECT_EQ(CurPreset().Text(), "web");

  TypeName("../x");
  Click(Save());
  ASSERT_EQ(frame.boxes.size(), 1u);
  EXPECT_THAT(frame.boxes[0], HasSubstr("can not be a preset name"));
  EXPECT_EQ(NameField().Text(), "../x") << "kept, for the operator to correct";
  EXPECT_FALSE(Exist(dir.Path("x.set")));
  EXPECT_THAT(TakeSentKeys(), IsEmpty());
}

TEST_F(PresetPageTest, ImportingTheCurrentPresetsFileShowsAndSendsItAlsoWithThePlannerOn) {
  settings.SceduleActive = true;
  dir.Write("elsewhere/web.set", "drivevol=:=7\n");
  cells.lastDir = dir.Path("elsewhere");
  Open();
  NthButton(2).OnButton.Fire();
  driver.Run();
  ClickText("web.set");
  ClickText("select");
  EXPECT_EQ(settings.DriveVol, 7);
  EXPECT_EQ(frame.shown_settings, 1);
  EXPECT_THAT(TakeSentKeys(), ElementsAre("setpreset"));
  EXPECT_EQ(dir.Read("Settings/web.set"), "drivevol=:=7\n");
  EXPECT_EQ(cells.lastDir, dir.Path("elsewhere"));
  EXPECT_FALSE(FindText("select")) << "the dialog is gone";
}

TEST_F(PresetPageTest, TheImportWaitsWhileAnotherPagesChooserIsOpen) {
  Open();
  ASSERT_TRUE(frame.OpenFileDlg({500, 400}, dir.Path()));  // As the messages page's "search".
  NthButton(2).OnButton.Fire();
  driver.Run();
  EXPECT_EQ(std::ranges::count_if(window->Children(),
                                  [](const zunt::Control* control) {
                                    return dynamic_cast<const tovu::FileSearch*>(control);
                                  }),
            1);
  EXPECT_FALSE(FindText("(.set)"));

  ClickText("close");
  EXPECT_FALSE(frame.FileDlg());
  NthButton(2).OnButton.Fire();
  driver.Run();
  EXPECT_TRUE(frame.FileDlg());
  EXPECT_TRUE(FindText("(.set)")) << "the import's own chooser";
}

TEST_F(PresetPageTest, APlannerSwitchIsShownAndTheButtonsActOnIt) {
  Open();
  std::shared_ptr<const PresetClockHooks> clock = cells.presetClock.lock();
  ASSERT_TRUE(clock);
  store.ReloadPreset(settings, "talk");  // As the clock does.
  clock->showPreset();
  EXPECT_EQ(CurPreset().Text(), "talk");
  EXPECT_EQ(frame.shown_settings, 1);

  Click(Remove());
  ClickText("talk");
  EXPECT_THAT(frame.boxes,
              ElementsAre("message\nThe current preset is in use.\nYou can not remove it!"));
  EXPECT_TRUE(Exist(dir.Path("Settings/talk.set")));

  dir.Write("Settings/talk.set", "drivevol=:=7\n");
  settings.DriveVol = 7;
  Click(Reset());
  EXPECT_EQ(settings.DriveVol, 18);
  EXPECT_THAT(dir.Read("Settings/talk.set"), HasSubstr("drivevol=:=18\r\n"));
  EXPECT_THAT(dir.Read("Settings/web.set"), Not(HasSubstr("drivevol=:=18\r\n")));
  EXPECT_THAT(TakeSentKeys(), ElementsAre("setpreset"));

  clock.reset();
  Close();
  EXPECT_FALSE(cells.presetClock.lock()) << "the clock lets go of a closed window";
}

TEST_F(PresetPageTest, ThePlannerOpensOnTheClocksDayAndHourAndFollowsIt) {
  settings.PresetScedule[2][13] = "talk";
  Open();
  EXPECT_EQ(WeekReport().GetSelection(), 2);
  ASSERT_EQ(PresetList().GetItemCount(), 24);
  EXPECT_EQ(PresetList().GetSelection(), 13);
  EXPECT_EQ(PresetList().GetItemText(13, 0), "13");
  EXPECT_EQ(PresetList().GetItemText(13, 1), "talk");
  EXPECT_EQ(PresetList().GetItemText(0, 0), "0");
  EXPECT_FALSE(WeekReport().IsEnabled()) << "the planner is off";
  EXPECT_FALSE(PresetList().IsEnabled());

  Click(PlannerActive());
  EXPECT_TRUE(settings.SceduleActive);
  EXPECT_TRUE(PresetList().IsEnabled());
  EXPECT_THAT(TakeSentKeys(), IsEmpty());

  cells.presetClock.lock()->showTime(4, 6);
  EXPECT_EQ(WeekReport().GetSelection(), 4);
  EXPECT_EQ(PresetList().GetSelection(), 6);
  EXPECT_EQ(PresetList().GetItemText(13, 1), "") << "Friday's hours";
}

TEST_F(PresetPageTest, TheHourMenuPlansAndRemovesAPreset) {
  settings.SceduleActive = true;
  settings.PresetScedule[2][7] = "talk";
  Open();
  const size_t closed = window->Children().size();
  Click(HourRow(7), zunt::MouseButtonRight);
  ClickText("edit");
  ASSERT_TRUE(FindText("select preset"));
  ClickText("smooth dynamics");  // Beside the marked "talk".
  ClickText("OK");
  EXPECT_EQ(settings.PresetScedule[2][7], "smooth dynamics");
  EXPECT_EQ(PresetList().GetItemText(7, 1), "smooth dynamics");
  EXPECT_EQ(window->Children().size(), closed);

  Click(HourRow(8), zunt::MouseButtonRight);
  Click(HourRow(7), zunt::MouseButtonRight);  // A new menu; the first closes.
  EXPECT_EQ(window->Children().size(), closed + 1);
  ClickText("remove");
  EXPECT_EQ(settings.PresetScedule[2][7], "");
  EXPECT_EQ(PresetList().GetItemText(7, 1), "");
  EXPECT_EQ(window->Children().size(), closed);
  EXPECT_THAT(TakeSentKeys(), IsEmpty());
}

TEST_F(PresetPageTest, ARightClickOnTheDayListLeavesTheHourMenuOnTheDayShown) {
  settings.SceduleActive = true;
  settings.PresetScedule[0][7] = "web";
  settings.PresetScedule[2][7] = "talk";
  Open();
  Click(Row(WeekReport(), 0), zunt::MouseButtonRight);
  EXPECT_EQ(WeekReport().GetSelection(), 2);
  Wait(400);
  Click(HourRow(7), zunt::MouseButtonRight);
  ClickText("remove");
  EXPECT_EQ(settings.PresetScedule[2][7], "");
  EXPECT_EQ(settings.PresetScedule[0][7], "web");
}

TEST_F(PresetPageTest, TheIdentityIsShownOnTheMainWindowAndSaved) {
  Open();
  tovu::MultilineTextCtrl& field = Nth<tovu::MultilineTextCtrl>(1);
  Click(field);
  Key(zunt::KeyEnd);
  Type(" and more than twenty");
  EXPECT_EQ(field.Text().size(), 20u);
  Click(NthButton(6));
  EXPECT_EQ(main_window.identity, field.Text());
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("\nidentity=:=" + field.Text() + "\r\n"));
}

}  // namespace
}  // namespace vexo::app::config
