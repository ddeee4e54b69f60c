#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "libs/funcs/lists.h"
#include "platform/platform.h"
#include "platform/result.h"

// Files and folders. Nothing here throws, and every failure text names its path.
namespace vexo {

using platform::Access;

/// Whether the path's status can be read.
bool Exist(const std::string& path);

/// True only when the system says that there is no such file, not when it cannot tell.
bool IsMissing(const std::string& path);

bool IsDir(const std::string& path);
bool IsSameFile(const std::string& a, const std::string& b);

/// Makes a folder, but not its parents. One that exists is no failure.
Result<> MakeDir(const std::string& path);

/// Removes a file or an empty folder. One that is missing is no failure.
Result<> RemoveFile(const std::string& path);

/// Replaces `to` in one step, for good.
Result<> RenameFile(const std::string& from, const std::string& to);

/// The names of a folder's files, in byte order, whose extension (".mp3", exact case) is listed.
/// The extension ".*" or an empty list takes every file; an empty list also keeps the extensions.
Stringlist ScanDir(const std::string& folder, const Stringlist& extensions = {},
                   bool keep_extension = true);

/// The names of a folder's sub-folders, in byte order.
Stringlist ScanDirDir(const std::string& folder, bool reverse = false);

Result<std::string> ReadFile(const std::string& path);

/// Writes a file so that a crash, a power cut or a full disk leaves it wholly old or wholly new:
/// the bytes go to a temporary file beside it (ending in ".tmp"), which `Commit` renames.
/// Without a `Commit`, the old file stays and the temporary one is removed.
class AtomicFile {
 public:
  explicit AtomicFile(std::string path, Access access = Access::kEveryone);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  /// The first failure, be it of the constructor, sticks: every later call returns it.
  Result<> Write(std::string_view bytes);

  /// Moves the write position, to fill in a header.
  Result<> Seek(long offset);

  Result<> Commit();

 private:
  Result<> Failed(std::string_view reason);

  std::string path_;
  std::string temporary_path_;
  std::FILE* file_ = nullptr;
  Result<> state_;
};

/// Writes a whole file through an `AtomicFile`.
Result<> SaveFile(const std::string& path, std::string_view content,
                  Access access = Access::kEveryone);

/// Adds to the end of a file, which is made when missing.
Result<> AppendFile(const std::string& path, std::string_view content);

/// Copies a regular file through an `AtomicFile`. A file is not copied onto itself.
Result<> CopyFile(const std::string& source, const std::string& destination);

/// Moves a folder's files and removes it once empty. A file that the destination already has stays
/// where it is, as does one that cannot be copied; the last failure is returned.
Result<> MoveDir(const std::string& source, const std::string& destination);

}  // namespace vexo
