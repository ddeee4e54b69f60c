#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <utility>

namespace vexo {

/// A value, or the text of the failure that prevented it.
template <typename T = void>
using Result = tl::expected<T, std::string>;

/// The failed result of any type: `return Fail("cannot open {}", path);`.
template <typename... Args>
[[nodiscard]] tl::unexpected<std::string> Fail(fmt::format_string<Args...> text, Args&&... args) {
  return tl::unexpected(fmt::format(text, std::forward<Args>(args)...));
}

/// Passes on the failure of another result: `if (!file) return Fail(file);`.
template <typename T>
[[nodiscard]] tl::unexpected<std::string> Fail(const Result<T>& failed) {
  return tl::unexpected(failed.error());
}

/// Stops the program with a message. Only for programming errors, never for bad input.
[[noreturn]] void Panic(std::string_view message);

}  // namespace vexo
