#include "platform/platform.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace vexo::platform {
namespace {

#if defined(__SSE2__) || defined(_M_X64)
constexpr uint64_t kFlushBits = 0x8040;  // Flush-to-zero and denormals-are-zero.
uint64_t GetMode() { return _mm_getcsr(); }
void SetMode(uint64_t mode) { _mm_setcsr(static_cast<unsigned>(mode)); }
#elif defined(__aarch64__)
constexpr uint64_t kFlushBits = 1 << 24;
uint64_t GetMode() {
  uint64_t mode;
  asm volatile("mrs %0, fpcr" : "=r"(mode));
  return mode;
}
void SetMode(uint64_t mode) { asm volatile("msr fpcr, %0" : : "r"(mode)); }
#else
#error "This processor's flush-to-zero mode is not known."
#endif

}  // namespace

FlushDenormals::FlushDenormals() noexcept : previous_mode_(GetMode()) {
  SetMode(previous_mode_ | kFlushBits);
}

FlushDenormals::~FlushDenormals() { SetMode(previous_mode_); }

}  // namespace vexo::platform
