#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <thread>

#include "support/full_disk.h"
#include "support/installation.h"
#include "vexocore/settings/folders.h"
#include "vexocore/settings/preset_file.h"

namespace vexo::core {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Settings : public testing::Test, public test::Installation {
 protected:
  /// What the program would find at its next start, and then write at its first save.
  SettingsClass Restart(bool save = false) {
    Keys fresh_keys(dir.Path(), logs);
    SettingsStore fresh(dir.Path(), logs, fresh_keys);
    const SettingsClass loaded = fresh.LoadConfig();
    if (save) fresh.SaveConfig(loaded);
    return loaded;
  }

  SettingsClass StartWith(std::string_view ini) {
    dir.Write("Settings/vexo.ini", ini);
    return Restart();
  }

  void SetCredentials() {
    settings.Mailserver = "2001:db8::25";
    settings.MailServerport = 587;
    settings.MailServerUsername = "station";
    settings.MailServerPassword = "hunter2 ";
  }
};

TEST_F(Settings, TheFirstStartMakesTheWholeTree) {
  ASSERT_TRUE(store.SaveConfig(settings));
  EXPECT_THAT(ScanDirDir(dir.Path()),
              ElementsAre("Audio", "Certificates", "Containers", "Errorlog", "Format", "Jobs",
                          "Messagedata", "Settings", "Tmp"));
  EXPECT_THAT(ScanDirDir(settings.AudioDir), ElementsAre("Jingles", "Messages", "Music", "Other"));
  EXPECT_THAT(dir.Read("Settings/vexo.ini"),
              StartsWith("version=:=5\r\nbasefltr=:=13000\r\nnrofchan=:=4\r\n"));
  EXPECT_EQ(SplitLines(dir.Read("Settings/vexo.ini")).at(74), "audiodir=:=" + settings.AudioDir);
  EXPECT_EQ(dir.Read("Settings/scedule.scd").size(), 362u);
  EXPECT_THAT(dir.Read("Settings/web.set"),
              AllOf(HasSubstr("\ndrivevol=:=30\r"), HasSubstr("\nband1vol=:=-2.5\r")));
  Restart();
  EXPECT_EQ(Log(), "");
}

TEST_F(Settings, EverythingComesBackAfterARestart) {
  SetCredentials();
  store.ReloadPreset(settings, settings.DefaultPreset = "big bottom");
  settings.Srate = 192000;
  settings.EncoderMode = kEncoderAm;
  settings.OutputMode = kOutputMono;
  settings.LastOpenTab = {3, 1, 2};
  settings.StreamCheck = false;
  settings.VolFreq = -7.5;
  settings.EqQ[4] = 2.5;
  settings.SilMessage = "Silence!\n\n  encodermode=:=0";
  settings.DownloadMessage = "a=:=b\nsecond\nthird";
  settings.DownloadTo = {"a@example.org", "b@example.org"};
  settings.DlMailError = true;
  settings.UpdateUrl = "https://example.org/latest.txt";
  settings.PresetScedule[6][23] = "smooth dynamics";
  settings.LevCoupling = 0;
  ASSERT_TRUE(store.SaveConfig(settings));
  EXPECT_TRUE(Restart() == settings);
}

TEST_F(Settings, CredentialsAreEncipheredUnderThisInstallationsOwnKey) {
  SetCredentials();
  test::Installation other;
  store.SaveConfig(settings);
  other.store.SaveConfig(settings);
  EXPECT_NE(dir.Read("Settings/vexo.ini"), other.dir.Read("Settings/vexo.ini"));
  for (const std::string name : {"Settings/vexo.ini", "Settings/vexo.key"}) {
    using std::filesystem::perms;
    EXPECT_THAT(dir.Read(name), Not(HasSubstr("hunter2")));
    EXPECT_EQ(std::filesystem::status(dir.Path(name)).permissions(),
              perms::owner_read | perms::owner_write);
  }
}

TEST_F(Settings, CredentialsOutliveTheAbsenceOfTheirKeyFile) {
  SetCredentials();
  store.SaveConfig(settings);
  const std::string key_file = dir.Read("Settings/vexo.key");

  dir.Write("Settings/vexo.key", "aeskey=:=12");
  EXPECT_EQ(Restart(/*save=*/true).MailServerPassword, "");
  EXPECT_EQ(dir.Read("Settings/vexo.key"), "aeskey=:=12");
  EXPECT_THAT(Log(), HasSubstr("vexo.key is damaged"));

  RemoveFile(dir.Path("Settings/vexo.key"));
  EXPECT_EQ(Restart(/*save=*/true).Mailserver, "");

  dir.Write("Settings/vexo.key", key_file);
  EXPECT_EQ(Restart().MailServerPassword, settings.MailServerPassword);
  EXPECT_EQ(Restart().Mailserver, settings.Mailserver);
}

TEST_F(Settings, OlderFilesAreUpgraded) {
  EXPECT_EQ(StartWith("version=:=2\nfm=:=true\nencodermode=:=2\n").EncoderMode, kEncoderFm);
  EXPECT_EQ(StartWith("version=:=2\noutputmode=:=am\n").EncoderMode, kEncoderAm);
  EXPECT_EQ(StartWith("version=:=1\nencodermode=:=2\n").EncoderMode, kEncoderLine);
  EXPECT_EQ(StartWith("version=:=3\noutputmode=:=2\n").OutputMode, kOutputMultiplex);
  EXPECT_EQ(StartWith("version=:=4\nmidthld=:=-3.5\n").FmMid, -3.5);
  EXPECT_EQ(StartWith("version=:=5\nmidthld=:=-3.5\n").FmMid, 0);
  EXPECT_EQ(StartWith("altfreq1=:=98,7\naltfreq2=:=101\n").RdsAltfreqList, "98.70;101.00");
  EXPECT_EQ(StartWith("mailfrom=:=a\nmailsender=:= b\n").MailFrom, "b");
  const std::string recipient = keys.GetFolding()->Write("old@example.org");
  EXPECT_THAT(StartWith("silrecipient1=:=" + recipient + "\nsilrecipients=:=new;\n").SilRecipients,
              ElementsAre("new", "old@example.org"));
}

TEST_F(Settings, ValuesOutOfRangeAreLimited) {
  const SettingsClass s = StartWith(
      "windowpointy=:=5\nsrate=:=22050\nbuffersize=:=16\nnrofchan=:=99999999999999999999\n"
      "lastopen=:=2\n");
  EXPECT_EQ(s.WindowPosition.Y, 30);
  EXPECT_EQ(s.Srate, 44100);
  EXPECT_FALSE(s.RdsOn);
  EXPECT_EQ(s.BufferSize, 64);
  EXPECT_EQ(s.NrOfChan, 64);
  EXPECT_THAT(s.LastOpenTab, ElementsAre(2, 0, 0));
}

TEST_F(Settings, AFileThatCannotBeReadIsLoggedAndSetAside) {
  const std::string overlong = "mainvol=:=-10\n" + std::string(70'000, 'x') + "\nmpxvol=:=0\n";
  dir.Write("Settings/vexo.ini", overlong);
  dir.Write("Settings/web.set/unreadable", "kept");
  const SettingsClass loaded = Restart(/*save=*/true);
  EXPECT_EQ(loaded.MainVol, -10);
  EXPECT_EQ(loaded.MpxVol, -40);
  EXPECT_THAT(Log(), AllOf(HasSubstr("vexo.ini"), HasSubstr("web.set")));
  EXPECT_EQ(dir.Read("Settings/vexo.ini.damaged"), overlong);
  EXPECT_EQ(dir.Read("Settings/web.set.damaged/unreadable"), "kept");
}

TEST_F(Settings, ADamagedFileStaysInItsPlaceWhenItsReplacementCannotBeSaved) {
  const std::string cut = "mainvol=:=-10\r\nmpxvol=:=-3\r\noutputmo";
  dir.Write("Settings/vexo.ini", cut);
  {
    const test::FullDisk full;
    Restart(/*save=*/true);
  }
  EXPECT_EQ(dir.Read("Settings/vexo.ini"), cut);
  EXPECT_FALSE(Exist(dir.Path("Settings/vexo.ini.damaged")));

  EXPECT_EQ(Restart(/*save=*/true).MainVol, -10);
  EXPECT_EQ(dir.Read("Settings/vexo.ini.damaged"), cut);
}

TEST_F(Settings, ScrambledFilesStillLoad) {
  SetCredentials();
  store.SaveConfig(settings);
  std::mt19937 random(1);
  for (const std::string name : {"vexo.ini", "web.set", "scedule.scd", "vexo.key"}) {
    const std::string good = dir.Read("Settings/" + name);
    for (size_t flips : {0, 10, 100, 1000, 10000}) {
      std::string bytes = good.substr(0, 1 + random() % good.size());
      while (flips--) bytes[random() % bytes.size()] = static_cast<char>(random());
      dir.Write("Settings/" + name, bytes);
      EXPECT_GE(Restart().Srate, 44100);
    }
    dir.Write("Settings/" + name, good);
  }
}

TEST_F(Settings, AFailedSaveKeepsTheOldFilesAndIsLogged) {
  store.SaveConfig(settings);
  const SettingsClass before = Restart();
  settings.EncoderMode = kEncoderFm;
  settings.DriveVol = 1;
  {
    const test::FullDisk full(1000);
    EXPECT_FALSE(store.SaveConfig(settings));
  }
  EXPECT_TRUE(Restart() == before);
  EXPECT_THAT(Log(), HasSubstr("could not save settings"));
}

TEST_F(Settings, AProcessKilledWhileSavingLeavesWholeFiles) {
  settings.EncoderMode = kEncoderFm;
  settings.SilGainFall = -3;
  store.SaveConfig(settings);
  const SettingsClass before = Restart();
  for (int round = 0; round < 20; ++round) {
    const pid_t saver = fork();
    if (saver == 0) {
      for (;;) store.SaveConfig(settings);  // Until the parent kills it.
    }
    std::this_thread::sleep_for(std::chrono::microseconds(700 * round));
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    EXPECT_TRUE(Restart() == before);
  }
  EXPECT_EQ(Log(), "");
}

TEST_F(Settings, TheScheduleTakesWhatItCanUse) {
  const std::string path =
      dir.Write("Settings/scedule.scd", "3=:=talk;;;;web;;../x\r\n7=:=x\r\n03=:=y\r\n");
  Scedule expected;
  expected[3][0] = "talk";
  expected[3][2] = "web";
  EXPECT_EQ(store.LoadScedule(), expected);
  EXPECT_THAT(Log(), HasSubstr("not a valid preset name: ../x"));
  EXPECT_THAT(Log(), HasSubstr("damaged settings file: " + path +
                               ": it lacks hours; the hours that it lacks have no preset of their "
                               "own\n"));
}

TEST_F(Settings, ADefaultPresetThatCannotBeAFileIsReplaced) {
  const SettingsClass loaded = StartWith("preset=:=../talk\n");
  EXPECT_EQ(loaded.DefaultPreset, "web");
  EXPECT_EQ(loaded.PresetName, "web");
  EXPECT_THAT(Log(), HasSubstr("not a valid preset name: ../talk"));
}

/// A file as it stands on the disk: its lines, with CR LF between them.
std::string Lines(std::initializer_list<std::string_view> lines) {
  return fmt::format("{}", fmt::join(lines, "\r\n"));
}

TEST_F(Settings, TheSettingsFileIsWrittenBackByteForByte) {
  const std::string file = Lines({"version=:=5",
                                  "basefltr=:=15000",
                                  "nrofchan=:=6",
                                  "windowpointx=:=0",
                                  "windowpointy=:=31",
                                  "windowsizew=:=900",
                                  "windowsizeh=:=700",
                                  "subwinpointx=:=-100",
                                  "subwinpointy=:=-100",
                                  "lastopen=:=3;1;2",
                                  "uselastsize=:=true",
                                  "displaytopdown=:=false",
                                  "showplayerlist=:=true",
                                  "identity=:=Radio Eins",
                                  "preset=:=big bottom",
                                  "streamcheck=:=false;700",
                                  "reamplerquality=:=4",
                                  "sceduleactive=:=true",
                                  "sceduleswitch=:=30",
                                  "srate=:=192000",
                                  "buffersize=:=4096",
                                  "updatecheck=:=false",
                                  "highpriority=:=true",
                                  "api=:=JACK",
                                  "inputdevicename=:=in 1",
                                  "outputdevicename=:=out 1",
                                  "usedefault=:=false",
                                  "doubleartist=:=true",
                                  "mainvol=:=-20",
                                  "bypassvol=:=-60",
                                  "mpxvol=:=-35",
                                  "encodermode=:=1",
                                  "outputmode=:=1",
                                  "preem=:=75",
                                  "ampeakon=:=true",
                                  "amcompactive=:=false",
                                  "amcompclip=:=3",
                                  "fmpeakon=:=true",
                                  "fmcompactive=:=true",
                                  "slevel=:=-30",
                                  "pilotshift=:=2",
                                  "pilotlevel=:=-3",
                                  "ampre=:=false",
                                  "ammono=:=true",
                                  "ammode=:=1",
                                  "amvol=:=-50",
                                  "rds=:=true",
                                  "ps=:=EINS",
                                  "radiotext=:=Just music",
                                  "altfreqlist=:=98.70;101.00",
                                  "pi=:=D3C1",
                                  "timesync=:=true",
                                  "pty=:=Pop Music",
                                  "rbds=:=false",
                                  "testfreq=:=1000",
                                  "volfreq=:=-7.5",
                                  "sildetection=:=true",
                                  "siltime=:=300",
                                  "siltracksrepeat=:=20",
                                  "playervolume=:=-1.5",
                                  "introgain=:=3.0",
                                  "silinlevthld=:=-40",
                                  "silsendemail=:=true",
                                  "mailserver=:=",
                                  "mailfrom=:=a@b.org",
                                  "mailusername=:=",
                                  "mailpassword=:=",
                                  "mailauth=:=STARTTLS",
                                  "silrecipients=:=a@b.org;c@d.org",
                                  "silsubject=:=Silence",
                                  "silmessage=:=First",
                                  "dlto=:=e@f.org",
                                  "dlsubject=:=Download",
                                  "dlmessage=:=Failed",
                                  "audiodir=:=/station/Audio",
                                  "dlmailerror=:=true",
                                  "certbundleurl=:=",
                                  "knownhosts=:=",
                                  "updateurl=:=",
                                  "silmessageline=:=second",
                                  ""});
  SettingsFile settings_file(keys, logs);
  SettingsClass read;
  settings_file.Parse(file, read);
  EXPECT_EQ(settings_file.Format(read), file);
  EXPECT_EQ(read.SilMessage, "First\nsecond");
}

TEST_F(Settings, TheScheduleIsWrittenBackByteForByte) {
  const std::string free_day = std::string(23 * 2, ';');
  const std::string file =
      Lines({"0=:=" + free_day, "1=:=" + free_day,
             "2=:=;;;;;;;;;;;;;;talk;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;", "3=:=" + free_day,
             "4=:=" + free_day, "5=:=" + free_day, "6=:=big bottom" + free_day});
  const std::string path = dir.Write("Settings/scedule.scd", file);
  const Scedule read = store.LoadScedule();
  EXPECT_EQ(read[2][7], "talk");
  EXPECT_EQ(read[6][0], "big bottom");
  ASSERT_TRUE(store.SaveScedule(read));
  EXPECT_EQ(dir.Read("Settings/scedule.scd"), file);
  EXPECT_EQ(Log(), "");

  Scedule blank_at_the_end = read;
  blank_at_the_end[6][23] = "talk ";
  ASSERT_TRUE(store.SaveScedule(blank_at_the_end));
  EXPECT_EQ(dir.Read("Settings/scedule.scd"), file + "talk");
}

/// The lines of a preset file in the order of the saved form, with `eq` in place of the
/// equaliser's.
std::string PresetLines(std::string_view head, std::string_view levlock, std::string_view drive,
                        std::string_view bands, std::string_view eq) {
  return fmt::format(
      "{1}boostactive=:=true\r\nboost=:=45\r\nboostmin=:=30\r\nboostmax=:=40\r\n"
      "lowactive=:=false\r\nlowboost=:=50\r\nlowmin=:=0\r\nlowmax=:=20\r\n"
      "vsoundon=:=true\r\nvsoundfreq=:=6000\r\nvsoundgain=:=2.5\r\nvsoundclip=:=-0.5\r\n"
      "highpass=:=false\r\ndrivevol=:=30\r\n{2}expfactor=:=6\r\ngatethld=:=20\r\n"
      "levattack=:=500\r\nlevreleasehold=:=4000\r\nbalancemax=:=20\r\ndynrel=:=true\r\n"
      "band1levrelease=:=1000\r\nband2levrelease=:=1100\r\nband3levrelease=:=1200\r\n"
      "band4levrelease=:=1300\r\nband5levrelease=:=1400\r\nlevlock12=:={0}\r\n"
      "levlock23=:={0}\r\nlevlock34=:={0}\r\nlevlock45=:={0}\r\n"
      "band1limdensity=:=4\r\nband2limdensity=:=4\r\nband3limdensity=:=4\r\n"
      "band4limdensity=:=4\r\nband5limdensity=:=4\r\nband1ratio=:=2.0\r\n"
      "band2ratio=:=2.5\r\nband3ratio=:=3.0\r\nband4ratio=:=3.5\r\nband5ratio=:=4.0\r\n"
      "band1limattack=:=50\r\nband2limattack=:=50\r\nband3limattack=:=50\r\n"
      "band4limattack=:=50\r\nband5limattack=:=20\r\nband1limrelease=:=600\r\n"
      "band2limrelease=:=600\r\nband3limrelease=:=600\r\nband4limrelease=:=600\r\n"
      "band5limrelease=:=400\r\n{3}mutethld=:=-37\r\nmuterange=:=10\r\n"
      "muteactive=:=true\r\nlim1delay=:=10\r\nlim2delay=:=10\r\nlim3delay=:=10\r\n"
      "lim4delay=:=10\r\nlim5delay=:=10\r\nband1vol=:=-2.5\r\nband2vol=:=0.0\r\n"
      "band3vol=:=0.5\r\nband4vol=:=1.0\r\nband5vol=:=-1.0\r\nlimclipper1=:=true\r\n"
      "limclipper2=:=true\r\nlimclipper3=:=false\r\nlimclipper4=:=true\r\n"
      "limclipper5=:=true\r\nendlimdrivelow=:=1.5\r\nEndlimDriveHigh=:=2.0\r\n"
      "endlimmix=:=0.0\r\nendlimattack=:=20\r\nendlimrelease=:=20000\r\n"
      "endlimdelaytime=:=100\r\nbassclippertype=:=1\r\nbassclipperlevel=:=-3.0\r\n"
      "crossover=:=250\r\nrotationon=:=true\r\nrotationspeed=:=25\r\n"
      "rotationlevel=:=20\r\nlinepeakon=:=false\r\namclip=:=10\r\nfmclip=:=2\r\n"
      "fmmid=:=-1.5\r\nfmhigh=:=4.0\r\nlineclip=:=0\r\n{4}lowshelfactive=:=true\r\n"
      "highshelfactive=:=false\r\nlowshelfgain=:=3.0\r\nlowshelffreq=:=150\r\n"
      "highshelfgain=:=-2.0\r\nhighshelffreq=:=5000\r\nsilendlevel=:=-15.0\r\n"
      "silendleveljingle=:=-8.0\r\nsilgainfall=:=-3.0\r\neqpostprocess=:=true\r\n",
      levlock, head, drive, bands, eq);
}

TEST_F(Settings, BothFormsOfAPresetFileAreWrittenBackByteForByte) {
  std::string saved_eq, built_in_eq;
  for (int band = 1; band <= 5; ++band) {
    saved_eq += fmt::format(
        "eq{0}active=:=true\r\neq{0}freq=:={1}\r\neq{0}gain=:=1.5\r\n"
        "eq{0}q=:=0.5\r\n",
        band, 100 * band);
    built_in_eq += fmt::format(
        "eq{0}gain=:=1.5\r\neq{0}q=:=0.5\r\neq{0}freq=:={1}\r\n"
        "eq{0}active=:=true\r\n",
        band, 100 * band);
  }
  const std::string saved =
      PresetLines("version=:=5\r\nname=:=my sound\r\n", "5.5", "", "", saved_eq);
  EXPECT_EQ(FormatPreset(ParsePreset(saved, "my sound"), "my sound"), saved);

  const std::string built_in = PresetLines("name=:=talk\r\n", "5.000000", "levcoupling=:=5\r\n",
                                           "bandlimrelease=:=500\r\n", built_in_eq);
  EXPECT_EQ(FormatBuiltInPreset(ParsePreset(built_in, "talk")), built_in);
}

TEST_F(Settings, EveryBuiltInPresetSurvivesBothFormsOfItsFile) {
  ASSERT_EQ(PRESETS.size(), 14u);
  store.TestPresets();
  for (const auto& [name, built_in] : PRESETS) {
    PresetValues expected = built_in;
    expected.HighPass = false;
    EXPECT_TRUE(expected == PresetValues(store.LoadPreset(name))) << name;

    store.GetDefaultPreset(settings, name);
    EXPECT_TRUE(PresetValues(settings) == PresetValues(built_in)) << name;
    store.SavePreset(settings);
    expected.LevCoupling = 0;
    EXPECT_TRUE(expected == PresetValues(store.LoadPreset(name))) << name;
  }
}

TEST_F(Settings, AnOldPresetIsUpgradedStepByStep) {
  dir.Write("Settings/old.set", "version=:=1\ndensity=:=4\ncrossover=:=50\ngatethld=:=-18\n");
  store.SaveConfig(StartWith("preset=:=old\n"));
  for (auto line :
       {"version=:=5\r", "band3limdensity=:=4\r", "levreleasehold=:=4000\r", "crossover=:=100\r",
        "band2limrelease=:=0\r", "levlock34=:=0.0\r", "gatethld=:=18\r", "band1vol=:=0.0\r"}) {
    EXPECT_THAT(dir.Read("Settings/old.set"), HasSubstr(line));
  }

  dir.Write("Settings/old.set", "band1vol=:=1\nversion=:=0\nendlimdrive=:=2\nfmmid=:=-9\n");
  const Preset oldest = store.LoadPreset("old");
  EXPECT_EQ(oldest.BandVol[0], -1);
  EXPECT_EQ(oldest.EndlimDriveLow + oldest.EndlimDriveHigh, 4);
  EXPECT_EQ(oldest.FmMid, -4);
}

TEST_F(Settings, SwitchingPresetsPrefersTheFileAndKeepsTheHighPass) {
  dir.Write("Settings/talk.set", "drivevol=:=7\n");
  dir.Write("Settings/Mine.set.set", "");
  store.TestPresets();
  settings.HighPass = true;
  store.ReloadPreset(settings, "talk");
  EXPECT_EQ(settings.DriveVol, 7);
  EXPECT_TRUE(settings.HighPass);
  store.ReloadPreset(settings, "unknown");
  EXPECT_EQ(settings.DriveVol, 30);
  EXPECT_EQ(settings.PresetName, "unknown");
  EXPECT_EQ(store.GetPresets().size(), 15u);
  EXPECT_EQ(store.GetPresets().at(7), "Mine.set");
}

TEST_F(Settings, APresetNameCannotReachOutsideTheFolder) {
  dir.Write("outside.set", "drivevol=:=7\n");
  store.ReloadPreset(settings, "../outside");
  EXPECT_EQ(settings.DriveVol, 30);
  EXPECT_FALSE(store.SavePreset(settings));
  EXPECT_EQ(dir.Read("outside.set"), "drivevol=:=7\n");
}

TEST_F(Settings, LegacyFoldersAreClearedOnlyWhereTheSystemHasThem) {
  dir.Write("data/Vexoconfig/mine.set", "old");
  dir.Write("home/VexoErrors/log.txt", "");
  setenv("APPDATA", dir.Path("data").c_str(), 1);
  setenv("HOMEDRIVE", dir.Path("home").c_str(), 1);
  EXPECT_TRUE(ClearLegacyFolders(dir.Path()));
  EXPECT_EQ(dir.Read("Settings/mine.set"), "old");
  EXPECT_FALSE(Exist(dir.Path("data/Vexoconfig")));
  EXPECT_TRUE(Exist(dir.Path("home/VexoErrors")));

  setenv("HOMEPATH", "/", 1);
  EXPECT_TRUE(ClearLegacyFolders(dir.Path()));
  EXPECT_FALSE(Exist(dir.Path("home/VexoErrors")));
  for (auto name : {"APPDATA", "HOMEDRIVE", "HOMEPATH"}) unsetenv(name);
}

TEST(Logs, TheErrorLogShowsTheNewestEntryFirst) {
  test::Installation station;
  station.logs.WriteLog("first", 1);
  station.clock.Advance(std::chrono::milliseconds(1007));
  station.logs.WriteLog("[second]");
  station.logs.Logging("trace", 2.5);
  EXPECT_EQ(station.logs.ReadLog(),
            "2026/03/04 12:00:01 :second\n\r2026/03/04 12:00:00 first 1\n\r");
  EXPECT_EQ(station.dir.Read("Errorlog/logging.txt"), "[2026-03-04 12:00:01,7] trace 2.5\n");
  station.logs.DeleteLog();
  EXPECT_EQ(station.logs.ReadLog(), "");
}

TEST(Logs, EachDamageOfAFileIsToldOnceUntilAReadingFindsItSound) {
  test::Installation station;
  const auto told = [&] { return SplitLines(station.Log()).size(); };
  const auto damage = [&](std::string_view what) {
    station.logs.WriteDamage("format", "/f/format.fmt", what, "the rotation skips them");
  };
  damage("it is cut");
  EXPECT_EQ(station.Log(),
            "2026/03/04 12:00:00 damaged format file: /f/format.fmt: it is cut; the rotation "
            "skips them\n");
  damage("it is cut");
  station.logs.NoteSound("/f/other.fmt");
  damage("it is cut");
  EXPECT_EQ(told(), 1);
  damage("it is random");
  EXPECT_EQ(told(), 2);
  station.logs.NoteSound("/f/format.fmt");
  damage("it is random");
  EXPECT_EQ(told(), 3);
}

TEST(Logs, NoEntryIsLostBetweenThreads) {
  test::Installation station;
  std::vector<std::jthread> writers;
  for (int k = 0; k < 4; ++k) {
    writers.emplace_back([&] {
      for (int n = 0; n < 10; ++n) station.logs.WriteLog("entry");
    });
  }
  writers.clear();
  EXPECT_THAT(SplitLines(station.Log()),
              AllOf(testing::SizeIs(40), Each("2026/03/04 12:00:00 entry")));
}

}  // namespace
}  // namespace vexo::core
