#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace vexo::net {

/// The file that a download fills. Unlike an `AtomicFile`, it keeps what has arrived when the
/// transfer breaks off, so that a further try can continue it.
class LocalFile {
 public:
  enum class Mode { kReplace, kContinue };

  Result<> Open(const std::string& path, Mode mode = Mode::kReplace);
  bool IsOpen() const { return file_.is_open(); }
  Result<> Write(std::string_view bytes);

  /// A full disk may show only here.
  Result<> Close();

 private:
  Result<> Outcome(std::string_view action) const;

  std::string path_;
  std::ofstream file_;
};

}  // namespace vexo::net
