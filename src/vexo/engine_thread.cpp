#include "vexo/engine_thread.h"

#include "platform/platform.h"

namespace vexo::app {

void EngineThread::Run(Work work) {
  if (thread_.joinable()) thread_.join();
  std::promise<void> ended;
  ended_ = ended.get_future();
  thread_ = std::jthread(
      [this, work = std::move(work), ended = std::move(ended)](std::stop_token stop) mutable {
        platform::NameThisThread("engine");  // And so the engine's own threads.
        zunt::Task outcome = work(stop);
        ended.set_value();
        if (outcome) driver_.Post(std::move(outcome));
      });
}

bool EngineThread::Busy() const {
  return ended_.valid() && ended_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}

bool EngineThread::Join(std::chrono::milliseconds patience) {
  if (ended_.valid() && ended_.wait_for(patience) == std::future_status::timeout) return false;
  if (thread_.joinable()) thread_.join();
  return true;
}

}  // namespace vexo::app
