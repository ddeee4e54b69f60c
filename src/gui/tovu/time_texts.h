#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexo::tovu {

/// "mm:ss" of seconds, and "mm:ss,t" of tenths of a second.
std::string SecToStr(int64_t seconds);
std::string TsecToTstr(int64_t tenths);

/// Their inverses, which read anything. What stands without its separator counts in the smaller
/// unit: "45" is 45 seconds, and as tenths "01:30" is one minute and 30 tenths.
int64_t StrToSec(std::string_view text);
int64_t TstrToTsec(std::string_view text);

}  // namespace vexo::tovu
