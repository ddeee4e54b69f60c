#include <gmock/gmock.h>

#include <set>

#include "libs/funcs/files.h"
#include "support/audio/audio_files.h"
#include "support/jack/sound_server.h"
#include "support/jack/studio.h"
#include "support/rds/rds_receiver.h"
#include "support/servers/servers.h"
#include "system/program_on_screen.h"

namespace vexo::test {
namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

constexpr int kRate = 192000;

// Where the main window shows what, at its first size of 530 x 400.
constexpr Area kWholeWindow{0, 0, 530, 400};
constexpr Area kInputBlock{10, 10, 53, 270};
constexpr Area kIdentity{90, 340, 350, 45};
constexpr Area kAboveConfig{440, 290, 90, 40};
constexpr Area kPlaylist{94, 305, 342, 80};

constexpr Pixel kGreen{0, 179, 0};     // The meters' low zone.
constexpr Pixel kYellow{179, 179, 0};  // Their medium zone.
constexpr Pixel kAmber{204, 128, 0};   // The input and output meters' high zone.
constexpr Pixel kIdentityGray{153, 153, 153};
constexpr Pixel kBoxHeader{13, 13, 13};  // Of every message box.

/// The real program, in an empty folder, on a virtual screen and, if wanted, a sound card.
class Program : public ProgramOnScreen {
 protected:
  /// With a sound card of that rate, which feeds the programme and takes the transmitter's
  /// signal; its name is "studio".
  void Start(std::string_view more_settings, int rate = kRate) {
    server.emplace(rate);
    studio.emplace();
    Launch(fmt::format("srate=:={}\napi=:=JACK\nusedefault=:=false\ninputdevicename=:=studio\n"
                       "outputdevicename=:=studio\n{}",
                       rate, more_settings),
           {});
  }

  /// On a machine whose sound server is not there.
  void StartWithoutCard() {
    Launch("api=:=JACK\nusedefault=:=true\n",
           {"JACK_DEFAULT_SERVER=vexo-absent", "JACK_NO_START_SERVER=1"});
  }

  void Launch(std::string_view settings, std::vector<std::string> environment) {
    dir.Write("Settings/vexo.ini", fmt::format("highpriority=:=false\n{}", settings));
    ProgramOnScreen::Launch(std::move(environment));
  }

  bool HearsSound() { return std::ranges::max(studio->Record(kRate / 10)) > 0.01f; }

  /// The pixels of that colour in the window.
  int Count(Pixel colour, Area area = kWholeWindow) {
    return screen.Capture(window).Count(colour, area, 2);
  }

  bool ShowsBox() { return Count(kBoxHeader) > 2000; }

  /// Answers the shutdown question, and expects a clean end within 5 s.
  void ShutDown() { ProgramOnScreen::ShutDown(5s); }

  std::optional<SoundServer> server;
  std::optional<Studio> studio;
};

TEST_F(Program, StartsFreshAndShutsDownOnlyWhenTold) {
  dir.Write("Errorlog/logging.txt", "old");
  dir.Write("Format/restart.json", "{}");
  Start("");
  EXPECT_TRUE(WaitUntil([&] { return Count(kIdentityGray, kIdentity) > 200; }))
      << "no \"Audio Processing\" under the logo";
  EXPECT_TRUE(Exist(dir.Path("Errorlog/stacklog.txt")));
  EXPECT_FALSE(Exist(dir.Path("Errorlog/logging.txt")));
  EXPECT_FALSE(Exist(dir.Path("Format/restart.json")));

  screen.Click(window, 55, 343);
  EXPECT_TRUE(WaitUntil([&] { return ShowsBox(); }));
  Keep("shutdown_question");
  screen.Click(window, 311, 254);  // "no"
  EXPECT_TRUE(WaitUntil([&] { return !ShowsBox(); }));
  ASSERT_TRUE(program->IsRunning());

  ShutDown();
  EXPECT_THAT(dir.Read("Settings/vexo.ini"),
              AllOf(HasSubstr("windowsizew=:=530\r\n"), HasSubstr("windowsizeh=:=400\r\n"),
                    HasSubstr("preset=:=web\r\n")));
}

/// The rate of the sound card, and the output mode kept after a start in FM with the multiplex.
class MultiplexRate : public Program, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MultiplexRate, IsKeptOnlyAtTheMultiplexRate) {
  const auto [rate, kept] = GetParam();
  Start("encodermode=:=1\noutputmode=:=1\n", rate);
  std::this_thread::sleep_for(2s);
  ShutDown();
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr(fmt::format("outputmode=:={}\r\n", kept)));
}

INSTANTIATE_TEST_SUITE_P(Program, MultiplexRate,
                         testing::Values(std::pair(48000, 0), std::pair(192000, 1)));

TEST_F(Program, RefusesARateThatItDoesNotProcessAndStillShutsDown) {
  server.emplace(48000);
  studio.emplace();
  Launch(
      "srate=:=88200\napi=:=JACK\nusedefault=:=false\ninputdevicename=:=studio\n"
      "outputdevicename=:=studio\n",
      {});
  // "Wrong samplerate: 88200.000000", "Go to config->device and restart."
  EXPECT_TRUE(WaitUntil([&] { return ShowsBox() && Count({217, 217, 0}) > 50; }, 2s));
  Keep("wrong_rate");
  ShutDown();
}

TEST_F(Program, SwitchesToThePlannedPresetWithoutTheConfigurationWindow) {
  dir.Write("Settings/scedule.scd",
            "0=:=talk\n1=:=talk\n2=:=talk\n3=:=talk\n4=:=talk\n"
            "5=:=talk\n6=:=talk");
  Start("sceduleactive=:=true\nsceduleswitch=:=0\n");
  std::this_thread::sleep_for(7s);
  ShutDown();
  EXPECT_THAT(dir.Read("Settings/talk.set"), HasSubstr("drivevol=:=18\r\n"));
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("preset=:=web\r\n"));
}

/// The steps that the input block's left bar lights in that colour: each is 3 pixels high, of
/// which a divider line takes one, and the outline takes one of the lowest.
int InputSteps(const Screenshot& shot, Pixel colour) {
  int most = 0;
  for (int x = kInputBlock.x; x < kInputBlock.x + kInputBlock.width / 2 + 8; ++x) {
    most = std::max(most, shot.Count(colour, {x, kInputBlock.y, 1, kInputBlock.height}, 2));
  }
  return (most + 1) / 2;
}

TEST_F(Program, MetersTheInputAndTakesTheShortcuts) {
  Start("");
  studio->SetLevel(0.1);  // -20 dBFS
  EXPECT_TRUE(WaitUntil([&] {
    const Screenshot shot = screen.Capture(window);
    return std::abs(InputSteps(shot, kGreen) - 40) <= 1 && InputSteps(shot, kYellow) == 0;
  })) << InputSteps(screen.Capture(window), kGreen);

  studio->SetLevel(0.5);  // -6 dBFS: the medium zone begins at -12
  EXPECT_TRUE(WaitUntil([&] {
    const Screenshot shot = screen.Capture(window);
    return InputSteps(shot, kGreen) == 56 && std::abs(InputSteps(shot, kYellow) - 12) <= 1 &&
           InputSteps(shot, kAmber) == 0;
  })) << InputSteps(screen.Capture(window), kYellow);
  Keep("input_at_minus_6");

  // It falls back step by step, at no more than 2 steps (1 dB) in each 100 ms.
  studio->SetLevel(0);
  const auto silent_since = std::chrono::steady_clock::now();
  std::set<int> shown;
  ASSERT_TRUE(WaitUntil([&] {
    const Screenshot shot = screen.Capture(window);
    shown.insert(InputSteps(shot, kGreen) + InputSteps(shot, kYellow));
    return shown.contains(0);
  }));
  EXPECT_GE(std::chrono::steady_clock::now() - silent_since, 3s);
  EXPECT_GE(shown.size(), 5u);

  studio->SetLevel(0.1);
  EXPECT_TRUE(WaitUntil([&] { return HearsSound(); }));
  screen.Xdotool("keydown ctrl keydown shift key m keyup shift keyup ctrl");
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(HearsSound()) << "Ctrl+Shift+M muted";
  screen.Xdotool("keydown ctrl key m keyup ctrl");
  EXPECT_TRUE(WaitUntil([&] { return !HearsSound(); })) << "Ctrl+M did not mute";

  EXPECT_EQ(Count({255, 255, 0}, kAboveConfig), 0);
  screen.Xdotool("keydown ctrl key l keyup ctrl");
  EXPECT_TRUE(WaitUntil([&] {
    return Count({255, 255, 0}, kAboveConfig) > 20;
  })) << "no \"logging on\"";
  Keep("logging_on");
  ShutDown();
}

/// What the update server answers, and what the operator then sees.
struct UpdateCase {
  std::string name;
  std::optional<std::string> offered;  ///< Nothing: no server.
  bool checks = true;
  bool box = false;
  std::string trace;  ///< In "logging.txt".
  std::string error;  ///< In "vexolog.txt".
};

class UpdateCheck : public Program, public testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateCheck, AsksOnceTenSecondsAfterTheStart) {
  const UpdateCase& check = GetParam();
  const Server http(Protocol::kHttp);
  if (check.offered) http.Put("/files/latest.txt", *check.offered);
  const std::string address =
      check.offered ? http.Url("/files/latest.txt") : "http://127.0.0.1:1/files/latest.txt";
  Start(fmt::format("updatecheck=:={}\nupdateurl=:={}\n", check.checks, address));
  const auto started = std::chrono::steady_clock::now();

  std::this_thread::sleep_for(8s);
  EXPECT_EQ(http.Count("GET /files/latest.txt"), 0);
  std::this_thread::sleep_for(5s);
  EXPECT_EQ(http.Count("GET /files/latest.txt"), check.offered && check.checks ? 1 : 0);
  EXPECT_EQ(ShowsBox(), check.box);
  if (check.box) Keep("update_info");
  ASSERT_GE(std::chrono::steady_clock::now() - started, 10s);

  const std::string trace = dir.Read("Errorlog/logging.txt");
  const std::string errors = ErrorLog();
  using Texts = testing::Matcher<std::string>;
  EXPECT_THAT(trace, check.trace.empty() ? Texts(Not(HasSubstr("available")))
                                         : Texts(HasSubstr(check.trace)));
  EXPECT_THAT(errors, check.error.empty() ? Texts(Not(HasSubstr("update")))
                                          : Texts(HasSubstr(check.error)));
  ShutDown();
}

INSTANTIATE_TEST_SUITE_P(
    Program, UpdateCheck,
    testing::Values(UpdateCase{.name = "Newer",
                               .offered = "vexo 26.10",
                               .box = true,
                               .trace = "vexo 26.10 is available"},
                    UpdateCase{.name = "Same", .offered = "vexo 26.2"},
                    UpdateCase{.name = "Refused", .error = "internet update check timeout"},
                    UpdateCase{.name = "Off", .offered = "vexo 26.10", .checks = false}),
    [](const auto& info) { return info.param.name; });

TEST_F(Program, SendsTheStationsNameInTheMultiplex) {
  Start("encodermode=:=1\nmpxvol=:=0\npi=:=4B01\nps=:=TEST\n");
  EXPECT_TRUE(WaitUntil([&] {
    const std::vector<float> air = studio->Record(2 * kRate);
    const RdsReception radio = ReceiveRds(std::vector<double>(air.begin(), air.end()));
    return radio.pi == 0x4B01 && radio.ps == "TEST    ";
  }));
  ShutDown();
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("outputmode=:=1"));
}

TEST_F(Program, SilenceBringsTheBackupPlayerAndItsPlaylistOnAir) {
  for (int song = 1; song <= 12; ++song) {
    WriteAudio(dir, fmt::format("Audio/Music/All/Artist{0} - Title{0}.wav", song),
               Tone({.seconds = 20}));
  }
  dir.Write("Format/format.fmt", "Music/All");
  Start("sildetection=:=true\nsiltime=:=10\nshowplayerlist=:=true\n");
  EXPECT_TRUE(WaitUntil([&] { return HearsSound(); }));
  // The item on air in green, the others in grey, on the view's own background.
  EXPECT_TRUE(WaitUntil([&] {
    return Count({77, 255, 0}, kPlaylist) > 20 && Count({204, 204, 204}, kPlaylist) > 20;
  }));
  Keep("playlist");
  ShutDown();
}

TEST_F(Program, WithoutASoundCardSaysSoAndStaysUsable) {
  StartWithoutCard();
  EXPECT_TRUE(WaitUntil([&] { return ShowsBox(); }, 5s));
  Keep("no_sound_card");
  while (ShowsBox()) {
    screen.Click(window, 265, 286);  // "close", on each box
    std::this_thread::sleep_for(200ms);
  }
  screen.Xdotool("keydown ctrl key l keyup ctrl");
  EXPECT_TRUE(WaitUntil([&] { return Count({255, 255, 0}, kAboveConfig) > 20; }));
  ShutDown();
}

TEST_F(Program, KeepsItsLogsAtHomeWhenItsOwnFolderCannotHoldThem) {
  const TempDir home;
  dir.Write("Errorlog", "a file where the folder should be");
  server.emplace(kRate);
  studio.emplace();
  Launch(fmt::format("srate=:={}\napi=:=JACK\nusedefault=:=false\ninputdevicename=:=studio\n"
                     "outputdevicename=:=studio\n",
                     kRate),
         {"HOME=" + home.Path()});
  EXPECT_TRUE(WaitUntil([&] { return Exist(home.Path("Errorlog/stacklog.txt")); }));
  ShutDown();
}

TEST_F(Program, EndsCleanlyWhenToldAsSoonAsItShows) {
  // The engine starts 100 ms after the window, and measuring a long playlist keeps it busy.
  for (int song = 1; song <= 16; ++song) {
    WriteAudio(dir, fmt::format("Audio/Music/All/Artist{0} - Title{0}.wav", song),
               Tone({.seconds = 40, .rate = 22050, .channels = 1}));
  }
  dir.Write("Format/format.fmt", "Music/All");
  Start("sildetection=:=true\nsiltime=:=10\n");
  ShutDown();
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("windowsizew=:=530\r\n"));
}

// The sound server, frozen, holds the engine's start up as a card that does not answer would.
TEST_F(Program, EndsInTimeWhileTheSoundCardHoldsTheEngineStartUp) {
  server.emplace(kRate);
  studio.emplace();
  const std::shared_ptr<void> frozen = server->Freeze();
  Launch(fmt::format("srate=:={}\napi=:=JACK\nusedefault=:=false\ninputdevicename=:=studio\n"
                     "outputdevicename=:=studio\n",
                     kRate),
         {});
  std::this_thread::sleep_for(1s);
  ShutDown();
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("windowsizew=:=530\r\n"));
}

}  // namespace
}  // namespace vexo::test
