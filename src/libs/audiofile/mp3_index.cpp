#include "libs/audiofile/mp3_index.h"

namespace vexo::audiofile {
namespace {

constexpr int64_t kHeaderBytes = 4;
constexpr int64_t kFramesPerLandmark = 256;

// Chance makes something like a header every few kilobytes of a picture, but never three in step.
constexpr int kFramesInARun = 3;

constexpr int kMpeg1 = 3;
constexpr int kLayer3 = 1;

// By the header's fields; 0 stands for "reserved" and "free format".
constexpr int kSampleRates[4][4] = {
    {11025, 12000, 8000}, {}, {22050, 24000, 16000}, {44100, 48000, 32000}};
constexpr int kKilobits[2][16] = {
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};

}  // namespace

Mp3Index::Mp3Index(InputFile& file) : file_(file) {
  for (auto frame = Search(0); frame; frame = After(*frame)) {
    sample_rate_ = frame->sample_rate;
    if (count_++ % kFramesPerLandmark == 0) landmarks_.push_back(*frame);
  }
}

std::optional<Mp3Frame> Mp3Index::At(int64_t index) {
  if (index < 0 || index >= count_) return std::nullopt;
  std::optional<Mp3Frame> frame = landmarks_[index / kFramesPerLandmark];
  for (int64_t i = 0; frame && i < index % kFramesPerLandmark; ++i) frame = After(*frame);
  return frame;
}

std::optional<Mp3Frame> Mp3Index::After(const Mp3Frame& frame) {
  const std::optional<Mp3Frame> next = HeaderAt(frame.End());
  if (!next) return Search(frame.End());
  return next->End() <= file_.Size() ? next : std::nullopt;
}

std::optional<Mp3Frame> Mp3Index::HeaderAt(int64_t offset) {
  const std::string_view header = file_.Read(offset, kHeaderBytes);
  if (header.size() < kHeaderBytes || header[0] != '\xff') return std::nullopt;
  const int kind = static_cast<uint8_t>(header[1]);
  const int rates = static_cast<uint8_t>(header[2]);
  if (kind >> 5 != 7 || (kind >> 1 & 3) != kLayer3) return std::nullopt;

  const int version = kind >> 3 & 3;
  const int sample_rate = kSampleRates[version][rates >> 2 & 3];
  const int kilobits = kKilobits[version == kMpeg1][rates >> 4];
  if (sample_rate == 0 || kilobits == 0) return std::nullopt;
  if (sample_rate_ != 0 && sample_rate != sample_rate_) return std::nullopt;

  const int length = version == kMpeg1 ? 1152 : 576;
  const int padding = rates >> 1 & 1;
  return Mp3Frame{offset, length / 8 * kilobits * 1000 / sample_rate + padding, sample_rate,
                  length};
}

bool Mp3Index::StartsARun(Mp3Frame frame) {
  if (frame.End() > file_.Size()) return false;
  for (int i = 1; i < kFramesInARun && frame.End() < file_.Size(); ++i) {
    const std::optional<Mp3Frame> next = HeaderAt(frame.End());
    if (!next || next->sample_rate != frame.sample_rate) return false;
    frame = *next;
  }
  return true;
}

std::optional<Mp3Frame> Mp3Index::Search(int64_t offset) {
  for (offset = SkipTags(offset); offset < file_.Size() && file_.State(); ++offset) {
    if (const auto frame = HeaderAt(offset); frame && StartsARun(*frame)) return frame;
  }
  return std::nullopt;
}

int64_t Mp3Index::SkipTags(int64_t offset) {
  constexpr int64_t kId3v1Bytes = 128;
  constexpr int64_t kId3v2HeaderBytes = 10;
  const std::string_view header = file_.Read(offset, kId3v2HeaderBytes);
  if (header.starts_with("TAG")) return offset + kId3v1Bytes;
  if (!header.starts_with("ID3") || header.size() < kId3v2HeaderBytes) return offset;
  int64_t size = 0;
  for (const char seven_bits : header.substr(6)) size = size << 7 | (seven_bits & 0x7f);
  return offset + kId3v2HeaderBytes + size;
}

}  // namespace vexo::audiofile
