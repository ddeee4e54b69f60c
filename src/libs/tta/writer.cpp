#include "libs/tta/writer.h"

#include "libs/funcs/input_file.h"
#include "libs/funcs/numbers.h"
#include "libs/tta/frame.h"

namespace vexo::tta {
namespace {

constexpr double kFullScale = 32768;
constexpr int64_t kCopyBytes = 256 * 1024;

Result<> AsWriteError(const Result<>& result) {
  if (!result) return Fail("can't write to output file: {}", result.error());
  return {};
}

}  // namespace

Writer::Writer(std::string path, int sample_rate)
    : path_(std::move(path)),
      info_{.sample_rate = sample_rate},
      spool_path_(path_ + ".tmp"),
      spool_(spool_path_),
      state_(Validate(info_)) {}

Result<> Writer::WriteFloat(std::span<const double> values) {
  if (state_ && values.size() % info_.channels != 0) state_ = Fail("incorrect data");
  const size_t frame_values = info_.FrameLength() * info_.channels;
  for (const double value : values) {
    if (!state_) break;
    frame_.push_back(Truncate<int16_t>(value * kFullScale));
    if (frame_.size() == frame_values) FlushFrame();
  }
  return state_;
}

void Writer::FlushFrame() {
  const std::string bytes = EncodeFrame(info_, frame_);
  seek_table_.push_back(bytes.size());
  info_.samples += std::ssize(frame_) / info_.channels;
  frame_.clear();
  state_ = Validate(info_);
  if (state_) state_ = AsWriteError(spool_.Write(bytes));
}

Result<> Writer::Finalize() {
  if (state_ && !frame_.empty()) FlushFrame();
  if (state_) state_ = AsWriteError(spool_.Commit());
  if (state_) {
    state_ = AsWriteError(Assemble());
    RemoveFile(spool_path_);
  }
  return state_;
}

Result<> Writer::Assemble() {
  InputFile frames(spool_path_);
  AtomicFile file(path_);
  Result<> written = file.Write(EncodeHeader(info_, seek_table_));
  for (int64_t offset = 0; written && offset < frames.Size(); offset += kCopyBytes) {
    written = file.Write(frames.Read(offset, kCopyBytes));
  }
  return frames.State() ? file.Commit() : frames.State();
}

}  // namespace vexo::tta
