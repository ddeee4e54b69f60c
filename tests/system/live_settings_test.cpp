#include <gmock/gmock.h>

#include <ctime>
#include <filesystem>

#include "libs/funcs/files.h"
#include "libs/funcs/text.h"
#include "support/audio/audio_files.h"
#include "support/held_file.h"
#include "support/servers/servers.h"
#include "support/signal/signal.h"
#include "system/running_program.h"

namespace vexo::test {
namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

using namespace tabs;

// The player setup page's mail box, and the setup page's restart.
constexpr std::pair<int, int> kMailsActive = {22, 275}, kSendTo = {255, 352}, kSubject = {255, 401},
                              kMessage = {705, 352}, kRestart = {495, 245};
// The post-processing page's "drive(dB)" of the line output's peak control, in steps of 0.1 dB.
constexpr std::pair<int, int> kLineDriveUp = {675, 156}, kLineDriveDown = {507, 156};
// The formats page's "check double artist".
constexpr std::pair<int, int> kDoubleArtist = {200, 75};
// The downloads page's mail view.
constexpr std::pair<int, int> kMailView = {232, 150}, kMailErrors = {358, 83},
                              kErrorAddresses = {550, 175}, kErrorSubject = {550, 266};

/// How often `part` is found in `text`, one after the other.
int Occurrences(std::string_view text, std::string_view part) {
  int count = 0;
  for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

/// What the operator changes in the configuration window, seen where it takes effect: in the mails
/// that go out and in the sound on air.
class LiveSettings : public RunningProgram {
 protected:
  /// The settings file with the mail server on loopback, a sender, and the rest of `edit`.
  void Install(const std::function<void(core::SettingsClass&)>& edit) const {
    InstallWithMailServer(smtp.Port(), [&](core::SettingsClass& settings) {
      settings.MailFrom = "vexo@example.org";
      edit(settings);
    });
  }

  /// A silent studio, and a backup player with songs to fill the silence.
  void InstallSongs() const {
    for (int song = 1; song <= 12; ++song) {
      WriteAudio(dir, fmt::format("Audio/Music/All/Artist{0} - Title{0}.wav", song),
                 Tone({.hz = 110.0 * song, .seconds = 20}));
    }
    dir.Write("Format/format.fmt", "Music/All");
  }

  void Press(std::pair<int, int> at, int times = 1) const {
    for (int click = 0; click < times; ++click) {
      screen.Click(config, at.first, at.second);
      std::this_thread::sleep_for(30ms);
    }
  }

  bool HearsSound() { return std::ranges::max(studio.Record(kRate / 10)) > 0.01f; }

  /// The level of the studio's tone on air once the dynamics have settled on it, in dB.
  double SettledToneLevel() {
    std::this_thread::sleep_for(3s);
    const std::vector<float> take = studio.Record(kRate / 2);
    return ToneDb(std::vector<double>(take.begin(), take.end()), 1000, kRate);
  }

  /// Whether, after `act`, an engine restart saves the settings on its "READY" and goes on air.
  bool Restarted(std::filesystem::file_time_type saved, const std::function<void()>& act) {
    act();
    return WaitUntil([&] { return SettingsSaved() != saved; }) &&
           WaitUntil([&] { return HearsSound(); });
  }

  Server smtp{Protocol::kSmtp};
};

/// Whether the window ticks the alerts on, or off.
class SilenceAlert : public LiveSettings, public testing::WithParamInterface<bool> {};

// The alert goes out at the first minute of a silence, and then no other that hour.
TEST_P(SilenceAlert, FollowsTheMailBoxOfTheWindowAtOnce) {
  const bool ticked_on = GetParam();
  InstallSongs();
  Install([&](core::SettingsClass& settings) {
    settings.SilDetectionOn = true;
    settings.SilTime = 10;
    settings.SilSendEmailOn = !ticked_on;
    settings.SilRecipients = {"old@example.org"};
    settings.SilSubject = "Old subject";
    settings.SilMessage = "Old text.";
  });
  Launch();
  OpenConfig();
  MainTab(kPlayer);  // The player's book opens on its setup page.
  screen.Click(config, kMailsActive.first, kMailsActive.second);
  Replace(kSendTo, "new@example.org");
  Replace(kSubject, "New subject");
  Replace(kMessage, "New text.");
  std::this_thread::sleep_for(500ms);
  Keep(ticked_on ? "alert-ticked-on" : "alert-ticked-off");
  CloseConfig();

  ASSERT_TRUE(WaitUntil([&] { return HearsSound(); })) << "the backup player fills the silence";
  if (ticked_on) {
    EXPECT_TRUE(WaitUntil([&] { return smtp.Count("END") == 1; }, 90s)) << smtp.Log();
    EXPECT_THAT(smtp.Log(),
                AllOf(HasSubstr("RCPT TO:<new@example.org>"), HasSubstr("Subject: New subject"),
                      HasSubstr("New text."), Not(HasSubstr("old@")), Not(HasSubstr("Old "))));
  } else {
    std::this_thread::sleep_for(75s);  // The alert's timer has looked at the silence by then.
    EXPECT_EQ(smtp.Count("END"), 0) << smtp.Log();
  }
  ShutDown();
}

INSTANTIATE_TEST_SUITE_P(LiveSettings, SilenceAlert, testing::Bool());

TEST_F(LiveSettings, ADownloadErrorIsMailedOnceTheWindowAsksForIt) {
  // A job that is due in the next minute, and fails for want of its file.
  const std::time_t now = std::time(nullptr);
  const int minute = (std::localtime(&now)->tm_min + 1) % 60;
  const std::string day = fmt::format("{}", fmt::join(std::vector<std::string>(24, "x"), ";"));
  dir.Write("Jobs/news.job",
            fmt::format("name=:=news\r\nactive=:=true\r\ntype=:=LOCAL\r\ntime=:={}\r\n"
                        "filename=:=news.wav\r\nsrcpath=:={}\r\ntrgpath=:=\r\nretries=:=1\r\n"
                        "timeout=:=1\r\nlasthour=:=-1\r\ndata=:={}",
                        minute, dir.Path("Nowhere"), fmt::join(std::vector(7, day), "#")));
  Install([](core::SettingsClass& settings) { settings.SilSendEmailOn = true; });
  Launch();
  OpenConfig();
  MainTab(kPlayer);
  NestedTab(kDownloads);
  ClickAndWaitForFrame(kMailView.first, kMailView.second, kMailView);
  screen.Click(config, kMailErrors.first, kMailErrors.second);
  screen.Click(config, kErrorAddresses.first, kErrorAddresses.second);
  screen.Type("desk@example.org");
  screen.Click(config, kErrorSubject.first, kErrorSubject.second);
  screen.Type("Download failed");
  std::this_thread::sleep_for(500ms);
  Keep("download-mail-ticked");
  CloseConfig();

  EXPECT_TRUE(WaitUntil([&] { return smtp.Count("END") == 1; }, 150s)) << smtp.Log() << ErrorLog();
  EXPECT_THAT(smtp.Log(), AllOf(HasSubstr("RCPT TO:<desk@example.org>"),
                                HasSubstr("Subject: Download failed"), HasSubstr("news")));
  ShutDown();
}

// The backup player's history, a pipe that nobody writes, holds the engine's start up after it has
// read the settings, while the player plans its first list with "check double artist" ticked. What
// is on air is compared with what an engine restart makes of the settings: the whole record gives
// the line drive twice the gain that its own command gives. The studio is silent, so that the
// player takes over and its list is kept for the restart.
TEST_F(LiveSettings, AChangeWhileTheEngineStartsIsOnAirOnceItIsReady) {
  // Loud enough to be played as they are.
  const Sound song = Tone({.seconds = 120, .amplitude = 0.9, .rate = 22050, .channels = 1});
  for (int title = 1; title <= 11; ++title) {
    WriteAudio(dir, fmt::format("Audio/Music/All/Band - Title{}.wav", title), song);
  }
  WriteAudio(dir, "Audio/Music/All/Other - Title12.wav", song);
  dir.Write("Format/format.fmt", "Music/All");
  HeldFile history(dir.Path("Format/playedtracks.lst"));
  Start("sildetection=:=true\nsiltime=:=50\nshowplayerlist=:=true\n");
  ASSERT_TRUE(WaitUntil([&] { return HeldFile::Holds(program->Id(), "engine"); }));
  OpenConfig();  // A first opening shows the processing page.
  NestedTab(kPostprocessing);
  Press(kLineDriveUp, 10);  // 1 -> 2 dB.
  MainTab(kPlayer);
  NestedTab(kFormats);
  Press(kDoubleArtist);
  std::this_thread::sleep_for(500ms);
  Keep("double-artist-unticked-during-the-start");
  ASSERT_TRUE(HeldFile::Holds(program->Id(), "engine")) << "the start went on meanwhile";
  history.Release();
  ASSERT_TRUE(WaitUntil([&] { return HearsSound(); }));
  const double started = SettledToneLevel();

  // Held up by the frozen sound server while it stops the engine, so that the place of the player
  // that it keeps can be read. The 5 s of silence before the take-over have refilled the list;
  // with the box ticked, no list would hold two songs of one artist.
  MainTab(kSetup);
  std::shared_ptr<void> frozen = server.Freeze();
  const std::filesystem::file_time_type saved = SettingsSaved();
  Press(kRestart);
  ASSERT_TRUE(WaitUntil([&] { return Exist(dir.Path("Format/restart.json")); }));
  const std::string kept = dir.Read("Format/restart.json");
  EXPECT_GE(Occurrences(kept, "\"Artist\":\"Band\""), 2) << kept;
  ASSERT_TRUE(Restarted(saved, [&] { frozen.reset(); }));
  EXPECT_NEAR(started, SettledToneLevel(), 0.1);

  // The same, with a change while it is held.
  frozen = server.Freeze();
  Press(kRestart);
  std::this_thread::sleep_for(1s);
  MainTab(kProcessing);       // On the post-processing page, as it was left.
  Press(kLineDriveDown, 10);  // 2 -> 1 dB.
  ASSERT_TRUE(Restarted(SettingsSaved(), [&] { frozen.reset(); }));
  const double restarted = SettledToneLevel();
  EXPECT_GT(started - restarted, 1) << "the drive is heard";
  MainTab(kSetup);
  ASSERT_TRUE(Restarted(SettingsSaved(), [&] { Press(kRestart); }));
  EXPECT_NEAR(restarted, SettledToneLevel(), 0.1);
  CloseConfig();
  EXPECT_THAT(dir.Read("Settings/web.set"), HasSubstr("lineclip=:=10\r\n"));
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("doubleartist=:=false\r\n"));
  ShutDown();
}

// Ctrl+P, pressed while the frozen sound server holds the start up, bypasses the processing once
// the engine is ready, and the next press brings it back. With its own volume at 0 dB the bypass
// gives the studio's level back.
TEST_F(LiveSettings, AShortcutPressedWhileTheEngineStartsIsOnAirOnceItIsReady) {
  studio.SetLevel(0.1);  // -20 dBFS
  std::shared_ptr<void> frozen = server.Freeze();
  Start("bypassvol=:=0\n");
  screen.Xdotool("keydown ctrl key p keyup ctrl");
  std::this_thread::sleep_for(1s);
  frozen.reset();
  ASSERT_TRUE(WaitUntil([&] { return HearsSound(); }));
  const double bypassed = SettledToneLevel();
  EXPECT_NEAR(bypassed, -20, 0.2);

  screen.Xdotool("keydown ctrl key p keyup ctrl");
  const double processed = SettledToneLevel();
  EXPECT_GT(std::abs(processed - bypassed), 2) << "the processing is back";
  ShutDown();
}

/// The leveler page open beside the main window, where the shortcuts are pressed, and the studio's
/// tone on air. With its own volume at 0 dB the bypass gives the studio's level back.
class BypassBox : public LiveSettings {
 protected:
  void SetUp() override {
    studio.SetLevel(0.1);  // -20 dBFS
    Start(
        "bypassvol=:=0\nwindowpointx=:=20\nwindowpointy=:=20\nsubwinpointx=:=700\n"
        "subwinpointy=:=200\n");
    ASSERT_TRUE(WaitUntil([&] { return HearsSound(); }));
    OpenConfig();  // A first opening shows the processing page.
    NestedTab(kLeveler);
  }

  /// Whether "processing chain active" shows its tick, inside the box's outline, which is drawn in
  /// the tick's colour while the pointer is over it.
  bool ProcessingTicked() const {
    return screen.Capture(config).Count({217, 217, 217}, {89, 119, 12, 12}, 2) > 10;
  }

  void PressCtrlP() const {
    screen.Xdotool(fmt::format("windowactivate --sync {} keydown ctrl key p keyup ctrl", window));
  }

  static constexpr std::pair<int, int> kProcessingBox = {95, 125};
};

TEST_F(BypassBox, ShowsWhatCtrlPSwitchesOnAir) {
  EXPECT_TRUE(ProcessingTicked());
  const double processed = SettledToneLevel();

  PressCtrlP();
  EXPECT_TRUE(WaitUntil([&] { return !ProcessingTicked(); }));
  Keep("bypass-box-after-ctrl-p");
  const double bypassed = SettledToneLevel();
  EXPECT_NEAR(bypassed, -20, 0.2);
  EXPECT_GT(std::abs(processed - bypassed), 2);

  PressCtrlP();
  EXPECT_TRUE(WaitUntil([&] { return ProcessingTicked(); }));
  Keep("bypass-box-after-second-ctrl-p");
  EXPECT_NEAR(SettledToneLevel(), processed, 0.2);
  CloseConfig();
  ShutDown();
}

// The restart, held up by the frozen sound server, leaves the window free to close and open again.
// The box unticked meanwhile reaches no chain: the new one runs processed.
TEST_F(BypassBox, ShowsTheChainAsItRunsOnceAHeldRestartEnds) {
  const double processed = SettledToneLevel();
  MainTab(kSetup);
  std::shared_ptr<void> frozen = server.Freeze();
  Press(kRestart);
  CloseConfig();
  OpenConfig();          // On the setup page, where it was closed.
  MainTab(kProcessing);  // On the leveler page, as it was left.
  Press(kProcessingBox);
  EXPECT_TRUE(WaitUntil([&] { return !ProcessingTicked(); }));
  Keep("bypass-box-unticked-while-a-restart-is-held");

  ASSERT_TRUE(Restarted(SettingsSaved(), [&] { frozen.reset(); }));
  EXPECT_TRUE(WaitUntil([&] { return ProcessingTicked(); }));
  Keep("bypass-box-after-the-held-restart");
  EXPECT_NEAR(SettledToneLevel(), processed, 0.2);
  CloseConfig();
  ShutDown();
}

}  // namespace
}  // namespace vexo::test
