#include "vexocore/chain/snd_signal.h"

#include <charconv>

#include "libs/funcs/text.h"

namespace vexo::core {

uint16_t PiCodeConversion(std::string_view text) {
  constexpr size_t kDigits = 4;
  std::string digits = ToLower(Trim(text));
  if (digits.size() == 1) digits.insert(0, kDigits - 1, '0');
  if (digits.starts_with("0x")) digits.erase(0, 2);
  if (digits.size() < kDigits) return 0;

  uint16_t code = 0;
  const char* const end = digits.data() + kDigits;
  return std::from_chars(digits.data(), end, code, 16).ptr == end ? code : 0;
}

}  // namespace vexo::core
