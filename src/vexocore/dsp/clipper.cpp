#include "vexocore/dsp/clipper.h"

#include <numbers>

namespace vexo::core {

Clipper::Clipper(double threshold, double headroom_db)
    : base_threshold_(MinMax(0.1, 1, threshold)),
      headroom_(LogToLin(headroom_db)),
      table_(kTableSize) {
  ControlThreshold(0);
}

void Clipper::ControlThreshold(double db) {
  const double threshold = MinMax(0.1, 1, base_threshold_ * LogToLin(db));
  const double point = MinMax(0.01, 0.99, headroom_ * threshold);
  const double ceiling = std::max(threshold, point + 0.01);
  knee_ = point - 0.03;
  const double bend = std::numbers::pi / (2 * (ceiling - knee_));
  for (int i = 0; i < kTableSize; ++i) {
    table_[i] = std::atan(bend * i / kStepsPerUnit) / bend + knee_;
  }
}

}  // namespace vexo::core
