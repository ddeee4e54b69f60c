#include "vexocore/engine/guarded_stream.h"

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
  if (heartbeat_.exchange(false)) return false;
  const Result<> restarted = RestartAudio();

  const std::lock_guard lock(mutex_);
  if (!guarding_) return false;
  if (restarted) {
    logs_.WriteLog("playout guard restart:");
    logged_failure_.clear();
  } else if (restarted.error() != logged_failure_) {
    logged_failure_ = restarted.error();
    logs_.WriteLog("playout guard restart:", logged_failure_);
  }
  return restarted.has_value();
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
  stream_ok_ = true;
  return {};
}

}  // namespace vexo::core
