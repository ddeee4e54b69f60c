#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "libs/audiofile/file_decoder.h"

namespace vexo::core {

/// A wait-free ring of decoded blocks between a file and the audio thread. One thread fills it
/// while another takes from it.
class ReadAhead {
 public:
  /// Interleaved stereo, which the taker may work on in place.
  struct Block {
    std::span<double> values;
    bool last = false;  ///< Only the last block is short, and it may be empty.
  };

  ReadAhead(std::unique_ptr<audiofile::FileDecoder> decoder, int64_t block_frames);

  int SampleRate() const { return decoder_->SampleRate(); }

  /// Decodes until the ring is full or the file has ended. A read error ends it too.
  void Fill();

  /// Returns the tenths of a second reached. No thread may fill or take meanwhile.
  int64_t Seek(int64_t tenths);

  bool HasBlock() const noexcept { return taken_ != filled_; }

  /// Only after `HasBlock`. The block stays valid until the next is taken.
  Block Take() noexcept { return blocks_[taken_++ % blocks_.size()]; }

 private:
  const std::unique_ptr<audiofile::FileDecoder> decoder_;
  const size_t block_values_;
  std::vector<Block> blocks_;
  std::vector<double> storage_;
  bool ended_ = false;

  std::atomic<uint64_t> filled_ = 0;
  std::atomic<uint64_t> taken_ = 0;
};

}  // namespace vexo::core
