#include "libs/audiofile/mp3_stream.h"

#include <algorithm>

namespace vexo::audiofile {
namespace {

// A frame keeps part of its bits in earlier ones, and its sound overlaps that of the one before.
constexpr int64_t kPrimingFrames = 10;

// Every frame that is fed comes out at once and whole: the index has done the searching.
constexpr long kFlags =
    MPG123_QUIET | MPG123_FORCE_STEREO | MPG123_IGNORE_INFOFRAME | MPG123_NO_READAHEAD;

}  // namespace

Result<> Mp3Stream::Open() {
  next_ = index_.At(0);
  if (!next_) return Fail("no mp3 frame found");
  first_ = *next_;

  decoder_.reset(mpg123_new(nullptr, nullptr));
  mpg123_handle* decoder = decoder_.get();
  if (!decoder || mpg123_param(decoder, MPG123_FLAGS, kFlags, 0) != MPG123_OK ||
      mpg123_format_none(decoder) != MPG123_OK ||
      mpg123_format(decoder, SampleRate(), MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK) {
    return Fail("Could not create mp3 decoder");
  }
  Restart();
  return {};
}

std::span<const int32_t> Mp3Stream::ReadFrame(int64_t index) {
  if (index < next_index_ || index > next_index_ + kPrimingFrames) {
    next_index_ = std::max<int64_t>(index - kPrimingFrames, 0);
    next_ = index_.At(next_index_);
    Restart();
  }
  while (next_index_ <= index) DecodeNext();
  return samples_;
}

void Mp3Stream::Restart() { mpg123_open_feed(decoder_.get()); }

void Mp3Stream::DecodeNext() {
  ++next_index_;
  samples_.assign(2 * FrameLength(), 0);
  if (!next_) return;

  const std::string_view bytes = file_.Read(next_->offset, next_->bytes);
  mpg123_feed(decoder_.get(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  next_ = index_.After(*next_);

  unsigned char* audio = nullptr;
  size_t audio_bytes = 0;
  const auto decode = [&] {
    return mpg123_decode_frame(decoder_.get(), nullptr, &audio, &audio_bytes);
  };
  int status = decode();
  if (status == MPG123_NEW_FORMAT) status = decode();
  if (status == MPG123_OK && audio_bytes == samples_.size() * sizeof(int16_t)) {
    std::copy_n(reinterpret_cast<const int16_t*>(audio), samples_.size(), samples_.begin());
  } else {
    Restart();
  }
}

}  // namespace vexo::audiofile
