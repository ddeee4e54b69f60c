#pragma once

#include <array>
#include <span>

#include "libs/filterpack/design.h"
#include "vexocore/dsp/sections.h"

namespace vexo::core {

using filterpack::TIIRFilterTypes;
using filterpack::TIIRPassTypes;

/// A steep filter with a stop band near -80 dB and its corner at -3 dB. `BPF`, and `NOTCH` alike,
/// is a high-pass and a low-pass `bandwidth` apart, each with `poles` poles.
///
/// The constructor computes the prototype, which is the slow part. Retuning is quick enough for
/// the audio thread and keeps the filter's history.
class EllipticBase {
 public:
  /// Passes its input unchanged until `SetParam`.
  EllipticBase(TIIRPassTypes pass, TIIRFilterTypes family, int poles);

  /// An active filter of the family `ELLIPTIC_00`. An odd count of poles is raised by one.
  EllipticBase(TIIRPassTypes pass, int poles, double srate, double frequency, double bandwidth = 0,
               double gain_db = 0);

  void SetParam(bool active, double frequency, double gain_db, double bandwidth,
                double srate) noexcept;
  void SetFrequency(double frequency) noexcept;

  Stereo Process(Stereo x) noexcept {
    if (!active_) return x;
    for (int k = 0; k < count_; ++k) {
      const Stereo y = DirectFormStep(sections_[k], x, history_[k], history_[k + 1]);
      history_[k].Push(x);
      x = y;
    }
    history_[count_].Push(x);
    return x * gain_;
  }
  double ProcessMono(double x) noexcept { return Process(Stereo(x)).Left(); }

  /// The same in place on a block, which is faster.
  void Process(std::span<Stereo> block) noexcept;

 private:
  static constexpr int kMaxSections = filterpack::kMaxPoles;

  template <int kSections>
  void Run(int first, std::span<Stereo> block) noexcept;
  void Append(TIIRPassTypes pass, double frequency) noexcept;

  bool active_ = false;
  int count_ = 0;
  double gain_ = 1;
  std::array<StereoCoefficients, kMaxSections> sections_;
  std::array<History, kMaxSections + 1> history_;  // A section's output is the next one's input.

  TIIRPassTypes pass_;
  filterpack::TSPlaneCoeff prototype_;
  double srate_ = 48000, bandwidth_ = 0;
};

}  // namespace vexo::core
