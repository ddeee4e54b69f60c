#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "libs/funcs/files.h"
#include "libs/tta/format.h"

namespace vexo::tta {

/// Writes a 16-bit stereo TTA1 file piece by piece, holding one second of audio in memory. The file
/// appears under its name only once it is whole; until then, and after a failure, an older file of
/// that name stays as it was.
class Writer {
 public:
  Writer(std::string path, int sample_rate);

  /// Adds interleaved stereo values of full scale 1.0; louder ones are clipped. The first failure
  /// sticks: every later call returns it.
  Result<> WriteFloat(std::span<const double> values);

  /// Completes the file. Without this call nothing is left behind.
  Result<> Finalize();

 private:
  void FlushFrame();
  Result<> Assemble();

  const std::string path_;
  Info info_;

  // The seek table precedes the frames, and its size is known only at the end: they wait here.
  const std::string spool_path_;
  AtomicFile spool_;

  std::vector<int32_t> frame_;
  std::vector<uint32_t> seek_table_;
  Result<> state_;
};

}  // namespace vexo::tta
