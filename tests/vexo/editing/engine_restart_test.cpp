#include "vexo/editing/engine_restart.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "gui/tovu/check_box.h"
#include "gui/tovu/display_ctrl.h"
#include "gui/tovu/radio_box.h"
#include "support/config/program_rig.h"
#include "support/jack/sound_server.h"
#include "support/jack/studio.h"
#include "support/wait.h"
#include "vexo/config/config_window.h"
#include "vexocore/player/player_setup.h"

namespace vexo::app::editing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(BufferSizes, NoneIsShorterThanOneBlockOfTheChain) {
  EXPECT_THAT(BufferSizes(44100), ElementsAre("64", "128", "256", "512", "1024", "1536", "2048"));
  EXPECT_THAT(BufferSizes(48000).front(), "64");
  EXPECT_THAT(BufferSizes(96000).front(), "128");
  EXPECT_THAT(BufferSizes(192000), ElementsAre("256", "512", "1024", "1536", "2048"));
  EXPECT_EQ(AtLeastOneBlock(192000, 64), 256);
  EXPECT_EQ(AtLeastOneBlock(96000, 64), 128);
  EXPECT_EQ(AtLeastOneBlock(48000, 64), 64);
  EXPECT_EQ(AtLeastOneBlock(192000, 1536), 1536);
}

TEST(BufferWarning, NamesTheSizeAndWhatTheBackupPlayerNeeds) {
  struct Case {
    double srate;
    int64_t frames;
    std::string_view advised;  // Empty for no warning.
  };
  for (const Case& c : {Case{192000, 512, "1024"}, Case{192000, 1024, ""}, Case{96000, 256, "512"},
                        Case{96000, 512, ""}, Case{48000, 128, "256"}, Case{48000, 256, ""},
                        Case{44100, 64, "256"}}) {
    const std::optional<std::string> warning = BufferWarning(c.srate, c.frames);
    if (c.advised.empty()) {
      EXPECT_FALSE(warning) << c.srate << " " << c.frames;
      continue;
    }
    ASSERT_TRUE(warning) << c.srate << " " << c.frames;
    EXPECT_EQ(*warning, fmt::format("The selected buffer size is {}.\nThe backup player has a risc "
                                    "of not working properly,\nselect a buffer size of {} or "
                                    "higher.",
                                    c.frames, c.advised));
  }
}

/// A station on the air through the sound server, whose configuration window restarts it.
class EngineRestartTest : public testing::Test, public test::ProgramRig {
 protected:
  EngineRestartTest() {
    settings.UseDefault = false;
    settings.API = "JACK";
    settings.InputDeviceName = settings.OutputDeviceName = "studio";
    settings.BufferSize = 1024;
    studio.SetLevel(0.5);
  }
  ~EngineRestartTest() override { engine.Stop(); }

  /// As the application's first start leaves it.
  void GoOnAir() {
    const Result<> started = engine.Start(settings);
    ASSERT_TRUE(started) << started.error();
    cells.CORE_IS_RUNNING = true;
    cells.FIRSTSTART = false;
  }

  /// What the setup page shows after the operator chose another buffer size.
  AudioChoice Shown(double srate = 48000, int64_t frames = 512) const {
    return {.api = "JACK",
            .input = "studio",
            .output = "studio",
            .srate = srate,
            .buffer_size = frames};
  }

  EngineRestart::Done Answer() {
    return [this](bool ready) { answer = ready; };
  }
  /// Runs the UI thread until the new engine has answered.
  bool Answered() {
    return test::WaitUntil([&] {
      driver.Run();
      return answer.has_value();
    });
  }
  bool OnAir() {
    return test::WaitUntil([&] { return std::ranges::max(studio.Record(4800)) > 0.1f; });
  }

  /// The window's "processing chain active" box and the test signal's mode, shown as "high".
  static std::pair<tovu::CheckBox*, tovu::RadioBox*> EngineStatesShown(
      config::ConfigWindow& window) {
    std::pair<tovu::CheckBox*, tovu::RadioBox*> shown;
    for (zunt::Control* control : window.GetWindow().Children()) {
      if (auto* box = dynamic_cast<tovu::CheckBox*>(control);
          box && box->Text() == "processing chain active") {
        shown.first = box;
      }
      if (auto* radio = dynamic_cast<tovu::RadioBox*>(control);
          radio && radio->GetStringSelection() == "high") {
        shown.second = radio;
      }
    }
    return shown;
  }

  std::string PlayerFile() const { return core::PlayerSetupPath(settings.FormatDir); }

  test::SoundServer server;
  test::Studio studio;
  EngineRestart restart{parts};
  std::optional<bool> answer;
};

TEST_F(EngineRestartTest, TheShownValuesStayAfterReadyAndTheStationIsBackOnAir) {
  GoOnAir();
  cells.processOff = true;
  cells.testSelection = core::kTestHigh;
  EXPECT_EQ(restart.Press(Shown(), Answer()), std::nullopt);
  EXPECT_TRUE(restart.Busy());
  EXPECT_TRUE(cells.BLOCKSND);
  EXPECT_EQ(restart.Press(Shown(48000, 2048), Answer()), std::nullopt);

  ASSERT_TRUE(Answered());
  EXPECT_TRUE(*answer);
  EXPECT_FALSE(restart.Busy());
  EXPECT_EQ(settings.BufferSize, 512) << "the second press did nothing";
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("\r\nbuffersize=:=512\r\n"));
  EXPECT_TRUE(cells.CORE_IS_RUNNING);
  EXPECT_FALSE(cells.BLOCKSND);
  EXPECT_TRUE(main_window.player_is_running);
  EXPECT_FALSE(cells.processOff) << "the new chain is not bypassed";
  EXPECT_EQ(cells.testSelection, core::kTestOff);
  EXPECT_THAT(main_window.messages, IsEmpty());
  EXPECT_TRUE(OnAir());
}

TEST_F(EngineRestartTest, ARefusedStartPutsTheOldValuesBackAndSaysWhy) {
  GoOnAir();
  const std::string ini = dir.Read("Settings/vexo.ini");
  EXPECT_EQ(restart.Press(Shown(96000, 64), Answer()), std::nullopt);  // Not the server's rate.
  ASSERT_TRUE(Answered());
  EXPECT_FALSE(*answer);
  EXPECT_EQ(settings.Srate, 48000);
  EXPECT_EQ(settings.BufferSize, 1024);
  EXPECT_FALSE(cells.CORE_IS_RUNNING);
  EXPECT_FALSE(cells.BLOCKSND) << "the settings handlers send again";
  ASSERT_EQ(main_window.messages.size(), 1u);
  EXPECT_THAT(main_window.messages[0],
              HasSubstr("\nGo to config->device and try a different setup and restart."));
  EXPECT_EQ(dir.Read("Settings/vexo.ini"), ini) << "nothing is saved";

  answer.reset();
  EXPECT_EQ(restart.Press(Shown(), Answer()), std::nullopt);
  ASSERT_TRUE(Answered());
  EXPECT_TRUE(*answer);
  EXPECT_TRUE(OnAir());
}

// The engine's thread held up right after it has handed over the outcome, as a loaded machine may
// hold it: the outcome, once shown, finds it free, so that the operator's next press is taken.
TEST_F(EngineRestartTest, OnceTheOutcomeIsShownTheNextPressIsTaken) {
  GoOnAir();
  driver.posters_wait_for_run = true;
  for (const bool ready : {false, true}) {
    answer.reset();
    bool free_when_shown = false;
    const auto shown = [&](bool started) {
      answer = started;
      free_when_shown = !restart.Busy();
    };
    ASSERT_EQ(restart.Press(ready ? Shown() : Shown(96000, 64), shown), std::nullopt);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(*answer, ready);
    EXPECT_TRUE(free_when_shown) << (ready ? "after READY" : "after a refused start");
  }
  driver.posters_wait_for_run = false;
  EXPECT_TRUE(OnAir());
}

TEST_F(EngineRestartTest, ThePlayersPlaceIsKeptUntilTheNewEngineIsReady) {
  GoOnAir();
  main_window.playlist_shown = true;
  main_window.rest_time = 300;
  core::Playitem item;
  item.Artist = "A";
  item.Title = "B";
  cells.SetShowList({item});

  EXPECT_EQ(restart.Press(Shown(), Answer()), std::nullopt);
  const std::optional<core::PlayerSetup> kept = core::LoadPlayerSetup(settings.FormatDir);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->RestTime, 310);
  ASSERT_EQ(kept->Showlist.size(), 1u);
  EXPECT_EQ(kept->Showlist[0].Title, "B");
  EXPECT_TRUE(cells.RESTART);

  ASSERT_TRUE(Answered());
  EXPECT_FALSE(Exist(PlayerFile()));
  EXPECT_FALSE(cells.RESTART);
}

TEST_F(EngineRestartTest, APressThatCannotGoOnTouchesNothing) {
  GoOnAir();
  main_window.playlist_shown = true;
  const core::SettingsClass before = settings;

  AudioChoice without_api = Shown();
  without_api.api.clear();
  without_api.use_default = true;
  AudioChoice without_output = Shown();
  without_output.output.clear();
  for (const AudioChoice& choice : {without_api, without_output}) {
    EXPECT_EQ(restart.Press(choice, Answer()), std::nullopt);
    EXPECT_FALSE(restart.Busy());
  }
  EXPECT_FALSE(Exist(PlayerFile())) << "no player's place is kept for a press that is refused";

  settings.SilDetectionOn = true;
  const std::optional<std::string> warning = restart.Press(Shown(192000, 512), Answer());
  ASSERT_TRUE(warning);
  EXPECT_THAT(*warning, HasSubstr("select a buffer size of 1024 or higher."));

  cells.BLOCKSND = true;  // The engine is being started.
  EXPECT_EQ(restart.Press(Shown(48000, 2048), Answer()), std::nullopt);
  settings.SilDetectionOn = false;
  EXPECT_TRUE(settings == before);
  EXPECT_FALSE(Exist(PlayerFile()));
  EXPECT_TRUE(cells.CORE_IS_RUNNING);
}

// The sound server, frozen, holds the restart up as a card that does not answer would.
TEST_F(EngineRestartTest, ARestartHeldUpByTheCardOutlivesTheWindowThatPressed) {
  GoOnAir();
  std::atomic<bool> thawed = false;
  std::jthread thaw;
  {
    EngineRestart from_window(parts);
    EXPECT_EQ(from_window.Press(Shown(), Answer()), std::nullopt);
    thaw = std::jthread([&thawed, frozen = server.Freeze()]() mutable {
      std::this_thread::sleep_for(std::chrono::seconds(5));
      thawed = true;
      frozen.reset();
    });
  }
  EXPECT_FALSE(thawed) << "the window that pressed waited for the sound card";
  EXPECT_TRUE(engine_thread.Busy());
  EXPECT_TRUE(cells.BLOCKSND);

  ASSERT_TRUE(test::WaitUntil([&] {
    driver.Run();
    return !cells.BLOCKSND;
  }));
  EXPECT_TRUE(thawed);
  EXPECT_FALSE(answer) << "the page that asked is gone";
  EXPECT_TRUE(cells.CORE_IS_RUNNING);
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("\r\nbuffersize=:=512\r\n"));
  EXPECT_TRUE(OnAir());
}

// Ctrl+M and Ctrl+L, pressed before the restart or while it ran; the bypass goes with the restart.
TEST_F(EngineRestartTest, TheShortcutsStatesThatAreOnReachTheNewChain) {
  GoOnAir();
  sndSignal.Mute = sndSignal.Logging = true;
  cells.processOff = sndSignal.NoProcess = true;
  EXPECT_EQ(restart.Press(Shown(), Answer()), std::nullopt);
  ASSERT_TRUE(Answered());
  const std::vector<core::SndSignal> sent = TakeSent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].Cmd, "mute");
  EXPECT_EQ(sent[1].Cmd, "logging");
  EXPECT_TRUE(sent[0].Mute && sent[1].Logging);
  EXPECT_FALSE(sent[1].NoProcess);
}

TEST_F(EngineRestartTest, TheWindowShowsTheNewChainUnbypassedWithTheToneOff) {
  GoOnAir();
  core::AudioDevice studio_card;
  studio_card.API = "JACK";
  studio_card.Name = "studio";
  studio_card.MaxInputChannels = studio_card.MaxOutputChannels = 2;
  device_tables.DEVICES["JACK"] = {studio_card};
  device_tables.APIS = {"JACK"};
  cells.processOff = true;
  cells.testSelection = core::kTestHigh;
  settings.LastOpenTab = {5, 0, 0};  // The setup page, with "restart".
  config::ConfigWindowHolder holder{parts};
  ASSERT_TRUE(holder.Open());
  test::GuiUser user(driver);
  driver.Run();

  const auto [processing, test_mode] = EngineStatesShown(*holder.Window());
  ASSERT_TRUE(processing && test_mode);
  EXPECT_FALSE(processing->IsChecked());

  user.ClickText("restart");
  ASSERT_TRUE(test::WaitUntil([&] {
    driver.Run();
    return !cells.processOff;
  }));
  driver.Run();
  EXPECT_TRUE(processing->IsChecked());
  EXPECT_EQ(test_mode->GetStringSelection(), "off");
  EXPECT_EQ(cells.testSelection, core::kTestOff);
  EXPECT_TRUE(OnAir());
}

// The page that pressed has gone with its window, and another window was opened while the engine
// restarted: it shows the outcome, first a refusal, then a "READY".
TEST_F(EngineRestartTest, TheWindowOpenAtTheEndShowsItWhicheverPressed) {
  GoOnAir();
  cells.processOff = sndSignal.NoProcess = true;
  cells.testSelection = core::kTestHigh;
  settings.LastOpenTab = {0, 1, 0};  // The leveler page.
  config::ConfigWindowHolder holder{parts};
  tovu::CheckBox* processing = nullptr;
  tovu::RadioBox* test_mode = nullptr;
  const auto open_window = [&] {
    ASSERT_TRUE(holder.Open());
    std::tie(processing, test_mode) = EngineStatesShown(*holder.Window());
    ASSERT_TRUE(processing && test_mode);
  };
  // The setup page's buffer size, rate, API and devices.
  const auto displayed = [&] {
    constexpr int kSetupTab = 5;
    std::vector<std::string> texts;
    for (const auto& control :
         holder.Window()->Notebook(config::Book::kMain).GetPages()[kSetupTab].Controls) {
      if (auto* display = dynamic_cast<tovu::DisplayCtrl*>(control.Get())) {
        texts.push_back(display->Text());
      }
    }
    return texts;
  };

  EXPECT_EQ(restart.Press(Shown(96000, 64), Answer()), std::nullopt);  // Not the server's rate.
  open_window();
  EXPECT_THAT(displayed(), ElementsAre("128", "96000", "JACK", "studio", "studio"));
  EXPECT_FALSE(processing->IsChecked());
  ASSERT_TRUE(Answered());
  ASSERT_FALSE(*answer);
  EXPECT_THAT(displayed(), ElementsAre("1024", "48000", "JACK", "studio", "studio"))
      << "the card from before the press";
  EXPECT_FALSE(processing->IsChecked()) << "no new chain, and the bypass as it was";
  EXPECT_EQ(test_mode->GetStringSelection(), "high");

  answer.reset();
  EXPECT_EQ(restart.Press(Shown(), Answer()), std::nullopt);
  ASSERT_TRUE(Answered());
  ASSERT_TRUE(*answer);
  EXPECT_TRUE(processing->IsChecked());
  EXPECT_EQ(test_mode->GetStringSelection(), "off");
  EXPECT_THAT(displayed(), ElementsAre("512", "48000", "JACK", "studio", "studio"));
  EXPECT_TRUE(OnAir());
}

}  // namespace
}  // namespace vexo::app::editing
