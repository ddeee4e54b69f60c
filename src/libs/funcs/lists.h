#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

// Lists are plain vectors. These are the operations that the standard library lacks.
namespace vexo {

using Stringlist = std::vector<std::string>;
using Intlist = std::vector<int64_t>;

/// The position of the first element equal to `value`, or -1.
template <std::ranges::random_access_range List, typename Value>
int Find(const List& list, const Value& value) {
  const auto found = std::find(std::begin(list), std::end(list), value);
  return found == std::end(list) ? -1 : static_cast<int>(found - std::begin(list));
}

template <std::ranges::random_access_range List, typename Value>
bool Contains(const List& list, const Value& value) {
  return Find(list, value) >= 0;
}

/// Takes out the element at a position, which is clamped into the list.
template <typename T>
std::optional<T> Pop(std::vector<T>& list, int64_t position) {
  if (list.empty()) return std::nullopt;
  const auto at = list.begin() + std::clamp<int64_t>(position, 0, std::ssize(list) - 1);
  T element = std::move(*at);
  list.erase(at);
  return element;
}

}  // namespace vexo
