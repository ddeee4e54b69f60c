#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The numbers of binary file formats, whatever the processor's byte order.
namespace vexo {

/// The number that up to four bytes hold, lowest first.
constexpr uint32_t LittleEndian(std::string_view bytes) noexcept {
  uint32_t value = 0;
  for (size_t i = bytes.size(); i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[i]);
  return value;
}

inline void AppendLittleEndian(std::string& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> 8 * i));
}

}  // namespace vexo
