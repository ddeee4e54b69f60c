#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "libs/funcs/input_file.h"

namespace vexo::audiofile {

/// Where an MPEG audio layer III frame lies, and what its header says.
struct Mp3Frame {
  int64_t offset;
  int64_t bytes;
  int sample_rate;
  int length;  ///< Samples per channel.

  int64_t End() const { return offset + bytes; }
};

/// Finds the frames of an MP3 file among its tags, cover pictures and damage. Only whole frames at
/// the first one's sample rate count. The file must outlive it.
class Mp3Index {
 public:
  explicit Mp3Index(InputFile& file);

  int64_t Count() const { return count_; }

  /// Nothing when there is no such frame.
  std::optional<Mp3Frame> At(int64_t index);

  /// The frame after another, or nothing at the end.
  std::optional<Mp3Frame> After(const Mp3Frame& frame);

 private:
  std::optional<Mp3Frame> HeaderAt(int64_t offset);
  bool StartsARun(Mp3Frame frame);
  std::optional<Mp3Frame> Search(int64_t offset);
  int64_t SkipTags(int64_t offset);

  InputFile& file_;
  int sample_rate_ = 0;  // Until the first frame is found, any will do.
  int64_t count_ = 0;
  std::vector<Mp3Frame> landmarks_;  // Some of the frames; the others are found from these.
};

}  // namespace vexo::audiofile
