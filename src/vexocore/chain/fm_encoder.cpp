#include "vexocore/chain/fm_encoder.h"

#include "vexocore/dsp/levels.h"

namespace vexo::core {
namespace {

constexpr double kPilotHz = 19000;
constexpr double kPilotInjection = 0.07;
constexpr double kRdsInjection = 0.03;
constexpr double kProgrammeGain = DbToGain(-10);

}  // namespace

FmEncoder::FmEncoder(const Framing& framing, zorb::RDS& rds, Readings& readings)
    : rds_(rds),
      readings_(readings),
      block_duration_(std::chrono::duration_cast<Moment::duration>(
          std::chrono::duration<double>(framing.frames / framing.srate))),
      pre_emphasis_(50, framing.srate),
      low_pass_(TIIRPassTypes::LPF, 10, framing.srate, 15000),
      mono_clamp_(framing.frames, 4, framing.srate, -11),
      pilot_(framing.srate, kPilotHz),
      composite_clipper_(framing.frames, framing.srate, 0),
      pilot_notch_(framing.srate, kPilotHz, 90),
      baseband_(framing.frames),
      rds_signal_(framing.frames),
      pilot_and_rds_(framing.frames) {}

void FmEncoder::Retune(const FmTuning& tuning, double high_pass_hz) noexcept {
  low_pass_.SetFrequency(tuning.low_pass_hz);
  mono_clamp_.SetActive(tuning.mono_clamp_on);
  mono_clamp_.SetLevel(tuning.mono_clamp_level_db);
  composite_clipper_.SetActive(tuning.peak_control);
  composite_clipper_.SetSLevel(tuning.clip_level_db);
  composite_clipper_.SetHighPass(high_pass_hz);
  pilot_.SetFrequency(kPilotHz + tuning.pilot_shift_hz);

  if (pre_emphasis_receipt_.Accept(tuning.pre_emphasis_us)) {
    pre_emphasis_.SetPre(tuning.pre_emphasis_us.value);
  }
  if (rds_receipt_.Accept(tuning.rds)) rds_.SetData(tuning.rds.value);
}

void FmEncoder::RunRds(const Tuning& tuning, Moment on_air) noexcept {
  if (!tuning.fm.rds_on || !tuning.Multiplex()) return;
  // The composite clipper holds the RDS signal back with the programme.
  const bool held = composite_clipper_.Active();
  rds_.FIRFilterImpulses(rds_signal_, held ? on_air + block_duration_ : on_air);
}

void FmEncoder::Process(const Tuning& tuning, Block block) noexcept {
  if (!tuning.test_tone.on) {
    for (Stereo& frame : block) frame = pre_emphasis_.Process(frame);
  }
  if (tuning.Multiplex()) {
    EncodeMultiplex(tuning.fm, block);
  } else {
    EncodeMono(block);
  }
}

void FmEncoder::EncodeMultiplex(const FmTuning& tuning, Block block) noexcept {
  const double rds_injection = tuning.rds_on ? kRdsInjection : 0;

  low_pass_.Process(block);

  // Both subcarriers are harmonics of the pilot, so they cannot drift from it.
  pilot_.Run(block.size(), [&](size_t i, Oscillator::Phasor pilot) {
    const double carrier_38k = 2 * pilot.sin * pilot.cos;
    const double carrier_57k = pilot.sin * (3 - 4 * pilot.sin * pilot.sin);
    const Stereo audio = block[i] * kProgrammeGain;
    baseband_[i] = audio.Sum() + audio.Difference() * carrier_38k;
    pilot_and_rds_[i] = kPilotInjection * pilot.sin + rds_injection * carrier_57k * rds_signal_[i];
  });

  composite_clipper_.Process(baseband_, pilot_and_rds_);
  if (const double clipping = composite_clipper_.GetClamping(); clipping < 1) {
    readings_.composite_clipper.Set(clipping);
  }

  const double pilot_level = tuning.pilot_level;
  for (size_t i = 0; i < block.size(); ++i) {
    block[i] = Stereo(pilot_notch_.ProcessMono(baseband_[i]) + pilot_level * pilot_and_rds_[i]);
  }
}

void FmEncoder::EncodeMono(Block block) noexcept {
  low_pass_.Process(block);
  for (size_t i = 0; i < block.size(); ++i) {
    baseband_[i] = block[i].Sum() * (kProgrammeGain * DbToGain(-2));
  }
  mono_clamp_.Process(baseband_);
  readings_.encoder_clamp.Note(mono_clamp_.GetClamping());
  for (size_t i = 0; i < block.size(); ++i) block[i] = Stereo(baseband_[i]);
}

}  // namespace vexo::core
