#include "libs/audiofile/block_decoder.h"

#include <algorithm>
#include <cmath>

namespace vexo::audiofile {
namespace {

constexpr int64_t kMinSampleRate = 1000;
constexpr int64_t kMaxSampleRate = 768000;

}  // namespace

Result<> BlockDecoder::SetFormat(int64_t sample_rate, int channels, int64_t num_frames) {
  if (sample_rate < kMinSampleRate || sample_rate > kMaxSampleRate) {
    return Fail("invalid sample rate: {}", sample_rate);
  }
  if (channels > 2) return Fail("only mono and stereo can be played, not {} channels", channels);
  sample_rate_ = static_cast<int>(sample_rate);
  num_frames_ = num_frames;
  return {};
}

void BlockDecoder::SetBlock(int64_t first_frame, std::span<const int32_t> samples, int channels,
                            int bits) {
  const float scale = std::ldexp(1.0f, 16 - bits);
  // A forged file can decode to anything, and that must not go on air.
  const auto convert = [scale](int32_t sample) {
    return std::clamp(static_cast<float>(sample) * scale, -32768.0f, 32768.0f);
  };
  const size_t frames = samples.size() / channels;
  block_start_ = first_frame;
  block_.resize(2 * frames);
  for (size_t i = 0; i < frames; ++i) {
    block_[2 * i] = convert(samples[channels * i]);
    block_[2 * i + 1] = convert(samples[channels * (i + 1) - 1]);
  }
}

Result<Samples> BlockDecoder::SamplesAt(int64_t frame) {
  if (frame < 0 || frame >= num_frames_) return Samples();
  const auto block_end = [this] { return block_start_ + std::ssize(block_) / 2; };
  const auto is_at_hand = [&] { return frame >= block_start_ && frame < block_end(); };
  if (!is_at_hand()) {
    Result<> decoded = Decode(frame);
    if (!file_.State()) decoded = file_.State();
    if (!decoded) {
      block_.clear();
      return Fail(decoded);
    }
    if (!is_at_hand()) return Samples();
  }
  const int64_t frames = std::min(block_end(), num_frames_) - frame;
  return Samples(block_).subspan(2 * (frame - block_start_), 2 * frames);
}

Samples BlockDecoder::Excerpt(int64_t first_frame, int64_t frames) {
  excerpt_.clear();
  for (int64_t done = 0; done < frames; done = std::ssize(excerpt_) / 2) {
    const Samples samples = SamplesAt(first_frame + done).value_or(Samples());
    if (samples.empty()) break;
    excerpt_.insert(excerpt_.end(), samples.begin(),
                    samples.begin() + std::min(std::ssize(samples), 2 * (frames - done)));
  }
  return excerpt_;
}

Result<size_t> BlockDecoder::ReadFloat(std::span<double> values) {
  size_t filled = 0;
  while (const size_t room = (values.size() - filled) / 2) {
    const Result<Samples> samples = SamplesAt(position_);
    if (!samples && filled == 0) return Fail(samples);
    if (!samples || samples->empty()) break;  // The next call meets the failure again.
    const size_t frames = std::min(room, samples->size() / 2);
    for (const float sample : samples->first(2 * frames)) {
      values[filled++] = sample * (1 / kFullScale);
    }
    position_ += static_cast<int64_t>(frames);
  }
  return filled;
}

int64_t BlockDecoder::SetCurrentTime(int64_t tenths) {
  position_ = tenths * FramesPerTenth();
  return tenths;
}

}  // namespace vexo::audiofile
