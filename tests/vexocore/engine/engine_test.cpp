#include "vexocore/engine/engine.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "libs/funcs/files.h"
#include "libs/funcs/timer.h"
#include "platform/platform.h"
#include "support/audio/audio_files.h"
#include "support/held_file.h"
#include "support/installation.h"
#include "support/jack/sound_server.h"
#include "support/jack/studio.h"
#include "support/wait.h"
#include "vexocore/dsp/levels.h"
#include "vexocore/playlist/format_file.h"
#include "vexocore/playlist/history.h"

namespace vexo::core {
namespace {

using namespace std::chrono_literals;

class OnAir : public testing::Test, public test::Installation {
 protected:
  OnAir() {
    settings.UseDefault = false;
    settings.API = "JACK";
    settings.InputDeviceName = settings.OutputDeviceName = "studio";
    events.leveltick.Register([this](const RcvSignal& levels) { input_meter = levels.VuinL; });
  }

  /// Waits for the error log to hold one line more that begins so.
  bool Logged(std::string_view text, size_t& lines) {
    return test::WaitUntil([&] {
      const auto logged = SplitLines(Log());
      const size_t count = std::ranges::count_if(
          logged, [&](const std::string& line) { return line.find(text) != std::string::npos; });
      return count > lines && (lines = count, true);
    });
  }

  /// Whether the peak of what reaches the transmitter comes to lie between the two levels.
  bool OutputSettles(float low, float high) {
    return test::WaitUntil([&] {
      const float peak = std::ranges::max(studio->Record(4800));
      return peak >= low && peak <= high;
    });
  }

  /// The tone that reaches the transmitter; 0 when there is none.
  double OutputTone() {
    std::vector<double> stereo;
    for (const float sample : studio->Record(4800)) stereo.insert(stereo.end(), 2, sample);
    return test::PeakOf(stereo) < 0.01 ? 0 : test::FrequencyOf(stereo, 48000);
  }

  test::SoundServer server;
  std::optional<test::Studio> studio{std::in_place};
  std::atomic<double> input_meter = 0;
  EventRegistry events;
  JobStore jobs{settings.JobDir, keys, logs};
  Engine engine{clock, logs, jobs, events};
};

TEST_F(OnAir, TheProgrammePassesAndCommandsAreHeard) {
  settings.BypassVol = 0;
  settings.BufferSize = 1000;  // No whole number of blocks.
  studio->SetLevel(0.5);
  const Result<> started = engine.Start(settings);
  ASSERT_TRUE(started) << started.error();
  EXPECT_TRUE(OutputSettles(0.1f, 1));
  EXPECT_TRUE(test::WaitUntil([&] { return input_meter > 0.4; }));

  SndSignal bypass("processoff", settings);
  bypass.NoProcess = true;
  events.sendsettings.Fire(bypass);
  EXPECT_TRUE(OutputSettles(0.4975f, 0.5025f));

  settings.BypassVol = -60;
  engine.SetSettings(settings);
  EXPECT_EQ(events.restartAudio.Fire(), "READY");
  EXPECT_TRUE(OutputSettles(0.249f, 0.252f));

  EXPECT_EQ(events.stopcore.Fire(), true);
  EXPECT_TRUE(OutputSettles(0, 0));
  EXPECT_EQ(events.stopcore.Fire(), false);
  events.sendsettings.Fire(bypass);
  EXPECT_EQ(Log(), "");
}

TEST_F(OnAir, TheBackupPlayerFillsASilenceAndGivesWayWhenTheProgrammeReturns) {
  for (int song = 1; song <= 12; ++song) {
    test::WriteAudio(dir, fmt::format("Audio/Music/Pop/Artist{0} - Title{0}.wav", song),
                     test::Tone({.hz = 440, .seconds = 30, .rate = 48000}));
  }
  settings.SilDetectionOn = true;
  settings.SilTime = 10;
  ASSERT_TRUE(engine.Start(settings));
  EXPECT_TRUE(test::WaitUntil([&] { return std::abs(OutputTone() - 440) < 1; }));
  studio->SetLevel(0.5);
  EXPECT_TRUE(test::WaitUntil([&] { return std::abs(OutputTone() - 1000) < 1; }));
  EXPECT_EQ(events.stopcore.Fire(), true);
}

TEST_F(OnAir, AFailedStartSaysWhyAndTheNextOneWorks) {
  settings.Srate = 88200;
  EXPECT_EQ(engine.Start(settings).error(), "Wrong samplerate: 88200.000000");
  settings.Srate = 48000;
  settings.OutputDeviceName = "unplugged";
  EXPECT_EQ(engine.Start(settings).error(), "No valid output device found");
  EXPECT_EQ(events.stopcore.Fire(), false);

  settings.OutputDeviceName = "studio";
  studio->SetLevel(0.1);
  const Result<> started = engine.Start(settings);
  ASSERT_TRUE(started) << started.error();
  EXPECT_TRUE(OutputSettles(0.1f, 1));
}

TEST_F(OnAir, SavedValuesReplaceTheFileOfAnEarlierRun) {
  dir.Write("Errorlog/savedvalues.txt", "max= 0.50\nmax= 0.25");
  const Result<> started = engine.Start(settings);
  ASSERT_TRUE(started) << started.error();
  events.savedvalues.Fire();  // Long before the player's first peak period ends.
  EXPECT_TRUE(std::filesystem::exists(dir.Path("Errorlog/savedvalues.txt")));
  EXPECT_EQ(dir.Read("Errorlog/savedvalues.txt"), "");
}

TEST_F(OnAir, LeftInSilenceItFillsInRunsTheDueJobAndMailsTheOperator) {
  settings.SilDetectionOn = true;
  settings.SilTime = 20;
  settings.SilSubject = "off air";
  ASSERT_TRUE(SaveFormat(settings.FormatDir, "Music/Pop"));
  for (int song = 1; song <= 11; ++song) {  // Enough for the player to take over.
    test::WriteAudio(dir, fmt::format("Audio/Music/Pop/Artist{0:02} - Title{0:02}.wav", song),
                     test::Tone({.hz = 300.0 + 10 * song, .seconds = 5}));
  }
  JobData job = {.Type = "LOCAL", .Name = "a", .Active = true, .Retries = 0};
  job.Filename = "t.txt";
  job.SrcDir = dir.Path("in");
  job.TrgDir = dir.Path("out");
  job.Time = 5;
  for (auto& day : job.Weekdata) day.fill("x");
  for (const std::string& folder : {settings.JobDir, settings.TmpDir, job.TrgDir}) MakeDir(folder);
  ASSERT_TRUE(jobs.SaveJob(job));
  dir.Write("in/t.txt", "news");
  std::atomic<int> alerts = 0;
  events.sendmail.Register([&](const EmailVars& mail) { alerts += mail.Subject == "off air"; });

  const Result<> started = engine.Start(settings);
  ASSERT_TRUE(started) << started.error();
  EXPECT_TRUE(OutputSettles(0.05f, 1)) << "the player fills in";
  // The timers' pauses pass as the station's clock says, while its wall stays in the job's minute.
  const LocalTime five_past = {2026, 3, 4, 12, 5};
  const auto passing = [&](const auto& holds) {
    return test::WaitUntil([&] {
      clock.Advance(1s);
      clock.Set(five_past);
      std::this_thread::sleep_for(20ms);
      return holds();
    });
  };
  EXPECT_TRUE(passing([&] { return Exist(dir.Path("out/t.txt")); }))
      << "the job runs on the next half-minute";
  EXPECT_TRUE(passing([&] { return alerts > 0; })) << "the alert goes out within a minute";
  EXPECT_EQ(alerts, 1);
}

// The backup player's history, a pipe that nobody writes, holds the start up after the engine has
// read its settings, while the player plans its first list; meanwhile "min. repeat cycle" goes from
// none to the 30 songs played last. A list planned once the engine is ready leaves those out.
TEST_F(OnAir, ARepeatCycleChangedWhileTheEngineStartsIsThePlayersOnceItIsReady) {
  constexpr int kSongs = 40;
  constexpr int kPlayed = 30;  // The widest cycle: three quarters of the category.
  settings.SilDetectionOn = true;
  settings.SilTracksRepeat = 0;
  ASSERT_TRUE(SaveFormat(settings.FormatDir, "Music/Pop"));
  const test::Sound tone = test::Tone({.seconds = 5, .rate = 22050, .channels = 1});
  const auto name = [](int song) { return fmt::format("Artist{0:02} - Title{0:02}", song); };
  for (int song = 1; song <= kSongs; ++song) {
    test::WriteAudio(dir, "Audio/Music/Pop/" + name(song) + ".wav", tone);
  }
  studio->SetLevel(0.5);  // The player stands by.
  std::mutex lists_mutex;
  std::vector<Playitemlist> lists;
  events.showPlaylist.Register([&](const Playitemlist& list, bool) {
    const std::lock_guard lock(lists_mutex);
    lists.push_back(list);
  });

  test::HeldFile history(dir.Path("Format/playedtracks.lst"));
  Result<> started;
  std::jthread start([&, before = settings] {
    platform::NameThisThread("engine");
    started = engine.Start(before);
  });
  EXPECT_TRUE(test::WaitUntil([] { return test::HeldFile::Holds(getpid(), "engine"); }));
  settings.SilTracksRepeat = kPlayed;
  engine.SetSettings(settings);
  EXPECT_TRUE(test::HeldFile::Holds(getpid(), "engine")) << "the start went on meanwhile";
  history.Release();
  for (int song = 1; song <= kPlayed; ++song) {
    const TrackName played = SplitName(name(song));
    ASSERT_TRUE(SavePlayedItem(settings.FormatDir, {.TrackTime = 50,
                                                    .Artist = played.artist,
                                                    .Title = played.title,
                                                    .Type = ItemType::kMusic,
                                                    .Format = "Pop",
                                                    .Location = "Music/Pop"}));
  }
  start.join();
  ASSERT_TRUE(started) << started.error();

  const auto latest = [&] {
    const std::lock_guard lock(lists_mutex);
    return lists.empty() ? Playitemlist() : lists.back();
  };
  // Each format change plans the list after the loaded channels anew. Without the cycle, the 4 or
  // 5 songs that one draws from 35 would all be unplayed ones about once in 200 changes.
  const Playitemlist first = latest();
  std::set<std::string> planned;
  for (int change = 0; change < 3; ++change) {
    events.formatchange.Fire();
    for (const Playitem& item : latest()) {
      if (std::ranges::find(first, item.Track, &Playitem::Track) != first.end()) continue;
      if (!planned.insert(item.Title).second) continue;
      EXPECT_GT(std::stoi(item.Title.substr(5)), kPlayed) << item.Title << " was played lately";
    }
  }
  EXPECT_GE(planned.size(), 4u);
  EXPECT_EQ(events.stopcore.Fire(), true);
}

TEST_F(OnAir, AtTheStopTheOutputFallsFortyDecibelsInFortySteps) {
  settings.BypassVol = 0;
  studio->SetLevel(0.5);
  const Result<> started = engine.Start(settings);
  ASSERT_TRUE(started) << started.error();
  SndSignal bypass("processoff", settings);
  bypass.NoProcess = true;
  events.sendsettings.Fire(bypass);
  ASSERT_TRUE(OutputSettles(0.4975f, 0.5025f));

  constexpr int kFramesPer10Ms = 480;
  std::atomic<int64_t> first_frame = -1;
  std::vector<float> take;
  std::jthread recorder([&] {
    first_frame = studio->Frames();
    take = studio->Record(150 * kFramesPer10Ms);
  });
  ASSERT_TRUE(test::WaitUntil([&] { return first_frame >= 0; }));
  Delay(std::chrono::milliseconds(200));
  const int64_t stop_frame = studio->Frames() - first_frame;
  EXPECT_EQ(events.stopcore.Fire(), true);
  recorder.join();

  std::vector<double> peaks_db;  // Of each 10 ms, relative to the tone.
  for (auto window = std::span(take); window.size() >= kFramesPer10Ms;
       window = window.subspan(kFramesPer10Ms)) {
    const float peak = std::ranges::max(window.first(kFramesPer10Ms), {},
                                        [](float sample) { return std::abs(sample); });
    peaks_db.push_back(LinToLog(std::abs(peak) / 0.5));
  }
  const auto falling = std::ranges::find_if(peaks_db, [](double db) { return db < -0.5; });
  const auto silent = std::ranges::find_if(peaks_db, [](double db) { return db < -60; });
  ASSERT_LT(silent, peaks_db.end());
  const auto fade_start_frame = (falling - peaks_db.begin()) * kFramesPer10Ms;
  EXPECT_LT(fade_start_frame - stop_frame, 24000) << "the fade begins within 0.5 s";
  const auto faded = std::ranges::find_if(peaks_db, [](double db) { return db < -38.5; });
  EXPECT_NEAR(static_cast<double>(faded - falling), 40, 8) << "in 10 ms windows";
  EXPECT_NEAR(*(silent - 1), -40, 1.5) << "the last level before the stream closes";
  EXPECT_TRUE(std::ranges::is_sorted(falling, silent, std::greater()));
}

TEST_F(OnAir, TheGuardBringsBackACardThatHungOrWasUnplugged) {
  using std::chrono::steady_clock;
  const auto seconds_since = [](steady_clock::time_point start) {
    return std::chrono::duration<double>(steady_clock::now() - start).count();
  };
  studio->SetLevel(0.5);
  const Result<> started = engine.Start(settings);
  ASSERT_TRUE(started) << started.error();
  ASSERT_TRUE(OutputSettles(0.1f, 1));
  size_t restarts = 0;

  auto frozen = server.Freeze();
  auto since = steady_clock::now();
  ASSERT_TRUE(Logged("playout guard restart:", restarts));
  EXPECT_LT(seconds_since(since), 13);
  frozen.reset();
  since = steady_clock::now();
  EXPECT_TRUE(OutputSettles(0.1f, 1));
  EXPECT_LT(seconds_since(since), 7.5);

  server.Kill();
  studio.reset();
  since = steady_clock::now();
  ASSERT_TRUE(Logged("playout guard restart:", restarts));
  EXPECT_LT(seconds_since(since), 13);
  server.Start();
  studio.emplace();
  studio->SetLevel(0.5);
  since = steady_clock::now();
  EXPECT_TRUE(OutputSettles(0.1f, 1));
  EXPECT_LT(seconds_since(since), 7.5);
}

}  // namespace
}  // namespace vexo::core
