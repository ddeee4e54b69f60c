#include "vexocore/dsp/equalizer.h"

#include "vexocore/dsp/levels.h"

namespace vexo::core {

void Equalizer::SetParam(bool active, double frequency, double q, double gain_db,
                         double srate) noexcept {
  active_ = active;
  frequency_ = frequency;
  q_ = q;
  gain_db_ = gain_db;
  srate_ = srate;
  section_.Set(Coefficients());
}

BiquadCoefficients Equalizer::Coefficients() const noexcept {
  const double height = LogToLin(std::abs(UsableGainDb(gain_db_)));
  return gain_db_ >= 0 ? BiquadCoefficients::Bell(srate_, frequency_, q_, height, 1)
                       : BiquadCoefficients::Bell(srate_, frequency_, q_, 1, height);
}

}  // namespace vexo::core
