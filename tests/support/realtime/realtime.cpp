#include "support/realtime/realtime.h"

#include <pthread.h>

#include <cstddef>

namespace {

thread_local bool watching = false;
thread_local int violations = 0;

void Notice() { violations += watching; }

}  // namespace

extern "C" {

// The linker sends our own code's locks here.
int __real_pthread_mutex_lock(pthread_mutex_t* mutex);
int __wrap_pthread_mutex_lock(pthread_mutex_t* mutex) {
  Notice();
  return __real_pthread_mutex_lock(mutex);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

// A sanitizer owns the heap, and tells us about it.
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                              void (*)(const volatile void*));
[[maybe_unused]] static const int kHooked = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, size_t) { Notice(); }, [](const volatile void*) { Notice(); });

#else

// These stand in front of the C library's, for the whole process.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);

void* malloc(size_t size) noexcept { return Notice(), __libc_malloc(size); }
void* calloc(size_t count, size_t size) noexcept { return Notice(), __libc_calloc(count, size); }
void* realloc(void* block, size_t size) noexcept { return Notice(), __libc_realloc(block, size); }
void* aligned_alloc(size_t alignment, size_t size) noexcept {
  return Notice(), __libc_memalign(alignment, size);
}
void free(void* block) noexcept {
  if (block) Notice();
  __libc_free(block);
}

#endif

}  // extern "C"

namespace vexo::test {

int CountRealtimeViolations(const std::function<void()>& work) {
  violations = 0;
  watching = true;
  work();
  watching = false;
  return violations;
}

}  // namespace vexo::test
