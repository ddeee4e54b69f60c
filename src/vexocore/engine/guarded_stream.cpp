#include "vexocore/engine/guarded_stream.h"

#include <algorithm>
#include <cmath>

#include "libs/funcs/numbers.h"
#include "libs/funcs/timer.h"

namespace vexo::core {
namespace {

/// Lets a driver release the card before it is opened again.
constexpr std::chrono::milliseconds kSettleTime(200);

}  // namespace

GuardedStream::GuardedStream(const SettingsClass& settings, int frames, Logs& logs,
                             AudioStream::Callback callback)
    : settings_(settings), frames_(frames), logs_(logs), callback_(std::move(callback)) {}

Result<> GuardedStream::Start() {
  const std::lock_guard lock(mutex_);
  Result<> started = Open(Occasion::kStart);
  guarding_ = started.has_value();
  return started;
}

bool GuardedStream::PlayoutGuardTick() {
  const bool called = heartbeat_.exchange(false);
  if (restart_) {
    // An earlier restart was held up in the driver.
    if (restart_->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      return false;
    }
    const Result<> late = restart_->result.get();
    restart_.reset();
    LogGuardRestart(late);
    if (late) return true;
  }
  if (called) return false;

  std::packaged_task<Result<>()> restart([this] { return RestartAudio(); });
  restart_.emplace(GuardRestart{restart.get_future(), std::jthread(std::move(restart))});
  if (restart_->result.wait_for(kGuardPatience) != std::future_status::ready) {
    LogGuardRestart(Fail("the sound card does not answer"));
    return false;
  }
  const Result<> restarted = restart_->result.get();
  restart_.reset();
  LogGuardRestart(restarted);
  return restarted.has_value();
}

void GuardedStream::LogGuardRestart(const Result<>& restarted) {
  if (!guarding_) return;
  if (restarted) {
    logs_.WriteLog("playout guard restart:");
    logged_failure_.clear();
  } else if (restarted.error() != logged_failure_) {
    logged_failure_ = restarted.error();
    logs_.WriteLog("playout guard restart:", logged_failure_);
  }
}

Result<> GuardedStream::RestartAudio() {
  const std::lock_guard lock(mutex_);
  if (!guarding_) return Fail("the engine is not running");
  stream_ok_ = false;
  stream_.reset();
  heartbeat_ = false;
  Delay(kSettleTime);
  return Open(Occasion::kRestart);
}

std::chrono::milliseconds GuardedStream::QueuedAudio() const {
  constexpr int kBuffers = 3;
  const double seconds = kBuffers * frames_ / settings_.Srate;
  return std::chrono::milliseconds(FloatToInt(std::ceil(std::clamp(seconds, 0.0, 1.0) * 1000)));
}

void GuardedStream::Close() {
  const std::lock_guard lock(mutex_);
  guarding_ = false;
  stream_ok_ = false;
  if (!stream_) return;
  if (const Result<> closed = stream_->Close(); !closed) {
    logs_.WriteLog("close error:", closed.error());
  }
  stream_.reset();
}

Result<> GuardedStream::Open(Occasion occasion) {
  auto opened = AudioStream::Open(settings_, frames_, occasion, [this](auto input, auto output) {
    callback_(input, output);
    heartbeat_.store(true, std::memory_order_relaxed);
  });
  if (!opened) return Fail(opened);
  stream_ = std::move(*opened);
  const double reported = stream_->OutputLatencySeconds();
  const double seconds = reported > 0 && reported < 1 ? reported : 2 * frames_ / settings_.Srate;
  output_delay_ = std::chrono::microseconds(FloatToInt(seconds * 1e6));
  stream_ok_ = true;
  return {};
}

}  // namespace vexo::core
