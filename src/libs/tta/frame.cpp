#include "libs/tta/frame.h"

#include <algorithm>
#include <vector>

#include "libs/tta/predictor.h"
#include "libs/tta/rice.h"

namespace vexo::tta {
namespace {

struct ChannelCodec {
  Predictor predictor;
  RiceCoder rice;
};

std::vector<ChannelCodec> FreshCodecs(const Info& info) {
  return std::vector<ChannelCodec>(info.channels, {Predictor(info.bits), RiceCoder()});
}

// Each channel becomes its difference to the next; the last, the middle between the last two.
void Decorrelate(std::span<int32_t> sample) noexcept {
  const size_t last = sample.size() - 1;
  if (last == 0) return;
  for (size_t i = 0; i < last; ++i) sample[i] = WrappingSubtract(sample[i + 1], sample[i]);
  sample[last] = WrappingSubtract(sample[last], sample[last - 1] / 2);
}

void Recorrelate(std::span<int32_t> sample) noexcept {
  const size_t last = sample.size() - 1;
  if (last == 0) return;
  sample[last] = WrappingAdd(sample[last], sample[last - 1] / 2);
  for (size_t i = last; i-- > 0;) sample[i] = WrappingSubtract(sample[i + 1], sample[i]);
}

}  // namespace

std::string EncodeFrame(const Info& info, std::span<const int32_t> samples) {
  std::vector<ChannelCodec> codecs = FreshCodecs(info);
  std::vector<int32_t> sample(codecs.size());
  BitWriter bits;
  for (size_t at = 0; at < samples.size(); at += sample.size()) {
    std::ranges::copy(samples.subspan(at, sample.size()), sample.begin());
    Decorrelate(sample);
    for (size_t i = 0; i < sample.size(); ++i) {
      codecs[i].rice.Put(codecs[i].predictor.Encode(sample[i]), bits);
    }
  }
  std::string bytes = std::move(bits).Finish();
  AppendCrc(bytes);
  return bytes;
}

bool DecodeFrame(const Info& info, std::string_view bytes, std::span<int32_t> samples) {
  if (!EndsWithCrc(bytes)) return false;
  std::vector<ChannelCodec> codecs = FreshCodecs(info);
  BitReader bits(bytes.substr(0, bytes.size() - kCrcBytes));
  for (size_t at = 0; at < samples.size(); at += codecs.size()) {
    const std::span sample = samples.subspan(at, codecs.size());
    for (size_t i = 0; i < sample.size(); ++i) {
      sample[i] = codecs[i].predictor.Decode(codecs[i].rice.Get(bits));
    }
    Recorrelate(sample);
  }
  return !bits.Overran();
}

}  // namespace vexo::tta
