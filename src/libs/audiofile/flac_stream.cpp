#include "libs/audiofile/flac_stream.h"

#include <algorithm>

namespace vexo::audiofile {

/// What libFLAC calls; `data` is the stream.
struct FlacStream::Callbacks {
  using Decoder = const FLAC__StreamDecoder;

  static FlacStream& Self(void* data) { return *static_cast<FlacStream*>(data); }

  static FLAC__StreamDecoderReadStatus Read(Decoder*, FLAC__byte* out, size_t* size, void* data) {
    FlacStream& self = Self(data);
    const std::string_view bytes = self.file_.Read(self.offset_, static_cast<int64_t>(*size));
    std::ranges::copy(bytes, out);
    self.offset_ += std::ssize(bytes);
    *size = bytes.size();
    return bytes.empty() ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM
                         : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
  }

  static FLAC__StreamDecoderSeekStatus Seek(Decoder*, FLAC__uint64 offset, void* data) {
    Self(data).offset_ = static_cast<int64_t>(offset);
    return FLAC__STREAM_DECODER_SEEK_STATUS_OK;
  }

  static FLAC__StreamDecoderTellStatus Tell(Decoder*, FLAC__uint64* offset, void* data) {
    *offset = Self(data).offset_;
    return FLAC__STREAM_DECODER_TELL_STATUS_OK;
  }

  static FLAC__StreamDecoderLengthStatus Length(Decoder*, FLAC__uint64* length, void* data) {
    *length = Self(data).file_.Size();
    return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
  }

  static FLAC__bool AtEnd(Decoder*, void* data) {
    return Self(data).offset_ >= Self(data).file_.Size();
  }

  static FLAC__StreamDecoderWriteStatus Write(Decoder*, const FLAC__Frame* frame,
                                              const FLAC__int32* const* channels, void* data) {
    Block& block = Self(data).block_;
    block.channels = static_cast<int>(frame->header.channels);
    block.bits = static_cast<int>(frame->header.bits_per_sample);
    block.samples.clear();
    for (uint32_t i = 0; i < frame->header.blocksize; ++i) {
      for (int c = 0; c < block.channels; ++c) block.samples.push_back(channels[c][i]);
    }
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
  }

  static void Metadata(Decoder*, const FLAC__StreamMetadata* metadata, void* data) {
    if (metadata->type == FLAC__METADATA_TYPE_STREAMINFO) {
      Self(data).info_ = metadata->data.stream_info;
    }
  }

  static void Error(Decoder*, FLAC__StreamDecoderErrorStatus status, void* data) {
    Self(data).damage_ = FLAC__StreamDecoderErrorStatusString[status];
  }
};

Result<> FlacStream::Open() {
  offset_ = 0;
  block_ = {};
  decoder_.reset(FLAC__stream_decoder_new());
  const bool opened =
      decoder_ &&
      FLAC__stream_decoder_init_stream(decoder_.get(), Callbacks::Read, Callbacks::Seek,
                                       Callbacks::Tell, Callbacks::Length, Callbacks::AtEnd,
                                       Callbacks::Write, Callbacks::Metadata, Callbacks::Error,
                                       this) == FLAC__STREAM_DECODER_INIT_STATUS_OK &&
      FLAC__stream_decoder_process_until_end_of_metadata(decoder_.get());
  damage_ = nullptr;
  state_ = {};
  if (!opened || info_.max_blocksize == 0) state_ = Fail("no flac stream information");
  return state_;
}

Result<> FlacStream::Next() {
  block_.first_frame = block_.EndFrame();
  block_.samples.clear();
  while (state_ && block_.samples.empty() &&
         FLAC__stream_decoder_get_state(decoder_.get()) < FLAC__STREAM_DECODER_END_OF_STREAM) {
    if (!FLAC__stream_decoder_process_single(decoder_.get())) break;
  }
  if (damage_ && !block_.samples.empty()) {
    block_.samples.clear();
    state_ = Fail("damaged flac frame: {}", damage_);
  }
  return state_;
}

bool FlacStream::Seek(int64_t frame) {
  if (!Open()) return false;
  if (!FLAC__stream_decoder_seek_absolute(decoder_.get(), frame)) {
    Open();
    return false;
  }
  block_.first_frame = frame;
  damage_ = nullptr;  // The search lands in the middle of blocks.
  return true;
}

}  // namespace vexo::audiofile
