#include "vexo/update_check.h"

#include <array>

#include "libs/funcs/numbers.h"
#include "libs/funcs/text.h"

namespace vexo::app {
namespace {

/// Major, minor and point; below every version when the text has more parts.
std::array<int64_t, 3> VersionNumbers(std::string_view text) {
  std::array<int64_t, 3> numbers = {};
  const Stringlist parts = Split(text, ".");
  if (parts.size() > numbers.size()) return {-1, -1, -1};
  std::ranges::transform(parts, numbers.begin(), StrToInt);
  return numbers;
}

}  // namespace

bool CheckForUpdate(std::string_view reply, std::string_view running) {
  const std::string offered = Trim(ToLower(reply));
  return offered.starts_with("vexo") && VersionNumbers(running) < VersionNumbers(offered);
}

}  // namespace vexo::app
