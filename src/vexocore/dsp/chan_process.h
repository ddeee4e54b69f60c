#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "vexocore/dsp/clamps.h"
#include "vexocore/dsp/clipper.h"
#include "vexocore/dsp/filters.h"
#include "vexocore/dsp/levels.h"
#include "vexocore/dsp/ratio_table.h"

namespace vexo::core {

/// Takes one band out of the programme: high-pass, gain, low-pass. The outer bands lack a filter.
struct BandFilter {
  std::optional<Filter18> high_pass;
  double gain = 1;
  std::optional<Filter18> low_pass;
};

/// The signal path of one band: filter, level gains, look-ahead clamp, compressor and soft clipper.
/// Delays by 40 blocks.
///
/// It applies gains and measures. The stages that ride those gains from block to block (leveller,
/// noise mute, compressor release) work on its public fields.
class ChanProcess {
 public:
  /// `threshold` is that of the clamp and the compressor; the soft clipper sits 1 dB above it.
  ChanProcess(const BandFilter& filter, int frames, double srate, double threshold);

  /// The band's output, which is the caller's to use and change until the next call.
  std::span<Stereo> Process(std::span<const Stereo> input) noexcept;

  /// The last block as it left the clamp, ahead of the compressor.
  std::span<const Stereo> BufOut() const noexcept { return clamped_; }

  void SetThreshold(double threshold) noexcept { LevClamp.SetThreshold(threshold); }
  void DisableCompressor(bool off) noexcept { disable_compressor_ = off; }
  void ActivateClipper(bool on) noexcept { ComprClip = on; }

  // The gains ahead of the clamp, in the order in which they apply.
  double BandAtt = 1;
  double DensitySup = 0.5;
  double LevLevel = 1;  // The leveller's.
  bool MuteActive = true;
  Stereo MuteLim{1.0};  // The noise mute's; never amplifies.
  double DensityBase = 1;
  double LevCorr = 1;  // Backs off by itself while the clamp works hard.
  double LevCorrAttack = levTimeToAttack(5, 0);

  LineClamp LevClamp;

  // The compressor. `Process` only ever lowers its gain.
  RatioTable Ratiotable{2};
  double ComprThld;
  double ComprAttack;
  double LimDrive = 1;  // Drives the detector, not the signal.
  double ComprLevel = 1;
  double ComprRS = 1;           // The root of `ComprLevel` after the last attack.
  int64_t ComprDelayCount = 0;  // Cleared by every attack.
  bool ComprClip = true;
  double Clip = 1;  // The hardest soft clipping since the meter set it back to 1.

  // Measured over the last block.
  double MaxLev = 0;        // The sum of the frames' peaks after `BandAtt`.
  double RiseMax = 0;       // The peak after `BandAtt`.
  double RiseLevel = 0;     // The highest earlier `RiseMax`, which the leveller lets decay.
  bool RiseSwitch = false;  // `RiseMax` is more than 30 dB above `RiseLevel`.
  double Blevmax = 0;       // The peak after `LevLevel`, for the leveller.
  double Blimmax = 0;       // The same, for the compressor's release.
  Stereo MaxMute;           // The same per channel and weighted, for the noise mute.

 private:
  void FilterAndLevel(std::span<const Stereo> input) noexcept;
  void CorrectForClamp() noexcept;
  void Compress() noexcept;

  BandFilter filter_;
  RatioTable correction_curve_{6};
  Clipper soft_clipper_;
  bool disable_compressor_ = false;
  std::vector<Stereo> clamped_, out_;
};

}  // namespace vexo::core
