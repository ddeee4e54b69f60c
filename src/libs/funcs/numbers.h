#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// Numbers and their texts. Nothing here depends on the locale, and no input can fail.
namespace vexo {

/// Reads what a user or a damaged file may offer: keeps a leading '-', the digits and the first
/// '.' or ',', and ignores all else. "-15 dB" is -15, "1,5" is 1.5, "abc" is 0.
double StrToFloat(std::string_view text);

/// `StrToFloat`, rounded half away from zero.
int64_t StrToInt(std::string_view text);

/// As `StrToInt`; a negative number gives its two's complement.
uint64_t StrToUint64(std::string_view text);

/// True only for "true" and "True".
bool StrToBool(std::string_view text);

std::string IntToStr(int64_t value);
std::string FloatToStr(double value, int decimals);

/// Cuts off the fraction. Stops at the ends of the type's range, and gives 0 for NaN.
template <typename Integer = int64_t>
constexpr Integer Truncate(double value) noexcept {
  using Limits = std::numeric_limits<Integer>;
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  return value == value ? static_cast<Integer>(value) : 0;
}

/// The nearest integer, halves away from zero.
template <typename Integer = int64_t>
constexpr Integer FloatToInt(double value) noexcept {
  return Truncate<Integer>(value < 0 ? value - 0.5 : value + 0.5);
}

/// Rounds to 0 .. 31 decimals, halves away from zero.
double Round(double value, int decimals) noexcept;

/// Rounds toward zero.
double RoundToFloor(double value, int decimals) noexcept;

/// Rounds up when anything is left beyond one decimal more: 0.123 gives 0.12, 0.1234 gives 0.13.
double RoundToCeil(double value, int decimals) noexcept;

}  // namespace vexo
