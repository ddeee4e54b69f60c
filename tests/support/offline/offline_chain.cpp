#include "support/offline/offline_chain.h"

#include <numbers>

namespace vexo::test {

OfflineChain::OfflineChain(const core::SettingsClass& settings, core::PlayerPort* player,
                           ManualClock* clock)
    : signal("", settings),
      clock_(clock ? *clock : own_clock_),
      start_(clock_.Now()),
      chain_(core::Chain::Make(settings, clock_, player ? *player : no_player_).value()),
      srate_(settings.Srate),
      buffer_frames_(core::Chain::FramesToRead(settings).value()) {}

void OfflineChain::Send(std::string_view key) {
  signal.Cmd = key;
  chain_->Send(signal);
}

Recording OfflineChain::Run(double seconds, const Source& source) {
  Recording recording;
  std::vector<float> input(2 * buffer_frames_), output(input.size());
  for (size_t first = 0; first < seconds * srate_; first += buffer_frames_) {
    for (size_t i = 0; source && i < input.size(); ++i) {
      input[i] = source(first + i / 2, static_cast<int>(i % 2));
    }
    chain_->Process(input, output);
    for (size_t i = 0; i < output.size(); i += 2) {
      recording.left.push_back(output[i]);
      recording.right.push_back(output[i + 1]);
    }
    frames_ += buffer_frames_;
    MoveClock();
    RunTimers();
  }
  return recording;
}

Source OfflineChain::Sine(double hz, double amplitude) const {
  return [amplitude, step = 2 * std::numbers::pi * hz / srate_, start = frames_](
             size_t frame, int) { return amplitude * std::sin(step * (start + frame)); };
}

double OfflineChain::Level(const Signal& output, double hz) const {
  return std::abs(Tone(output, hz, srate_));
}

void OfflineChain::MoveClock() {
  const std::chrono::duration<double> played(frames_ / srate_);
  clock_.Advance(start_ + std::chrono::duration_cast<std::chrono::nanoseconds>(played) -
                 clock_.Now());
}

void OfflineChain::RunTimers() {
  if (frames_ < (ticks_ + 1) * srate_ / 10) return;
  ++ticks_;
  meters = chain_->meterTick();
  if (ticks_ % 5 == 0) chain_->limiterReleaseTick();
  if (ticks_ % 10 == 0) chain_->levelReleaseTick();
}

}  // namespace vexo::test
