#pragma once

#include <atomic>
#include <cstdint>

namespace vexo::zunt::gl {

/// The identity of data that a context may upload. Unlike an address it is never used again, so
/// new data cannot be mistaken for what the graphics card still holds.
class Serial {
 public:
  Serial() {
    static std::atomic<uint64_t> last;
    number_ = ++last;
  }

  uint64_t Number() const { return number_; }

 private:
  uint64_t number_;
};

}  // namespace vexo::zunt::gl
