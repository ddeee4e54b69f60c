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
    const size_t begin = line_end == text_.npos ? 0 : line_end + 1;
    line_offset_ = unread_ + static_cast<std::streamoff>(begin);
    std::string line = text_.substr(begin);
    text_.resize(begin == 0 ? 0 : line_end);
    if (line.ends_with('\r')) line.pop_back();
    return line;
  }

  /// Where the line that `Next` gave last begins in the file.
  std::streamoff LineOffset() const { return line_offset_; }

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
  std::streamoff line_offset_ = 0;
  std::string text_;
};

bool IsNumber(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == text.npos;
}

/// Whether a line is one that the player wrote, with its line end.
bool IsWhole(const Stringlist& fields, bool ended) {
  return ended && fields.size() == kFieldCount && fields[kName].find(" - ") != std::string::npos &&
         IsNumber(fields[kTrackTime]) && IsNumber(fields[kStart]) && IsNumber(fields[kDate]);
}

/// Finds the next line that has a name and at least `min_fields` fields. Remembers where the first
/// line lies that the player would not have written, for the operator.
class RecordReader {
 public:
  explicit RecordReader(const std::string& path) : path_(path), lines_(path) {}

  std::optional<Stringlist> Next(size_t min_fields) {
    while (const auto line = lines_.Next()) {
      const bool ended = std::exchange(at_end_, false) ? line->empty() : true;
      if (line->empty() && ended) continue;
      Stringlist fields = Split(*line, ";");
      if (!damage_ && !IsWhole(fields, ended)) damage_ = lines_.LineOffset();
      if (fields.size() < min_fields || Trim(fields[kName]).empty()) continue;
      fields.resize(kFieldCount);
      return fields;
    }
    return std::nullopt;
  }

  void Report(Logs& logs) const {
    if (!damage_) return logs.NoteSound(path_);
    logs.WriteDamage(
        "history", path_,
        fmt::format("the line at byte {} is not an entry as the player writes it", *damage_),
        "what cannot be read of it is left out");
  }

 private:
  const std::string path_;
  BackwardReader lines_;
  bool at_end_ = true;  // The first line yielded is the empty one behind the last line end.
  std::optional<std::streamoff> damage_;
};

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
  RecordReader reader(HistoryPath(format_dir));
  // No early stop: the clock may have been set back, so the dates need not be in order.
  while (const auto fields = reader.Next(kFieldCount)) {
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

Playitemlist LoadPlayedMusic(const std::string& format_dir, int64_t count, Logs* logs) {
  Playitemlist items;
  RecordReader reader(HistoryPath(format_dir));
  while (std::ssize(items) < count) {
    const auto fields = reader.Next(kType + 1);
    if (!fields) break;
    if (ItemTypeOf((*fields)[kType]) == ItemType::kMusic) items.push_back(ToItem(*fields));
  }
  if (logs && count > 0) reader.Report(*logs);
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
