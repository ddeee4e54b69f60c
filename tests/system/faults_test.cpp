#include <gmock/gmock.h>

#include <map>
#include <random>

#include "libs/funcs/files.h"
#include "libs/funcs/text.h"
#include "support/audio/audio_files.h"
#include "support/full_disk.h"
#include "support/jack/sound_server.h"
#include "support/jack/studio.h"
#include "support/rds/rds_receiver.h"
#include "system/program_on_screen.h"

namespace vexo::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

constexpr int kRate = 192000;

/// The real program in a station folder that lacks nothing, on a virtual screen and sound card,
/// for what goes wrong around it.
class Faults : public ProgramOnScreen {
 protected:
  Faults() : ProgramOnScreen({.window_manager = true}) {
    WriteSettings(/*multiplex=*/true);
    for (int song = 1; song <= 12; ++song) {
      WriteAudio(dir, fmt::format("Audio/Music/All/Artist{0} - Title{0}.wav", song),
                 Tone({.hz = 110.0 * song, .seconds = 20}));
    }
    dir.Write("Format/format.fmt", "Music/All");
    studio->SetLevel(0.1);
  }

  /// On a line output the programme can be heard; the multiplex always carries its pilot and RDS.
  void WriteSettings(bool multiplex) {
    dir.Write("Settings/vexo.ini",
              fmt::format("srate=:={}\r\napi=:=JACK\r\nusedefault=:=false\r\nhighpriority=:=false"
                          "\r\ninputdevicename=:=studio\r\noutputdevicename=:=studio\r\n"
                          "sildetection=:=true\r\nsiltime=:=10\r\nwindowsizew=:=530\r\n"
                          "windowsizeh=:=400\r\n{}",
                          kRate,
                          multiplex ? "encodermode=:=1\r\noutputmode=:=1\r\nmpxvol=:=0\r\n"
                                      "pi=:=4B01\r\nps=:=FAULTS\r\n"
                                    : ""));
  }

  /// With a full disk, no file of the program can grow; the servers and this test are spared.
  void Start(bool full_disk = false) {
    {
      std::optional<FullDisk> full;
      if (full_disk) full.emplace();
      Spawn();
    }
    window = screen.WaitForWindow("^Vexo$");
  }

  bool HearsSound() { return std::ranges::max(studio->Record(kRate / 10)) > 0.01f; }

  bool ReceivesTheStation() {
    const std::vector<float> air = studio->Record(2 * kRate);
    const RdsReception radio = ReceiveRds(std::vector<double>(air.begin(), air.end()));
    return radio.pi == 0x4B01 && radio.ps == "FAULTS  ";
  }

  SoundServer server{kRate};
  std::optional<Studio> studio{std::in_place};
};

TEST_F(Faults, AudioReturnsByItselfWhenTheSoundServerComesBack) {
  Start();
  ASSERT_TRUE(WaitUntil([&] { return ReceivesTheStation(); }));

  studio.reset();
  server.Kill();
  std::this_thread::sleep_for(1s);
  server.Start();
  studio.emplace();
  ASSERT_TRUE(WaitUntil([&] { return ReceivesTheStation(); }, 120s))
      << "running: " << program->IsRunning() << "\n"
      << dir.Read("Errorlog/stacklog.txt").substr(0, 3000);
  EXPECT_THAT(ErrorLog(), HasSubstr("playout guard restart"));
  ShutDown();
}

TEST_F(Faults, AKillWhileSavingLeavesTheNextStartInTheSameMode) {
  // Closing the configuration window saves the settings; the kill comes at a different moment of
  // that save each round.
  for (int round = 0; round < 6; ++round) {
    Start();
    screen.Click(window, 476, 340);
    const Screen::WindowId config = screen.WaitForWindow("^Vexo Config$");
    screen.RequestClose(config);
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * round));
    program->Stop(SIGKILL);
    const std::string settings = dir.Read("Settings/vexo.ini");
    EXPECT_THAT(settings, HasSubstr("outputmode=:=1")) << "round " << round;
    EXPECT_THAT(settings, HasSubstr("encodermode=:=1")) << "round " << round;
  }
  Start();
  EXPECT_TRUE(WaitUntil([&] { return ReceivesTheStation(); }));
  EXPECT_FALSE(Exist(dir.Path("Settings/vexo.ini.damaged")));
  ShutDown();
}

TEST_F(Faults, AFullDiskKeepsTheSoundAndTheSavedSettings) {
  const std::string good = dir.Read("Settings/vexo.ini");
  for (const std::string& saved : {good, good.substr(0, good.size() - 2)}) {  // Whole, and cut.
    dir.Write("Settings/vexo.ini", saved);
    Start(/*full_disk=*/true);
    EXPECT_TRUE(WaitUntil([&] { return ReceivesTheStation(); }));
    ShutDown();
    EXPECT_EQ(dir.Read("Settings/vexo.ini"), saved);
  }
}

/// Of the files that the program reads, in a good form; an empty one is as the program or the
/// fixture wrote it.
struct StationFile {
  std::string_view path;
  std::string_view good;
};

constexpr StationFile kStationFiles[] = {
    {"Settings/vexo.ini", ""},
    {"Settings/web.set", ""},
    {"Settings/scedule.scd", ""},
    {"Containers/ads.con", "name=:=ads\r\nactive=:=true\r\ndata=:=msg;a.adi;a"},
    {"Messagedata/a.adi", "track=:=Other\\a.wav\r\nweeknr=:=0"},
    {"Format/format.fmt", ""},
    {"Format/playedtracks.lst", "2026/12/01 10:00:00 Artist1 - Title1\r\n"},
    {"Jobs/news.job", "name=:=news\r\nactive=:=true\r\ntype=:=LOCAL\r\ntime=:=0"},
    {"Format/restart.json", R"({"playing":"Artist1 - Title1.wav","position":3})"},
    {"Audio/Music/All/Artist2 - Title2.wav", ""},
};

enum class Damage { kEmpty, kCut, kRandom };

std::string Damaged(std::string text, Damage damage, std::mt19937& random) {
  switch (damage) {
    case Damage::kEmpty:
      return "";
    case Damage::kCut:
      return text.substr(0, text.size() / 2);
    case Damage::kRandom:
      for (char& byte : text) byte = static_cast<char>(random());
      text.resize(std::max<size_t>(text.size(), 4096));
      for (size_t i = 4096; i-- > 0;) text[i] = static_cast<char>(random());
      return text;
  }
  return text;
}

TEST_F(Faults, AnyFileThatIsEmptyCutOrRandomLeavesTheStationOnAir) {
  WriteSettings(/*multiplex=*/false);
  studio->SetLevel(0);
  Start();  // Writes the settings, the preset and the schedule.
  ShutDown();
  std::map<std::string_view, std::string> good;
  for (const auto& [path, text] : kStationFiles) {
    good[path] = text.empty() ? dir.Read(path) : std::string(text);
  }
  std::mt19937 random(12);
  for (const StationFile& file : kStationFiles) {
    for (const Damage damage : {Damage::kEmpty, Damage::kCut, Damage::kRandom}) {
      SCOPED_TRACE(fmt::format("{}, damage {}", file.path, static_cast<int>(damage)));
      for (const auto& [path, text] : good) dir.Write(path, text);
      RemoveFile(dir.Path("Errorlog/vexolog.txt"));
      const std::string damaged = Damaged(good[file.path], damage, random);
      dir.Write(file.path, damaged);
      Start();
      if (file.path == "Settings/vexo.ini") {
        // The sound card is named in it; the station's own defaults take its place.
        EXPECT_TRUE(WaitUntil([&] { return !ErrorLog().empty(); }));
        EXPECT_THAT(ErrorLog(), HasSubstr("damaged settings file"));
      } else if (file.path != "Format/format.fmt" || damage == Damage::kEmpty) {
        // The studio is silent, so what is heard comes from the backup player. A rotation whose
        // slots name no folder leaves it nothing to play; an empty one means all music folders.
        EXPECT_TRUE(WaitUntil([&] { return HearsSound(); }));
      }
      ShutDown();
      if (ErrorLog().find("damaged settings file") != std::string::npos) {
        EXPECT_EQ(dir.Read(std::string(file.path) + ".damaged"), damaged);
        RemoveFile(dir.Path(std::string(file.path) + ".damaged"));
      }
      // The player's state is read once and removed; an audio file that cannot be measured is
      // set aside under the extra ending ".defect".
      for (const auto& [path, _] : good) {
        if (path != "Format/restart.json") {
          EXPECT_TRUE(Exist(dir.Path(path)) || Exist(dir.Path(std::string(path) + ".defect")))
              << path;
        }
      }
      RemoveFile(dir.Path(std::string(file.path) + ".defect"));
      std::cout << fmt::format(
          "{} damage {}: {}\n", file.path, static_cast<int>(damage),
          SplitLines(ErrorLog()).empty() ? "(no log entry)" : SplitLines(ErrorLog()).front());
    }
  }
}

}  // namespace
}  // namespace vexo::test
