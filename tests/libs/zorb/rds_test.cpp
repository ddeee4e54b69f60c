#include "libs/zorb/rds.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>
#include <random>
#include <set>

#include "libs/funcs/text.h"
#include "libs/zorb/charset.h"
#include "libs/zorb/pty.h"
#include "support/manual_clock.h"
#include "support/rds/rds_receiver.h"
#include "support/realtime/realtime.h"
#include "support/signal/signal.h"

namespace vexo::zorb {
namespace {

using testing::ElementsAre;

constexpr int kRate = 192000, kFrames = 256;

/// An encoder whose clock runs with its signal.
class RdsOnAir : public testing::Test {
 protected:
  test::Signal Baseband(double seconds) {
    test::Signal signal(static_cast<size_t>(seconds * kRate / kFrames) * kFrames);
    for (size_t i = 0; i < signal.size(); i += kFrames) {
      rds_.FIRFilterImpulses(std::span(signal).subspan(i, kFrames), clock_.Now());
      clock_.Advance(std::chrono::nanoseconds(1'000'000'000LL * kFrames / kRate));
    }
    return signal;
  }

  test::RdsReception Listen(double seconds) {
    test::Signal signal = Baseband(seconds);
    const test::Signal carrier = test::Sine(57000, 0.03, kRate, signal.size());
    for (size_t i = 0; i < signal.size(); ++i) signal[i] *= carrier[i];
    test::RdsReception radio = test::ReceiveRds(signal);
    EXPECT_EQ(radio.block_errors, 0);
    return radio;
  }

  /// Lets the queued groups go out, so that the next thing heard is new.
  void Change(const RdsSettings& settings) {
    rds_.SetData(RdsData(settings));
    Baseband(2.1);
  }

  test::ManualClock clock_;
  RDS rds_{clock_};
};

TEST_F(RdsOnAir, ARadioShowsTheStation) {
  rds_.SetData(RdsData({.Pi = 0xC201, .Ps = "TEST FM", .Rt = "Hello world", .Pty = "pop music"}));
  const test::RdsReception radio = Listen(3);
  EXPECT_EQ(radio.pi, 0xC201);
  EXPECT_EQ(radio.ps, "TEST FM ");
  EXPECT_EQ(radio.radio_text, "Hello world");

  ASSERT_GE(radio.groups.size(), 32u);
  const size_t lost = radio.groups[0].Type() == 2 ? 0 : 1;  // The first bit has no reference.
  for (size_t i = 0; i < radio.groups.size(); ++i) {
    EXPECT_EQ(radio.groups[i].Type(), (i + lost) % 5 == 0 ? 2 : 0) << i;
  }
  const auto tuning = radio.OfType(0);
  for (size_t i = 0; i < tuning.size(); ++i) {
    EXPECT_EQ(tuning[i].words[1], (std::array{0x0148, 0x0149, 0x014A, 0x014F}[i % 4]));
  }
}

TEST_F(RdsOnAir, OnlyANewTextFlipsTheFlagAndLongTextsAreCut) {
  const auto flag = [](const test::RdsReception& r) { return r.OfType(2).at(0).words[1] & 0x10; };
  Change({.Pi = 1});
  EXPECT_FALSE(flag(Listen(1)));

  const std::string text = fmt::format("{:x>70}", "0123456789");
  Change({.Ps = "0123456789", .Rt = text, .Pty = "jazz", .Rbds = true});
  const test::RdsReception radio = Listen(7.5);
  EXPECT_TRUE(flag(radio));
  EXPECT_EQ(radio.radio_text, text.substr(0, 64));
  EXPECT_EQ(radio.ps, "01234567");
  EXPECT_EQ(radio.pty, 14);
}

TEST_F(RdsOnAir, AlternativeFrequenciesAreListedByMethodA) {
  const std::pair<RdsSettings, std::set<int>> cases[] = {
      {{.AltfreqList = "98.7;101.1"}, {0xE270, 0x88CD}},
      {{}, {0xE0CD}},
      {{.AltfreqList = "95.0", .Altfreq1 = 100}, {0xE14B}},
      {{.AltfreqList = " 87.5; 95,0;;108.0;300;"}, {0xE14B}},
      {{.Altfreq1 = 87.6, .Altfreq2 = 107.9}, {0xE201, 0xCCCD}},
  };
  for (const auto& [settings, expected] : cases) {
    Change(settings);
    std::set<int> heard;
    for (const auto& group : Listen(0.6).OfType(0)) heard.insert(group.words[2]);
    EXPECT_EQ(heard, expected) << settings.AltfreqList;
  }
}

TEST(RdsData, EveryChannelHasItsCodeAndAListEndsAt25) {
  std::string list;
  for (int code = 1; code <= 204; ++code) {
    const std::string mhz = fmt::format("{}.{}", (875 + code) / 10, (875 + code) % 10);
    EXPECT_EQ(RdsData({.AltfreqList = mhz}).AltfreqWords[0], 0xE100 + code) << mhz;
    list += mhz + ";";
  }
  const RdsData data({.AltfreqList = list});
  EXPECT_EQ(data.AltfreqWordCount, 13);
  EXPECT_EQ(data.AltfreqWords.front(), (224 + 25) << 8 | 1);
  EXPECT_EQ(data.AltfreqWords.back(), 24 << 8 | 25);
}

TEST_F(RdsOnAir, TheClockGroupEndsOnTheMinuteThatItCarriesInUtc) {
  struct Case {
    LocalTime start;
    int day, hour, minute, offset;
  };
  const Case cases[] = {
      {{1999, 12, 31, 18, 59, 48, 0, -5 * 3600}, 51544, 0, 0, 0x2A},
      {{2000, 3, 1, 5, 10, 48, 400, 19800}, 51603, 23, 41, 11},
  };
  rds_.SetData(RdsData({.TimeEnable = true}));
  for (const Case& c : cases) {
    clock_.Set(c.start);
    rds_.RefreshUtcOffset();
    const auto groups = Listen(13).OfType(4);
    ASSERT_FALSE(groups.empty());
    const auto [pi, header, third, fourth] = groups[0].words;
    EXPECT_THAT((std::array{(header & 3) << 15 | third >> 1, (third & 1) << 4 | fourth >> 12,
                            fourth >> 6 & 63, fourth & 63}),
                ElementsAre(c.day, c.hour, c.minute, c.offset));
    EXPECT_NEAR(c.start.second + c.start.millisecond / 1000.0 + groups[0].seconds, 60, 0.05);
  }

  Change({});
  clock_.Set(cases[0].start);
  EXPECT_TRUE(Listen(13).OfType(4).empty());
}

// The groups that carry a minute are heard from shortly before it to shortly after.
TEST_F(RdsOnAir, EachMinuteOfAnHourGetsOneClockGroupThatEndsOnIt) {
  using namespace std::chrono;
  constexpr auto kBlock = nanoseconds(1'000'000'000LL * kFrames / kRate);
  constexpr auto kCardDelay = milliseconds(60);
  constexpr auto kListenBefore = seconds(3), kListenAfter = seconds(1);
  rds_.SetData(RdsData({.TimeEnable = true}));
  clock_.Set({2026, 3, 4, 11, 59, 40, 250});
  const auto start = clock_.Now();
  // The audio thread reads the clock some milliseconds early or late, never on the sample.
  std::minstd_rand random;
  std::uniform_int_distribution<int> jitter_us(-3000, 3000);

  std::map<sys_time<minutes>, std::vector<double>> late_ms;
  const auto first = ceil<minutes>(start), last = first + minutes(59);
  auto minute = first;
  test::Signal heard;
  system_clock::time_point heard_from;
  std::array<double, kFrames> block;
  for (auto on_air = start + kCardDelay; minute <= last; on_air += kBlock) {
    rds_.FIRFilterImpulses(block, on_air + microseconds(jitter_us(random)));
    clock_.Advance(kBlock);
    if (on_air < minute - kListenBefore) continue;
    if (heard.empty()) heard_from = on_air;
    heard.insert(heard.end(), block.begin(), block.end());
    if (on_air < minute + kListenAfter) continue;

    const test::Signal carrier = test::Sine(57000, 0.03, kRate, heard.size());
    for (size_t i = 0; i < heard.size(); ++i) heard[i] *= carrier[i];
    for (const test::ReceivedGroup& group : test::ReceiveRds(heard).OfType(4)) {
      const auto [pi, header, third, fourth] = group.words;
      const int day = (header & 3) << 15 | third >> 1, hour = (third & 1) << 4 | fourth >> 12;
      const auto carried = sys_days(days(day - 40587)) + hours(hour) + minutes(fourth >> 6 & 63);
      const auto end = heard_from + duration_cast<nanoseconds>(duration<double>(group.seconds));
      late_ms[carried].push_back(duration<double, std::milli>(end - carried).count());
    }
    heard.clear();
    minute += minutes(1);
  }

  ASSERT_EQ(late_ms.size(), 60u);
  double earliest = 100, latest = -100;
  for (const auto& [carried, lates] : late_ms) {
    ASSERT_THAT(lates, testing::SizeIs(1)) << (carried - first).count();
    EXPECT_LE(std::abs(lates[0]), 100) << (carried - first).count();
    earliest = std::min(earliest, lates[0]);
    latest = std::max(latest, lates[0]);
  }
  EXPECT_EQ(late_ms.begin()->first, first);
  RecordProperty("earliest_ms", std::to_string(earliest));
  RecordProperty("latest_ms", std::to_string(latest));
}

TEST_F(RdsOnAir, TransparentDataGetsItsShare) {
  rds_.SetGrouppercentages(0, 0.5);
  const test::RdsReception radio = Listen(2);
  EXPECT_NEAR(radio.OfType(5).size(), 11, 1);
  EXPECT_TRUE(radio.OfType(2).empty());
}

TEST_F(RdsOnAir, TheBasebandIsLevelAndNarrow) {
  const test::Signal signal = Baseband(1);
  EXPECT_NEAR(test::Peak(signal), 0.81, 0.02);
  EXPECT_NEAR(test::Rms(signal), 0.56, 0.02);
  for (const double outside : {2800, 4000, 8000})
    EXPECT_LT(test::ToneDb(signal, outside, kRate), -70);
}

TEST_F(RdsOnAir, NeitherAllocatesNorLocks) {
  const RdsData data({.Rt = "New", .TimeEnable = true, .AltfreqList = "98.7;101.1"});
  test::Signal signal(2 * kRate);
  clock_.Set({2026, 3, 4, 12, 0, 52});
  EXPECT_EQ(test::CountRealtimeViolations([&] {
              rds_.SetData(data);
              rds_.FIRFilterImpulses(signal, clock_.Now());
            }),
            0);
}

TEST(SymbolGenerator, RefusesWhatDoesNotFitAndNeverFallsSilent) {
  RDSDifferentialBiPhaseSymbolGenerator generator;
  test::Signal idle(kRate / 10);
  for (double& sample : idle) sample = generator.NextSample();
  EXPECT_NEAR(test::Rms(idle), 0.56, 0.03);

  for (int i = 0; i < 23; ++i) ASSERT_TRUE(generator.Havemorebits({}));
  EXPECT_FALSE(generator.Havemorebits({}));
}

// The radio's table is typed apart from the encoder's, so that a slip in either shows.
TEST(RdsCharacters, EveryCharacterOfTheTableHasItsCode) {
  for (int code = 0x20; code <= 0xFE; ++code) {
    if (code == 0x7F) continue;  // No character.
    const std::string shown = test::FromRdsCharacters(std::string(1, static_cast<char>(code)));
    EXPECT_EQ(ToRdsCharacters(shown), std::string(1, static_cast<char>(code))) << shown;
  }
}

TEST(RdsCharacters, PlainAsciiGoesAsItIsAndWhatTheTableLacksAsASpace) {
  std::string ascii;
  for (char c = ' '; c < 0x7F; ++c) {
    if (std::string_view("$^`~").find(c) == std::string_view::npos) ascii += c;
  }
  EXPECT_EQ(ToRdsCharacters(ascii), ascii);

  const std::pair<std::string_view, std::string_view> cases[] = {
      {"$¤", "\xAB\x24"},
      {"^`~", "   "},
      {"―‖¯", "\x5E\x60\x7E"},
      {"ß€", "\x8D\xA9"},
      {"KÖLN 1", "K\xD7LN 1"},
      {"中\t\x7F", "   "},
      {"a\xFF"
       "b",
       "a b"},
      {"a\xC3", "a "},
  };
  for (const auto& [typed, sent] : cases) EXPECT_EQ(ToRdsCharacters(typed), sent) << typed;
}

TEST_F(RdsOnAir, TextsAreSentInTheRdsCharacterSetAndCutByCharacters) {
  const std::string radio_text = "Müller & Söhne: Bäckerei für Brötchen, Großes Café ñ $ über 64 Z";
  ASSERT_EQ(ToUtf32(radio_text).size(), 64u);
  rds_.SetData(RdsData({.Ps = "KÖLN 1ÄÖÜ", .Rt = radio_text + "!"}));
  const test::RdsReception radio = Listen(8);
  EXPECT_EQ(radio.ps, "KÖLN 1ÄÖ");
  EXPECT_EQ(radio.radio_text, radio_text);
}

TEST(Pty, EachStandardHasItsOwnCodes) {
  EXPECT_EQ(GetPty(false).at(31), "alarm");
  EXPECT_EQ(GetPty(true).at(3), "sports");
  EXPECT_EQ(PtyCode("weather", false), 16);
  EXPECT_EQ(PtyCode("weather", true), 29);
  EXPECT_EQ(PtyCode("sport", true), 0);
}

}  // namespace
}  // namespace vexo::zorb
