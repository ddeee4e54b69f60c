#include "vexocore/playlist/history.h"

#include <fstream>
#include <optional>

#include "libs/funcs/clock.h"
#include "libs/funcs/files.h"
#include "libs/funcs/numbers.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"

namespace vexo::core {
namespace {

enum Field : size_t { kName, kTrackTime, kStart, kType, kFormat, kLocation, kDate, kFieldCount };

std::string HistoryPath(const std::string& folder) {
  return JoinToSlash(folder, "playedtracks.lst");
}

/// Yields a file's lines, last first.
class BackwardReader {
 public:
  explicit BackwardReader(const std::string& path)
      : file_(ToPath(path), std::ios::binary | std::ios::ate), unread_(file_.tellg()) {}

  /// Nothing at the file's start, after a failure, and at a line that no player has written.
  std::optional<std::string> Next() {
    constexpr size_t kLongestLine = 1 << 20;
    size_t line_end;
    while ((line_end = text_.rfind('\n')) == text_.npos && unread_ > 0) {
      if (text_.size() > kLongestLine || !ReadChunk()) return std::nullopt;
    }
    if (text_.empty()) return std::nullopt;
    std::string line = text_.substr(line_end + 1);
    text_.resize(line_end == text_.npos ? 0 : line_end);
    if (line.ends_with('\r')) line.pop_back();
    return line;
  }

 private:
  bool ReadChunk() {
    std::string chunk(std::min<std::streamoff>(unread_, 4096), '\0');
    unread_ -= std::ssize(chunk);
    if (!file_.seekg(unread_).read(chunk.data(), std::ssize(chunk))) return false;
    text_.insert(0, chunk);
    return true;
  }

  std::ifstream file_;
  std::streamoff unread_;
  std::string text_;
};

/// The fields of the next line that has a name and at least `min_fields` fields.
std::optional<Stringlist> NextRecord(BackwardReader& reader, size_t min_fields) {
  while (const auto line = reader.Next()) {
    Stringlist fields = Split(*line, ";");
    if (fields.size() < min_fields || Trim(fields[kName]).empty()) continue;
    fields.resize(kFieldCount);
    return fields;
  }
  return std::nullopt;
}

Playitem ToItem(const Stringlist& fields) {
  const TrackName name = SplitName(fields[kName]);
  return {.Start = StrToInt(Trim(fields[kStart])),
          .TrackTime = StrToInt(Trim(fields[kTrackTime])),
          .Artist = name.artist,
          .Title = name.title,
          .Track = name.artist + " - " + name.title,
          .Type = ItemTypeOf(Trim(fields[kType])),
          .Format = Trim(fields[kFormat]),
          .Location = Trim(fields[kLocation]),
          .Date = StrToUint64(fields[kDate])};
}

/// The entries of every kind whose date is taken, newest first.
template <typename Taken>
Playitemlist LoadDated(const std::string& format_dir, const Taken& taken) {
  Playitemlist items;
  BackwardReader reader(HistoryPath(format_dir));
  // No early stop: the clock may have been set back, so the dates need not be in order.
  while (const auto fields = NextRecord(reader, kFieldCount)) {
    if (taken(StrToUint64((*fields)[kDate]))) items.push_back(ToItem(*fields));
  }
  return items;
}

std::string AsField(std::string_view text) {
  return ReplaceAll(ReplaceLineBreaks(text, " "), ";", " ");
}

}  // namespace

Result<> SavePlayedItem(const std::string& format_dir, const Playitem& item) {
  return AppendFile(
      HistoryPath(format_dir),
      fmt::format("{} - {};{};{};{};{};{};{}\r\n", AsField(item.Artist), AsField(item.Title),
                  item.TrackTime, item.Start, ItemTypeText(item.Type), AsField(item.Format),
                  AsField(item.Location), item.Date));
}

Playitemlist LoadPlayedMusic(const std::string& format_dir, int64_t count) {
  Playitemlist items;
  BackwardReader reader(HistoryPath(format_dir));
  while (std::ssize(items) < count) {
    const auto fields = NextRecord(reader, kType + 1);
    if (!fields) break;
    if (ItemTypeOf((*fields)[kType]) == ItemType::kMusic) items.push_back(ToItem(*fields));
  }
  return items;
}

Playitemlist LoadHistory(const std::string& format_dir, int64_t from_hour, int64_t to_hour) {
  return LoadDated(format_dir, [&](uint64_t date) {
    const auto hour = static_cast<int64_t>(date / kSecondsPerHour);
    return hour >= from_hour && hour <= to_hour;
  });
}

Playitemlist LoadHistoryBetween(const std::string& format_dir, int64_t from_second,
                                int64_t to_second) {
  return LoadDated(format_dir, [&](uint64_t date) {
    return date <= static_cast<uint64_t>(INT64_MAX) && static_cast<int64_t>(date) >= from_second &&
           static_cast<int64_t>(date) <= to_second;
  });
}

}  // namespace vexo::core
