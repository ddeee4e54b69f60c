#include "vexocore/player/player_setup.h"

#include <charconv>
#include <cmath>
#include <concepts>
#include <nlohmann/json.hpp>

#include "libs/funcs/clock.h"
#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"

namespace vexo::core {
namespace {

using Json = nlohmann::json;

template <typename T, typename Record>
concept Is = std::same_as<std::remove_const_t<T>, Record>;

// The keys of the two records in their order, for both writing and reading.

void ForEachField(Is<Playitem> auto& item, auto visit) {
  visit("Start", item.Start);
  visit("Time", item.Time);
  visit("TrackTime", item.TrackTime);
  visit("Artist", item.Artist);
  visit("Title", item.Title);
  visit("Track", item.Track);
  visit("Type", item.Type);
  visit("Format", item.Format);
  visit("Location", item.Location);
  visit("Date", item.Date);
  visit("FadePoint", item.FadePoint);
  visit("OutputCorrection", item.OutputCorrection);
  visit("IntroLevel", item.IntroLevel);
  visit("BlockName", item.BlockName);
  visit("Strict", item.Strict);
  visit("PreFade", item.PreFade);
}

void ForEachField(Is<PlayerSetup> auto& setup, auto visit) {
  visit("Showlist", setup.Showlist);
  visit("RestTime", setup.RestTime);
  visit("SilTime", setup.SilTime);
  visit("FrmtCnt", setup.FrmtCnt);
  visit("PlayersRun", setup.PlayersRun);
  visit("Restart", setup.Restart);
  visit("SilDetection", setup.SilDetection);
  visit("CloseInput", setup.CloseInput);
}

std::string Write(std::integral auto value) { return fmt::to_string(value); }

std::string Write(const std::string& text) {
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Write(ItemType type) { return Write(std::string(ItemTypeText(type))); }

/// The shortest form that reads back the same. JSON has no infinity.
std::string Write(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  const bool plain = std::abs(value) >= 1e-6 && std::abs(value) < 1e21;
  char text[32];
  return {text, std::to_chars(text, std::end(text), value,
                              plain ? std::chars_format::fixed : std::chars_format::scientific)
                    .ptr};
}

std::string Write(const Playitemlist& items);

std::string WriteRecord(const auto& record) {
  Stringlist members;
  ForEachField(record, [&](const char* key, const auto& value) {
    members.push_back(fmt::format("\"{}\":{}", key, Write(value)));
  });
  return "{" + Join(members, ",") + "}";
}

std::string Write(const Playitemlist& items) {
  Stringlist elements;
  for (const Playitem& item : items) elements.push_back(WriteRecord(item));
  return items.empty() ? "null" : "[" + Join(elements, ",") + "]";
}

void Read(const Json& json, std::integral auto& value) {
  if (json.is_number_integer()) json.get_to(value);
}

void Read(const Json& json, bool& value) { value = json == true; }

void Read(const Json& json, double& value) {
  if (json.is_number()) json.get_to(value);
}

void Read(const Json& json, std::string& text) {
  if (json.is_string()) json.get_to(text);
}

void Read(const Json& json, ItemType& type) {
  if (json.is_string()) type = ItemTypeOf(json.get<std::string>());
}

void Read(const Json& json, Playitemlist& items);

void ReadRecord(const Json& json, auto& record) {
  ForEachField(record, [&](const char* key, auto& value) {
    if (const auto member = json.find(key); member != json.end()) Read(*member, value);
  });
}

void Read(const Json& json, Playitemlist& items) {
  constexpr int64_t kLongestTenths = 10 * kSecondsPerDay;
  if (!json.is_array()) return;
  for (const Json& element : json) {
    Playitem& item = items.emplace_back();
    ReadRecord(element, item);
    item.Start = WrapDay(item.Start);
    item.Time = std::clamp<int64_t>(item.Time, 0, kLongestTenths);
    item.TrackTime = std::clamp<int64_t>(item.TrackTime, 0, kLongestTenths);
  }
}

PlayerSetup ReadPlayerSetup(const std::string& path, Logs* logs) {
  const Json json = Json::parse(ReadFile(path).value_or(""), nullptr, /*allow_exceptions=*/false);
  if (logs && !json.is_object()) {
    logs->WriteDamage("player state", path, "it holds no JSON object",
                      "the backup player begins a new playlist");
  }
  PlayerSetup setup;
  ReadRecord(json, setup);
  return setup;
}

}  // namespace

std::string ToJson(const PlayerSetup& setup) { return WriteRecord(setup); }

PlayerSetup ParsePlayerSetup(std::string_view json) {
  PlayerSetup setup;
  ReadRecord(Json::parse(json, nullptr, /*allow_exceptions=*/false), setup);
  return setup;
}

std::string PlayerSetupPath(const std::string& format_dir) {
  return JoinToSlash(format_dir, "restart.json");
}

std::optional<PlayerSetup> LoadPlayerSetup(const std::string& format_dir, Logs* logs) {
  const std::string path = PlayerSetupPath(format_dir);
  if (!Exist(path)) return std::nullopt;
  return ReadPlayerSetup(path, logs);
}

Result<> SavePlayerSetup(const std::string& format_dir, const PlayerSetup& setup) {
  return SaveFile(PlayerSetupPath(format_dir), ToJson(setup));
}

}  // namespace vexo::core
