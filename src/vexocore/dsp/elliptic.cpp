#include "vexocore/dsp/elliptic.h"

#include "vexocore/dsp/levels.h"

namespace vexo::core {
namespace {

constexpr double kStopBandDb = 80;

}  // namespace

EllipticBase::EllipticBase(TIIRPassTypes pass, TIIRFilterTypes family, int poles)
    : pass_(pass), prototype_(filterpack::GetSPlaneCoefficients(family, poles, kStopBandDb)) {}

EllipticBase::EllipticBase(TIIRPassTypes pass, int poles, double srate, double frequency,
                           double bandwidth, double gain_db)
    : EllipticBase(pass, TIIRFilterTypes::ELLIPTIC_00, poles + poles % 2) {
  SetParam(true, frequency, gain_db, bandwidth, srate);
}

void EllipticBase::SetParam(bool active, double frequency, double gain_db, double bandwidth,
                            double srate) noexcept {
  active_ = active;
  gain_ = LogToLin(gain_db);
  bandwidth_ = bandwidth;
  srate_ = srate;
  SetFrequency(frequency);
}

void EllipticBase::SetFrequency(double frequency) noexcept {
  count_ = 0;
  if (pass_ == TIIRPassTypes::LPF || pass_ == TIIRPassTypes::HPF) {
    Append(pass_, frequency);
  } else {
    Append(TIIRPassTypes::HPF, frequency - bandwidth_ / 2);
    Append(TIIRPassTypes::LPF, frequency + bandwidth_ / 2);
  }
}

void EllipticBase::Append(TIIRPassTypes pass, double frequency) noexcept {
  const double omega = 2 * UsableFrequency(frequency, srate_) / srate_;
  const filterpack::TIIRCoeff design = filterpack::CalcIIRFilterCoeff(prototype_, pass, omega, 1);
  for (int k = 0; k < design.NumSections; ++k) {
    const filterpack::IIRSection& s = design.Sections[k];
    sections_[count_++] = BiquadCoefficients{s.b0, s.b1, s.b2, s.a1, s.a2};
  }
}

void EllipticBase::Process(std::span<Stereo> block) noexcept {
  if (!active_) return;
  int first = 0;
  for (; count_ - first >= 5; first += 5) Run<5>(first, block);
  for (; count_ - first >= 3; first += 3) Run<3>(first, block);
  for (; count_ - first >= 2; first += 2) Run<2>(first, block);
  if (first < count_) Run<1>(first, block);
  if (gain_ == 1) return;
  for (Stereo& x : block) x *= gain_;
}

// A few sections at a time, so that their history stays in registers.
template <int kSections>
void EllipticBase::Run(int first, std::span<Stereo> block) noexcept {
  std::array<History, kSections + 1> history;
  for (int k = 0; k <= kSections; ++k) history[k] = history_[first + k];
  for (Stereo& frame : block) {
    Stereo x = frame;
    for (int k = 0; k < kSections; ++k) {
      const Stereo y = DirectFormStep(sections_[first + k], x, history[k], history[k + 1]);
      history[k].Push(x);
      x = y;
    }
    history[kSections].Push(x);
    frame = x;
  }
  // The history of the last output is also the next section's, which has yet to start from it.
  for (int k = 0; k < kSections; ++k) history_[first + k] = history[k];
  if (first + kSections == count_) history_[count_] = history[kSections];
}

}  // namespace vexo::core
