#include <gmock/gmock.h>

#include "libs/funcs/files.h"
#include "support/audio/audio_files.h"
#include "support/jack/sound_server.h"
#include "support/jack/studio.h"
#include "support/rds/rds_receiver.h"
#include "support/screen/screen.h"
#include "support/wait.h"

namespace vexo::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;

constexpr int kRate = 192000;

/// The real program, in an empty folder, on a virtual screen and sound card.
class Program : public testing::Test {
 protected:
  void Start(std::string_view more_settings) {
    dir.Write("Settings/vexo.ini",
              fmt::format("srate=:={}\napi=:=JACK\nusedefault=:=false\nhighpriority=:=false\n"
                          "inputdevicename=:=studio\noutputdevicename=:=studio\n{}",
                          kRate, more_settings));
    program.emplace(std::vector<std::string>{VEXO_PROGRAM},
                    ProcessOptions{.folder = dir.Path(), .output = dir.Path("output")});
    window = screen.WaitForWindow("^Vexo$");
  }

  bool HearsSound() { return std::ranges::max(studio.Record(kRate / 10)) > 0.01f; }

  /// The pixels of that colour in the window.
  int Count(Pixel colour, Area area = {0, 0, 530, 400}) {
    return screen.Capture(window).Count(colour, area, 2);
  }

  /// Answers the shutdown question, and expects a clean end.
  void ShutDown() {
    screen.Click(window, 55, 343);
    screen.Click(window, 221, 254);
    ASSERT_TRUE(WaitUntil([&] { return !program->IsRunning(); }));
    EXPECT_EQ(program->Wait(), 0) << dir.Read("output") << dir.Read("Errorlog/stacklog.txt");
  }

  TempDir dir;
  SoundServer server{kRate};
  Studio studio;
  Screen screen{{.window_manager = true}};
  std::optional<ChildProcess> program;
  Screen::WindowId window = 0;
};

TEST_F(Program, MetersAndTransmitsTheProgrammeAndShutsDownWhenTold) {
  dir.Write("Errorlog/logging.txt", "old");
  dir.Write("Format/restart.json", "{}");
  studio.SetLevel(0.1);
  Start("");
  EXPECT_TRUE(WaitUntil([&] { return HearsSound(); }));
  EXPECT_TRUE(WaitUntil([&] { return Count({0, 179, 0}, {0, 0, 80, 290}) > 500; }));
  EXPECT_TRUE(Exist(dir.Path("Errorlog/stacklog.txt")));
  EXPECT_FALSE(Exist(dir.Path("Errorlog/logging.txt")));
  EXPECT_FALSE(Exist(dir.Path("Format/restart.json")));

  screen.Click(window, 55, 343);
  screen.Click(window, 311, 254);  // "no"
  screen.Xdotool("keydown ctrl key m keyup ctrl");
  EXPECT_TRUE(WaitUntil([&] { return !HearsSound(); }));
  ASSERT_TRUE(program->IsRunning());

  ShutDown();
  EXPECT_THAT(
      dir.Read("Settings/vexo.ini"),
      AllOf(HasSubstr("windowsizew=:=530\r\nwindowsizeh=:=400"), HasSubstr("preset=:=web")));
}

TEST_F(Program, SendsTheStationsNameInTheMultiplex) {
  Start("encodermode=:=1\nmpxvol=:=0\npi=:=4B01\nps=:=TEST\n");
  EXPECT_TRUE(WaitUntil([&] {
    const std::vector<float> air = studio.Record(2 * kRate);
    const RdsReception radio = ReceiveRds(std::vector<double>(air.begin(), air.end()));
    return radio.pi == 0x4B01 && radio.ps == "TEST    ";
  }));
  ShutDown();
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("outputmode=:=1"));
}

TEST_F(Program, SilenceBringsTheBackupPlayerOnAir) {
  for (int song = 1; song <= 12; ++song) {
    WriteAudio(dir, fmt::format("Audio/Music/All/Artist{0} - Title{0}.wav", song),
               Tone({.seconds = 20}));
  }
  dir.Write("Format/format.fmt", "Music/All");
  Start("sildetection=:=true\nsiltime=:=10\n");
  EXPECT_TRUE(WaitUntil([&] { return HearsSound(); }));
  ShutDown();
}

}  // namespace
}  // namespace vexo::test
