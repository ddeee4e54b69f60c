#pragma once

#include <array>
#include <cstdint>

namespace vexo::tta {

/// Sums and differences wrap around in 32 bits: the format says so, and a damaged file relies on
/// it.
constexpr int32_t WrappingAdd(int32_t a, int32_t b) noexcept {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrappingSubtract(int32_t a, int32_t b) noexcept {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

/// Turns one channel's samples into small residuals and back: a fixed first-order prediction, then
/// an eight-tap filter that adapts by the sign of its last error.
class Predictor {
 public:
  explicit Predictor(int bits) : shift_(bits > 16 ? 10 : 9) {}

  int32_t Encode(int32_t sample) noexcept {
    const int32_t value = WrappingSubtract(sample, FixedPrediction());
    previous_ = sample;
    const int32_t residual = WrappingSubtract(value, AdaptivePrediction());
    Learn(value, residual);
    return residual;
  }

  int32_t Decode(int32_t residual) noexcept {
    const int32_t value = WrappingAdd(residual, AdaptivePrediction());
    Learn(value, residual);
    return previous_ = WrappingAdd(value, FixedPrediction());
  }

 private:
  using Taps = std::array<uint32_t, 8>;

  int32_t FixedPrediction() const noexcept { return static_cast<int32_t>(previous_ * 31u) >> 5; }

  int32_t AdaptivePrediction() noexcept {
    uint32_t sum = 1u << (shift_ - 1);
#pragma GCC unroll 8
    for (size_t i = 0; i < weights_.size(); ++i) {
      weights_[i] += steps_[i] * error_sign_;
      sum += history_[i] * weights_[i];
    }
    return static_cast<int32_t>(sum) >> shift_;
  }

  // The history ends with the newest value's third, second and first difference and the value.
  void Learn(uint32_t value, int32_t residual) noexcept {
    const auto sign = [this](int tap) -> uint32_t {
      return static_cast<int32_t>(history_[tap]) >> 30 | 1;
    };
    const uint32_t first = value - history_[7];
    const uint32_t second = first - history_[6];
    const uint32_t third = second - history_[5];
    steps_ = {steps_[1], steps_[2],   steps_[3],   steps_[4],
              sign(4),   2 * sign(5), 2 * sign(6), 4 * sign(7)};
    history_ = {history_[1], history_[2], history_[3], history_[4], third, second, first, value};
    error_sign_ = (residual > 0) - (residual < 0);
  }

  int shift_;
  int32_t previous_ = 0;
  uint32_t error_sign_ = 0;
  Taps weights_{};
  Taps steps_{};
  Taps history_{};
};

}  // namespace vexo::tta
