#include "platform/dead_server_tolerance.h"

#include <gmock/gmock.h>
#include <jack/jack.h>
#include <pthread.h>

#include <cerrno>
#include <ctime>

namespace vexo::platform {
namespace {

// JACK refuses each of these calls for want of a client, as it refuses them all once its server has
// died; the sound library would abort the program on any of the refusals.
int Refusals() {
  return (jack_port_unregister(nullptr, nullptr) != 0) + (jack_deactivate(nullptr) != 0) +
         (jack_client_close(nullptr) != 0);
}

TEST(DeadServerTolerance, GivingBackAndLeavingSucceedOnlyWhileItLives) {
  ASSERT_EQ(Refusals(), 3);
  {
    const DeadServerTolerance tolerance;
    EXPECT_EQ(Refusals(), 0);
  }
  EXPECT_EQ(Refusals(), 3);
}

TEST(DeadServerTolerance, AWaitForTheServerEndsAfterThePatience) {
  pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t condition = PTHREAD_COND_INITIALIZER;
  timespec in_an_hour;
  clock_gettime(CLOCK_REALTIME, &in_an_hour);
  in_an_hour.tv_sec += 3600;

  const DeadServerTolerance tolerance(std::chrono::seconds(1));
  pthread_mutex_lock(&mutex);
  EXPECT_EQ(pthread_cond_timedwait(&condition, &mutex, &in_an_hour), ETIMEDOUT);
  pthread_mutex_unlock(&mutex);
}

}  // namespace
}  // namespace vexo::platform
