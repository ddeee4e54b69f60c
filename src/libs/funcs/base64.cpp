#include "libs/funcs/base64.h"

#include <cstdint>

namespace vexo {
namespace {

std::string_view Digits(Base64 alphabet) {
  return alphabet == Base64::kUrlSafe
             ? "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
             : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

}  // namespace

std::string EncodeBase64(std::string_view bytes, Base64 alphabet) {
  const std::string_view digits = Digits(alphabet);
  std::string text;
  uint32_t bits = 0;
  int pending = 0;
  for (unsigned char byte : bytes) {
    bits = bits << 8 | byte;
    for (pending += 8; pending >= 6; pending -= 6) text += digits[bits >> (pending - 6) & 63];
  }
  if (pending > 0) text += digits[bits << (6 - pending) & 63];
  while (text.size() % 4 != 0) text += '=';
  return text;
}

std::string DecodeBase64(std::string_view text, Base64 alphabet) {
  const std::string_view digits = Digits(alphabet);
  std::string bytes;
  uint32_t bits = 0;
  int pending = 0;
  for (char c : text) {
    const size_t digit = digits.find(c);
    if (digit == digits.npos) break;
    bits = bits << 6 | static_cast<uint32_t>(digit);
    pending += 6;
    if (pending >= 8) {
      pending -= 8;
      bytes += static_cast<char>(bits >> pending);
    }
  }
  return bytes;
}

}  // namespace vexo
