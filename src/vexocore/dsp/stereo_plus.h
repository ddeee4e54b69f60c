#pragma once

#include "vexocore/dsp/elliptic.h"
#include "vexocore/dsp/filters.h"
#include "vexocore/dsp/levels.h"

namespace vexo::core {

/// The stereo widener: adds side signal, the more the narrower the programme is, and lets go when
/// it is mono. Leaves the sum of the channels as it is. No delay.
class StereoPlus {
 public:
  explicit StereoPlus(double srate);

  void SetActive(bool on) noexcept { active_ = on; }

  /// The engine's bypass: the detectors run on, but nothing is added.
  void NoProcess(bool bypass) noexcept { bypass_ = bypass; }

  /// The sensitivity of the ride (0.5 at first) and the limits of the boost (0.3 and 0.6).
  void SetBoostVol(double sensitivity) noexcept { sensitivity_ = sensitivity; }
  void SetBoostMin(double boost) noexcept { boost_min_ = boost; }
  void SetBoostMax(double boost) noexcept { boost_max_ = boost; }

  Stereo Process(Stereo x) noexcept {
    if (!active_) return x;
    in_peak_ = topValS(in_peak_, x);
    mid_.Detect(x);
    high_.Detect(x);
    // The mid path's two filters barely overlap, so it is weak; the presets are voiced with that.
    const double mid_side = mid_high_pass_.Process(mid_low_pass_.Process(x)).Difference();
    const double high_side = high_low_pass_.Process(x).Difference();
    const double added = high_side * high_.applied - mid_side * mid_.applied;
    return x + Stereo(added, -added);
  }

  /// Rides the boost; once per block.
  void Calculate() noexcept;

  /// The boost, for the meter.
  double GetStplusLevel() const noexcept {
    return mid_.boost > high_.boost ? mid_.boost : high_.applied;
  }

 private:
  /// A frequency region with its own measure of width and its own boost.
  struct Region {
    void Detect(Stereo x) noexcept {
      const Stereo band = detector.Process(x);
      peaks = Max(peaks, Abs(Stereo(band.Sum(), band.Difference())));
    }
    void CloseWindow(double sensitivity) noexcept;
    void Ride() noexcept;

    EllipticBase detector;
    double weight;
    Stereo peaks;          // Of the sum and of the difference, over the window.
    double narrowest = 0;  // The largest sum over difference since the last mono decision.
    bool mono = false;
    double target = 0, boost = 0, applied = 0;
  };

  void CloseWindow() noexcept;
  void Ride() noexcept;

  bool active_ = true, bypass_ = false;
  double sensitivity_ = 0.5, boost_min_ = 0.3, boost_max_ = 0.6;
  Region mid_, high_;
  Filter18 mid_low_pass_, mid_high_pass_, high_low_pass_;
  double in_peak_ = 0;
  int window_blocks_ = 0, windows_ = 0, ride_blocks_ = 0;
};

/// The boost, 0 to 1, that a region with these peaks of sum and difference calls for.
double formS(double sum, double difference, double sensitivity, double weight) noexcept;

}  // namespace vexo::core
