#include "job_fixture.h"
#include "libs/audiofile/file_decoder.h"
#include "libs/funcs/paths.h"
#include "support/audio/audio_files.h"
#include "support/full_disk.h"
#include "vexocore/downloads/job_scheduler.h"

namespace vexo::core {
namespace {

using namespace std::chrono_literals;
using test::Tone;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class JobFileTest : public JobFixture {
 protected:
  std::string Path() const { return JoinToSlash(settings.JobDir, "a.job"); }
  std::string Text() const { return ReadFile(Path()).value_or(""); }

  JobStore jobs{settings.JobDir, keys, logs};
};

TEST_F(JobFileTest, HasItsLinesInOrderAndNoSecretInTheClear) {
  job = {.Name = "a.mp3",
         .Address = "http://S3cret/",
         .Username = "S3cret",
         .Time = 5,
         .RenameTo = "n"};
  job.Weekdata[6][23] = "x";
  ASSERT_TRUE(jobs.SaveJob(job));
  const std::string first = Text();
  const std::string pattern =
      "name:a.mp3 active:false address:[^\r]+ port: servername: username:[^\r]+ password:[^\r]{40} "
      "certificate: passphrase:[^\r]{40} type:HTTP time:5 renameto:n delafter:false rename:true "
      "filename: srcpath: trgpath: retries:2 lasthour:-1 timeout:10 data:(;{23}#){6};{23}x";
  EXPECT_THAT(first,
              testing::MatchesRegex(ReplaceAll(ReplaceAll(pattern, ":", "=:="), " ", "\r\n")));
  EXPECT_THAT(first, Not(HasSubstr("S3cret")));
  EXPECT_EQ(std::filesystem::status(Path()).permissions(), std::filesystem::perms(0600));

  EXPECT_THAT(jobs.GetJobs(false), IsEmpty());
  JobData loaded = jobs.GetJobs(true).at(0);
  EXPECT_EQ(loaded.Address, job.Address);
  EXPECT_EQ(loaded.Weekdata, job.Weekdata);
  EXPECT_TRUE(loaded.Authorize);
  ASSERT_TRUE(jobs.SaveJob(loaded));
  const auto password = [](const std::string& text) { return text.substr(text.find("password")); };
  EXPECT_NE(password(Text()).substr(0, 51), password(first).substr(0, 51));
}

TEST_F(JobFileTest, IsWrittenBackByteForByteButForTheFreshSealsOfItsSecrets) {
  const auto sealed = [&](std::string_view plain) { return keys.EncryptAes(plain).value(); };
  std::array<Stringlist, 7> days;
  days.fill(Stringlist(24, ""));
  days[0][8] = "x";
  days[6][23] = ".";
  Stringlist plan;
  for (const Stringlist& day : days) plan.push_back(Join(day, ";"));
  const Stringlist lines = {"name=:=news",
                            "active=:=true",
                            "address=:=" + sealed("ftp.example.org"),
                            "port=:=21",
                            "servername=:=ftp.example.org",
                            "username=:=" + sealed("station"),
                            "password=:=" + sealed(""),
                            "certificate=:=",
                            "passphrase=:=" + sealed(""),
                            "type=:=FTPS",
                            "time=:=5",
                            "renameto=:=bulletin",
                            "delafter=:=true",
                            "rename=:=true",
                            "filename=:=news.mp3",
                            "srcpath=:=/pub",
                            "trgpath=:=" + dir.Path("Audio/Other"),
                            "retries=:=4",
                            "lasthour=:=-1",
                            "timeout=:=10",
                            "data=:=" + Join(plan, "#")};
  SaveFile(Path(), Join(lines, "\r\n"));
  JobData read = jobs.GetJob("a.job").value();
  EXPECT_EQ(read.Username, "station");
  ASSERT_TRUE(jobs.SaveJob(read));
  const Stringlist written = Split(Text(), "\r\n");
  ASSERT_EQ(written.size(), lines.size());
  const auto value = [](const std::string& line) { return line.substr(line.find("=:=") + 3); };
  for (size_t i = 0; i < lines.size(); ++i) {
    if (Contains(Stringlist{"address", "username", "password", "passphrase"},
                 lines[i].substr(0, lines[i].find("=:=")))) {
      EXPECT_EQ(keys.DecryptAes(value(written[i])), keys.DecryptAes(value(lines[i])));
    } else {
      EXPECT_EQ(written[i], lines[i]);
    }
  }
  EXPECT_EQ(Log(), "");

  // A yes is only ever "true" or "True" as it stands.
  SaveFile(Path(), ReplaceAll(Text(), "active=:=true", "active=:= true"));
  EXPECT_FALSE(jobs.GetJob("a.job")->Active);
}

TEST_F(JobFileTest, AShortDayStaysUnplanned) {
  const std::string day = Join(Stringlist(24, "x"), ";");
  Stringlist days(7, day);
  days[1] = day.substr(2);
  SaveFile(Path(), "renameto=:=unused\ndata=:=" + Join(days, "#"));
  EXPECT_EQ(jobs.LoadJob("a.job", 0, 23).value().RenameTo, "");
  EXPECT_FALSE(jobs.LoadJob("a.job", 1, 0));
  EXPECT_EQ(jobs.GetJob("b.job").error(), "no jobdata found");
}

TEST_F(JobFileTest, WhatNoSaveWritesInAJobIsToldOnce) {
  ASSERT_TRUE(jobs.SaveJob(job));
  const std::string whole = Text();
  const struct {
    std::string text;
    std::string_view told;
  } cases[] = {
      {"", "it holds no values; the job does not run"},
      {whole.substr(0, whole.find("\r\ntype=:=")),
       "it lacks its \"type\" line; the values that it lacks keep their defaults"},
      {whole.substr(0, whole.size() - 2),
       "its weekly plan lacks hours; the values that it lacks keep their defaults"},
      {whole + "\r\nlasth", "a line holds no value; the values that it lacks keep their defaults"},
  };
  for (const auto& [text, told] : cases) {
    SaveFile(Path(), text);
    logs.DeleteLog();
    for (int reading = 0; reading < 3; ++reading) jobs.GetJobs(true);
    EXPECT_EQ(Log(), fmt::format("2026/03/04 12:00:00 damaged job file: {}: {}\n", Path(), told));
  }
  SaveFile(Path(), whole);
  logs.DeleteLog();
  jobs.GetJobs(true);
  EXPECT_EQ(Log(), "");
}

TEST_F(JobFileTest, SecretsSurviveASaveUnderTheWrongKey) {
  job.Address = "host";
  job.Password = "old";
  jobs.SaveJob(job);
  test::Installation other;
  JobStore foreign(settings.JobDir, other.keys, other.logs);
  JobData edited = foreign.GetJob("a.job").value();
  EXPECT_THAT(other.Log(), HasSubstr("Could not decipher the address of job a.job"));
  edited.Password = "new";
  ASSERT_TRUE(foreign.SaveJob(edited));
  EXPECT_EQ(foreign.GetJob("a.job")->Password, "new");
  EXPECT_EQ(jobs.GetJob("a.job")->Address, "host");
}

using SchedulerTest = JobFileTest;

TEST_F(SchedulerTest, ADailyJobRunsOnceEachDayWhateverPrecedesItOrIsReloaded) {
  job.Time = 5;
  job.Weekdata = {};
  JobData daily = job;
  daily.Name = "b.mp3";
  for (auto& day : daily.Weekdata) day[10] = "x";
  jobs.SaveJob(job);
  jobs.SaveJob(daily);
  dir.Write("in/t.txt", "news");

  JobScheduler scheduler(jobs, services);
  Stringlist runs;
  clock.Set({2026, 3, 4, 9});
  for (int tick = 0; tick < 27 * 120; ++tick, clock.Advance(30s)) {
    scheduler.Tick(settings);
    if (!std::filesystem::remove(dir.Path("out/t.txt"))) continue;
    runs.push_back(TimeString(clock.Local().SecondOfDay()));
    scheduler.OnReloadJobs();
  }
  EXPECT_THAT(runs, ElementsAre("10:05:00", "10:05:00"));
  EXPECT_EQ(jobs.GetJob("b.job")->LastHour, 10);
  EXPECT_EQ(jobs.GetJob("a.job")->LastHour, -1);
}

TEST_F(SchedulerTest, ARunUndoesNeitherAnEditNorARemovalMadeMeanwhile) {
  jobs.SaveJob(job);
  const std::string edited = "note=:=by hand\r\n" + Text();
  SaveFile(Path(), edited);
  EXPECT_TRUE(jobs.SaveLastHour("a.job", 7));
  EXPECT_EQ(Text(), ReplaceAll(edited, "lasthour=:=-1", "lasthour=:=7"));
  jobs.RemoveJob(job);
  EXPECT_TRUE(jobs.SaveLastHour("a.job", 8));
  EXPECT_FALSE(Exist(Path()));
}

using LocalJobTest = JobFixture;

/// A TTA file's magic and its format, channels, bits per sample, sample rate and frames.
std::pair<std::string, std::array<uint32_t, 5>> TtaHeader(const std::string& bytes) {
  const auto at = [&](size_t offset, size_t size) {
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes.at(offset + i));
    return value;
  };
  return {bytes.substr(0, 4), {at(4, 2), at(6, 2), at(8, 2), at(10, 4), at(14, 4)}};
}

TEST_F(LocalJobTest, AudioBecomesTtaWithoutItsLeadingSilence) {
  const std::vector<double> tone =
      test::ReadAudio(test::WriteAudio(dir, "tone.wav", Tone({.seconds = 2})));
  job.DeleteAfter = true;
  for (const std::string name : {"t.wav", "t.flac"}) {
    job.Filename = name;
    const std::string source =
        test::WriteAudio(dir, "in/" + name, Tone({.amplitude = 0}) + Tone({.seconds = 2}));
    ASSERT_TRUE(Run()) << Log();
    EXPECT_THAT(Placed(), ElementsAre("t.tta"));
    EXPECT_EQ(TtaHeader(dir.Read("out/t.tta")),
              std::pair(std::string("TTA1"), std::array<uint32_t, 5>{1, 2, 16, 44100, 88200}));
    EXPECT_TRUE(test::ReadAudio(dir.Path("out/t.tta")) == tone);
    EXPECT_FALSE(Exist(source));
    EXPECT_THAT(ScanDir(settings.TmpDir), IsEmpty());
    RemoveFile(dir.Path("out/t.tta"));
  }
  EXPECT_EQ(Log(), "");
  EXPECT_THAT(mails, IsEmpty());
}

TEST_F(LocalJobTest, AnMp3BecomesTtaWithoutItsLeadingSilence) {
  job.Filename = "t.mp3";
  test::WriteAudio(dir, "in/t.mp3", Tone({.amplitude = 0}) + Tone({.seconds = 2}));
  ASSERT_TRUE(Run()) << Log();
  const std::vector<double> placed = test::ReadAudio(dir.Path("out/t.tta"));
  EXPECT_NEAR(static_cast<double>(placed.size()) / 2 / 44100, 2, 0.1);
  EXPECT_NEAR(test::FrequencyOf(std::span(placed).subspan(44100, 88200), 44100), 1000, 1);
  EXPECT_NEAR(test::PeakOf(placed), 0.5, 0.05);
}

TEST_F(LocalJobTest, OfPureSilenceTheLastBlockAndItsRestRemain) {
  job.Filename = "t.wav";
  test::WriteAudio(dir, "in/t.wav",
                   {.rate = 22050, .samples = std::vector<int32_t>(2 * (3 * 220 + 7), 300)});
  ASSERT_TRUE(Run()) << Log();
  EXPECT_EQ(test::ReadAudio(dir.Path("out/t.tta")).size(), 2u * (220 + 7));
}

TEST_F(LocalJobTest, AFileThatDoesNotConvertCostsNeitherSourceNorOldTarget) {
  job.Filename = "t.wav";
  job.DeleteAfter = true;
  dir.Write("out/t.tta", "old");
  for (const std::string& content : {std::string("junk"), test::EncodeAudio("t.wav", {}),
                                     test::EncodeAudio("t.wav", Tone({.hz = 5, .rate = 40}))}) {
    dir.Write("in/t.wav", content);
    logs.DeleteLog();
    EXPECT_FALSE(Run());
    EXPECT_THAT(Log(), HasSubstr("Conversion error in LOCAL job a"));
    EXPECT_EQ(dir.Read("in/t.wav"), content);
    EXPECT_EQ(dir.Read("out/t.tta"), "old");
  }
}

TEST_F(LocalJobTest, AFullTargetDiskCostsNeitherSourceNorOldTarget) {
  job.DeleteAfter = true;
  job.SrcDir = settings.TmpDir;  // So that the first write is the target's.
  for (const auto& [name, target] : {std::pair("t.wav", "out/t.tta"), {"t.txt", "out/t.txt"}}) {
    job.Filename = name;
    const std::string source = JoinToSlash(job.SrcDir, name);
    SaveFile(source, test::EncodeAudio("t.wav", Tone()));
    dir.Write(target, "old");
    const test::FullDisk full(2000);
    EXPECT_FALSE(Run());
    EXPECT_TRUE(Exist(source));
    EXPECT_EQ(dir.Read(target), "old");
  }
  EXPECT_THAT(Log(),
              testing::AllOf(HasSubstr("conversion to tta failed"), HasSubstr("Could not copy")));
  EXPECT_THAT(Placed(), ElementsAre("t.tta", "t.txt"));
}

TEST_F(LocalJobTest, ARenameKeepsTheExtension) {
  job.Rename = true;
  job.RenameTo = "news.xml";
  dir.Write("in/t.txt", "report");
  ASSERT_TRUE(Run());
  EXPECT_THAT(Placed(), ElementsAre("news.txt"));
  EXPECT_EQ(dir.Read("out/news.txt"), "report");
}

TEST_F(LocalJobTest, ThePlacedFileIsNeverWhatGetsDeleted) {
  job.DeleteAfter = true;
  dir.Write("in/t.txt", "news");
  for (const std::string& folder : {job.SrcDir, settings.TmpDir}) {
    job.TrgDir = folder;
    ASSERT_TRUE(Run());
    EXPECT_EQ(ReadFile(folder + "/t.txt"), "news");
  }
}

TEST_F(LocalJobTest, AJobThatMakesNoSenseIsReported) {
  dir.Write("in/t.txt", "news");
  dir.Write("in/folder/file", "");
  job.Rename = true;
  const std::tuple<std::string*, std::string, std::string> cases[] = {
      {&job.Type, "FTP", "a with address: ? -> empty server address in download job"},
      {&job.Filename, "..", "not a valid file name"},
      {&job.Filename, "", "not a valid file name"},
      {&job.Filename, "folder", "folder is not a regular file"},
      {&job.Filename, "missing", "could not open source file"},
      {&job.RenameTo, "..\\up", "Could not rename downloaded file in LOCAL job a"},
      {&job.TrgDir, "", "No target folder"}};
  for (const auto& [field, value, message] : cases) {
    const std::string sound = std::exchange(*field, value);
    EXPECT_FALSE(Run()) << value;
    EXPECT_THAT(mails.back().Message, HasSubstr(message));
    *field = sound;
  }
  job.Type = "GOPHER";
  job.Address = "host";
  settings.DlMailError = false;
  EXPECT_FALSE(Run());
  EXPECT_THAT(Log(), HasSubstr("Unknown type"));
  EXPECT_EQ(mails.size(), std::size(cases));
  EXPECT_THAT(Placed(), IsEmpty());
}

}  // namespace
}  // namespace vexo::core
