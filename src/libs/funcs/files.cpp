#include "libs/funcs/files.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "libs/funcs/paths.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;

fs::file_type TypeOf(const std::string& path) {
  std::error_code ignored;
  return fs::status(ToPath(path), ignored).type();
}

Result<> Outcome(std::string_view action, const std::string& path, const std::error_code& error) {
  if (error) return Fail("{} {}: {}", action, path, error.message());
  return {};
}

Stringlist ListFolder(const std::string& folder, bool sub_folders) {
  Stringlist names;
  std::error_code error;
  for (fs::directory_iterator entry(ToPath(folder), error);
       !error && entry != fs::directory_iterator(); entry.increment(error)) {
    std::error_code ignored;
    if (entry->is_directory(ignored) == sub_folders) {
      names.push_back(FromPath(entry->path().filename()));
    }
  }
  std::ranges::sort(names);
  return names;
}

Result<> ReadInPieces(const std::string& path,
                      const std::function<Result<>(std::string_view)>& take) {
  // Opening a named pipe would wait for a writer, and a device may never end.
  if (Exist(path) && TypeOf(path) != fs::file_type::regular) {
    return Fail("open {}: not a regular file", path);
  }
  std::ifstream file(ToPath(path), std::ios::binary);
  if (!file) return Fail("open {}: {}", path, platform::LastError());
  std::array<char, 1 << 16> piece;
  while (file.read(piece.data(), piece.size()) || file.gcount() > 0) {
    if (auto taken = take({piece.data(), static_cast<size_t>(file.gcount())}); !taken) return taken;
  }
  if (file.bad()) return Fail("read {}: {}", path, platform::LastError());
  return {};
}

/// Fails for a folder, a pipe or a device; a missing file passes.
Result<> RefuseIrregular(const std::string& path, std::string_view role) {
  if (!Exist(path) || TypeOf(path) == fs::file_type::regular) return {};
  std::error_code ignored;
  const auto permissions = static_cast<unsigned>(fs::status(ToPath(path), ignored).permissions());
  std::string mode = IsDir(path) ? "d" : "?";
  for (int bit = 0; bit < 9; ++bit) mode += permissions & (0400 >> bit) ? "rwx"[bit % 3] : '-';
  return Fail("CopyFile: non-regular {} file {} (\"{}\")", role, BaseName(path), mode);
}

}  // namespace

bool Exist(const std::string& path) {
  std::error_code ignored;
  return fs::exists(ToPath(path), ignored);
}

bool IsMissing(const std::string& path) { return TypeOf(path) == fs::file_type::not_found; }

bool IsDir(const std::string& path) { return TypeOf(path) == fs::file_type::directory; }

bool IsSameFile(const std::string& a, const std::string& b) {
  std::error_code ignored;
  return fs::equivalent(ToPath(a), ToPath(b), ignored);
}

Result<> MakeDir(const std::string& path) {
  std::error_code error;
  fs::create_directory(ToPath(path), error);
  return Outcome("mkdir", path, error);
}

Result<> RemoveFile(const std::string& path) {
  std::error_code error;
  fs::remove(ToPath(path), error);
  return Outcome("remove", path, error);
}

Result<> RenameFile(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(ToPath(from), ToPath(to), error);
  if (!error) platform::FlushFolder(DirName(to));
  return Outcome("rename", from + " " + to, error);
}

Stringlist ScanDir(const std::string& folder, const Stringlist& extensions, bool keep_extension) {
  Stringlist names = ListFolder(folder, false);
  if (extensions.empty()) return names;
  if (!Contains(extensions, ".*")) {
    std::erase_if(names, [&](const auto& name) { return !Contains(extensions, GetExt(name)); });
  }
  if (!keep_extension) std::ranges::transform(names, names.begin(), RemoveExt);
  return names;
}

Stringlist ScanDirDir(const std::string& folder, bool reverse) {
  Stringlist names = ListFolder(folder, true);
  if (reverse) std::ranges::reverse(names);
  return names;
}

Result<std::string> ReadFile(const std::string& path) {
  std::string content;
  const Result<> read = ReadInPieces(path, [&](std::string_view piece) {
    content += piece;
    return Result<>();
  });
  if (!read) return Fail(read);
  return content;
}

AtomicFile::AtomicFile(std::string path, Access access)
    : path_(std::move(path)),
      temporary_path_(fmt::format("{}/.{:08x}.tmp", DirName(path_), std::random_device()())) {
  const Result<std::FILE*> created = platform::CreateNewFile(temporary_path_, access);
  if (created) {
    file_ = *created;
  } else {
    temporary_path_.clear();
    Failed(created.error());
  }
}

AtomicFile::~AtomicFile() {
  if (file_) std::fclose(file_);
  if (!temporary_path_.empty()) RemoveFile(temporary_path_);
}

Result<> AtomicFile::Write(std::string_view bytes) {
  if (!state_ || bytes.empty()) return state_;
  if (std::fwrite(bytes.data(), bytes.size(), 1, file_) != 1) return Failed(platform::LastError());
  return {};
}

Result<> AtomicFile::Seek(long offset) {
  if (state_ && std::fseek(file_, offset, SEEK_SET) != 0) return Failed(platform::LastError());
  return state_;
}

Result<> AtomicFile::Commit() {
  if (!state_) return state_;
  if (const auto flushed = platform::FlushToDisk(file_); !flushed) return Failed(flushed.error());
  if (std::fclose(std::exchange(file_, nullptr)) != 0) return Failed(platform::LastError());
  if (state_ = RenameFile(temporary_path_, path_); !state_) return state_;
  temporary_path_.clear();
  Failed("file already closed");
  return {};
}

Result<> AtomicFile::Failed(std::string_view reason) {
  return state_ = Fail("write {}: {}", path_, reason);
}

Result<> SaveFile(const std::string& path, std::string_view content, Access access) {
  AtomicFile file(path, access);
  file.Write(content);
  return file.Commit();
}

Result<> AppendFile(const std::string& path, std::string_view content) {
  std::ofstream file(ToPath(path), std::ios::binary | std::ios::app);
  if (!(file << content).flush()) return Fail("write {}: {}", path, platform::LastError());
  return {};
}

Result<> CopyFile(const std::string& source, const std::string& destination) {
  if (auto regular = RefuseIrregular(source, "source"); !regular) return regular;
  if (auto regular = RefuseIrregular(destination, "destination"); !regular) return regular;
  if (IsSameFile(source, destination)) return {};

  AtomicFile copy(destination);
  const auto read = ReadInPieces(source, [&](std::string_view piece) { return copy.Write(piece); });
  return read ? copy.Commit() : read;
}

Result<> MoveDir(const std::string& source, const std::string& destination) {
  if (IsSameFile(source, destination)) return {};
  Result<> outcome;
  for (const std::string& name : ScanDir(source)) {
    const std::string from = JoinToSlash(source, name);
    const std::string to = JoinToSlash(destination, name);
    if (!IsMissing(to)) continue;
    if (const Result<> copied = CopyFile(from, to)) {
      RemoveFile(from);
    } else {
      outcome = copied;
    }
  }
  RemoveFile(source);
  return outcome;
}

}  // namespace vexo
