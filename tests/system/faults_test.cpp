#include <gmock/gmock.h>

#include <ctime>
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
using testing::Not;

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
    window = screen.OpenWindow("^Vexo$", [&] {
      std::optional<FullDisk> full;
      if (full_disk) full.emplace();
      Spawn();
    });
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

/// A week of 24 hours a day, each hour marked "x" or left empty.
std::string WeekPlan(std::string_view cell) {
  const std::string day = fmt::format("{}", fmt::join(std::vector(24, cell), ";"));
  return fmt::format("{}", fmt::join(std::vector(7, day), "#"));
}

enum class Damage { kEmpty, kCut, kRandom };

/// Of the files that the program reads, in a good form (an empty one is as the program or the test
/// wrote it), and what the error log tells the operator when it is damaged in each way. A file that
/// is told nothing says why.
struct StationFile {
  std::string path;
  std::string good;
  std::map<Damage, std::vector<std::string_view>> told;
};

/// The same entry, however the file is damaged.
std::map<Damage, std::vector<std::string_view>> EachDamage(std::string_view entry) {
  return {{Damage::kEmpty, {entry}}, {Damage::kCut, {entry}}, {Damage::kRandom, {entry}}};
}

const std::vector<StationFile> kStationFiles = {
    {"Settings/vexo.ini", "", EachDamage("damaged settings file")},
    {"Settings/web.set", "", EachDamage("damaged settings file")},
    {"Settings/scedule.scd", "", EachDamage("damaged settings file")},
    // Due soon after the start (see `DueSoon`), so that the first playlist holds its break.
    {"Containers/ads.con",
     "name=:=ads\r\nactive=:=true\r\nstrict=:=false\r\ntime=:={}\r\ndata=:=msg;a.adi;a;false",
     EachDamage("damaged container file")},
    {"Messagedata/a.adi",
     "track=:=Messages/a.wav\r\ntype=:=msg\r\nrepeat=:=true\r\nweeknr=:=0=:=" + WeekPlan("x"),
     EachDamage("damaged message schedule file")},
    // An empty rotation is what the formats page writes once every slot is gone: all music plays.
    {"Format/format.fmt",
     "",
     {{Damage::kCut, {"damaged format file", "the backup player has nothing to play"}},
      {Damage::kRandom, {"damaged format file", "the backup player has nothing to play"}}}},
    // An empty history is a new one.
    {"Format/playedtracks.lst",
     "Artist1 - Title1;199;36000;music;All;Music/All;1798000000\r\n",
     {{Damage::kCut, {"damaged history file"}}, {Damage::kRandom, {"damaged history file"}}}},
    {"Jobs/news.job",
     "name=:=news\r\nactive=:=true\r\naddress=:=\r\nport=:=\r\nservername=:=\r\nusername=:=\r\n"
     "password=:=\r\ncertificate=:=\r\npassphrase=:=\r\ntype=:=LOCAL\r\ntime=:=0\r\n"
     "renameto=:=\r\ndelafter=:=false\r\nrename=:=false\r\nfilename=:=n.wav\r\nsrcpath=:=\r\n"
     "trgpath=:=\r\nretries=:=2\r\nlasthour=:=-1\r\ntimeout=:=10\r\ndata=:=" +
         WeekPlan(""),
     EachDamage("damaged job file")},
    // The program removes the player's state unread at each start.
    {"Format/restart.json",
     R"({"Showlist":null,"RestTime":10,"SilTime":0,"FrmtCnt":1,"PlayersRun":false,)"
     R"("Restart":false,"SilDetection":true,"CloseInput":false})",
     {}},
    // The break's message. Cut, it plays as far as it goes.
    {"Audio/Messages/a.wav",
     "",
     {{Damage::kEmpty, {"damaged audio file"}}, {Damage::kRandom, {"damaged audio file"}}}},
};

/// A cut falls in the middle of a line, where a write that stopped short leaves it.
std::string Damaged(std::string text, Damage damage, std::mt19937& random) {
  switch (damage) {
    case Damage::kEmpty:
      return "";
    case Damage::kCut: {
      size_t cut = text.size() / 2;
      while (cut > 1 && (text[cut - 1] == '\n' || text[cut - 1] == '\r')) --cut;
      return text.substr(0, cut);
    }
    case Damage::kRandom:
      for (char& byte : text) byte = static_cast<char>(random());
      text.resize(std::max<size_t>(text.size(), 4096));
      for (size_t i = 4096; i-- > 0;) text[i] = static_cast<char>(random());
      return text;
  }
  return text;
}

/// The second after the full hour that comes 90 s from now: within the seven songs of 20 s that the
/// player plans at its start, even when that start is slow.
int64_t DueSoon() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return (local.tm_min * 60 + local.tm_sec + 90) % 3600;
}

TEST_F(Faults, AnyFileThatIsEmptyCutOrRandomLeavesTheStationOnAir) {
  WriteSettings(/*multiplex=*/false);
  WriteAudio(dir, "Audio/Messages/a.wav", Tone({.hz = 3000, .seconds = 5}));
  studio->SetLevel(0);
  Start();  // Writes the settings, the preset and the schedule.
  ShutDown();
  std::map<std::string, std::string> good;
  for (const StationFile& file : kStationFiles) {
    good[file.path] = file.good.empty() ? dir.Read(file.path) : file.good;
  }
  // On the defaults the start finds no sound card and says so in boxes of its own, which may come
  // up over the question of the shutdown. Each round of clicks closes what is on top.
  const auto shut_down_through_boxes = [&] {
    for (int round = 0; round < 4 && program->IsRunning(); ++round) {
      screen.ClickAndWaitForFrame(window, 55, 343, {221, 254});
      screen.Click(window, 221, 254);
      (void)WaitUntil([&] { return !program->IsRunning(); }, 15s);
    }
    ASSERT_FALSE(program->IsRunning());
    EXPECT_EQ(program->Wait(), 0) << dir.Read("output");
  };
  std::mt19937 random(12);
  for (const StationFile& file : kStationFiles) {
    for (const Damage damage : {Damage::kEmpty, Damage::kCut, Damage::kRandom}) {
      SCOPED_TRACE(fmt::format("{}, damage {}", file.path, static_cast<int>(damage)));
      std::map<std::string, std::string> now_good = good;
      now_good["Containers/ads.con"] =
          fmt::format(fmt::runtime(good["Containers/ads.con"]), DueSoon());
      for (const auto& [path, text] : now_good) dir.Write(path, text);
      RemoveFile(dir.Path("Errorlog/vexolog.txt"));
      const std::string damaged = Damaged(now_good[file.path], damage, random);
      dir.Write(file.path, damaged);
      Start();
      const auto told = file.told.find(damage);
      for (const std::string_view entry :
           told == file.told.end() ? std::vector<std::string_view>() : told->second) {
        EXPECT_TRUE(WaitUntil([&] { return ErrorLog().find(entry) != std::string::npos; }))
            << "no \"" << entry << "\" in:\n"
            << ErrorLog();
      }
      if (file.path != "Settings/vexo.ini" &&
          (file.path != "Format/format.fmt" || damage == Damage::kEmpty)) {
        // The studio is silent, so what is heard comes from the backup player. On the defaults
        // the station has no sound card; a rotation whose slots name no folder leaves the player
        // nothing to play.
        EXPECT_TRUE(WaitUntil([&] { return HearsSound(); }));
      }
      if (file.path == "Settings/vexo.ini") {
        shut_down_through_boxes();
      } else {
        ShutDown();
      }
      if (told == file.told.end()) {
        EXPECT_THAT(ErrorLog(), Not(HasSubstr("damaged ")));
        EXPECT_THAT(ErrorLog(), Not(HasSubstr("nothing to play")));
      }
      if (ErrorLog().find("damaged settings file") != std::string::npos) {
        EXPECT_EQ(dir.Read(file.path + ".damaged"), damaged);
        RemoveFile(dir.Path(file.path + ".damaged"));
      }
      // The player's state is read once and removed; an audio file that cannot be measured is
      // set aside under the extra ending ".defect".
      for (const auto& [path, _] : good) {
        if (path != "Format/restart.json") {
          EXPECT_TRUE(Exist(dir.Path(path)) || Exist(dir.Path(path + ".defect"))) << path;
        }
      }
      RemoveFile(dir.Path(file.path + ".defect"));
    }
  }
}

}  // namespace
}  // namespace vexo::test
