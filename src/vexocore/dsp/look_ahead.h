#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace vexo::core {

/// A delay line of two passes, whose content can be worked on each time a pass has been collected.
/// Every sample is thus seen twice: in the newer half of the window, then in the older.
template <typename Sample>
class LookAhead {
 public:
  explicit LookAhead(int pass_frames) : window_(2 * static_cast<size_t>(pass_frames)) {}

  /// Trades a block for the one that entered two passes ago. A pass is a whole number of blocks.
  /// Returns true when it is complete: work on `Window()` then, before the next call.
  bool Exchange(std::span<Sample> block) noexcept {
    const std::span<Sample> newer = Newer();
    if (filled_ == newer.size()) {
      // The finished older half goes where it is read out just ahead of the incoming blocks.
      std::swap_ranges(newer.begin(), newer.end(), window_.begin());
      filled_ = 0;
    }
    std::swap_ranges(block.begin(), block.end(), newer.subspan(filled_, block.size()).begin());
    filled_ += block.size();
    return filled_ == newer.size();
  }

  std::span<Sample> Window() noexcept { return window_; }
  std::span<Sample> Newer() noexcept { return Window().last(window_.size() / 2); }

 private:
  std::vector<Sample> window_;
  size_t filled_ = 0;
};

}  // namespace vexo::core
