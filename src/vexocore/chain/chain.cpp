#include "vexocore/chain/chain.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "libs/funcs/numbers.h"
#include "libs/zorb/rds.h"
#include "platform/platform.h"
#include "vexocore/chain/auto_release.h"
#include "vexocore/chain/commands.h"
#include "vexocore/chain/hand_over.h"
#include "vexocore/chain/signal_path.h"

namespace vexo::core {
namespace {

constexpr int kChannels = 2;
constexpr int64_t kLargestBufferFrames = 1 << 16;
constexpr size_t kQueuedFaults = 32;  // More between two looks are dropped.
constexpr size_t kSavedPeaks = 1024;

Result<Framing> FramingFor(double srate) {
  const auto found = std::ranges::find(kFramings, srate, &Framing::srate);
  if (found == std::end(kFramings)) return Fail("Wrong samplerate: {:f}", srate);
  return *found;
}

int WholeBlocks(int64_t frames, const Framing& framing) {
  const int wanted = static_cast<int>(std::clamp<int64_t>(frames, 1, kLargestBufferFrames));
  return (wanted + framing.frames - 1) / framing.frames * framing.frames;
}

/// One such sample would stay in the recursive filters for good.
double FiniteOrZero(double sample) noexcept { return std::isfinite(sample) ? sample : 0; }

}  // namespace

struct Chain::Parts {
  Parts(const SettingsClass& settings, const Framing& framing, const Clock& clock,
        PlayerPort& player)
      : player(player),
        clock(clock),
        block_duration(std::chrono::duration_cast<Moment::duration>(
            std::chrono::duration<double>(framing.frames / framing.srate))),
        rds(clock),
        tuning(InitialTuning(settings, player)),
        mailbox(tuning),
        path(framing, rds, readings),
        mixed(kChannels * WholeBlocks(settings.BufferSize, framing)),
        dry(framing.frames),
        peak_period(Truncate(framing.srate / 10) + 1) {
    path.Retune(mailbox.Current());
  }

  /// Lets `change` work on the tuning, and hands the result to the audio thread.
  template <typename Change>
  void Retune(Change change) {
    const std::lock_guard lock(senders);
    change();
    mailbox.Post(tuning);
  }

  void MixInput(std::span<const float> input) noexcept {
    if (input.size() != mixed.size()) wrong_lengths.Push(input.size());
    const auto usable = input.first(std::min(input.size(), mixed.size()));
    std::fill(std::ranges::transform(usable, mixed.begin(), FiniteOrZero).out, mixed.end(), 0);

    player_peak = std::max(player_peak, player.Mix(mixed));
    if (peak_period.Tick()) player_peaks.Push(player_peak);
  }

  void RunBlock(std::span<const double> input, std::span<float> output, Moment on_air) noexcept {
    if (mailbox.Collect()) path.Retune(mailbox.Current());
    const Tuning& current = mailbox.Current();
    for (size_t i = 0; i < dry.size(); ++i) {
      dry[i] = {FiniteOrZero(input[kChannels * i]), FiniteOrZero(input[kChannels * i + 1])};
    }
    if (current.input_muted) std::ranges::fill(dry, Stereo());
    path.Process(current, dry, output, on_air);
  }

  PlayerPort& player;
  const Clock& clock;
  const Moment::duration block_duration;
  std::atomic<std::chrono::microseconds> output_delay{};
  zorb::RDS rds;

  // The senders' side. The audio thread never takes their lock.
  std::mutex senders;
  Tuning tuning;
  AutoRelease auto_release;

  // What crosses.
  Mailbox<Tuning> mailbox;
  Readings readings;
  Trace<kSavedPeaks> player_peaks;
  Trace<kQueuedFaults> wrong_lengths;
  std::atomic<size_t> logged_faults = 0;

  // The audio thread's side.
  SignalPath path;
  std::vector<double> mixed;
  std::vector<Stereo> dry;
  double player_peak = 0;
  Divider peak_period;
};

Result<int> Chain::FramesToRead(const SettingsClass& settings) {
  const auto framing = FramingFor(settings.Srate);
  if (!framing) return Fail(framing);
  return WholeBlocks(settings.BufferSize, *framing);
}

Result<std::unique_ptr<Chain>> Chain::Make(const SettingsClass& settings, const Clock& clock,
                                           PlayerPort& player) {
  const auto framing = FramingFor(settings.Srate);
  if (!framing) return Fail(framing);
  return std::make_unique<Chain>(std::make_unique<Parts>(settings, *framing, clock, player));
}

Chain::Chain(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
Chain::~Chain() = default;

void Chain::Process(std::span<const float> input, std::span<float> output) noexcept {
  const platform::FlushDenormals flush_denormals;
  parts_->MixInput(input);

  const size_t block_values = kChannels * parts_->dry.size();
  std::span<const double> mixed = parts_->mixed;
  Moment on_air = parts_->clock.Now() + parts_->output_delay.load();
  for (; !mixed.empty() && output.size() >= block_values; on_air += parts_->block_duration) {
    parts_->RunBlock(mixed.first(block_values), output.first(block_values), on_air);
    mixed = mixed.subspan(block_values);
    output = output.subspan(block_values);
  }
  std::ranges::fill(output, 0);
}

void Chain::SetOutputDelay(std::chrono::microseconds delay) { parts_->output_delay = delay; }

void Chain::Send(const SndSignal& signal) {
  parts_->Retune([&] { Dispatch(signal, parts_->tuning, parts_->player); });
}

void Chain::setStreamVariables(const SettingsClass& settings) {
  parts_->Retune([&] { ApplySettings(settings, parts_->tuning, parts_->player); });
}

RcvSignal Chain::meterTick() {
  const std::lock_guard lock(parts_->senders);
  if (double& fade = parts_->tuning.input.fade; fade < 1) {
    fade = Released(fade, 1.3);
    parts_->mailbox.Post(parts_->tuning);
  }
  return parts_->readings.TakeMeters(parts_->tuning);
}

int64_t Chain::presenceClipTick() {
  return FloatToInt(-2 * LinToLog(parts_->readings.presence_clip.Get()));
}

void Chain::limiterReleaseTick() {
  parts_->Retune([&] { parts_->auto_release.AdaptLimiters(parts_->readings, parts_->tuning); });
}

void Chain::levelReleaseTick() {
  parts_->rds.RefreshUtcOffset();
  parts_->Retune(
      [&] { parts_->auto_release.AdaptLevelers(parts_->readings, parts_->tuning.leveler); });
}

void Chain::FadeOutStep() {
  parts_->Retune([&] { parts_->tuning.output.fade *= DbToGain(-1); });
}

void Chain::LogFaults(Logs& logs) {
  const size_t count = parts_->wrong_lengths.Count();
  const size_t fresh = std::min(count - parts_->logged_faults.exchange(count), kQueuedFaults);
  const auto lengths = parts_->wrong_lengths.Values();
  for (const double length : std::span(lengths).last(fresh)) {
    logs.WriteLog("wrong input length", Truncate(length), parts_->mixed.size());
  }
}

Stringlist Chain::SavedValues() const {
  const size_t count = std::min(parts_->player_peaks.Count(), kSavedPeaks);
  const auto peaks = parts_->player_peaks.Values();
  Stringlist lines;
  for (const double peak : std::span(peaks).last(count)) {
    lines.push_back(fmt::format("max={:5.2f}", peak));
  }
  return lines;
}

}  // namespace vexo::core
