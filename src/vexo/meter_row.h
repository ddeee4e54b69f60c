#pragma once

#include <array>

#include "gui/meters/compr_vu_block.h"
#include "gui/meters/st_sym_low.h"
#include "gui/meters/vu_io_block.h"
#include "vexo/meter_steps.h"
#include "vexocore/chain/rcv_signal.h"

namespace vexo::app {

/// The meters across the top of the main window: input, the three indicators, gain reduction and
/// output.
class MeterRow {
 public:
  static constexpr int kMargin = 10;

  /// `size` is the window's width and the meters' height.
  MeterRow(zunt::Window& window, const zunt::FontPtr& font, zunt::Size size, bool top_down);

  void AdjustLayout(const zunt::FontPtr& font, zunt::Size size);
  void SetDisplayTopDown(bool top_down) { comprvu_.SetDisplayTopDown(top_down); }

  /// Shows one report of the engine; they come every 100 ms.
  void OnLevelTick(const core::RcvSignal& levels);

 private:
  // Each block's room follows from the blocks placed before it.
  static zunt::Rect InputRoom(zunt::Size size);
  zunt::Rect IndicatorRoom(zunt::Size size) const;
  zunt::Rect OutputRoom(zunt::Size size) const;
  zunt::Rect ReductionRoom() const;

  meters::VuIOBlock invu_;
  meters::StSymLow sslvu_;
  meters::VuIOBlock outvu_;
  meters::ComprVuBlock comprvu_;

  std::array<LevelFall, 4> levels_;
  std::array<PeakHold, 2> peaks_;
  core::PerBand<std::array<ReductionFall, 3>> bands_;
  std::array<ReductionFall, 8> output_;
};

}  // namespace vexo::app
