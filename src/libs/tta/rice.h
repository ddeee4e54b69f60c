#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace vexo::tta {

constexpr uint64_t LowBits(uint64_t value, int count) noexcept {
  return value & ((uint64_t{1} << count) - 1);
}

/// Packs bits into bytes, from the lowest bit upwards.
class BitWriter {
 public:
  /// At most 32 bits.
  void Put(uint32_t value, int count) {
    cache_ |= LowBits(value, count) << cached_;
    for (cached_ += count; cached_ >= 8; cached_ -= 8, cache_ >>= 8) {
      bytes_.push_back(static_cast<char>(cache_));
    }
  }

  /// `ones` one-bits and a closing zero.
  void PutUnary(uint32_t ones) {
    for (; ones >= 32; ones -= 32) Put(UINT32_MAX, 32);
    Put((1u << ones) - 1, static_cast<int>(ones) + 1);
  }

  /// Pads the last byte with zeros.
  std::string Finish() && {
    Put(0, 7);
    return std::move(bytes_);
  }

 private:
  std::string bytes_;
  uint64_t cache_ = 0;
  int cached_ = 0;
};

/// The inverse of `BitWriter`. Past the end it delivers zeros, which end any unary run.
class BitReader {
 public:
  explicit BitReader(std::string_view bytes) : bytes_(bytes) {}

  uint32_t Get(int count) noexcept {
    if (cached_ < count) Refill();
    const auto value = static_cast<uint32_t>(LowBits(cache_, count));
    cache_ >>= count;
    cached_ -= count;
    return value;
  }

  uint32_t GetUnary() noexcept {
    uint32_t ones = 0;
    int run;
    while ((run = std::countr_one(cache_)) == cached_) {
      ones += run;
      cache_ = cached_ = 0;
      Refill();
    }
    cache_ >>= run + 1;
    cached_ -= run + 1;
    return ones + run;
  }

  /// Whether more was read than there is.
  bool Overran() const noexcept { return next_ - cached_ / 8 > bytes_.size(); }

 private:
  void Refill() noexcept {
    for (; cached_ <= 48; cached_ += 8, ++next_) {
      if (next_ < bytes_.size()) cache_ |= uint64_t{static_cast<uint8_t>(bytes_[next_])} << cached_;
    }
  }

  std::string_view bytes_;
  size_t next_ = 0;
  uint64_t cache_ = 0;
  int cached_ = 0;
};

/// One channel's adaptive Rice code. It has two levels: a value that fits the first level's bits
/// costs one bit more; what exceeds them is coded with the second level's parameter.
class RiceCoder {
 public:
  void Put(int32_t residual, BitWriter& bits) {
    const auto doubled = static_cast<uint32_t>(residual) * 2;
    const uint32_t value = residual > 0 ? doubled - 1 : 0 - doubled;
    if (value < 1u << small_.k) {
      bits.PutUnary(0);
      bits.Put(value, small_.k);
    } else {
      const uint32_t excess = value - (1u << small_.k);
      bits.PutUnary((excess >> large_.k) + 1);
      bits.Put(excess, large_.k);
      large_.Adapt(excess);
    }
    small_.Adapt(value);
  }

  int32_t Get(BitReader& bits) noexcept {
    uint32_t value;
    if (const uint32_t unary = bits.GetUnary(); unary == 0) {
      value = bits.Get(small_.k);
    } else {
      const uint32_t excess = ((unary - 1) << large_.k) + bits.Get(large_.k);
      large_.Adapt(excess);
      value = excess + (1u << small_.k);
    }
    small_.Adapt(value);
    return static_cast<int32_t>(value & 1 ? value / 2 + 1 : 0 - value / 2);
  }

 private:
  /// A number of bits that follows the mean of the last sixteen values or so.
  struct Parameter {
    static constexpr int kMaxBits = 31;

    static constexpr uint32_t SumFor(int bits) { return 1u << std::min(bits + 4, kMaxBits); }

    void Adapt(uint32_t value) noexcept {
      sum += value - sum / 16;
      if (k > 0 && sum < SumFor(k)) {
        --k;
      } else if (k < kMaxBits && sum > SumFor(k + 1)) {
        ++k;
      }
    }

    int k = 10;
    uint32_t sum = SumFor(10);
  };

  Parameter small_;
  Parameter large_;
};

}  // namespace vexo::tta
