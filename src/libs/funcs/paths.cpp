#include "libs/funcs/paths.h"

#include "libs/funcs/text.h"

namespace vexo {
namespace {

constexpr std::string_view kSeparators = "/\\";

std::string Clean(std::string_view path) {
  const bool rooted = path.starts_with('/');
  Stringlist kept;
  for (std::string& element : Split(path, "/")) {
    if (element.empty() || element == ".") continue;
    if (element == ".." && !kept.empty() && kept.back() != "..") {
      kept.pop_back();
    } else if (element != ".." || !rooted) {
      kept.push_back(std::move(element));
    }
  }
  if (rooted) return "/" + Join(kept, "/");
  return kept.empty() ? "." : Join(kept, "/");
}

}  // namespace

std::string JoinToSlash(std::initializer_list<std::string_view> parts) {
  std::string path;
  for (std::string_view part : parts) {
    if (!path.empty() && kSeparators.find(path.back()) == path.npos) path += '/';
    path += part;
  }
  if (path.empty()) return path;

  size_t colon = path.find(":\\\\");
  if (colon == path.npos) colon = path.find("://");
  const size_t prefix_size = colon == path.npos ? 0 : colon + 3;
  std::ranges::replace(path, '\\', '/');
  return path.substr(0, prefix_size) + Clean(path.substr(prefix_size));
}

std::string GetExt(std::string_view name) {
  return std::string(name.substr(std::min(name.rfind('.'), name.size())));
}

std::string RemoveExt(std::string_view name) {
  return std::string(name.substr(0, name.rfind('.')));
}

std::pair<std::string, std::string> SplitExt(std::string_view path) {
  std::string extension = GetExt(BaseName(path));
  if (extension.empty()) return {};
  return {RemoveExt(path), std::move(extension)};
}

std::string BaseName(std::string_view path) {
  return std::string(path.substr(path.find_last_of(kSeparators) + 1));
}

std::string DirName(std::string_view path) {
  const size_t separator = path.find_last_of(kSeparators);
  if (separator == path.npos) return ".";
  return std::string(path.substr(0, std::max<size_t>(separator, 1)));
}

bool IsValidFileName(std::string_view name) {
  const auto is_control = [](unsigned char c) { return c < ' ' || c == 0x7F; };
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(kSeparators) == name.npos && name.find("=:=") == name.npos &&
         std::ranges::none_of(name, is_control);
}

std::filesystem::path ToPath(std::string_view path) {
  return std::u8string(path.begin(), path.end());
}

std::string FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return {text.begin(), text.end()};
}

}  // namespace vexo
