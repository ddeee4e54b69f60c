#include "vexo/editing/history_query.h"

#include <gmock/gmock.h>

#include "support/manual_clock.h"
#include "support/temp_dir.h"

namespace vexo::app::editing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// 2024-01-01 08:00:00 UTC.
constexpr int64_t kNewYearAtEight = 1704096000;

class HistoryQueryTest : public testing::Test {
 protected:
  /// Plays an entry at a Unix time, as the player writes it.
  void Played(std::string_view name, int64_t date, std::string_view type = "music") {
    lines += fmt::format("{};1850;28800;{};Music/A;x;{}\r\n", name, type, date);
    dir.Write("playedtracks.lst", lines);
  }
  Stringlist Titles(const LocalTime& day, HourRange range) const {
    Stringlist titles;
    for (const core::Playitem& item : QueryHistory(dir.Path(), day, range, clock)) {
      titles.push_back(item.Title);
    }
    return titles;
  }

  test::TempDir dir;
  test::ManualClock clock;
  std::string lines;
};

TEST_F(HistoryQueryTest, ListsTheEntriesOfTheChosenHoursWithTheirColumns) {
  clock.Set({2024, 1, 2, 12});
  Played("A - B", kNewYearAtEight);
  Played("C - D", kNewYearAtEight + kSecondsPerHour - 1);
  Played("E - F", kNewYearAtEight + kSecondsPerHour);
  const LocalTime new_year = {2024, 1, 1};

  const core::Playitemlist eight = QueryHistory(dir.Path(), new_year, {8, 8}, clock);
  ASSERT_EQ(eight.size(), 2u);
  EXPECT_THAT(HistoryTexts(eight[1], clock),
              ElementsAre("music", "08:00:00", "A", "B", "3:05", "2024 - 1 - 1"));
  EXPECT_EQ(eight[0].Title, "D") << "newest first";
  EXPECT_THAT(Titles(new_year, {9, 9}), ElementsAre("F"));
  EXPECT_THAT(Titles(new_year, {0, 23}), ElementsAre("F", "D", "B"));
  EXPECT_THAT(Titles({2024, 1, 2}, {0, 23}), IsEmpty());
}

TEST_F(HistoryQueryTest, HoursAreTheStationsEvenHalfAnHourOffUtc) {
  const int kIndia = 5 * kSecondsPerHour + 30 * 60;
  clock.Set({2024, 1, 1, 12, 0, 0, 0, kIndia});
  const int64_t local_eight = kNewYearAtEight - kIndia;  // 02:30 UTC
  Played("A - ten to eight", local_eight - 600);
  Played("A - ten past eight", local_eight + 600);
  Played("A - ten to nine", local_eight + kSecondsPerHour - 600);
  Played("A - ten past nine", local_eight + kSecondsPerHour + 600);
  EXPECT_THAT(Titles({2024, 1, 1, 0, 0, 0, 0, kIndia}, {8, 8}),
              ElementsAre("ten to nine", "ten past eight"));
}

TEST_F(HistoryQueryTest, KindsShowAsTheListNamesThem) {
  const struct {
    std::string_view stored, shown;
  } kKinds[] = {{"music", "music"},  {"jingle", "jingle"}, {"msg", "message"},
                {"msgo", "message"}, {"msgj", "msgj"},     {"msgm", "msgm"}};
  for (const auto& kind : kKinds) Played("A - B", kNewYearAtEight, kind.stored);
  const core::Playitemlist items = QueryHistory(dir.Path(), {2024, 1, 1}, {8, 8}, clock);
  ASSERT_EQ(items.size(), std::size(kKinds));
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(HistoryTexts(items[i], clock)[0], kKinds[std::size(kKinds) - 1 - i].shown);
  }
}

TEST(HourRange, TypedHoursAreCheckedInTheOrderOfTheFields) {
  const struct {
    std::string_view from, to, error;
  } kRefused[] = {
      {"7a", "9", "from contains illegal character(s): (a)"},
      {"-1", "9", "from contains illegal character(s): (-)"},
      {"7", "x", "to contains illegal character: (x)"},
      {"ü", "x", "from contains illegal character(s): (ü)"},
      {"24", "25", "from value to high: 24\nonly values from 0 to 23 allowed"},
      {"1", "25", "to value to high: 25\nonly values from 0 to 23 allowed"},
      {"7", "6", "from value (7) is higher than to value (6"},
      {"7", "", "from value (7) is higher than to value (0"},
  };
  for (const auto& refused : kRefused) {
    const Result<HourRange> range = ParseHourRange(refused.from, refused.to);
    ASSERT_FALSE(range) << refused.from << " " << refused.to;
    EXPECT_EQ(range.error(), refused.error);
  }
  const Result<HourRange> empty = ParseHourRange("", "");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->from_hour + empty->to_hour, 0) << "the first hour of the day";
  ASSERT_TRUE(ParseHourRange("07", "23"));
  EXPECT_EQ(ParseHourRange("07", "23")->from_hour, 7);
}

}  // namespace
}  // namespace vexo::app::editing
