#include "platform/dead_server_tolerance.h"

#include <dlfcn.h>
#include <pthread.h>

#include <ctime>
#include <utility>

namespace {

thread_local std::chrono::seconds current_patience{0};

bool IsTolerant() { return current_patience.count() > 0; }

/// The function of that name that ours hides.
template <typename Function>
Function* Hidden(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

template <typename... Arguments>
int Leave(const char* function, Arguments... arguments) {
  const int result = Hidden<int(Arguments...)>(function)(arguments...);
  return IsTolerant() ? 0 : result;
}

}  // namespace

extern "C" {

int pthread_cond_timedwait(pthread_cond_t* condition, pthread_mutex_t* mutex,
                           const timespec* deadline) {
  static auto* const wait =
      Hidden<int(pthread_cond_t*, pthread_mutex_t*, const timespec*)>("pthread_cond_timedwait");
  if (!IsTolerant()) return wait(condition, mutex, deadline);

  timespec bound;
  clock_gettime(CLOCK_REALTIME, &bound);
  bound.tv_sec += current_patience.count();
  return wait(condition, mutex, bound.tv_sec < deadline->tv_sec ? &bound : deadline);
}

int jack_deactivate(void* client) { return Leave("jack_deactivate", client); }
int jack_client_close(void* client) { return Leave("jack_client_close", client); }
int jack_port_unregister(void* client, void* port) {
  return Leave("jack_port_unregister", client, port);
}

}  // extern "C"

namespace vexo::platform {

DeadServerTolerance::DeadServerTolerance(std::chrono::seconds patience)
    : previous_(std::exchange(current_patience, patience)) {}

DeadServerTolerance::~DeadServerTolerance() { current_patience = previous_; }

}  // namespace vexo::platform
