#include "libs/zorb/pty.h"

#include <algorithm>
#include <array>

namespace vexo::zorb {
namespace {

/// The names of one programme-type code.
struct PtyNames {
  std::string_view In(bool rbds_standard) const { return rbds_standard ? rbds : rds; }

  std::string_view rds, rbds;
};

constexpr std::array<PtyNames, 32> kPtyNames = {{
    {"undefined", "undefined"},
    {"news", "news"},
    {"current affairs", "information"},
    {"information", "sports"},
    {"sport", "talk"},
    {"education", "rock"},
    {"drama", "classic rock"},
    {"culture", "adult hits"},
    {"science", "soft rock"},
    {"varied", "top 40"},
    {"pop music", "country"},
    {"rock music", "oldies"},
    {"easy listening", "soft"},
    {"light classic", "nostalgia"},
    {"serious classic", "jazz"},
    {"other music", "classical"},
    {"weather", "blues"},
    {"finance", "rhythm and blues"},
    {"childrens programs", "language"},
    {"social affairs", "religious music"},
    {"religion", "religious talk"},
    {"phone in", "personality"},
    {"travel", "public"},
    {"leisure", "college"},
    {"jazz music", "spanish talk"},
    {"country music", "spanish music"},
    {"national music", "hip hop"},
    {"oldies music", "unassigned 1"},
    {"folk music", "unassigned 2"},
    {"documentary", "weather"},
    {"alarm test", "emergency test"},
    {"alarm", "emergency"},
}};

}  // namespace

std::vector<std::string> GetPty(bool rbds) {
  std::vector<std::string> result;
  for (const PtyNames& names : kPtyNames) result.emplace_back(names.In(rbds));
  return result;
}

uint8_t PtyCode(std::string_view name, bool rbds) {
  const auto found = std::ranges::find_if(
      kPtyNames, [&](const PtyNames& names) { return names.In(rbds) == name; });
  return found == kPtyNames.end() ? 0 : static_cast<uint8_t>(found - kPtyNames.begin());
}

}  // namespace vexo::zorb
