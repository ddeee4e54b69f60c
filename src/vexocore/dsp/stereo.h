#pragma once

#include <algorithm>
#include <cstdint>

namespace vexo::core {

/// One frame: left and right in one vector register. Arithmetic works on both channels at once,
/// and a plain number stands for the same value in both.
class Stereo {
 public:
  Stereo() noexcept : lanes_{0, 0} {}
  Stereo(double left, double right) noexcept : lanes_{left, right} {}
  explicit Stereo(double both) noexcept : lanes_{both, both} {}

  double Left() const noexcept { return lanes_[0]; }
  double Right() const noexcept { return lanes_[1]; }
  double operator[](int channel) const noexcept { return lanes_[channel]; }

  double Sum() const noexcept { return Left() + Right(); }
  double Difference() const noexcept { return Left() - Right(); }
  double Larger() const noexcept { return std::max(Left(), Right()); }
  double Smaller() const noexcept { return std::min(Left(), Right()); }
  Stereo Swapped() const noexcept { return {Right(), Left()}; }

  friend Stereo operator-(Stereo a) noexcept { return Stereo(-a.lanes_); }
  friend Stereo operator+(Stereo a, Stereo b) noexcept { return Stereo(a.lanes_ + b.lanes_); }
  friend Stereo operator-(Stereo a, Stereo b) noexcept { return Stereo(a.lanes_ - b.lanes_); }
  friend Stereo operator*(Stereo a, Stereo b) noexcept { return Stereo(a.lanes_ * b.lanes_); }
  friend Stereo operator/(Stereo a, Stereo b) noexcept { return Stereo(a.lanes_ / b.lanes_); }
  friend Stereo operator*(Stereo a, double b) noexcept { return a * Stereo(b); }
  friend Stereo operator*(double a, Stereo b) noexcept { return Stereo(a) * b; }
  friend Stereo operator/(Stereo a, double b) noexcept { return a / Stereo(b); }

  Stereo& operator+=(Stereo other) noexcept { return *this = *this + other; }
  Stereo& operator-=(Stereo other) noexcept { return *this = *this - other; }
  Stereo& operator*=(Stereo other) noexcept { return *this = *this * other; }
  Stereo& operator*=(double gain) noexcept { return *this = *this * gain; }

  friend bool operator==(Stereo a, Stereo b) noexcept {
    return a.Left() == b.Left() && a.Right() == b.Right();
  }

  friend Stereo Abs(Stereo a) noexcept {
    return Stereo(reinterpret_cast<Lanes>(reinterpret_cast<Bits>(a.lanes_) & INT64_MAX));
  }

  /// Per channel. Where `b` is not a number the result is `a`, so a running peak survives it.
  friend Stereo Max(Stereo a, Stereo b) noexcept {
    return Stereo(b.lanes_ > a.lanes_ ? b.lanes_ : a.lanes_);
  }
  friend Stereo Min(Stereo a, Stereo b) noexcept {
    return Stereo(b.lanes_ < a.lanes_ ? b.lanes_ : a.lanes_);
  }

  /// Both channels limited to ±`ceiling`.
  friend Stereo HardClip(Stereo a, double ceiling) noexcept {
    return Min(Stereo(ceiling), Max(Stereo(-ceiling), a));
  }

 private:
  using Lanes [[gnu::vector_size(16)]] = double;
  using Bits [[gnu::vector_size(16)]] = int64_t;

  explicit Stereo(Lanes lanes) noexcept : lanes_(lanes) {}

  Lanes lanes_;
};

}  // namespace vexo::core
