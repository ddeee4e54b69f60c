#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// Paths as texts. Nothing here touches the disk.
namespace vexo {

/// Joins with '/', turns '\' into '/' and resolves "." and "..". Keeps a prefix such as "ftp://".
/// A part from outside must pass `IsValidFileName` first.
std::string JoinToSlash(std::initializer_list<std::string_view> parts);

template <typename... Parts>
std::string JoinToSlash(const Parts&... parts) {
  return JoinToSlash({std::string_view(parts)...});
}

/// The text from its last '.' on, or nothing.
std::string GetExt(std::string_view name);

/// The text before its last '.', or all of it.
std::string RemoveExt(std::string_view name);

/// The path up to the extension of its last element, and that extension; both empty without one.
std::pair<std::string, std::string> SplitExt(std::string_view path);

/// The last element of a path.
std::string BaseName(std::string_view path);

/// The folder that holds a path; "." for a bare name.
std::string DirName(std::string_view path);

/// Whether a name that someone typed or a peer sent may become a file name: it stays inside its
/// folder, and fits on one line of a key-value file.
bool IsValidFileName(std::string_view name);

/// Between our UTF-8 paths and the standard library's.
std::filesystem::path ToPath(std::string_view path);
std::string FromPath(const std::filesystem::path& path);

}  // namespace vexo
