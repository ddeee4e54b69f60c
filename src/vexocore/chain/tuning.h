#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "libs/zorb/rds_data.h"
#include "vexocore/chain/hand_over.h"
#include "vexocore/dsp/clipper.h"
#include "vexocore/dsp/ratio_table.h"
#include "vexocore/settings/settings.h"

// The settings as the signal path uses them. Gains are linear unless named `_db`; an attack is a
// coefficient for `calcAttack`; a release is a factor per block. Every value without an initialiser
// of note is set from the settings record before the first block.
namespace vexo::core {

enum class Encoder { kLine, kFm, kAm };
enum class BassClipper { kNone, kSoft, kHard };

/// How a limiter's gain comes back: slowest while it holds after an attack, then fast through the
/// first half of the reduction, then slower.
struct LimiterRelease {
  int64_t hold_blocks = 0;
  double holding = 1, first_half = 1, second_half = 1;
};

/// Everything ahead of the bands, but the tone control.
struct InputTuning {
  double fade = 0.01;  ///< Rises to 1 after the start.
  double drive = 1;
  bool balance_on = false;
  double balance_limit = 1;
  bool widener_on = false;
  double widener_boost = 0, widener_min = 0, widener_max = 0;
  bool presence_on = false;
  double presence_hz = 0, presence_gain_db = 0, presence_clip_db = 0;
};

/// The shelves and the equaliser.
struct ToneTuning {
  struct Section {
    bool on = false;
    double hz = 0, gain_db = 0, q = 1;
  };

  Section low_shelf, high_shelf;
  PerBand<Section> equalizer;
  bool after_bands = false;
};

/// The sub-bass generator.
struct SubBassTuning {
  bool on = false;
  double reluctance = 0, min_gain = 0, max_gain = 0;
};

/// The levellers of all bands.
struct LevelerTuning {
  /// One band's release; `relaxed` serves unless it is held down far more than the others.
  struct Release {
    bool automatic = false;
    double normal = 1, relaxed = 1;
  };

  double attack_ms = 1;
  double mid_attack = 0, high_attack = 0;  ///< Of bands 2 and 3, and of bands 4 and 5.
  int64_t hold_blocks = 0;
  PerBand<Release> release;
  double slow_release = DbToGain(0.0006666);  ///< Serves every band in sparse programme.
  std::array<double, kBands - 1> locks = {};  ///< How far a band may rise above its neighbour.
  double expander_floor = 1;
};

/// The gate.
struct GateTuning {
  bool blocked = false;
  double threshold = 0;
  bool dynamic_release = false;
  Order close;    ///< Ends a pause, and the first stage after one.
  Order restart;  ///< Ends the second stage too.
};

/// The noise mute of all bands.
struct MuteTuning {
  bool on = false;
  double threshold = 0, floor = 1;
  Order close;
};

/// What follows the leveller in one band.
struct BandTuning {
  double density = 1;
  double drive = 1, attack = 0;
  OrderOf<std::shared_ptr<const RatioTable>> curve;
  LimiterRelease release;
  bool automatic_release = false;
  OrderOf<double> slow_share;  ///< Of the present reduction, the share to release slowly.
  bool clipper_on = false;
  double volume_db = 0, volume = 1;
};

/// The phase rotator.
struct RotationTuning {
  bool on = false;
  int64_t interval_blocks = 0;
  double trigger_ratio = 1;
};

/// The final limiter and the line clamp.
struct LimiterTuning {
  struct Band {
    double drive = 1, drive_correction = 1, mix = 1;
  };

  double crossover_hz = 0;
  Band low, high;
  double low_release = 1;
  bool automatic_low_release = false;
  OrderOf<double> high_attack_time;
  LimiterRelease high_release;
  BassClipper clipper = BassClipper::kNone;
  double hard_clip_level = 1;
  OrderOf<std::shared_ptr<const Clipper>> soft_clipper;
  bool clamp_on = false;  ///< For the line output; the encoders always have it.
  double clamp_drive_db = 0;
};

/// The FM encoder.
struct FmTuning {
  bool multiplex = false;
  double low_pass_hz = 0;
  OrderOf<int> pre_emphasis_us;
  bool peak_control = false;
  double clip_level_db = 0;
  // Only the single keys reach the mono clamp, so a station starts with it on and at 0 dB.
  bool mono_clamp_on = true;
  double mono_clamp_level_db = 0;
  double pilot_shift_hz = 0, pilot_level = 1;
  bool rds_on = false;
  OrderOf<zorb::RdsData> rds;
  double volume = 1;
};

/// The AM encoder.
struct AmTuning {
  bool mono = false, pre_emphasis = false;
  int mode = 0;
  bool clipper_on = false;
  double clipper_drive = 1;
  bool compressor_on = false;
  double compressor_level = 1;
  double volume = 1;

  /// Modes 0 and 1 end below 5 kHz.
  bool Narrow() const noexcept { return mode < 2; }
};

/// The test tone of the two encoders.
struct TestToneTuning {
  bool on = false, low = false;
  bool left = true, right = true;
  double hz = 0;
  double volume = 1;
};

/// What follows the encoder.
struct OutputTuning {
  double line_volume = 1, bypass_volume = 1;
  double high_pass_hz = 0;
  double fade = 1;  ///< Falls when the engine stops.
};

/// All that commands and timers set, handed to the audio thread as a whole.
struct Tuning {
  double srate = 0;
  Encoder encoder = Encoder::kLine;
  bool bypass = false, input_muted = false, mono = false, compressors_off = false;

  InputTuning input;
  ToneTuning tone;
  SubBassTuning sub_bass;
  LevelerTuning leveler;
  GateTuning gate;
  MuteTuning mute;
  PerBand<BandTuning> bands;
  double volume_correction = 1;  ///< Keeps the mean of the band volumes at 0 dB.
  RotationTuning rotation;
  LimiterTuning limiter;
  FmTuning fm;
  AmTuning am;
  TestToneTuning test_tone;
  OutputTuning output;

  /// Narrow AM has no room for the top band.
  bool DropsTopBand() const noexcept { return encoder == Encoder::kAm && am.Narrow(); }
  bool LineClampOn() const noexcept { return limiter.clamp_on || encoder != Encoder::kLine; }
  bool Multiplex() const noexcept { return fm.multiplex && srate == kMultiplexRate; }
};

}  // namespace vexo::core
