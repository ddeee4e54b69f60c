#include "vexocore/downloads/conversion.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "libs/audiofile/file_decoder.h"
#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "libs/tta/writer.h"
#include "net/connection.h"

namespace vexo::core {
namespace {

constexpr int kBlocksPerSecond = 100;
constexpr double kSoundPeak = 0.01;  // -40 dBFS.

/// Drops the blocks before the first whole one that holds sound. Of a file that is silent
/// throughout, the last whole block and what follows it remain.
class SilenceStripper {
 public:
  explicit SilenceStripper(size_t block_size) : block_size_(block_size) {}

  /// What to write of the next block, which only at the end may be short.
  std::span<const double> Process(std::span<const double> block) {
    if (sounding_) return block;
    if (block.size() == block_size_) {
      held_.clear();
      sounding_ = std::ranges::any_of(block, [](double v) { return std::abs(v) >= kSoundPeak; });
      if (sounding_) return block;
    }
    held_.insert(held_.end(), block.begin(), block.end());
    return {};
  }

  /// What is left to write after the last block.
  std::span<const double> Rest() const { return held_; }

  bool IsEmpty() const { return !sounding_ && held_.empty(); }

 private:
  const size_t block_size_;
  bool sounding_ = false;
  std::vector<double> held_;
};

Result<> WriteFailure(const Result<>& failed) {
  return Fail("conversion to tta failed: {}", failed.error());
}

Result<> Encode(audiofile::FileDecoder& decoder, std::string_view kind, const std::string& target,
                std::stop_token stop) {
  // Whole frames, or the cut could swap left and right.
  std::vector<double> block(2 * (decoder.SampleRate() / kBlocksPerSecond));
  SilenceStripper stripper(block.size());
  tta::Writer writer(target, decoder.SampleRate());
  for (;;) {
    if (stop.stop_requested()) return Fail("{}", net::kCancelled);
    const Result<size_t> size = decoder.ReadFloat(block);
    if (!size) return Fail("reading {} file failed: {}", kind, size.error());
    if (*size == 0) break;
    const Result<> written = writer.WriteFloat(stripper.Process({block.data(), *size}));
    if (!written) return WriteFailure(written);
  }
  if (stripper.IsEmpty()) return Fail("reading {} file failed: no samples", kind);
  writer.WriteFloat(stripper.Rest());
  const Result<> finished = writer.Finalize();
  return finished ? finished : WriteFailure(finished);
}

}  // namespace

Result<> DoConversion(const std::string& source, const std::string& target, std::stop_token stop) {
  const audiofile::FileType type = audiofile::TypeOf(source);
  if (type == audiofile::FileType::kNone) return Fail("no content found");
  if (type == audiofile::FileType::kTta) return CopyFile(source, target);

  const std::string kind = GetExt(source).substr(1);
  const auto decoder = audiofile::Open(source);
  if (!decoder) return Fail("open {} file failed: {}", kind, decoder.error());
  return Encode(**decoder, kind, target, stop);
}

}  // namespace vexo::core
