#include "vexocore/chain/signal_path.h"

namespace vexo::core {

SignalPath::SignalPath(const Framing& framing, zorb::RDS& rds, Readings& readings)
    : block_(framing.frames),
      tone_(framing.srate),
      input_(framing.srate, tone_, readings),
      bands_(framing, readings),
      rotation_(framing.srate, readings),
      limiter_(framing, readings),
      output_(framing, rds, readings) {}

void SignalPath::Retune(const Tuning& tuning) noexcept {
  tone_.Retune(tuning);
  input_.Retune(tuning);
  bands_.Retune(tuning);
  limiter_.Retune(tuning);
  output_.Retune(tuning);
}

void SignalPath::Process(const Tuning& tuning, ConstBlock dry, std::span<float> output,
                         Moment on_air) noexcept {
  input_.Process(tuning, dry, block_);
  bands_.Process(tuning, block_);
  rotation_.Process(tuning, block_);
  if (tuning.tone.after_bands) tone_.Process(block_);
  Amplify(block_, bands_.ExpanderGain());
  limiter_.Process(tuning.limiter, bands_.SlowRelease(), block_);
  output_.Process(tuning, dry, block_, output, on_air);
}

}  // namespace vexo::core
