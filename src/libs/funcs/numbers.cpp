#include "libs/funcs/numbers.h"

#include <fmt/format.h>

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>

namespace vexo {
namespace {

// Literals, because repeated multiplication would not give the nearest doubles.
constexpr std::array Pow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10,
                              1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21,
                              1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31};
constexpr std::array Pow10div = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                 1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                 1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22, 1e-23,
                                 1e-24, 1e-25, 1e-26, 1e-27, 1e-28, 1e-29, 1e-30, 1e-31};

double Shifted(double value, int decimals) {
  assert(decimals >= 0 && decimals < std::ssize(Pow10));
  return value * Pow10[decimals];
}

}  // namespace

double StrToFloat(std::string_view text) {
  std::string cleaned = text.starts_with('-') ? "-" : "";
  bool has_point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      cleaned += c;
    } else if ((c == '.' || c == ',') && !has_point) {
      cleaned += '.';
      has_point = true;
    }
  }
  double value = 0;  // Stays when nothing is left or the number is out of range.
  std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value);
  return value;
}

int64_t StrToInt(std::string_view text) { return FloatToInt(StrToFloat(text)); }

uint64_t StrToUint64(std::string_view text) {
  const double value = StrToFloat(text);
  return value < 0 ? static_cast<uint64_t>(FloatToInt(value)) : FloatToInt<uint64_t>(value);
}

bool StrToBool(std::string_view text) { return text == "true" || text == "True"; }

std::string IntToStr(int64_t value) { return fmt::to_string(value); }

std::string FloatToStr(double value, int decimals) {
  return fmt::format("{:.{}f}", value, decimals);
}

double Round(double value, int decimals) noexcept {
  const auto steps = static_cast<double>(FloatToInt(Shifted(value, decimals)));
  return steps * Pow10div[decimals];
}

double RoundToFloor(double value, int decimals) noexcept {
  const auto steps = static_cast<double>(Truncate(Shifted(value, decimals)));
  return steps * Pow10div[decimals];
}

double RoundToCeil(double value, int decimals) noexcept {
  const double finer = Shifted(value, decimals + 1);
  return RoundToFloor(finer > std::trunc(finer) ? value + Pow10div[decimals] : value, decimals);
}

}  // namespace vexo
