#include "gui/zunt/math/vector.h"

#include <fmt/format.h>

#include <algorithm>

namespace vexo::zunt {

std::string ToString(const Mat3& matrix) {
  size_t width = 0;
  for (const float value : matrix) width = std::max(width, fmt::formatted_size("{:.5f}", value));

  const std::string blanks(3 * width + 2, ' ');
  std::string text = fmt::format("\n╭ {} ╮", blanks);
  for (size_t i = 0; i < matrix.size(); i += 3) {
    text += fmt::format("\n│ {1:{0}.5f} {2:{0}.5f} {3:{0}.5f} │", width, matrix[i], matrix[i + 1],
                        matrix[i + 2]);
  }
  return text + fmt::format("\n╰ {} ╯", blanks);
}

}  // namespace vexo::zunt
