#include "vexo/editing/preset_editing.h"

#include <gmock/gmock.h>

#include "support/installation.h"

namespace vexo::app::editing {
namespace {

using testing::HasSubstr;
using testing::Not;

class PresetEditingTest : public testing::Test, public test::Installation {
 protected:
  PresetEditingTest() { store.TestPresets(); }

  /// The preset that the planner put in force, while the default stays another.
  void PlannerLoads(const std::string& name) { store.ReloadPreset(settings, name); }

  PresetEditing presets{settings, store};
};

TEST_F(PresetEditingTest, SaveStoresTheCurrentValuesUnderATypedNameInLowerCase) {
  settings.DriveVol = 21;
  const Result<std::string> saved = presets.SaveAs("  My Sound ");
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(*saved, "my sound");
  EXPECT_THAT(dir.Read("Settings/my sound.set"),
              AllOf(HasSubstr("name=:=my sound\r\n"), HasSubstr("drivevol=:=21\r\n")));
  EXPECT_EQ(settings.PresetName, "web");
  EXPECT_THAT(store.GetPresets(), testing::Contains("my sound"));
}

TEST_F(PresetEditingTest, AnEmptyNameSavesThePresetInUseUnderItsOwnName) {
  dir.Write("Settings/Talk.set", "drivevol=:=7\n");
  PlannerLoads("Talk");
  settings.DriveVol = 9;
  ASSERT_EQ(presets.SaveAs(""), "Talk");
  EXPECT_THAT(dir.Read("Settings/Talk.set"), HasSubstr("drivevol=:=9\r\n"));
  EXPECT_THAT(dir.Read("Settings/talk.set"), Not(HasSubstr("drivevol=:=9\r\n")))
      << "the built-in preset's file is another file";
}

TEST_F(PresetEditingTest, ASaveLeavesThePresetInUseWhateverTheDefaultIs) {
  PlannerLoads("talk");
  ASSERT_TRUE(presets.SaveAs("mine"));
  EXPECT_EQ(settings.PresetName, "talk");
  settings.DriveVol = 3;
  store.SaveConfig(settings);
  EXPECT_THAT(dir.Read("Settings/talk.set"), HasSubstr("drivevol=:=3\r\n"));
  EXPECT_THAT(dir.Read("Settings/web.set"), Not(HasSubstr("drivevol=:=3\r\n")));
}

TEST_F(PresetEditingTest, NamesThatCannotBeFilesAreRefusedAndWriteNothing) {
  for (const std::string_view typed : {"../x", "a/b", "a\\b", "a;;b", "a=:=b", "..", "x\ny"}) {
    const Result<std::string> saved = presets.SaveAs(typed);
    ASSERT_FALSE(saved) << typed;
    EXPECT_THAT(saved.error(), HasSubstr("can not be a preset name")) << typed;
  }
  EXPECT_EQ(dir.Read("x.set"), "");
  EXPECT_EQ(presets.PresetFiles().size(), 14u);
}

TEST_F(PresetEditingTest, ImportingTheCurrentPresetsFileTakesItsValues) {
  const std::string talk = dir.Write("elsewhere/talk.set", "drivevol=:=7\n");
  ASSERT_EQ(presets.Import(talk), false) << "web is in use";
  EXPECT_THAT(dir.Read("Settings/talk.set"), HasSubstr("drivevol=:=7"));

  PlannerLoads("talk");
  dir.Write("elsewhere/talk.set", "drivevol=:=11\n");
  ASSERT_EQ(presets.Import(talk), true);
  EXPECT_EQ(settings.DriveVol, 11);

  const std::string capital = dir.Write("elsewhere/Talk.set", "drivevol=:=12\n");
  EXPECT_EQ(presets.Import(capital), false) << "case counts";
  EXPECT_EQ(settings.DriveVol, 11);
  EXPECT_EQ(presets.Import(dir.Path("Settings/talk.set")), true) << "a file onto itself";
}

TEST_F(PresetEditingTest, OnlyPresetFilesWithValidNamesAreImported) {
  for (const std::string file : {"elsewhere/talk.txt", "elsewhere/a;;b.set", "elsewhere/.set"}) {
    const Result<bool> imported = presets.Import(dir.Write(file, "drivevol=:=7\n"));
    ASSERT_FALSE(imported) << file;
    EXPECT_THAT(imported.error(), HasSubstr("can not be imported")) << file;
  }
  EXPECT_FALSE(presets.Import(dir.Path("elsewhere/missing.set")));
  EXPECT_EQ(presets.PresetFiles().size(), 14u);
}

TEST_F(PresetEditingTest, ExportMakesTheFolderAndOverwritesAnEarlierExport) {
  const std::string home = dir.Path("home");
  ASSERT_TRUE(MakeDir(home));
  const Result<std::string> exported = presets.Export("talk", home);
  ASSERT_TRUE(exported) << exported.error();
  EXPECT_EQ(*exported, dir.Path("home/Documents/VexoExports/talk.set"));
  EXPECT_EQ(dir.Read("home/Documents/VexoExports/talk.set"), dir.Read("Settings/talk.set"));

  dir.Write("Settings/talk.set", "drivevol=:=7\n");
  ASSERT_TRUE(presets.Export("talk", home));
  EXPECT_EQ(dir.Read("home/Documents/VexoExports/talk.set"), "drivevol=:=7\n");
  EXPECT_FALSE(presets.Export("talk", dir.Path("no home")));
}

TEST_F(PresetEditingTest, ThePresetInUseIsNotRemoved) {
  PlannerLoads("talk");
  const Result<> refused = presets.Remove("talk");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "The current preset is in use.\nYou can not remove it!");
  EXPECT_TRUE(Exist(dir.Path("Settings/talk.set")));

  ASSERT_TRUE(presets.Remove("web"));
  EXPECT_FALSE(Exist(dir.Path("Settings/web.set")));
  EXPECT_THAT(store.GetPresets(), testing::Contains("web")) << "a built-in preset stays";
}

TEST_F(PresetEditingTest, ResetGivesABuiltInPresetInUseItsOwnValuesBack) {
  dir.Write("Settings/talk.set", "drivevol=:=7\n");
  PlannerLoads("talk");
  ASSERT_EQ(settings.DriveVol, 7);
  ASSERT_EQ(presets.Reset(), true);
  const int64_t built_in = core::BuiltInPreset("talk").DriveVol;
  EXPECT_EQ(settings.DriveVol, built_in);
  EXPECT_THAT(dir.Read("Settings/talk.set"),
              HasSubstr("drivevol=:=" + std::to_string(built_in) + "\r\n"));

  dir.Write("Settings/mine.set", "drivevol=:=7\n");
  PlannerLoads("mine");
  EXPECT_EQ(presets.Reset(), false);
  EXPECT_EQ(settings.DriveVol, 7);
  EXPECT_EQ(dir.Read("Settings/mine.set"), "drivevol=:=7\n");
}

TEST_F(PresetEditingTest, ThePlanReachesTheScheduleFileWithTheSettings) {
  ASSERT_TRUE(presets.SetPlanned(2, 7, "talk"));
  EXPECT_FALSE(presets.SetPlanned(7, 0, "talk"));
  EXPECT_FALSE(presets.SetPlanned(0, 24, "talk"));
  EXPECT_FALSE(presets.SetPlanned(0, 0, "a;;b")) << "it would split the hour";
  EXPECT_EQ(presets.Planned(2, 7), "talk");
  EXPECT_EQ(presets.Planned(-1, 7), "");

  ASSERT_TRUE(presets.SaveIdentity("Radio One"));
  const Stringlist lines = SplitLines(dir.Read("Settings/scedule.scd"));
  ASSERT_EQ(lines.size(), 7u);
  std::string wednesday = "2=:=";
  for (int hour = 0; hour < 24; ++hour)
    wednesday += (hour == 7 ? "talk" : "") + std::string(hour < 23 ? ";;" : "");
  EXPECT_EQ(lines[2], wednesday);
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("identity=:=Radio One\r\n"));
}

}  // namespace
}  // namespace vexo::app::editing
