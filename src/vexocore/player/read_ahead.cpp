#include "vexocore/player/read_ahead.h"

namespace vexo::core {
namespace {

// Rides out a busy disk or a hiccup of a network share.
constexpr int64_t kSecondsAhead = 2;
constexpr int64_t kSpareBlocks = 3;

}  // namespace

ReadAhead::ReadAhead(std::unique_ptr<audiofile::FileDecoder> decoder, int64_t block_frames)
    : decoder_(std::move(decoder)),
      block_values_(2 * block_frames),
      blocks_(kSecondsAhead * decoder_->SampleRate() / block_frames + kSpareBlocks),
      storage_(blocks_.size() * block_values_) {}

void ReadAhead::Fill() {
  // One place stays free: it holds the block that the taker is still working on.
  while (!ended_ && filled_ - taken_ < blocks_.size() - 1) {
    const size_t place = filled_ % blocks_.size();
    const std::span room = std::span(storage_).subspan(place * block_values_, block_values_);
    const size_t count = decoder_->ReadFloat(room).value_or(0);
    ended_ = count < room.size();
    blocks_[place] = {room.first(count), ended_};
    ++filled_;
  }
}

int64_t ReadAhead::Seek(int64_t tenths) {
  const int64_t reached = decoder_->SetCurrentTime(tenths);
  filled_ = taken_ = 0;
  ended_ = false;
  Fill();
  return reached;
}

}  // namespace vexo::core
