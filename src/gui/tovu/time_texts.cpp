#include "gui/tovu/time_texts.h"

#include <fmt/format.h>

#include <algorithm>

#include "libs/funcs/numbers.h"
#include "libs/funcs/text.h"

namespace vexo::tovu {
namespace {

// The parts before and after the separator; without one, all of the text is the second.
std::pair<std::string, std::string> Divide(std::string_view text, std::string_view separator) {
  const Stringlist parts = Split(text, separator);
  if (parts.size() < 2) return {"", parts[0]};
  return {parts[0], parts[1]};
}

int64_t Number(std::string_view text) {
  constexpr int64_t kLargest = INT64_MAX / 1000;  // Leaves room to turn minutes into tenths.
  return std::clamp(StrToInt(text), -kLargest, kLargest);
}

}  // namespace

std::string SecToStr(int64_t seconds) {
  return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

std::string TsecToTstr(int64_t tenths) {
  return fmt::format("{},{}", SecToStr(tenths / 10), tenths % 10);
}

int64_t StrToSec(std::string_view text) {
  const auto [minutes, seconds] = Divide(text, ":");
  return 60 * Number(minutes) + Number(seconds);
}

int64_t TstrToTsec(std::string_view text) {
  const auto [minutes, rest] = Divide(text, ":");
  const auto [seconds, tenths] = Divide(rest, ",");
  return 600 * Number(minutes) + 10 * Number(seconds) + Number(tenths);
}

}  // namespace vexo::tovu
