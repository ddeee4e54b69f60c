#pragma once

#include <cstddef>
#include <random>

namespace vexo::core {

/// The source of the playlist's random picks, which tests seed.
using Random = std::mt19937_64;

/// A position in a list of `size` elements, which must not be empty.
inline size_t RandomIndex(Random& random, size_t size) {
  return std::uniform_int_distribution<size_t>(0, size - 1)(random);
}

}  // namespace vexo::core
